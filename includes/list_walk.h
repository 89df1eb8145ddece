// Walking a list: the reads of the list's own rows that find where its
// pages begin, a walk down from a known start (or the top) collecting the
// starts it passes, and a short seek from a start that moved by a few rows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "includes/list_positions.h"
#include "platform/db/connection.h"

namespace tarvenix::list_positions {

// The list's key `moved` rows above `from` (below it when negative), where
// rows at `from` and under count from `from` itself.
std::optional<int64_t> Seek(Connection& conn, const KeyedList& list, int64_t from, int64_t moved);

// Walks the list from the start of page `first + 1` (`from`, none: from the
// top), collecting the starts of the pages after it up to page `index + 1`.
// True when the list ended before that page.
bool Walk(Connection& conn, const KeyedList& list, size_t first, std::optional<int64_t> from, size_t index,
          std::vector<int64_t>& walked);

}  // namespace tarvenix::list_positions
