// The guestbook entry handler: the interval kept in `dick`, the length
// tests in their order, the one row it stores, the poster's name only from
// a signed login state, and a login that survives the post.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/site_fixture.h"

namespace tarvenix {
namespace {

// Posts entries to the handler and compares the whole answer with one of four fixed texts, then
// checks the rows of gbook, the dick cookie and the error log. Two intervals are tested apart: one
// travels in the cookie as reg1, the other is held in the server for an address and for a member.
// The interval is tested before the text, so a post that comes too soon gets that answer whatever
// it contains. Posts that carry no cookie meet the server's interval alone, which is how most of
// the later tests reach it.
std::string Script(std::string_view statements) {
  return "<script language=JavaScript>\r" + std::string(statements) + "</script>";
}
// The success answer is a script and a refresh tag together. Tests compare the full body, so a
// change to either part shows.
const std::string kStored =
    Script("alert('留言成功，需要管理员回复后才可以显示在网站上！');window.location='gbook.asp'") +
    "<meta http-equiv=\"refresh\" content=\"3;URL=gbook.asp?ts=1\">";
const std::string kTooSoon = Script("alert('你的留言间隔是60秒，请等会再次发布！');history.back()");
const std::string kTooLong = Script("alert('留言内容太多，请简单填写！');history.back()");
const std::string kEmpty = Script("alert('你没有填写留言内容！');history.back()");

// Counts repeats, not bytes: a hundred Chinese characters take far more than a hundred bytes and
// must still pass the length test.
std::string Repeat(std::string_view s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

class GuestbookPost : public testing::SiteTest {
 protected:
  // Local time `offset` from now, in the stored form.
  std::string LocalTime(std::string_view offset) {
    // SQLite applies its modifiers from left to right, first the local time and then the offset,
    // such as "-50 seconds". The result has the form that reg1 is kept in.
    return Scalar("SELECT datetime('now', 'localtime', ?)", {std::string(offset)}).Text();
  }
  int64_t Rows() { return Count("SELECT COUNT(*) FROM gbook"); }
};

TEST_F(GuestbookPost, FirstPostStoresOneUnansweredRowAndRemembersTheTime) {
  // The blanks around the text are to be cut off, while the line break inside it is to stay.
  const testing::PageResult r = Post("/gbookchk.asp").Form("gbook", "0").Form("memo", "  有问题\r\n请回复  ").Send();
  EXPECT_EQ(r.body, kStored);
  ASSERT_EQ(Rows(), 1);
  EXPECT_EQ(Scalar("SELECT hf FROM gbook").Integer(), 0);
  EXPECT_EQ(Scalar("SELECT username FROM gbook").Text(), "");
  EXPECT_EQ(Scalar("SELECT lx FROM gbook").Integer(), 0);
  EXPECT_EQ(Scalar("SELECT gbook1 FROM gbook").Text(), "有问题\r\n请回复");
  // NULL, not an empty text, marks an entry without an answer.
  EXPECT_TRUE(Scalar("SELECT gbook2 FROM gbook").IsNull());
  // The check below holds when datetime() gives the value back unchanged, which proves the stored
  // form. In that fixed-width form, comparing as text is comparing by time.
  const std::string reg1 = r.CookieKey("dick", "reg1");
  // The stored form, taken after the row: the same second or a later one.
  EXPECT_EQ(Scalar("SELECT datetime(?) = ? AND ? >= fbsj FROM gbook", {reg1, reg1, reg1}).Integer(), 1) << reg1;
  EXPECT_EQ(ErrorLog(), "");
}

struct IntervalCase {
  const char* name;
  const char* reg1_offset;  // "" for a value that is no date
  bool stored;
  friend void PrintTo(const IntervalCase& c, std::ostream* os) { *os << c.name; }
};

class GuestbookInterval : public GuestbookPost, public ::testing::WithParamInterface<IntervalCase> {};

TEST_P(GuestbookInterval, HoldsEachBrowserToOnePostAMinute) {
  const IntervalCase& c = GetParam();
  // An empty offset stands for a value that cannot be read as a time.
  const std::string reg1 = *c.reg1_offset ? LocalTime(c.reg1_offset) : "not a time";
  const testing::PageResult r =
      Post("/gbookchk.asp").CookieKeys("dick", {{"reg1", reg1}}).Form("gbook", "1").Form("memo", "你好").Send();
  EXPECT_EQ(r.body, c.stored ? kStored : kTooSoon);
  EXPECT_EQ(Rows(), c.stored ? 1 : 0);
  // A refused post sets no cookie, so trying again too early does not push the waiting time
  // further out.
  EXPECT_EQ(r.Cookie("dick") != nullptr, c.stored);
  EXPECT_EQ(ErrorLog(), "");
}

// The 50 seconds leave room for a slow run before the limit of 60, and 61 can only grow older. A
// time ahead of the clock holds the post back, while an unreadable one counts as no earlier post.
INSTANTIATE_TEST_SUITE_P(Cases, GuestbookInterval,
                         ::testing::Values(IntervalCase{"fifty_seconds_back", "-50 seconds", false},
                                           IntervalCase{"sixty_one_seconds_back", "-61 seconds", true},
                                           IntervalCase{"an_hour_ahead", "+1 hour", false},
                                           IntervalCase{"unreadable", "", true}),
                         [](const ::testing::TestParamInfo<IntervalCase>& info) {
                           return std::string(info.param.name);
                         });

struct TextCase {
  const char* name;
  std::string kind;
  std::string memo;
  // The address matters as well as the text: a case that expects storage has to point to kStored
  // itself.
  const std::string* answer;  // nullptr: the empty answer of a failure
  std::string stored_text;    // gbook1 of the row stored
  friend void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }
};

class GuestbookText : public GuestbookPost, public ::testing::WithParamInterface<TextCase> {};

// The text is checked as it is stored: trimmed, and without the hint that
// the form's text area once held as its content.
TEST_P(GuestbookText, ChecksTheStoredTextAndTheKind) {
  const TextCase& c = GetParam();
  const testing::PageResult r = Post("/gbookchk.asp").Form("gbook", c.kind).Form("memo", c.memo).Send();
  EXPECT_EQ(r.body, c.answer ? *c.answer : "");
  // Compares pointers, not texts.
  const bool stored = c.answer == &kStored;
  // Stops on a wrong count, so that the text below is read from a row that exists.
  ASSERT_EQ(Rows(), stored ? 1 : 0);
  if (stored) {
    EXPECT_EQ(Scalar("SELECT gbook1 FROM gbook").Text(), c.stored_text);
  }
  EXPECT_EQ(r.Cookie("dick") != nullptr, stored);
  // Text the visitor can correct gets a message and no log line. A kind that cannot be used gets
  // an empty answer and one line.
  EXPECT_EQ(ErrorLogEntries().size(), c.answer ? 0u : 1u) << ErrorLog();
}

// The same sentence that the form now shows as a placeholder. Sent as content, it is cut from the
// front before the text is measured.
const std::string kHint = "有什么问题可以直接在此发布留言信息！";

// The limit applies to what is left after trimming: two blanks, 100 letters and one more blank are
// 103 characters, yet stored as 100. In the same way 100 characters after the hint still fit,
// while 101 without it do not. For the kind, letters, nothing and a fraction all fail.
INSTANTIATE_TEST_SUITE_P(
    Cases, GuestbookText,
    ::testing::Values(
        TextCase{"hundred_characters", "0", Repeat("留", 100), &kStored, Repeat("留", 100)},
        TextCase{"hundred_and_one", "0", Repeat("留", 100) + "x", &kTooLong, ""},
        TextCase{"hundred_between_blanks", "0", "  " + Repeat("a", 100) + " ", &kStored, Repeat("a", 100)},
        TextCase{"empty", "0", "", &kEmpty, ""}, TextCase{"blanks_only", "0", "   ", &kEmpty, ""},
        TextCase{"the_hint_alone", "0", kHint, &kEmpty, ""},
        TextCase{"the_hint_and_blanks", "0", " " + kHint + "   ", &kEmpty, ""},
        TextCase{"a_question_after_the_hint", "0", kHint + " 几点开门？", &kStored, "几点开门？"},
        TextCase{"a_hundred_after_the_hint", "0", kHint + Repeat("留", 100), &kStored, Repeat("留", 100)},
        TextCase{"kind_two_is_kept", "2", "问", &kStored, "问"}, TextCase{"kind_letters", "x", "问", nullptr, ""},
        TextCase{"kind_empty", "", "问", nullptr, ""}, TextCase{"kind_fraction", "1.5", "问", nullptr, ""}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

// No memo is sent, so if the text were tested first the answer would be the one for an empty text.
TEST_F(GuestbookPost, IntervalComesBeforeTheTextTests) {
  const testing::PageResult r =
      Post("/gbookchk.asp").CookieKeys("dick", {{"reg1", LocalTime("-10 seconds")}}).Form("gbook", "0").Send();
  EXPECT_EQ(r.body, kTooSoon);
}

TEST_F(GuestbookPost, KindTwoIsStoredAsTwo) {
  // The blanks around the 2 do not count against it, unlike the letters and the fraction among the
  // cases above.
  Post("/gbookchk.asp").Form("gbook", " 2 ").Form("memo", "问").Send();
  EXPECT_EQ(Scalar("SELECT lx FROM gbook").Integer(), 2);
}

TEST_F(GuestbookPost, SignedMemberIsNamedAndStaysLoggedIn) {
  const int64_t id = InsertMember("zhang", "secret1");
  // The browser carries its cookies from one request to the next, so the post uses the login that
  // loginchk.asp really gave.
  testing::Browser browser = NewBrowser();
  ASSERT_EQ(browser.Post("/loginchk.asp").Form("username", "zhang").Form("password", "secret1").Send().location,
            "index.asp");
  const testing::PageResult r = browser.Post("/gbookchk.asp").Form("gbook", "1").Form("memo", "投诉").Send();
  EXPECT_EQ(r.body, kStored);
  EXPECT_EQ(Scalar("SELECT username FROM gbook").Text(), "zhang");
  // The handler sets dick again to add reg1, and the id in it must come through.
  EXPECT_EQ(browser.CookieKey("dick", "id"), std::to_string(id));
  EXPECT_NE(browser.CookieKey("dick", "reg1"), "");
  // A member page still takes the login, and a second post is held back.
  EXPECT_EQ(browser.Get("/user.asp").Send().location, "");
  EXPECT_EQ(browser.Post("/gbookchk.asp").Form("gbook", "1").Form("memo", "再问").Send().body, kTooSoon);
}

// A cookie that is set again replaces the old one as a whole, so any key the handler left out
// would be lost to the browser.
TEST_F(GuestbookPost, WritesBackEveryKeyTheCookieCarried) {
  testing::KeyValues keys = MemberLoginKeys("zhang", "7");
  // Not one of the login's own keys, so the test also covers a key that the handler has no use
  // for.
  keys.emplace_back("errs", "2");
  const testing::PageResult r =
      Post("/gbookchk.asp").CookieKeys("dick", keys).Form("gbook", "0").Form("memo", "问").Send();
  ASSERT_EQ(r.body, kStored);
  for (const auto& [key, value] : keys) EXPECT_EQ(r.CookieKey("dick", key), value) << key;
  EXPECT_NE(r.CookieKey("dick", "reg1"), "");
}

TEST_F(GuestbookPost, OnlyASignedLoginOfThisHostNamesThePoster) {
  const int64_t id = InsertMember("zhang", "secret1");
  struct Case {
    const char* name;
    testing::KeyValues keys;
  };
  // Carries the right name and id, but made for another host.
  testing::KeyValues other_host = MemberLoginKeys("zhang", std::to_string(id), "other.example");
  // The first case has the same name and id with no signature at all. Both posts are treated as a
  // visitor's and leave the name empty.
  for (const Case& c : {Case{"unsigned", {{"username", "zhang"}, {"id", std::to_string(id)}, {"domain", "localhost"}}},
                        Case{"signed_for_another_host", other_host}}) {
    // Clears the row of the round before, as the SELECT below has no condition. The server's
    // interval is not in this table, which is why each round needs its own address.
    Db().Execute("DELETE FROM gbook");
    // Each from an address of its own, past the server's interval.
    Post("/gbookchk.asp").RemoteAddress(c.name == std::string("unsigned") ? "10.0.0.1" : "10.0.0.2")
        .CookieKeys("dick", c.keys).Form("gbook", "0").Form("memo", "问").Send();
    EXPECT_EQ(Scalar("SELECT username FROM gbook").Text(), "") << c.name;
  }
}

// An Origin that is not this site ends the request with an empty answer, before a row or a cookie
// is written.
TEST_F(GuestbookPost, PostFromAnotherSiteStoresNothing) {
  const testing::PageResult r =
      Post("/gbookchk.asp").Header("Origin", "http://evil.example").Form("gbook", "0").Form("memo", "问").Send();
  EXPECT_EQ(r.body, "");
  EXPECT_EQ(Rows(), 0);
  EXPECT_EQ(r.Cookie("dick"), nullptr);
}


// ---- The interval held in the server ----

TEST_F(GuestbookPost, AFloodWithoutCookiesStoresOneEntryAMinuteForAnAddress) {
  // A post that fails its tests does not use the turn.
  EXPECT_EQ(Post("/gbookchk.asp").Form("gbook", "0").Form("memo", "").Send().body, kEmpty);
  // Neither this failure nor the one before may start the interval, or the first proper post below
  // would be held back.
  EXPECT_EQ(Post("/gbookchk.asp").Form("gbook", "x").Form("memo", "问").Send().body, "");
  EXPECT_EQ(Post("/gbookchk.asp").Form("gbook", "0").Form("memo", "第一").Send().body, kStored);
  // Each post starts without cookies, so reg1 cannot be what holds it. The refusals set no cookie
  // either.
  for (int i = 0; i < 30; ++i) {
    const testing::PageResult r = Post("/gbookchk.asp").Form("gbook", "0").Form("memo", "刷屏").Send();
    ASSERT_EQ(r.body, kTooSoon) << i;
    ASSERT_EQ(r.Cookie("dick"), nullptr);
  }
  // Within the interval even an empty text gets the interval answer.
  EXPECT_EQ(Post("/gbookchk.asp").Form("gbook", "0").Form("memo", "").Send().body, kTooSoon);
  EXPECT_EQ(Rows(), 1);
  // Another address has a turn of its own, even in the middle of the first one's interval.
  EXPECT_EQ(Post("/gbookchk.asp").RemoteAddress("10.0.0.2").Form("gbook", "0").Form("memo", "别处").Send().body,
            kStored);
  EXPECT_EQ(Rows(), 2);
}

// The first post uses the turn of zhang and of 10.0.0.1. The second is then held for the member
// and the third for the address. The fourth is stored, which also shows that li's refused post did
// not use up li's turn.
TEST_F(GuestbookPost, AMemberIsHeldFromEveryAddressAndAnAddressForEveryMember) {
  const std::string zhang = std::to_string(InsertMember("zhang", "secret1"));
  const std::string li = std::to_string(InsertMember("li", "secret2"));
  // Each call carries a new login cookie without reg1, so the server's interval alone decides.
  const auto post = [&](std::string_view member, std::string_view id, std::string_view address) {
    return Post("/gbookchk.asp").MemberLogin(member, id).RemoteAddress(address).Form("gbook", "0").Form("memo", "问")
        .Send().body;
  };
  EXPECT_EQ(post("zhang", zhang, "10.0.0.1"), kStored);
  EXPECT_EQ(post("zhang", zhang, "10.0.0.2"), kTooSoon);
  EXPECT_EQ(post("li", li, "10.0.0.1"), kTooSoon);
  EXPECT_EQ(post("li", li, "10.0.0.3"), kStored);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM gbook"), 2);
}

// With 0 seconds three posts in a row from one address are stored. They carry no reg1, so the
// cookie's interval does not come into it.
TEST_F(GuestbookPost, TheServersIntervalIsASetting) {
  SetInstallation("GuestbookSeconds", "0");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Post("/gbookchk.asp").Form("gbook", "0").Form("memo", "问").Send().body, kStored);
  EXPECT_EQ(Rows(), 3);
}

}  // namespace
}  // namespace tarvenix
