// The signature of the member login state: what it covers, and that it
// stops verifying when the member's row changes its password or goes.
#include <gtest/gtest.h>

#include <ostream>

#include "includes/login_state.h"
#include "platform/text/variant.h"
#include "support/site_fixture.h"

namespace tarvenix {
namespace {

constexpr std::string_view kSecret = "test-secret-of-the-login-state-0123456789";

// The expected text shows the signed layout: each value is preceded by its length in bytes and a
// colon, bars separate them, and the password digest comes last as a value of its own.
TEST(LoginStateSignature, IsHmacSha256HexOverTheLengthPrefixedValuesAndTheDigest) {
  // HMAC-SHA-256(kSecret, "3:abc|1:7|9:127.0.0.1|16:0123456789abcdef"), computed independently.
  EXPECT_EQ(SignMemberLoginState({"abc", "7", "127.0.0.1"}, kSecret, "0123456789abcdef"),
            "6f23b88ba281e1d76fec386d50df15cdf50eda54bfb6d394fb0a0edcdf7f9308");
  // The first 16 hex digits of SHA-256("$argon2id$x").
  EXPECT_EQ(MemberPasswordDigest("$argon2id$x"), "35eedb225e672958");
  // An empty stored password gives an empty digest, not the first digits of the hash of an empty
  // text.
  EXPECT_EQ(MemberPasswordDigest(""), "");
}

// Run together, the values and the digest of all four calls read "abcde", so only the length
// prefixes tell them apart: the first signs 2:ab|1:c|1:d|1:e, the second 1:a|2:bc|1:d|1:e.
TEST(LoginStateSignature, NoValueCanBeShiftedIntoAnother) {
  const std::string a = SignMemberLoginState({"ab", "c", "d"}, kSecret, "e");
  EXPECT_NE(a, SignMemberLoginState({"a", "bc", "d"}, kSecret, "e"));
  EXPECT_NE(a, SignMemberLoginState({"ab", "", "cd"}, kSecret, "e"));
  // The digest is held apart in the same way: the domain's "d" cannot move into it.
  EXPECT_NE(a, SignMemberLoginState({"ab", "c", ""}, kSecret, "de"));
}

TEST(LoginStateSignature, NothingIsSignedWithoutASecret) {
  EXPECT_THROW(SignMemberLoginState({"abc", "7", "127.0.0.1"}, "", "x"), ScriptError);
}

// Inserts one member and signs its state. The order in SetUp matters: the state needs the id the
// insert returned, and the signature needs both the state and the stored row.
class LoginStateRow : public testing::SiteTest {
 protected:
  void SetUp() override {
    SiteTest::SetUp();
    id_ = std::to_string(InsertMember("abc", "secret1"));
    state_ = {"abc", id_, "localhost"};
    // No digest is passed here, so the signature depends on the row as it is now. Tests that
    // change the row afterwards hold a signature from before the change.
    good_ = SignMemberLoginState(state_, kSecret);
  }
  std::string id_;
  MemberLoginState state_;
  std::string good_;
};

struct VerifyCase {
  const char* name;
  MemberLoginState change;  // non-empty values replace the signed state's
  // "upper" and "truncated" are also markers: the test body replaces them with altered forms of
  // the good signature, which is known only after SetUp.
  std::string signature;    // "": the good one
  std::string_view secret;
  bool valid;
  friend void PrintTo(const VerifyCase& c, std::ostream* os) { *os << c.name; }
};

class LoginStateVerify : public LoginStateRow, public ::testing::WithParamInterface<VerifyCase> {};

TEST_P(LoginStateVerify, AcceptsOnlyTheSignatureOfTheseValues) {
  const VerifyCase& c = GetParam();
  MemberLoginState state = state_;
  if (!c.change.username.empty()) state.username = c.change.username;
  // The id is drawn at run time, so "next" stands for the signed id plus one. Any other text, such
  // as "1 OR 1", goes in unchanged.
  if (!c.change.id.empty()) state.id = c.change.id == "next" ? std::to_string(std::stoll(id_) + 1) : c.change.id;
  if (!c.change.domain.empty()) state.domain = c.change.domain;
  std::string signature = c.signature.empty() ? good_ : c.signature;
  if (c.signature == "upper") {
    signature = good_;
    for (char& ch : signature) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  }
  // A SHA-256 signature has 64 hex digits; a prefix one digit short must fail too.
  if (c.signature == "truncated") signature = good_.substr(0, 63);
  EXPECT_EQ(VerifyMemberLoginState(state, signature, c.secret), c.valid);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LoginStateVerify,
    ::testing::Values(VerifyCase{"valid", {}, "", kSecret, true},
                      VerifyCase{"other_user", {"abd", "", ""}, "", kSecret, false},
                      VerifyCase{"other_id", {"", "next", ""}, "", kSecret, false},
                      VerifyCase{"id_not_digits", {"", "1 OR 1", ""}, "", kSecret, false},
                      VerifyCase{"other_domain", {"", "", "127.0.0.2"}, "", kSecret, false},
                      VerifyCase{"upper_case_hex", {}, "upper", kSecret, false},
                      VerifyCase{"truncated", {}, "truncated", kSecret, false},
                      VerifyCase{"other_secret", {}, "", "another secret", false},
                      VerifyCase{"no_secret", {}, "", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoginStateRow, APasswordChangeEndsTheOldLogin) {
  // Proves the signature good first, so that the refusal below can only come from the changed
  // password.
  ASSERT_TRUE(VerifyMemberLoginState(state_, good_, kSecret));
  Db().Execute("UPDATE [user] SET password = 'other' WHERE id = ?", {id_});
  EXPECT_FALSE(VerifyMemberLoginState(state_, good_, kSecret));
}

TEST_F(LoginStateRow, ANameRegisteredAgainDoesNotAcceptTheOldCookie) {
  // Same name, same password value even: the new row has a new id.
  const std::string stored = Scalar("SELECT password FROM [user] WHERE id = ?", {id_}).Text();
  Db().Execute("DELETE FROM [user] WHERE id = ?", {id_});
  EXPECT_FALSE(VerifyMemberLoginState(state_, good_, kSecret));
  Db().Execute("INSERT INTO [user] (username, password) VALUES ('abc', ?)", {stored});
  EXPECT_FALSE(VerifyMemberLoginState(state_, good_, kSecret));
}

// The same rule through the pages: one browser logs in, changes its password and then asks for the
// member page again without a new login.
TEST_F(LoginStateRow, ThePagesEndTheLoginAfterAPasswordChange) {
  testing::Browser browser = NewBrowser();
  ASSERT_EQ(browser.Post("/loginchk.asp").Form("username", "abc").Form("password", "secret1").Send().status, 302);
  ASSERT_EQ(browser.Get("/user.asp").Send().status, 200);
  ASSERT_NE(browser.Post("/user_passchk.asp").Form("pass1", "secret1").Form("pass2", "secret2").Form("pass3", "secret2")
                .Send().body.find("修改密码成功"),
            std::string::npos);
  const testing::PageResult after = browser.Get("/user.asp").Send();
  EXPECT_EQ(after.status, 302);
  EXPECT_EQ(after.location, "login.asp");
}

}  // namespace
}  // namespace tarvenix
