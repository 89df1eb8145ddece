// The signature of the member login state.
#include <gtest/gtest.h>

#include <ostream>

#include "includes/login_state.h"
#include "platform/text/variant.h"

namespace tarvenix {
namespace {

constexpr std::string_view kSecret = "test-secret-of-the-login-state-0123456789";

TEST(LoginStateSignature, IsHmacSha256HexOverTheLengthPrefixedValues) {
  // HMAC-SHA-256(kSecret, "3:abc|1:7|9:127.0.0.1"), computed independently.
  EXPECT_EQ(SignMemberLoginState({"abc", "7", "127.0.0.1"}, kSecret),
            "e147841310b1c89ced7eefe1fc27eb1044524790459b505de67fa752e47351de");
  // Lengths count the bytes of the UTF-8 text: "6:张三|2:12|9:localhost".
  EXPECT_EQ(SignMemberLoginState({"张三", "12", "localhost"}, "k"),
            "e684693d131b6a9e3eb46a64329faeafea52bb582058d86f91c4295085c24193");
}

TEST(LoginStateSignature, NoValueCanBeShiftedIntoAnother) {
  const std::string a = SignMemberLoginState({"ab", "c", "d"}, kSecret);
  EXPECT_NE(a, SignMemberLoginState({"a", "bc", "d"}, kSecret));
  EXPECT_NE(a, SignMemberLoginState({"ab", "", "cd"}, kSecret));
}

struct VerifyCase {
  const char* name;
  MemberLoginState state;
  std::string signature;
  std::string_view secret;
  bool valid;
  friend void PrintTo(const VerifyCase& c, std::ostream* os) { *os << c.name; }
};

class LoginStateVerify : public ::testing::TestWithParam<VerifyCase> {};

TEST_P(LoginStateVerify, AcceptsOnlyTheSignatureOfTheseValues) {
  const VerifyCase& c = GetParam();
  EXPECT_EQ(VerifyMemberLoginState(c.state, c.signature, c.secret), c.valid);
}

const std::string kGood = "e147841310b1c89ced7eefe1fc27eb1044524790459b505de67fa752e47351de";

INSTANTIATE_TEST_SUITE_P(
    Cases, LoginStateVerify,
    ::testing::Values(VerifyCase{"valid", {"abc", "7", "127.0.0.1"}, kGood, kSecret, true},
                      VerifyCase{"other_user", {"abd", "7", "127.0.0.1"}, kGood, kSecret, false},
                      VerifyCase{"other_id", {"abc", "8", "127.0.0.1"}, kGood, kSecret, false},
                      VerifyCase{"other_domain", {"abc", "7", "127.0.0.2"}, kGood, kSecret, false},
                      VerifyCase{"upper_case_hex", {"abc", "7", "127.0.0.1"},
                                 "E147841310B1C89CED7EEFE1FC27EB1044524790459B505DE67FA752E47351DE", kSecret, false},
                      VerifyCase{"truncated", {"abc", "7", "127.0.0.1"}, kGood.substr(0, 63), kSecret, false},
                      VerifyCase{"empty", {"abc", "7", "127.0.0.1"}, "", kSecret, false},
                      VerifyCase{"other_secret", {"abc", "7", "127.0.0.1"}, kGood, "another secret", false},
                      VerifyCase{"no_secret", {"abc", "7", "127.0.0.1"}, kGood, "", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LoginStateSignature, NothingIsSignedWithoutASecret) {
  EXPECT_THROW(SignMemberLoginState({"abc", "7", "127.0.0.1"}, ""), ScriptError);
}

}  // namespace
}  // namespace tarvenix
