// Where each page of a list of notices begins, so that showing page 3,000
// costs what showing page 1 does. A list here is ordered by one whole-number
// key, newest (largest) first; a page of `page_size` rows is then "the rows
// with key <= K, newest first, LIMIT page_size", where K is the key of the
// page's first row. Those keys are found by a walk of the list as far as
// the deepest page asked for, and kept for the whole process (every page
// thread shares them).
//
// They stay exact as the site is written to: the database logs every
// notice image that enters or leaves the lists (notice_list_moves), and a
// list reads the images since it last looked that meet its own conditions.
// A write elsewhere leaves its positions as they are; a notice entering or
// leaving above a kept start moves that start by one row, found with one
// short seek from where it was, not by walking the list again. A list that
// cannot follow (its conditions unknown, the log trimmed past it, another
// file in place) is walked again.
//
// What is kept is bounded in bytes, names included (a list is named by a
// digest of its statement and values, the same few bytes whatever words a
// search holds); the lists used least recently go first.
//
// The log's head is read on the page's own connection, so a block kept with
// the page's reads is made again once any list has changed.
//
// The parts: the store of kept lists (list_position_store), following the
// log (list_moves_follow) and walking a list (list_walk).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "includes/notice_count.h"
#include "platform/db/connection.h"

namespace tarvenix {

// The bytes the kept lists may take, their names included.
inline constexpr size_t kMostKeptListBytes = size_t{32} << 20;

// "SELECT ... FROM <from_where> ORDER BY <key> DESC" is the list.
struct KeyedList {
  // The tables and conditions, ending with the WHERE clause's last
  // condition: "xinxi WHERE yz = 1 AND class1 = ?".
  std::string from_where;
  // The key column the list is ordered by, newest first: "id". Its value
  // is the notice's id.
  std::string key;
  Params params;
  // Rows to a page; the keys kept are those of every page's first row.
  int64_t page_size = 25;
  // The same rows told by a notice's list columns alone, as a condition
  // on its logged image (SetMembers). Without it any change of the lists
  // makes the list walk again.
  std::optional<std::string> members_where{};
  Params members_params{};

  // "<from_where> AND <key> <= ?": the rows from one key on.
  std::string FromKeyOn() const;
  // The list holds exactly the notices `filter` counts.
  void SetMembers(const NoticeFilter& filter);
};

// The key of the first row of the list's page `page` (1 = the first);
// none when the list has no row there.
std::optional<int64_t> PageStartKey(Connection& conn, const KeyedList& list, int64_t page);

// The number of the list's rows as `count` gives it, kept with the list's
// positions and moved by the same images: for a count that reads every
// match, such as a keyword tested on each title that may hold it.
int64_t KeptListCount(Connection& conn, const KeyedList& list, const std::function<int64_t()>& count);

// The mark of the lists' state, read on `conn`: drawn anew whenever a
// notice enters or leaves a list or moves in one.
int64_t ListsMark(Connection& conn);

// The bytes the kept lists take now, as counted against their bound.
size_t KeptListBytes();

// Holds the kept lists to `bytes` instead of kMostKeptListBytes (tests,
// which fill a lower bound with a few thousand lists).
void SetMostKeptListBytes(size_t bytes);

}  // namespace tarvenix
