// Mail to a notice's poster: the popup with the notice's address, and the
// handler that says a mail was sent only when the server took it.
#include <gtest/gtest.h>

#include <string>

#include "admin/notices/notices_fixture.h"
#include "support/smtp_listener.h"

namespace tarvenix {
namespace {

using testing::Has;

class AdminNoticeMail : public testing::AdminNoticesTest {
 protected:
  // Neither UPDATE has a WHERE clause, so every row of both tables is set. The title matters
  // because the From header is later searched for it, and the password because the error log must
  // not show it.
  void UseServer(const std::string& server) {
    Db().Execute("UPDATE mail SET mailsmtp = ?, mailname = 'site@example.com', mailpass = 'pw', "
                 "mailform = 'site@example.com'",
                 {server});
    Db().Execute("UPDATE config SET title = '测试网'");
  }
  // The id is 1 in every call and no notice is created for it; the recipient under test is the
  // posted maildizhi. The default text has a line break and a tag, which must reach the mail
  // unchanged.
  testing::PageResult Send(std::string_view to, std::string_view subject = "关于您的信息",
                           std::string_view text = "还在卖吗？\r\n<b>谢谢</b>") {
    return admin.Post("/admin/xinximailchk.asp")
        .Query("id", "1")
        .Form("mailbiaoti", subject)
        .Form("maildizhi", to)
        .Form("S1", text)
        .Send();
  }
};

TEST_F(AdminNoticeMail, ThePopupHoldsTheNoticesAddress) {
  // The quote inside the address would end the value attribute early if it were written raw, so
  // the page must turn it into &quot;.
  const std::string id = NewNotice({{"email", "z\"@a.com"}});
  const auto r = admin.Get("/admin/xinximail.asp").Query("id", id).Send();
  EXPECT_TRUE(Has(r.body, "<form method=\"POST\" action=\"xinximailchk.asp?id=" + id + "\">"));
  EXPECT_TRUE(Has(r.body, "name=\"maildizhi\" size=\"39\" maxlength=\"40\" value=\"z&quot;@a.com\">"));
  EXPECT_TRUE(Has(r.body, "<textarea rows=\"16\" name=\"S1\" cols=\"37\"></textarea>"));
  for (const char* bad : {"", "x", "999999", "1 or 1=1"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(admin.Get("/admin/xinximail.asp").Query("id", bad).Send().body, "<li>参数错误！");
  }
}

TEST_F(AdminNoticeMail, AMailTheServerTakesIsOneMessageToThePostedAddress) {
  testing::SmtpListener smtp;
  UseServer(smtp.Server());
  // The spaces around the address must be gone by the time it becomes the envelope recipient,
  // which is compared exactly.
  const auto r = Send(" poster@example.com ");
  EXPECT_TRUE(Has(r.body, "<li>发送邮件成功！<body onload=\"setTimeout(window.close, 2000)\">")) << r.body;
  ASSERT_TRUE(smtp.WaitForMessages(1));
  const auto mails = smtp.Messages();
  // This has to stop the test on failure, because mails[0] is read next. It also catches a second
  // message for the same post.
  ASSERT_EQ(mails.size(), 1u);
  EXPECT_EQ(mails[0].recipients, std::vector<std::string>{"poster@example.com"});
  EXPECT_EQ(mails[0].envelope_from, "site@example.com");
  EXPECT_EQ(mails[0].Header("Subject"), "关于您的信息");
  EXPECT_TRUE(Has(mails[0].Header("From"), "测试网"));
  EXPECT_TRUE(Has(mails[0].Body(), "还在卖吗？\r\n<b>谢谢</b>"));
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(AdminNoticeMail, ADeadServerIsNoSuccess) {
  UseServer("127.0.0.1:" + std::to_string(testing::ClosedPort()));
  const auto r = Send("poster@example.com");
  EXPECT_FALSE(Has(r.body, "成功"));
  EXPECT_TRUE(Has(r.body, "发送邮件失败"));
  ASSERT_EQ(ErrorLogEntries().size(), 1u);
  // rfind with position 0 can match only at the start, so the result 0 means that the entry begins
  // with this prefix.
  EXPECT_EQ(ErrorLogEntries()[0].rfind("\\admin\\xinximailchk:mail  ", 0), 0u);
  // UseServer stored pw as the mail password, and a connection failure must not carry it into the
  // log.
  EXPECT_FALSE(Has(ErrorLog(), "pw"));
}

TEST_F(AdminNoticeMail, IncompleteOrSplittingFieldsSendNothing) {
  testing::SmtpListener smtp;
  UseServer(smtp.Server());
  struct Case {
    std::string to, subject, text, answer;
  };
  // The first three cases leave one field blank once trimmed. In the others a line break would
  // start a Bcc header of its own, or a comma would name a second recipient; the expected answer
  // then names the field at fault.
  const Case cases[] = {
      {"  ", "题", "内容", "<li>没有填写完整！"},
      {"a@b.com", " ", "内容", "<li>没有填写完整！"},
      {"a@b.com", "题", "  ", "<li>没有填写完整！"},
      {"a@b.com\r\nBcc: c@d.com", "题", "内容", "邮件地址"},
      {"a@b.com, c@d.com", "题", "内容", "邮件地址"},
      {"a@b.com", "题\r\nBcc: c@d.com", "内容", "邮件标题"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to + "|" + c.subject);
    const auto r = Send(c.to, c.subject, c.text);
    EXPECT_TRUE(Has(r.body, c.answer)) << r.body;
    EXPECT_FALSE(Has(r.body, "成功"));
  }
  EXPECT_FALSE(Has(admin.Post("/admin/xinximailchk.asp")
                       .Header("Origin", "http://evil.example")
                       .Form("mailbiaoti", "题")
                       .Form("maildizhi", "a@b.com")
                       .Form("S1", "内容")
                       .Send()
                       .body,
                   "成功"));
  // Counting connections is stricter than counting messages: the six cases and the foreign post
  // must all be turned down before the mail server is even contacted.
  EXPECT_EQ(smtp.Connections(), 0u);
}


TEST_F(AdminNoticeMail, AnAdministratorMailsOneAddressThreeTimesAnHour) {
  testing::SmtpListener smtp;
  UseServer(smtp.Server());
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Has(Send("poster@example.com").body, "<li>发送邮件成功！")) << i;
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(Has(Send("Poster@Example.com").body, "<li>发送邮件失败，请检查邮件设置！")) << i;
  }
  // Of eight posts three arrive and five are refused. The listener is still running, so the
  // refusals come from the limit and not from a failed connection, and each leaves one log entry.
  EXPECT_EQ(smtp.Messages().size(), 3u);
  ASSERT_EQ(ErrorLogEntries().size(), 5u);
  EXPECT_EQ(ErrorLogEntries()[0],
            "\\admin\\xinximailchk:mail  not sent: administrator:admin has reached MailsPerRecipientHour (3 mails an "
            "hour to one recipient)");
}

}  // namespace
}  // namespace tarvenix
