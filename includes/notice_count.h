// How many notices a list holds. The lists narrow the notices by equality
// on a few columns (approval, category, sub-category, type, province,
// city), and the database keeps the number of notices of every combination
// of them as rows change (notice_counts): such a count is a sum over a few
// rows, however many notices the site holds. A keyword in the title is
// counted over the notices themselves, those the title index names; a
// keyword of two characters, with no condition but the approval, over
// the title index alone.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "includes/title_search.h"
#include "platform/db/connection.h"

namespace tarvenix {

// The conditions, each compared as `column = value` when present.
struct NoticeFilter {
  std::optional<Variant> yz{}, class1{}, class2{}, leixing{}, sheng{}, shi{};
  // The title contains this literally; empty: no condition.
  std::string title_contains{};
  // Its candidates from the title index, when the caller has them already.
  std::optional<TitleCandidates> title_candidates{};
};

struct CountStatement {
  std::string sql;
  Params params;
};

// The statement that counts `filter`'s notices: over notice_counts without
// a keyword; with one, over the notices its candidates name, or over all
// of them when it has none.
CountStatement NoticeCountStatement(const NoticeFilter& filter);

// Runs it, finding the keyword's candidates first when `filter` has none.
int64_t CountNotices(Connection& conn, const NoticeFilter& filter);

// How many notices there are of each of the nine types and in all, approved
// or not; `all` also counts notices of any other type.
struct TypeCounts {
  std::array<int64_t, 9> of_type{};  // [0] is type 1
  int64_t all = 0;
};

// The kept counts per type give all ten figures.
TypeCounts CountNoticesByType(Connection& conn);
inline constexpr std::string_view kCountsByTypeSql = "SELECT leixing, n FROM notice_type_counts";

}  // namespace tarvenix
