// The one set of rules for members' passwords: every page that stores or
// checks a member's password goes through these two functions.
//
// Stored form: libsodium's crypto_pwhash_str (Argon2id, interactive limits),
// recognised by its "$argon2id$" marker. A stored value without the marker
// is a password kept as text from an older database; it matches the
// submitted password compared as text without regard to letter case, and the
// login check then replaces it with the hashed form. A value with the marker
// that cannot be verified never matches; an empty or null value never
// matches. Passwords become bytes as UTF-8, on every page.
#pragma once

#include <string>
#include <string_view>

#include "includes/password_hash_pool.h"
#include "platform/text/variant.h"

namespace tarvenix {

// Hashing and checking run on the password threads (password_hash_pool.h),
// checks ahead of new passwords.

// Thrown when the password threads have no room for a new password.
class PasswordThreadsBusy : public ScriptError {
 public:
  using ScriptError::ScriptError;
};

// The stored form of `password`, with a fresh salt. Throws
// PasswordThreadsBusy when the password threads have no room for it. A
// login that replaces a password kept as text hashes as a check does, so a
// flood of registrations cannot refuse it.
std::string HashMemberPassword(std::string_view password,
                               PasswordHashPool::Work work = PasswordHashPool::Work::kNewPassword);

struct MemberPasswordCheck {
  bool matches = false;
  bool stored_as_text = false;  // the stored value is a password kept as text
  bool busy = false;            // not checked: the password threads are all taken
};

// Checks `submitted` against the row's stored `password` value.
MemberPasswordCheck CheckMemberPassword(std::string_view submitted, const Variant& stored);

}  // namespace tarvenix
