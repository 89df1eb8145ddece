// The showcase (sdspzs) and the notice list (sdxx): which notices, in which
// order, how many on each page for VIP and ordinary owners, the pager, and
// the settings a list cannot honour.
#include <ostream>
#include <vector>

#include "shop_fixture.h"

namespace tarvenix {
namespace {

using shop_testing::Has;
using shop_testing::ListedIds;
using shop_testing::Notice;
using shop_testing::Text;

// Pairs a list page with a notice that qualifies for it, since the showcase wants a picture and
// the notice list does not. The tests copy the notice and change only the field they are about, so
// one body serves both pages.
struct ListKind {
  const char* path;
  Notice shown;  // a notice the list shows
  friend void PrintTo(const ListKind& k, std::ostream* os) { *os << k.path; }
};

// The default "0" counts as no picture, so a file name has to be set for the showcase to take the
// notice.
Notice WithPicture() {
  Notice n;
  n.tupian = "20240305090702.jpg";
  return n;
}

// A test sets the page sizes and caps where they matter, fills the shop with Stock, and then reads
// pages through Page. Stock's ids pass through InOrder to give the order that ListedIds is
// compared with.
class ShopList : public shop_testing::ShopTest, public ::testing::WithParamInterface<ListKind> {
 protected:
  // Owner u1 with 12 listed notices (ids returned newest last), one waiting
  // and one of another member.
  std::vector<int64_t> Stock(int64_t vip) {
    InsertMember("u1", "secret1", {{"vip", vip}});
    std::vector<int64_t> ids;
    for (int i = 0; i < 12; ++i) {
      Notice n = GetParam().shown;
      n.b = i % 3;  // pin days 0, 1, 2
      ids.push_back(AddNotice(n));
    }
    // The waiting and the foreign notice are pinned for 9 days, more than the others' 0 to 2. If
    // the page let one through, it would sort to the top of the first page instead of hiding
    // behind the cap.
    Notice waiting = GetParam().shown;
    waiting.yz = 0;
    waiting.b = 9;
    waiting_ = AddNotice(waiting);
    Notice foreign = GetParam().shown;
    foreign.username = "u2";
    foreign.b = 9;
    foreign_ = AddNotice(foreign);
    return ids;
  }
  // The ids in the order the list shows them: pin days, then id, descending.
  static std::vector<int64_t> InOrder(const std::vector<int64_t>& ids) {
    std::vector<int64_t> ordered;
    for (int pin = 2; pin >= 0; --pin) {
      for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
        // An id's distance from the first one is the loop counter it was added with, so its
        // remainder by 3 gives the pin days again. This relies on the twelve inserts getting
        // consecutive ids. With a first id of 101 the order is 112, 109, 106, 103, then 111, 108,
        // 105, 102, then 110, 107, 104, 101.
        if ((*it - ids.front()) % 3 == pin) ordered.push_back(*it);
      }
    }
    return ordered;
  }
  testing::PageResult Page(std::string_view page) {
    testing::PageCall call = Get(GetParam().path).Query("username", "u1");
    // An empty argument leaves the key out of the request, which is not the same as sending an
    // empty page number.
    if (!page.empty()) call.Query("page", page);
    return call.Send();
  }
  int64_t waiting_ = 0, foreign_ = 0;
};

TEST_P(ShopList, OrdinaryOwnerShowsTheCappedNoticesPageByPage) {
  // Page size 4 and cap 10, given twice because the two lists have their own settings. Of the 12
  // approved notices 10 are shown, as pages of 4, 4 and 2.
  ShopSettings(4, 4, 10, 10);
  const std::vector<int64_t> order = InOrder(Stock(0));
  const std::vector<int64_t> first_ten(order.begin(), order.begin() + 10);
  std::vector<int64_t> seen;
  for (const char* page : {"", "2", "3"}) {
    const std::vector<int64_t> ids = ListedIds(Page(page).body);
    seen.insert(seen.end(), ids.begin(), ids.end());
    EXPECT_EQ(ids.size(), std::string_view(page) == "3" ? 2u : 4u) << page;
  }
  // Joining the pages and comparing once shows that no notice is repeated or skipped where one
  // page ends and the next begins.
  EXPECT_EQ(seen, first_ten);

  // The pager wraps its numbers in font tags, so the sentences can be found in one piece only
  // after the tags are removed.
  const std::string third = Text(Page("3").body);
  EXPECT_TRUE(Has(third, "共有10条记录")) << third;
  EXPECT_TRUE(Has(third, "共3页"));
  EXPECT_TRUE(Has(third, "现在是第3页"));
  const std::string body = Page("3").body;
  EXPECT_TRUE(Has(body, "<a href=\"?page=1&username=u1#1\">首页</a>"));
  EXPECT_TRUE(Has(body, "<a href=\"?page=2&username=u1#1\">上一页</a>"));
  EXPECT_TRUE(Has(body, "<font color=\"#767676\">下一页</font>"));
  EXPECT_TRUE(Has(body, "<font color=\"#767676\">尾页</font>"));
  EXPECT_EQ(ErrorLog(), "");
}

// The cap is again 10, yet all 12 notices are expected: it does not bind an owner with flag 1.
// Page size 20 puts them on one page, which drops the pager.
TEST_P(ShopList, VipOwnerShowsEveryApprovedNotice) {
  ShopSettings(20, 20, 10, 10);
  const std::vector<int64_t> order = InOrder(Stock(1));
  const testing::PageResult r = Page("");
  EXPECT_EQ(ListedIds(r.body), order);
  EXPECT_FALSE(Has(r.body, "共有"));  // one page: no pager
}

TEST_P(ShopList, PageNumbersBelowOneOrPastTheEnd) {
  // Twelve notices at 5 a page make 3 pages, with the caps far out of reach.
  ShopSettings(5, 5, 100, 100);
  const std::vector<int64_t> order = InOrder(Stock(1));
  for (const char* page : {"0", "-3"}) {
    EXPECT_EQ(ListedIds(Page(page).body), std::vector<int64_t>(order.begin(), order.begin() + 5)) << page;
  }
  // Numbers below one fall back to the first page, but one past the end is not pulled back: page 5
  // of 3 has an empty list, the pager repeats the 5, and its previous link leads to 4, which is
  // also past the end.
  const testing::PageResult past = Page("5");
  EXPECT_TRUE(ListedIds(past.body).empty());
  EXPECT_TRUE(Has(Text(past.body), "现在是第5页"));
  EXPECT_TRUE(Has(past.body, "<a href=\"?page=4&username=u1#1\">上一页</a>"));
  EXPECT_EQ(ErrorLog(), "");
}

TEST_P(ShopList, TextPageNumberFailsTheListAndIsLogged) {
  ShopSettings(5, 5, 100, 100);
  Stock(1);
  const testing::PageResult r = Page("abc");
  EXPECT_TRUE(ListedIds(r.body).empty());
  // The missing closing tag shows that the answer breaks off at the list instead of going on
  // without it.
  EXPECT_FALSE(r.body.ends_with("</html>\r\n"));
  ASSERT_EQ(ErrorLogEntries().size(), 1u);
  // The log names the page without slash and extension: "/sdxx.asp" is cut to "sdxx" for the
  // prefix "\sdxx: ".
  std::string page = GetParam().path + 1;
  page.resize(page.find('.'));
  EXPECT_TRUE(ErrorLogEntries()[0].starts_with("\\" + page + ": AspClassInit   ")) << ErrorLogEntries()[0];
}

// With 12 approved notices and a cap of 0, three readings are told apart: no limit would list ids,
// an empty shop would show the message, and a failure does neither but leaves one log entry.
TEST_P(ShopList, CapBelowOneIsAFailureNotNoLimit) {
  ShopSettings(4, 4, 0, 0);
  Stock(0);
  const testing::PageResult r = Page("");
  EXPECT_TRUE(ListedIds(r.body).empty());
  EXPECT_FALSE(Has(r.body, "该用户还没有发布信息！"));
  EXPECT_EQ(ErrorLogEntries().size(), 1u);
}

TEST_P(ShopList, NothingToShow) {
  // Both flags are run because ordinary and VIP owners are limited differently; a shop whose only
  // notice still waits for approval must count as empty for either.
  for (int64_t vip : {0, 1}) {
    const std::string name = "e" + std::to_string(vip);
    InsertMember(name, "secret1", {{"vip", vip}});
    Notice waiting = GetParam().shown;
    waiting.username = name;
    waiting.yz = 0;
    AddNotice(waiting);
    const testing::PageResult r = Get(GetParam().path).Query("username", name).Send();
    EXPECT_TRUE(Has(r.body, "该用户还没有发布信息！")) << vip;
    EXPECT_FALSE(Has(r.body, "xinfo.asp"));
  }
}

// The notice would qualify, so only the flag 2 can be the reason for the missing list. The
// empty-shop message is missing as well, yet the page runs to its end.
TEST_P(ShopList, OtherVipFlagShowsNoList) {
  InsertMember("u1", "secret1", {{"vip", 2}});
  AddNotice(GetParam().shown);
  const testing::PageResult r = Get(GetParam().path).Query("username", "u1").Send();
  EXPECT_TRUE(ListedIds(r.body).empty());
  EXPECT_FALSE(Has(r.body, "该用户还没有发布信息！"));
  EXPECT_TRUE(r.body.ends_with("</html>\r\n"));
}

INSTANTIATE_TEST_SUITE_P(BothLists, ShopList,
                         ::testing::Values(ListKind{"/sdspzs.asp", WithPicture()}, ListKind{"/sdxx.asp", Notice{}}));

class ShopShowcase : public shop_testing::ShopTest {};

TEST_F(ShopShowcase, OnlyNoticesWithAPictureAndTheDescriptionCut) {
  InsertMember("u1", "secret1", {{"vip", 1}});
  // Two ways of having no picture, the default "0" and an empty name, must both keep a notice out
  // of the showcase.
  Notice none;
  AddNotice(none);
  Notice empty;
  empty.tupian = "";
  AddNotice(empty);
  Notice with = WithPicture();
  // The text has 140 + 8 + 60 = 208 characters and the page keeps 150: the x's, the whole tag and
  // two y's. The tag counts as 8 characters, not the 14 of its escaped form, so the cut has to
  // come before the escaping.
  with.memo = std::string(140, 'x') + "<script>" + std::string(60, 'y');
  with.c = 0;
  const int64_t id = AddNotice(with);
  const testing::PageResult r = Get("/sdspzs.asp").Query("username", "u1").Send();
  EXPECT_EQ(ListedIds(r.body), std::vector<int64_t>{id});
  EXPECT_TRUE(Has(r.body, "src=\"uptupian/20240305090702.jpg\""));
  EXPECT_TRUE(Has(r.body, std::string(140, 'x') + "&lt;script&gt;yy [2024-03-05 09:07:02] "));
  EXPECT_FALSE(Has(r.body, "<script>"));
}

class ShopNoticeList : public shop_testing::ShopTest {};

TEST_F(ShopNoticeList, RowShowsColourPinDigitsPictureMarkerAndDate) {
  InsertMember("u1", "secret1", {{"vip", 1}});
  Notice n;
  n.biaoti = "<b>标题</b>";
  n.a = "FF0000";
  // A pin of 12 is drawn digit by digit, as 1.gif followed by 2.gif after the jsq.gif picture; c =
  // 1 puts pic.gif in front of the title.
  n.b = 12;
  n.c = 1;
  const int64_t id = AddNotice(n);
  Notice plain;
  // The colour goes into an attribute, where a raw quote would end the value, so it must come out
  // as "&quot;".
  plain.a = "\"x";
  AddNotice(plain);
  const testing::PageResult r = Get("/sdxx.asp").Query("username", "u1").Send();
  EXPECT_TRUE(Has(r.body, "<img src=\"images/num/pic.gif\" border=\"0\"><a href=\"xinfo.asp?dick=" +
                              std::to_string(id) +
                              "\" target=\"_blank\"><font color=\"#FF0000\">&lt;b&gt;标题&lt;/b&gt;</font></a>"
                              "<img src=\"images/num/jsq.gif\" border=\"0\"><img src=\"images/num/1.gif\" "
                              "border=\"0\"><img src=\"images/num/2.gif\" border=\"0\">"))
      << r.body;
  EXPECT_TRUE(Has(r.body, "<font color=\"#&quot;x\">"));
  // The row shows the date without the time and without leading zeros: 2024-03-05 becomes
  // 2024-3-5.
  EXPECT_TRUE(Has(r.body, ">2024-3-5</td>"));
  EXPECT_TRUE(Has(r.body, ">0/0</td>"));
}

}  // namespace
}  // namespace tarvenix
