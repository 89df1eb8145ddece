// The signatures of the two login states: one length-prefixed form, and a
// purpose tag that keeps the administrator's apart from the member's.
#include "includes/signed_values.h"

#include <gtest/gtest.h>

#include "includes/admin_login_state.h"
#include "includes/login_state.h"
#include "platform/text/variant.h"

namespace tarvenix {
namespace {

// Checks the canonical text behind the login signatures, then signing and verifying with both
// login states. Each value goes in as its length, a colon and its bytes, which fixes where it
// ends.
constexpr std::string_view kSecret = "secret-for-these-tests";

TEST(SignedValues, LengthsKeepValuesFromShiftingIntoEachOther) {
  EXPECT_EQ(LengthPrefixed({"abc", "7", "127.0.0.1"}), "3:abc|1:7|9:127.0.0.1");
  // The length counts bytes: this character takes three in UTF-8. An empty value still keeps its
  // place as 0:.
  EXPECT_EQ(LengthPrefixed({"张", ""}), "3:张|0:");
  // The prefixed forms are 5:a|1:b|1:c and 1:a|5:b|1:c, so moving a separator between values
  // changes the text.
  EXPECT_NE(SignValues({"a|1:b", "c"}, kSecret), SignValues({"a", "b|1:c"}, kSecret));
  EXPECT_THROW(SignValues({"a"}, ""), ScriptError);
  // With an empty secret signing throws, while verifying just answers false.
  EXPECT_FALSE(VerifyValues({"a"}, "", ""));
}

TEST(SignedValues, MemberAndAdministratorSignaturesNeverPassForEachOther) {
  const MemberLoginState member{"admin", "1", "localhost"};
  // Both states hold the same three values, so the signatures can't differ through them.
  const AdminLoginState admin{"admin", "1", "localhost"};
  const std::string member_sig = SignMemberLoginState(member, kSecret, "0123456789abcdef");
  const std::string admin_sig = SignAdminLoginState(admin, kSecret);
  EXPECT_EQ(member_sig, SignValues({"admin", "1", "localhost", "0123456789abcdef"}, kSecret));
  EXPECT_EQ(admin_sig.size(), 64u);
  EXPECT_NE(member_sig, admin_sig);
  EXPECT_FALSE(VerifyAdminLoginState(admin, member_sig, kSecret));
  EXPECT_FALSE(VerifyMemberLoginState(member, admin_sig, kSecret));
  EXPECT_TRUE(VerifyAdminLoginState(admin, admin_sig, kSecret));
  EXPECT_FALSE(VerifyAdminLoginState(admin, admin_sig, "another-secret"));
}

}  // namespace
}  // namespace tarvenix
