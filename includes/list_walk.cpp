/*
 * Turns a page position into a key by reading the list's own rows: one function fetches a single
 * row a known distance from a key, the other reads downward and collects page starts. Both bind
 * the list's own parameters first and then theirs, in the order of the question marks.
 */
#include "includes/list_walk.h"

#include <sqlite3.h>

#include <string>

#include "includes/each_row.h"

namespace tarvenix::list_positions {

std::optional<int64_t> Seek(Connection& conn, const KeyedList& list, int64_t from, int64_t moved) {
  Params params = list.params;
  params.emplace_back(static_cast<long long>(from));
  std::string sql = "SELECT " + list.key + " FROM ";
  if (moved <= 0) {
    sql += list.FromKeyOn() + " ORDER BY " + list.key + " DESC LIMIT 1 OFFSET ?";
    params.emplace_back(static_cast<long long>(-moved));
  } else {
    sql += list.from_where + " AND " + list.key + " > ? ORDER BY " + list.key + " LIMIT 1 OFFSET ?";
    // Going up, `from` itself is excluded, so moved = 1 needs OFFSET 0; going down it is row 0, so
    // moved = -2 skips two rows.
    params.emplace_back(static_cast<long long>(moved - 1));
  }
  std::optional<int64_t> key;
  EachRow(conn, sql, params, [&](sqlite3_stmt* stmt) {
    key = sqlite3_column_int64(stmt, 0);
    return false;
  });
  return key;
}

bool Walk(Connection& conn, const KeyedList& list, size_t first, std::optional<int64_t> from, size_t index,
          std::vector<int64_t>& walked) {
  Params params = list.params;
  std::string sql = "SELECT " + list.key + " FROM ";
  if (from) {
    sql += list.FromKeyOn();
    params.emplace_back(static_cast<long long>(*from));
  } else {
    sql += list.from_where;
  }
  sql += " ORDER BY " + list.key + " DESC";
  const auto size = static_cast<size_t>(list.page_size);
  // Row r of the walk is row first * size + r of the list.
  size_t r = 0;
  bool reached = false;
  EachRow(conn, sql, params, [&](sqlite3_stmt* stmt) {
    // With size 25, first 2 and `from` given, row 0 is the start already known and row 25 gives
    // index 3. So `index` must then exceed `first`, or the walk runs to the list's end.
    if (r % size == 0 && !(from && r == 0)) {
      walked.push_back(sqlite3_column_int64(stmt, 0));
      if (first + r / size == index) {
        reached = true;
        return false;
      }
    }
    ++r;
    return true;
  });
  return !reached;
}

}  // namespace tarvenix::list_positions
