// Where each page of a list of notices begins, so that showing page 3,000
// costs what showing page 1 does. A list here is ordered by one whole-number
// key, newest (largest) first; a page of `page_size` rows is then "the rows
// with key <= K, newest first, LIMIT page_size", where K is the key of the
// page's first row. Those keys are found once, by a walk of the list as far
// as the deepest page asked for, and kept for the whole process (every page
// thread shares them) while the database's mark of the lists' state
// (notice_list_changes) stays the same: any write that adds a notice to a
// list, takes one out or moves one in it draws a new mark, and the next
// page reads it and walks again. Writes that leave the lists as they are
// (views, replies, pins, texts) keep the positions.
//
// The mark is read on the page's own connection, so a block kept with the
// page's reads is made again once the mark has changed.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/db/connection.h"

namespace tarvenix {

// "SELECT ... FROM <from_where> ORDER BY <key> DESC" is the list.
struct KeyedList {
  // The tables and conditions, ending with the WHERE clause's last
  // condition: "xinxi WHERE yz = 1 AND class1 = ?".
  std::string from_where;
  // The key column the list is ordered by, newest first: "id".
  std::string key;
  Params params;
  // Rows to a page; the keys kept are those of every page's first row.
  int64_t page_size = 25;

  // "<from_where> AND <key> <= ?": the rows from one key on.
  std::string FromKeyOn() const;
};

// The key of the first row of the list's page `page` (1 = the first);
// none when the list has no row there.
std::optional<int64_t> PageStartKey(Connection& conn, const KeyedList& list, int64_t page);

// The number of the list's rows as `count` gives it, kept with the list's
// positions while the mark stays the same: for a count that reads every
// match, such as a keyword tested on each title that may hold it.
int64_t KeptListCount(Connection& conn, const KeyedList& list, const std::function<int64_t()>& count);

// The mark of the lists' state, read on `conn`.
int64_t ListsMark(Connection& conn);

}  // namespace tarvenix
