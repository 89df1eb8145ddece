// The administrators' notice save: the checks in their order, each refusal
// leaving the row as it was, and a valid save that rewrites the edited
// columns only.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "admin/notices/notices_fixture.h"
#include "includes/errdick.h"
#include "schema/kept_rows.h"

namespace tarvenix {
namespace {

using testing::Has;
using testing::KeyValues;

// A post that passes every check, for notice `id`.
KeyValues ValidPost(const std::string& id) {
  // Nearly all values have blanks round them, so a save that stores them untrimmed shows up in the
  // row. Tests replace single values by key, which leaves one cause for each refusal.
  return {{"class1", " 5 "},         {"class2", " 4 "},     {"biaoti", " 新的标题 "}, {"leixing", "3"},
          {"jiage", " 12.5 "},       {"sheng", " 19 "},     {"shi", " 246 "},        {"memo", " 说明 "},
          {"name", " 李四 "},        {"email", " li@a.com "}, {"dianhua", " 0571 "},  {"b", " 2 "},
          {"zt", " 1 "},             {"id", " " + id + " "}};
}

// `field` must equal a key of ValidPost, or the post goes out unchanged and valid. `name` becomes
// part of the test's name, so it has to be unique and made of letters and digits. PrintTo makes
// GoogleTest show that name instead of the struct's bytes.
struct RefusalCase {
  const char* name;
  const char* field;
  std::string value;
  std::string answer;  // text the answer holds
  friend void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }
};

class AdminNoticeSaveRefusal : public testing::AdminNoticesTest,
                               public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(AdminNoticeSaveRefusal, AnswersItsMessageAndLeavesTheRow) {
  const RefusalCase& c = GetParam();
  const std::string id = NewNotice();
  const std::string before = Row(id);
  auto call = admin.Post("/admin/xinxi_editchk.asp");
  KeyValues post = ValidPost(id);
  // The class1 case also empties the title: the first check alone answers.
  for (auto& [key, value] : post) {
    if (key == c.field) value = c.value;
    // The string_view is needed because comparing two char pointers would compare addresses, not
    // text.
    if (std::string_view(c.name) == "NoTopCategory" && key == "biaoti") value = "";
  }
  for (const auto& [key, value] : post) call.Form(key, value);
  const auto r = call.Send();
  EXPECT_TRUE(Has(r.body, c.answer)) << r.body;
  // The forbidden-character answer is the entire body, while the other messages stand inside a
  // larger page and are looked up as parts of it.
  if (c.answer == "错误字符！") {
    EXPECT_EQ(r.body, "错误字符！");
  }
  // Needed beside the message check, which would also pass on a page that shows the refusal and
  // then reports success.
  EXPECT_FALSE(Has(r.body, "成功"));
  EXPECT_EQ(Row(id), before);
  EXPECT_EQ(ErrorLog(), "");
}

// Takes the wording from the message table by its code, so the cases follow the table when a text
// changes.
std::string Message(int64_t code) { return std::string(ErrdickMessage(code)); }

// Some cases pin the order of the checks. Forty-one letters plus "<" break both the length and the
// character rule and get the character answer; forty-one letters alone get the length message.
// NoSuchNotice passes every field check and fails only because 999999 has no row.
INSTANTIATE_TEST_SUITE_P(
    Checks, AdminNoticeSaveRefusal,
    ::testing::Values(RefusalCase{"NoTopCategory", "class1", "0", Message(10)},
                      RefusalCase{"NoSubcategory", "class2", " ", Message(11)},
                      RefusalCase{"BlankTitle", "biaoti", "   ", Message(12)},
                      RefusalCase{"Apostrophe", "biaoti", "a'b", "错误字符！"},
                      RefusalCase{"LongAndForbidden", "biaoti", std::string(41, 'x') + "<", "错误字符！"},
                      RefusalCase{"FortyOneCharacters", "biaoti", std::string(41, 'x'), Message(21)},
                      RefusalCase{"PriceNoNumber", "jiage", "x", Message(14)},
                      RefusalCase{"NoDescription", "memo", " ", Message(16)},
                      RefusalCase{"NoContact", "name", " ", Message(17)},
                      RefusalCase{"NoEmail", "email", "", Message(18)},
                      RefusalCase{"FourLetterDomain", "email", "a@b.comm", Message(19)},
                      RefusalCase{"BlankPhone", "dianhua", "  ", Message(20)},
                      RefusalCase{"NegativePin", "b", "-1", "推荐管理"},
                      RefusalCase{"PinNoNumber", "b", "", "推荐管理"},
                      RefusalCase{"TypeNoNumber", "leixing", "x", "交易类型错误"},
                      RefusalCase{"StateNoNumber", "zt", "1.5", "交易状态错误"},
                      RefusalCase{"NoSuchNotice", "id", "999999", Message(0)}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

class AdminNoticeSave : public testing::AdminNoticesTest {};

TEST_F(AdminNoticeSave, StoresTheTrimmedValuesAndKeepsTheRest) {
  // These four columns are not in the form; they get values of their own here so that a save that
  // resets them is noticed.
  const std::string id = NewNotice({{"yz", 1}, {"tj", "tui"}, {"username", "wang"}, {"hfcs", 4}});
  const std::string other = NewNotice();
  auto call = admin.Post("/admin/xinxi_editchk.asp");
  for (const auto& [key, value] : ValidPost(id)) call.Form(key, value);
  const auto r = call.Send();
  EXPECT_EQ(r.body, "<p align=\"center\">修改<font color=\"#db0000\">新的标题</font>成功！</p>");
  // Row puts texts in apostrophes and numbers bare, with nothing between them: "54" is class1 5
  // and class2 4, then comes the title, then leixing 3 and jiage 12.5. The date is read back
  // because the save sets it.
  EXPECT_EQ(Row(id),
            "54'新的标题'312.5'19''246''说明''李四''li@a.com''0571'21'" +
                Scalar("SELECT fbsj FROM xinxi WHERE id = ?", {id}).Text() + "'1'tui'''4");
  // The save redates the notice, and the one-minute window allows for the time the test takes. The
  // username is checked here because the row text above does not contain it.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM xinxi WHERE id = ? AND fbsj >= datetime('now','localtime','-1 minute') "
                  "AND username = 'wang'",
                  {id}),
            1);
  // A second notice with its old title shows that the update is limited to the posted id.
  EXPECT_EQ(Scalar("SELECT biaoti FROM xinxi WHERE id = ?", {other}).Text(), "二手电脑");
  EXPECT_EQ(testing::CountsDifferences(Db()), "");
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(AdminNoticeSave, ATitleOfFortyChineseCharactersAndAnEscapedSuccessLine) {
  const std::string id = NewNotice();
  std::string forty;
  for (int n = 0; n < 40; ++n) forty += "字";
  // Forty of these characters take 120 bytes in UTF-8, so the limit of 40 must count characters,
  // not bytes. The second title shows that double quotes are allowed, unlike the apostrophe and
  // angle brackets.
  for (const std::string& title : {forty, std::string("\"粗体\"")}) {
    auto call = admin.Post("/admin/xinxi_editchk.asp");
    for (auto [key, value] : ValidPost(id)) call.Form(key, key == "biaoti" ? title : value);
    const auto r = call.Send();
    EXPECT_TRUE(Has(r.body, "成功！")) << r.body;
    EXPECT_EQ(Scalar("SELECT biaoti FROM xinxi WHERE id = ?", {id}).Text(), title);
  }
  auto call = admin.Post("/admin/xinxi_editchk.asp");
  for (auto [key, value] : ValidPost(id)) call.Form(key, key == "biaoti" ? "<i>" : value);
  EXPECT_EQ(call.Send().body, "错误字符！");
}

TEST_F(AdminNoticeSave, AValueItsColumnCannotHoldChangesNothing) {
  const std::string id = NewNotice();
  const std::string before = Row(id);
  auto call = admin.Post("/admin/xinxi_editchk.asp");
  // Sixteen letters are one more than the editor's name box admits. No form check answers this;
  // the save fails at the column, so the body is empty and the log gets an entry.
  for (auto [key, value] : ValidPost(id)) call.Form(key, key == "name" ? std::string(16, 'n') : value);
  EXPECT_EQ(call.Send().body, "");
  EXPECT_EQ(Row(id), before);
  ASSERT_EQ(ErrorLogEntries().size(), 1u);
  EXPECT_EQ(ErrorLogEntries()[0].rfind("\\admin\\xinxi_editchk: AspClassInit   ", 0), 0u);
}

TEST_F(AdminNoticeSave, ARequestFromAnotherSitesPageIsRefused) {
  const std::string id = NewNotice();
  const std::string before = Row(id);
  auto call = admin.Post("/admin/xinxi_editchk.asp").Header("Origin", "http://evil.example");
  for (const auto& [key, value] : ValidPost(id)) call.Form(key, value);
  const std::string body = call.Send().body;
  EXPECT_TRUE(Has(body, "<span class=\"STYLE1\">    <li>请求不是来自本站的管理页面，操作没有完成！    </span>")) << body;
  // The post is otherwise valid and would have changed the row, so an equal row proves that the
  // refusal came before the update.
  EXPECT_EQ(Row(id), before);
  EXPECT_EQ(ErrorLog(), "");
}

}  // namespace
}  // namespace tarvenix
