// Dates in the form HTTP headers carry: "Sun, 06 Nov 1994 08:49:37 GMT".
#pragma once

#include <ctime>
#include <string>

namespace tarvenix {

// Independent of the process locale (day and month names are fixed).
std::string HttpDate(std::time_t when);

}  // namespace tarvenix
