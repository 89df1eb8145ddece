/*
 * Words a refusal in two steps: the bound picks whose failures are blamed, then the wait in
 * minutes is appended.
 */
#include "includes/login_refusal.h"

namespace tarvenix {

std::string LoginRefusalReason(LoginBound bound, std::string_view attempts) {
  std::string_view whose;
  // There is no default case: a new bound without one would leave the sentence without its
  // subject.
  switch (bound) {
    case LoginBound::kNameAndAddress:
      whose = "这个用户名从这个地址";
      break;
    case LoginBound::kAddress:
      whose = "从这个地址";
      break;
    case LoginBound::kName:
      whose = "这个用户名";
      break;
    case LoginBound::kDevice:
      whose = "这个用户名在本浏览器";
      break;
  }
  return std::string(whose) + std::string(attempts) + "失败的次数太多";
}

std::string LoginRefusalText(const LoginRefusal& refusal, std::string_view attempts) {
  return LoginRefusalReason(refusal.bound, attempts) + "，请" + std::to_string(refusal.minutes) + "分钟后再试！";
}

}  // namespace tarvenix
