// The row id of an advertisement as the administration pages take it from
// the request.
#pragma once

#include <cstdint>
#include <string_view>

namespace tarvenix {

// The whole number that `text` spells in decimal digits alone. Anything
// else (a sign, a blank, a fraction, the empty text, more than 18 digits)
// throws ScriptError ("类型不匹配").
int64_t AdRowId(std::string_view text);

}  // namespace tarvenix
