// The search bar of top and top3: its categories and sub-categories by
// paixu, names kept intact in the script and the options, the type choice
// from the settings, and the stop when there is no top category.
#include <gtest/gtest.h>

#include <sstream>

#include "frame/frame_test_support.h"
#include "frame/header_pages.h"
#include "support/site_fixture.h"

namespace tarvenix {
namespace {

using frame_testing::Between;
using frame_testing::kHeaderPages;
using frame_testing::kPageContent;
using frame_testing::ScriptStrings;

class SearchBar : public testing::SiteTest, public ::testing::WithParamInterface<frame_testing::HeaderPage> {
 protected:
  void ReplaceCategories() {
    // The fixture's own categories have to go first, so that the ids and counts expected below
    // come from these rows alone.
    Db().Execute("DELETE FROM class1");
    Db().Execute("DELETE FROM class2");
    // A larger paixu comes first: 7 (9), then 3 (5), then 2 (1). The spaces around 最前 are there to
    // be trimmed.
    Db().Execute("INSERT INTO class1 (id, class1, paixu) VALUES (3, '中间', 5), (7, ' 最前 ', 9), (2, '最后', 1)");
    // class1 is the parent's id here. By paixu the ids run 12, 11, 13, which is neither the order
    // of insertion nor that of the ids. The awkward name is bound as a parameter, so its quotation
    // marks cannot end the SQL text.
    Db().Execute(
        "INSERT INTO class2 (id, class1, class2, paixu) VALUES (11, 7, '乙', 4), (12, 3, ?, 8), (13, 7, '丙', 1)",
        {std::string(kAwkwardName)});
  }

  // The sub-category entries of the script, decoded: name, parent, id.
  static std::vector<std::vector<std::string>> Entries(const std::string& body) {
    std::vector<std::vector<std::string>> entries;
    // Between leaves out the line that creates the table, and the prefix test below skips the
    // lines that are not entries.
    std::istringstream script(Between(body, "subcat = new Array();", "function changelocation"));
    for (std::string line; std::getline(script, line);) {
      // ScriptStrings undoes the escaping of the string literals, so a test compares names as the
      // browser's script would see them.
      if (line.rfind("subcat[", 0) == 0) entries.push_back(ScriptStrings(line));
    }
    return entries;
  }

  // Holds what could break a script string or its block: both quotation marks, a backslash, a tag
  // and "</script>". The outer spaces are trimmed in the output.
  static constexpr std::string_view kAwkwardName = " 引号\"反斜\\杠<b>'单</script> ";
};

TEST_P(SearchBar, OrdersByPaixuAndKeepsEveryNameIntact) {
  ReplaceCategories();
  const std::string body = Get(GetParam().address).Send().body;

  using Entry = std::vector<std::string>;
  // The list runs over the parents by paixu alone: 12 belongs to category 3, and the two of
  // category 7 follow it.
  EXPECT_EQ(Entries(body), (std::vector<Entry>{{"引号\"反斜\\杠<b>'单</script>", "3", "12"}, {"乙", "7", "11"},
                                               {"丙", "7", "13"}}));
  EXPECT_NE(body.find("subcat[0] = new Array("), std::string::npos);
  EXPECT_NE(body.find("subcat[2] = new Array("), std::string::npos);
  // The number of entries, one more than the last index.
  EXPECT_NE(body.find("onecount=3;"), std::string::npos);
  // The only end of a script block in the search bar is its own.
  const std::string script = Between(body, "<input name=\"key\"", "<select name=\"class1\"");
  // An HTML parser ends a script at the first "</script>", even inside a string literal, so the
  // one in the awkward name must not appear as it stands.
  EXPECT_EQ(frame_testing::Occurrences(script, "</script>"), 1u);

  EXPECT_EQ(Between(body, "<select name=\"class1\"", "</select>"),
            " class=\"inputa\" size=\"1\" "
            "onChange=\"changelocation(document.myform.class1.options[document.myform.class1.selectedIndex].value)\">\r\n"
            "<option value=\"0\" selected>选择大类</option>\r\n"
            "<option value=\"7\">最前</option>\r\n"
            "<option value=\"3\">中间</option>\r\n"
            "<option value=\"2\">最后</option>\r\n");
  // The page is sent with the placeholder alone; the sub-categories are in the script's table, not
  // among these options.
  EXPECT_EQ(Between(body, "<select name=\"class2\" class=\"inputa\">\r\n", "</select>"),
            "<option value=\"0\" selected> 二级分类表</option>\r\n");
}

TEST_P(SearchBar, OptionTextOfACategoryIsEscaped) {
  Db().Execute("UPDATE class1 SET class1 = ? WHERE id = 1", {"电脑<b>&\"产品\""});
  const std::string body = Get(GetParam().address).Send().body;
  EXPECT_NE(body.find("<option value=\"1\">电脑&lt;b&gt;&amp;&quot;产品&quot;</option>"), std::string::npos);
}

TEST_P(SearchBar, FormPostsToTheKeywordSearchWithTheTypeLabelsOfTheSettings) {
  // Two labels are changed and the others left, so the list must mix new and existing ones: 1 and
  // 9 show the new text, 2 stays 求购.
  Db().Execute("UPDATE config SET leixing1 = '卖<出>', leixing9 = '别的'");
  const std::string body = Get(GetParam().address).Send().body;
  EXPECT_NE(body.find("<form name=\"myform\" method=\"post\" action=\"search1.asp\""), std::string::npos);
  EXPECT_NE(body.find("<input name=\"key\" type=\"text\" class=\"inputa\" size=\"13\">"), std::string::npos);
  const std::string types = Between(body, "<select name=\"leixing\" class=\"inputa\">\r\n", "</select>");
  EXPECT_EQ(types.find("selected"), std::string::npos);
  // The match is tied to the start of the list, so no placeholder option comes before type 1.
  EXPECT_EQ(types.rfind("<option value=\"1\">卖&lt;出&gt;</option>\r\n<option value=\"2\">求购</option>", 0), 0u);
  EXPECT_NE(types.find("<option value=\"9\">别的</option>"), std::string::npos);
  EXPECT_NE(body.find("<input type=\"submit\" name=\"B1\" value=\"好运气\""), std::string::npos);
  // The quick links keep their fixed labels.
  EXPECT_NE(body.find("<img src=\"img/hot.gif\" width=\"21\" height=\"7\"> "
                      "<a href=\"search.asp?leixing=2\"><font color=\"#FFFFFF\">求购</font></a>-"
                      "<a href=\"search.asp?leixing=1\"><font color=\"#FFFFFF\">出售</font></a>"),
            std::string::npos);
}

TEST_P(SearchBar, NoSubCategoriesGiveAnEmptyTable) {
  Db().Execute("DELETE FROM class2");
  const std::string body = Get(GetParam().address).Send().body;
  EXPECT_TRUE(Entries(body).empty());
  // The function follows the count directly, so an empty table still leaves the script complete.
  EXPECT_NE(body.find("onecount=0;\r\nfunction changelocation"), std::string::npos);
  // Missing sub-categories do not stop the page, unlike missing top categories in NoTopCategory
  // below.
  EXPECT_NE(body.find(kPageContent), std::string::npos);
}

// The indexes pick the two headers with a search bar out of kHeaderPages, so the order of that
// table matters here.
INSTANTIATE_TEST_SUITE_P(Headers, SearchBar,
                         ::testing::Values(kHeaderPages[0], kHeaderPages[3]),  // top, top3
                         [](const auto& info) { return std::string(info.param.header); });

// A suite apart from SearchBar, because it runs over the whole of kHeaderPages, including headers
// without a search bar.
class NoTopCategory : public testing::SiteTest, public ::testing::WithParamInterface<frame_testing::HeaderPage> {};

TEST_P(NoTopCategory, EndsTheAnswerAfterTheScriptWhereThereIsASearchBar) {
  Db().Execute("DELETE FROM class1");
  const auto r = Get(GetParam().address).Send();
  EXPECT_EQ(r.status, 200);
  if (GetParam().has_search_bar) {
    // The message must be the very end of the answer: the script is closed before it, and no
    // category choice, page content or footer follows.
    const std::string tail = "</script>\r\n请先添加栏目。";
    ASSERT_GE(r.body.size(), tail.size());
    EXPECT_EQ(r.body.substr(r.body.size() - tail.size()), tail);
    EXPECT_EQ(r.body.find("<select name=\"class1\""), std::string::npos);
  } else {
    // Headers without a search bar read no category table.
    EXPECT_EQ(r.body.find("请先添加栏目。"), std::string::npos);
    // The footer's text shows that these pages run to their end although class1 is empty.
    EXPECT_NE(r.body.find("法律声明："), std::string::npos);
  }
  // The stop is a regular end of the page, not a failed read, so nothing is logged.
  EXPECT_EQ(ErrorLog(), "");
}

INSTANTIATE_TEST_SUITE_P(Headers, NoTopCategory, ::testing::ValuesIn(kHeaderPages),
                         [](const auto& info) { return std::string(info.param.header); });

}  // namespace
}  // namespace tarvenix
