// The signature of the login states: lowercase hex HMAC-SHA-256 with the
// installation's secret over values joined as "3:abc|1:7|9:127.0.0.1"
// (each value's length in bytes, a colon, the value; "|" between them), so
// no value can be shifted into its neighbour.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace tarvenix {

// "3:abc|1:7"
std::string LengthPrefixed(std::initializer_list<std::string_view> values);

// The hex signature of LengthPrefixed(values); throws ScriptError when the
// secret is empty (an installation without one signs nothing).
std::string SignValues(std::initializer_list<std::string_view> values, std::string_view secret);

// Whether `signature` is SignValues(values, secret), compared in constant
// time. False for an empty secret.
bool VerifyValues(std::initializer_list<std::string_view> values, std::string_view signature,
                  std::string_view secret);

}  // namespace tarvenix
