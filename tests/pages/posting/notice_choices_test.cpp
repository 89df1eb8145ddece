// The category and region choices the notice forms share: the refill
// scripts and the first lists.
#include <gtest/gtest.h>

#include "includes/fragments.h"
#include "pages/posting/notice_choices.h"
#include "runtime/page.h"
#include "runtime/registry.h"
#include "support/site_fixture.h"

namespace tarvenix {
namespace {

// Writes one piece, named by `what`, over the site's database.
class WritesChoices : public Page {
 public:
  using Page::Page;
  // The connection has to be opened first, because each piece is read through conn. The selected
  // value matters only to the two lists, and a name that fits no branch leaves the body empty.
  void AspClassInit() override {
    fragment::conn(*this);
    const std::string what = Request.QueryString("what");
    const std::string selected = Request.QueryString("selected");
    if (what == "subcategories") Response.Write(SubcategoryScript(conn));
    if (what == "cities") Response.Write(CityScript(conn));
    if (what == "categories") Response.Write(CategorySelect(TopCategories(conn), selected));
    if (what == "provinces") Response.Write(ProvinceSelect(Provinces(conn), selected));
  }
};
// Makes the page reachable as /test_notice_choices.asp, where Piece asks for it.
TARVENIX_PAGE("test_notice_choices", WritesChoices);

// Asks for one piece at a time through a real page request, so the pieces are tested as a form
// would write them, over the site's seeded tables or rows the test puts there.
class NoticeChoices : public testing::SiteTest {
 protected:
  std::string Piece(std::string_view what, std::string_view selected = {}) {
    auto r = Get("/test_notice_choices.asp").Query("what", what).Query("selected", selected).Send();
    // Checked on every request, so a page that failed halfway is not mistaken for a short or empty
    // piece.
    EXPECT_EQ(ErrorLog(), "");
    return r.body;
  }
};

TEST_F(NoticeChoices, SubcategoryScriptHoldsEveryRowLargerPaixuFirstTrimmedAndEscaped) {
  Db().Execute("DELETE FROM class2");
  // The row with the larger paixu has the larger id and is inserted last, so neither the id nor
  // the order of insertion is set apart from paixu here. Id 7 has blanks to trim; id 8 has a quote
  // and a closing script tag to escape.
  Db().Execute("INSERT INTO class2 (id, class1, class2, paixu) VALUES (7, 1, ' 台式 ', 1), (8, 5, 'a\"b</script>', 3)");
  const std::string script = Piece("subcategories");
  // Each entry holds the name, the id of its category and its own id, so 台式 of category 1 becomes
  // 台式, 1, 7. The script compares the second with the chosen category and makes an option from the
  // first and third. The count follows the rows: two entries, numbered 0 and 1, give onecount=2.
  EXPECT_EQ(script,
            "<script language = \"JavaScript\">\r\n"
            "var onecount;\r\n"
            "onecount=0;\r\n"
            "subcat = new Array();\r\n"
            "subcat[0] = new Array(\"" + ScriptStringEncode("a\"b</script>") + "\",\"5\",\"8\");\r\n"
            "subcat[1] = new Array(\"台式\",\"1\",\"7\");\r\n"
            "onecount=2;\r\n"
            "function changelocation(locationid)\r\n"
            "{\r\n"
            "document.myform.class2.length = 0;\r\n"
            "var i;\r\n"
            "for (i=0;i < onecount; i++)\r\n"
            "{\r\n"
            "if (subcat[i][1] == locationid)\r\n"
            "{\r\n"
            "document.myform.class2.options[document.myform.class2.length] = new Option(subcat[i][0], subcat[i][2]);\r\n"
            "}\r\n"
            "}\r\n"
            "}\r\n"
            "</script>\r\n");
  EXPECT_EQ(script.find("</script>\")"), std::string::npos);
}

TEST_F(NoticeChoices, CityScriptRefillsShiAndIsEmptyWithoutCities) {
  // The six seeded cities take the indexes 0 to 5. The names subcat1, onenum and changelocation1
  // differ from those in the subcategory script, so one page can hold both.
  const std::string seeded = Piece("cities");
  EXPECT_NE(seeded.find("subcat1[0] = new Array(\"澄岭市\",\"19\",\"245\");"), std::string::npos);
  EXPECT_NE(seeded.find("subcat1[5] = new Array(\"其它\",\"19\",\"250\");"), std::string::npos);
  EXPECT_NE(seeded.find("onenum=6;"), std::string::npos);
  EXPECT_NE(seeded.find("function changelocation1(shengid)"), std::string::npos);
  EXPECT_NE(seeded.find("if (subcat1[i][1] == shengid)"), std::string::npos);
  EXPECT_NE(seeded.find("document.myform.shi.options[document.myform.shi.length] = new Option(subcat1[i][0], "
                        "subcat1[i][2]);"),
            std::string::npos);

  Db().Execute("DELETE FROM shi");
  // With no rows the array and a count of 0 are still written, so the refill loop has something
  // defined to run over and simply adds no option.
  const std::string empty = Piece("cities");
  EXPECT_NE(empty.find("subcat1 = new Array();\r\nonenum=0;\r\n"), std::string::npos);
}

TEST_F(NoticeChoices, FirstListsOfferThePlaceholderThenEveryRowWithTheStoredOneSelected) {
  const std::string onchange =
      "onChange=\"changelocation(document.myform.class1.options[document.myform.class1.selectedIndex].value)\"";
  const std::string none = Piece("categories");
  // Position 0 makes this a prefix test: the list has to open with the select tag, the placeholder
  // and the first two categories, while those further down are left open.
  EXPECT_EQ(none.rfind("<select size=\"1\" name=\"class1\" " + onchange + ">\r\n"
                       "<option selected value=\"0\">==分类==</option>\r\n"
                       "<option value=\"1\">电脑产品</option>\r\n"
                       "<option value=\"5\">家用电器</option>\r\n",
                       0),
            0u);
  EXPECT_NE(none.find("<option value=\"20\">其他类别</option>\r\n</select>\r\n"), std::string::npos);

  // With a stored category the mark moves from the placeholder to id 9. The placeholder stays in
  // the list, so the choice can still be undone.
  const std::string nine = Piece("categories", "9");
  EXPECT_NE(nine.find("<option value=\"0\">==分类==</option>"), std::string::npos);
  EXPECT_NE(nine.find("<option selected value=\"9\">车辆交通</option>"), std::string::npos);
  EXPECT_EQ(nine.find("selected value=\"0\""), std::string::npos);

  // Names are written as HTML text.
  Db().Execute("INSERT INTO sheng (id, sheng, paixu) VALUES (30, ' A&B<i> ', 9)");
  // No province has the id missing, so the placeholder must be the selected one. The new row's
  // paixu of 9 puts it ahead of the seeded province, and its name must come out trimmed and
  // escaped.
  const std::string provinces = Piece("provinces", "missing");
  EXPECT_NE(provinces.find("<option selected value=\"0\">==省份==</option>\r\n"
                           "<option value=\"30\">A&amp;B&lt;i&gt;</option>\r\n"
                           "<option value=\"19\">岑南</option>\r\n"),
            std::string::npos);
  // The province list has to call the city script's function; the category one would refill the
  // wrong list.
  EXPECT_NE(provinces.find("changelocation1(document.myform.sheng.options[document.myform.sheng.selectedIndex].value)"),
            std::string::npos);
}

}  // namespace
}  // namespace tarvenix
