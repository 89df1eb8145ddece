// The statement of a search page: the approved notices that meet the
// visitor's conditions, newest first, with every request value a bound
// parameter. The statement's shape changes only by which conditions the
// request carries, so the prepared statements stay few.
#pragma once

#include <string>
#include <string_view>

#include "includes/list_positions.h"
#include "includes/notice_count.h"
#include "includes/number_parameter.h"
#include "includes/title_search.h"
#include "platform/db/connection.h"

namespace tarvenix::search {

// The request's values as the page read them; an empty text leaves its
// condition out, and so does "0" for a category, sub-category, province or
// city (the forms' "all" entries), while a type of "0" is compared.
struct SearchConditions {
  std::string key{};
  std::string class1{}, class2{}, leixing{};
  // Only the region search has them.
  bool by_region = false;
  std::string sheng{}, shi{};
  // The keyword's candidates from the title index (FindTitleCandidates).
  // Without them every title is tested.
  std::optional<TitleCandidates> title_candidates{};
};

struct Statement {
  std::string sql;
  Params params;
  // The same rows as a list ordered by its key (its page_size left for
  // the page to set).
  KeyedList list;
  // The same notices, for counting them (CountNotices).
  NoticeFilter counted;
};


// The fields a result row shows, each named with its table.
extern const std::string_view kResultColumns;

// SELECT <the fields a result row shows> FROM xinxi WHERE ... AND yz = 1
// ORDER BY id DESC (+yz when no
// category, type or region narrows the list). With a keyword's candidates,
// only they are tested: the rows of its pair in the title index joined to
// their notices, or the notices its single character names. Throws
// ScriptError for a category or type that is no number.
Statement ResultStatement(const SearchConditions& conditions);

}  // namespace tarvenix::search
