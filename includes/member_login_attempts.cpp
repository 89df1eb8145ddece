/*
 * Keeps two separate counters, each created on its first call and kept until the process ends,
 * sharing one limits function.
 */
#include "includes/member_login_attempts.h"

namespace tarvenix {
namespace {

LoginLimits MemberLimits() { return LoginLimitsOfSettings("Member", false); }

}  // namespace

FailedLogins& MemberLoginAttempts() {
  static FailedLogins attempts(MemberLimits);
  return attempts;
}

FailedLogins& PasswordRecoveryAttempts() {
  static FailedLogins attempts(MemberLimits);
  return attempts;
}

}  // namespace tarvenix
