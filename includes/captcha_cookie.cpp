/*
 * Signs a drawn code into a browser cookie and later checks a typed code against that signature,
 * so the server remembers used nonces but no codes. IssueCaptchaCode writes the signed parts;
 * TakeCaptchaCode reads them back, turns away malformed or stale ones, spends the nonce in the
 * store shared through Spent() and then verifies. The captcha-asked mark is a separate, unsigned
 * cookie that plays no part in this check.
 */
#include "includes/captcha_cookie.h"

#include <sodium.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <string>

#include "includes/signed_values.h"
#include "includes/spent_nonces.h"
#include "platform/host/request.h"
#include "platform/host/response.h"
#include "platform/settings/installation.h"

namespace tarvenix {
namespace {

// Part of the signed values, so a signature made with the same secret under another tag does not
// pass here.
constexpr std::string_view kPurpose = "admin-captcha";
// A cookie issued this far ahead of the server's clock still counts (the
// clock may be set back a little).
constexpr int64_t kClockSkewSeconds = 60;
// Logins that bring a captcha within its lifetime; see SpentNonces for why
// the bound refuses no one.
constexpr std::size_t kSpentCapacity = 100000;

SpentNonces& Spent() {
  static SpentNonces spent(kSpentCapacity);
  return spent;
}

int64_t NowSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// A setting of 0 or less counts as one minute: 0 gives 60 seconds, 5 gives 300.
int64_t LifetimeSeconds() { return int64_t{std::max(Installation().GetInt("CaptchaMinutes"), 1)} * 60; }

// The length test comes first, so the decoded digits fill the nonce exactly.
bool ParseNonce(std::string_view hex, SpentNonces::Nonce& nonce) {
  if (hex.size() != nonce.size() * 2 ||
      !std::all_of(hex.begin(), hex.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }))
    return false;
  return sodium_hex2bin(nonce.data(), nonce.size(), hex.data(), hex.size(), nullptr, nullptr, nullptr) == 0;
}

void Drop(Response& response, std::string_view cookie) {
  response.Cookies(cookie, "");
  response.CookieSameSite(cookie, "Strict");
  response.CookieMaxAge(cookie, 0);
}

}  // namespace

void IssueCaptchaCode(Response& response, std::string_view code) {
  [[maybe_unused]] static const int sodium_ready = sodium_init();
  SpentNonces::Nonce bytes;
  randombytes_buf(bytes.data(), bytes.size());
  // Two digits per byte and the closing zero: 16 bytes need 33 characters.
  char hex[sizeof bytes * 2 + 1];
  sodium_bin2hex(hex, sizeof hex, bytes.data(), bytes.size());
  const std::string since = std::to_string(NowSeconds());
  response.Cookies(kCaptchaCookie, "nonce", hex);
  response.Cookies(kCaptchaCookie, "since", since);
  // TakeCaptchaCode must pass the same values in the same order, or no code would match.
  response.Cookies(kCaptchaCookie, "sig", SignValues({kPurpose, hex, since, code}, Installation().Secret()));
  response.CookieSameSite(kCaptchaCookie, "Strict");
  response.CookieMaxAge(kCaptchaCookie, LifetimeSeconds());
}

CaptchaAnswer TakeCaptchaCode(const Request& request, std::string_view typed) {
  const std::string nonce_hex = request.Cookies(kCaptchaCookie, "nonce");
  const std::string since = request.Cookies(kCaptchaCookie, "since");
  const std::string signature = request.Cookies(kCaptchaCookie, "sig");
  SpentNonces::Nonce nonce;
  int64_t issued = 0;
  // Parsing stops at the first non-digit, so "170x" yields 170; comparing end with the text's end
  // refuses it. An absent, empty value fails through error.
  const auto [end, error] = std::from_chars(since.data(), since.data() + since.size(), issued);
  if (!ParseNonce(nonce_hex, nonce) || signature.empty() || error != std::errc() ||
      end != since.data() + since.size())
    return CaptchaAnswer::kNoCode;
  const int64_t now = NowSeconds();
  const int64_t lifetime = LifetimeSeconds();
  // With a lifetime of 300 and now at 1000, issue times 701 to 1060 pass. One dated 60 seconds
  // ahead stays usable for 360 seconds, hence the longer time its nonce is kept below.
  if (issued > now + kClockSkewSeconds || now - issued >= lifetime) return CaptchaAnswer::kExpired;
  // Spent before it is checked: a wrong guess uses the picture up too, so
  // one picture never answers more than one guess.
  if (!Spent().Spend(nonce, std::chrono::seconds(lifetime + kClockSkewSeconds))) return CaptchaAnswer::kSpent;
  return VerifyValues({kPurpose, nonce_hex, since, typed}, signature, Installation().Secret()) ? CaptchaAnswer::kRight
                                                                                               : CaptchaAnswer::kWrong;
}

bool CaptchaAsked(const Request& request) { return request.Cookies(kCaptchaAskedCookie) == "1"; }

void MarkCaptchaAsked(Response& response) {
  response.Cookies(kCaptchaAskedCookie, "1");
  response.CookieSameSite(kCaptchaAskedCookie, "Strict");
  // The floor of one minute matters: an age of 0 would delete the mark at once, as Drop does.
  response.CookieMaxAge(kCaptchaAskedCookie, int64_t{std::max(Installation().GetInt("LoginFailureMinutes"), 1)} * 60);
}

void ClearCaptchaAsked(const Request& request, Response& response) {
  if (!request.Cookies(kCaptchaAskedCookie).empty()) Drop(response, kCaptchaAskedCookie);
}

// Afterwards a used cookie still within its lifetime is accepted once more.
void ForgetSpentCaptchas() { Spent().Clear(); }

}  // namespace tarvenix
