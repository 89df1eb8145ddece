/*
 * Signs a list of values and checks such signatures. SignValues runs HMAC-SHA-256 over the
 * LengthPrefixed text, and VerifyValues signs the same values again and compares, so both sides
 * must pass the same values in the same order.
 */
#include "includes/signed_values.h"

#include <sodium.h>

#include <array>

#include "platform/text/variant.h"

namespace tarvenix {

std::string LengthPrefixed(std::initializer_list<std::string_view> values) {
  std::string message;
  bool first = true;
  for (std::string_view value : values) {
    if (!first) message += '|';
    first = false;
    message += std::to_string(value.size());
    message += ':';
    message += value;
  }
  return message;
}

std::string SignValues(std::initializer_list<std::string_view> values, std::string_view secret) {
  if (secret.empty()) throw ScriptError("the installation has no login-state secret");
  // Safe to call from many threads; later calls return at once.
  [[maybe_unused]] static const int sodium_ready = sodium_init();
  const std::string message = LengthPrefixed(values);
  crypto_auth_hmacsha256_state hmac;
  crypto_auth_hmacsha256_init(&hmac, reinterpret_cast<const unsigned char*>(secret.data()), secret.size());
  crypto_auth_hmacsha256_update(&hmac, reinterpret_cast<const unsigned char*>(message.data()),
                                message.size());
  std::array<unsigned char, crypto_auth_hmacsha256_BYTES> mac{};
  crypto_auth_hmacsha256_final(&hmac, mac.data());
  // Wipes the state derived from the secret before the stack is reused.
  sodium_memzero(&hmac, sizeof hmac);
  // sodium_bin2hex writes two digits a byte and a zero: 65 characters for the 32-byte code.
  std::string hex(mac.size() * 2 + 1, '\0');
  sodium_bin2hex(hex.data(), hex.size(), mac.data(), mac.size());
  hex.pop_back();  // the terminating zero
  return hex;
}

bool VerifyValues(std::initializer_list<std::string_view> values, std::string_view signature,
                  std::string_view secret) {
  // Tested here because SignValues would throw instead of answering false.
  if (secret.empty()) return false;
  const std::string expected = SignValues(values, secret);
  // sodium_memcmp reads the same number of bytes from both sides, so a shorter signature would be
  // read past its end.
  if (signature.size() != expected.size()) return false;
  return sodium_memcmp(expected.data(), signature.data(), expected.size()) == 0;
}

}  // namespace tarvenix
