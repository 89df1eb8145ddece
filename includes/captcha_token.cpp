#include "includes/captcha_token.h"

#include <sodium.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <mutex>
#include <string>

#include "includes/signed_values.h"
#include "includes/spent_nonces.h"
#include "platform/host/request.h"
#include "platform/host/response.h"
#include "platform/settings/installation.h"

namespace tarvenix {
namespace {

constexpr std::string_view kTokenTag = "admin-captcha-token";
constexpr std::string_view kCodeTag = "admin-captcha-code";
// A token issued this far ahead of the server's clock still counts (the
// clock may be set back a little).
constexpr int64_t kClockSkewSeconds = 60;
// Logins that bring a valid token within its lifetime; see SpentNonces for
// why the bound refuses no one. Only tokens this run signed reach it.
constexpr std::size_t kSpentCapacity = 100000;

SpentNonces& Spent() {
  static SpentNonces spent(kSpentCapacity);
  return spent;
}

// 16 random bytes in lowercase hex.
std::string RandomHex() {
  [[maybe_unused]] static const int sodium_ready = sodium_init();
  SpentNonces::Nonce bytes;
  randombytes_buf(bytes.data(), bytes.size());
  char hex[sizeof bytes * 2 + 1];
  sodium_bin2hex(hex, sizeof hex, bytes.data(), bytes.size());
  return hex;
}

// The run's value: drawn at the first token of the process.
std::mutex run_mutex;
std::string& RunLocked() {
  static std::string run;
  if (run.empty()) run = RandomHex();
  return run;
}
std::string Run() {
  std::lock_guard lock(run_mutex);
  return RunLocked();
}

int64_t NowSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

int64_t LifetimeSeconds() { return int64_t{std::max(Installation().GetInt("CaptchaMinutes"), 1)} * 60; }

bool IsLowerHex(std::string_view text, std::size_t size) {
  return text.size() == size &&
         std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// A token's three parts, as sent.
struct Parts {
  std::string_view nonce, since, signature;
  int64_t issued = 0;
};

// False when the text is no token's form.
bool Split(std::string_view token, Parts& parts) {
  const auto first = token.find('.');
  const auto second = first == std::string_view::npos ? first : token.find('.', first + 1);
  if (second == std::string_view::npos) return false;
  parts.nonce = token.substr(0, first);
  parts.since = token.substr(first + 1, second - first - 1);
  parts.signature = token.substr(second + 1);
  const auto [end, error] = std::from_chars(parts.since.data(), parts.since.data() + parts.since.size(), parts.issued);
  return IsLowerHex(parts.nonce, 2 * SpentNonces::Nonce().size()) && IsLowerHex(parts.signature, 64) &&
         !parts.since.empty() && parts.since.front() != '-' && error == std::errc() &&
         end == parts.since.data() + parts.since.size();
}

// Whether this run signed the token (the check that comes before anything
// is spent).
bool Authentic(const Parts& parts, const std::string& run) {
  return VerifyValues({kTokenTag, run, parts.nonce, parts.since}, parts.signature, Installation().Secret());
}

std::string CodeOf(const Parts& parts, const std::string& run) {
  const std::string mac = SignValues({kCodeTag, run, parts.nonce, parts.since}, Installation().Secret());
  uint32_t value = 0;
  std::from_chars(mac.data(), mac.data() + 8, value, 16);
  return std::to_string(2000 + value % 7999);
}

void Drop(Response& response, std::string_view cookie) {
  response.Cookies(cookie, "");
  response.CookieSameSite(cookie, "Strict");
  response.CookieMaxAge(cookie, 0);
}

}  // namespace

std::string IssueCaptchaToken() { return IssueCaptchaToken(NowSeconds()); }

std::string IssueCaptchaToken(int64_t issued) {
  const std::string nonce = RandomHex();
  const std::string since = std::to_string(issued);
  return nonce + '.' + since + '.' + SignValues({kTokenTag, Run(), nonce, since}, Installation().Secret());
}

std::string CaptchaTokenCode(std::string_view token) {
  Parts parts;
  const std::string run = Run();
  if (!Split(token, parts) || !Authentic(parts, run)) return "";
  return CodeOf(parts, run);
}

CaptchaAnswer TakeCaptchaToken(const Request& request, std::string_view typed) {
  const std::string token = request.Form(kCaptchaTokenField);
  if (token.empty()) return CaptchaAnswer::kNoToken;
  Parts parts;
  const std::string run = Run();
  if (!Split(token, parts) || !Authentic(parts, run)) return CaptchaAnswer::kForged;
  const int64_t now = NowSeconds();
  const int64_t lifetime = LifetimeSeconds();
  if (parts.issued > now + kClockSkewSeconds || now - parts.issued >= lifetime) return CaptchaAnswer::kExpired;
  SpentNonces::Nonce nonce;
  sodium_hex2bin(nonce.data(), nonce.size(), parts.nonce.data(), parts.nonce.size(), nullptr, nullptr, nullptr);
  // Spent before the code is compared: a wrong guess uses the picture up
  // too, so one picture never answers more than one guess.
  if (!Spent().Spend(nonce, std::chrono::seconds(lifetime + kClockSkewSeconds))) return CaptchaAnswer::kSpent;
  const std::string code = CodeOf(parts, run);
  return typed.size() == code.size() && sodium_memcmp(typed.data(), code.data(), code.size()) == 0
             ? CaptchaAnswer::kRight
             : CaptchaAnswer::kWrong;
}

bool CaptchaAsked(const Request& request) { return request.Cookies(kCaptchaAskedCookie) == "1"; }

void MarkCaptchaAsked(Response& response) {
  response.Cookies(kCaptchaAskedCookie, "1");
  response.CookieSameSite(kCaptchaAskedCookie, "Strict");
  response.CookieMaxAge(kCaptchaAskedCookie, int64_t{std::max(Installation().GetInt("LoginFailureMinutes"), 1)} * 60);
}

void ClearCaptchaAsked(const Request& request, Response& response) {
  if (!request.Cookies(kCaptchaAskedCookie).empty()) Drop(response, kCaptchaAskedCookie);
}

void ForgetSpentCaptchas() { Spent().Clear(); }

std::size_t SpentCaptchaCount() { return Spent().Size(); }

void StartNewCaptchaRun() {
  std::lock_guard lock(run_mutex);
  RunLocked().clear();
}

}  // namespace tarvenix
