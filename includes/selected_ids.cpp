/*
 * Checks and splits the comma-joined ids of a list page and builds the matching parameter marks
 * for the statement; SelectsTooMany goes first because ReadSelectedIds sets no bound itself.
 */
#include "includes/selected_ids.h"

#include <algorithm>

#include "includes/decimal_id.h"

namespace tarvenix {

bool SelectsTooMany(std::string_view selection) {
  const auto commas = static_cast<std::size_t>(std::count(selection.begin(), selection.end(), ','));
  // There is one more piece than commas: 99 commas make 100 pieces and pass, 100 make 101 and
  // don't.
  return commas >= kMostSelectedIds;
}

std::optional<std::vector<int64_t>> ReadSelectedIds(std::string_view selection) {
  std::vector<int64_t> ids;
  for (;;) {
    const std::size_t comma = selection.find(',');
    // Without a comma, npos makes this the whole rest, the last piece.
    std::string_view piece = selection.substr(0, comma);
    const std::size_t first = piece.find_first_not_of(' ');
    piece = first == std::string_view::npos ? std::string_view() : piece.substr(first, piece.find_last_not_of(' ') + 1 - first);
    const std::optional<int64_t> id = ReadDecimalId(piece, {.canonical = true});
    if (!id || *id <= 0) return std::nullopt;
    ids.push_back(*id);
    if (comma == std::string_view::npos) return ids;
    selection.remove_prefix(comma + 1);
  }
}

std::string ParameterMarks(std::size_t count) {
  std::string marks = "?";
  for (std::size_t i = 1; i < count; ++i) marks += ", ?";
  return marks;
}

}  // namespace tarvenix
