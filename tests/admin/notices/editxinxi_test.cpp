// The single-page notice editor: the form with the nine types and escaped
// fields, and the save of the eight values as they come.
#include <gtest/gtest.h>

#include <string>

#include "admin/notices/notices_fixture.h"

namespace tarvenix {
namespace {

using testing::Has;

// Opens and saves the one-page notice editor as an administrator. With `ok` set to 1 the page
// saves, with 2 it shows the form, and an empty `ok` on a post is an error. The tests compare the
// form's markup with the stored fields, and the whole row before and after a save through the
// fixture's `Row`.
class AdminSinglePageEditor : public testing::AdminNoticesTest {};

TEST_F(AdminSinglePageEditor, ShowsTheFieldsEscapedWithTheStoredType) {
  // Values picked for their edges: quotes and tags in the title, a memo that tries to close its
  // own textarea, and a price of 0 that must appear as "0" and not as an empty field.
  const std::string id = NewNotice({{"biaoti", "a \"b\" <c>"}, {"leixing", 8}, {"diqu", "城东"},
                                    {"memo", "x</textarea><b>"}, {"jiage", 0}});
  const auto r = admin.Get("/admin/editxinxi.asp").Query("id", id).Send();
  EXPECT_TRUE(Has(r.body, "<form method=\"POST\" action=\"editxinxi.asp?ok=1&id=" + id + "\" name=\"theForm\">"));
  EXPECT_TRUE(Has(r.body, "name=\"biaoti\" size=\"75\" maxlength=\"50\" value=\"a &quot;b&quot; &lt;c&gt;\">"));
  EXPECT_TRUE(Has(r.body, "<option selected value=\"8\">婚介</option>"));
  EXPECT_TRUE(Has(r.body, "<option value=\"9\">其它</option>"));
  EXPECT_TRUE(Has(r.body, "name=\"diqu\" size=\"21\" maxlength=\"10\" value=\"城东\">"));
  EXPECT_TRUE(Has(r.body, "name=\"jiage\" size=\"12\" maxlength=\"6\" value=\"0\">"));
  EXPECT_TRUE(Has(r.body, "cols=\"64\">x&lt;/textarea&gt;&lt;b&gt;</textarea>"));
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(AdminSinglePageEditor, StoresTheEightValuesAsTheyComeAndNothingElse) {
  const std::string id = NewNotice({{"yz", 1}, {"tj", "tui"}});
  // Read before the save, because the expected row below must contain the publication time
  // unchanged.
  const std::string fbsj = Scalar("SELECT fbsj FROM xinxi WHERE id = ?", {id}).Text();
  const auto r = admin.Post("/admin/editxinxi.asp")
                     .Query("ok", "1")
                     .Query("id", id)
                     .Form("biaoti", " 新标题 ")
                     .Form("leixing", "6")
                     .Form("jiage", "8.5")
                     .Form("diqu", "城西")
                     .Form("memo", "说明")
                     .Form("name", "王五")
                     .Form("email", "w@a.com")
                     .Form("dianhua", "110")
                     .Send();
  EXPECT_EQ(r.body, "<font size=\"2\">修改成功!</font><br>");
  // `Row` joins the quoted columns without separators: "11" is class1 and class2, and "68.5" is
  // type 6 followed by price 8.5. The title keeps its outer blanks, as this page does not trim.
  // The columns outside the form, from the region codes 19 and 245 to the mark 'tui', stay as they
  // were.
  EXPECT_EQ(Row(id), "11' 新标题 '68.5'19''245''说明''王五''w@a.com''110'00'" + fbsj + "'1'tui''城西'0");
}

TEST_F(AdminSinglePageEditor, RefusalsChangeNothing) {
  const std::string id = NewNotice();
  const std::string before = Row(id);
  struct Case {
    std::string ok, id, jiage;
    bool from_elsewhere = false;
  };
  // In turn: an id of no row, an id that is not a number, an empty price, a price that is not a
  // number, an empty `ok`, and a valid save sent from another site.
  const Case cases[] = {{"1", "999999", "1"}, {"1", "1 or 1=1", "1"}, {"1", id, ""},
                        {"1", id, "x"},       {"", id, "1"},           {"1", id, "1", true}};
  for (const Case& c : cases) {
    // Names the failing combination, which the loop would otherwise hide.
    SCOPED_TRACE(c.ok + "|" + c.id + "|" + c.jiage);
    auto call = admin.Post("/admin/editxinxi.asp").Query("ok", c.ok).Query("id", c.id);
    if (c.from_elsewhere) call.Header("Origin", "http://evil.example");
    const auto r = call.Form("biaoti", "新").Form("leixing", "1").Form("jiage", c.jiage).Form("diqu", "")
                       .Form("memo", "m").Form("name", "n").Form("email", "e").Form("dianhua", "d").Send();
    // A request that no page of ours sent is told so; the other failures
    // are logged and answer nothing.
    EXPECT_EQ(r.body, c.from_elsewhere ? "<font size=\"2\">请求不是来自本站的管理页面，操作没有完成！</font><br>" : "");
    EXPECT_EQ(Row(id), before);
  }
  // Six cases but five entries: the request from elsewhere is answered on the page and not logged.
  EXPECT_EQ(ErrorLogEntries().size(), 5u);
  // ok other than 1 shows the form.
  EXPECT_TRUE(Has(admin.Get("/admin/editxinxi.asp").Query("ok", "2").Query("id", id).Send().body, "name=\"theForm\""));
}

}  // namespace
}  // namespace tarvenix
