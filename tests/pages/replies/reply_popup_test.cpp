// The reply popups xinxi_hf and xinxi_hf1: which requests store a reply,
// what every refusal answers, and that a reply and its count go together.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "pages/manage/manage_fixture.h"

namespace tarvenix {
namespace {

using testing::Has;
using testing::KeyValues;
using testing::PageResult;

// Tests compare whole bodies with strings ending in this, so its line end counts too. It must be
// defined before the strings below: globals of one source file are initialised from top to bottom.
const std::string kClose = "<body onLoad=\"setTimeout(window.close, 1000)\">\r\n";
const std::string kStored = "<li>回复成功！" + kClose;
const std::string kBadId = "<li>参数错误！" + kClose;
const std::string kTooShort = "<li>恢复内容没有填写！" + kClose;
// The answer to a reply with a valid login that comes from a foreign Origin. Unlike kLoginOffer it
// has no link and closes the popup by itself.
const std::string kNotLoggedIn = "<br><li>你还没有登陆！" + kClose;
// A visitor is offered the login page, in the window that opened the popup;
// the popup stays open until the visitor chooses.
const std::string kLoginOffer =
    "<br><li style=\"font-size: 12px\">你还没有登陆！<a href=\"login.asp\" target=\"_blank\" "
    "onclick=\"if (window.opener &amp;&amp; !window.opener.closed) { window.opener.location.href = 'login.asp'; "
    "window.opener.focus(); window.close(); return false; }\">请先登陆</a></li>\r\n";

// Each test starts with one notice that has no replies yet. Replies are sent as zhang unless a
// test builds its own request.
class ReplyPopup : public testing::ManageTest {
 protected:
  void SetUp() override {
    ManageTest::SetUp();
    // Kept as text because it is used as text below: in query strings, in expected form actions
    // and as a bound SQL value.
    notice = std::to_string(InsertNotice("li", {{"yz", 1}}));
  }
  // Sends a complete reply: id and mode go in the query, the text in the form body, and the login
  // is valid. A refusal seen through this helper therefore comes from the id, the text or the
  // interval, not from the login.
  PageResult Reply(std::string_view page, std::string_view id, std::string_view text) {
    return Post(page).Query("id", id).Query("dick", "chk").Form("neirong", text).MemberLogin("zhang", zhang_id).Send();
  }
  // Counts the whole table rather than one notice's replies, so a row stored under an unexpected
  // id shows up as well.
  int64_t Replies() { return Count("SELECT COUNT(*) FROM hf"); }
  // The counter column on the fixture's notice. Tests read it beside Replies(), because a reply
  // row and its count must change together or not at all.
  int64_t Counted() { return Scalar("SELECT hfcs FROM xinxi WHERE id = ?", {notice}).Integer(); }

  std::string notice;
};

TEST_F(ReplyPopup, AReplyIsStoredTrimmedCountedAndShownOnTheNotice) {
  SetInstallation("ReplySeconds", "0");  // the store alone, without the interval
  for (const char* page : {"/xinxi_hf.asp", "/xinxi_hf1.asp"}) {
    SCOPED_TRACE(page);
    // The id is padded with blanks as well as the text. Both pages run against the same notice, so
    // the totals below are 2, one from each popup.
    EXPECT_EQ(Reply(page, "  " + notice + "  ", "  好的  ").body, kStored);
  }
  EXPECT_EQ(Replies(), 2);
  EXPECT_EQ(Counted(), 2);
  // Matches the id and text exactly, so a row that kept its outer blanks would be missed and the
  // count would fall below 2.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM hf WHERE xxid = ? AND username = 'zhang' AND neirong = '好的'", {notice}), 2);
  const PageResult shown = Get("/xinfo.asp").Query("dick", notice).Send();
  EXPECT_TRUE(Has(shown.body, "该信息由<font color=\"#CC0000\">zhang</font>"));
  EXPECT_TRUE(Has(shown.body, "好的"));
  EXPECT_EQ(ErrorLog(), "");
}

TEST_F(ReplyPopup, TwoCharactersAreEnoughAndOnlyBlanksAreTrimmed) {
  SetInstallation("ReplySeconds", "0");
  struct Case {
    const char* posted;
    const char* stored;
  };
  // The minimum of two characters applies after trimming, and trimming takes spaces alone. "\r\n"
  // is two characters and passes, the two inner blanks of "a  b" stay, and the tabs around 好 are
  // stored.
  const Case cases[] = {{"好的", "好的"}, {"\r\n", "\r\n"}, {"  a  b  ", "a  b"}, {"\t好\t", "\t好\t"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    EXPECT_EQ(Reply("/xinxi_hf.asp", notice, c.posted).body, kStored);
    // The highest id is the row just posted, so each pass checks its own text and not an earlier
    // one.
    EXPECT_EQ(Scalar("SELECT neirong FROM hf ORDER BY id DESC LIMIT 1").Text(), c.stored);
  }
  EXPECT_EQ(Counted(), 4);
}

TEST_F(ReplyPopup, ACountThatCannotBeRaisedLeavesNoReplyBehind) {
  // Makes any update that sets hfcs fail while the insert into hf would still succeed. The reply
  // must then be undone along with the failed count.
  Db().Execute("CREATE TRIGGER no_count BEFORE UPDATE OF hfcs ON xinxi BEGIN SELECT RAISE(ABORT, 'refused'); END");
  // The visitor gets an empty body and not kStored, since nothing was kept. The failure appears in
  // the error log instead.
  EXPECT_EQ(Reply("/xinxi_hf.asp", notice, "好的").body, "");
  EXPECT_EQ(Replies(), 0);
  EXPECT_EQ(Counted(), 0);
  const auto log = ErrorLogEntries();
  // An ASSERT, because log[0] is read next and must exist.
  ASSERT_EQ(log.size(), 1u);
  // rfind with position 0 can match at the very start alone, so this tests a prefix; the rest of
  // the entry is left open.
  EXPECT_EQ(log[0].rfind("\\xinxi_hf:dick  ", 0), 0u) << log[0];
}

// 99 is well formed and passes the id check, but no notice has it. Raising the count then changes
// no row, which is not a failure, so the reply stays.
TEST_F(ReplyPopup, AnIdThatNamesNoNoticeStoresTheReplyAndCountsNothing) {
  EXPECT_EQ(Reply("/xinxi_hf.asp", "99", "你好").body, kStored);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM hf WHERE xxid = '99'"), 1);
  EXPECT_EQ(Counted(), 0);
}

// The name becomes part of the test's name, so it may hold letters, digits and underscores only.
// The answer points into one of the constant strings above, which live until the program ends.
struct RefusedCase {
  const char* name;
  const char* id;
  const char* text;
  const char* answer;
};

class RefusedReply : public ReplyPopup, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedReply, StoresNothing) {
  const RefusedCase& c = GetParam();
  // The notice's id is known only after SetUp, too late for the table of cases, so "N" stands for
  // it. The cases about text need a real id, or the id check would answer first.
  const std::string id = std::string(c.id) == "N" ? notice : c.id;
  for (const char* page : {"/xinxi_hf.asp", "/xinxi_hf1.asp"}) {
    SCOPED_TRACE(page);
    // The interval is not switched off here, yet the second page still gives the case's own answer
    // and not kTooFast.
    EXPECT_EQ(Reply(page, id, c.text).body, c.answer);
  }
  EXPECT_EQ(Replies(), 0);
  EXPECT_EQ(Counted(), 0);
  // Refusals are ordinary answers. Even the id too large for 64 bits must be turned down without
  // an error being logged.
  EXPECT_EQ(ErrorLog(), "");
}

// Ids must be plain decimal numbers without sign, leading zero, fraction or exponent. The largest
// signed 64-bit value has 19 digits, so the 20-digit id cannot fit. "  好  " is five characters
// long but one after trimming, hence too short.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedReply,
    ::testing::Values(RefusedCase{"letters", "abc", "好的", kBadId.c_str()},
                      RefusedCase{"leading_zero", "012", "好的", kBadId.c_str()},
                      RefusedCase{"sign", "+12", "好的", kBadId.c_str()},
                      RefusedCase{"fraction", "12.0", "好的", kBadId.c_str()},
                      RefusedCase{"exponent", "1e3", "好的", kBadId.c_str()},
                      RefusedCase{"condition", "1 or 1=1", "好的", kBadId.c_str()},
                      RefusedCase{"beyond_64_bits", "99999999999999999999", "好的", kBadId.c_str()},
                      RefusedCase{"empty", "", "好的", kBadId.c_str()},
                      RefusedCase{"one_character", "N", "好", kTooShort.c_str()},
                      RefusedCase{"blanks", "N", "     ", kTooShort.c_str()},
                      RefusedCase{"one_character_in_blanks", "N", "  好  ", kTooShort.c_str()}),
    [](const auto& info) { return std::string(info.param.name); });

// The listed cases all leave keys empty. The test body builds them by case name, because zhang_id
// does not exist until SetUp has run.
struct LoginCase {
  const char* name;
  KeyValues keys;  // the cookie `dick` as sent; empty: no cookie
};

class ReplyLogin : public ReplyPopup, public ::testing::WithParamInterface<LoginCase> {};

TEST_P(ReplyLogin, OnlyASignedLoginStateWithItsThreeKeysStores) {
  KeyValues keys = GetParam().keys;
  // Starts the other cases from a complete, valid login, so that the one change made below is the
  // sole reason for refusal.
  if (keys.empty() && std::string(GetParam().name) != "no_cookie") keys = MemberLoginKeys("zhang", zhang_id);
  const std::string name = GetParam().name;
  if (name == "name_changed") keys[0].second = "li";
  if (name == "unsigned") keys.pop_back();
  // Makes the whole set anew with an empty domain instead of editing a finished one, so this case
  // differs from name_changed, where a key is altered after the set was made.
  if (name == "empty_domain") keys = MemberLoginKeys("zhang", zhang_id, "");
  testing::PageCall call = Post("/xinxi_hf.asp").Query("id", notice).Query("dick", "chk").Form("neirong", "好的");
  if (!keys.empty()) call.CookieKeys("dick", keys);
  EXPECT_EQ(call.Send().body, kLoginOffer);
  EXPECT_EQ(Replies(), 0);
  EXPECT_EQ(Counted(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReplyLogin,
                         ::testing::Values(LoginCase{"no_cookie", {}}, LoginCase{"unsigned", {}},
                                           LoginCase{"name_changed", {}}, LoginCase{"empty_domain", {}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The login's domain has to be present, as the empty_domain case shows, but it need not equal the
// host that receives the reply.
TEST_F(ReplyPopup, ALoginMadeUnderAnotherHostNameStillReplies) {
  const PageResult r = Post("/xinxi_hf.asp").Query("id", notice).Query("dick", "chk").Form("neirong", "好的")
                           .MemberLogin("zhang", zhang_id, "www.other.example").Send();
  EXPECT_EQ(r.body, kStored);
  EXPECT_EQ(Replies(), 1);
}

TEST_F(ReplyPopup, AReplySentFromAnotherSitesPageIsRefused) {
  // The login itself is valid here; the Origin header alone makes the difference.
  const PageResult r = Post("/xinxi_hf.asp").Query("id", notice).Query("dick", "chk").Form("neirong", "好的")
                           .MemberLogin("zhang", zhang_id).Header("Origin", "http://evil.example").Send();
  EXPECT_EQ(r.body, kNotLoggedIn);
  EXPECT_EQ(Replies(), 0);
}

TEST_F(ReplyPopup, TheIdIsCheckedBeforeTheLogin) {
  // This request lacks both id and login, and the answer names the id. With a valid id, the next
  // two get the login offer even though they merely ask for the form.
  EXPECT_EQ(Get("/xinxi_hf.asp").Send().body, kBadId);
  EXPECT_EQ(Get("/xinxi_hf.asp").Query("id", notice).Send().body, kLoginOffer);
  EXPECT_EQ(Get("/xinxi_hf1.asp").Query("id", notice).Send().body, kLoginOffer);
}

TEST_F(ReplyPopup, WithoutTheStoreModeTheFormPostsBackToTheTrimmedId) {
  // The mode is compared exactly, so "CHK" does not store. The posted text is then ignored and the
  // form is shown again.
  for (const char* mode : {"", "CHK"}) {
    SCOPED_TRACE(mode);
    const PageResult r = Post("/xinxi_hf.asp").Query("id", " " + notice + " ").Query("dick", mode)
                             .Form("neirong", "好的").MemberLogin("zhang", zhang_id).Send();
    EXPECT_TRUE(Has(r.body, "<form method=\"POST\" action=\"?id=" + notice + "&dick=chk\">"));
    EXPECT_TRUE(Has(r.body, "<textarea name=\"neirong\" class=\"inputa\""));
    EXPECT_TRUE(Has(r.body, "value=\"提交回复\" name=\"B1\""));
    // The closing script would shut the popup before the visitor could type.
    EXPECT_FALSE(Has(r.body, "setTimeout"));
  }
  const PageResult older = Get("/xinxi_hf1.asp").Query("id", notice).MemberLogin("zhang", zhang_id).Send();
  EXPECT_TRUE(Has(older.body, "<form method=\"POST\" action=\"?id=" + notice + "&dick=chk\">"));
  EXPECT_TRUE(Has(older.body, "<textarea rows=\"16\" name=\"neirong\" cols=\"37\"></textarea>"));
  EXPECT_EQ(Replies(), 0);
}

TEST_F(ReplyPopup, RepliesAtTheSameMomentAreAllStoredAndCounted) {
  SetInstallation("ReplySeconds", "0");  // the count alone, without the interval
  testing::LiveServer server(host(), 6);
  constexpr int kClients = 6, kEach = 5;
  std::atomic<int> stored{0};
  std::vector<std::thread> clients;
  for (int t = 0; t < kClients; ++t) {
    clients.emplace_back([&] {
      // Clients only add to an atomic counter; the expectations run on the main thread after the
      // joins. With 6 clients sending 5 replies each, all three totals must be 30. If the page
      // read the count and wrote back a value one higher, overlapping replies would overwrite each
      // other and hfcs would end below 30.
      for (int k = 0; k < kEach; ++k)
        if (Post("/xinxi_hf.asp").Query("id", notice).Query("dick", "chk").Form("neirong", "同时回复")
                .MemberLogin("zhang", zhang_id).SendOverHttp(server).body == kStored)
          ++stored;
    });
  }
  // The threads hold references to locals of this test and must end before those go; destroying a
  // joinable std::thread would also terminate the program.
  for (std::thread& client : clients) client.join();
  EXPECT_EQ(stored, kClients * kEach);
  EXPECT_EQ(Replies(), kClients * kEach);
  EXPECT_EQ(Counted(), kClients * kEach);
  EXPECT_EQ(ErrorLog(), "");
}


// ---- The interval between replies, held in the server ----

const std::string kTooFast = "<li>系统保护：你提交数据太快，系统中止运行，请等待10秒钟！" + kClose;

// The wait is tied to the member and to the address separately. zhang is held back on both popups
// and from a new address, and li is held back at the address zhang used.
TEST_F(ReplyPopup, ASecondReplyWithinTenSecondsIsRefusedFromAnyAddressOrPopup) {
  EXPECT_EQ(Reply("/xinxi_hf.asp", notice, "第一条").body, kStored);
  EXPECT_EQ(Reply("/xinxi_hf.asp", notice, "第二条").body, kTooFast);
  EXPECT_EQ(Reply("/xinxi_hf1.asp", notice, "第三条").body, kTooFast);
  EXPECT_EQ(Post("/xinxi_hf.asp").Query("id", notice).Query("dick", "chk").Form("neirong", "换个地址")
                .MemberLogin("zhang", zhang_id).RemoteAddress("10.0.0.2").Send().body,
            kTooFast);
  // Another member at the same address waits too; elsewhere not.
  const auto li = [&](std::string_view address) {
    return Post("/xinxi_hf.asp").Query("id", notice).Query("dick", "chk").Form("neirong", "我也说")
        .MemberLogin("li", li_id).RemoteAddress(address).Send().body;
  };
  EXPECT_EQ(li("127.0.0.1"), kTooFast);
  // li was refused one line earlier and may still post from a fresh address, so a refused attempt
  // does not start a wait for the member.
  EXPECT_EQ(li("10.0.0.3"), kStored);
  EXPECT_EQ(Replies(), 2);
  EXPECT_EQ(Counted(), 2);
  EXPECT_EQ(ErrorLog(), "");
}

// Checking the interval and recording the new reply must act as one step. Otherwise two requests
// could both find no earlier reply and both be stored. The test relies on all 30 requests
// finishing within the interval.
TEST_F(ReplyPopup, AFloodOfRepliesAtOnceStoresOne) {
  testing::LiveServer server(host(), 6);
  constexpr int kClients = 6, kEach = 5;
  std::atomic<int> stored{0}, refused{0};
  std::vector<std::thread> clients;
  for (int t = 0; t < kClients; ++t) {
    clients.emplace_back([&] {
      for (int k = 0; k < kEach; ++k) {
        const std::string body = Post("/xinxi_hf.asp").Query("id", notice).Query("dick", "chk")
                                     .Form("neirong", "刷屏").MemberLogin("zhang", zhang_id).SendOverHttp(server).body;
        if (body == kStored) ++stored;
        // A body that is neither answer adds to no counter, so 1 stored and 29 refused also proves
        // that none of the 30 requests ended differently.
        if (body == kTooFast) ++refused;
      }
    });
  }
  for (std::thread& client : clients) client.join();
  EXPECT_EQ(stored, 1);
  EXPECT_EQ(refused, kClients * kEach - 1);
  EXPECT_EQ(Replies(), 1);
  EXPECT_EQ(Counted(), 1);
}

}  // namespace
}  // namespace tarvenix
