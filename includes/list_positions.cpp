#include "includes/list_positions.h"

#include <sqlite3.h>

#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/db/read_log.h"
#include "platform/db/statement_use.h"

namespace tarvenix {
namespace {

// What is known of one list at one mark of the lists' state.
struct ListState {
  int64_t mark = 0;
  // starts[j]: the key of the first row of page j + 1, for the pages
  // walked so far.
  std::vector<int64_t> starts;
  bool ended = false;  // the walk reached the end: starts has every page
  std::optional<int64_t> count;
};

ListState MarkedState(int64_t mark) {
  ListState state;
  state.mark = mark;
  return state;
}

// Every list's positions, for the whole process. Bounded: past the bound
// it starts over (a list's keys are 8 bytes a page).
class Positions {
 public:
  static Positions& Instance() {
    static Positions positions;
    return positions;
  }

  // The start of page `index + 1`, when known at `mark`.
  std::optional<int64_t> Start(const std::string& name, int64_t mark, size_t index, bool& ended, size_t& known,
                               std::optional<int64_t>& last) {
    std::lock_guard lock(mutex_);
    ended = false;
    known = 0;
    last.reset();
    const auto found = lists_.find(name);
    if (found == lists_.end() || found->second.mark != mark) return std::nullopt;
    const ListState& state = found->second;
    if (index < state.starts.size()) return state.starts[index];
    ended = state.ended;
    known = state.starts.size();
    if (known > 0) last = state.starts.back();
    return std::nullopt;
  }

  // Adds the starts walked after the first `known` pages, when what is
  // kept still ends there (or nothing was kept at that mark).
  void Add(const std::string& name, int64_t mark, size_t known, const std::vector<int64_t>& walked, bool ended) {
    std::lock_guard lock(mutex_);
    ListState& state = lists_[name];
    if (state.mark != mark) {
      if (known != 0) return;
      keys_ -= state.starts.size();
      state = MarkedState(mark);
    }
    if (state.starts.size() != known) return;  // another page walked it meanwhile
    if (keys_ + walked.size() > kMostKeys) {
      lists_.clear();
      keys_ = 0;
      if (known != 0) return;
      lists_[name] = MarkedState(mark);
    }
    ListState& kept = lists_[name];
    kept.starts.insert(kept.starts.end(), walked.begin(), walked.end());
    kept.ended = ended;
    keys_ += walked.size();
  }

  std::optional<int64_t> Count(const std::string& name, int64_t mark) {
    std::lock_guard lock(mutex_);
    const auto found = lists_.find(name);
    if (found == lists_.end() || found->second.mark != mark) return std::nullopt;
    return found->second.count;
  }

  void KeepCount(const std::string& name, int64_t mark, int64_t count) {
    std::lock_guard lock(mutex_);
    ListState& state = lists_[name];
    if (state.mark != mark) {
      keys_ -= state.starts.size();
      state = MarkedState(mark);
    }
    state.count = count;
  }

 private:
  // 4 Mi page starts (32 MB): every list of a million notices, twenty times over.
  static constexpr size_t kMostKeys = size_t{4} << 20;

  std::mutex mutex_;
  std::unordered_map<std::string, ListState> lists_;
  size_t keys_ = 0;
};

// The list's name in the store: the file, the statement and its values,
// each part told apart whatever text it holds.
std::string NameOf(Connection& conn, const KeyedList& list) {
  std::string name;
  auto add = [&](std::string_view part) {
    name += std::to_string(part.size());
    name += ':';
    name += part;
  };
  add(conn.Path());
  add(std::to_string(list.page_size));
  add(list.from_where);
  add(list.key);
  for (const Variant& value : list.params) {
    add(std::to_string(static_cast<int>(value.type())));
    add(value.Text());
  }
  return name;
}

// Walks the list from the start of page `first + 1` (`from`, none: from the
// top), collecting the starts of the pages after it up to page `index + 1`.
// True when the list ended before that page.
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
  sqlite3_stmt* stmt = conn.Prepare(sql, params);
  db::ResetOnExit reset(stmt);
  const auto size = static_cast<size_t>(list.page_size);
  // Row r of the walk is row first * size + r of the list.
  size_t r = 0;
  int rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    db::ReadLog::Row(stmt);
    if (r % size == 0 && !(from && r == 0)) {
      walked.push_back(sqlite3_column_int64(stmt, 0));
      if (first + r / size == index) {
        db::ReadLog::Stopped(stmt);
        return false;
      }
    }
    ++r;
  }
  if (rc != SQLITE_DONE) throw DatabaseError(sqlite3_errmsg(sqlite3_db_handle(stmt)));
  db::ReadLog::Done(stmt);
  return true;
}

}  // namespace

std::string KeyedList::FromKeyOn() const { return from_where + " AND " + key + " <= ?"; }

int64_t ListsMark(Connection& conn) { return conn.Scalar("SELECT mark FROM notice_list_changes").Integer(); }

std::optional<int64_t> PageStartKey(Connection& conn, const KeyedList& list, int64_t page) {
  if (page < 1 || list.page_size < 1) return std::nullopt;
  const int64_t mark = ListsMark(conn);
  const std::string name = NameOf(conn, list);
  const auto index = static_cast<size_t>(page - 1);
  Positions& positions = Positions::Instance();
  bool ended = false;
  size_t known = 0;
  std::optional<int64_t> last;
  if (auto start = positions.Start(name, mark, index, ended, known, last)) return start;
  if (ended) return std::nullopt;
  std::vector<int64_t> walked;
  const size_t first = known == 0 ? 0 : known - 1;
  const bool list_ended = Walk(conn, list, first, last, index, walked);
  // Kept only when the walk saw the lists as the mark said: a commit may
  // have come between the two reads.
  if (!walked.empty() && ListsMark(conn) == mark) positions.Add(name, mark, known, walked, list_ended);
  if (known + walked.size() <= index) return std::nullopt;
  return walked.back();
}

int64_t KeptListCount(Connection& conn, const KeyedList& list, const std::function<int64_t()>& count) {
  const int64_t mark = ListsMark(conn);
  const std::string name = NameOf(conn, list);
  Positions& positions = Positions::Instance();
  if (auto kept = positions.Count(name, mark)) return *kept;
  const int64_t counted = count();
  if (ListsMark(conn) == mark) positions.KeepCount(name, mark, counted);
  return counted;
}

}  // namespace tarvenix
