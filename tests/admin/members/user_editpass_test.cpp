// The password popup: the length rule, the hashed store, and a mail that
// tells of the change without the password, claimed only when the server
// took it.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "admin/members/member_admin_fixture.h"
#include "includes/member_password.h"
#include "platform/text/script.h"

namespace tarvenix {
namespace {

using testing::Has;
using testing::PageResult;

// Drives the password popup as an administrator against one member, alice, and judges the outcome
// by the page text and by the hash in her row. `SetUp` inserts her and keeps her id in `id_`. A
// test posts through `Save`, then asks `Matches`, which reads the stored hash afresh, so a page
// that reports success without storing anything still fails. Tests that expect a mail must start a
// listener and point the site at it before saving.
constexpr std::string_view kClose = "<body onload=\"setTimeout('window.close()',2000)\">";
constexpr std::string_view kMailed = "<li>修改密码成功，并且给用户发了一封邮件，以便及时通知用户！";

class PasswordEditor : public testing::MemberAdminTest {
 protected:
  void SetUp() override {
    MemberAdminTest::SetUp();
    // The blank before the address is deliberate: the mail test expects the recipient without it.
    id_ = std::to_string(InsertMember("alice", "secret1", {{"email", " alice@example.com "}}));
  }
  PageResult Save(std::string_view password, const std::string& id) {
    return Admin().Post("/admin/user_editpasschk.asp").Query("id", id).Form("password", password).Send();
  }
  bool Matches(std::string_view password) {
    return CheckMemberPassword(password, Scalar("SELECT password FROM [user] WHERE id = ?", {id_})).matches;
  }
  std::string id_;
};

struct LengthCase {
  const char* password;
  bool accepted;
  friend void PrintTo(const LengthCase& c, std::ostream* os) { *os << c.password; }
};

class PasswordLength : public PasswordEditor, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(PasswordLength, AcceptsThreeToFifteenCharacters) {
  const PageResult r = Save(GetParam().password, id_);
  // An equality of two booleans covers both directions: refused passwords must show the line,
  // accepted ones must not.
  EXPECT_EQ(Has(r.body, "<li>密码必须在3-15位之间！"), !GetParam().accepted) << r.body;
  EXPECT_TRUE(Has(r.body, kClose));
  // Trimmed first, because " abc " is stored as "abc".
  EXPECT_EQ(Matches(Trim(GetParam().password)), GetParam().accepted);
  // `!=` acts as exclusive or: the old password goes on working exactly when the new one was
  // refused.
  EXPECT_TRUE(Matches("secret1") != GetParam().accepted);
}

// Length is counted after trimming and in characters: three blanks count as 0 and " abc " as 3.
// The fifteen Chinese characters take 45 bytes in UTF-8 and still pass, while the last case has 16
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Lengths, PasswordLength,
                         ::testing::Values(LengthCase{"ab", false}, LengthCase{"   ", false}, LengthCase{" abc ", true},
                                           LengthCase{"一二三四五六七八九十一二三四五", true},
                                           LengthCase{"a234567890123456", false}));

TEST_F(PasswordEditor, StoresTheHashAndMailsWithoutThePassword) {
  testing::SmtpListener smtp;
  SetMailServer(smtp.Server());
  const PageResult r = Save(" newpass9 ", id_);
  EXPECT_TRUE(Has(r.body, std::string(kMailed) + std::string(kClose))) << r.body;
  EXPECT_TRUE(Matches("newpass9"));
  EXPECT_FALSE(Matches("secret1"));
  EXPECT_TRUE(Has(Scalar("SELECT password FROM [user] WHERE id = ?", {id_}).Text(), "$argon2id$"));
  // Fatal on purpose, since the next line indexes the first message and an empty list has none.
  ASSERT_EQ(smtp.Messages().size(), 1u);
  const testing::DeliveredMail mail = smtp.Messages()[0];
  EXPECT_EQ(mail.recipients, std::vector<std::string>{"alice@example.com"});
  EXPECT_EQ(mail.Header("Subject"), "密码修改成功！-『沣岚二手网』");
  EXPECT_TRUE(Has(mail.Body(), "登陆帐号：[alice]"));
  EXPECT_FALSE(Has(mail.data, "newpass9"));
  EXPECT_FALSE(Has(mail.Body(), "newpass9"));
}

TEST_F(PasswordEditor, ADeadMailServerKeepsTheChangeAndClaimsNoMail) {
  // This test starts no listener and sets no mail server. The new password must still be stored,
  // and the error log must not reveal it.
  const PageResult r = Save("newpass9", id_);
  EXPECT_FALSE(Has(r.body, "发了一封邮件"));
  EXPECT_TRUE(Has(r.body, "通知邮件没有发出"));
  EXPECT_TRUE(Matches("newpass9"));
  EXPECT_FALSE(Has(ErrorLog(), "newpass9"));
}

TEST_F(PasswordEditor, BadIdsAreRefusedBeforeThePassword) {
  // Both inputs are wrong here, the id and the two-letter password; the answer names the id, which
  // shows the order of the checks.
  const std::string bad = Save("ab", "x").body;
  const std::string tail = "type=\"text/css\">\r\n<li>参数错误！";
  // Sizes are unsigned, so a shorter body would wrap the subtraction below and make `substr`
  // throw.
  ASSERT_GE(bad.size(), tail.size());
  EXPECT_EQ(bad.substr(bad.size() - tail.size()), tail) << "no self-closing body";
  // A well-formed id of no member gets the same message, but this time followed by the closing
  // body.
  const PageResult missing = Save("newpass9", "999");
  EXPECT_TRUE(Has(missing.body, "<li>参数错误！" + std::string(kClose)));
  EXPECT_TRUE(Matches("secret1"));
  EXPECT_EQ(Admin().Get("/admin/user_editpass.asp").Query("id", "1;").Send().body, "<li>参数错误！");
  EXPECT_TRUE(Has(Admin().Get("/admin/user_editpass.asp").Query("id", id_).Send().body,
                  "action=\"user_editpasschk.asp?id=" + id_ + "\""));
}

}  // namespace
}  // namespace tarvenix
