/*
 * Hashes a password after normalising it, so callers pass the text as typed, and draws random
 * ones; both start libsodium first.
 */
#include "schema/admin_password.h"

#include <sodium.h>

#include <stdexcept>

#include "platform/text/script.h"

namespace tarvenix::schema {
namespace {

// sodium_init returns 1 when already initialised, so repeated calls pass; only -1 throws.
void StartSodium() {
  if (sodium_init() < 0) throw std::runtime_error("libsodium cannot start");
}

}  // namespace

std::string NormaliseAdminPassword(std::string_view clear) { return Replace(Trim(clear), "'", "‘"); }

std::string HashAdminPassword(std::string_view clear) {
  StartSodium();
  const std::string normalised = NormaliseAdminPassword(clear);
  char hash[crypto_pwhash_STRBYTES];
  // Each call salts afresh, so equal passwords give different strings: check with
  // crypto_pwhash_str_verify, not by comparing.
  if (crypto_pwhash_str_alg(hash, normalised.data(), normalised.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                            crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) != 0)
    throw std::runtime_error("password hashing ran out of memory");
  return hash;
}

std::string RandomAdminPassword() {
  StartSodium();
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::string password(12, ' ');
  // sizeof counts the closing zero byte; less 1 it is 62, giving indexes 0 to 61 without modulo
  // bias.
  for (char& c : password) c = kAlphabet[randombytes_uniform(sizeof kAlphabet - 1)];
  return password;
}

}  // namespace tarvenix::schema
