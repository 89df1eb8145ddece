/*
 * Builds a password one independent draw at a time, so characters may repeat; with the 55
 * characters of the header's alphabet, each index falls between 0 and 54.
 */
#include "pages/members/new_password.h"

#include <sodium.h>

namespace tarvenix {

std::string NewMemberPassword() {
  // A function-local static: sodium_init runs once, before the first draw, even when several
  // threads arrive together.
  [[maybe_unused]] static const int sodium_ready = sodium_init();
  std::string password;
  password.reserve(kNewPasswordLength);
  for (std::size_t i = 0; i < kNewPasswordLength; ++i) {
    // Uniform over the alphabet, without modulo bias.
    password += kNewPasswordAlphabet[randombytes_uniform(static_cast<uint32_t>(kNewPasswordAlphabet.size()))];
  }
  return password;
}

}  // namespace tarvenix
