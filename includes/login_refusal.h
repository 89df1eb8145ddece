// What a form that guesses a secret (a login, a password recovery) says
// when a bound of failed attempts refuses it: which bound, and when the
// next attempt will be let in. It says the same for a name with or without
// an account, since the bounds count names either way.
#pragma once

#include <string>
#include <string_view>

#include "includes/login_attempts.h"

namespace tarvenix {

// "从这个地址登陆失败的次数太多", for `attempts` "登陆" (or "找回密码").
std::string LoginRefusalReason(LoginBound bound, std::string_view attempts);

// The reason and when to come back: "从这个地址登陆失败的次数太多，请15分钟后再试！".
std::string LoginRefusalText(const LoginRefusal& refusal, std::string_view attempts);

}  // namespace tarvenix
