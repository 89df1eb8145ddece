// The failed-login counting of the administrators' login, with the bounds
// of the settings AdminLoginFailures... and AdminLoginCaptchaAfter over
// LoginFailureMinutes.
#pragma once

#include "includes/login_attempts.h"

namespace tarvenix {

// One counter for the whole process.
FailedLogins& AdminLoginAttempts();

}  // namespace tarvenix
