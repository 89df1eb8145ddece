// The failed-login counting of the administrators' login: 5 failures for
// one account name or from one address within 15 minutes refuse further
// attempts, the right password included, until the window passes.
#pragma once

#include <chrono>
#include <cstddef>

#include "includes/login_attempts.h"

namespace tarvenix {

inline constexpr std::size_t kAdminLoginFailureLimit = 5;
inline constexpr std::chrono::minutes kAdminLoginFailureWindow{15};

// One counter for the whole process.
LoginAttempts& AdminLoginAttempts();

}  // namespace tarvenix
