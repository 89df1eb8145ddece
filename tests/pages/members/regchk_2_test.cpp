// Registration step 2: the checks of the personal data, the taken name, the
// new row's start values, the success page and the welcome mail.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <map>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "includes/errdick.h"
#include "includes/member_password.h"
#include "includes/password_hash_pool.h"
#include "pages/members/member_rows.h"
#include "platform/db/recordset.h"
#include "support/site_fixture.h"
#include "support/smtp_listener.h"

namespace tarvenix {
namespace {

using testing::PageResult;
using Fields = std::map<std::string, std::string>;

// Posts step 2 of the registration and checks three places against each other: the page, the rows
// in [user] and the mail at an SMTP listener. ValidFields gives a form that passes, and tests
// change single fields of it, so a refusal points to the changed field. Refusals by the form
// checks must leave rows, mail and error log untouched, while a mail that fails must leave the
// account standing. The later tests cover what is shared or bounded: a name two visitors race for,
// mails per recipient, registrations per address and the password threads.
Fields ValidFields() {
  return {{"username", "newman"},   {"password", " Pass word1 "}, {"name", "王小明"},
          {"idcard", "110101199001011234"}, {"Sex", "0"},  {"dianhua", "0571-1234567"},
          {"youbian", "310000"},    {"email", "newman@example.com"}, {"qq", "123456"},
          {"dizhi", "澄岭市人民路1号"}};
}

class Registration : public testing::SiteTest {
 protected:
  void SetUp() override {
    SiteTest::SetUp();
    // Mail goes nowhere unless a test starts a listener.
    SetMailServer("127.0.0.1:" + std::to_string(testing::ClosedPort()));
  }
  void SetMailServer(const std::string& server) { Db().Execute("UPDATE mail SET mailsmtp = ?", {server}); }
  // The address matters because registrations are bounded per address; a test that makes more than
  // three has to vary it.
  PageResult Register(const Fields& fields, std::string_view address = "127.0.0.1") {
    auto call = Post("/regchk_2.asp").RemoteAddress(address);
    for (const auto& [key, value] : fields) call.Form(key, value);
    return call.Form("I4", "下一步").Send();
  }
  // The changes are laid over ValidFields: {{"username", "second"}} gives a second member that
  // keeps the first one's email.
  PageResult Register(std::initializer_list<std::pair<const std::string, std::string>> changes) {
    Fields fields = ValidFields();
    for (const auto& [key, value] : changes) fields[key] = value;
    return Register(fields);
  }
};

TEST_F(Registration, CreatesTheRowWithTheStartValuesOfTheSettings) {
  // Six different numbers, so that a setting stored in the wrong column shows.
  Db().Execute("UPDATE config SET z_hb = 11, z_a = 2, z_b = 3, z_c = 4, z_d = 5, jf_1 = 66");
  const PageResult r = Register(ValidFields());
  EXPECT_EQ(r.status, 200);
  ASSERT_EQ(Count("SELECT COUNT(*) FROM [user]"), 1);

  Recordset row;
  row.Open("SELECT * FROM [user]", Db());
  EXPECT_EQ(row("username").Text(), "newman");
  EXPECT_EQ(row("name").Text(), "王小明");
  EXPECT_EQ(row("email").Text(), "newman@example.com");
  EXPECT_EQ(row("idcard").Text(), "110101199001011234");
  EXPECT_EQ(row("Sex").Integer(), 0);
  EXPECT_EQ(row("dianhua").Text(), "0571-1234567");
  EXPECT_EQ(row("youbian").Text(), "310000");
  EXPECT_EQ(row("qq").Text(), "123456");
  EXPECT_EQ(row("dizhi").Text(), "澄岭市人民路1号");
  EXPECT_TRUE(testing::IsAboutNow(row("zcdata")));
  EXPECT_EQ(row("hb").Integer(), 11);
  EXPECT_EQ(row("a").Integer(), 2);
  EXPECT_EQ(row("b").Integer(), 3);
  EXPECT_EQ(row("c").Integer(), 4);
  EXPECT_EQ(row("d").Integer(), 5);
  EXPECT_EQ(row("jf").Integer(), 66);
  EXPECT_EQ(row("dlcs").Integer(), 0);
  EXPECT_EQ(row("vip").Integer(), 0);
  EXPECT_TRUE(row("sdname").IsNull());
  EXPECT_TRUE(row("sdjj").IsNull());
  // The password as posted, blanks kept, in its hashed form only.
  EXPECT_TRUE(row("password").Text().starts_with("$argon2id$"));
  // The blanks at both ends belong to the password: were it trimmed before hashing, the text as
  // posted would no longer match.
  EXPECT_TRUE(CheckMemberPassword(" Pass word1 ", row("password")).matches);
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(Registration, SuccessPageOffersALoginFormWithoutThePassword) {
  const PageResult r = Register(ValidFields());
  EXPECT_NE(r.body.find("<title>会员注册-完成</title>"), std::string::npos);
  EXPECT_NE(r.body.find("恭喜王小明！<b><font color=\"#DB0000\">注册成功了！</font></b>"), std::string::npos);
  EXPECT_NE(r.body.find("action=\"loginchk.asp\""), std::string::npos);
  EXPECT_NE(r.body.find("id=\"username\" maxlength=\"20\" size=\"10\" value=\"newman\""), std::string::npos);
  // The tag closes right after size, so the password field has no value, while the user name above
  // it is filled in.
  EXPECT_NE(r.body.find("id=\"password\" maxlength=\"40\" size=\"10\"></td>"), std::string::npos);
  EXPECT_EQ(r.body.find("Pass word1"), std::string::npos);
  EXPECT_EQ(r.Cookie("dick"), nullptr);  // not logged in by registering

  // The new member logs in with the password as chosen.
  EXPECT_EQ(Post("/loginchk.asp").Form("username", "newman").Form("password", " Pass word1 ").Send().status, 302);
}

// A hash with its own salt gives two texts for one password; equal texts would tell which members
// share a password.
TEST_F(Registration, TwoMembersWithOnePasswordHoldDifferentValues) {
  Register(ValidFields());
  Register({{"username", "second"}, {"email", "second@example.com"}});
  const std::string first = Scalar("SELECT password FROM [user] WHERE username = 'newman'").Text();
  const std::string second = Scalar("SELECT password FROM [user] WHERE username = 'second'").Text();
  EXPECT_NE(first, second);
  EXPECT_TRUE(CheckMemberPassword(" Pass word1 ", Variant(second)).matches);
}

TEST_F(Registration, WelcomeMailNamesTheAccountAndNeverThePassword) {
  testing::SmtpListener smtp;
  SetMailServer(smtp.Server());
  // Sender and server login come from different columns: mailform is the address in the envelope
  // and the From header, while mailname and mailpass go to the server. The title from config names
  // the sender in From.
  Db().Execute("UPDATE mail SET mailname = 'mailer', mailpass = 'smtp-secret', mailform = 'service@example.com'");
  Db().Execute("UPDATE config SET title = '澄岭信息网', web = 'http://www.example.com/'");

  const PageResult r = Register(ValidFields());
  ASSERT_TRUE(smtp.WaitForMessages(1));
  const testing::DeliveredMail mail = smtp.Messages().at(0);
  EXPECT_EQ(mail.envelope_from, "service@example.com");
  EXPECT_EQ(mail.recipients, std::vector<std::string>{"newman@example.com"});
  ASSERT_TRUE(mail.credentials.has_value());
  EXPECT_EQ(mail.credentials->user, "mailer");
  EXPECT_EQ(mail.credentials->password, "smtp-secret");
  EXPECT_EQ(mail.Header("Subject"), "恭喜你注册成功，请查收登陆帐号！");
  EXPECT_EQ(mail.Header("From"), "澄岭信息网 <service@example.com>");
  EXPECT_EQ(mail.Body(),
            "恭喜你成为<a href=\"http://www.example.com/\">澄岭信息网</a>的尊敬会员！<br><br>你的登陆帐号：newman"
            "<br><br>你现在就可以登录这个地址发布你的信息了：<a href=\"http://www.example.com/\">"
            "http://www.example.com/</a>");
  EXPECT_EQ(mail.data.find("Pass word1"), std::string::npos);
  EXPECT_EQ(r.body.find("smtp-secret"), std::string::npos);
  EXPECT_EQ(ErrorLog(), "");
}

// Two ways to fail, a recipient the server refuses and a port where nothing listens: both give the
// success page and keep the row, so 2 rows in all.
TEST_F(Registration, AMailThatCannotBeSentChangesNothing) {
  testing::SmtpListener refusing({.refuse_recipients = true});
  SetMailServer(refusing.Server());
  const PageResult refused = Register(ValidFields());
  EXPECT_NE(refused.body.find("注册成功了！"), std::string::npos);
  EXPECT_TRUE(refused.body.ends_with("</table>\r\n"));

  SetMailServer("127.0.0.1:" + std::to_string(testing::ClosedPort()));
  const PageResult unreachable = Register({{"username", "second"}});
  EXPECT_NE(unreachable.body.find("注册成功了！"), std::string::npos);

  EXPECT_EQ(Count("SELECT COUNT(*) FROM [user]"), 2);
  EXPECT_TRUE(refusing.Messages().empty());
  // A send that fails leaves no entry, whereas a mail held back by the daily bound does.
  EXPECT_EQ(ErrorLog(), "");
}

// The changes go over ValidFields, and message is the number handed to ErrdickMessage.
struct CheckCase {
  const char* name;
  Fields changes;
  int64_t message;
  friend void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }
};

class RegistrationRefusal : public Registration, public ::testing::WithParamInterface<CheckCase> {
 protected:
  void SetUp() override {
    Registration::SetUp();
    // The stored email has blanks around it and the post has none, yet the taken_same_email case
    // gets 23 and not 22: the stored value is trimmed before the two are compared.
    InsertMember("Taken", "pw", {{"email", " taken@example.com "}});
  }
};

TEST_P(RegistrationRefusal, AnswersWithItsMessageAndStoresNothing) {
  testing::SmtpListener smtp;
  SetMailServer(smtp.Server());
  Fields fields = ValidFields();
  for (const auto& [key, value] : GetParam().changes) fields[key] = value;
  const PageResult r = Register(fields);

  EXPECT_EQ(r.status, 200);
  EXPECT_NE(r.body.find("<title>会员注册-完成</title>"), std::string::npos);
  EXPECT_NE(r.body.find("<span class=\"STYLE1\">    " + std::string(ErrdickMessage(GetParam().message))),
            std::string::npos);
  // First and last hit are the same, so a form that breaks several rules is answered with one
  // message: a blank dizhi together with the user name a b gives 4 alone.
  EXPECT_EQ(r.body.find("<title>错误页面</title>"), r.body.rfind("<title>错误页面</title>"));  // one message
  EXPECT_EQ(r.body.find("注册成功了！"), std::string::npos);
  // SetUp has already stored the member Taken, so one row, not none, means that nothing was added.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM [user]"), 1);
  EXPECT_EQ(smtp.Connections(), 0u);
  EXPECT_EQ(ErrorLog(), "");
}

// Empty fields give 4, but an empty email gives 1 like the malformed one. A postcode is six
// digits, so 31000, 3100000 and -31000 all fail; an id card has 15 to 18 digits, so 14, 19 and a
// closing X fail. For a name already taken the answer depends on the rest: 23 with the member's
// own email, 22 with another, 24 when the name differs in letter case.
INSTANTIATE_TEST_SUITE_P(
    Cases, RegistrationRefusal,
    ::testing::Values(
        CheckCase{"empty_address_before_anything", {{"dizhi", "  "}, {"username", "a b"}}, 4},
        CheckCase{"empty_name", {{"name", ""}}, 4},
        CheckCase{"empty_idcard", {{"idcard", ""}}, 4},
        CheckCase{"empty_telephone", {{"dianhua", " "}}, 4},
        CheckCase{"empty_postcode", {{"youbian", ""}}, 4},
        CheckCase{"empty_username", {{"username", "  "}}, 4},
        CheckCase{"empty_password", {{"password", ""}}, 4},
        CheckCase{"username_character", {{"username", "new;man"}}, 2},
        CheckCase{"personal_name_with_space", {{"name", "王 小明"}}, 2},
        CheckCase{"chinese_username", {{"username", "王小明"}}, 3},
        CheckCase{"email_trailing_blank", {{"email", "newman@example.com "}}, 1},
        CheckCase{"email_empty", {{"email", ""}}, 1},
        CheckCase{"postcode_five", {{"youbian", "31000"}}, 5},
        CheckCase{"postcode_seven", {{"youbian", "3100000"}}, 5},
        CheckCase{"postcode_letter", {{"youbian", "31000a"}}, 5},
        CheckCase{"postcode_sign", {{"youbian", "-31000"}}, 5},
        CheckCase{"idcard_fourteen", {{"idcard", "11010119900101"}}, 6},
        CheckCase{"idcard_nineteen", {{"idcard", "1101011990010112345"}}, 6},
        CheckCase{"idcard_ending_in_x", {{"idcard", "11010119900101123X"}}, 6},
        CheckCase{"taken_same_email", {{"username", "Taken"}, {"email", "taken@example.com"}}, 23},
        CheckCase{"taken_other_email", {{"username", "Taken"}}, 22},
        CheckCase{"taken_other_case", {{"username", "taken"}}, 24}),
    [](const auto& info) { return std::string(info.param.name); });

// The bad value gets as far as the insert. That the mail server sees no connection shows that the
// mail is sent after the row is stored, not ahead of it.
TEST_F(Registration, AnInsertTheDatabaseRefusesLeavesNoRowAndSendsNoMail) {
  testing::SmtpListener smtp;
  SetMailServer(smtp.Server());
  const PageResult r = Register({{"Sex", "男"}});  // not a whole number
  EXPECT_EQ(r.body.find("注册成功了！"), std::string::npos);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM [user]"), 0);
  EXPECT_EQ(smtp.Connections(), 0u);
  const auto log = ErrorLogEntries();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_TRUE(log[0].starts_with("\\regchk_2: AspClassInit   ")) << log[0];
}

TEST_F(Registration, IdCardsOfFifteenToEighteenDigitsPass) {
  const char* numbers[] = {"110101900101123", "1101019001011234", "11010119900101123", "110101199001011234"};
  int n = 0;
  for (const char* number : numbers) {
    SCOPED_TRACE(number);
    const std::string name = "member" + std::to_string(++n);
    Fields fields = ValidFields();
    fields["username"] = name;
    fields["idcard"] = number;
    // Each from an address of its own: one address registers at most 3 an hour.
    EXPECT_NE(Register(fields, "10.0.1." + std::to_string(n)).body.find("注册成功了！"), std::string::npos);
  }
  EXPECT_EQ(Count("SELECT COUNT(*) FROM [user]"), 4);
}

// Both threads may find the name free before either has inserted, so the loser can be turned away
// as late as the insert. It must still get the message for a taken name, 22 because the emails
// differ, with nothing in the log.
TEST_F(Registration, TwoRegistrationsRacingForOneNameGiveOneRow) {
  PageResult first, second;
  // The requests are built ahead of the threads, so that little but Send lies between the two
  // starts.
  HttpRequest a = Post("/regchk_2.asp").Form("username", "racer").Form("password", "pw1").Form("name", "甲")
                      .Form("idcard", "110101199001011234").Form("dianhua", "1").Form("youbian", "310000")
                      .Form("email", "a@example.com").Form("dizhi", "x").Build();
  HttpRequest b = Post("/regchk_2.asp").Form("username", "racer").Form("password", "pw2").Form("name", "乙")
                      .Form("idcard", "110101199001011234").Form("dianhua", "1").Form("youbian", "310000")
                      .Form("email", "b@example.com").Form("dizhi", "x").Build();
  std::thread ta([&] { first = Send(a); });
  std::thread tb([&] { second = Send(b); });
  ta.join();
  tb.join();

  EXPECT_EQ(Count("SELECT COUNT(*) FROM [user] WHERE username = 'racer'"), 1);
  // Either thread may win, so the loser is picked by what the pages say.
  const bool first_won = first.body.find("注册成功了！") != std::string::npos;
  const PageResult& loser = first_won ? second : first;
  EXPECT_NE(loser.body.find(std::string(ErrdickMessage(22))), std::string::npos);
  EXPECT_EQ(loser.body.find("注册成功了！"), std::string::npos);
  EXPECT_EQ(ErrorLog(), "");
}


TEST_F(Registration, WelcomeMailsToOneAddressStopAfterThreeADayWhileTheAccountsAreMade) {
  testing::SmtpListener smtp;
  SetMailServer(smtp.Server());
  // Six posts are twice the bound of 3: mails for the first three, log entries for the last three.
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    Fields fields = ValidFields();
    fields["username"] = "flood" + std::to_string(i);
    // The two spellings come up three times each. Counted apart, each would stay within 3 and all
    // six mails would go out; three mails show that letter case is ignored.
    fields["email"] = i % 2 ? "Victim@Example.com" : "victim@example.com";
    // Each from an address of its own: the welcome bound holds across them.
    auto call = Post("/regchk_2.asp").RemoteAddress("10.0.0." + std::to_string(i + 1));
    for (const auto& [key, value] : fields) call.Form(key, value);
    EXPECT_NE(call.Send().body.find("注册成功了！"), std::string::npos);
  }
  EXPECT_EQ(Count("SELECT COUNT(*) FROM [user]"), 6);
  ASSERT_TRUE(smtp.WaitForMessages(3));
  EXPECT_EQ(smtp.Messages().size(), 3u);
  const std::vector<std::string> log = ErrorLogEntries();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_NE(log[0].find("\\regchk_2:mail  not sent: the recipient has reached WelcomeMailsPerAddressDay (3 mails a day "
                        "to one address)"),
            std::string::npos)
      << log[0];
  EXPECT_EQ(ErrorLog().find("victim@"), std::string::npos);
}

// A registration that is not made says so on a whole page: the page's head,
// the message frame with the message, nothing stored, no mail.
void ExpectRefusedWith(const PageResult& r, std::string_view message) {
  EXPECT_EQ(r.status, 200);
  EXPECT_NE(r.body.find("<html>\r\n<head>"), std::string::npos) << r.body;
  EXPECT_NE(r.body.find("<title>会员注册-完成</title>"), std::string::npos);
  EXPECT_NE(r.body.find("<span class=\"STYLE1\">    " + std::string(message) + "    </span>"), std::string::npos)
      << r.body;
  EXPECT_TRUE(r.body.ends_with("</center>\r\n</div>\r\n")) << r.body;
  EXPECT_EQ(r.body.find("注册成功了！"), std::string::npos);
}

TEST_F(Registration, TheFourthFromOneAddressWithinTheHourIsRefusedAndNoneStored) {
  testing::SmtpListener smtp;
  SetMailServer(smtp.Server());
  auto from = [&](int i, std::string_view address) {
    Fields fields = ValidFields();
    fields["username"] = "flood" + std::to_string(i);
    fields["email"] = "flood" + std::to_string(i) + "@example.com";
    return Register(fields, address);
  };
  for (int i = 0; i < 3; ++i) ASSERT_NE(from(i, "10.0.0.9").body.find("注册成功了！"), std::string::npos) << i;
  ASSERT_TRUE(smtp.WaitForMessages(3));
  // Numbers 0 to 2 use up the three; 3 and 4 are both refused, so the refusal holds for more than
  // one try.
  for (int i = 3; i < 5; ++i) {
    SCOPED_TRACE(i);
    ExpectRefusedWith(from(i, "10.0.0.9"), "<li>同一地址注册太多，请一小时后再试！");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM [user] WHERE username = ?", {"flood" + std::to_string(i)}), 0);
  }
  EXPECT_EQ(smtp.Messages().size(), 3u);
  // Another address registers; the bound is a setting, 0 setting none.
  EXPECT_NE(from(5, "10.0.0.10").body.find("注册成功了！"), std::string::npos);
  // The first address has just been refused, so its success after this comes from the setting and
  // not from the hour running out.
  SetInstallation("RegistrationsPerAddressHour", "0");
  EXPECT_NE(from(6, "10.0.0.9").body.find("注册成功了！"), std::string::npos);
  // 3 + 1 + 1 = 5: the three within the bound, the other address, and the one after the setting
  // became 0.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM [user]"), 5);
  EXPECT_EQ(ErrorLog(), "");
}

// The password threads taken by registrations (of many addresses): one
// more registration is told the site is busy, while a member's login still
// gets its check, and a member whose password is still kept as text logs in
// and has it hashed.
TEST_F(Registration, PasswordThreadsFullOfRegistrationsStillServeALogin) {
  InsertMember("zhang", "secret1");
  InsertMember("li", "secret2");
  Db().Execute("UPDATE [user] SET password = 'secret2' WHERE username = 'li'");
  PasswordHashPool& pool = PasswordHashing();
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::vector<std::thread> holders;
  // New passwords until the pool takes no more: the default threads and
  // half the queue.
  std::atomic<bool> refused = false;
  std::size_t new_passwords = 0;
  // 2 + 8 is the whole pool, threads and queue; the limit ends the loop even if new passwords are
  // never refused.
  while (!refused && new_passwords < 2 + 8) {
    // Run blocks until its work is done, so a holder needs a thread of its own. Starting them one
    // at a time, and waiting until InFlight has risen, keeps the count exact.
    holders.emplace_back([&] {
      if (!pool.Run([&] { released.wait(); }, PasswordHashPool::Work::kNewPassword)) refused = true;
    });
    while (!refused && pool.InFlight() <= new_passwords) std::this_thread::yield();
    if (!refused) ++new_passwords;
  }
  // 2 running and 4 of 8 waiting make 6; the other 4 places stay open to logins.
  EXPECT_EQ(new_passwords, 2u + 8 / 2);

  // Runs on the test's own thread before the release, so it has to be refused at once; queued
  // behind the holders, it would wait for a release that never comes.
  const PageResult busy = Register(ValidFields(), "10.0.0.11");
  PageResult login, text_login;
  std::atomic<int> answered = 0;
  std::thread member([&] {
    login = Post("/loginchk.asp").Form("username", "zhang").Form("password", "secret1").RemoteAddress("10.0.0.12").Send();
    ++answered;
  });
  std::thread text_member([&] {
    text_login =
        Post("/loginchk.asp").Form("username", "li").Form("password", "secret2").RemoteAddress("10.0.0.13").Send();
    ++answered;
  });
  // Both logins wait for a thread (unless refused at once).
  while (answered < 2 && pool.InFlight() < new_passwords + 2 - answered) std::this_thread::yield();
  // The holders go only when the logins are in the pool too: 6 + 2 = 8 in flight, or 7 once one of
  // them has been answered early. Released sooner, the logins could find free threads and the test
  // would prove nothing.
  release.set_value();
  member.join();
  text_member.join();
  for (auto& holder : holders) holder.join();

  ExpectRefusedWith(busy, "<li>系统忙，注册没有完成，请稍后再试！");
  EXPECT_EQ(Count("SELECT COUNT(*) FROM [user] WHERE username = 'newman'"), 0);
  EXPECT_EQ(login.status, 302);
  EXPECT_NE(login.CookieKey("dick", "sig"), "");
  EXPECT_EQ(text_login.status, 302);
  EXPECT_NE(text_login.CookieKey("dick", "sig"), "");
  EXPECT_EQ(Scalar("SELECT password FROM [user] WHERE username = 'li'").Text().rfind("$argon2id$", 0), 0u);
  const auto log = ErrorLogEntries();
  // The one entry belongs to the busy registration; neither login adds one.
  ASSERT_EQ(log.size(), 1u);
  EXPECT_TRUE(log[0].starts_with("\\regchk_2: AspClassInit   the password hashing threads are all taken")) << log[0];
}

}  // namespace
}  // namespace tarvenix
