/*
 * Issues and checks the signed cookie that marks a browser as known for one account name. Issuing
 * draws a random nonce and signs it with the form's purpose, the name, the time and a digest of
 * the account's stored record; checking reads the same parts back, rebuilds the digest from the
 * database and verifies the signature. The nonce is returned as the device's identity, and an
 * empty string means the browser is not known.
 */
#include "includes/login_device.h"

#include <sodium.h>

#include <algorithm>
#include <charconv>
#include <chrono>

#include "includes/signed_values.h"
#include "platform/db/connection.h"
#include "platform/host/request.h"
#include "platform/host/response.h"
#include "platform/settings/installation.h"
#include "platform/text/script.h"
#include "platform/text/variant.h"

namespace tarvenix {
namespace {

constexpr std::size_t kNonceBytes = 16;
constexpr std::size_t kDigestBytes = 8;  // 16 hex digits
// A cookie issued this far ahead of the server's clock still counts (the
// clock may be set back a little).
constexpr int64_t kClockSkewSeconds = 300;

int64_t NowSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// A setting of 0 or less counts as one day. The product is taken in 64 bits: 30,000 days is
// 2,592,000,000 seconds, more than a 32-bit int holds.
int64_t LifetimeSeconds() { return int64_t{std::max(Installation().GetInt("LoginDeviceDays"), 1)} * 86400; }

// Exactly 32 lowercase hex digits, the form sodium_bin2hex writes; capitals are refused.
bool IsNonce(std::string_view nonce) {
  return nonce.size() == kNonceBytes * 2 &&
         std::all_of(nonce.begin(), nonce.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

}  // namespace

// Hashes the id with the stored password value, so a change of either makes cookies signed before
// it fail to verify. Empty when the account is absent or has no password, which both callers take
// as a stop.
std::string AccountDigest(Connection& conn, const LoginDeviceForm& form, std::string_view name) {
  if (name.empty()) return {};
  // The id is digits, so the first colon ends it.
  const Variant record = conn.Scalar("SELECT CASE WHEN password IS NULL OR password = '' THEN NULL "
                                     "ELSE id || ':' || password END FROM " +
                                         std::string(form.accounts) + " WHERE username = ?",
                                     {name});
  if (record.IsBlank()) return {};
  const std::string text = record.Text();
  unsigned char hash[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(hash, reinterpret_cast<const unsigned char*>(text.data()), text.size());
  char hex[kDigestBytes * 2 + 1];
  // The first 8 of the hash's 32 bytes become 16 digits, and the buffer's 17th place holds the
  // closing null.
  sodium_bin2hex(hex, sizeof hex, hash, kDigestBytes);
  return hex;
}

std::string SignLoginDevice(const LoginDeviceForm& form, std::string_view name, std::string_view nonce,
                            std::string_view since, std::string_view account_digest, std::string_view secret) {
  return SignValues({form.purpose, name, nonce, since, account_digest}, secret);
}

std::string LoginDeviceOf(const Request& request, const LoginDeviceForm& form, std::string_view name,
                          Connection& conn) {
  const std::string stored_name = request.Cookies(form.cookie, "name");
  const std::string nonce = request.Cookies(form.cookie, "nonce");
  const std::string since = request.Cookies(form.cookie, "since");
  // The tests that need only the cookie come first, so a missing or malformed one costs no
  // database read.
  if (name.empty() || stored_name.empty() || !IsNonce(nonce) || LCase(stored_name) != LCase(name)) return {};
  int64_t issued = 0;
  const auto [end, error] = std::from_chars(since.data(), since.data() + since.size(), issued);
  // The whole text must be the number: "12x" stops at the x and is refused, as is an empty value.
  if (error != std::errc() || end != since.data() + since.size()) return {};
  const int64_t now = NowSeconds();
  if (issued > now + kClockSkewSeconds || now - issued >= LifetimeSeconds()) return {};
  const std::string signature = request.Cookies(form.cookie, "sig");
  if (signature.empty()) return {};
  // Uses the name as the cookie holds it, since those exact letters were signed; the typed name
  // may differ in case.
  const std::string digest = AccountDigest(conn, form, stored_name);
  if (digest.empty()) return {};
  if (!VerifyValues({form.purpose, stored_name, nonce, since, digest}, signature, Installation().Secret())) {
    return {};
  }
  return nonce;
}

void IssueLoginDevice(Response& response, const LoginDeviceForm& form, std::string_view name, Connection& conn) {
  // Being static, this runs once per process, ahead of the first random draw below.
  [[maybe_unused]] static const int sodium_ready = sodium_init();
  const std::string digest = AccountDigest(conn, form, name);
  if (digest.empty()) return;
  unsigned char bytes[kNonceBytes];
  randombytes_buf(bytes, sizeof bytes);
  char hex[kNonceBytes * 2 + 1];
  sodium_bin2hex(hex, sizeof hex, bytes, sizeof bytes);
  const std::string nonce(hex);
  const std::string since = std::to_string(NowSeconds());
  const std::string signature = SignLoginDevice(form, name, nonce, since, digest, Installation().Secret());
  response.Cookies(form.cookie, "name", name);
  response.Cookies(form.cookie, "nonce", nonce);
  response.Cookies(form.cookie, "since", since);
  response.Cookies(form.cookie, "sig", signature);
  response.CookieSameSite(form.cookie, form.same_site);
  // The same lifetime that LoginDeviceOf applies to `since`, so browser and server let the cookie
  // lapse together while the setting stays unchanged.
  response.CookieMaxAge(form.cookie, LifetimeSeconds());
}

}  // namespace tarvenix
