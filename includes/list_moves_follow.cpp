#include "includes/list_moves_follow.h"

#include <sqlite3.h>

#include <optional>
#include <vector>

#include "includes/each_row.h"

namespace tarvenix::list_positions {
namespace {

// Reads the list's images since it last looked; true when its state is
// then at `head`.
bool FollowOnce(Connection& conn, const KeyedList& list, const std::string& name, const LogRow& head) {
  bool behind = false;
  const std::optional<LogRow> from = Begin(name, head, behind);
  if (!from) return true;
  std::vector<Image> images;
  bool lost = !list.members_where.has_value();
  if (!lost) {
    // The row read up to comes first, to show it is still the one seen.
    Params params{Variant(static_cast<long long>(from->seq)), Variant(static_cast<long long>(head.seq))};
    params.insert(params.end(), list.members_params.begin(), list.members_params.end());
    bool first = true;
    EachRow(conn,
            "SELECT seq, mark, entering, id FROM notice_list_moves WHERE seq BETWEEN ?1 AND ?2 AND (seq = ?1 OR "
            "entering IS NULL OR (" + *list.members_where + ")) ORDER BY seq",
            params, [&](sqlite3_stmt* stmt) {
              const LogRow row{sqlite3_column_int64(stmt, 0), sqlite3_column_int64(stmt, 1)};
              if (first) {
                first = false;
                lost = !(row == *from);
              } else if (sqlite3_column_type(stmt, 2) == SQLITE_NULL) {
                lost = true;
              } else {
                images.push_back({row.seq, sqlite3_column_int64(stmt, 3), sqlite3_column_int(stmt, 2) ? 1 : -1});
              }
              return !lost;
            });
    if (first) lost = true;
  }
  if (behind)
    Confirm(name, *from, head, images, lost);
  else
    Apply(name, *from, head, images, lost);
  return Usable(name, head);
}

}  // namespace

LogRow ReadHead(Connection& conn) {
  LogRow head;
  EachRow(conn, "SELECT seq, mark FROM notice_list_moves ORDER BY seq DESC LIMIT 1", {}, [&](sqlite3_stmt* stmt) {
    head = {sqlite3_column_int64(stmt, 0), sqlite3_column_int64(stmt, 1)};
    return false;
  });
  return head;
}

// Another page may have brought the list past `head` meanwhile, to a head
// of its own: reading on from where the list is then is cheap, a walk of
// the list without its positions is not.
bool FollowTo(Connection& conn, const KeyedList& list, const std::string& name, const LogRow& head) {
  for (int attempt = 0; attempt < 4; ++attempt)
    if (FollowOnce(conn, list, name, head)) return true;
  return false;
}

}  // namespace tarvenix::list_positions
