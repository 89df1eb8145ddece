// The search forms as their visitors send them: the header's keyword box
// and the list page's form post class1 = 0 and class2 = 0 for "选择大类" and
// "二级分类", the region form sheng = 0 and shi = 0 for "选择省区" and
// "选择市区". Those "all" entries, like an empty value, choose nothing; the
// pager links carry them on and page 2 lists what page 1 went on to.
#include <map>

#include "search_fixture.h"

namespace tarvenix {
namespace {

using search_testing::ListedIds;
using search_testing::ReadFooter;
using search_testing::ReadPagerLinks;

// Posts forms to /search1.asp and /dusearch.asp and compares the ids listed in the answer with
// notices stored under single letters. SetUp fills ids_, Expected turns a string such as "dba"
// into ids, and the fixture's readers pull the rows, the footer and the pager links out of the
// page. The first test walks a table of forms over the stored notices. The second adds 35 more, so
// that the list spills onto a second page, and follows the pager link there with a GET.
class SearchAllChoices : public search_testing::SearchTest {
 protected:
  void SetUp() override {
    SearchTest::SetUp();
    // The four lettered notices share the fixture's default fbsj, so "newest first" rests on the
    // order of insertion here: d before c before b before a. A new notice put between them changes
    // the expected strings.
    ids_['a'] = AddNotice({.biaoti = "二手电脑", .class1 = 1, .class2 = 1, .leixing = 1});
    ids_['b'] = AddNotice({.biaoti = "旧手机", .class1 = 14, .class2 = 7, .leixing = 1, .shi = "246"});
    ids_['c'] = AddNotice({.biaoti = "电脑桌", .class1 = 1, .class2 = 2, .leixing = 3});
    ids_['d'] = AddNotice({.biaoti = "外省电脑", .class1 = 5, .class2 = 3, .leixing = 1, .sheng = "20", .shi = "300"});
    // It has the keyword 电脑 and type 1, so a page that ignored yz would list it in several cases
    // below.
    AddNotice({.biaoti = "待审电脑", .leixing = 1, .yz = 0});  // never listed
  }

  std::vector<int64_t> Expected(std::string_view letters) {
    std::vector<int64_t> ids;
    // at() throws for a letter that was never stored, where operator[] would quietly add an id of
    // 0. An empty string gives an empty list.
    for (char letter : letters) ids.push_back(ids_.at(letter));
    return ids;
  }

  std::map<char, int64_t> ids_;
};

TEST_F(SearchAllChoices, TheFormsAllEntriesChooseNothing) {
  struct Case {
    std::string name;
    std::string path;
    testing::KeyValues form;
    std::string expected;  // newest first; "" = the empty-result line
  };
  // Type 1 leaves d, b and a, since c has type 3; the keyword 电脑 then drops b (旧手机), which gives
  // "da". With class1 = 1 and class2 = 0 the answer is a; were that 0 a real condition, nothing
  // would match. leixing has no "all" entry: its 0 is compared as it stands and no notice has it.
  const Case cases[] = {
      {"header box, nothing chosen", "/search1.asp",
       {{"key", ""}, {"class1", "0"}, {"class2", "0"}, {"leixing", "1"}, {"B1", "好运气"}}, "dba"},
      {"header box with a keyword", "/search1.asp",
       {{"key", "电脑"}, {"class1", "0"}, {"class2", "0"}, {"leixing", "1"}, {"B1", "好运气"}}, "da"},
      {"header box, a category but no sub-category yet", "/search1.asp",
       {{"key", ""}, {"class1", "1"}, {"class2", "0"}, {"leixing", "1"}}, "a"},
      {"list page form, category and sub-category", "/search1.asp",
       {{"key", ""}, {"class1", "1"}, {"class2", "2"}, {"leixing", "3"}, {"B1", "搜索"}}, "c"},
      {"a category without sub-categories sends no class2", "/search1.asp",
       {{"key", ""}, {"class1", "14"}, {"leixing", "1"}}, "b"},
      {"region form, nothing chosen", "/dusearch.asp",
       {{"key", ""}, {"sheng", "0"}, {"shi", "0"}, {"leixing", "1"}, {"B1", "搜索"}}, "dba"},
      {"region form, a province but no city", "/dusearch.asp",
       {{"key", ""}, {"sheng", "19"}, {"shi", "0"}, {"leixing", "1"}, {"B1", "搜索"}}, "ba"},
      {"region form, province and city", "/dusearch.asp",
       {{"key", "电脑"}, {"sheng", "20"}, {"shi", "300"}, {"leixing", "1"}, {"B1", "搜索"}}, "d"},
      {"region form, all regions with a keyword", "/dusearch.asp",
       {{"key", "电脑"}, {"sheng", "0"}, {"shi", "0"}, {"leixing", "1"}}, "da"},
      {"a type of 0 stays a type", "/search1.asp", {{"class1", "0"}, {"leixing", "0"}}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::PageCall call = Post(c.path);
    for (const auto& [key, value] : c.form) call.Form(key, value);
    const testing::PageResult r = call.Send();
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(ListedIds(r.body), Expected(c.expected));
    // ListedIds is also empty when the results header or the pager is missing, so the empty-result
    // line must appear exactly when nothing is expected.
    EXPECT_EQ(r.body.find(search_testing::kNoResults) != std::string::npos, c.expected.empty());
    // ReadFooter leaves records at -1 when it finds no footer, so an expected 0 still needs a real
    // one.
    EXPECT_EQ(ReadFooter(r.body).records, static_cast<int64_t>(c.expected.size()));
    EXPECT_NE(r.body.find("</BODY></HTML>"), std::string::npos);
  }
  EXPECT_EQ(ErrorLog(), "");
  // The request guard adds a row to SqlIn when it refuses a request; zero means that none of the
  // forms was refused.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM SqlIn"), 0);
}

TEST_F(SearchAllChoices, PagerLinksCarryTheAllEntriesToTheNextPage) {
  const std::vector<int64_t> more = AddNotices(35, {.biaoti = "电脑包", .class1 = 8, .class2 = 9, .leixing = 1});
  struct Case {
    std::string path;
    testing::KeyValues form;
    std::string next;  // the link "下一页"
  };
  // The links repeat the zeros as they were posted. dusearch.asp also writes class1 and class2,
  // empty here because the region form does not send them.
  const Case cases[] = {
      {"/search1.asp",
       {{"key", ""}, {"class1", "0"}, {"class2", "0"}, {"leixing", "1"}},
       "search1.asp?page=2&class1=0&class2=0&leixing=1&key="},
      {"/dusearch.asp",
       {{"key", ""}, {"sheng", "0"}, {"shi", "0"}, {"leixing", "1"}},
       "dusearch.asp?page=2&sheng=0&shi=0&class1=&class2=&leixing=1&key="},
  };
  // 38 notices of type 1: 30 on page 1, the oldest 8 on page 2.
  std::vector<int64_t> second_page(more.rbegin() + 30, more.rend());
  // The 35 new notices are newer than those of SetUp, so page 1 takes 30 of them. Page 2 holds
  // their 5 oldest, then d, b and a: 5 + 3 = 8. c stays out because of its type 3.
  for (char letter : std::string_view("dba")) second_page.push_back(ids_.at(letter));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    testing::PageCall call = Post(c.path);
    for (const auto& [key, value] : c.form) call.Form(key, value);
    const testing::PageResult first = call.Send();
    EXPECT_EQ(ReadFooter(first.body).records, 38);
    EXPECT_EQ(ListedIds(first.body).size(), 30u);
    const std::string next = ReadPagerLinks(first.body).next;
    // The loop below cuts this link at its "?", so a wrong link stops the test here.
    ASSERT_EQ(next, c.next);
    // The link as the browser follows it, and again from the kept positions.
    for (int visit = 0; visit < 2; ++visit) {
      // The text after "?" is already encoded as the page wrote it, so it goes out unchanged
      // through RawQuery.
      const testing::PageResult second = Get("/" + next.substr(0, next.find('?'))).RawQuery(next.substr(next.find('?') + 1)).Send();
      EXPECT_EQ(ListedIds(second.body), second_page);
      EXPECT_EQ(ReadFooter(second.body).page, 2);
    }
  }
  EXPECT_EQ(ErrorLog(), "");
}

}  // namespace
}  // namespace tarvenix
