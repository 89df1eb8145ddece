// The first administrator's password: drawn at random when the installation
// gives none, and stored as an Argon2id hash like every password of the site.
#pragma once

#include <string>
#include <string_view>

namespace tarvenix::schema {

// As the administrators' login reads a password: blanks trimmed at both
// ends, every "'" replaced by "‘".
std::string NormaliseAdminPassword(std::string_view clear);
// crypto_pwhash_str (Argon2id, interactive limits) of the normalised text.
std::string HashAdminPassword(std::string_view clear);
// 12 letters and digits from libsodium's random source.
std::string RandomAdminPassword();

}  // namespace tarvenix::schema
