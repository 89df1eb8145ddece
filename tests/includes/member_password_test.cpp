// The member password rules: the hashed form, passwords kept as text by an
// older database, and stored values that must never match.
#include <gtest/gtest.h>
#include <sodium.h>

#include <cstring>
#include <ostream>

#include "includes/member_password.h"

namespace tarvenix {
namespace {

// Checks that the stored form carries the argon2id marker and does not contain the password, then
// that it verifies for the exact password alone.
TEST(MemberPassword, HashedFormVerifiesOnlyTheSamePassword) {
  const std::string stored = HashMemberPassword("s3cret pass");
  EXPECT_TRUE(stored.starts_with("$argon2id$"));
  EXPECT_EQ(stored.find("s3cret"), std::string::npos);

  const MemberPasswordCheck same = CheckMemberPassword("s3cret pass", Variant(stored));
  EXPECT_TRUE(same.matches);
  EXPECT_FALSE(same.stored_as_text);

  // Hashed passwords are exact: other case, blanks around, a prefix all fail.
  for (const char* other : {"S3CRET PASS", " s3cret pass", "s3cret pass ", "s3cret", ""}) {
    SCOPED_TRACE(other);
    const MemberPasswordCheck check = CheckMemberPassword(other, Variant(stored));
    // A wrong password still reports a hashed value as hashed: stored_as_text describes what is
    // stored, not whether it matched.
    EXPECT_FALSE(check.matches);
    EXPECT_FALSE(check.stored_as_text);
  }
}

// The salt is kept inside the stored text, so two hashes of one password differ and both still
// verify. Comparing stored values for equality therefore says nothing about the passwords.
TEST(MemberPassword, EverySettingDrawsAFreshSalt) {
  const std::string first = HashMemberPassword("same");
  const std::string second = HashMemberPassword("same");
  EXPECT_NE(first, second);
  EXPECT_TRUE(CheckMemberPassword("same", Variant(first)).matches);
  EXPECT_TRUE(CheckMemberPassword("same", Variant(second)).matches);
}

TEST(MemberPassword, PasswordsBecomeBytesAsUtf8) {
  const std::string password = "密码‘abc";
  const std::string stored = HashMemberPassword(password);
  // Another implementation that hashes the UTF-8 bytes reads the same value.
  EXPECT_EQ(crypto_pwhash_str_verify(stored.c_str(), password.data(), password.size()), 0);
  EXPECT_TRUE(CheckMemberPassword(password, Variant(stored)).matches);
  // The two passwords differ only in the quote: the curly one is three bytes in UTF-8, the plain
  // one a single byte. A conversion that folded them together would accept the wrong password.
  EXPECT_FALSE(CheckMemberPassword("密码'abc", Variant(stored)).matches);
}

struct StoredCase {
  const char* name;
  Variant stored;
  const char* submitted;
  bool matches;
  // True for a wrong password too, as "text_wrong" expects.
  bool stored_as_text;
  friend void PrintTo(const StoredCase& c, std::ostream* os) { *os << c.name; }
};

class StoredValue : public ::testing::TestWithParam<StoredCase> {};

TEST_P(StoredValue, MatchesAsTheRulesSay) {
  const StoredCase& c = GetParam();
  const MemberPasswordCheck check = CheckMemberPassword(c.submitted, c.stored);
  EXPECT_EQ(check.matches, c.matches);
  EXPECT_EQ(check.stored_as_text, c.stored_as_text);
}

// Text values match without regard to letter case, but a trailing blank counts. Empty, null and
// missing values match nothing, not even an empty password. A value beginning with the marker is
// never compared as text, so submitting the broken value itself fails. The last case gives its
// length, 10 marker characters plus NUL and x, because a plain literal would end at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredValue,
    ::testing::Values(
        StoredCase{"text_same", Variant("abc123"), "abc123", true, true},
        StoredCase{"text_other_case", Variant("abc123"), "ABC123", true, true},
        StoredCase{"text_wrong", Variant("abc123"), "abc124", false, true},
        StoredCase{"text_blank_kept", Variant("abc123"), "abc123 ", false, true},
        StoredCase{"text_chinese", Variant("口令"), "口令", true, true},
        StoredCase{"empty_never", Variant(""), "", false, false},
        StoredCase{"null_never", Variant::Null(), "", false, false},
        StoredCase{"missing_never", Variant(), "", false, false},
        StoredCase{"marker_garbage", Variant("$argon2id$v=19$garbage"), "$argon2id$v=19$garbage", false,
                   false},
        StoredCase{"marker_alone", Variant("$argon2id$"), "$argon2id$", false, false},
        StoredCase{"marker_with_nul", Variant(std::string("$argon2id$\0x", 12)), "", false, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarvenix
