// The login check: the failed-login counter in the cookie, the lookup of the
// cleaned name, the one update of the member's row and the login state.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "includes/errdick.h"
#include "includes/login_state.h"
#include "includes/member_password.h"
#include "pages/members/member_rows.h"
#include "support/site_fixture.h"

namespace tarvenix {
namespace {

using testing::KeyValues;
using testing::PageResult;

// Posts names and passwords to /loginchk.asp and checks the answer, the dick cookie and the rows
// of [user] against each other. A table of LoginCase values feeds one TEST_P body, which branches
// on the expected Outcome; the LoginCheck tests after it cover sequences and races that a single
// post can't show. SetUp inserts the members before a post is made and the rows are read back
// after it, so a changed counter comes from that login.
std::string Message(int64_t id) { return std::string(ErrdickMessage(id)); }

// Searching goes on one character after the last hit, so overlapping hits count too: "aa" is found
// twice in "aaa".
int CountOf(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The answers differ in the cookie: LoggedIn replaces it with the login state, Missed with the
// raised errs alone, and Refused sends none, so the browser keeps the count it had.
enum class Outcome { LoggedIn, Missed, Refused };

struct LoginCase {
  const char* name;
  const char* username;  // as posted
  const char* password;
  const char* errs;          // the cookie's errs; "" for no cookie
  bool logged_in_before;     // the browser holds a member login state
  Outcome outcome;
  const char* as_stored;     // LoggedIn: the name the cookie carries
  std::vector<int> messages; // in the answer, in this order
  const char* new_errs;      // Missed: the count written
  friend void PrintTo(const LoginCase& c, std::ostream* os) { *os << c.name; }
};

class Login : public testing::SiteTest, public ::testing::WithParamInterface<LoginCase> {
 protected:
  void SetUp() override {
    SiteTest::SetUp();
    Db().Execute("UPDATE config SET jf_3 = 7");
    // Starting counters other than zero show that a login adds to them and doesn't set them.
    zhang_ = InsertMember("Zhang", "secret1", {{"jf", 100}, {"dlcs", 4}});
    chinese_ = InsertMember("张三", "mima-1");
    quoted_ = InsertMember("o‘brien", "pw");
  }
  int64_t zhang_ = 0, chinese_ = 0, quoted_ = 0;
};

TEST_P(Login, CountsChecksAndRecords) {
  const LoginCase& c = GetParam();
  auto call = Post("/loginchk.asp").Form("username", c.username).Form("password", c.password).Form("I2", "用户登陆");
  KeyValues cookie;
  if (c.logged_in_before) cookie = MemberLoginKeys("other", "99");
  if (*c.errs) cookie.emplace_back("errs", c.errs);
  if (!cookie.empty()) call.CookieKeys("dick", cookie);
  const PageResult r = call.Send();

  const std::string rows_before = "jf=100 dlcs=4";
  const std::string zhang_row = Scalar("SELECT 'jf=' || jf || ' dlcs=' || dlcs FROM [user] WHERE id = ?", {zhang_}).Text();
  const testing::SetCookie* dick = r.Cookie("dick");

  switch (c.outcome) {
    case Outcome::LoggedIn: {
      EXPECT_EQ(r.status, 302);
      EXPECT_EQ(r.location, "index.asp");
      ASSERT_NE(dick, nullptr);
      // The row is looked up by the stored spelling, so a post of zHANG must come back with a
      // cookie for Zhang.
      const Variant id = Scalar("SELECT id FROM [user] WHERE username = ?", {c.as_stored});
      const KeyValues expected = MemberLoginKeys(c.as_stored, id.Text());
      KeyValues got = dick->keys;
      // Sorting both lists leaves the order of the cookie's keys free, while a missing or extra
      // key still fails.
      std::sort(got.begin(), got.end());
      KeyValues want = expected;
      std::sort(want.begin(), want.end());
      EXPECT_EQ(got, want);  // errs and any earlier state gone
      EXPECT_TRUE(dick->HasAttribute("HttpOnly"));
      EXPECT_TRUE(dick->HasAttribute("SameSite=Lax"));
      // Zhang goes from 4 to 5 and from 100 to 107, the others from 0 to 1 and from 0 to 7, since
      // jf_3 is 7. A second update in one login would show here as 6 or 2.
      EXPECT_EQ(Scalar("SELECT dlcs FROM [user] WHERE id = ?", {id}).Integer(),
                id.Integer() == zhang_ ? 5 : 1);
      EXPECT_EQ(Scalar("SELECT jf FROM [user] WHERE id = ?", {id}).Integer(), id.Integer() == zhang_ ? 107 : 7);
      EXPECT_TRUE(testing::IsAboutNow(Scalar("SELECT zcdata FROM [user] WHERE id = ?", {id})));
      EXPECT_EQ(r.body, "");
      break;
    }
    case Outcome::Missed:
      EXPECT_EQ(r.status, 200);
      ASSERT_NE(dick, nullptr);
      EXPECT_EQ(dick->keys, (KeyValues{{"errs", c.new_errs}}));
      EXPECT_EQ(zhang_row, rows_before);
      break;
    case Outcome::Refused:
      EXPECT_EQ(r.status, 200);
      EXPECT_EQ(dick, nullptr);  // the counter stays as it was
      EXPECT_EQ(zhang_row, rows_before);
      break;
  }
  if (c.outcome != Outcome::LoggedIn) {
    std::size_t at = 0;
    for (int id : c.messages) {
      // The search starts where the last message was found, so {3, 7} passes only with 3 ahead of
      // 7. A message that isn't there sets at to npos, and the searches after it fail too.
      at = r.body.find(Message(id), at);
      EXPECT_NE(at, std::string::npos) << "message " << id;
    }
    // A message brings its own error frame, so two messages mean two titles.
    EXPECT_EQ(CountOf(r.body, "<title>错误页面</title>"), static_cast<int>(c.messages.size()));
    // Zhang starts with dlcs 4 and has to be left out; the other members start at 0, so a hit
    // means a miss was counted as a login.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM [user] WHERE dlcs > 0 AND id <> ?", {zhang_}), 0);
  }
  EXPECT_EQ(r.body.find("secret1"), std::string::npos);
  EXPECT_EQ(ErrorLog(), "");
}

// The limit is 10000 misses: errs 10000 is still checked and can reach 10001, and from there on
// even the right password is refused. A count too long for 64 bits is refused too, while abc
// counts as 0 and becomes 1. Message 3 comes ahead of 7 when an unknown name holds an apostrophe
// or Chinese characters; members with such names log in.
INSTANTIATE_TEST_SUITE_P(
    Cases, Login,
    ::testing::Values(
        LoginCase{"exact", "Zhang", "secret1", "", false, Outcome::LoggedIn, "Zhang", {}, ""},
        LoginCase{"blanks_around_name", "  Zhang ", "secret1", "", false, Outcome::LoggedIn, "Zhang", {}, ""},
        LoginCase{"other_letter_case", "zHANG", "secret1", "", false, Outcome::LoggedIn, "Zhang", {}, ""},
        LoginCase{"counter_cleared_by_login", "Zhang", "secret1", "37", false, Outcome::LoggedIn, "Zhang", {}, ""},
        LoginCase{"limit_itself_still_checked", "Zhang", "secret1", "10000", false, Outcome::LoggedIn, "Zhang", {},
                  ""},
        LoginCase{"chinese_member", "张三", "mima-1", "", false, Outcome::LoggedIn, "张三", {}, ""},
        LoginCase{"apostrophe_becomes_left_quote", "o'brien", "pw", "", false, Outcome::LoggedIn, "o‘brien", {},
                  ""},
        LoginCase{"wrong_password", "Zhang", "secret2", "", false, Outcome::Missed, "", {7}, "1"},
        LoginCase{"password_blanks_count", "Zhang", " secret1", "", false, Outcome::Missed, "", {7}, "1"},
        LoginCase{"password_case_counts", "Zhang", "SECRET1", "", false, Outcome::Missed, "", {7}, "1"},
        LoginCase{"unknown_name", "nobody", "secret1", "", false, Outcome::Missed, "", {7}, "1"},
        LoginCase{"empty_fields", "", "", "", false, Outcome::Missed, "", {7}, "1"},
        LoginCase{"counter_raised", "Zhang", "x", "41", false, Outcome::Missed, "", {7}, "42"},
        LoginCase{"miss_at_limit", "Zhang", "x", "10000", false, Outcome::Missed, "", {7}, "10001"},
        LoginCase{"unreadable_counter_counts_from_zero", "Zhang", "x", "abc", false, Outcome::Missed, "", {7}, "1"},
        LoginCase{"unknown_apostrophe_name", "d'arcy", "pw", "", false, Outcome::Missed, "", {3, 7}, "1"},
        LoginCase{"chinese_unknown_name", "李四", "pw", "2", false, Outcome::Missed, "", {3, 7}, "3"},
        LoginCase{"miss_logs_member_out", "Zhang", "wrong", "", true, Outcome::Missed, "", {7}, "1"},
        LoginCase{"inner_blank", "Zh ang", "secret1", "5", false, Outcome::Refused, "", {2}, ""},
        LoginCase{"name_character", "Zhang;", "secret1", "", false, Outcome::Refused, "", {2}, ""},
        LoginCase{"over_limit", "Zhang", "secret1", "10001", false, Outcome::Refused, "", {8}, ""},
        LoginCase{"far_over_limit", "Zhang", "secret1", "99999999999999999999999", false, Outcome::Refused, "",
                  {8}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

using LoginCheck = testing::SiteTest;

// A row that still holds plain text is compared without regard to letter case, so oldPASS opens
// OldPass. The hash is then made from what was typed, not from the stored text, which is why
// OldPass stops working.
TEST_F(LoginCheck, PasswordKeptAsTextIsReplacedByItsHashAtLogin) {
  const int64_t id = InsertMember("wang", "unused");
  Db().Execute("UPDATE [user] SET password = 'OldPass' WHERE id = ?", {id});

  const PageResult r = Post("/loginchk.asp").Form("username", "wang").Form("password", "oldPASS").Send();
  ASSERT_EQ(r.status, 302);
  const Variant stored = Scalar("SELECT password FROM [user] WHERE id = ?", {id});
  EXPECT_TRUE(stored.Text().starts_with("$argon2id$"));
  // From now on the password matches only as typed at that login.
  EXPECT_TRUE(CheckMemberPassword("oldPASS", stored).matches);
  EXPECT_FALSE(CheckMemberPassword("OldPass", stored).matches);
  EXPECT_EQ(Post("/loginchk.asp").Form("username", "wang").Form("password", "OldPass").Send().status, 200);
  EXPECT_EQ(Post("/loginchk.asp").Form("username", "wang").Form("password", "oldPASS").Send().status, 302);
  EXPECT_EQ(Scalar("SELECT dlcs FROM [user] WHERE id = ?", {id}).Integer(), 2);
}

// The Browser carries its cookies from one post to the next, so the count can be followed through
// misses, a login and another miss: 1, 2, gone, 1.
TEST_F(LoginCheck, CounterRunsInTheBrowserAndStartsAgainAfterALogin) {
  InsertMember("li", "pass-li");
  testing::Browser browser = NewBrowser();
  auto attempt = [&](const char* password) {
    return browser.Post("/loginchk.asp").Form("username", "li").Form("password", password).Send();
  };
  attempt("a");
  attempt("b");
  EXPECT_EQ(browser.CookieKey("dick", "errs"), "2");
  EXPECT_EQ(attempt("pass-li").status, 302);
  EXPECT_EQ(browser.CookieKey("dick", "errs"), "");
  EXPECT_EQ(browser.Get("/usercookies.asp").Send().status, 200);  // the state is accepted
  attempt("c");
  EXPECT_EQ(browser.CookieKey("dick", "errs"), "1");
  // The miss wrote a cookie with errs alone, which ended the login, so the member page redirects
  // again.
  EXPECT_EQ(browser.Get("/usercookies.asp").Send().status, 302);
}

// If the posted nobody won, the answer would be the 200 page with message 7.
TEST_F(LoginCheck, QueryStringValuesWinOverPostedFields) {
  InsertMember("zhao", "pw-zhao");
  const PageResult r = Post("/loginchk.asp").Query("username", "zhao").Form("username", "nobody")
                           .Form("password", "pw-zhao").Send();
  EXPECT_EQ(r.status, 302);
}

// Four logins to one row at once: if the counters were read and written back in separate steps,
// two threads could both read 0 and write 1, and a login would be lost.
TEST_F(LoginCheck, ConcurrentLoginsLoseNoCount) {
  Db().Execute("UPDATE config SET jf_3 = 3");
  const int64_t id = InsertMember("chen", "pw-chen");
  constexpr int kLogins = 4;
  std::atomic<int> redirected = 0;
  std::vector<std::thread> threads;
  for (int i = 0; i < kLogins; ++i) {
    threads.emplace_back([&] {
      HttpRequest request = Post("/loginchk.asp").Form("username", "chen").Form("password", "pw-chen").Build();
      if (Send(request).status == 302) ++redirected;
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(redirected, kLogins);
  EXPECT_EQ(Scalar("SELECT dlcs FROM [user] WHERE id = ?", {id}).Integer(), kLogins);
  EXPECT_EQ(Scalar("SELECT jf FROM [user] WHERE id = ?", {id}).Integer(), 3 * kLogins);
}

}  // namespace
}  // namespace tarvenix
