#include "admin/admin_login_attempts.h"

namespace tarvenix {

LoginAttempts& AdminLoginAttempts() {
  static LoginAttempts attempts(kAdminLoginFailureLimit, kAdminLoginFailureWindow);
  return attempts;
}

}  // namespace tarvenix
