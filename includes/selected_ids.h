// The rows a list page's ticked boxes name: `selectedid`, ids joined by
// commas. One request changes at most kMostSelectedIds rows, with one
// statement for them all, so no member's request holds the database's
// write turn for long; a longer list is refused before it is split, so it
// costs no memory beyond its own text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvenix {

// More than a list page shows (user_sc 21 rows, user_xxgl 20).
inline constexpr std::size_t kMostSelectedIds = 100;

// Whether `selection`, split at its commas, has more than kMostSelectedIds
// pieces (empty ones counted).
bool SelectsTooMany(std::string_view selection);

// The ids of `selection`, in its order, when every piece between its
// commas, blanks around it aside (the host joins ticked boxes with ", "),
// is a positive id in its one decimal spelling: digits only, no sign, no
// leading zero, at most 2^63-1. One piece that is not (an empty one,
// "1e3", "0x10", "-1", "+1", "0", one past 2^63-1) makes the whole
// selection none, so a page refuses it before anything changes.
std::optional<std::vector<int64_t>> ReadSelectedIds(std::string_view selection);

// "?, ?, ?": `count` parameter marks for an "IN (…)" list; at least one.
std::string ParameterMarks(std::size_t count);

}  // namespace tarvenix
