#include "includes/selected_ids.h"

#include <algorithm>

namespace tarvenix {

bool SelectsTooMany(std::string_view selection) {
  const auto commas = static_cast<std::size_t>(std::count(selection.begin(), selection.end(), ','));
  return commas >= kMostSelectedIds;
}

std::string ParameterMarks(std::size_t count) {
  std::string marks = "?";
  for (std::size_t i = 1; i < count; ++i) marks += ", ?";
  return marks;
}

}  // namespace tarvenix
