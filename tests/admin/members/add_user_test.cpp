// Adding a member: the registration's checks, duplicates ignoring letter
// case, a random first password stored hashed and shown once, and an account
// mail without it.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "admin/members/member_admin_fixture.h"
#include "includes/member_password.h"

namespace tarvenix {
namespace {

using testing::Has;
using testing::PageResult;

// Posts a name and an address to the add page as the administrator, then checks the answer, the
// stored row, the mail and the error log against each other. The password is cut out of the answer
// page and tested against the stored hash, since the page is the only place it may be read. The
// refusal suite builds on the same Add helper and starts with one existing member, so an unchanged
// count of one proves that no row was added.
class AddMember : public testing::MemberAdminTest {
 protected:
  PageResult Add(std::string_view username, std::string_view email) {
    return Admin().Post("/admin/add_userchk.asp").Form("username", username).Form("email", email).Send();
  }
};

// The first password as the answer shows it.
std::string ShownPassword(const std::string& body) {
  // Takes the 12 bytes after the label, or returns an empty text when the label is missing. A body
  // that ends early gives fewer bytes, which the caller's size check catches.
  const std::string mark = "<li>初始密码：";
  const size_t at = body.find(mark);
  if (at == std::string::npos) return "";
  return body.substr(at + mark.size(), 12);
}

TEST_F(AddMember, CreatesTheAccountWithARandomFirstPassword) {
  testing::SmtpListener smtp;
  SetMailServer(smtp.Server());
  const PageResult r = Add("newbie1", "n@example.com");
  EXPECT_TRUE(Has(r.body, "<li>添加用户成功！"));
  EXPECT_EQ(r.Header("Cache-Control"), "no-store");
  const std::string shown = ShownPassword(r.body);
  // Must stop the test: Has finds an empty text in everything, so the later checks that the
  // password is absent would fail for the wrong reason.
  ASSERT_EQ(shown.size(), 12u);
  const Variant stored = Scalar("SELECT password FROM [user] WHERE username = 'newbie1'");
  EXPECT_TRUE(Has(stored.Text(), "$argon2id$"));
  // Twelve bytes could also be the start of a longer password; only the match with the stored hash
  // proves the page showed it whole.
  EXPECT_TRUE(CheckMemberPassword(shown, stored).matches);
  // The user name must not work as the first password.
  EXPECT_FALSE(CheckMemberPassword("newbie1", stored).matches);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM [user] WHERE username = 'newbie1' AND name IS NULL AND zcdata IS NULL "
                  "AND hb = 0 AND email = 'n@example.com'"),
            1);

  // Stops here when no mail came, because the next line reads the first element.
  ASSERT_EQ(smtp.Messages().size(), 1u);
  const testing::DeliveredMail mail = smtp.Messages()[0];
  EXPECT_EQ(mail.recipients, std::vector<std::string>{"n@example.com"});
  EXPECT_TRUE(Has(mail.Body(), "你的登陆帐号：newbie1"));
  EXPECT_FALSE(Has(mail.data, shown));
  EXPECT_FALSE(Has(r.body, "没有发出"));
  EXPECT_FALSE(Has(ErrorLog(), shown));
}

TEST_F(AddMember, FormPostsNameAndAddress) {
  const PageResult r = Admin().Get("/admin/add_user.asp").Send();
  EXPECT_TRUE(Has(r.body, "<form method=\"POST\" action=\"add_userchk.asp\">"));
  EXPECT_TRUE(Has(r.body, "name=\"username\" size=\"30\""));
  EXPECT_TRUE(Has(r.body, "name=\"email\" size=\"60\""));
}

TEST_F(AddMember, ADeadMailServerIsToldAndTheAccountStays) {
  // No listener is started, so the mail row still holds the closed port from the fixture's SetUp
  // and delivery must fail after the account was made.
  const PageResult r = Add("newbie1", "n@example.com");
  EXPECT_TRUE(Has(r.body, "<li>添加用户成功！"));
  EXPECT_TRUE(Has(r.body, "帐号通知邮件没有发出"));
  EXPECT_EQ(Count("SELECT COUNT(*) FROM [user]"), 1);
}

struct RefusalCase {
  const char* name;
  const char* username;
  const char* email;
  const char* message;
  friend void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }
};

class AddMemberRefusal : public AddMember, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(AddMemberRefusal, AddsNoRow) {
  // This row is the partner for both kinds of duplicate, by name and by address.
  InsertMember("newbie1", "secret1", {{"email", "old@example.com"}});
  const PageResult r = Add(GetParam().username, GetParam().email);
  EXPECT_TRUE(Has(r.body, GetParam().message)) << r.body;
  EXPECT_FALSE(Has(r.body, "添加用户成功"));
  EXPECT_EQ(Count("SELECT COUNT(*) FROM [user]"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, AddMemberRefusal,
    ::testing::Values(RefusalCase{"SameName", "newbie1", "n@example.com", "<li>用户名已经存在！"},
                      RefusalCase{"NameInOtherCase", "NEWBIE1", "n@example.com", "<li>用户名已经存在！"},
                      RefusalCase{"SameAddress", "other", "OLD@example.com", "<li>邮件地址已经存在！"},
                      RefusalCase{"EmptyName", "", "n@example.com", "<li>内容输入不完整！"},
                      RefusalCase{"Comma", "a,b", "n@example.com", "<li>非法字符,请重新输入！"},
                      RefusalCase{"Blank", "a b", "n@example.com", "<li>非法字符,请重新输入！"},
                      RefusalCase{"BadAddress", "other", "not-an-address", "<li>邮件地址错误！"}));

}  // namespace
}  // namespace tarvenix
