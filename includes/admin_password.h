// How a typed administrator password is checked against `admin.password`.
//
// Stored form: schema::HashAdminPassword (Argon2id over the normalised
// text). A stored value of 16 hex digits is an older row: it matches only
// Md5Hex16 of the normalised password exactly (lower-case digits), and the
// login then replaces it with the Argon2id form. Anything else never
// matches.
#pragma once

#include <string_view>

namespace tarvenix {

struct AdminPasswordCheck {
  bool matches = false;
  bool legacy = false;  // the stored value is the older 16-hex digest
  bool busy = false;    // not checked: the password threads are all taken
};

// `typed` as the visitor sent it (normalised here). An Argon2id value is
// checked on the password threads (password_hash_pool.h).
AdminPasswordCheck CheckAdminPassword(std::string_view typed, std::string_view stored);

}  // namespace tarvenix
