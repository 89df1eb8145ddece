// The site-settings editor: stored values shown escaped and never the key;
// a save stores the form in one update, or nothing when a number is wrong.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/admin_login.h"
#include "support/site_fixture.h"

namespace tarvenix {
namespace {

using testing::Browser;
using testing::PageResult;

// The names serve as columns in the SQL and as fields of the posted form, so they must fit both. A
// setting missing here would be neither posted nor compared by Row.
const std::vector<std::string> kColumns = {
    "title", "web", "logo", "tel", "leixing1", "leixing2", "leixing3", "leixing4", "leixing5", "leixing6",
    "leixing7", "leixing8", "leixing9", "z_hb", "z_a", "z_b", "z_c", "z_d", "jf_1", "jf_2", "jf_3", "jf_4",
    "jf_hb", "g_a", "g_b", "g_c", "g_d", "rmb_hb", "pay", "paykey", "vipje", "spzs", "flxx", "huiyuansp",
    "huiyuanxx"};

const std::string kSaved = "<script language=JavaScript>\ralert('修改成功！');window.location='admintitle.asp?id=1'</script>";

// Tests save by posting the whole form back with one field changed, and compare the row before and
// after; SetUp fixes the key and a title whose characters test the escaping.
class SettingsEditor : public testing::SiteTest {
 protected:
  void SetUp() override {
    SiteTest::SetUp();
    Db().Execute("UPDATE config SET paykey = 'stored-signing-key', title = ?", {"A\"<&'"});
    ASSERT_NO_FATAL_FAILURE(testing::LogInAsAdministrator(browser_));
  }

  // Every column as one text, to see that a refused save changed nothing.
  std::string Row() {
    std::string all;
    for (const std::string& c : kColumns) all += Scalar("SELECT " + c + " FROM config WHERE id = 1").Text() + "|";
    return all;
  }

  // The form as the browser posts it unchanged (the key field empty), with
  // one field changed.
  testing::PageCall SaveCall(const std::string& query, const std::string& field = "", const std::string& value = "") {
    testing::PageCall call = browser_.Post("/admin/admintitle.asp?" + query);
    for (const std::string& c : kColumns) {
      // The values are read anew at each call, so a second save in one test posts what the first
      // one stored. The key goes out empty, as the page shows it.
      std::string v = c == "paykey" ? "" : Scalar("SELECT " + c + " FROM config WHERE id = 1").Text();
      // The change comes after the default, so it also works for paykey, which would otherwise
      // stay empty.
      if (c == field) v = value;
      call.Form(c, v);
    }
    call.Form("B1", "确认设置");
    // The call is returned unsent so that a test can still add to it, such as the Origin header of
    // a foreign site.
    return call;
  }

  Browser browser_ = NewBrowser();
};

TEST_F(SettingsEditor, ShowsStoredValuesEscapedAndNeverTheKey) {
  const PageResult r = browser_.Get("/admin/admintitle.asp?id=1").Send();
  EXPECT_EQ(r.status, 200);
  // The apostrophe stays as it is, since the attribute stands in double quotes; the other three
  // special characters become entities.
  EXPECT_NE(r.body.find("name=\"title\" size=\"39\" value=\"A&quot;&lt;&amp;'\""), std::string::npos);
  EXPECT_NE(r.body.find("<input type=\"password\" name=\"paykey\" size=\"20\" value=\"\">"), std::string::npos);
  EXPECT_EQ(r.body.find("stored-signing-key"), std::string::npos);
  EXPECT_NE(r.body.find("action=\"admintitle.asp?ok=1&id=1\""), std::string::npos);
  EXPECT_NE(r.body.find("name=\"leixing4\" size=\"11\" value=\"求租\"><br>"), std::string::npos);
}

TEST_F(SettingsEditor, SavesTheFormAndKeepsTheKeyWhenItsFieldIsEmpty) {
  const std::string before = Row();
  PageResult r = SaveCall("ok=1&id=1").Send();
  EXPECT_EQ(r.body, kSaved);
  // Row includes paykey and the title with its special characters, so this covers both the kept
  // key and a round trip without double escaping.
  EXPECT_EQ(Row(), before) << "the unchanged form stores the same row";

  // The blanks at both ends and in the middle must survive, so the save may not trim text fields.
  r = SaveCall("ok=1&id=1", "leixing3", "  出 租 ").Send();
  EXPECT_EQ(r.body, kSaved);
  EXPECT_EQ(Scalar("SELECT leixing3 FROM config").Text(), "  出 租 ");
  EXPECT_EQ(Scalar("SELECT paykey FROM config").Text(), "stored-signing-key");

  r = SaveCall("ok=1&id=1", "paykey", "new-key").Send();
  EXPECT_EQ(r.body, kSaved);
  EXPECT_EQ(Scalar("SELECT paykey FROM config").Text(), "new-key");

  // The next page reads the new row.
  r = SaveCall("ok=1&id=1", "title", "新站名").Send();
  EXPECT_NE(browser_.Get("/admin/index.asp").Send().body.find("<title>新站名--"), std::string::npos);
}

// One changed field or query and the kind of refusal it must lead to: an alert that sends the
// browser back, a logged failure with an empty body, or the form shown as if nothing was sent.
struct BadSave {
  const char* name;
  const char* query;
  const char* field;
  const char* value;
  const char* alert;  // "" when the save fails as a logged failure
  bool shows_form = false;
  friend void PrintTo(const BadSave& c, std::ostream* os) { *os << c.name; }
};

class SettingsEditorRefuses : public SettingsEditor, public ::testing::WithParamInterface<BadSave> {};

// In each case the whole row stays as it was, not just the wrong field, because the other values
// are posted along with it.
TEST_P(SettingsEditorRefuses, StoresNothing) {
  const BadSave& c = GetParam();
  const std::string before = Row();
  const PageResult r = SaveCall(c.query, c.field, c.value).Send();
  EXPECT_EQ(Row(), before);
  EXPECT_EQ(r.body.find("修改成功"), std::string::npos);
  // This is tested first because such a case uses alert for a piece of the form, not for a
  // message, and that answer has no history.back() to look for.
  if (c.shows_form) {
    EXPECT_NE(r.body.find(c.alert), std::string::npos);
  } else if (*c.alert) {
    EXPECT_NE(r.body.find(c.alert), std::string::npos) << r.body;
    EXPECT_NE(r.body.find("history.back()"), std::string::npos);
  } else {
    EXPECT_EQ(r.body, "");
    EXPECT_EQ(ErrorLogEntries().size(), 1u);
  }
}

// The alert names the wrong field in full-width brackets. Numbers are taken strictly: " 5" fails
// for its blank and "1,5" for its comma, and jf_hb refuses 0. The id "1%20or%201" decodes to "1 or
// 1"; id 7 is a proper number without a row, and both end as logged failures.
INSTANTIATE_TEST_SUITE_P(
    Saves, SettingsEditorRefuses,
    ::testing::Values(BadSave{"ZeroDivisor", "ok=1&id=1", "jf_hb", "0", "（jf_hb）"},
                      BadSave{"NegativePrice", "ok=1&id=1", "g_a", "-3", "（g_a）"},
                      BadSave{"PageSizeNotANumber", "ok=1&id=1", "spzs", "abc", "（spzs）"},
                      BadSave{"EmptyNumber", "ok=1&id=1", "z_hb", "", "（z_hb）"},
                      BadSave{"NumberWithBlank", "ok=1&id=1", "jf_3", " 5", "（jf_3）"},
                      BadSave{"AmountNotANumber", "ok=1&id=1", "vipje", "1,5", "（vipje）"},
                      BadSave{"IdNotDigits", "ok=1&id=1%20or%201", "title", "x", ""},
                      BadSave{"IdNamesNoRow", "ok=1&id=7", "title", "x", ""},
                      BadSave{"OkNotOne", "ok=2&id=1", "title", "x", "name=\"title\"", true}),
    [](const ::testing::TestParamInfo<BadSave>& info) { return std::string(info.param.name); });

TEST_F(SettingsEditor, ASaveFromAnotherSiteStoresNothing) {
  const std::string before = Row();
  // The form is valid apart from its origin, so the header alone must cause the refusal.
  const PageResult r = SaveCall("ok=1&id=1", "title", "x").Header("Origin", "http://evil.example").Send();
  EXPECT_EQ(Row(), before);
  EXPECT_EQ(r.body, "<script language=JavaScript>alert('请求不是来自本站的管理页面，操作没有完成！');history.back();</script>");
  // Unlike a bad id, a refused origin gets an alert and leaves the error log empty.
  EXPECT_EQ(ErrorLog(), "");
}

}  // namespace
}  // namespace tarvenix
