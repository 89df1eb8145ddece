// The administrators' notice editor form: every control preset from the
// stored notice and escaped for its place; placeholders for a sub-category
// or city that names no row; the refusals.
#include <gtest/gtest.h>

#include <string>

#include "admin/notices/notices_fixture.h"

namespace tarvenix {
namespace {

using testing::Has;

class AdminNoticeEditForm : public testing::AdminNoticesTest {
 protected:
  // Passes the id on unchanged, so that tests can send blanks and malformed text.
  testing::PageResult Edit(std::string_view id) { return admin.Get("/admin/xinxi_edit.asp").Query("id", id).Send(); }
};

TEST_F(AdminNoticeEditForm, EveryControlShowsTheStoredValueEscaped) {
  // The texts carry quotes, ampersands, angle brackets and a closing textarea tag, each of which
  // would break out of its attribute or element if written raw.
  const std::string id = NewNotice({{"class1", 5}, {"class2", 4}, {"biaoti", "标\"题<&>"}, {"leixing", 7},
                                    {"jiage", 12.5}, {"sheng", "19"}, {"shi", "247"}, {"zt", 1},
                                    {"memo", "九成新</textarea><b>"}, {"name", "李\"四"}, {"email", "li@a.com"},
                                    {"dianhua", "0571-123"}, {"b", 3}});
  // The notice holds just the number 4, so the label has to be looked up in this table. The new
  // name has a quote to test the attribute and a closing script tag to test the refill script.
  Db().Execute("UPDATE class2 SET class2 = '小\"家</script>电' WHERE id = 4");
  // The id goes in with blanks round it; the hidden field checked below must carry it without
  // them, or the save would receive a different text.
  const auto r = Edit(" " + id + " ");
  ASSERT_EQ(r.status, 200);
  const std::string& b = r.body;
  EXPECT_TRUE(Has(b, "<title>信息修改</title>"));
  EXPECT_TRUE(Has(b, "<form method=\"POST\" action=\"xinxi_editchk.asp\" name=\"myform\">"));
  EXPECT_TRUE(Has(b, "function CheckForm()\n{\nreturn true;\n}"));
  EXPECT_TRUE(Has(b, "<option selected value=\"5\">家用电器</option>"));
  // The line break straight after the select tag pins the stored choice as the first option of the
  // list.
  EXPECT_TRUE(Has(b, "<select size=\"1\" name=\"class2\">\r\n<option selected value=\"4\">小&quot;家&lt;/script&gt;电</option>"));
  // The stored name in the refill script cannot end the script block.
  EXPECT_FALSE(Has(b, "家</script>"));
  EXPECT_TRUE(Has(b, "<input type=\"hidden\" name=\"id\" size=\"7\" maxlength=\"6\" value=\"" + id + "\">"));
  EXPECT_TRUE(Has(b, "name=\"biaoti\" size=\"47\" maxlength=\"40\" value=\"标&quot;题&lt;&amp;&gt;\">"));
  EXPECT_TRUE(Has(b, "<option selected value=\"7\">交友</option>"));
  EXPECT_TRUE(Has(b, "name=\"jiage\" size=\"7\" maxlength=\"6\" value=\"12.5\">"));
  EXPECT_TRUE(Has(b, "<option selected value=\"1\">已经完成交易</option>"));
  EXPECT_TRUE(Has(b, "<option selected value=\"19\">"));
  EXPECT_TRUE(Has(b, "<select size=\"1\" name=\"shi\">\r\n<option selected value=\"247\">枫垣市</option>"));
  // The one real closing tag is the form's own; a raw one from the memo would end the box early
  // and spill the rest into the page.
  EXPECT_TRUE(Has(b, "<textarea rows=\"11\" name=\"memo\" cols=\"62\">九成新&lt;/textarea&gt;&lt;b&gt;</textarea>"));
  EXPECT_TRUE(Has(b, "name=\"name\" size=\"23\" maxlength=\"15\" value=\"李&quot;四\">"));
  EXPECT_TRUE(Has(b, "name=\"email\" size=\"23\" maxlength=\"40\" value=\"li@a.com\">"));
  EXPECT_TRUE(Has(b, "name=\"dianhua\" size=\"23\" maxlength=\"40\" value=\"0571-123\">"));
  EXPECT_TRUE(Has(b, "name=\"b\" size=\"23\" maxlength=\"40\" value=\"3\">"));
  EXPECT_TRUE(Has(b, "<input type=\"image\" name=\"I2\""));
  // The closing tag shows that the page ran to its end.
  EXPECT_TRUE(Has(b, "</html>"));
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(AdminNoticeEditForm, ASubcategoryOrCityOfNoRowGivesAPlaceholderAndTheWholeForm) {
  const std::string id = NewNotice({{"class2", 999}, {"sheng", "0"}, {"shi", ""}});
  const auto r = Edit(id);
  // The placeholder keeps the stored 999 as its value and replaces just the label, so submitting
  // the untouched form sends back what was stored. The empty city below works the same way.
  EXPECT_TRUE(Has(r.body, "<select size=\"1\" name=\"class2\">\r\n<option selected value=\"999\">==二级分类==</option>"));
  EXPECT_TRUE(Has(r.body, "<select size=\"1\" name=\"shi\">\r\n<option selected value=\"\">==市地==</option>"));
  // The submit image shows that the form went on past both placeholders.
  EXPECT_TRUE(Has(r.body, "<input type=\"image\" name=\"I2\""));
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(AdminNoticeEditForm, RefusesWhatNamesNoNotice) {
  const std::string id = NewNotice();
  // A well-formed id without a row gets a message. The malformed ones below instead stop the page
  // after its first label, before the title field, and show no message.
  EXPECT_TRUE(Has(Edit("999999").body, "<li>非法提交！"));
  for (const char* bad : {"", "x", "1 or 1=1", "-1"}) {
    SCOPED_TRACE(bad);
    const auto r = Edit(bad);
    EXPECT_TRUE(Has(r.body, "信息类别"));
    EXPECT_FALSE(Has(r.body, "name=\"biaoti\""));
    EXPECT_FALSE(Has(r.body, "非法提交"));
  }
  // Four entries for four malformed ids, so the unknown 999999 logged nothing.
  EXPECT_EQ(ErrorLogEntries().size(), 4u);
}

TEST_F(AdminNoticeEditForm, WithoutTablesOfCategoriesOrProvincesTheFormStops) {
  const std::string id = NewNotice();
  // Provinces go first while the categories still exist, so the form gets as far as the province
  // list and stops before the memo. With the categories gone as well, it is their message that
  // shows, and the form stops before the title.
  Db().Execute("DELETE FROM sheng");
  EXPECT_TRUE(Has(Edit(id).body, "请先添加栏目。"));
  EXPECT_FALSE(Has(Edit(id).body, "name=\"memo\""));
  Db().Execute("DELETE FROM class1");
  EXPECT_TRUE(Has(Edit(id).body, "请先添加分类。"));
  EXPECT_FALSE(Has(Edit(id).body, "name=\"biaoti\""));
}

}  // namespace
}  // namespace tarvenix
