// The administrators' captcha, asked after a few failures for a name: the
// token travels in the form, so each picture answers its own form; it is
// checked for its signature before anything is spent, then for its age,
// then spent, then its code compared; an answer that asks for the code
// shows the form again with a new picture and the typed name.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

#include "includes/captcha_token.h"
#include "support/admin_login.h"
#include "support/site_fixture.h"

namespace tarvenix {
namespace {

using testing::Browser;
using testing::PageResult;
using testing::ShownCaptcha;

constexpr std::string_view kStyleLine = "<link href=\"Style.css\" rel=\"stylesheet\" type=\"text/css\">\r\n";
const std::string kFailed =
    " <b>身份确认失败！请<a href=login.asp><b><font color=#DB0000>重新登陆</font></b></a></b> ";
const std::string kMissing = " <b>需要输入验证码！请在下面输入图中的验证码</b> ";
const std::string kWrong = " <b>验证码错误！请在下面输入新图中的验证码</b> ";
const std::string kStale = " <b>验证码已失效！请在下面输入新图中的验证码</b> ";

int64_t SecondsAgo(int seconds) {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
             .count() -
         seconds;
}

// One byte of a token changed.
std::string Changed(std::string token, std::size_t at) {
  token[at] = token[at] == '0' ? '1' : '0';
  return token;
}

class AdminCaptcha : public testing::SiteTest {
 protected:
  void SetUp() override {
    SiteTest::SetUp();
    // Three failures for the name from elsewhere: its logins ask the captcha.
    for (int i = 0; i < 3; ++i)
      Post("/admin/loginchk.asp").Form("username", "admin").Form("password", "guess").RemoteAddress("10.1.0." + std::to_string(i)).Send();
  }
  PageResult Login(Browser& b, const ShownCaptcha& captcha, std::string_view name = "admin",
                   std::string_view password = testing::kAdminPassword) {
    return b.Post("/admin/loginchk.asp")
        .Form("username", name)
        .Form("password", password)
        .Form("captcha", captcha.token)
        .Form("checkcode", captcha.code)
        .RemoteAddress("10.0.0.2")
        .Send();
  }
  ShownCaptcha Fresh() {
    Browser b = NewBrowser();
    return testing::ReadCaptcha(b);
  }
  // The answer says `message`, then shows the login box again: the name
  // typed, no password, and a new picture whose code logs in.
  void ExpectAskedAgain(Browser& b, const PageResult& r, const std::string& message, std::string_view name = "admin") {
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.Cookie("ershou"), nullptr);
    ASSERT_EQ(r.body.rfind(std::string(kStyleLine) + message, 0), 0u) << r.body;
    EXPECT_NE(r.body.find("<form name=\"myform\" method=\"POST\" action=\"loginchk.asp\">"), std::string::npos);
    EXPECT_NE(r.body.find("<input type=\"text\" name=\"username\" size=\"25\" value=\"" + std::string(name) + "\">"),
              std::string::npos);
    EXPECT_NE(r.body.find("<input type=\"password\" name=\"password\" size=\"25\"></td>"), std::string::npos);
    EXPECT_NE(r.body.find("<input type=\"text\" name=\"checkcode\""), std::string::npos);
    EXPECT_NE(r.body.find("看不清，换一张"), std::string::npos);
    const ShownCaptcha again = testing::CaptchaOfPage(b, r.body);
    EXPECT_EQ(again.code.size(), 4u) << r.body;
  }
};

// Each way a token can fail to answer, in the order it is checked, with
// what it spends: only a token this run signed, within its lifetime, and
// with a code typed is spent.
TEST_F(AdminCaptcha, ATokenIsCheckedForItsSignatureBeforeAnythingIsSpent) {
  struct Case {
    const char* name;
    // The captcha sent, and the real one it came from (whose code logs in
    // afterwards when nothing was spent).
    std::function<ShownCaptcha(ShownCaptcha& real)> sent;
    const std::string& message;
    std::size_t spends;
    bool real_logs_in_after;
  };
  const Case cases[] = {
      {"no token", [](ShownCaptcha& real) { return ShownCaptcha{"", real.code}; }, kMissing, 0, true},
      {"no code typed", [](ShownCaptcha& real) { return ShownCaptcha{real.token, ""}; }, kMissing, 0, true},
      {"a byte of the signature changed",
       [](ShownCaptcha& real) { return ShownCaptcha{Changed(real.token, real.token.size() - 1), real.code}; }, kStale,
       0, true},
      {"a byte of the nonce changed", [](ShownCaptcha& real) { return ShownCaptcha{Changed(real.token, 0), real.code}; },
       kStale, 0, true},
      {"a byte of its time changed", [](ShownCaptcha& real) { return ShownCaptcha{Changed(real.token, 42), real.code}; },
       kStale, 0, true},
      {"not a token", [](ShownCaptcha& real) { return ShownCaptcha{"x" + real.token, real.code}; }, kStale, 0, true},
      {"older than its five minutes",
       [](ShownCaptcha& real) {
         const std::string old = IssueCaptchaToken(SecondsAgo(301));
         real = {old, CaptchaTokenCode(old)};
         return real;
       },
       kStale, 0, false},
      {"of an earlier run",
       [](ShownCaptcha& real) {
         StartNewCaptchaRun();
         return real;
       },
       kStale, 0, false},
      {"a wrong code", [](ShownCaptcha& real) { return ShownCaptcha{real.token, real.code == "2000" ? "2001" : "2000"}; },
       kWrong, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ForgetSpentCaptchas();
    ShownCaptcha real = Fresh();
    ASSERT_EQ(real.code.size(), 4u);
    const ShownCaptcha sent = c.sent(real);
    Browser b = NewBrowser();
    const PageResult r = Login(b, sent);
    ASSERT_NO_FATAL_FAILURE(ExpectAskedAgain(b, r, c.message));
    EXPECT_EQ(SpentCaptchaCount(), c.spends);
    Browser owner = NewBrowser();
    const PageResult after = Login(owner, real);
    if (c.real_logs_in_after) {
      EXPECT_EQ(after.status, 302) << after.body;
    } else {
      EXPECT_EQ(after.body.rfind(std::string(kStyleLine) + kStale, 0), 0u) << after.body;
    }
  }
}

// A code answers one login, right or wrong, from any browser or address;
// and a token spent before a restart (a new run, nothing remembered of
// the nonces spent) is refused after it.
TEST_F(AdminCaptcha, ATokenAnswersOneLoginEverywhereAndAcrossARestart) {
  const ShownCaptcha shown = Fresh();
  Browser first = NewBrowser();
  EXPECT_EQ(Login(first, shown).status, 302);
  Browser second = NewBrowser();
  ExpectAskedAgain(second, Login(second, shown), kStale);
  Browser third = NewBrowser();
  ExpectAskedAgain(third, third.Post("/admin/loginchk.asp")
                              .Form("username", "admin")
                              .Form("password", testing::kAdminPassword)
                              .Form("captcha", shown.token)
                              .Form("checkcode", shown.code)
                              .RemoteAddress("10.7.7.7")
                              .Send(),
                   kStale);

  const ShownCaptcha before_restart = Fresh();
  Browser guesser = NewBrowser();
  ExpectAskedAgain(guesser, Login(guesser, {before_restart.token, before_restart.code == "2000" ? "2001" : "2000"}),
                   kWrong);
  StartNewCaptchaRun();
  ForgetSpentCaptchas();
  Browser after = NewBrowser();
  ExpectAskedAgain(after, Login(after, before_restart), kStale);
  EXPECT_EQ(SpentCaptchaCount(), 0u) << "refused unspent";
}

// Forged tokens keep nothing: however many, the store of spent nonces does
// not grow, and a spent token stays spent.
TEST_F(AdminCaptcha, ForgedTokensTakeNoPlaceInTheStore) {
  const ShownCaptcha spent = Fresh();
  Browser owner = NewBrowser();
  ASSERT_EQ(Login(owner, spent).status, 302);
  ASSERT_EQ(SpentCaptchaCount(), 1u);
  const ShownCaptcha real = Fresh();
  for (std::size_t at = 0; at < real.token.size(); at += 3) {
    if (real.token[at] == '.') continue;
    Browser forger = NewBrowser();
    ASSERT_EQ(Login(forger, {Changed(real.token, at), real.code}).body.rfind(std::string(kStyleLine) + kStale, 0), 0u)
        << at;
  }
  EXPECT_EQ(SpentCaptchaCount(), 1u);
  Browser replay = NewBrowser();
  EXPECT_EQ(Login(replay, spent).body.rfind(std::string(kStyleLine) + kStale, 0), 0u);
  Browser b = NewBrowser();
  EXPECT_EQ(Login(b, real).status, 302) << "nothing of it was spent";
}

// Two tabs of one browser, each shown its own picture: each logs in with
// its own code, once.
TEST_F(AdminCaptcha, EachPictureOfABrowserAnswersItsOwnForm) {
  Browser b = NewBrowser();
  ExpectAskedAgain(b, Login(b, {}), kMissing);  // the browser is marked
  const PageResult tab1 = b.Get("/admin/login.asp").Send();
  const PageResult tab2 = b.Get("/admin/login.asp").Send();
  const ShownCaptcha one = testing::CaptchaOfPage(b, tab1.body);
  const ShownCaptcha two = testing::CaptchaOfPage(b, tab2.body);
  ASSERT_EQ(one.code.size(), 4u) << tab1.body;
  ASSERT_EQ(two.code.size(), 4u);
  ASSERT_NE(one.token, two.token);
  // The second tab first, then the first; the device cookie the first
  // login gives is dropped so that the second meets the captcha too.
  EXPECT_EQ(Login(b, two).status, 302);
  b.Forget("ershoudevice");
  EXPECT_EQ(Login(b, one).status, 302);
  b.Forget("ershoudevice");
  ExpectAskedAgain(b, Login(b, two), kStale);
  ExpectAskedAgain(b, Login(b, one), kStale);
}

// A new browser after the name's failures: its form has no code field; its
// right login is asked the code, under the message, in the form it types
// it into; the name it typed is kept, escaped, the password never.
TEST_F(AdminCaptcha, ANewBrowserTypesTheCodeIntoTheAnswersOwnForm) {
  Browser b = NewBrowser();
  const PageResult form = b.Get("/admin/login.asp").Send();
  EXPECT_EQ(form.body.find("checkcode"), std::string::npos);
  const PageResult asked = Login(b, {}, " ADMIN ");
  ASSERT_NO_FATAL_FAILURE(ExpectAskedAgain(b, asked, kMissing, " ADMIN "));
  EXPECT_EQ(asked.body.find(testing::kAdminPassword), std::string::npos);
  const PageResult r = Login(b, testing::CaptchaOfPage(b, asked.body), " ADMIN ");
  EXPECT_EQ(r.status, 302) << r.body;
  EXPECT_EQ(b.Get("/admin/cookies.asp").Send().status, 200);

  // A name that is markup is kept as text in its attribute.
  for (int i = 0; i < 3; ++i)
    Post("/admin/loginchk.asp").Form("username", "x\"><b>'").Form("password", "guess").RemoteAddress("10.2.0." + std::to_string(i)).Send();
  Browser other = NewBrowser();
  const PageResult marked = Login(other, {}, "x\"><b>'", "pa<ss>\"word");
  ExpectAskedAgain(other, marked, kMissing, "x&quot;&gt;&lt;b&gt;&#39;");
  EXPECT_EQ(marked.body.find("pa<ss>"), std::string::npos);
  EXPECT_EQ(marked.body.find("pa&lt;ss"), std::string::npos);
}

// A wrong password with the right code: the failure as before, the
// picture spent, and the form it links to shows the captcha.
TEST_F(AdminCaptcha, AWrongPasswordWithTheRightCodeFailsAsBefore) {
  Browser b = NewBrowser();
  const PageResult r = Login(b, Fresh(), "admin", "wrong");
  EXPECT_EQ(r.body, std::string(kStyleLine) + kFailed);
  EXPECT_EQ(SpentCaptchaCount(), 1u);
  const PageResult form = b.Get("/admin/login.asp").Send();
  EXPECT_EQ(testing::CaptchaOfPage(b, form.body).code.size(), 4u) << form.body;
  // Another name is not asked.
  testing::AddAdministrator(*this, "other", "other-pw");
  EXPECT_EQ(Login(b, {}, "other", "other-pw").status, 302);
}

// A browser that keeps no cookies can hold no login state: every login box
// (the form with or without the captcha, an answer asking the code) has
// the note that says so, which its script shows when a test cookie does
// not stay (the browser test sees it shown).
TEST_F(AdminCaptcha, EveryLoginBoxCarriesTheNoteForABrowserWithoutCookies) {
  Browser b = NewBrowser();
  const PageResult plain = b.Get("/admin/login.asp").Send();
  const PageResult asked = Login(b, {});
  const PageResult marked = b.Get("/admin/login.asp").Send();
  for (const PageResult* r : {&plain, &asked, &marked}) {
    EXPECT_NE(r->body.find("<tr id=\"cookienote\" style=\"display:none\">"), std::string::npos) << r->body;
    EXPECT_NE(r->body.find("登陆需要保存Cookie，请允许浏览器保存Cookie后重新登陆！"), std::string::npos);
    EXPECT_NE(r->body.find("navigator.cookieEnabled"), std::string::npos);
  }
}

}  // namespace
}  // namespace tarvenix
