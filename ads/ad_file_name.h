// Whether an advertisement's id can name its script file in ads/JS.
#pragma once

#include <string_view>

namespace tarvenix {

// A plain file name of at most 20 characters: no folder separator, no
// "..", no leading dot, no control character, not empty.
bool IsPlainAdFileName(std::string_view adid);

}  // namespace tarvenix
