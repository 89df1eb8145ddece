// The failed-login counting of the member login and of password recovery,
// each with its own count, both with the bounds of the settings
// MemberLoginFailures... over LoginFailureMinutes; no captcha.
#pragma once

#include "includes/login_attempts.h"

namespace tarvenix {

FailedLogins& MemberLoginAttempts();
FailedLogins& PasswordRecoveryAttempts();

}  // namespace tarvenix
