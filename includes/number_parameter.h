// A number the visitor sent (a category, type or region id) as the value
// bound for a numeric column.
#pragma once

#include <string_view>

#include "platform/text/variant.h"

namespace tarvenix {

// A whole number binds as an integer, so the indexes over the column serve
// it; anything else as the double it is read as. A text that is no number
// throws ScriptError ("类型不匹配"), as the database's own comparison would
// fail.
Variant NumberParameter(std::string_view text);

}  // namespace tarvenix
