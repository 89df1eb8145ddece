/*
 * Picks the check from the form of the stored value: the Argon2id prefix leads to a hash
 * verification on a password thread, 16 hex digits to a plain digest comparison, and anything
 * else, an empty value included, to a refusal.
 */
#include "includes/admin_password.h"

#include <sodium.h>

#include <string>

#include "includes/md5.h"
#include "includes/password_hash_pool.h"
#include "schema/admin_password.h"

namespace tarvenix {
namespace {

constexpr std::string_view kArgon2idMarker = "$argon2id$";

bool IsLegacyDigest(std::string_view stored) {
  if (stored.size() != 16) return false;
  for (char c : stored)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
  return true;
}

}  // namespace

AdminPasswordCheck CheckAdminPassword(std::string_view typed, std::string_view stored) {
  const std::string normalised = schema::NormaliseAdminPassword(typed);
  if (stored.starts_with(kArgon2idMarker)) {
    [[maybe_unused]] static const int sodium_ready = sodium_init();
    // The verify call needs zero-terminated text, which a string_view does not promise.
    const std::string hash(stored);
    AdminPasswordCheck check;
    // When Run refuses the job, matches stays false, so callers must look at busy before calling
    // the password wrong.
    check.busy = !PasswordHashing().Run([&] {
      check.matches = crypto_pwhash_str_verify(hash.c_str(), normalised.data(), normalised.size()) == 0;
    });
    return check;
  }
  if (IsLegacyDigest(stored)) {
    // Exact: a digest kept with capital digits never matches.
    return {Md5Hex16(normalised) == stored, true};
  }
  return {};
}

}  // namespace tarvenix
