// The password change: its four answers, the stored hash, the emptied login
// state, and passwords taken from the posted form only.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "includes/member_password.h"
#include "support/site_fixture.h"

namespace tarvenix {
namespace {

// Builds an answer exactly as the page sends it, including the lone \r after the opening tag. The
// tests compare whole bodies, so each byte matters.
std::string Script(std::string_view alert, std::string_view navigation) {
  return "<script language=JavaScript>\ralert('" + std::string(alert) + "');" + std::string(navigation) + "</script>";
}
// The incomplete and mismatch answers start with one line break, the wrong-password and success
// answers with two. RefusalCase keeps the addresses of these strings, so they have to live as long
// as the test program.
const std::string kIncomplete = "\r\n" + Script("信息不完整，返回重新输入！！", "window.location='user_pass.asp'");
const std::string kMismatch = "\r\n" + Script("两次密码输入不同，返回重新输入！！", "window.location='user_pass.asp'");
const std::string kWrongOld = "\r\n\r\n" + Script("原密码错误！", "history.back()");
const std::string kChanged = "\r\n\r\n" + Script("修改密码成功，请保管好你的新密码！", "history.back()");

// Fixture with one member, whose row id is kept in id_. Change() posts the form in his name, while
// Stored() and Opens() look at his row directly, so a test can compare the answer with what was
// really saved.
class PasswordChange : public testing::SiteTest {
 protected:
  // The base SetUp comes first because the insert needs the site it prepares.
  void SetUp() override {
    SiteTest::SetUp();
    id_ = InsertMember("zhang", "old secret");
  }

  // Posts the three passwords as the browser form would, submit button included. Another username
  // still goes with the id_ of zhang, which gives a login state whose name and id do not belong
  // together.
  testing::PageResult Change(std::string_view pass1, std::string_view pass2, std::string_view pass3,
                             std::string_view username = "zhang") {
    return Post("/user_passchk.asp")
        .MemberLogin(username, std::to_string(id_))
        .Form("pass1", pass1)
        .Form("pass2", pass2)
        .Form("pass3", pass3)
        .Form("B1", "提交修改")
        .Send();
  }

  // Reads the row anew on each call, so a value taken before a request can be compared with one
  // taken after it.
  Variant Stored() { return Scalar("SELECT password FROM [user] WHERE id = ?", {id_}); }
  // Asks the password check instead of comparing texts, because a salted hash differs each time it
  // is made.
  bool Opens(std::string_view password) { return CheckMemberPassword(password, Stored()).matches; }

  int64_t id_ = 0;
};

// One refused change: the three posted passwords and the answer expected for them. PrintTo makes a
// failure show the case's name instead of the raw bytes of the struct.
struct RefusalCase {
  const char* name;
  const char* pass1;
  const char* pass2;
  const char* pass3;
  const std::string* answer;
  friend void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }
};

class PasswordChangeRefusal : public PasswordChange, public ::testing::WithParamInterface<RefusalCase> {};

// Comparing the stored text is stricter than checking that the old password still opens: a
// needless rehash would bring a new salt and be noticed. A missing cookie means the login state
// was left alone.
TEST_P(PasswordChangeRefusal, KeepsThePasswordAndTheLogin) {
  const RefusalCase& c = GetParam();
  const std::string before = Stored().Text();
  const testing::PageResult r = Change(c.pass1, c.pass2, c.pass3);
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.body, *c.answer);
  EXPECT_EQ(r.Cookie("dick"), nullptr);
  EXPECT_EQ(Stored().Text(), before);
  EXPECT_EQ(ErrorLog(), "");
}

// The cases also fix the order of the checks: empty fields first, then the repeat, then the old
// password. With "wrong", "a", "b" both later checks would fail, and the mismatch is the one
// reported. Blanks alone count as empty, and letter case matters in both comparisons. The names
// become test names, so they keep to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, PasswordChangeRefusal,
    ::testing::Values(RefusalCase{"all_empty", "", "", "", &kIncomplete},
                      RefusalCase{"old_blanks_only", "   ", "new1", "new1", &kIncomplete},
                      RefusalCase{"new_empty", "old secret", "", "new1", &kIncomplete},
                      RefusalCase{"repeat_empty", "old secret", "new1", " ", &kIncomplete},
                      RefusalCase{"repeat_differs", "old secret", "new1", "new2", &kMismatch},
                      RefusalCase{"repeat_differs_in_case", "old secret", "NewPass", "newpass", &kMismatch},
                      RefusalCase{"mismatch_before_old_password", "wrong", "a", "b", &kMismatch},
                      RefusalCase{"wrong_old_password", "wrong", "new1", "new1", &kWrongOld},
                      RefusalCase{"old_password_in_other_case", "OLD SECRET", "new1", "new1", &kWrongOld}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

// The page trims all three entries: " old secret " is accepted, and "  brand new  " equals its
// repeat "brand new". What gets hashed is the trimmed form, so the padded text must not open the
// row afterwards.
TEST_F(PasswordChange, StoresTheNewPasswordHashedAndEmptiesTheLoginState) {
  const testing::PageResult r = Change(" old secret ", "  brand new  ", "brand new");
  EXPECT_EQ(r.body, kChanged);
  const testing::SetCookie* dick = r.Cookie("dick");
  // Stops the test here if the cookie is missing, since the next lines dereference the pointer.
  ASSERT_NE(dick, nullptr);
  EXPECT_EQ(dick->value, "");
  EXPECT_TRUE(dick->keys.empty());
  EXPECT_TRUE(Stored().Text().starts_with("$argon2id$"));
  EXPECT_TRUE(Opens("brand new"));
  EXPECT_FALSE(Opens("old secret"));
  EXPECT_FALSE(Opens("  brand new  "));
  EXPECT_EQ(ErrorLog(), "");
}

// The browser carries its cookies from one request to the next, so this follows a whole session:
// log in, change, be logged out, fail with the old password, enter with the new one.
TEST_F(PasswordChange, AfterTheChangeOnlyTheNewPasswordLogsIn) {
  testing::Browser browser = NewBrowser();
  auto login = [&](std::string_view password) {
    return browser.Post("/loginchk.asp").Form("username", "zhang").Form("password", password).Send();
  };
  // A post without entries tells whether the browser is logged in.
  auto logged_in = [&] { return browser.Post("/user_passchk.asp").Send().body == kIncomplete; };
  ASSERT_EQ(login("old secret").location, "index.asp");
  EXPECT_TRUE(logged_in());

  const testing::PageResult r = browser.Post("/user_passchk.asp")
                                    .Form("pass1", "old secret")
                                    .Form("pass2", "brand new")
                                    .Form("pass3", "brand new")
                                    .Send();
  EXPECT_EQ(r.body, kChanged);
  EXPECT_EQ(browser.CookieKey("dick", "username"), "");
  // The emptied cookie no longer counts as a login, so the same empty post no longer gets the
  // incomplete answer.
  EXPECT_FALSE(logged_in());

  const testing::PageResult with_old = login("old secret");
  // A failed login shows its message in a page with status 200, whereas a good one redirects to
  // index.asp.
  EXPECT_EQ(with_old.status, 200);
  EXPECT_NE(with_old.body.find("<li>用户不存在或密码错误！"), std::string::npos);
  EXPECT_EQ(login("brand new").location, "index.asp");
  EXPECT_TRUE(logged_in());
}

TEST_F(PasswordChange, TheSamePasswordAgainIsStoredAfresh) {
  const std::string before = Stored().Text();
  EXPECT_EQ(Change("old secret", "old secret", "old secret").body, kChanged);
  EXPECT_NE(Stored().Text(), before);  // a new salt
  EXPECT_TRUE(Opens("old secret"));
}

// The update writes plain text straight into the row, past any hashing. Such a password is matched
// without regard to case, so "PLAIN OLD" opens 'plain old', unlike a hashed one, where "OLD
// SECRET" is refused.
TEST_F(PasswordChange, PasswordKeptAsTextFromAnOlderDatabaseIsReplacedByItsHash) {
  Db().Execute("UPDATE [user] SET password = 'plain old' WHERE id = ?", {id_});
  EXPECT_EQ(Change("PLAIN OLD", "brand new", "brand new").body, kChanged);
  EXPECT_TRUE(Stored().Text().starts_with("$argon2id$"));
  EXPECT_TRUE(Opens("brand new"));
}

// With the passwords in the query string alone, the page sees an empty form and gives the
// incomplete answer.
TEST_F(PasswordChange, PasswordsInTheAddressAreNotRead) {
  const testing::PageResult r = Post("/user_passchk.asp")
                                    .MemberLogin("zhang", std::to_string(id_))
                                    .Query("pass1", "old secret")
                                    .Query("pass2", "newpass1")
                                    .Query("pass3", "newpass1")
                                    .Send();
  EXPECT_EQ(r.body, kIncomplete);
  EXPECT_TRUE(Opens("old secret"));

  // Nor do they stand in for the posted ones.
  const testing::PageResult both = Post("/user_passchk.asp")
                                       .MemberLogin("zhang", std::to_string(id_))
                                       .Query("pass2", "from the url")
                                       .Form("pass1", "old secret")
                                       .Form("pass2", "brand new")
                                       .Form("pass3", "brand new")
                                       .Send();
  // Had the pass2 of the address been used, "from the url" would differ from pass3 and the answer
  // would be the mismatch.
  EXPECT_EQ(both.body, kChanged);
  EXPECT_TRUE(Opens("brand new"));
}

// The posted username and old password both fit li, yet the check runs against the row of zhang,
// where "li secret" is wrong.
TEST_F(PasswordChange, OnlyTheRowOfTheSignedLoginStateIsChecked) {
  const int64_t other = InsertMember("li", "li secret");
  const testing::PageResult r = Post("/user_passchk.asp")
                                    .MemberLogin("zhang", std::to_string(id_))
                                    .Form("username", "li")
                                    .Form("pass1", "li secret")
                                    .Form("pass2", "taken over")
                                    .Form("pass3", "taken over")
                                    .Send();
  EXPECT_EQ(r.body, kWrongOld);
  EXPECT_TRUE(CheckMemberPassword("li secret", Scalar("SELECT password FROM [user] WHERE id = ?", {other})).matches);
}

// The id belongs to zhang but the name has no row. The id alone must not be enough to reach his
// password.
TEST_F(PasswordChange, AccountWithoutRowIsNoLogin) {
  const testing::PageResult r = Change("old secret", "brand new", "brand new", "ghost");
  EXPECT_EQ(r.status, 302);
  EXPECT_EQ(r.location, "login.asp");
  EXPECT_TRUE(Opens("old secret"));
  EXPECT_EQ(ErrorLog(), "");
}

// The old password is right and the repeat agrees, so the missing login is the reason for the
// redirect.
TEST_F(PasswordChange, VisitorWithoutLoginIsSentToLogin) {
  const testing::PageResult r =
      Post("/user_passchk.asp").Form("pass1", "old secret").Form("pass2", "x").Form("pass3", "x").Send();
  EXPECT_EQ(r.status, 302);
  EXPECT_EQ(r.location, "login.asp");
  EXPECT_TRUE(Opens("old secret"));
}

// Sends the request through a running server, so the cookie has to arrive as a real response
// header together with the script body. The server object must stay alive until the answer is
// read. The Chinese password also shows that multi-byte text survives the form encoding on the way
// to the hash.
TEST_F(PasswordChange, OverHttpTheClearedCookieTravelsAheadOfTheScript) {
  testing::LiveServer server(host());
  const testing::PageResult r = Post("/user_passchk.asp")
                                    .MemberLogin("zhang", std::to_string(id_))
                                    .Form("pass1", "old secret")
                                    .Form("pass2", "新密码")
                                    .Form("pass3", "新密码")
                                    .SendOverHttp(server);
  EXPECT_EQ(r.body, kChanged);
  ASSERT_NE(r.Cookie("dick"), nullptr);
  EXPECT_TRUE(r.Cookie("dick")->HasAttribute("HttpOnly"));
  EXPECT_TRUE(r.Cookie("dick")->HasAttribute("Path=/"));
  EXPECT_TRUE(Opens("新密码"));
}

}  // namespace
}  // namespace tarvenix
