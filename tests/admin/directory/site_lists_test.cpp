// admin/detail and admin/wz_verity: the site lists, their paging, the
// one-shot delete and approve links, and visitor text kept inert.
#include <ostream>
#include <string>

#include "admin/directory/directory_fixture.h"

namespace tarvenix::testing {
namespace {

// The tests name sites by the ids 1, 2, 3 and so on, given in the order of insertion, so a site
// added earlier in a test shifts the ids that its later requests mean.
class SiteLists : public DirectoryTest {
 public:
  // The sites share category 0 and the given verity and differ in their titles: after AddSites(5,
  // 0) the row with id 4 has the title "site4".
  void AddSites(int n, int64_t verity) {
    for (int i = 1; i <= n; ++i) AddSite("site" + std::to_string(i), 0, verity);
  }
  // Rows of the list: one "删除" link each.
  // One delete link a row, each asking before it deletes.
  static int Rows(const PageResult& r) { return Times(r, "' onclick=\"return confirm('确定要删除吗？')\">删除</a>"); }
};

// One request for a list page and the answer expected from it; rows, summary, previous and next
// must agree with each other on the page that is shown.
struct PagingCase {
  const char* name;
  const char* path;
  // A null pointer leaves the parameter out of the request, which is a different case from sending
  // "0".
  const char* pn;
  int rows;
  const char* summary;
  bool previous, next;
  friend void PrintTo(const PagingCase& c, std::ostream* os) { *os << c.name; }
};

class SitePaging : public SiteLists, public ::testing::WithParamInterface<PagingCase> {};

// With 150 sites and 100 on a page there are two pages, of 100 and 50 rows. A page number that is
// too low or no number must give page 1, and one that is too high page 2.
TEST_P(SitePaging, ShowsTheNearestWholePage) {
  const PagingCase& c = GetParam();
  // The sites are pending (verity 0) because wz_verity lists no others; this way both pages have
  // the same 150 rows and can share the cases.
  AddSites(150, 0);
  PageCall call = admin.Get(c.path);
  if (c.pn) call.Query("pn", c.pn);
  const PageResult r = call.Send();
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(Rows(r), c.rows);
  // On a failure the last 600 bytes of the body are printed. The size is tested first because the
  // subtraction is unsigned and would wrap on a shorter body, and substr throws when its start
  // lies past the end.
  EXPECT_TRUE(Has(r, c.summary)) << r.body.substr(r.body.size() > 600 ? r.body.size() - 600 : 0);
  const std::string own = c.path;
  // The links to the first and the last page stand on both pages, and they lead back to the list
  // that was asked for, not to the other one.
  EXPECT_TRUE(Has(r, "<a href='" + own + "?pn=1'>首页</a> <a href='" + own + "?pn=2'>最后一页</a> "));
  // The link text is part of the search, since "?pn=1" also occurs in the link to the first page.
  EXPECT_EQ(Has(r, "?pn=1'>上一页</a>"), c.previous);
  EXPECT_EQ(Has(r, "?pn=2'>下一页</a>"), c.next);
  // No link may lead before page 1 or past page 2, whatever number was asked for.
  EXPECT_FALSE(Has(r, "pn=0") || Has(r, "pn=3"));
  EXPECT_TRUE(Has(r, "</html>"));
  // An unusable page number is corrected without a log entry, while an unusable id in the delete
  // and approve links is logged.
  EXPECT_EQ(ErrorLog(), "");
}

constexpr const char* kFirst = "每页显示100个网站，当前第1页，总共2页";
constexpr const char* kSecond = "每页显示100个网站，当前第2页，总共2页";

// "0", "-3" and "abc" end on page 1 with 100 rows, "99" on page 2 with 50. The number in
// DetailHuge does not fit in 64 bits and still has to count as past the end, not as unreadable.
INSTANTIATE_TEST_SUITE_P(
    Pages, SitePaging,
    ::testing::Values(PagingCase{"DetailNone", "/admin/detail.asp", nullptr, 100, kFirst, false, true},
                      PagingCase{"DetailTwo", "/admin/detail.asp", "2", 50, kSecond, true, false},
                      PagingCase{"DetailZero", "/admin/detail.asp", "0", 100, kFirst, false, true},
                      PagingCase{"DetailPastEnd", "/admin/detail.asp", "99", 50, kSecond, true, false},
                      PagingCase{"DetailLetters", "/admin/detail.asp", "abc", 100, kFirst, false, true},
                      PagingCase{"DetailHuge", "/admin/detail.asp", "99999999999999999999999", 50, kSecond, true, false},
                      PagingCase{"VerityNone", "/admin/wz_verity.asp", nullptr, 100, kFirst, false, true},
                      PagingCase{"VerityTwo", "/admin/wz_verity.asp", "2", 50, kSecond, true, false},
                      PagingCase{"VerityNegative", "/admin/wz_verity.asp", "-3", 100, kFirst, false, true},
                      PagingCase{"VerityPastEnd", "/admin/wz_verity.asp", "99", 50, kSecond, true, false},
                      PagingCase{"VerityLetters", "/admin/wz_verity.asp", "abc", 100, kFirst, false, true}),
    [](const auto& info) { return info.param.name; });

TEST_F(SiteLists, DetailListsEverySiteOldestFirstWithItsCategory) {
  const int64_t cat = AddCategory("分类甲");
  const int64_t first = AddSite("<b>站</b>", cat, 0, "http://x.cn/?a=1&b=<i>");
  // No category 9999 exists: the site must still be listed, with an empty category cell, so a
  // lookup that drops sites without a category would fail here.
  const int64_t second = AddSite("approved", 9999, 1);
  const PageResult r = admin.Get("/admin/detail.asp").Send();
  EXPECT_TRUE(Has(r, "<td nowrap>" + std::to_string(first) +
                         "</td><td nowrap>&lt;b&gt;站&lt;/b&gt;</td><td nowrap>http://x.cn/?a=1&amp;b=&lt;i&gt;</td>"
                         "<td nowrap>分类甲</td>"));
  EXPECT_TRUE(Has(r, "<td nowrap>approved</td><td nowrap>http://a.cn/</td><td nowrap></td>"));
  // If the first title were absent, find would give npos, the largest size_t, and the comparison
  // would fail; the second title is already known to be there from the check above.
  EXPECT_LT(r.body.find("&lt;b&gt;站"), r.body.find(">approved<"));
  EXPECT_TRUE(Has(r, "<a href=\"wz_edit.asp?id=" + std::to_string(second) + "\" target=\"wz_edit\">编辑</a>"));
  EXPECT_FALSE(Has(r, "<b>站"));
  EXPECT_FALSE(Has(r, "<i>"));
  EXPECT_TRUE(Has(r, "每页显示100个网站，当前第1页，总共1页"));
}

TEST_F(SiteLists, WzVerityListsOnlyPendingSitesEscaped) {
  AddSite("<b>站</b>", 0, 0);
  AddSite("approved", 0, 1);
  const PageResult r = admin.Get("/admin/wz_verity.asp").Send();
  EXPECT_TRUE(Has(r, "<td nowrap>&lt;b&gt;站&lt;/b&gt;</td>"));
  EXPECT_FALSE(Has(r, "<b>站"));
  EXPECT_FALSE(Has(r, "approved"));
  // The approve link carries the page number beside the id, with the ampersand escaped for the
  // attribute; the pending site has id 1 as the first one added.
  EXPECT_TRUE(Has(r, "<a href='/admin/wz_verity.asp?pn=1&amp;verity=1'>通过</a>"));

  // The sites are approved in the table itself, not by the link, so that the next request finds an
  // empty list; the page must then say so and still be complete.
  Db().Execute("update detail set verity = 1");
  const PageResult none = admin.Get("/admin/wz_verity.asp").Send();
  EXPECT_TRUE(Has(none, "没有找到相关记录！<br>"));
  EXPECT_TRUE(Has(none, "</html>"));
}

// The guard belongs to the session and remembers the number, not the row: after 7 is deleted, a
// new site that gets the number 7 is kept when the same link is followed again.
TEST_F(SiteLists, DetailDeletesOnceASession) {
  for (int i = 0; i < 8; ++i) AddSite("s" + std::to_string(i));
  PageResult r = admin.Get("/admin/detail.asp").Query("delete", "7").Send();
  EXPECT_TRUE(Has(r, "<big><big><font color='#DB0000'>已删除一条编号为7的网站记录!</font></big></big><br><br>"));
  EXPECT_EQ(Count("select count(*) from detail where id = 7"), 0);
  EXPECT_EQ(Count("select count(*) from detail"), 7);
  // The deleted site has no delete link in the same answer, which shows that the list is read
  // after the deletion.
  EXPECT_FALSE(Has(r, "?pn=1&amp;delete=7'"));

  AddSite("again");
  // Number 7 is filled again so that a repeated deletion would have a row to remove; otherwise a
  // refused repeat and a deletion that finds nothing would leave the same table.
  Db().Execute("update detail set id = 7 where title = 'again'");
  r = admin.Get("/admin/detail.asp").Query("delete", "7").Send();
  EXPECT_FALSE(Has(r, "已删除"));
  EXPECT_EQ(Count("select count(*) from detail where id = 7"), 1);
}

struct BadIdCase {
  const char* name;
  const char* path;
  KeyValues query;
  friend void PrintTo(const BadIdCase& c, std::ostream* os) { *os << c.name; }
};

class SiteBadIds : public SiteLists, public ::testing::WithParamInterface<BadIdCase> {};

// An id that is not all digits must stop the request before any change: the three sites stay
// pending, the text sent does not come back in the page, and the failure is logged.
TEST_P(SiteBadIds, ChangeNothingAndEchoNothing) {
  const BadIdCase& c = GetParam();
  AddSites(3, 0);
  PageCall call = admin.Get(c.path);
  for (const auto& [key, value] : c.query) call.Query(key, value);
  const PageResult r = call.Send();
  // Counting pending sites covers both actions, since a deletion and an approval would each lower
  // the number from 3.
  EXPECT_EQ(Count("select count(*) from detail where verity = 0"), 3);
  EXPECT_FALSE(Has(r, "<script>"));
  EXPECT_FALSE(Has(r, "1=1"));
  EXPECT_FALSE(Has(r, "已删除") || Has(r, "已审核通过"));
  EXPECT_NE(ErrorLog().find(": AspClassInit"), std::string::npos);
  // No guard was set: the same ids in digits act afterwards.
  const PageResult again = admin.Get("/admin/wz_verity.asp").Query("verity", "1").Send();
  // In the cases that send "1 or 1=1" or "1x" as verity, reading the leading digit as id 1 and
  // remembering it would make this request count as a repeat and fail here.
  EXPECT_TRUE(Has(again, "已审核通过一条编号为1的网站记录!"));
}

// The last case pairs a good delete=2 with a bad verity=1x: site 2 must stay as well, so both ids
// have to be checked before either action runs.
INSTANTIATE_TEST_SUITE_P(
    Cases, SiteBadIds,
    ::testing::Values(BadIdCase{"DetailMarkup", "/admin/detail.asp", {{"delete", "<script>"}}},
                      BadIdCase{"DetailSql", "/admin/detail.asp", {{"delete", "1 or 1=1"}}},
                      BadIdCase{"VerityMarkup", "/admin/wz_verity.asp", {{"delete", "<script>"}}},
                      BadIdCase{"VeritySql", "/admin/wz_verity.asp", {{"verity", "1 or 1=1"}}},
                      BadIdCase{"VerityOneBadOneGood", "/admin/wz_verity.asp", {{"delete", "2"}, {"verity", "1x"}}}),
    [](const auto& info) { return info.param.name; });

TEST_F(SiteLists, WzVerityDeletesAndApprovesInOneRequestOnce) {
  AddSites(5, 0);
  PageResult r = admin.Get("/admin/wz_verity.asp").Query("delete", "3").Query("verity", "4").Send();
  const size_t deleted = r.body.find("已删除一条编号为3的网站记录!");
  const size_t approved = r.body.find("已审核通过一条编号为4的网站记录!");
  ASSERT_NE(deleted, std::string::npos);
  ASSERT_NE(approved, std::string::npos);
  // One request may carry both actions; the deletion is reported first and the approval after it.
  EXPECT_LT(deleted, approved);
  EXPECT_EQ(Count("select count(*) from detail where id = 3"), 0);
  EXPECT_EQ(Count("select verity from detail where id = 4"), 1);
  EXPECT_FALSE(Has(r, "<td nowrap>site4</td>")) << "the list is read after the actions";

  // Site 4 is made pending again so that a second approval would show as verity 1; it has to stay
  // 0, and the count stays at 4 of the 5 sites.
  Db().Execute("update detail set verity = 0 where id = 4");
  r = admin.Get("/admin/wz_verity.asp").Query("delete", "3").Query("verity", "4").Send();
  EXPECT_FALSE(Has(r, "已删除") || Has(r, "已审核通过"));
  EXPECT_EQ(Count("select verity from detail where id = 4"), 0);
  EXPECT_EQ(Count("select count(*) from detail"), 4);
}

TEST_F(SiteLists, DeleteGuardIsNotSharedWithTheCategoryPage) {
  AddSites(7, 0);
  const int64_t category = AddCategory("C");
  // The category takes the number 7, the same as the last of the seven sites, so the two deletions
  // differ in their kind alone.
  Db().Execute("update feilei set classid = 7 where classid = ?", {category});
  admin.Post("/admin/leibie.asp").Form("action", "delete").Form("leibie", "7").Send();
  // The same browser session goes on here, since a guard set by the category page could matter in
  // no other.
  const PageResult r = admin.Get("/admin/wz_verity.asp").Query("delete", "7").Send();
  EXPECT_TRUE(Has(r, "已删除一条编号为7的网站记录!"));
  EXPECT_EQ(Count("select count(*) from detail where id = 7"), 0);
}

// Each page gets a link to a site of its own, so if either let the foreign referer through, the
// count would fall below 2.
TEST_F(SiteLists, RefuseACrossSiteLink) {
  AddSites(2, 0);
  admin.Get("/admin/wz_verity.asp").Query("delete", "1").Referer("http://evil.example/x").Send();
  admin.Get("/admin/detail.asp").Query("delete", "2").Referer("http://evil.example/x").Send();
  EXPECT_EQ(Count("select count(*) from detail"), 2);
}

}  // namespace
}  // namespace tarvenix::testing
