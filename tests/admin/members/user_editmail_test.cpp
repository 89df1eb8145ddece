// The mail popup: the form with the stored address, the handler's empty
// fields, and a success line only when the server took the mail.
#include <gtest/gtest.h>

#include <string>

#include "admin/members/member_admin_fixture.h"

namespace tarvenix {
namespace {

using testing::Has;
using testing::PageResult;

// Posts mails through the popup's handler and compares what the page claims with what a local SMTP
// listener received. Without a listener the mail row points at a closed port, which serves as the
// dead server. The last test sends enough mails to reach both hourly limits, so its counts depend
// on the order of its loops.
class MailToMember : public testing::MemberAdminTest {
 protected:
  PageResult Send(std::string_view subject, std::string_view address, std::string_view text) {
    return Admin()
        .Post("/admin/user_editmailchk.asp")
        .Form("mailbiaoti", subject)
        .Form("maildizhi", address)
        .Form("S1", text)
        .Send();
  }
};

TEST_F(MailToMember, FormCarriesTheStoredAddressEscaped) {
  const std::string id = std::to_string(InsertMember("alice", "secret1", {{"email", "a\"b@example.com"}}));
  const PageResult r = Admin().Get("/admin/user_editmail.asp").Query("id", id).Send();
  // An unescaped quote in the address would end the value attribute early.
  EXPECT_TRUE(Has(r.body, "name=\"maildizhi\" size=\"39\" maxlength=\"40\" value=\"a&quot;b@example.com\""));
  EXPECT_EQ(Admin().Get("/admin/user_editmail.asp").Query("id", "999").Send().body, "<li>参数错误！");
}

TEST_F(MailToMember, SendsThePlainTextToThePostedAddress) {
  testing::SmtpListener smtp;
  SetMailServer(smtp.Server());
  // Subject and address are trimmed. The text must arrive unchanged, with its line break and angle
  // brackets, because it is sent as plain text and not as HTML.
  const PageResult r = Send(" 你好 ", " bob@example.com ", "第一行\r\n<第二行>");
  EXPECT_TRUE(Has(r.body, "<li>发送邮件成功！<body onload=")) << r.body;
  ASSERT_EQ(smtp.Messages().size(), 1u);
  const testing::DeliveredMail mail = smtp.Messages()[0];
  EXPECT_EQ(mail.recipients, std::vector<std::string>{"bob@example.com"});
  EXPECT_EQ(mail.Header("Subject"), "你好");
  EXPECT_TRUE(Has(mail.Body(), "第一行\r\n<第二行>"));
}

TEST_F(MailToMember, RefusesWhatCannotGoAndClaimsNothing) {
  testing::SmtpListener smtp;
  SetMailServer(smtp.Server());
  EXPECT_TRUE(Has(Send("  ", "bob@example.com", "x").body, "<li>没有填写完整！"));
  // Two recipients, a line break that would start a Bcc header, and a text without @: each must be
  // refused as a whole, not cut down to a usable part.
  for (const char* address : {"a@b.com, c@d.com", "a@b.com\r\nBcc: c@d.com", "nobody"}) {
    const PageResult r = Send("t", address, "x");
    EXPECT_FALSE(Has(r.body, "发送邮件成功")) << address;
    EXPECT_TRUE(Has(r.body, "邮件没有发出")) << address;
  }
  // A line break in the subject could add a header in the same way.
  EXPECT_FALSE(Has(Send("a\r\nBcc: c@d.com", "bob@example.com", "x").body, "发送邮件成功"));
  EXPECT_TRUE(smtp.Messages().empty());
}

TEST_F(MailToMember, ADeadServerIsNoSuccess) {
  const PageResult r = Send("t", "bob@example.com", "x");
  EXPECT_FALSE(Has(r.body, "发送邮件成功"));
  // The window must stay open, or the failure message would vanish with it.
  EXPECT_FALSE(Has(r.body, "window.close"));
}


TEST_F(MailToMember, AnAdministratorIsBoundedLikeAMember) {
  testing::SmtpListener smtp;
  SetMailServer(smtp.Server());
  // Three mails to one address pass and the next five are refused by the recipient limit.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Has(Send("t", "bob@example.com", "x").body, "<li>发送邮件成功！")) << i;
  for (int i = 0; i < 5; ++i) {
    const PageResult r = Send("t", "bob@example.com", "x");
    EXPECT_TRUE(Has(r.body, "<li>邮件没有发出，请检查收件地址和邮件设置！")) << r.body;
  }
  // Seven new addresses bring the total to 3 + 7 = 10, so the five refused mails did not count
  // towards the sender limit.
  for (int i = 0; i < 7; ++i) {
    EXPECT_TRUE(Has(Send("t", "m" + std::to_string(i) + "@example.com", "x").body, "<li>发送邮件成功！")) << i;
  }
  // This address is new, so only the sender limit can refuse the eleventh mail.
  EXPECT_TRUE(Has(Send("t", "m9@example.com", "x").body, "邮件没有发出"));
  EXPECT_EQ(smtp.Messages().size(), 10u);
  // The page shows the same general message for both limits; the log is where they can be told
  // apart.
  EXPECT_TRUE(Has(ErrorLog(), "not sent: administrator:admin has reached MailsPerRecipientHour"));
  EXPECT_TRUE(Has(ErrorLog(), "not sent: administrator:admin has reached MailsPerSenderHour"));
}

}  // namespace
}  // namespace tarvenix
