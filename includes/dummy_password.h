// A login for a name that has no row checks the typed password against a
// fixed hash that no password matches, on the password threads like a real
// check: the answer then takes as long as for a name that exists, and its
// time no longer tells which names do.
#pragma once

#include <string_view>

namespace tarvenix {

// False when the password threads were all taken (nothing was checked).
bool CheckDummyPassword(std::string_view typed);

}  // namespace tarvenix
