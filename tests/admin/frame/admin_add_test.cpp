// The administrator accounts: normalised names, hashed passwords, duplicates
// refused, and never a site without an account.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "support/admin_login.h"
#include "support/site_fixture.h"

namespace tarvenix {
namespace {

using testing::Browser;
using testing::PageResult;

const std::string kExists = "对不起，该帐号已经存在！";
const std::string kAdded = "恭喜你，添加帐号成功！";
const std::string kDeleted = "删除帐号成功！";

// The login in SetUp leaves one account in the table, so the counts below include it: 1 means that
// nothing was added, 2 that one account was.
class Accounts : public testing::SiteTest {
 protected:
  void SetUp() override {
    SiteTest::SetUp();
    // A fatal failure inside a helper ends only that helper; the macro makes SetUp return too, so
    // no further steps run without a login.
    ASSERT_NO_FATAL_FAILURE(testing::LogInAsAdministrator(browser_));
  }
  PageResult Add(const std::string& name, const std::string& password) {
    return browser_.Post("/admin/admin_addchk.asp").Form("username", name).Form("password", password).Send();
  }
  Browser browser_ = NewBrowser();
};

TEST_F(Accounts, AddedAccountLogsInAndDuplicatesAreRefused) {
  // The apostrophe in the name is stored as ‘, while the password has to work with its apostrophe
  // as typed, which the login further down proves.
  PageResult r = Add("o'k", "p'w");
  EXPECT_NE(r.body.find(kAdded), std::string::npos);
  EXPECT_NE(r.body.find("content=\"1;URL=admin_add.asp\""), std::string::npos);
  // Only the start of the hash is compared, since an argon2 hash contains a salt and its remainder
  // cannot be foretold.
  EXPECT_EQ(Scalar("SELECT password FROM admin WHERE username = 'o‘k'").Text().rfind("$argon2id$", 0), 0u);

  // Each spelling comes down to the stored o‘k: capitals are lowered, outer blanks cut and the
  // apostrophe replaced. The password differs from the first one, so the name alone causes the
  // refusal.
  for (const char* same : {"O'K", " o'k ", "o‘k"}) {
    r = Add(same, "other");
    EXPECT_NE(r.body.find(kExists), std::string::npos) << same;
  }
  EXPECT_EQ(Count("SELECT COUNT(*) FROM admin"), 2);

  // A second browser is used so that this login leaves the first session alone, which opens the
  // list afterwards. The cookie holds the stored form of the name, not the typed one.
  Browser other = NewBrowser();
  ASSERT_NO_FATAL_FAILURE(testing::LogInAsAdministrator(other, "o'k", "p'w"));
  EXPECT_EQ(other.CookieKey("ershou", "administrator"), "o‘k");

  const PageResult list = browser_.Get("/admin/admin_add.asp").Send();
  EXPECT_NE(list.body.find("<td align=\"center\">2</td><td align=\"center\">o‘k</td>"), std::string::npos);
}

// An account needs a name and a password: blanks alone are neither, and a
// bare request of the page stores nothing.
TEST_F(Accounts, EmptyNameOrPasswordIsRefusedWithAMessage) {
  const std::string empty = "<script language=JavaScript>alert('帐号或密码为空！');window.location='admin_add.asp';</script>";
  // The pairs leave out each field in turn, once empty and once as blanks, and then both, so a
  // test of just one field or without trimming would let a pair through.
  for (const auto& [name, password] : {std::pair{"", "pw"}, std::pair{"   ", "pw"}, std::pair{"new", ""},
                                       std::pair{"new", "  "}, std::pair{"", ""}}) {
    const PageResult r = Add(name, password);
    EXPECT_NE(r.body.find(empty), std::string::npos) << "[" << name << "] [" << password << "]";
    EXPECT_EQ(r.body.find(kAdded), std::string::npos);
  }
  const PageResult bare = browser_.Get("/admin/admin_addchk.asp").Send();
  EXPECT_NE(bare.body.find(empty), std::string::npos);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM admin"), 1);
  // The name and password from the refused pairs succeed together, so the refusals came from the
  // missing half and not from a page that adds nothing.
  EXPECT_NE(Add("new", "pw").body.find(kAdded), std::string::npos);
}

TEST_F(Accounts, ListEscapesNamesAndDeletesDownToOne) {
  const int64_t second = testing::AddAdministrator(*this, "<b>x</b>", "pw");
  PageResult r = browser_.Get("/admin/admin_add.asp").Send();
  EXPECT_NE(r.body.find("&lt;b&gt;x&lt;/b&gt;"), std::string::npos);
  EXPECT_EQ(r.body.find("<b>x</b>"), std::string::npos);

  r = browser_.Get("/admin/admin_add.asp?dick=del&id=" + std::to_string(second)).Send();
  EXPECT_NE(r.body.find(kDeleted), std::string::npos);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM admin"), 1);

  // The remaining account's id is read from the table, and deleting it must fail with its own
  // message, since nobody could log in once the table was empty.
  const std::string last = Scalar("SELECT id FROM admin").Text();
  r = browser_.Get("/admin/admin_add.asp?dick=del&id=" + last).Send();
  EXPECT_EQ(r.body.find(kDeleted), std::string::npos);
  EXPECT_NE(r.body.find("不能删除"), std::string::npos);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM admin"), 1);
}

TEST_F(Accounts, DeleteNeedsDecimalIdsAndTheExactMode) {
  testing::AddAdministrator(*this, "second", "pw");
  // "%20" is a blank, so the first id reads "2 or 1=1"; cut down to its digits it would delete
  // account 2, and placed in the SQL as it is it would match every account.
  for (const char* query : {"dick=del&id=2%20or%201=1", "dick=del&id=", "dick=del&id=-2"}) {
    const PageResult r = browser_.Get(std::string("/admin/admin_add.asp?") + query).Send();
    EXPECT_EQ(r.body.find(kDeleted), std::string::npos) << query;
    EXPECT_EQ(r.body.find("管理帐号</font>"), std::string::npos) << "no list after a failed deletion";
    EXPECT_NE(r.body.find("增加管理员"), std::string::npos);
  }
  // "DEL" is not the deletion mode, so the page shows its usual list with the account still in it.
  const PageResult upper = browser_.Get("/admin/admin_add.asp?dick=DEL&id=2").Send();
  EXPECT_NE(upper.body.find("second"), std::string::npos);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM admin"), 2);
  // The three entries come from the three bad ids; the request with "DEL" logs nothing.
  EXPECT_EQ(ErrorLogEntries().size(), 3u);

  // A deletion started from another site's page changes nothing.
  browser_.Get("/admin/admin_add.asp?dick=del&id=2").Referer("http://evil.example/x").Send();
  // Account 2 exists and the link is well formed, so the foreign referer is the one reason left
  // for the count to stay at 2.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM admin"), 2);
}

}  // namespace
}  // namespace tarvenix
