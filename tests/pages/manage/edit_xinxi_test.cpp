// The notice edit form: every control preset from the member's notice, the
// refusal of anyone else's, and an unchanged submit that stores what was
// there.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "pages/manage/manage_fixture.h"

namespace tarvenix {
namespace {

using testing::Has;

// The ampersand entity stands last in the list: undone first, an escaped text that itself spells
// the less-than entity would be decoded twice and end as a bare sign.
std::string Unescape(std::string s) {
  for (const auto& [entity, text] : {std::pair{"&quot;", "\""}, std::pair{"&lt;", "<"}, std::pair{"&gt;", ">"},
                                     std::pair{"&amp;", "&"}}) {
    // The search resumes one past the character just written, so a decoded ampersand is not read
    // again together with the text that follows it.
    for (size_t at = s.find(entity); at != std::string::npos; at = s.find(entity, at + 1))
      s.replace(at, std::string_view(entity).size(), text);
  }
  return s;
}

// What a browser posts for the form `myform` as written: text and hidden
// fields, the selected option of each list, the text area.
testing::KeyValues FormValues(const std::string& html) {
  // On a page without the form this is npos and substr throws std::out_of_range, so the calling
  // test fails here instead of posting an empty set of fields.
  const size_t start = html.find("name=\"myform\"");
  const std::string form = html.substr(start, html.find("</form>", start) - start);
  // Fields are gathered by kind (inputs, then lists, then the text area), so their order is not
  // that of the page.
  testing::KeyValues values;
  // Matches a tag whose first two attributes are type and name, with the value later in the same
  // tag; buttons and other input types are passed over.
  const std::regex input(R"re(<input type="(?:text|hidden)" name="([^"]+)"[^>]*value="([^"]*)")re");
  for (std::sregex_iterator it(form.begin(), form.end(), input), end; it != end; ++it)
    values.emplace_back((*it)[1], Unescape((*it)[2]));
  const std::regex select(R"re(<select size="1" name="([^"]+)"[^>]*>([\s\S]*?)</select>)re");
  const std::regex selected(R"re(<option selected value="([^"]*)")re");
  for (std::sregex_iterator it(form.begin(), form.end(), select), end; it != end; ++it) {
    // The match results below hold iterators into the searched string, so the options need a named
    // copy that outlives them.
    const std::string options = (*it)[2];
    std::smatch chosen;
    std::smatch first;
    // The marked option wins over the first one; a list without options adds no field at all.
    if (std::regex_search(options, chosen, selected)) {
      values.emplace_back((*it)[1], Unescape(chosen[1]));
    } else if (std::regex_search(options, first, std::regex(R"re(<option value="([^"]*)")re"))) {
      values.emplace_back((*it)[1], Unescape(first[1]));  // a browser sends the first one
    }
  }
  // The class of space and non-space characters stands in for the dot, which does not match line
  // breaks in this regex grammar, and a memo may run over several lines.
  const std::regex area(R"re(<textarea rows="11" name="memo" cols="62">([\s\S]*?)</textarea>)re");
  std::smatch memo;
  if (std::regex_search(form, memo, area)) values.emplace_back("memo", Unescape(memo[1]));
  return values;
}

// The marker returned for a missing field keeps it apart from a field posted empty.
std::string ValueOf(const testing::KeyValues& values, std::string_view name) {
  for (const auto& [key, value] : values)
    if (key == name) return value;
  return "<absent>";
}

class NoticeEditForm : public testing::ManageTest {
 protected:
  // The member's name and id must belong together: a name other than zhang is sent with the id of
  // li.
  testing::PageResult Edit(std::string_view id, std::string_view member = "zhang") {
    return Get("/edit_xinxi.asp").MemberLogin(member, member == "zhang" ? zhang_id : li_id).Query("id", id).Send();
  }
};

TEST_F(NoticeEditForm, EveryControlShowsTheStoredValue) {
  // The title, memo and contact name carry quotes, angle brackets and ampersands, so a control
  // that wrote its value unescaped would break the expected markup.
  const std::string id = std::to_string(InsertNotice(
      "zhang", {{"class1", 5}, {"class2", 4}, {"biaoti", "标\"题<&>"}, {"leixing", 3}, {"jiage", 12.5},
                {"sheng", "19"}, {"shi", "247"}, {"zt", 1}, {"memo", "九成新<b>&\r\n第二行"},
                {"name", "李\"四"}, {"email", "li@a.com"}, {"dianhua", "0571-123"}}));
  const auto r = Edit(id);
  ASSERT_EQ(r.status, 200);
  const std::string& b = r.body;
  EXPECT_TRUE(Has(b, "<title>信息修改</title>"));
  EXPECT_TRUE(Has(b, "<form method=\"POST\" action=\"edit_xinxichk.asp\" name=\"myform\">"));
  EXPECT_TRUE(Has(b, "<option selected value=\"5\">家用电器</option>"));
  // The text runs from the opening tag to the closing one, so it also proves that the second list
  // holds the stored option and no other; the scripts checked below refill it.
  EXPECT_TRUE(Has(b, "<select size=\"1\" name=\"class2\">\r\n<option selected value=\"4\">小家电</option>\r\n</select>"));
  EXPECT_TRUE(Has(b, "<input type=\"hidden\" name=\"id\" value=\"" + id + "\">"));
  EXPECT_TRUE(Has(b, "<input type=\"text\" name=\"biaoti\" size=\"47\" maxlength=\"40\" value=\"标&quot;题&lt;&amp;&gt;\">"));
  EXPECT_TRUE(Has(b, "<option selected value=\"3\">出租</option>"));
  EXPECT_TRUE(Has(b, "<input type=\"text\" name=\"jiage\" size=\"7\" maxlength=\"6\" value=\"12.5\">"));
  EXPECT_TRUE(Has(b, "<option selected value=\"19\">岑南</option>"));
  EXPECT_TRUE(Has(b, "<select size=\"1\" name=\"shi\">\r\n<option selected value=\"247\">枫垣市</option>\r\n</select>"));
  EXPECT_TRUE(Has(b, "<option selected value=\"1\">已经完成交易</option>"));
  EXPECT_TRUE(Has(b, "<textarea rows=\"11\" name=\"memo\" cols=\"62\">九成新&lt;b&gt;&amp;\r\n第二行</textarea>"));
  EXPECT_TRUE(Has(b, "name=\"name\" size=\"23\" maxlength=\"15\" value=\"李&quot;四\""));
  EXPECT_TRUE(Has(b, "name=\"email\" size=\"23\" maxlength=\"40\" value=\"li@a.com\""));
  EXPECT_TRUE(Has(b, "name=\"dianhua\" size=\"23\" maxlength=\"40\" value=\"0571-123\""));
  // The refill scripts for both second lists, and the footer.
  EXPECT_TRUE(Has(b, "subcat[0] = new Array("));
  EXPECT_TRUE(Has(b, "subcat1[0] = new Array(\"澄岭市\",\"19\",\"245\");"));
  EXPECT_TRUE(Has(b, "法律声明"));
  EXPECT_EQ(ErrorLog(), "");
}

// Joins both pages: what the form shows is read back as a browser would post it and handed to the
// edit handler, so an escaping or preset fault in the form would change the row.
TEST_F(NoticeEditForm, AnUnchangedSubmitStoresWhatWasThere) {
  const std::string id = std::to_string(InsertNotice(
      "zhang", {{"class1", 5}, {"class2", 4}, {"biaoti", "标 \"题\""}, {"leixing", 3}, {"jiage", 12.5},
                {"shi", "247"}, {"zt", 1}, {"memo", "一行\r\n两行 <i>&"}}));
  const testing::KeyValues posted = FormValues(Edit(id).body);
  // Two lists are checked before posting, so that a selection lost in the form shows up here and
  // not as a wrong row later.
  EXPECT_EQ(ValueOf(posted, "class1"), "5");
  EXPECT_EQ(ValueOf(posted, "shi"), "247");
  testing::PageCall submit = Post("/edit_xinxichk.asp").MemberLogin("zhang", zhang_id);
  for (const auto& [name, value] : posted) submit.Form(name, value);
  EXPECT_TRUE(Has(submit.Send().body, "成功！"));
  // One row must match on all twelve columns at once. Some of them (sheng, name, email, dianhua)
  // are not given to InsertNotice above, yet must come through the round trip too.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM xinxi WHERE id = ? AND "
                  "(class1, class2, biaoti, leixing, jiage, sheng, shi, memo, name, email, dianhua, zt) = "
                  "(5, 4, '标 \"题\"', 3, 12.5, '19', '247', ?, '张三', 'z@a.com', '13800000000', 1)",
                  {id, "一行\r\n两行 <i>&"}),
            1);
}

TEST_F(NoticeEditForm, AnotherMembersNoticeGetsTheMessageAndNoForm) {
  const std::string lis = std::to_string(InsertNotice("li"));
  // A notice of another member and an id without a row get the same answer, so the page does not
  // tell whether the notice exists.
  for (const std::string& id : {lis, std::string("999")}) {
    SCOPED_TRACE(id);
    const auto r = Edit(id);
    EXPECT_TRUE(Has(r.body, "<td height=\"25\"><link href=\"1.CSS\""));  // in the category cell
    EXPECT_TRUE(Has(r.body, "<span class=\"STYLE1\">    <li>非法提交！    </span>"));
    EXPECT_FALSE(Has(r.body, "name=\"biaoti\""));
    // No footer either: the page ends with the message.
    EXPECT_FALSE(Has(r.body, "法律声明"));
  }
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(NoticeEditForm, AnIdThatIsNoNumberIsLogged) {
  // The empty id and the word each leave one entry in the log, unlike the id 999 above, which is a
  // number and logs nothing.
  for (const char* id : {"", "abc"}) EXPECT_FALSE(Has(Edit(id).body, "name=\"biaoti\""));
  const auto log = ErrorLogEntries();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0], "\\edit_xinxi: AspClassInit   类型不匹配");
}

// The category and region lists fall back to a selected placeholder of value 0, while the leixing
// and zt lists are left with no option selected.
TEST_F(NoticeEditForm, StoredValuesNoListOffersShowThePlaceholders) {
  const std::string id = std::to_string(
      InsertNotice("zhang", {{"class1", 77}, {"class2", 99}, {"leixing", 12}, {"zt", 5}, {"sheng", "0"}, {"shi", "0"}}));
  const std::string b = Edit(id).body;
  EXPECT_TRUE(Has(b, "<option selected value=\"0\">==分类==</option>"));
  EXPECT_TRUE(Has(b, "<select size=\"1\" name=\"class2\">\r\n<option selected value=\"0\">==二级分类==</option>"));
  EXPECT_TRUE(Has(b, "<option selected value=\"0\">==省份==</option>"));
  EXPECT_TRUE(Has(b, "<select size=\"1\" name=\"shi\">\r\n<option selected value=\"0\">==市地==</option>\r\n</select>"));
  // The page is cut down to this one list before the search, because other lists on it do have a
  // selected option.
  const size_t types = b.find("name=\"leixing\"");
  EXPECT_FALSE(Has(b.substr(types, b.find("</select>", types) - types), "selected"));
  const size_t states = b.find("name=\"zt\"");
  EXPECT_FALSE(Has(b.substr(states, b.find("</select>", states) - states), "selected"));
}

TEST_F(NoticeEditForm, WithoutCategoriesOrRegionsTheFormStops) {
  const std::string id = std::to_string(InsertNotice("zhang"));
  Db().Execute("DELETE FROM sheng");
  std::string b = Edit(id).body;
  EXPECT_TRUE(Has(b, "name=\"biaoti\""));
  // The message is seven characters of three bytes in UTF-8, hence 21, and must be the very end of
  // the page. The title control is already written by then, as the regions come after it.
  EXPECT_TRUE(b.size() >= 21 && b.substr(b.size() - 21) == "请先添加栏目。");
  // The regions are still missing, yet the category message is the one shown: categories are
  // needed first, before the title control is written.
  Db().Execute("DELETE FROM class1");
  b = Edit(id).body;
  EXPECT_FALSE(Has(b, "name=\"biaoti\""));
  EXPECT_TRUE(b.substr(b.size() - 21) == "请先添加分类。");
}

// The request carries no MemberLogin, and even an existing notice leads to the login page.
TEST_F(NoticeEditForm, WithoutTheMemberStateTheVisitorGoesToLogin) {
  const auto r = Get("/edit_xinxi.asp").Query("id", std::to_string(InsertNotice("zhang"))).Send();
  EXPECT_EQ(r.location, "login.asp");
}

}  // namespace
}  // namespace tarvenix
