// What each search page lists for the conditions a request carries: only
// approved notices, newest first; an empty value leaves its condition out,
// and so does "0" for a category, sub-category, province or city (the
// forms' "all" entries); any other value is a condition; the keyword is
// literal text.
#include <map>

#include "search_fixture.h"

namespace tarvenix {
namespace {

using search_testing::ListedIds;
using search_testing::Notice;

// Stores a small set of notices and checks which of them the three search pages list for given
// conditions. A ListCase describes one request and the letters it should list; SearchLists::Send
// turns it into a GET or a POST, and Expected turns the letters into ids through ids_. Further
// tests cover a key sent twice over, a category that cannot be read as a number, and, on a store
// without the lettered notices, keywords made of pattern characters.
struct ListCase {
  std::string name;
  std::string path;
  bool post;  // form fields instead of the query string
  testing::KeyValues values;
  std::string expected;  // the notices' letters, newest first; "" = the empty-result line
};

class SearchLists : public search_testing::SearchTest {
 protected:
  void SetUp() override {
    SearchTest::SetUp();
    // The letters rise with the order of insertion and fbsj is the same for all, so the expected
    // strings below run backwards, from f to a.
    ids_['a'] = AddNotice({.biaoti = "二手电脑", .class1 = 1, .class2 = 1, .leixing = 1});
    ids_['b'] = AddNotice({.biaoti = "旧手机", .class1 = 14, .class2 = 7, .leixing = 2, .shi = "246"});
    ids_['c'] = AddNotice({.biaoti = "电脑桌", .class1 = 1, .class2 = 2, .leixing = 3});
    ids_['d'] = AddNotice({.biaoti = "出租房屋", .class1 = 8, .class2 = 10, .leixing = 3, .shi = "247"});
    // Both unapproved notices contain 电脑 and keep the fixture's default category, type and region,
    // so they would turn up in many cases if yz were not checked for exactly 1.
    AddNotice({.biaoti = "待审电脑", .yz = 0});                    // never listed
    AddNotice({.biaoti = "待审电脑二", .yz = 2});                  // nor any value but 1
    // It shares shi = 245 with a and c but lies in province 20, which shows that dusearch.asp
    // needs both values to match: 19 with 245 lists "ca", 20 with 245 lists "f".
    ids_['f'] = AddNotice({.biaoti = "外省电脑", .class1 = 5, .class2 = 3, .leixing = 9, .sheng = "20"});
  }

  std::vector<int64_t> Expected(std::string_view letters) {
    std::vector<int64_t> ids;
    for (char letter : letters) ids.push_back(ids_.at(letter));
    return ids;
  }

  testing::PageResult Send(const ListCase& c) {
    testing::PageCall call = c.post ? Post(c.path) : Get(c.path);
    // The conditional is used for its effect alone: each pair goes either into the form or into
    // the query string, in the order of the table.
    for (const auto& [key, value] : c.values) c.post ? call.Form(key, value) : call.Query(key, value);
    return call.Send();
  }

  std::map<char, int64_t> ids_;
};

TEST_F(SearchLists, EachPageListsTheApprovedNoticesThatMeetItsConditions) {
  // Conditions add up. 电脑 alone gives f, c and a; class1 = 1 removes f, and class2 = 2 then
  // removes a. class2 also works without class1, as the last case shows.
  const ListCase cases[] = {
      {"search1 without keys lists all", "/search1.asp", false, {}, "fdcba"},
      {"search1 empty keyword matches all", "/search1.asp", true, {{"key", ""}}, "fdcba"},
      {"search1 keyword", "/search1.asp", true, {{"key", "电脑"}}, "fca"},
      {"search1 keyword and category", "/search1.asp", true, {{"key", "电脑"}, {"class1", "1"}}, "ca"},
      {"search1 keyword, category and sub-category", "/search1.asp", true,
       {{"key", "电脑"}, {"class1", "1"}, {"class2", "2"}}, "c"},
      {"search1 keyword and type", "/search1.asp", true, {{"key", "电脑"}, {"leixing", "3"}}, "c"},
      {"search1 type only", "/search1.asp", false, {{"leixing", "2"}}, "b"},
      {"search1 header form with nothing chosen", "/search1.asp", true,
       {{"key", ""}, {"class1", "0"}, {"class2", "0"}, {"leixing", "1"}}, "a"},
      {"search1 category 0 is every category", "/search1.asp", false, {{"class1", "0"}}, "fdcba"},
      {"search1 keyword nobody used", "/search1.asp", true, {{"key", "钢琴"}}, ""},
      {"search type link", "/search.asp", false, {{"leixing", "3"}}, "dc"},
      {"search without keys lists all", "/search.asp", false, {}, "fdcba"},
      {"search type and keyword", "/search.asp", true, {{"leixing", "3"}, {"key", "电脑"}}, "c"},
      {"search type 0 matches nothing", "/search.asp", false, {{"leixing", "0"}}, ""},
      {"dusearch town link", "/dusearch.asp", false, {{"sheng", "19"}, {"shi", "245"}}, "ca"},
      {"dusearch region read without blanks", "/dusearch.asp", true, {{"sheng", " 19 "}, {"shi", "  245"}}, "ca"},
      {"dusearch keyword and region", "/dusearch.asp", true, {{"key", "桌"}, {"sheng", "19"}, {"shi", "245"}}, "c"},
      {"dusearch region form", "/dusearch.asp", true,
       {{"key", ""}, {"sheng", "19"}, {"shi", "245"}, {"leixing", "1"}, {"B1", "搜索"}}, "a"},
      {"dusearch another province", "/dusearch.asp", false, {{"sheng", "20"}, {"shi", "245"}}, "f"},
      {"dusearch region form with nothing chosen", "/dusearch.asp", true,
       {{"key", ""}, {"sheng", "0"}, {"shi", "0"}, {"leixing", "1"}}, "a"},
      {"dusearch without region lists every region", "/dusearch.asp", false, {}, "fdcba"},
      {"dusearch region and sub-category", "/dusearch.asp", false,
       {{"sheng", "19"}, {"shi", "245"}, {"class2", "1"}}, "a"},
  };
  for (const ListCase& c : cases) {
    SCOPED_TRACE(c.name);
    const testing::PageResult r = Send(c);
    // A page that breaks off partway still answers 200, so the closing tags are checked as well.
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(ListedIds(r.body), Expected(c.expected));
    EXPECT_EQ(r.body.find(search_testing::kNoResults) != std::string::npos, c.expected.empty());
    EXPECT_NE(r.body.find("</BODY></HTML>"), std::string::npos);  // written to its end
  }
  EXPECT_EQ(ErrorLog(), "");
  EXPECT_EQ(Count("SELECT COUNT(*) FROM SqlIn"), 0);
}

TEST_F(SearchLists, TheQueryStringWinsOverTheForm) {
  // The two keywords have different answers: 旧 is found in b alone, while 电脑 from the form would
  // list f, c and a. Combining them would list nothing.
  const auto r = Post("/search1.asp?key=%BE%C9").Form("key", "电脑").Send();  // 旧 in GBK
  EXPECT_EQ(ListedIds(r.body), Expected("b"));
}

TEST_F(SearchLists, ACategoryThatIsNoNumberEndsThePageAfterTheResultsHeader) {
  const auto r = Post("/search1.asp").Form("class1", "1 or 1=1").Send();
  EXPECT_EQ(r.status, 200);
  // The answer stops after the last row of the results header, so no notices, empty-result line or
  // footer follow it.
  EXPECT_TRUE(r.body.ends_with("<td width=\"34\" height=\"1\" bgcolor=\"#CCCCCC\"></td>\r\n</tr>\r\n")) << r.body;
  // This has to be an ASSERT, because the next line reads entry 0.
  ASSERT_EQ(ErrorLogEntries().size(), 1u);
  // rfind with position 0 can match only at the start, so this tests the prefix and leaves the
  // rest of the entry open.
  EXPECT_EQ(ErrorLogEntries()[0].rfind("\\search1: AspClassInit   ", 0), 0u) << ErrorLogEntries()[0];
}

using SearchKeyword = search_testing::SearchTest;

TEST_F(SearchKeyword, PatternCharactersAndBlanksAreMatchedAsTyped) {
  const int64_t percent = AddNotice({.biaoti = "100%纯棉"});
  AddNotice({.biaoti = "100元纯棉"});  // "100%" would match it as a pattern
  const int64_t underscore = AddNotice({.biaoti = "型号a_b"});
  const int64_t any = AddNotice({.biaoti = "型号axb"});  // and "a_b" this one
  const int64_t backslash = AddNotice({.biaoti = "路径c:\\d"});
  // These two titles differ by one blank. The keyword " 电脑" must keep its leading blank to find
  // this one alone; once trimmed it would find both.
  const int64_t spaced = AddNotice({.biaoti = "二手 电脑"});
  const int64_t joined = AddNotice({.biaoti = "二手电脑"});
  const int64_t phone = AddNotice({.biaoti = "iPhone 手机"});
  // As patterns, "%" and "_" would match every title here; as text each finds the one title that
  // contains it. "[a]" and "'" occur in no title and must give an empty list, not a character
  // class or a broken statement.
  struct {
    std::string key;
    std::vector<int64_t> expected;
  } cases[] = {
      {"100%", {percent}},
      {"%", {percent}},
      {"a_b", {underscore}},
      {"_", {underscore}},
      {"\\", {backslash}},
      {":\\d", {backslash}},
      {" 电脑", {spaced}},
      {"电脑", {joined, spaced}},
      {"IPHONE", {phone}},  // letters A to Z ignore case
      {"x", {any}},
      {"[a]", {}},
      {"'", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(ListedIds(Post("/search1.asp").Form("key", c.key).Send().body), c.expected);
  }
  // The lists alone would not tell a failed query from an empty one, as both yield no ids; the
  // empty log does, for the quote above all.
  EXPECT_EQ(ErrorLog(), "");
}

}  // namespace
}  // namespace tarvenix
