// The captcha of the administrators' login travels with the browser, so
// that no store a flood can fill stands between a new browser and a code
// that works. The picture's page gives the browser the cookie `ershoucode`
// with the keys nonce (16 random bytes in hex), since (the second of issue,
// Unix time) and sig: lowercase hex HMAC-SHA-256 with the installation's
// secret over the length-prefixed tag "admin-captcha", nonce, since and the
// code drawn. The code itself is in no cookie: only a login that types it
// matches the signature. A cookie is valid for CaptchaMinutes and answers
// one login: its nonce is spent at the first login that brings it.
//
// The browser also keeps `ershoucaptcha` once one of its logins met a name
// that asks for the captcha, so that the login form shows the picture.
#pragma once

#include <string_view>

namespace tarvenix {

class Request;
class Response;

inline constexpr std::string_view kCaptchaCookie = "ershoucode";
inline constexpr std::string_view kCaptchaAskedCookie = "ershoucaptcha";

// The picture's code for this browser, replacing any it held.
void IssueCaptchaCode(Response& response, std::string_view code);

enum class CaptchaAnswer {
  kRight,
  kWrong,
  kNoCode,    // no captcha cookie came, or not one of ours
  kExpired,   // older than CaptchaMinutes
  kSpent,     // it answered a login already
};

// Checks the code typed against the request's captcha cookie and spends the
// cookie whatever the answer, so that one picture allows one guess. The
// browser keeps it: a form sent again says that its code is used.
CaptchaAnswer TakeCaptchaCode(const Request& request, std::string_view typed);

// The mark that the login form shows the captcha, kept for LoginFailureMinutes.
bool CaptchaAsked(const Request& request);
void MarkCaptchaAsked(Response& response);
// Drops the mark when the request brought it.
void ClearCaptchaAsked(const Request& request, Response& response);

// Forgets the nonces spent so far (tests).
void ForgetSpentCaptchas();

}  // namespace tarvenix
