// The rows a list page's ticked boxes name: `selectedid`, ids joined by
// commas. One request changes at most kMostSelectedIds rows, with one
// statement for them all, so no member's request holds the database's
// write turn for long; a longer list is refused before it is split, so it
// costs no memory beyond its own text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tarvenix {

// More than a list page shows (user_sc 21 rows, user_xxgl 20).
inline constexpr std::size_t kMostSelectedIds = 100;

// Whether `selection`, split at its commas, has more than kMostSelectedIds
// pieces (empty ones counted).
bool SelectsTooMany(std::string_view selection);

// "?, ?, ?": `count` parameter marks for an "IN (…)" list; at least one.
std::string ParameterMarks(std::size_t count);

}  // namespace tarvenix
