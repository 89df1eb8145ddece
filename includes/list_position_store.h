// The bounded store of kept lists: for each list named by its digest, the
// starts of its pages as of a row of the log of list moves, the images of
// its own rows read since, the heads it was brought to and its count. The
// store is the whole process's (every page thread shares it) and bounded
// in bytes, names included; the lists used least recently go first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarvenix::list_positions {

// A row of the log of the lists' moves: its place and its random mark.
struct LogRow {
  int64_t seq = 0;
  int64_t mark = 0;
  bool operator==(const LogRow&) const = default;
};

// The key of a page's first row as of log row `seq`: `key` moved by `moved`
// rows (as Seek moves it) and, when `touched`, looked up again, the images
// of the list's rows up to `seq` that it no longer keeps folded in. Moved by
// the list's images since, it holds at any later row while those are kept.
struct Start {
  int64_t key = 0;
  int64_t seq = 0;
  int32_t moved = 0;
  bool touched = false;
};

// A notice entering (+1) or leaving (-1) the list at log row `seq`.
struct Image {
  int64_t seq = 0;
  int64_t id = 0;
  int64_t sign = 0;
};

// What a list knows of page `index + 1`, read from its state at one head.
struct Found {
  bool at_head = false;
  bool past_end = false;  // the list ends before the page
  // The nearest page at or before it whose start is known: its index
  // (none: walk from the top), the start and how far it moved since.
  std::optional<size_t> origin;
  Start start;
  int64_t moved = 0;
  bool touched = false;
};

// Brings the list's state to `head` where no reading is needed (a new
// list, a file gone back); otherwise gives the row it read up to.
// `behind`: the row given is an earlier head than `head`'s of the one
// the list was brought to; its images up to `head` are to be confirmed
// (Confirm), not applied.
std::optional<LogRow> Begin(const std::string& name, const LogRow& head, bool& behind);

// The images from `from` to `head` read in an older snapshot: when they
// are those the list holds for that stretch, the list can be told as of
// `head` too; otherwise the file is another, and the list starts over.
void Confirm(const std::string& name, const LogRow& from, const LogRow& head, const std::vector<Image>& images,
             bool lost);

// The list's images from `from` (exclusive) to `head`; `lost`: they
// cannot be told, and the list starts over.
void Apply(const std::string& name, const LogRow& from, const LogRow& head, const std::vector<Image>& images,
           bool lost);

// Whether the list can be told as of `head`.
bool Usable(const std::string& name, const LogRow& head);

// What the list knows of page `index + 1` as of `head`.
Found Find(const std::string& name, const LogRow& head, size_t index);

// Page `index + 1` starts at `key` at `head`; none: the list ends before it.
void SetStart(const std::string& name, const LogRow& head, size_t index, std::optional<int64_t> key);

// The starts of pages `first + 1` on, walked at `head`; `ended`: the
// list has no page after them.
void AddWalked(const std::string& name, const LogRow& head, size_t first, const std::vector<int64_t>& walked,
               bool ended);

// The kept count moved to `head`, when it can be.
std::optional<int64_t> Count(const std::string& name, const LogRow& head);

void KeepCount(const std::string& name, const LogRow& head, int64_t count);

// The bytes the kept lists take now, as counted against their bound.
size_t Bytes();

// Holds the kept lists to `bytes`.
void Bound(size_t bytes);

// Drops the lists used least recently, in any part of the store, while
// all of them take more than their bound; never `keep`, the one in use.
void Trim(const std::string& keep);

// What a page added to the store is made room for once it is done with it.
struct TrimOnExit {
  const std::string& name;
  ~TrimOnExit() { Trim(name); }
};

}  // namespace tarvenix::list_positions
