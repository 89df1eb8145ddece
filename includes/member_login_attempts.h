// The failed-login counting of the member login and of password recovery:
// 10 failures for one account name or from one address within 15 minutes
// refuse further attempts, the right password or facts included, until the
// window passes. Each has its own count.
#pragma once

#include <chrono>
#include <cstddef>

#include "includes/login_attempts.h"

namespace tarvenix {

inline constexpr std::size_t kMemberLoginFailureLimit = 10;
inline constexpr std::chrono::minutes kMemberLoginFailureWindow{15};

LoginAttempts& MemberLoginAttempts();
LoginAttempts& PasswordRecoveryAttempts();

}  // namespace tarvenix
