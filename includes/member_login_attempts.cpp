#include "includes/member_login_attempts.h"

namespace tarvenix {

LoginAttempts& MemberLoginAttempts() {
  static LoginAttempts attempts(kMemberLoginFailureLimit, kMemberLoginFailureWindow);
  return attempts;
}

LoginAttempts& PasswordRecoveryAttempts() {
  static LoginAttempts attempts(kMemberLoginFailureLimit, kMemberLoginFailureWindow);
  return attempts;
}

}  // namespace tarvenix
