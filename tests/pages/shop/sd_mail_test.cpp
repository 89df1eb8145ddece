// Mail to a shop's owner: the popup form and its handler. Only a signed
// login state of an existing member passes; the owner's address is never
// shown and is the only recipient; the visitor's text is escaped; a failed
// send is never reported as sent.
#include <ostream>

#include "shop_fixture.h"
#include "support/smtp_listener.h"

namespace tarvenix {
namespace {

using shop_testing::Has;

constexpr std::string_view kOwnerAddress = "owner@example.com";
// Closes the popup after two seconds. Its presence tells the final answers (sent, failed, bad id)
// from those that leave the popup open for the visitor to act: not logged in, or a blank field.
constexpr std::string_view kCloser = "<body onload=\"setTimeout(window.close, 2000)\">";

// What the two settings loaders write first.
const std::string kSettingsLines = std::string(20, ' ') + "\r\n" + std::string(20, ' ') + "\r\n";

// kUnsigned carries the right name and id of an existing member but as plain cookie values;
// kVanishedMember is a login for a name and id the fixture never inserts.
enum class Login { kSigned, kNone, kUnsigned, kForeignDomain, kVanishedMember };

struct LoginCase {
  const char* name;
  Login login;
  bool passes;
  friend void PrintTo(const LoginCase& c, std::ostream* os) { *os << c.name; }
};

// Two members, the shop's owner u1 and the visitor v1, and a mail setting that points at a local
// listener, so a test can read what would have reached the owner.
class ShopMail : public shop_testing::ShopTest {
 protected:
  void SetUp() override {
    ShopTest::SetUp();
    owner_ = InsertMember("u1", "secret1", {{"email", std::string(kOwnerAddress)}});
    visitor_ = InsertMember("v1", "secret1", {{"email", "v@example.com"}});
    // The listener is a member of the fixture, so it exists before SetUp runs and its address can
    // be stored here.
    Db().Execute("UPDATE mail SET mailsmtp = ?, mailform = 'site@example.com'", {smtp_.Server()});
  }

  // Adds the login to the call it is given and returns that same call, so the call must outlive
  // the use of the result; the callers therefore hold it in a local variable.
  testing::PageCall& As(testing::PageCall& call, Login login) {
    switch (login) {
      case Login::kSigned:
        return call.MemberLogin("v1", std::to_string(visitor_));
      case Login::kForeignDomain:
        return call.MemberLogin("v1", std::to_string(visitor_), "elsewhere.example");
      case Login::kVanishedMember:
        return call.MemberLogin("gone", "77");
      case Login::kUnsigned:
        // The keys are written straight into the cookie, with nothing to vouch for them.
        return call.CookieKeys("dick", {{"username", "v1"}, {"id", std::to_string(visitor_)}, {"domain", "localhost"}});
      case Login::kNone:
        break;
    }
    return call;
  }

  testing::PageResult Form(std::string_view id, Login login = Login::kSigned) {
    testing::PageCall call = Get("/sd_mail.asp").Query("id", id);
    return As(call, login).Send();
  }

  // The id travels in the query string and the three fields in the posted body, the way the popup
  // form's own action sends them.
  testing::PageResult Send(std::string_view id, Login login = Login::kSigned, std::string_view subject = "你好",
                           std::string_view text = "想买") {
    testing::PageCall call = Post("/sd_mailchk.asp?id=" + std::string(id));
    call.Form("maildizhi", "v@example.com").Form("mailbiaoti", subject).Form("S1", text);
    return As(call, login).Send();
  }

  std::string Owner() const { return std::to_string(owner_); }

  testing::SmtpListener smtp_;
  int64_t owner_ = 0, visitor_ = 0;
};

TEST_F(ShopMail, FormPrefillsTheVisitorsAddressAndNeverTheOwners) {
  // The id is sent with a space on each side, and the form's action must carry the bare number.
  const testing::PageResult r = Form(" " + Owner() + " ");
  EXPECT_TRUE(Has(r.body, "action=\"sd_mailchk.asp?id=" + Owner() + "\"")) << r.body;
  EXPECT_TRUE(Has(r.body, "name=\"maildizhi\" size=\"15\" maxlength=\"40\" value=\"v@example.com\""));
  EXPECT_FALSE(Has(r.body, kOwnerAddress));
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(ShopMail, SendsOneEscapedMailToTheStoredAddress) {
  // The subject shows the cleaning of a header value: the outer spaces go, the tab becomes one
  // space, and CR and LF become one each, giving two spaces before the last character. A line
  // break left in place could start another mail header.
  const testing::PageResult r = Send(Owner(), Login::kSigned, " 问\t价\r\n格 ", "<script>x</script>\r\n好");
  EXPECT_EQ(r.body, kSettingsLines + "<link href=\"CSS.CSS\" rel=\"stylesheet\" type=\"text/css\">\r\n<li>发送邮件成功！" +
                        std::string(kCloser) + "\r\n");
  ASSERT_TRUE(smtp_.WaitForMessages(1));
  const std::vector<testing::DeliveredMail> mails = smtp_.Messages();
  ASSERT_EQ(mails.size(), 1u);
  // The visitor's address appears in the text for replies, but never among the recipients.
  EXPECT_EQ(mails[0].recipients, std::vector<std::string>{std::string(kOwnerAddress)});
  EXPECT_EQ(mails[0].Header("Subject"), "问 价  格");
  const std::string body = mails[0].Body();
  EXPECT_TRUE(Has(body, "&lt;script&gt;x&lt;/script&gt;\r\n好 <br>请不要直接回复邮件<br>你要回复的邮件地址是：v@example.com"))
      << ::testing::PrintToString(body);
  EXPECT_FALSE(Has(body, "<script>"));
  EXPECT_EQ(ErrorLog(), "");
}

class ShopMailLogin : public ShopMail, public ::testing::WithParamInterface<LoginCase> {};

TEST_P(ShopMailLogin, OnlyASignedStateOfAnExistingMemberPasses) {
  const testing::PageResult form = Form(Owner(), GetParam().login);
  const testing::PageResult sent = Send(Owner(), GetParam().login);
  EXPECT_FALSE(Has(form.body, kOwnerAddress));
  // Comparing with passes checks both directions: a state that passes must see the prefilled
  // address, and one that does not must not.
  EXPECT_EQ(Has(form.body, "value=\"v@example.com\""), GetParam().passes);
  EXPECT_EQ(Has(sent.body, "<li>发送邮件成功！"), GetParam().passes);
  if (!GetParam().passes) {
    // The form and the handler must refuse alike, so neither can be reached by skipping the other.
    for (const testing::PageResult* r : {&form, &sent}) {
      // The visitor is offered the login page, in the window that opened
      // the popup, and the popup stays open.
      EXPECT_TRUE(Has(r->body, "<br><li style=\"font-size: 12px\">你还没有登陆！<a href=\"login.asp\""))
          << r->body;
      EXPECT_TRUE(Has(r->body, "window.opener.location.href = 'login.asp'")) << r->body;
      EXPECT_FALSE(Has(r->body, "setTimeout(window.close")) << r->body;
      EXPECT_EQ(r->status, 200);
    }
    EXPECT_TRUE(smtp_.Messages().empty());
  }
}

INSTANTIATE_TEST_SUITE_P(States, ShopMailLogin,
                         ::testing::Values(LoginCase{"signed", Login::kSigned, true},
                                           LoginCase{"foreign_domain", Login::kForeignDomain, true},
                                           LoginCase{"none", Login::kNone, false},
                                           LoginCase{"unsigned", Login::kUnsigned, false},
                                           LoginCase{"vanished_member", Login::kVanishedMember, false}));

class ShopMailId : public ShopMail, public ::testing::WithParamInterface<const char*> {};

// The values include a well-formed number that no member has (999), one with a decimal part, a
// negative one and an empty one. Form and handler give the same answer to each, even with a valid
// login.
TEST_P(ShopMailId, IdThatIsNoMemberNumberIsRefused) {
  for (const testing::PageResult& r : {Form(GetParam()), Send(GetParam())}) {
    EXPECT_TRUE(Has(r.body, "<li>参数错误！" + std::string(kCloser))) << r.body;
    EXPECT_FALSE(Has(r.body, kOwnerAddress));
  }
  EXPECT_TRUE(smtp_.Messages().empty());
}

INSTANTIATE_TEST_SUITE_P(Ids, ShopMailId, ::testing::Values("abc", "1 or 1=1", "999", "", "-1", "1.0"));

TEST_F(ShopMail, BlankFieldKeepsThePopupOpenAndSendsNothing) {
  // Three spaces count as a blank subject. The answer ends right at the message, so the closing
  // script cannot follow it.
  const testing::PageResult r = Send(Owner(), Login::kSigned, "   ");
  EXPECT_TRUE(r.body.ends_with("<li>没有填写完整！"));
  EXPECT_FALSE(Has(r.body, "setTimeout"));
  EXPECT_TRUE(smtp_.Messages().empty());
}

TEST_F(ShopMail, FailedSendIsReportedAsFailedAndLogged) {
  // Nothing listens on this port, so the connection itself fails.
  Db().Execute("UPDATE mail SET mailsmtp = ?", {"127.0.0.1:" + std::to_string(testing::ClosedPort())});
  const testing::PageResult r = Send(Owner());
  EXPECT_TRUE(Has(r.body, "<li>发送邮件失败！" + std::string(kCloser)));
  EXPECT_FALSE(Has(r.body, "成功"));
  // Stops the test when the log is empty, as the next line reads its first entry.
  ASSERT_EQ(ErrorLogEntries().size(), 1u);
  EXPECT_TRUE(ErrorLogEntries()[0].starts_with("\\sd_mailchk:mail  "));
}

TEST_F(ShopMail, OwnerWithoutAddressIsAFailedSend) {
  Db().Execute("UPDATE [user] SET email = NULL WHERE id = ?", {owner_});
  EXPECT_TRUE(Has(Send(Owner()).body, "<li>发送邮件失败！"));
  // The missing address is noticed before the mail server is contacted, yet it is still logged as
  // a failed send.
  EXPECT_EQ(smtp_.Connections(), 0u);
  EXPECT_EQ(ErrorLogEntries().size(), 1u);
}

TEST_F(ShopMail, PostFromAnotherSiteSendsNothing) {
  testing::PageCall call = Post("/sd_mailchk.asp?id=" + Owner());
  call.Form("maildizhi", "v@example.com").Form("mailbiaoti", "x").Form("S1", "y");
  // The login is the valid one of v1; only the Origin header differs. The handler then answers as
  // if nobody were logged in.
  call.Header("Origin", "http://evil.example").MemberLogin("v1", std::to_string(visitor_));
  EXPECT_TRUE(Has(call.Send().body, "<li>你还没有登陆！"));
  EXPECT_TRUE(smtp_.Messages().empty());
}


// Three mails go out and the next ten attempts fail with the same page as any other failed send,
// so the visitor isn't told of the limit. Only the log gives the reason, and it names the visitor
// v1, not the owner.
TEST_F(ShopMail, AFloodOfMailsToTheOwnerSendsThreeAnHour) {
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Has(Send(Owner()).body, "<li>发送邮件成功！")) << i;
  ASSERT_TRUE(smtp_.WaitForMessages(3));
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(Send(Owner()).body, kSettingsLines + "<link href=\"CSS.CSS\" rel=\"stylesheet\" type=\"text/css\">\r\n"
                                                   "<li>发送邮件失败！" + std::string(kCloser) + "\r\n");
  }
  EXPECT_EQ(smtp_.Messages().size(), 3u);
  EXPECT_TRUE(Has(ErrorLog(), "\\sd_mailchk:mail  not sent: member:v1 has reached MailsPerRecipientHour"));
}

}  // namespace
}  // namespace tarvenix
