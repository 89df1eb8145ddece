// The member list: twenty rows a page, newest first, the two searches and
// their paging, the marks, the notice counts and the escaping of stored
// values.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "admin/members/member_admin_fixture.h"

namespace tarvenix {
namespace {

using testing::Has;
using testing::PageResult;

// Fills the member table, requests the list with chosen query values and reads the resulting HTML.
// `AddMembers` writes numbered rows straight into the database, `List` sends the query, and `Rows`
// counts the checkboxes, which stand for the member rows shown. Since the page holds twenty rows,
// tests that need a pager link insert at least 21 matching members. The shop-mark cases use their
// own fixture with a single member per run.
class MemberList : public testing::MemberAdminTest {
 protected:
  // Members m01..mNN; the newest is mNN.
  void AddMembers(int count, const std::string& prefix = "m") {
    for (int i = 1; i <= count; ++i) {
      // Numbers below ten get a leading zero, so 7 gives m07. With equal widths up to 99, one name
      // cannot be the beginning of another, and text searches in the page stay exact.
      const std::string n = (i < 10 ? "0" : "") + std::to_string(i);
      // The password is a bare 'x' and not a hash, which is enough here because nobody logs in as
      // these members.
      Db().Execute("INSERT INTO [user] (username, password, name) VALUES (?, 'x', ?)", {prefix + n, "名" + n});
    }
  }
  PageResult List(const testing::KeyValues& query) {
    auto call = Admin().Get("/admin/userlist.asp");
    for (const auto& [k, v] : query) call.Query(k, v);
    return call.Send();
  }
  static int Rows(const std::string& body) {
    int rows = 0;
    // The search resumes one character past the last hit; starting at the hit itself would find it
    // again forever.
    for (size_t at = body.find("name=\"selectedid\""); at != std::string::npos;
         at = body.find("name=\"selectedid\"", at + 1)) {
      ++rows;
    }
    return rows;
  }
};

TEST_F(MemberList, PagesTwentyNewestFirst) {
  // One more than a page holds: 21 members make two pages, and the oldest, m01, is left over for
  // the second.
  AddMembers(21);
  const PageResult first = List({});
  EXPECT_EQ(first.status, 200);
  EXPECT_EQ(Rows(first.body), 20);
  // If m21 were absent, `find` would return npos, the largest value, and the comparison would fail
  // as well.
  EXPECT_LT(first.body.find("value=\"m21\""), first.body.find("value=\"m20\""));
  EXPECT_FALSE(Has(first.body, "value=\"m01\""));
  EXPECT_TRUE(Has(first.body, "共<font color=\"#B84A00\">2</font>页"));
  EXPECT_TRUE(Has(first.body, "<font color=\"#6C6C6C\">首页</font>"));
  // The link carries the empty search fields too, with its ampersands escaped for the attribute.
  EXPECT_TRUE(Has(first.body, "userlist.asp?page=2&amp;t1=&amp;t2=&amp;dick=\">下一页"));

  const PageResult second = List({{"page", "2"}});
  EXPECT_EQ(Rows(second.body), 1);
  EXPECT_TRUE(Has(second.body, "value=\"m01\""));
  EXPECT_TRUE(Has(second.body, "<td bgcolor=\"#FaFaFa\">1</td>"));
  EXPECT_TRUE(Has(second.body, "<font color=\"#6C6C6C\">尾页</font>"));
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(MemberList, PageNumbersBelowOneShowTheFirstAndWordsAreLogged) {
  AddMembers(3);
  for (const char* page : {"", "0", "-4"}) {
    const PageResult r = List({{"page", page}});
    EXPECT_EQ(Rows(r.body), 3) << page;
    EXPECT_TRUE(Has(r.body, "现在是第<font color=\"#B84A00\">1</font>页")) << page;
  }
  // A word is treated differently from a number out of range: no rows, no totals, and an entry in
  // the error log.
  const PageResult words = List({{"page", "two"}});
  EXPECT_EQ(Rows(words.body), 0);
  EXPECT_FALSE(Has(words.body, "共有"));
  EXPECT_TRUE(Has(ErrorLog(), "\\admin\\userlist: AspClassInit"));
}

TEST_F(MemberList, SearchesMatchInsideTheColumnAndPagingKeepsThem) {
  AddMembers(22, "ab");
  AddMembers(2, "zz");
  // The term is trimmed to "b0" and found inside the name, which fits ab01 to ab09 but not ab10 or
  // ab20.
  const PageResult part = List({{"dick", "1"}, {"T1", " b0 "}});
  EXPECT_EQ(Rows(part.body), 9);  // ab01..ab09
  EXPECT_FALSE(Has(part.body, "value=\"zz01\""));

  // Here the field is `t1`, above it was `T1`: both spellings must reach the search, as the pager
  // links write the small one. Of 22 matches, 20 fill the first page and 2 remain.
  const PageResult page2 = List({{"dick", "1"}, {"t1", "ab"}, {"page", "2"}});
  EXPECT_EQ(Rows(page2.body), 2);
  EXPECT_TRUE(Has(page2.body, "共有&nbsp;<font color=\"#B84A00\">22</font>"));
  EXPECT_TRUE(Has(page2.body, "userlist.asp?page=1&amp;t1=ab&amp;t2=&amp;dick=1"));

  // Names such as 名02 do not contain 名2, so the zz members add nothing to the three.
  const PageResult byName = List({{"dick", "2"}, {"T2", "名2"}});
  EXPECT_EQ(Rows(byName.body), 3);  // 名20, 名21, 名22 of ab

  const PageResult none = List({{"dick", "1"}, {"T1", "nobody"}});
  EXPECT_TRUE(Has(none.body, "<li>还没有用户数据！"));
  EXPECT_EQ(Rows(none.body), 0);

  // "%" and "_" are letters to look for.
  EXPECT_TRUE(Has(List({{"dick", "1"}, {"T1", "%"}}).body, "<li>还没有用户数据！"));
  // Another mode lists everyone.
  EXPECT_EQ(Rows(List({{"dick", "3"}, {"T1", "zz"}}).body), 20);
}

TEST_F(MemberList, SearchTermsInPagerLinksAreEncodedInGbk) {
  // All 21 share the name searched for, so the result runs over one page and the link to the next
  // appears.
  for (int i = 0; i < 21; ++i) {
    Db().Execute("INSERT INTO [user] (username, password, name) VALUES (?, 'x', '张三')", {"u" + std::to_string(i)});
  }
  const PageResult r = List({{"dick", "2"}, {"T2", "张"}});
  // The bytes D5 C5 are 张 in GBK; in UTF-8 the link would read %E5%BC%A0 instead.
  EXPECT_TRUE(Has(r.body, "t2=%D5%C5&amp;dick=2\">下一页")) << r.body;
}

TEST_F(MemberList, StoredValuesAreEscapedAndMarksFollowTheRow) {
  const int64_t x = InsertMember("bob", "secret1", {{"name", "<b>x</b>"}, {"vip", 1}, {"sdname", "0"}});
  InsertMember("carol", "secret1", {{"sdname", "好店"}});
  // The two notices differ in their second argument, and both must be counted for the [2条] below.
  InsertNotice("bob", 1);
  InsertNotice("bob", 0);
  const PageResult r = List({});
  EXPECT_FALSE(Has(r.body, "<b>x</b>"));
  EXPECT_TRUE(Has(r.body, "&lt;b&gt;x&lt;/b&gt;"));
  EXPECT_TRUE(Has(r.body, "用户管理区域</a>[2条]"));
  EXPECT_TRUE(Has(r.body, "用户管理区域</a>[0条]"));
  EXPECT_TRUE(Has(r.body, "user_gl.asp?id=" + std::to_string(x)));
  // carol has a shop, bob's "0" is none.
  EXPECT_EQ(r.body.find("user_editdp.asp?id=" + std::to_string(x)), std::string::npos);
  // Relies on carol being inserted directly after bob, which gives her the next id.
  EXPECT_TRUE(Has(r.body, "user_editdp.asp?id=" + std::to_string(x + 1)));
}

TEST_F(MemberList, NamesInLinksAreUrlEncoded) {
  InsertMember("o'k&x", "secret1");
  const PageResult r = List({});
  // The same name needs two encodings: percent codes for quote and ampersand inside the link, but
  // `&amp;` and a plain quote inside the attribute value.
  EXPECT_TRUE(Has(r.body, "user_del.asp?selectedid=o%27k%26x")) << r.body;
  EXPECT_TRUE(Has(r.body, "value=\"o'k&amp;x\""));
}

struct ShopCase {
  const char* name;
  Variant sdname;
  bool shop;
  friend void PrintTo(const ShopCase& c, std::ostream* os) { *os << c.name; }
};

class ShopMark : public testing::MemberAdminTest, public ::testing::WithParamInterface<ShopCase> {};

// With one member in the table, finding the link or not can be put down to that member's `sdname`
// alone.
TEST_P(ShopMark, OffersTheShopEditorUnlessNullOrANumberOtherThanOne) {
  const std::string id = std::to_string(InsertMember("alice", "secret1", {{"sdname", GetParam().sdname}}));
  const PageResult r = Admin().Get("/admin/userlist.asp").Send();
  EXPECT_EQ(testing::Has(r.body, "user_editdp.asp?id=" + id), GetParam().shop);
}

// The numeric texts "0" and "2008" count as no shop, while "1" does. Empty text is neither NULL
// nor a number, so it still offers the editor.
INSTANTIATE_TEST_SUITE_P(Names, ShopMark,
                         ::testing::Values(ShopCase{"Null", Variant::Null(), false}, ShopCase{"Zero", "0", false},
                                           ShopCase{"Year", "2008", false}, ShopCase{"One", "1", true},
                                           ShopCase{"Empty", "", true}, ShopCase{"Words", "好店", true}));

TEST_F(MemberList, APageBeyondTheLastShowsTheBarWithoutRows) {
  AddMembers(3);
  // Three members fill one page, yet the number asked for is kept and not pulled back: the bar
  // says 5, the way back leads to 4, and the way forward is greyed out.
  const PageResult r = List({{"page", "5"}});
  EXPECT_EQ(Rows(r.body), 0);
  EXPECT_TRUE(Has(r.body, "现在是第<font color=\"#B84A00\">5</font>页"));
  EXPECT_TRUE(Has(r.body, "userlist.asp?page=4&amp;t1=&amp;t2=&amp;dick=\">上一页"));
  EXPECT_TRUE(Has(r.body, "<font color=\"#6C6C6C\">下一页</font>"));
}

}  // namespace
}  // namespace tarvenix
