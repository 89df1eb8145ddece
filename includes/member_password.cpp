#include "includes/member_password.h"

#include <sodium.h>

#include "includes/password_hash_pool.h"
#include "platform/text/script.h"

namespace tarvenix {
namespace {

constexpr std::string_view kHashMarker = "$argon2id$";

void EnsureSodium() {
  // Thread-safe; later calls return at once.
  [[maybe_unused]] static const int ready = sodium_init();
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  // The same folding the database's text comparison uses (ASCII letters).
  const std::string la = LCase(a);
  const std::string lb = LCase(b);
  if (la.size() != lb.size()) return false;
  return sodium_memcmp(la.data(), lb.data(), la.size()) == 0;
}

}  // namespace

std::string HashMemberPassword(std::string_view password, PasswordHashPool::Work work) {
  EnsureSodium();
  char stored[crypto_pwhash_STRBYTES];
  int result = -1;
  const bool ran = PasswordHashing().Run(
      [&] {
        result = crypto_pwhash_str(stored, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                   crypto_pwhash_MEMLIMIT_INTERACTIVE);
      },
      work);
  if (!ran) throw PasswordThreadsBusy("the password hashing threads are all taken");
  // Only fails when the memory for the hash cannot be had.
  if (result != 0) throw ScriptError("the password could not be hashed");
  return stored;
}

MemberPasswordCheck CheckMemberPassword(std::string_view submitted, const Variant& stored) {
  MemberPasswordCheck check;
  if (stored.IsBlank()) return check;
  const std::string value = stored.Text();
  if (value.starts_with(kHashMarker)) {
    EnsureSodium();
    // A NUL inside the value would shorten it for libsodium; such a value is
    // no hash libsodium wrote, so it cannot match.
    if (value.find('\0') != std::string::npos) return check;
    const bool ran = PasswordHashing().Run([&] {
      check.matches = crypto_pwhash_str_verify(value.c_str(), submitted.data(), submitted.size()) == 0;
    });
    check.busy = !ran;
    return check;
  }
  check.stored_as_text = true;
  check.matches = EqualIgnoringCase(submitted, value);
  return check;
}

}  // namespace tarvenix
