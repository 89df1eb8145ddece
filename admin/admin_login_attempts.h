// The failed-login counting of the administrators' login, with the bounds
// of the settings AdminLoginFailures... and AdminLoginCaptchaAfter over
// LoginFailureMinutes.
#pragma once

#include <string_view>

#include "includes/login_attempts.h"

namespace tarvenix {

// Set in the visitor's session once a login of it met a name that asks for
// the captcha: the login form then shows the captcha field.
inline constexpr std::string_view kAdminLoginCaptchaAsked = "AdminLoginCaptcha";

// One counter for the whole process.
FailedLogins& AdminLoginAttempts();

}  // namespace tarvenix
