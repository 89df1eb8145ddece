// The payment confirmation handler: its answers in the order of its tests,
// what it stores, once per member and order number, also under races.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "support/site_fixture.h"

namespace tarvenix {
namespace {

// Builds the handler's answer exactly, including the bare carriage return after the opening tag.
// The tests compare whole bodies with it, so one changed character here or in the page fails them.
std::string Script(std::string_view alert, std::string_view navigation) {
  return "<script language=JavaScript>\ralert('" + std::string(alert) + "');" + std::string(navigation) + "</script>";
}
// A stored confirmation moves on to `user_qr.asp`, while the three refusals below go back in the
// history, so the visitor returns to the page the form came from.
const std::string kStored = Script("定单提交成功，请等待管理员进行审核！", "window.location='user_qr.asp'");
const std::string kBadAmount = Script("错误的汇款金额！", "history.back()");
const std::string kBadNumber = Script("错误的定单号码！", "history.back()");
// The answer to a repeat starts with a line break that the other refusals lack. It belongs to the
// expected body because the comparison is for equality.
const std::string kRepeat = "<br>" + Script("定单号码重复！", "history.back()");

// Leaves zhang with one row, AB-7, and li with none. A stored confirmation therefore takes zhang
// from 1 to 2, and a refused one leaves him at 1.
class PaymentConfirmation : public testing::SiteTest {
 protected:
  // The base set-up runs before the inserts, which need the test site's database. The ids returned
  // for the members are kept because the login in `Confirm` is made from name and id together.
  void SetUp() override {
    SiteTest::SetUp();
    zhang_ = InsertMember("zhang", "secret1");
    li_ = InsertMember("li", "secret2");
    Db().Execute("INSERT INTO dingdan (username, zffs, ddhm, cash, data) VALUES ('zhang', 1, 'AB-7', '5', "
                 "'2024-01-02 03:04:05')");
  }

  // Returns the call unsent, so that a test can still add a header before `Send`. The id belongs
  // to li only for the name "li"; another name is sent with zhang's id, so a third member would
  // need a branch of its own.
  testing::PageCall Confirm(std::string_view zffs, std::string_view ddhm, std::string_view cash,
                            std::string_view member = "zhang") {
    testing::PageCall call = Post("/user_qrchk.asp");
    call.MemberLogin(member, std::to_string(member == "li" ? li_ : zhang_));
    call.Form("zffs", zffs).Form("ddhm", ddhm).Form("cash", cash).Form("B1", "确认提交");
    return call;
  }

  int64_t Rows(std::string_view member) { return Count("SELECT COUNT(*) FROM dingdan WHERE username = ?", {member}); }

  int64_t zhang_ = 0, li_ = 0;
};

// One posted form with its expected outcome. `name` also becomes part of the test's name, where
// GoogleTest accepts letters, digits and underscores but no blanks or hyphens.
struct ConfirmCase {
  const char* name;
  const char* zffs;
  const char* ddhm;
  const char* cash;
  // Points at the constants above, which live as long as the program, so the cases can be copied
  // freely.
  const std::string* answer;  // nullptr: the empty answer of a failure
  bool stored;
  // GoogleTest finds this by argument type and prints the case's name in a failure instead of the
  // raw bytes of the struct.
  friend void PrintTo(const ConfirmCase& c, std::ostream* os) { *os << c.name; }
};

class PaymentConfirmationCase : public PaymentConfirmation, public ::testing::WithParamInterface<ConfirmCase> {};

TEST_P(PaymentConfirmationCase, AnswersAndStores) {
  const ConfirmCase& c = GetParam();
  const testing::PageResult r = Confirm(c.zffs, c.ddhm, c.cash).Send();
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.body, c.answer != nullptr ? *c.answer : "");
  // The row from `SetUp` counts too: 1 means that nothing was added.
  EXPECT_EQ(Rows("zhang"), c.stored ? 2 : 1);
  if (c.stored) {
    // Compared as text, so " 12.50 " must come back with both blanks; a number would have lost
    // them.
    EXPECT_EQ(Scalar("SELECT cash FROM dingdan WHERE ddhm = ?", {c.ddhm}).Text(), c.cash);
    EXPECT_EQ(Scalar("SELECT zffs FROM dingdan WHERE ddhm = ?", {c.ddhm}).Integer(), 1);
    EXPECT_EQ(Scalar("SELECT admincl FROM dingdan WHERE ddhm = ?", {c.ddhm}).Integer(), 0);
    // The upper end is left open. The comparison is of texts, which works because year, month, day
    // and time stand in falling order of size with fixed widths.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM dingdan WHERE ddhm = ? AND data >= datetime('now','localtime','-1 minute')",
                    {c.ddhm}),
              1);
  }
  // A failure still answers with status 200 and an empty body, so the log line is what tells it
  // from success. The size is asserted first because `log[0]` must exist.
  if (c.answer == nullptr) {
    const std::vector<std::string> log = ErrorLogEntries();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_TRUE(log[0].starts_with("\\user_qrchk: AspClassInit   ")) << log[0];
  } else {
    EXPECT_EQ(ErrorLog(), "");
  }
}

// "ab-7" with amount 9 against the stored AB-7 with amount 5 shows that a repeat is found without
// regard to case or amount. Two blanks count as an order number, an empty one does not. With both
// fields empty the amount is the one reported.
INSTANTIATE_TEST_SUITE_P(
    Cases, PaymentConfirmationCase,
    ::testing::Values(ConfirmCase{"stored_with_blanks_kept", "1", "ZF-2024-001", " 12.50 ", &kStored, true},
                      ConfirmCase{"zero_amount_stored", "1", "ZF-0", "0", &kStored, true},
                      ConfirmCase{"negative_amount_stored", "1", "ZF-neg", "-5", &kStored, true},
                      ConfirmCase{"blank_order_number_stored", "1", "  ", "3", &kStored, true},
                      ConfirmCase{"repeat", "1", "AB-7", "5", &kRepeat, false},
                      ConfirmCase{"repeat_in_other_case", "1", "ab-7", "9", &kRepeat, false},
                      ConfirmCase{"amount_of_letters", "1", "ZF-3", "abc", &kBadAmount, false},
                      ConfirmCase{"both_empty_amount_first", "1", "", "", &kBadAmount, false},
                      ConfirmCase{"no_order_number", "1", "", "10.00", &kBadNumber, false},
                      ConfirmCase{"way_not_a_whole_number", "x", "ZF-4", "10.00", nullptr, false}),
    [](const ::testing::TestParamInfo<ConfirmCase>& info) { return std::string(info.param.name); });

// The amount "x" would bring the amount alert if the form were looked at first; the redirect shows
// that the login is tested before it. A cookie put together by hand from name, id and domain ends
// at the login as well, and the one row left is that of `SetUp`.
TEST_F(PaymentConfirmation, WithoutLoginNothingIsTestedOrStored) {
  const testing::PageResult r = Post("/user_qrchk.asp").Form("zffs", "1").Form("ddhm", "N1").Form("cash", "x").Send();
  EXPECT_EQ(r.location, "login.asp");
  const testing::PageResult forged = Post("/user_qrchk.asp")
                                         .CookieKeys("dick", {{"username", "zhang"}, {"id", "1"}, {"domain", "localhost"}})
                                         .Form("zffs", "1").Form("ddhm", "N1").Form("cash", "1")
                                         .Send();
  EXPECT_EQ(forged.location, "login.asp");
  EXPECT_EQ(Count("SELECT COUNT(*) FROM dingdan"), 1);
}

// A number is a repeat only within one member's rows: AB-7 is zhang's already, yet li may confirm
// it.
TEST_F(PaymentConfirmation, TheSameNumberFromAnotherMemberIsStored) {
  EXPECT_EQ(Confirm("1", "AB-7", "5", "li").Send().body, kStored);
  EXPECT_EQ(Rows("li"), 1);
  EXPECT_EQ(Rows("zhang"), 1);
}

TEST_F(PaymentConfirmation, ValuesInTheAddressAreTakenToo) {
  const testing::PageResult r = Post("/user_qrchk.asp")
                                    .MemberLogin("zhang", std::to_string(zhang_))
                                    .Query("zffs", "1").Query("ddhm", "Q-1").Query("cash", "8")
                                    .Send();
  EXPECT_EQ(r.body, kStored);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM dingdan WHERE ddhm = 'Q-1' AND username = 'zhang'"), 1);
}

// The second post uses the same number as the refused one. Had the first left a row, the answer
// would be `kRepeat` and not `kStored`.
TEST_F(PaymentConfirmation, PostFromAnotherSiteStoresNothing) {
  const testing::PageResult r = Confirm("1", "X-1", "5").Header("Origin", "https://evil.example").Send();
  EXPECT_EQ(r.body, "");
  EXPECT_EQ(Rows("zhang"), 1);
  EXPECT_EQ(Confirm("1", "X-1", "5").Referer("http://localhost/user_qr.asp").Send().body, kStored);
}

// The amounts run from 0 to 19, so the order number alone makes the posts repeats of each other.
// Whichever comes first is stored; the other 19 must get the ordinary repeat answer, with no error
// logged.
TEST_F(PaymentConfirmation, SimultaneousPostsOfOneNumberStoreOneRow) {
  constexpr int kPosts = 20;
  // Sized before the threads start: each thread writes its own element and the vector never grows,
  // so no lock is needed. The index is captured by value because the loop goes on changing it.
  std::vector<std::string> answers(kPosts);
  std::vector<std::thread> posts;
  for (int i = 0; i < kPosts; ++i)
    posts.emplace_back([&, i] { answers[i] = Confirm("1", "RACE-1", std::to_string(i)).Send().body; });
  // The answers may be read only after every thread has been joined.
  for (std::thread& t : posts) t.join();
  EXPECT_EQ(Count("SELECT COUNT(*) FROM dingdan WHERE ddhm = 'RACE-1'"), 1);
  int stored = 0;
  for (const std::string& a : answers) {
    if (a == kStored) {
      ++stored;
    } else {
      EXPECT_EQ(a, kRepeat);
    }
  }
  EXPECT_EQ(stored, 1);
  EXPECT_EQ(ErrorLog(), "");
}

}  // namespace
}  // namespace tarvenix
