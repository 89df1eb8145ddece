// The administrators' notice list: paging by 30, the search and filter
// modes with their order, the pager carrying the search, escaping; and the
// approval of the ticked notices.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "admin/notices/notices_fixture.h"
#include "schema/kept_rows.h"

namespace tarvenix {
namespace {

using testing::Has;

// The ids of the check boxes, in the order of the page.
std::vector<std::string> ListedIds(const std::string& body) {
  std::vector<std::string> ids;
  // The `re` delimiter is needed because the pattern itself contains `)"`, which would end a plain
  // raw string.
  const std::regex box(R"re(name="selectedid" value="(\d+)")re");
  // The default-built `end` marks the end of the matches. The iterators refer to `box`, so it must
  // be a named object that outlives the loop. Group 1 holds the digits.
  for (std::sregex_iterator it(body.begin(), body.end(), box), end; it != end; ++it) ids.push_back((*it)[1]);
  return ids;
}

class AdminNoticeList : public testing::AdminNoticesTest {
 protected:
  // The query goes out as written, so tests can send percent-encoded GBK bytes and parameter names
  // in either case.
  testing::PageResult List(std::string_view query = "") {
    return admin.Get("/admin/xinxi.asp").RawQuery(query).Send();
  }
};

TEST_F(AdminNoticeList, PagesThirtyNoticesNewestFirst) {
  std::vector<std::string> ids;
  for (int n = 0; n < 31; ++n) {
    char when[32];
    // The day runs from 1 to 28 and then starts again: n = 27 gives 03-28, n = 28 gives 03-01. The
    // newest date therefore belongs to ids[27] alone, not to the notice added last.
    std::snprintf(when, sizeof when, "2024-03-%02d 09:07:02", n % 28 + 1);
    ids.push_back(NewNotice({{"fbsj", std::string(when)}}));
  }
  const auto first = List();
  const std::vector<std::string> page1 = ListedIds(first.body);
  // 31 notices make one full page of 30 and a second page of one. ASSERT also keeps page1[0] from
  // being read in an empty list.
  ASSERT_EQ(page1.size(), 30u);
  EXPECT_EQ(page1[0], ids[27]);  // 2024-03-28
  EXPECT_TRUE(Has(first.body, "共有&nbsp;<font color=\"#B84A00\">31</font>&nbsp;条记录 共 <font color=\"#B84A00\">2</font> "
                              "页 现在是第 <font color=\"#B84A00\">1</font> 页"));
  // On the first page, first and previous are grey text rather than links; on the last page the
  // same holds for the last-page entry.
  EXPECT_TRUE(Has(first.body, "<font color=\"#6C6C6C\">首页</font>&nbsp;<font color=\"#6C6C6C\">上一页</font>&nbsp;"));
  EXPECT_TRUE(Has(first.body, "<a href=\"xinxi.asp?page=2&t1=&t2=&t3=&dick=\">下一页</a>&nbsp;"));
  EXPECT_TRUE(Has(first.body, "id=\"follow30\""));
  EXPECT_TRUE(Has(first.body, "</form>\n</table>"));

  const auto second = List("page=2");
  ASSERT_EQ(ListedIds(second.body).size(), 1u);
  EXPECT_TRUE(Has(second.body, "<a href=\"xinxi.asp?page=1&t1=&t2=&t3=&dick=\">上一页</a>"));
  EXPECT_TRUE(Has(second.body, "<font color=\"#6C6C6C\">尾页</font>"));
  // A page that is no whole number, or below 1, is page 1.
  for (const char* query : {"page=x", "page=0", "page=-3", "page=1.5"}) {
    SCOPED_TRACE(query);
    EXPECT_EQ(ListedIds(List(query).body), page1);
  }
  // A page past the end is not brought back to the last one: the list is empty and the pager still
  // says 5.
  const auto beyond = List("page=5");
  EXPECT_TRUE(ListedIds(beyond.body).empty());
  EXPECT_TRUE(Has(beyond.body, "现在是第 <font color=\"#B84A00\">5</font> 页"));
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(AdminNoticeList, ModesListTheirNoticesByPinDays) {
  // The two waiting notices, with yz 0, have b 1 and 5; modes that list both must put w2 with 5
  // before w1 with 1.
  const std::string w1 = NewNotice({{"yz", 0}, {"b", 1}, {"name", "张三"}});
  const std::string a1 = NewNotice({{"yz", 1}, {"b", 9}, {"name", "李四"}, {"username", "li"}});
  const std::string w2 = NewNotice({{"yz", 0}, {"b", 5}, {"name", "老张"}, {"memo", "有发票"}});
  struct Case {
    std::string query;
    std::vector<std::string> ids;
  };
  // Modes 4 and 5 split the notices by yz; 1, 2 and 3 search the username, the name and the memo.
  // The name search finds 张 at the start of 张三 and at the end of 老张. An empty username lists
  // nothing rather than everything. The encoded words are GBK bytes.
  const Case cases[] = {
      {"dick=4", {w2, w1}},
      {"dick=5", {a1}},
      {"dick=1&T1=li", {a1}},
      {"dick=1&T1=", {}},
      {"dick=2&T2=%D5%C5", {w2, w1}},  // 张
      {"dick=3&T3=%B7%A2%C6%B1", {w2}},  // 发票
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.query);
    const auto r = List(c.query);
    EXPECT_EQ(ListedIds(r.body), c.ids);
    if (c.ids.empty()) {
      // The page ends right at the message, with no table or pager after it.
      EXPECT_TRUE(r.body.ends_with("<li>没有记录")) << r.body;
    }
  }
}

TEST_F(AdminNoticeList, ThePagerKeepsTheSearch) {
  for (int n = 0; n < 31; ++n) NewNotice({{"name", "张" + std::to_string(n)}});
  // The one notice that does not match: were the search lost on the way to page 2, the total would
  // be 32 instead of 31.
  NewNotice({{"name", "李四"}});
  const auto r = List("dick=2&T2=%D5%C5");
  EXPECT_TRUE(Has(r.body, "<a href=\"xinxi.asp?page=2&t1=&t2=%D5%C5&t3=&dick=2\">下一页</a>"));
  // Repeats the query of the pager's link, whose names are in small letters while the first search
  // used T2; the page has to accept both.
  const auto second = List("page=2&t1=&t2=%D5%C5&t3=&dick=2");
  EXPECT_EQ(ListedIds(second.body).size(), 1u);
  EXPECT_TRUE(Has(second.body, "<font color=\"#B84A00\">31</font>"));
}

TEST_F(AdminNoticeList, StoredTextsAreEscapedAndThePanelFitsTheRow) {
  // The username goes into a link, where a raw "&" would begin a new parameter: "a&b c" has to
  // come out as a%26b+c. Title and name go into the page text and are escaped as HTML instead.
  const std::string id = NewNotice({{"biaoti", "<script>x</script>"}, {"name", "<b>李</b>"}, {"username", "a&b c"}});
  const std::string approved = NewNotice({{"yz", 1}});
  const auto r = List();
  EXPECT_FALSE(Has(r.body, "<script>x"));
  EXPECT_TRUE(Has(r.body, "&lt;script&gt;x&lt;/script&gt;</a>"));
  EXPECT_TRUE(Has(r.body, "<a href=\"../sdlx.asp?username=a%26b+c\" target=\"_blank\">&lt;b&gt;李&lt;/b&gt;</a>"));
  EXPECT_TRUE(Has(r.body, "<a href=\"xinxi_yz.asp?selectedid=" + id + "\">通过验证</a>"));
  // The approval link belongs to waiting notices, so the approved one must not have it.
  EXPECT_FALSE(Has(r.body, "<a href=\"xinxi_yz.asp?selectedid=" + approved + "\">"));
  EXPECT_TRUE(Has(r.body, "<a href=\"../xinfo.asp?dick=" + id + "\" target=\"_blank\">"));
  EXPECT_TRUE(Has(r.body, "window.open('xinxi_edit.asp?id=" + id + "','Sample'"));
  // The stored 2024-03-05 09:07:02 is shown without leading zeros in month, day and hour, while
  // minutes and seconds keep theirs.
  EXPECT_TRUE(Has(r.body, "2024-3-5 9:07:02"));
}

class AdminNoticeApproval : public testing::AdminNoticesTest {};

TEST_F(AdminNoticeApproval, ApprovesTheWaitingNoticesNamedAndRedatesThem) {
  const std::string w1 = NewNotice();
  const std::string w2 = NewNotice();
  const std::string approved = NewNotice({{"yz", 1}});
  const std::string untouched = NewNotice();
  // One list mixes a comma with a blank and a bare comma, and holds two waiting notices, a stale
  // id and an approved one; all four kinds have to get through together.
  const auto r = admin.Post("/admin/xinxi_yz.asp").Form("selectedid", w1 + ", 99999, " + w2 + "," + approved).Send();
  EXPECT_EQ(r.body, "<script language=JavaScript>\ralert('记录已经通过验证！');window.location='xinxi.asp';</script>");
  // The comparison works on text because the stored form is of fixed width and begins with the
  // year. New notices start at exactly this date, so a later one means redated: w1 and w2, but not
  // `approved`.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM xinxi WHERE yz = 1 AND fbsj > '2024-03-05 09:07:02'"), 2);
  EXPECT_EQ(Scalar("SELECT fbsj FROM xinxi WHERE id = ?", {approved}).Text(), "2024-03-05 09:07:02");
  EXPECT_EQ(Scalar("SELECT yz FROM xinxi WHERE id = ?", {untouched}).Integer(), 0);
  EXPECT_EQ(testing::CountsDifferences(Db()), "");
  EXPECT_EQ(testing::GramsDifferences(Db()), "");
  // A panel link approves its one notice.
  EXPECT_TRUE(Has(admin.Get("/admin/xinxi_yz.asp").Query("selectedid", untouched).Send().body, "通过验证"));
  EXPECT_EQ(Scalar("SELECT yz FROM xinxi WHERE id = ?", {untouched}).Integer(), 1);
  EXPECT_EQ(ErrorLog(), "");
}

// The administrator did choose a notice approved before (by another
// administrator, a prop, or a second click): it is approved, as asked, and
// keeps its date; ids of notices gone beside it are passed over.
TEST_F(AdminNoticeApproval, NoticesApprovedBeforeAreToldApprovedAndKeepTheirDate) {
  const std::string approved = NewNotice({{"yz", 1}});
  const std::string other = NewNotice({{"yz", 1}});
  const std::string answer =
      "<script language=JavaScript>\ralert('记录已经通过验证！');window.location='xinxi.asp';</script>";
  // The stale id stands after and before the approved ones, so neither place may turn the answer
  // into a refusal.
  for (const std::string& selection : {approved, approved + ", 99999", "99999," + approved + ", " + other}) {
    SCOPED_TRACE(selection);
    EXPECT_EQ(admin.Post("/admin/xinxi_yz.asp").Form("selectedid", selection).Send().body, answer);
  }
  EXPECT_EQ(admin.Get("/admin/xinxi_yz.asp").Query("selectedid", other).Send().body, answer);
  // Both notices still have their first date after four approvals, so approving again does not
  // redate.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM xinxi WHERE yz = 1 AND fbsj = '2024-03-05 09:07:02'"), 2);
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(AdminNoticeApproval, ASelectionThatIsNotAllIdsApprovesNothing) {
  const std::string w = NewNotice();
  // The waiting id is valid in every case and must still not be approved. A semicolon does not
  // separate ids, so "w;w" is one malformed piece. These get an empty body, unlike an empty
  // selection, which gets a message.
  for (const std::string& selection : {w + ", 1 or 1=1", w + ",", w + ";" + w}) {
    SCOPED_TRACE(selection);
    EXPECT_EQ(admin.Post("/admin/xinxi_yz.asp").Form("selectedid", selection).Send().body, "");
  }
  EXPECT_EQ(admin.Post("/admin/xinxi_yz.asp")
                .Header("Origin", "http://evil.example")
                .Form("selectedid", w)
                .Send()
                .body,
            "<script language=JavaScript>\ralert('请求不是来自本站的管理页面，操作没有完成！');window.location='xinxi.asp';</script>");
  // Checked once after all four refused posts, since an approval by one of them would still show
  // here.
  EXPECT_EQ(Scalar("SELECT yz FROM xinxi WHERE id = ?", {w}).Integer(), 0);
  // Nothing ticked approves nothing and says so.
  EXPECT_TRUE(Has(admin.Post("/admin/xinxi_yz.asp").Send().body, "没有选择记录！"));
}

}  // namespace
}  // namespace tarvenix
