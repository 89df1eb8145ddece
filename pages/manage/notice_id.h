// A notice id as the member pages take it from the request.
#pragma once

#include <cstdint>
#include <string_view>

namespace tarvenix {

// The whole number `text` spells (digits, an optional sign). Anything else,
// the empty text and a fraction included, throws ScriptError ("类型不匹配"),
// so no request value is rounded into the id of another notice.
int64_t NoticeId(std::string_view text);

}  // namespace tarvenix
