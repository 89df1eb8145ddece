// Mails handed to a real SMTP conversation on 127.0.0.1.
#include <gtest/gtest.h>

#include <chrono>
#include <future>

#include "platform/mail/mail_message.h"
#include "platform/mail/mail_transport.h"
#include "support/smtp_listener.h"

namespace tarvenix {
namespace {

using testing::ClosedPort;
using testing::SmtpListener;
using testing::SmtpListenerOptions;

// The welcome mail of the registration, as the page sets it.
MailMessage WelcomeMail() {
  // Silent makes Send report a failure by returning false and filling ErrorMessage instead of
  // throwing. Tests of the throwing mode switch it off themselves. The short timeout keeps a
  // failing send from holding up the run.
  MailMessage mail;
  mail.Charset = "gb2312";
  mail.Silent = true;
  mail.ContentType = "text/html";
  mail.Priority = 3;
  mail.From = "service@fenglan.example";
  mail.FromName = "沣岚二手网";
  mail.Subject = "恭喜你注册成功，请查收登陆帐号！";
  mail.AddRecipient("zhang@member.example");
  mail.Body = "恭喜你成为<a href=http://fenglan.example>沣岚二手网</a>的尊敬会员！<br><br>"
              "你的登陆帐号：zhangsan";
  mail.TimeoutSeconds = 2;
  return mail;
}

TEST(MailSend, DeliversEnvelopeHeadersAndBody) {
  SmtpListener smtp;
  MailMessage mail = WelcomeMail();
  mail.AddRecipient("li@member.example", "李四");

  ASSERT_TRUE(mail.Send(smtp.Server())) << mail.ErrorMessage;
  EXPECT_TRUE(mail.ErrorMessage.empty());
  // Wait before reading: at(0) throws when no mail has been recorded yet.
  ASSERT_TRUE(smtp.WaitForMessages(1));
  const auto delivered = smtp.Messages().at(0);

  // The envelope carries bare addresses, one for each recipient in the order added. The display
  // names appear only in the headers.
  EXPECT_EQ(delivered.envelope_from, "service@fenglan.example");
  EXPECT_EQ(delivered.recipients,
            (std::vector<std::string>{"zhang@member.example", "li@member.example"}));
  EXPECT_EQ(delivered.Header("Subject"), "恭喜你注册成功，请查收登陆帐号！");
  EXPECT_EQ(delivered.Header("From"), "沣岚二手网 <service@fenglan.example>");
  EXPECT_EQ(delivered.Header("To"), "<zhang@member.example>, 李四 <li@member.example>");
  EXPECT_EQ(delivered.Header("Content-Type"), "text/html; charset=gb2312");
  EXPECT_EQ(delivered.Header("X-Priority"), "3");
  EXPECT_EQ(delivered.Body(), mail.Body);
  // No account was set, so no login may even be tried.
  EXPECT_FALSE(delivered.credentials.has_value());
  EXPECT_TRUE(smtp.AuthAttempts().empty());
}

TEST(MailSend, ServerWithoutPortUsesTheInstallationsDefaultPort) {
  SmtpListener smtp;
  // The transport settings are shared by the whole process. They are put back right after the
  // send, before any check, so that a failure here cannot change what later tests see.
  const MailTransport saved = CurrentMailTransport();
  // The listener's port becomes the default, so a server given without a port must reach it. Try
  // accepts a server that offers no TLS.
  SetMailTransport({smtp.Port(), MailTls::Try});
  MailMessage mail = WelcomeMail();
  const bool sent = mail.Send("127.0.0.1");
  SetMailTransport(saved);

  EXPECT_TRUE(sent) << mail.ErrorMessage;
  EXPECT_TRUE(smtp.WaitForMessages(1));
}

// What the server offers, and the mechanism the client is then expected to choose.
struct AuthCase {
  const char* advertised;
  const char* mechanism;
};

class MailSendAuth : public ::testing::TestWithParam<AuthCase> {};

TEST_P(MailSendAuth, AccountIsGivenToTheServer) {
  // Of "PLAIN LOGIN" the client must take PLAIN; LOGIN is used when it is the only one offered.
  SmtpListener smtp(SmtpListenerOptions{.auth_mechanisms = GetParam().advertised});
  MailMessage mail = WelcomeMail();
  mail.MailServerUserName = "service@fenglan.example";
  // The colon and the blank check that the password arrives whole, neither split nor trimmed.
  mail.MailServerPassWord = "s3cret:pa ss";

  ASSERT_TRUE(mail.Send(smtp.Server())) << mail.ErrorMessage;
  ASSERT_TRUE(smtp.WaitForMessages(1));
  const auto credentials = smtp.Messages().at(0).credentials;
  ASSERT_TRUE(credentials.has_value());
  EXPECT_EQ(credentials->mechanism, GetParam().mechanism);
  EXPECT_EQ(credentials->user, "service@fenglan.example");
  EXPECT_EQ(credentials->password, "s3cret:pa ss");
}

// The mechanism names the test because a test name may hold no blank, as "PLAIN LOGIN" would.
INSTANTIATE_TEST_SUITE_P(Mechanisms, MailSendAuth,
                         ::testing::Values(AuthCase{"PLAIN LOGIN", "PLAIN"},
                                           AuthCase{"LOGIN", "LOGIN"}),
                         [](const auto& info) { return std::string(info.param.mechanism); });

TEST(MailSend, RefusedAccountFailsWithoutShowingThePassword) {
  SmtpListener smtp(SmtpListenerOptions{.refuse_auth = true});
  MailMessage mail = WelcomeMail();
  mail.MailServerUserName = "service@fenglan.example";
  mail.MailServerPassWord = "hunter2-geheim";

  EXPECT_FALSE(mail.Send(smtp.Server()));
  EXPECT_FALSE(mail.ErrorMessage.empty());
  // ErrorMessage may end up on a page or in a log, so it must not repeat the password.
  EXPECT_EQ(mail.ErrorMessage.find("hunter2-geheim"), std::string::npos);
  // One refusal ends the attempt: no second try, with this mechanism or another.
  EXPECT_EQ(smtp.AuthAttempts().size(), 1u);
  EXPECT_TRUE(smtp.Messages().empty());

  // The same failure in throwing mode. The text of the exception has to be inspected too, hence
  // try and catch instead of EXPECT_THROW.
  mail.Silent = false;
  try {
    mail.Send(smtp.Server());
    // Reached only if Send returned instead of throwing.
    ADD_FAILURE() << "a refused account must raise MailError when not silent";
  } catch (const MailError& error) {
    EXPECT_EQ(std::string(error.what()).find("hunter2-geheim"), std::string::npos);
  }
}

TEST(MailSend, RefusedRecipientFails) {
  SmtpListener smtp(SmtpListenerOptions{.refuse_recipients = true});
  MailMessage mail = WelcomeMail();

  EXPECT_FALSE(mail.Send(smtp.Server()));
  // The server's reply code must reach the caller, who otherwise could not tell a refused
  // recipient from a dead server.
  EXPECT_NE(mail.ErrorMessage.find("550"), std::string::npos) << mail.ErrorMessage;
  mail.Silent = false;
  EXPECT_THROW(mail.Send(smtp.Server()), MailError);
  EXPECT_TRUE(smtp.Messages().empty());
}

TEST(MailSend, DeadServerFailsQuietlyOnlyInSilentMode) {
  // Nothing listens on this port, so the connection itself fails.
  const std::string dead = "127.0.0.1:" + std::to_string(ClosedPort());
  MailMessage mail = WelcomeMail();

  EXPECT_FALSE(mail.Send(dead));
  EXPECT_FALSE(mail.ErrorMessage.empty());

  mail.Silent = false;
  EXPECT_THROW(mail.Send(dead), MailError);
}

TEST(MailSend, ServerThatNeverAnswersIsGivenUp) {
  // The connection is accepted but no greeting follows, so only the mail's timeout can end the
  // wait.
  SmtpListener smtp(SmtpListenerOptions{.never_answer = true});
  MailMessage mail = WelcomeMail();
  mail.TimeoutSeconds = 1;

  // Sent from another thread so that this one can put a limit on the wait.
  auto sending = std::async(std::launch::async, [&] { return mail.Send(smtp.Server()); });
  // Only a guard against hanging; the mail's own timeout ends it long before.
  ASSERT_EQ(sending.wait_for(std::chrono::seconds(30)), std::future_status::ready);
  // get() also marks the point after which the other thread no longer touches the mail, so
  // ErrorMessage can be read.
  EXPECT_FALSE(sending.get());
  EXPECT_FALSE(mail.ErrorMessage.empty());
  // A timeout must not lead to a second connection.
  EXPECT_EQ(smtp.Connections(), 1u);
}

TEST(MailSend, RequiredTlsRefusesAServerWithoutStartTls) {
  SmtpListener smtp;
  const MailTransport saved = CurrentMailTransport();
  // The listener offers no STARTTLS, so with Required the sending must stop before the account or
  // the mail goes out unencrypted.
  SetMailTransport({25, MailTls::Required});
  MailMessage mail = WelcomeMail();
  mail.MailServerUserName = "service@fenglan.example";
  mail.MailServerPassWord = "never-in-clear";
  const bool sent = mail.Send(smtp.Server());
  SetMailTransport(saved);

  EXPECT_FALSE(sent);
  EXPECT_TRUE(smtp.AuthAttempts().empty());
  EXPECT_TRUE(smtp.Messages().empty());
}

// Nothing is sent and nothing is thrown in silent mode, whatever is wrong.
TEST(MailSend, UnsendableMailsFailBeforeConnecting) {
  SmtpListener smtp;
  const auto cases = std::vector<std::pair<const char*, void (*)(MailMessage&)>>{
      {"no recipient", [](MailMessage& m) { m.ClearRecipients(); }},
      {"line break in subject", [](MailMessage& m) { m.Subject = "hi\r\nBcc: x@evil.example"; }},
      {"line break in sender name", [](MailMessage& m) { m.FromName = "site\nBcc: x@e.example"; }},
      {"recipient with blank", [](MailMessage& m) { m.AddRecipient("a b@member.example"); }},
      {"no sender", [](MailMessage& m) { m.From = ""; }},
  };
  // Each fault is tried on a fresh mail in both modes: first false with a message, then, on the
  // same mail, MailError.
  for (const auto& [what, spoil] : cases) {
    MailMessage mail = WelcomeMail();
    spoil(mail);
    EXPECT_FALSE(mail.Send(smtp.Server())) << what;
    EXPECT_FALSE(mail.ErrorMessage.empty()) << what;
    mail.Silent = false;
    EXPECT_THROW(mail.Send(smtp.Server()), MailError) << what;
  }
  // Not usable as a server: nothing at all, a path, a user name, and a port above 65535.
  for (const char* server : {"", "mail.example/path", "user@mail.example", "mail.example:99999"}) {
    MailMessage mail = WelcomeMail();
    EXPECT_FALSE(mail.Send(server)) << server;
  }
  // One listener stands behind every spoiled mail above, so a single connection by any of them
  // would show here.
  EXPECT_EQ(smtp.Connections(), 0u);
}

}  // namespace
}  // namespace tarvenix
