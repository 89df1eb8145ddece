/*
 * Shares one FailedLogins object across the process, built on first use.
 */
#include "admin/admin_login_attempts.h"

namespace tarvenix {

FailedLogins& AdminLoginAttempts() {
  static FailedLogins attempts([] { return LoginLimitsOfSettings("Admin", true); });
  return attempts;
}

}  // namespace tarvenix
