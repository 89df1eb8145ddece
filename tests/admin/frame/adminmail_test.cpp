// The mail-settings editor: the password never reaches the page and an empty
// field keeps it; the other values are shown escaped and stored as posted.
#include <gtest/gtest.h>

#include <string>

#include "support/admin_login.h"
#include "support/site_fixture.h"

namespace tarvenix {
namespace {

using testing::PageResult;

// Tests compare this with the whole body, so a save answers with the script alone; the lone
// carriage return after the opening tag is part of it.
const std::string kSaved = "<script language=JavaScript>\ralert('修改成功！');window.location='adminmail.asp?id=1'</script>";

class MailEditor : public testing::SiteTest {
 protected:
  void SetUp() override {
    SiteTest::SetUp();
    // The server name holds each character that needs escaping in the form, and the password is a
    // text that can be searched for in the page.
    Db().Execute("UPDATE mail SET mailsmtp = ?, mailname = 'a@x.example', mailpass = 'smtp-secret', "
                 "mailform = 'from@x.example'", {"smtp.\"x\"<&>"});
    ASSERT_NO_FATAL_FAILURE(testing::LogInAsAdministrator(browser_));
  }
  // One text for the four columns lets a single comparison cover them all. In SQL a NULL in any of
  // them would make the whole result NULL, so SetUp gives each a value.
  std::string Row() { return Scalar("SELECT mailsmtp || '|' || mailname || '|' || mailpass || '|' || mailform FROM mail").Text(); }
  testing::Browser browser_ = NewBrowser();
};

TEST_F(MailEditor, ShowsTheAccountButNeverThePassword) {
  const PageResult r = browser_.Get("/admin/adminmail.asp?id=1").Send();
  EXPECT_NE(r.body.find("name=\"mailsmtp\" size=\"20\" value=\"smtp.&quot;x&quot;&lt;&amp;&gt;\""), std::string::npos);
  EXPECT_NE(r.body.find("<input type=\"password\" name=\"mailpass\" size=\"20\" value=\"\">"), std::string::npos);
  EXPECT_EQ(r.body.find("smtp-secret"), std::string::npos);
}

TEST_F(MailEditor, AnEmptyPasswordKeepsTheStoredOne) {
  PageResult r = browser_.Post("/admin/adminmail.asp?ok=1&id=1")
                     .Form("mailsmtp", " mail.example ")
                     .Form("mailname", "")
                     .Form("mailpass", "")
                     .Form("mailform", "f@example")
                     .Send();
  EXPECT_EQ(r.body, kSaved);
  // The blanks around the server name are kept, and the empty account name replaces the old one;
  // the empty password is the exception and leaves "smtp-secret" in place.
  EXPECT_EQ(Row(), " mail.example ||smtp-secret|f@example");

  r = browser_.Post("/admin/adminmail.asp?ok=1&id=1")
          .Form("mailsmtp", "m")
          .Form("mailname", "n")
          .Form("mailpass", "new pass")
          .Form("mailform", "f")
          .Send();
  EXPECT_EQ(r.body, kSaved);
  EXPECT_EQ(Row(), "m|n|new pass|f");
}

TEST_F(MailEditor, BadIdsAndOtherModesStoreNothing) {
  const std::string before = Row();
  // The ids are no number, empty, and one that names no row; the last query has a good id but an
  // ok other than 1, so it is not a save.
  for (const char* query : {"ok=1&id=abc", "ok=1&id=", "ok=1&id=9", "ok=2&id=1"}) {
    browser_.Post(std::string("/admin/adminmail.asp?") + query).Form("mailsmtp", "x").Form("mailpass", "y").Send();
    EXPECT_EQ(Row(), before) << query;
  }
  // Four requests give three entries: each bad id is logged, and ok=2 is not a failure.
  EXPECT_EQ(ErrorLogEntries().size(), 3u);
}

}  // namespace
}  // namespace tarvenix
