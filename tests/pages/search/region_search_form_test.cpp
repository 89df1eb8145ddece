// The region search band: the city script, the province list by sort
// number, the type labels of the settings, the same band on every search
// page whatever the request, and the stop when there is no province.
#include "frame/frame_test_support.h"
#include "search_fixture.h"

namespace tarvenix {
namespace {

using frame_testing::Between;
using frame_testing::ScriptStrings;

// The band runs from the opening form tag to its end and includes the city script, which is why
// CityEntries can be given a band as well as a whole page.
std::string Band(const std::string& body) { return Between(body, "<form name=\"myform\"", "</form>"); }

// The script's city entries, each as its three strings.
std::vector<std::vector<std::string>> CityEntries(const std::string& body) {
  std::vector<std::vector<std::string>> entries;
  // Cut before onecount, so that uses of subcat in the script's functions are not taken for
  // entries.
  const std::string script = Between(body, "subcat = new Array();", "onecount=");
  std::size_t at = 0;
  while ((at = script.find("subcat[", at)) != std::string::npos) {
    const auto end = script.find(");", at);
    entries.push_back(ScriptStrings(script.substr(at, end - at)));
    // Continues from the end of this entry. If no end was found, at becomes npos, the next find
    // fails and the loop stops.
    at = end;
  }
  return entries;
}

using RegionSearchForm = search_testing::SearchTest;

TEST_F(RegionSearchForm, OffersEveryProvinceAndCityTrimmedAndByTheirSortNumbers) {
  // One row covers three rules: the outer blanks go, the angle brackets are escaped, and sort
  // number 5 puts id 30 ahead of province 19, which an order by id would not do.
  Db().Execute("INSERT INTO sheng (id, sheng, paixu) VALUES (30, ' 北<岭> ', 5)");
  // The quote and the backslash would break a script string unless escaped.
  Db().Execute("INSERT INTO shi (id, sheng, shi, paixu) VALUES (300, 30, ' 新\"城\\ ', 9)");
  const testing::PageResult r = Get("/search.asp").Send();
  const std::string band = Band(r.body);

  // Each entry is city name, province id and city id. The name is expected in its plain form, as
  // ScriptStrings returns it from the script's string.
  const std::vector<std::vector<std::string>> expected_cities = {
      {"新\"城\\", "30", "300"}, {"澄岭市", "19", "245"}, {"榆坪市", "19", "246"}, {"枫垣市", "19", "247"},
      {"桐渚市", "19", "248"},  {"苇汀县", "19", "249"}, {"其它", "19", "250"}};
  EXPECT_EQ(CityEntries(band), expected_cities);
  // Six cities of the fixture and the one added here; the script's count must agree with the
  // number of entries.
  EXPECT_NE(band.find("onecount=7;"), std::string::npos);
  EXPECT_NE(band.find("function changelocation(locationid)\r\n{\r\ndocument.myform.shi.length = 0;\r\n"
                      "var locationid=locationid;\r\nvar i;\r\n"),
            std::string::npos);

  // The same name rules in HTML: here the brackets become entities, unlike the escaping inside the
  // script.
  EXPECT_NE(band.find("<select name=\"sheng\" size=\"1\" style=\"background-color: #FFFFF4\" "
                      "onChange=\"changelocation(document.myform.sheng.options[document.myform.sheng."
                      "selectedIndex].value)\">\r\n"
                      "<option value=\"0\" selected>选择省区</option>\r\n"
                      "<option value=\"30\">北&lt;岭&gt;</option>\r\n"
                      "<option value=\"19\">岑南</option>\r\n"
                      "</select>"),
            std::string::npos)
      << band;
  // The page itself sends just the placeholder for cities; the real ones are in the script's
  // array, and changelocation empties this list when a province is picked.
  EXPECT_NE(band.find("<select name=\"shi\" style=\"background-color: #FFFFF4\">\r\n"
                      "<option value=\"0\" selected>选择市区</option>\r\n</select>"),
            std::string::npos);
  EXPECT_NE(band.find("method=\"POST\" action=\"dusearch.asp\""), std::string::npos);
  EXPECT_NE(band.find("<input name=\"key\" type=\"text\" id=\"key\" size=\"20\""), std::string::npos);
  EXPECT_NE(band.find("<input type=\"submit\" name=\"B1\" value=\"搜索\""), std::string::npos);
  EXPECT_EQ(band.find("class1"), std::string::npos);
}

TEST_F(RegionSearchForm, TypeLabelsComeFromTheSettingsAndNoneIsChosen) {
  // One label needs escaping and one is empty, to show that neither disturbs the other options.
  Db().Execute("UPDATE config SET leixing3 = '出<租>', leixing9 = ''");
  const std::string band = Band(Get("/search1.asp").Send().body);
  const std::string types = Between(band, "<select name=\"leixing\"", "</select>");
  EXPECT_NE(types.find("<option value=\"1\">出售</option>\r\n<option value=\"2\">求购</option>\r\n"
                       "<option value=\"3\">出&lt;租&gt;</option>"),
            std::string::npos);
  // An empty label keeps its option, so the list still has nine entries and each value stays tied
  // to its own setting.
  EXPECT_NE(types.find("<option value=\"9\"></option>"), std::string::npos);
  EXPECT_EQ(types.find("selected"), std::string::npos);
  EXPECT_EQ(search_testing::Occurrences(types, "<option"), 9u);
}

TEST_F(RegionSearchForm, EveryPageWritesTheSameBandWhateverTheRequest) {
  const std::string plain = Band(Get("/search1.asp").Send().body);
  const testing::PageResult searched =
      Post("/dusearch.asp").Form("key", "电脑").Form("sheng", "19").Form("shi", "246").Form("leixing", "3").Send();
  const std::string after_search = Band(searched.body);
  const std::string on_type_page = Band(Get("/search.asp").Query("leixing", "7").Send().body);
  // The whole band is compared, so an echoed keyword or a preselected province, city or type would
  // show as a difference.
  EXPECT_EQ(after_search, plain);
  EXPECT_EQ(on_type_page, plain);
}

TEST_F(RegionSearchForm, WithoutCitiesTheScriptIsEmptyAndWithoutProvincesThePageStops) {
  // Cities go first while provinces remain: an empty city array is a normal page that runs to its
  // closing tags. The missing provinces, tested afterwards, are what stops it.
  Db().Execute("DELETE FROM shi");
  const testing::PageResult no_city = Get("/search1.asp").Send();
  EXPECT_EQ(CityEntries(no_city.body).size(), 0u);
  EXPECT_NE(no_city.body.find("onecount=0;"), std::string::npos);
  EXPECT_NE(no_city.body.find("</BODY></HTML>"), std::string::npos);

  Db().Execute("DELETE FROM sheng");
  for (const char* path : {"/search1.asp", "/search.asp", "/dusearch.asp"}) {
    SCOPED_TRACE(path);
    const testing::PageResult r = Get(path).Send();
    // Tests the end of the body, so nothing may follow the message, neither results nor closing
    // tags.
    EXPECT_TRUE(r.body.ends_with("</script>\r\n请先添加栏目。")) << r.body.substr(r.body.size() - 80);
  }
  EXPECT_EQ(ErrorLog(), "");
}

}  // namespace
}  // namespace tarvenix
