// The administrators' mail about a notice: the popup admin/xinxi_mail posts
// to admin/xinxi_mailchk, which mails only the address stored with the
// notice (or the member of the id), escaped, and says "sent" only when the
// server took the message.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "admin/notices/notices_fixture.h"
#include "support/smtp_listener.h"

namespace tarvenix {
namespace {

using testing::Has;

const std::string kClose = "<body onload=\"setTimeout(window.close, 2000)\">\r\n";

class AdminMailAboutNotice : public testing::AdminNoticesTest {
 protected:
  void SetUp() override {
    AdminNoticesTest::SetUp();
    // Member, notice and second notice each have an address of their own, so a mail to the wrong
    // one is told apart by its recipient.
    li_id = std::to_string(InsertMember("li", "secret2", {{"email", "li@example.com"}}));
    notice = NewNotice({{"email", "poster@example.com"}});
    other = NewNotice({{"email", "other@example.com"}});
    // The listener is a member of the fixture and so exists before SetUp runs; its address can be
    // stored here as the mail server. Without a WHERE the settings apply to every row of the
    // table.
    Db().Execute("UPDATE mail SET mailsmtp = ?, mailname = 'mailer', mailpass = 'smtp-secret', "
                 "mailform = 'service@example.com'",
                 {smtp.Server()});
  }
  // The defaults form a valid mail, so a case names just the id, the recipient and the one part it
  // breaks. The order of the fields matters, because tests fill the first two by position.
  struct Mail {
    std::string id, emailto, maildizhi = "li@example.com", subject = "关于您的信息", text = "请回电";
  };
  // Takes the browser as a parameter so that a visitor without the administrator's login can post
  // the same form, and returns the call unsent so that headers can still be changed.
  testing::PageCall Sending(testing::Browser& browser, const Mail& m) {
    testing::PageCall call = browser.Post("/admin/xinxi_mailchk.asp");
    call.Query("id", m.id)
        .Form("mailbiaoti", m.subject)
        .Form("maildizhi", m.maildizhi)
        .Form("emailto", m.emailto)
        .Form("S1", m.text)
        .Form("B1", "提交");
    return call;
  }
  testing::PageResult Send(const Mail& m) { return Sending(admin, m).Send(); }
  // Each answer begins with two lines of twenty blanks and the stylesheet link. Rebuilding them
  // allows the whole body to be compared, so extra output is noticed too.
  static std::string Answer(std::string_view line) {
    return std::string(20, ' ') + "\r\n" + std::string(20, ' ') + "\r\n" +
           "<link href=\"../css.CSS\" rel=\"stylesheet\" type=\"text/css\">\r\n" + std::string(line) + kClose;
  }

  testing::SmtpListener smtp;
  std::string li_id, notice, other;
};

TEST_F(AdminMailAboutNotice, ThePopupsFormReachesThePageAndTheMailGoesToTheStoredAddressEscaped) {
  // Checks that the popup's form leads to the address and recipient field that Sending uses, which
  // ties the hand-built posts to the real form.
  const auto form = admin.Get("/admin/xinxi_mail.asp").Query("id", notice).MemberLogin("li", li_id).Send();
  ASSERT_TRUE(Has(form.body, "action=\"xinxi_mailchk.asp?id=" + notice + "\"")) << form.body;
  ASSERT_TRUE(Has(form.body, "name=\"emailto\" size=\"15\" maxlength=\"40\" value=\"poster@example.com\""));

  Mail m{notice, "poster@example.com"};
  // In the delivered body the tags become entities, the line break becomes a <br>, "&" becomes
  // "&amp;" and "%" stays as it is.
  m.text = "<b>便宜点</b>\r\n第二行 & 1%";
  // The quote and brackets do not get the reply address refused; they must arrive escaped in the
  // mail text.
  m.maildizhi = "me\"<x>@example.com";
  EXPECT_EQ(Send(m).body, Answer("<li>发送邮件成功！"));
  // Messages() is read only after this wait has succeeded, since at(0) throws on an empty list.
  ASSERT_TRUE(smtp.WaitForMessages(1));
  const testing::DeliveredMail mail = smtp.Messages().at(0);
  EXPECT_EQ(mail.recipients, std::vector<std::string>{"poster@example.com"});
  EXPECT_EQ(mail.envelope_from, "service@example.com");
  EXPECT_EQ(mail.Header("Subject"), "关于您的信息");
  EXPECT_EQ(mail.Body(),
            "&lt;b&gt;便宜点&lt;/b&gt;<br>第二行 &amp; 1% <br>请不要直接回复邮件<br>你要回复的邮件地址是："
            "me&quot;&lt;x&gt;@example.com<br>此信息来自<a href=\"http://localhost/\">http://localhost/</a>");

  // The member of the id, as the shop pages name one.
  EXPECT_EQ(Send({li_id, "li@example.com"}).body, Answer("<li>发送邮件成功！"));
  // The listener counts from the start of the test, so the second mail makes 2 and sits at index
  // 1.
  ASSERT_TRUE(smtp.WaitForMessages(2));
  EXPECT_EQ(smtp.Messages().at(1).recipients, std::vector<std::string>{"li@example.com"});
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(AdminMailAboutNotice, NothingIsSentForAnyRefusal) {
  struct Case {
    const char* what;
    Mail mail;
    std::string answer;
  };
  // The recipient has to match the row of the id, so even another notice's stored address is
  // refused. A leading zero is refused although the number would be the same.
  std::vector<Case> cases = {
      {"another notice's address", {notice, "other@example.com"}, Answer("<li>参数错误！")},
      {"an address no row holds", {notice, "someone@example.com"}, Answer("<li>参数错误！")},
      {"two recipients", {notice, "poster@example.com,x@example.com"}, Answer("<li>请检查邮件地址！")},
      {"a recipient with a line break", {notice, "poster@example.com\r\nx@example.com"},
       Answer("<li>请检查邮件地址！")},
      {"no recipient", {notice, ""}, Answer("<li>请检查邮件地址！")},
      {"no id", {"", "poster@example.com"}, Answer("<li>参数错误！")},
      {"a leading zero", {"0" + notice, "poster@example.com"}, Answer("<li>参数错误！")},
      {"an id with words", {notice + " or 1=1", "poster@example.com"}, Answer("<li>参数错误！")},
  };
  Mail split_subject{notice, "poster@example.com"};
  // Taken over as it is, the second line would become a header of its own and add a recipient,
  // which is why line breaks are refused here and in the reply address.
  split_subject.subject = "标题\r\nBcc: victim@example.com";
  cases.push_back({"a subject with a line break", split_subject, Answer("<li>邮件标题不能换行！")});
  Mail split_reply{notice, "poster@example.com"};
  split_reply.maildizhi = "me@example.com\r\nBcc: victim@example.com";
  cases.push_back({"a reply address with a line break", split_reply, Answer("<li>请检查邮件地址！")});
  Mail blank{notice, "poster@example.com"};
  // Two blanks count as no text.
  blank.text = "  ";
  cases.push_back({"no text", blank, Answer("<li>没有填写完整！")});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Send(c.mail).body, c.answer);
  }

  EXPECT_EQ(Sending(admin, {notice, "poster@example.com"}).Header("Origin", "http://evil.example").Send().body,
            Answer("<li>请求不是来自本站的管理页面，操作没有完成！"));
  // An administration page that sends names its origin; a post naming none is refused too.
  EXPECT_EQ(Sending(admin, {notice, "poster@example.com"}).WithoutReferer().Send().body, Answer("<li>请求不是来自本站的管理页面，操作没有完成！"));
  // This visitor has a valid member state but no administrator's login and is redirected to the
  // login page instead of getting a popup answer.
  testing::Browser visitor = NewBrowser();
  const auto r = Sending(visitor, {notice, "poster@example.com"}).MemberLogin("li", li_id).Send();
  EXPECT_EQ(r.status, 302);
  EXPECT_EQ(r.location, "login.asp");
  // Counts connections rather than messages, so it also shows that every refusal above came before
  // the mail server was contacted.
  EXPECT_EQ(smtp.Connections(), 0u);
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(AdminMailAboutNotice, AMailTheServerRefusesIsNeverCalledSent) {
  // Nothing listens on this port, so the connection fails. Only the server is changed; the
  // password from SetUp stays in the row, which gives the last check something to look for.
  Db().Execute("UPDATE mail SET mailsmtp = ?", {"127.0.0.1:" + std::to_string(testing::ClosedPort())});
  EXPECT_EQ(Send({notice, "poster@example.com"}).body, Answer("<li>发送邮件失败！"));
  const auto log = ErrorLogEntries();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].rfind("\\admin\\xinxi_mailchk:mail  ", 0), 0u) << log[0];
  EXPECT_FALSE(Has(log[0], "smtp-secret"));
}

}  // namespace
}  // namespace tarvenix
