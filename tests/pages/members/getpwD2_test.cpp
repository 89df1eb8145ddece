// Password recovery: four facts of one row give a new password, shown once;
// anything else changes nothing.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "includes/member_password.h"
#include "pages/members/new_password.h"
#include "support/site_fixture.h"

namespace tarvenix {
namespace {

using testing::PageResult;

// Both texts are matched byte for byte against the page. The miss line includes its leading dot
// and font tag, so a change to that markup fails the miss cases even when the wording stays.
constexpr std::string_view kMissLine = "·<font color=\"#db0000\">你提交的信息不正确，无法找回密码！</font>";
constexpr std::string_view kPasswordLabel = "您的密码：";

// The password the answer shows, "" when it shows none.
std::string ShownPassword(const PageResult& r) {
  const std::size_t at = r.body.find(kPasswordLabel);
  if (at == std::string::npos) return "";
  // The password runs from the end of the label to the next '<'. With no '<' after it, the
  // subtraction leaves a huge count and substr stops at the end of the body.
  const std::size_t start = at + kPasswordLabel.size();
  return r.body.substr(start, r.body.find('<', start) - start);
}

// The defaults repeat the row that SetUp inserts, so Recover({}) posts four right facts. Change
// the two together, or the tests that expect a match will miss.
struct Facts {
  const char* username = "Zhang";
  const char* email = "zhang@example.com";
  const char* idcard = "110101199001011234";
  const char* name = "张三";
};

class Recovery : public testing::SiteTest {
 protected:
  void SetUp() override {
    SiteTest::SetUp();
    id_ = InsertMember("Zhang", "old-password",
                       {{"email", "zhang@example.com"}, {"idcard", "110101199001011234"}, {"name", "张三"}});
    // Read back rather than assumed, so a test can tell whether the row changed without knowing in
    // what form InsertMember stores a password.
    old_stored_ = Scalar("SELECT password FROM [user] WHERE id = ?", {id_}).Text();
  }
  PageResult Recover(const Facts& f) {
    // The path is lower case here and getpwD2.asp in the tests below; both spellings have to reach
    // the same page.
    return Post("/getpwd2.asp")
        .Form("username", f.username).Form("email", f.email).Form("idcard", f.idcard).Form("name", f.name)
        .Form("submit", " 到下一步 ").Send();
  }
  // A redirect counts as success. The name is posted in lower case while the row holds "Zhang", so
  // this also relies on the login ignoring case.
  bool LogsIn(const std::string& password) {
    return Post("/loginchk.asp").Form("username", "zhang").Form("password", password).Send().status == 302;
  }
  std::string Stored() { return Scalar("SELECT password FROM [user] WHERE id = ?", {id_}).Text(); }
  int64_t id_ = 0;
  std::string old_stored_;
};

TEST_F(Recovery, MatchSetsANewPasswordAndShowsItOnce) {
  // Letter case does not matter; the name shown is the stored one.
  const PageResult r = Recover({"ZHANG", "ZHANG@EXAMPLE.COM", "110101199001011234", "张三"});
  EXPECT_EQ(r.status, 200);
  EXPECT_NE(r.body.find("您的用户名：Zhang</div>"), std::string::npos);
  EXPECT_EQ(r.body.find(kMissLine), std::string::npos);
  EXPECT_EQ(r.Header("Cache-Control"), "no-store");

  const std::string shown = ShownPassword(r);
  // Stops the test when no password is shown: the search for an empty string further down would
  // find it at 0 and report a misleading failure.
  ASSERT_EQ(shown.size(), kNewPasswordLength);
  for (char c : shown) EXPECT_NE(kNewPasswordAlphabet.find(c), std::string::npos) << c;

  EXPECT_NE(Stored(), old_stored_);
  // The new password must not stand readable in the row, neither alone nor inside a longer text.
  EXPECT_EQ(Stored().find(shown), std::string::npos);
  EXPECT_TRUE(LogsIn(shown));
  EXPECT_FALSE(LogsIn("old-password"));
  EXPECT_EQ(ErrorLog(), "");
}

// Recovery replaces only the password, so the same four facts match a second time. The second draw
// must then overwrite the first.
TEST_F(Recovery, EveryMatchDrawsAnotherPasswordAndOnlyTheLastOneHolds) {
  const std::string first = ShownPassword(Recover({}));
  const std::string second = ShownPassword(Recover({}));
  ASSERT_FALSE(first.empty());
  EXPECT_NE(first, second);
  EXPECT_FALSE(LogsIn(first));
  EXPECT_TRUE(LogsIn(second));
}

TEST_F(Recovery, QueryKeyNameReplacesThePostedFullName) {
  // The posted name is wrong and the one in the query is right, so a password can appear only if
  // the page reads the query first.
  const PageResult r = Post("/getpwD2.asp").Query("name", "张三")
                           .Form("username", "Zhang").Form("email", "zhang@example.com")
                           .Form("idcard", "110101199001011234").Form("name", "wrong").Send();
  EXPECT_FALSE(ShownPassword(r).empty());
}

struct MissCase {
  const char* name;
  Facts facts;
  friend void PrintTo(const MissCase& c, std::ostream* os) { *os << c.name; }
};

// Recovery already brings gtest's Test base, so the parameter comes from WithParamInterface;
// TestWithParam would add a second Test base.
class RecoveryMiss : public Recovery, public ::testing::WithParamInterface<MissCase> {};

TEST_P(RecoveryMiss, ShowsTheErrorLineAndChangesNothing) {
  const PageResult r = Recover(GetParam().facts);
  EXPECT_EQ(r.status, 200);
  // Offset 0 means the answer starts with the four breaks and the error line; a body without them
  // gives npos and fails too.
  EXPECT_EQ(r.body.find("<br><br><br><br>" + std::string(kMissLine)), 0u);
  EXPECT_EQ(ShownPassword(r), "");
  EXPECT_EQ(Stored(), old_stored_);
  EXPECT_EQ(ErrorLog(), "");
}

// The first four cases each spoil one fact and keep the other three right, as with the idcard
// ending in 5 instead of 4, so a page that skipped one comparison would fail exactly one of them.
// The blank before "Zhang" has to count as a difference.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecoveryMiss,
    ::testing::Values(
        MissCase{"wrong_username", {"Zhang2", "zhang@example.com", "110101199001011234", "张三"}},
        MissCase{"wrong_email", {"Zhang", "li@example.com", "110101199001011234", "张三"}},
        MissCase{"wrong_idcard", {"Zhang", "zhang@example.com", "110101199001011235", "张三"}},
        MissCase{"wrong_name", {"Zhang", "zhang@example.com", "110101199001011234", "张四"}},
        MissCase{"leading_blank", {" Zhang", "zhang@example.com", "110101199001011234", "张三"}},
        MissCase{"all_empty", {"", "", "", ""}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Recovery, FactsStoredEmptyOrMissingNeverMatch) {
  // An administrator-made row (no personal data) and a row with empty texts.
  const int64_t bare = InsertMember("wang", "pw-wang", {{"email", "wang@example.com"}});
  const int64_t blank = InsertMember("li", "pw-li", {{"email", ""}, {"idcard", ""}, {"name", ""}});
  const std::string bare_before = Scalar("SELECT password FROM [user] WHERE id = ?", {bare}).Text();
  const std::string blank_before = Scalar("SELECT password FROM [user] WHERE id = ?", {blank}).Text();

  // The username and email are right here, and the empty idcard and name stand for facts this row
  // was never given. In the next call every posted fact equals the stored one, so plain equality
  // would match and hand out a password.
  EXPECT_EQ(ShownPassword(Recover({"wang", "wang@example.com", "", ""})), "");
  EXPECT_EQ(ShownPassword(Recover({"li", "", "", ""})), "");
  EXPECT_EQ(ShownPassword(Post("/getpwD2.asp").Send()), "");  // nothing posted at all
  EXPECT_EQ(Scalar("SELECT password FROM [user] WHERE id = ?", {bare}).Text(), bare_before);
  EXPECT_EQ(Scalar("SELECT password FROM [user] WHERE id = ?", {blank}).Text(), blank_before);
}

// Calls the generator without a page or a member. The second draw is needed because a fixed text
// of the right length would pass the size check.
TEST(NewMemberPassword, FitsTheLoginFormsAndDiffersEachTime) {
  const std::string a = NewMemberPassword();
  const std::string b = NewMemberPassword();
  EXPECT_EQ(a.size(), kNewPasswordLength);
  EXPECT_LE(kNewPasswordLength, 32u);
  EXPECT_NE(a, b);
}

}  // namespace
}  // namespace tarvenix
