// The posted values of the add and edit forms, converted for their columns
// and checked before anything is stored.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/text/variant.h"

namespace tarvenix {

// The whole number a trimmed form value spells (an optional sign, then
// digits), or nothing.
std::optional<int64_t> FormWholeNumber(std::string_view text);

// The stop date as stored ("YYYY-MM-DD HH:MM:SS"), or nothing when the
// text is no date.
std::optional<std::string> FormStopDate(std::string_view text);

// The host's text form of a stored date: "2024-3-5", with " 9:07:02" after
// it when the time of day is not midnight; a value that is no date as it
// stands.
std::string DateDisplayText(const Variant& stored);

}  // namespace tarvenix
