// The captcha of the administrators' login travels in the login form, so
// that no store a flood can fill stands between a new browser and a code
// that works, and each picture a browser was shown answers its own form
// (two tabs, two pictures, two codes that work).
//
// A token is the text "NONCE.SINCE.SIG": NONCE 16 random bytes in hex,
// SINCE its second of issue (Unix time), SIG lowercase hex HMAC-SHA-256
// with the installation's secret over the length-prefixed tag
// "admin-captcha-token", the run's value (random bytes drawn once per
// process start, so that no token of an earlier run passes), NONCE and
// SINCE. The form holds it in the hidden field `captcha`; its picture is
// `checkcode.asp?as=svg&captcha=TOKEN`. The code the picture shows is
// derived from the same values under the tag "admin-captcha-code": it is
// in nothing the browser holds, and the picture can be fetched again with
// the same code. A token is valid for CaptchaMinutes and answers one
// login: its nonce is spent by the first login that brings it, once its
// signature has been found good, so a forged token spends nothing.
//
// The browser also keeps `ershoucaptcha` once one of its logins met a name
// that asks for the captcha, so that a reloaded login form shows it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tarvenix {

class Request;
class Response;

// The form field (and the picture's query key) that holds the token, and
// the field the code is typed in.
inline constexpr std::string_view kCaptchaTokenField = "captcha";
inline constexpr std::string_view kCaptchaCodeField = "checkcode";
inline constexpr std::string_view kCaptchaAskedCookie = "ershoucaptcha";

// A fresh token of this run; `issued` (Unix seconds) is for tests, to make
// one as if it had been issued then.
std::string IssueCaptchaToken();
std::string IssueCaptchaToken(int64_t issued);

// The four digits (2000 to 9998) the picture of `token` shows; "" when the
// token is not one this run issued (whatever its age).
std::string CaptchaTokenCode(std::string_view token);

enum class CaptchaAnswer {
  kRight,
  kWrong,
  kNoToken,  // none came
  kForged,   // not one this run issued: changed, made up, or of an earlier run
  kExpired,  // older than CaptchaMinutes
  kSpent,    // it answered a login already
};

// Checks the code typed against the request's token, in this order: a
// token came, it is this run's, it is within its lifetime, its nonce was
// not spent (and is spent now), the code matches. One token allows one
// guess; a forged one changes nothing.
CaptchaAnswer TakeCaptchaToken(const Request& request, std::string_view typed);

// The mark that the login form shows the captcha, kept for LoginFailureMinutes.
bool CaptchaAsked(const Request& request);
void MarkCaptchaAsked(Response& response);
// Drops the mark when the request brought it.
void ClearCaptchaAsked(const Request& request, Response& response);

// Tests: forgets the nonces spent so far; how many are kept; starts a new
// run, as a restart of the process does.
void ForgetSpentCaptchas();
std::size_t SpentCaptchaCount();
void StartNewCaptchaRun();

}  // namespace tarvenix
