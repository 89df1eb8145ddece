// Mail to a notice's poster: the form popup xinxi_mail and the sender
// xinxi_mailchk, against an SMTP listener on 127.0.0.1.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pages/manage/manage_fixture.h"
#include "support/smtp_listener.h"

namespace tarvenix {
namespace {

using testing::Has;
using testing::PageResult;

// Answers that end with this close the popup after two seconds; those without it leave it open so
// the visitor can act.
const std::string kClose = "<body onLoad=\"setTimeout(window.close, 2000)\">\r\n";
const std::string kNotLoggedIn = "<br><li>你还没有登陆！" + kClose;
// A visitor is offered the login page, in the window that opened the popup;
// the popup stays open until the visitor chooses.
const std::string kLoginOffer =
    "<br><li style=\"font-size: 12px\">你还没有登陆！<a href=\"login.asp\" target=\"_blank\" "
    "onclick=\"if (window.opener &amp;&amp; !window.opener.closed) { window.opener.location.href = 'login.asp'; "
    "window.opener.focus(); window.close(); return false; }\">请先登陆</a></li>\r\n";

// Each test gets its own listener and notices, so message counts start from zero. The mail
// settings in the database are pointed at the listener, which lets the tests compare what the page
// says with what was really delivered.
class MailToPoster : public testing::ManageTest {
 protected:
  void SetUp() override {
    ManageTest::SetUp();
    Db().Execute("UPDATE [user] SET email = 'zhang@example.com' WHERE username = 'zhang'");
    notice = std::to_string(InsertNotice("li", {{"email", "poster@example.com"}}));
    // A second notice with a different address, so a test can pair the id of one notice with the
    // recipient of the other.
    other = std::to_string(InsertNotice("li", {{"email", "other@example.com"}}));
    Db().Execute("UPDATE mail SET mailsmtp = ?, mailname = 'mailer', mailpass = 'smtp-secret', "
                 "mailform = 'service@example.com'",
                 {smtp.Server()});
  }
  PageResult Form(std::string_view id) {
    return Get("/xinxi_mail.asp").Query("id", id).MemberLogin("zhang", zhang_id).Send();
  }
  // The order of the first two members matters: the tests write {id, emailto} and leave the rest
  // to the defaults, which make a complete form.
  struct Mail {
    std::string id, emailto, maildizhi = "zhang@example.com", subject = "还在卖吗", text = "请回电";
  };
  // Carries no login, so a test can send it as a visitor or add another member, header or remote
  // address. Send below is the short form for zhang.
  testing::PageCall Sending(const Mail& m) {
    testing::PageCall call = Post("/xinxi_mailchk.asp");
    call.Query("id", m.id).Form("mailbiaoti", m.subject).Form("maildizhi", m.maildizhi).Form("emailto", m.emailto)
        .Form("S1", m.text).Form("B1", "提交");
    return call;
  }
  PageResult Send(const Mail& m) { return Sending(m).MemberLogin("zhang", zhang_id).Send(); }
  // What every answer of the sender starts with: the loaders' blank lines
  // and the style sheet.
  static std::string Answer(std::string_view line) {
    return std::string(20, ' ') + "\r\n" + std::string(20, ' ') + "\r\n" +
           "<link rel=\"stylesheet\" type=\"text/css\" href=\"CSS.CSS\">\r\n" + std::string(line);
  }

  // As a member it is constructed before SetUp runs, which needs its address for the mail
  // settings.
  testing::SmtpListener smtp;
  std::string notice, other;
};

// ---- The form ----

TEST_F(MailToPoster, TheFormCarriesBothAddressesEscapedAndTheCanonicalId) {
  // Both addresses contain characters that would end the attribute or open a tag, so each has to
  // arrive as entities inside its value.
  Db().Execute("UPDATE [user] SET email = 'a\"b@example.com' WHERE username = 'zhang'");
  Db().Execute("UPDATE xinxi SET email = 'p\"><x@example.com' WHERE id = ?", {notice});
  // The id is sent with blanks around it, and the form's action must carry it without them.
  const PageResult r = Form(" " + notice + " ");
  EXPECT_TRUE(Has(r.body, "<title>发送邮件</title>"));
  EXPECT_TRUE(Has(r.body, "action=\"xinxi_mailchk.asp?id=" + notice + "\""));
  EXPECT_TRUE(Has(r.body, "name=\"maildizhi\" size=\"15\" maxlength=\"40\" value=\"a&quot;b@example.com\""));
  EXPECT_TRUE(Has(r.body, "type=\"hidden\" name=\"emailto\" size=\"15\" maxlength=\"40\" "
                          "value=\"p&quot;&gt;&lt;x@example.com\""));
  EXPECT_TRUE(Has(r.body, "name=\"mailbiaoti\" size=\"39\" maxlength=\"50\""));
  EXPECT_TRUE(Has(r.body, "<textarea rows=\"16\" name=\"S1\" cols=\"37\"></textarea>"));
  // The form itself must not close on a timer, as the refusals do.
  EXPECT_FALSE(Has(r.body, "setTimeout"));
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(MailToPoster, TheFormsRefusalsInTheirOrder) {
  struct Case {
    const char* what;
    std::string id;
    const char* member;
    std::string answer;
  };
  // The checks run in the order id, login, notice. The first case fails two of them and gets the
  // answer for the id, and "4711" reaches the last check only because zhang is logged in.
  const Case cases[] = {
      {"no id, not logged in: the id first", "", "", "<li>参数错误1！" + kClose},
      {"letters", "abc", "zhang", "<li>参数错误1！" + kClose},
      {"leading zero", "0" + notice, "zhang", "<li>参数错误1！" + kClose},
      {"not logged in", notice, "", kLoginOffer},
      // The signed state covers the member's row: without one it is no login.
      {"no member row for the login", notice, "ghost", kLoginOffer},
      {"no such notice", "4711", "zhang", "<li>参数错误！" + kClose},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::PageCall call = Get("/xinxi_mail.asp").Query("id", c.id);
    // An empty member sends no login. The id "9" goes with "ghost", a name with no row in the user
    // table.
    if (*c.member) call.MemberLogin(c.member, std::string(c.member) == "zhang" ? zhang_id : "9");
    EXPECT_EQ(call.Send().body, c.answer);
  }
}

// ---- The sender ----

TEST_F(MailToPoster, OneMailToTheStoredAddressFromTheSiteWithTheTextEscaped) {
  // The recipient is the notice's own address. The address the member typed appears only in the
  // text, as the one to reply to, while envelope and From header keep the site's address.
  Mail m{notice, "poster@example.com"};
  m.text = "<b>便宜点</b>\r\n第二行 & select (1%)";
  m.maildizhi = "me\"<x>@example.com";
  EXPECT_EQ(Send(m).body, Answer("<li>发送邮件成功！" + kClose));
  // The assertion ends the test if nothing arrives, before at(0) would throw on an empty list.
  ASSERT_TRUE(smtp.WaitForMessages(1));
  const testing::DeliveredMail mail = smtp.Messages().at(0);
  EXPECT_EQ(mail.recipients, std::vector<std::string>{"poster@example.com"});
  EXPECT_EQ(mail.envelope_from, "service@example.com");
  EXPECT_EQ(mail.Header("From"), "澄岭信息网 <service@example.com>");
  EXPECT_EQ(mail.Header("Subject"), "还在卖吗");
  ASSERT_TRUE(mail.credentials.has_value());
  EXPECT_EQ(mail.credentials->user, "mailer");
  // Traced from the text above: the tags and the ampersand become entities, the line break becomes
  // <br>, and the percent sign and the word select pass unchanged. The site's closing lines
  // follow, with the typed address escaped as well.
  EXPECT_EQ(mail.Body(),
            "&lt;b&gt;便宜点&lt;/b&gt;<br>第二行 &amp; select (1%) <br>请不要直接回复邮件<br>你要回复的邮件地址是："
            "me&quot;&lt;x&gt;@example.com<br>此信息来自<a href=\"http://localhost/\">http://localhost/</a>");
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(MailToPoster, AShopOwnersStoredAddressIsTakenForTheMembersId) {
  // An empty recipient is refused for a member's id too. Once an address is stored, it must come
  // with that member's id: the same address with 4711 is refused.
  EXPECT_EQ(Send({li_id, ""}).body, Answer("<li>参数错误！" + kClose));
  Db().Execute("UPDATE [user] SET email = 'li@example.com' WHERE username = 'li'");
  EXPECT_EQ(Send({"4711", "li@example.com"}).body, Answer("<li>参数错误！" + kClose));
  EXPECT_EQ(Send({li_id, "li@example.com"}).body, Answer("<li>发送邮件成功！" + kClose));
  ASSERT_TRUE(smtp.WaitForMessages(1));
  EXPECT_EQ(smtp.Messages().at(0).recipients, std::vector<std::string>{"li@example.com"});
}

TEST_F(MailToPoster, NothingIsSentForAWrongRecipientOrAnIncompleteForm) {
  struct Case {
    const char* what;
    Mail mail;
    std::string answer;
  };
  // The sender compares the recipient from the form with the address stored for the id, so a valid
  // address is not enough if it belongs to another notice. The id itself follows the strict form:
  // no fraction and no leading zero.
  std::vector<Case> cases = {
      {"another notice's address", {notice, "other@example.com"}, Answer("<li>参数错误！" + kClose)},
      {"an address of no notice", {notice, "someone@example.com"}, Answer("<li>参数错误！" + kClose)},
      {"an empty recipient", {notice, ""}, Answer("<li>参数错误！" + kClose)},
      {"no id", {"", "poster@example.com"}, Answer("<li>参数错误！" + kClose)},
      {"a fraction", {notice + ".0", "poster@example.com"}, Answer("<li>参数错误！" + kClose)},
      {"a leading zero", {"0" + notice, "poster@example.com"}, Answer("<li>参数错误！" + kClose)},
  };
  // A text of blanks counts as not filled in. The answer for an incomplete form lacks the closing
  // part, so the popup stays open.
  Mail blank_text{notice, "poster@example.com"};
  blank_text.text = "   ";
  cases.push_back({"a text of blanks", blank_text, Answer("<li>没有填写完整！")});
  Mail no_sender{notice, "poster@example.com"};
  no_sender.maildizhi = "";
  cases.push_back({"no sender address: before the recipient", {no_sender}, Answer("<li>没有填写完整！")});
  // The earlier case holds its own copy, so this change touches only the next one. With both
  // faults present the incomplete form is reported, which shows it is checked before the
  // recipient.
  no_sender.emailto = "other@example.com";
  cases.push_back({"incomplete and a wrong recipient", {no_sender}, Answer("<li>没有填写完整！")});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Send(c.mail).body, c.answer);
  }
  EXPECT_EQ(Sending({notice, "poster@example.com"}).Send().body, Answer(kLoginOffer));
  EXPECT_EQ(Sending({notice, "poster@example.com"}).MemberLogin("zhang", zhang_id)
                .Header("Origin", "http://evil.example").Send().body,
            Answer(kNotLoggedIn));
  // Not even a connection was opened, so the refusals come before the mail server is contacted.
  EXPECT_EQ(smtp.Connections(), 0u);
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(MailToPoster, AMailThatIsNotTakenIsNeverCalledSent) {
  // A line break in a subject would let the rest of it stand as a header of its own, here a
  // further recipient. The mail is refused as a whole, and nothing reaches the listener.
  Mail broken_subject{notice, "poster@example.com"};
  broken_subject.subject = "标题\r\nBcc: victim@example.com";
  EXPECT_EQ(Send(broken_subject).body, Answer("<li>发送邮件失败！" + kClose));
  EXPECT_TRUE(smtp.Messages().empty());

  // From here on the settings name a port where nobody listens, so the failure comes from the
  // connection and no longer from the mail's content.
  Db().Execute("UPDATE mail SET mailsmtp = ?", {"127.0.0.1:" + std::to_string(testing::ClosedPort())});
  EXPECT_EQ(Send({notice, "poster@example.com"}).body, Answer("<li>发送邮件失败！" + kClose));

  const auto log = ErrorLogEntries();
  // One line for each of the two failures. rfind with position 0 matches only at the start of the
  // line, and the mail password must not appear in either.
  ASSERT_EQ(log.size(), 2u);
  for (const auto& line : log) {
    EXPECT_EQ(line.rfind("\\xinxi_mailchk:mail  ", 0), 0u) << line;
    EXPECT_FALSE(Has(line, "smtp-secret")) << line;
  }
}


// ---- The bounds: the page cannot be used to flood a mailbox ----

TEST_F(MailToPoster, AMemberMailsOneRecipientThreeTimesAnHourAndThenNothingIsSent) {
  const Mail m{notice, "poster@example.com"};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Send(m).body, Answer("<li>发送邮件成功！" + kClose)) << i;
  ASSERT_TRUE(smtp.WaitForMessages(3));
  // The refusals repeat the plain failure answer, so the member is not told that a bound was
  // reached; the reason stands only in the log.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Send(m).body, Answer("<li>发送邮件失败！" + kClose)) << i;
  EXPECT_EQ(smtp.Messages().size(), 3u);
  // One line for each refusal, up to the error log's bound for one address.
  const std::vector<std::string> log = ErrorLogEntries();
  // Twenty refusals leave ten lines, because the log stops there. The lines name the member and
  // the setting but not the recipient's address.
  ASSERT_EQ(log.size(), 10u);
  EXPECT_TRUE(Has(log[0], "\\xinxi_mailchk:mail")) << log[0];
  EXPECT_TRUE(Has(log[0], "not sent: member:zhang has reached MailsPerRecipientHour (3 mails an hour to one recipient)"))
      << log[0];
  EXPECT_FALSE(Has(ErrorLog(), "poster@example.com"));

  // Another member, from another address, still reaches the poster.
  const PageResult li = Sending(m).MemberLogin("li", li_id).RemoteAddress("10.0.0.2").Send();
  EXPECT_EQ(li.body, Answer("<li>发送邮件成功！" + kClose));
  ASSERT_TRUE(smtp.WaitForMessages(4));
}

TEST_F(MailToPoster, TenMailsAnHourForAMemberAndForAnAddress) {
  std::vector<std::string> notices;
  // Each notice has an address of its own, so the bound of three per recipient is not reached and
  // only the bound per sender can refuse.
  for (int i = 0; i < 12; ++i) {
    const std::string to = "poster" + std::to_string(i) + "@example.com";
    notices.push_back(std::to_string(InsertNotice("li", {{"email", to}})));
  }
  const auto to = [&](int i) { return Mail{notices[i], "poster" + std::to_string(i) + "@example.com"}; };
  for (int i = 0; i < 10; ++i) EXPECT_EQ(Send(to(i)).body, Answer("<li>发送邮件成功！" + kClose)) << i;
  EXPECT_EQ(Send(to(10)).body, Answer("<li>发送邮件失败！" + kClose));
  EXPECT_TRUE(Has(ErrorLog(), "not sent: member:zhang has reached MailsPerSenderHour (10 mails an hour)"));
  // From another address the member is held all the same.
  EXPECT_EQ(Sending(to(10)).MemberLogin("zhang", zhang_id).RemoteAddress("10.0.0.2").Send().body,
            Answer("<li>发送邮件失败！" + kClose));
  // Another member at zhang's address is held by the address; elsewhere not.
  EXPECT_EQ(Sending(to(11)).MemberLogin("li", li_id).Send().body, Answer("<li>发送邮件失败！" + kClose));
  EXPECT_TRUE(Has(ErrorLog(), "not sent: address:127.0.0.1 has reached MailsPerSenderHour"));
  EXPECT_EQ(Sending(to(11)).MemberLogin("li", li_id).RemoteAddress("10.0.0.3").Send().body,
            Answer("<li>发送邮件成功！" + kClose));
  ASSERT_TRUE(smtp.WaitForMessages(11));
  // Ten from zhang and one from li at the new address; the three refused attempts delivered
  // nothing.
  EXPECT_EQ(smtp.Messages().size(), 11u);
}

// Twelve mails to one recipient would break both bounds, 3 and 10, so both settings must be 0 for
// all of them to pass.
TEST_F(MailToPoster, ASettingOfNoneSetsNoBound) {
  SetInstallation("MailsPerRecipientHour", "0");
  SetInstallation("MailsPerSenderHour", "0");
  for (int i = 0; i < 12; ++i) EXPECT_EQ(Send({notice, "poster@example.com"}).body, Answer("<li>发送邮件成功！" + kClose));
  ASSERT_TRUE(smtp.WaitForMessages(12));
  EXPECT_EQ(ErrorLog(), "");
}

}  // namespace
}  // namespace tarvenix
