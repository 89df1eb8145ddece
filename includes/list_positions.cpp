#include "includes/list_positions.h"

#include <sodium.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <list>
#include <memory_resource>
#include <mutex>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "includes/title_search.h"
#include "platform/db/read_log.h"
#include "platform/db/statement_use.h"

namespace tarvenix {
namespace {

// A row of the log of the lists' moves: its place and its random mark.
struct LogRow {
  int64_t seq = 0;
  int64_t mark = 0;
  bool operator==(const LogRow&) const = default;
};

// The key of a page's first row, exact as of log row `seq` (and, moved by
// the list's images since, at any later row while those are kept).
struct Start {
  int64_t key = 0;
  int64_t seq = 0;
};

// A notice entering (+1) or leaving (-1) the list at log row `seq`.
struct Image {
  int64_t seq = 0;
  int64_t id = 0;
  int64_t sign = 0;
};

// The images a list keeps; past them the oldest half is forgotten, and
// with it every start not looked at since.
constexpr size_t kMostImages = 512;
// The heads a list was brought to, kept so that a page reading in a
// snapshot a little older than the last one seen can still use the list.
constexpr size_t kMostHeads = 64;
// What a kept list takes beside its name and vectors: the map's node, the
// state itself and its place in the order of use.
constexpr size_t kEntryBytes = 256;

// What the store holds comes from the pools of its parts (Positions): the
// lists' vectors are made with them.
using Pooled = std::pmr::polymorphic_allocator<>;

template <typename T>
void Release(std::pmr::vector<T>& vector) {
  std::pmr::vector<T>(vector.get_allocator()).swap(vector);
}

struct ListState {
  using allocator_type = Pooled;
  explicit ListState(const allocator_type& pool) : starts(pool), images(pool), heads(pool) {}

  LogRow at;  // the log row read up to
  std::pmr::vector<Start> starts;
  bool ended = false;  // starts has every page as of `at`
  std::optional<int64_t> count;
  int64_t count_seq = 0;
  std::pmr::vector<Image> images;  // the list's own since `forgotten`, oldest first
  int64_t forgotten = 0;
  std::pmr::vector<LogRow> heads;  // the log rows it was brought to, oldest first
  std::pmr::list<const std::pmr::string*>::iterator age;
  uint64_t used = 0;  // when last used, on the store's clock
  size_t bytes = 0;

  bool Exact(const Start& start) const { return start.seq >= forgotten; }

  // Whether what is kept can be told as of `head`: the last row read, or
  // an earlier one it was brought to whose images are still kept.
  bool Usable(const LogRow& head) const {
    if (at == head) return true;
    if (head.seq > at.seq || head.seq < forgotten) return false;
    const auto it = std::lower_bound(heads.begin(), heads.end(), head.seq,
                                     [](const LogRow& row, int64_t seq) { return row.seq < seq; });
    return it != heads.end() && *it == head;
  }

  // The images between two log rows, each once; `backwards` when `to` is
  // the earlier one (they are then undone).
  template <typename Each>
  void Between(int64_t from, int64_t to, Each each) const {
    const int64_t low = std::min(from, to), high = std::max(from, to);
    const int64_t sign = to < from ? -1 : 1;
    for (auto it = images.rbegin(); it != images.rend() && it->seq > low; ++it)
      if (it->seq <= high) each(it->id, sign * it->sign);
  }

  // How many rows the list has gained above `start` from where it was
  // exact to log row `to`, and whether its own row entered or left.
  void Moved(const Start& start, int64_t to, int64_t& moved, bool& touched) const {
    moved = 0;
    touched = false;
    Between(start.seq, to, [&](int64_t id, int64_t sign) {
      if (id > start.key) moved += sign;
      if (id == start.key) touched = true;
    });
  }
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

// Every list's positions, for the whole process. Every page thread asks
// the store several times a page, so it is split by list name: pages of
// different lists do not wait for one another.
class Positions {
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  struct NameEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return a == b; }
  };
  struct Shard {
    std::mutex mutex;
    // A list is made on one page thread and dropped on another. Taken
    // from and given back to the general allocator, which keeps memory per
    // thread, what one thread let go of was not made use of again: with
    // eight page threads the process grew by some 480 bytes for every list
    // made once the store was full (with one thread, not at all). The
    // part's own pool, used under its lock, gives a dropped list's memory
    // to the next list made in it, on whichever thread; it holds what the
    // part held at its fullest, which the store's bound bounds.
    std::pmr::unsynchronized_pool_resource pool;
    std::pmr::unordered_map<std::pmr::string, ListState, NameHash, NameEqual> lists{&pool};
    std::pmr::list<const std::pmr::string*> ages{&pool};  // the lists' names, the one used last first
  };
  static constexpr size_t kShards = 64;

 public:
  static Positions& Instance() {
    static Positions positions;
    return positions;
  }

  // Brings the list's state to `head` where no reading is needed (a new
  // list, a file gone back); otherwise gives the row it read up to.
  // `behind`: the row given is an earlier head than `head`'s of the one
  // the list was brought to; its images up to `head` are to be confirmed
  // (Confirm), not applied.
  std::optional<LogRow> Begin(const std::string& name, const LogRow& head, bool& behind) {
    Shard& shard = ShardOf(name);
    std::lock_guard lock(shard.mutex);
    behind = false;
    ListState& state = Touch(shard, name);
    if (state.Usable(head)) return std::nullopt;
    if (state.at.seq != 0 && state.at.seq > head.seq && head.seq >= state.forgotten) {
      // A page reading in a snapshot older than the list's last head, one
      // the list never saw (another process committed meanwhile): the
      // nearest earlier head it saw, to read on from there.
      const auto after = std::upper_bound(state.heads.begin(), state.heads.end(), head.seq,
                                          [](int64_t seq, const LogRow& row) { return seq < row.seq; });
      if (after != state.heads.begin()) {
        behind = true;
        return *std::prev(after);
      }
    }
    if (state.at.seq == 0 || state.at.seq >= head.seq) {
      // New, or another file.
      ResetAt(state, head);
      Account(shard, name, state);
      return std::nullopt;
    }
    return state.at;
  }

  // The images from `from` to `head` read in an older snapshot: when they
  // are those the list holds for that stretch, the list can be told as of
  // `head` too; otherwise the file is another, and the list starts over.
  void Confirm(const std::string& name, const LogRow& from, const LogRow& head, const std::vector<Image>& images,
               bool lost) {
    Shard& shard = ShardOf(name);
    std::lock_guard lock(shard.mutex);
    const auto found = shard.lists.find(name);
    if (found == shard.lists.end()) return;
    ListState& state = found->second;
    if (state.Usable(head)) return;
    if (!state.Usable(from) || head.seq >= state.at.seq) return;  // moved on meanwhile
    std::vector<Image> kept;
    for (const Image& image : state.images)
      if (image.seq > from.seq && image.seq <= head.seq) kept.push_back(image);
    const auto same = [](const Image& a, const Image& b) { return a.seq == b.seq && a.id == b.id && a.sign == b.sign; };
    if (lost || !std::equal(kept.begin(), kept.end(), images.begin(), images.end(), same)) {
      ResetAt(state, head);
    } else {
      const auto at = std::upper_bound(state.heads.begin(), state.heads.end(), head.seq,
                                       [](int64_t seq, const LogRow& row) { return seq < row.seq; });
      state.heads.insert(at, head);
      if (state.heads.size() > kMostHeads)
        state.heads.erase(state.heads.begin(), state.heads.begin() + static_cast<std::ptrdiff_t>(kMostHeads / 2));
    }
    Account(shard, name, state);
  }

  // The list's images from `from` (exclusive) to `head`; `lost`: they
  // cannot be told, and the list starts over.
  void Apply(const std::string& name, const LogRow& from, const LogRow& head, const std::vector<Image>& images,
             bool lost) {
    Shard& shard = ShardOf(name);
    std::lock_guard lock(shard.mutex);
    const auto found = shard.lists.find(name);
    if (found == shard.lists.end() || !(found->second.at == from)) return;  // another page read them meanwhile
    ListState& state = found->second;
    if (lost) {
      ResetAt(state, head);
    } else {
      state.at = head;
      state.heads.push_back(head);
      if (state.heads.size() > kMostHeads)
        state.heads.erase(state.heads.begin(), state.heads.begin() + static_cast<std::ptrdiff_t>(kMostHeads / 2));
      if (!images.empty()) state.ended = false;
      state.images.insert(state.images.end(), images.begin(), images.end());
      if (state.images.size() > kMostImages) {
        const size_t dropped = state.images.size() / 2;
        state.forgotten = state.images[dropped - 1].seq;
        state.images.erase(state.images.begin(), state.images.begin() + static_cast<std::ptrdiff_t>(dropped));
        std::erase_if(state.heads, [&](const LogRow& row) { return row.seq < state.forgotten; });
      }
    }
    Account(shard, name, state);
  }

  bool Usable(const std::string& name, const LogRow& head) {
    Shard& shard = ShardOf(name);
    std::lock_guard lock(shard.mutex);
    return AtHead(shard, name, head) != nullptr;
  }

  Found Find(const std::string& name, const LogRow& head, size_t index) {
    Shard& shard = ShardOf(name);
    std::lock_guard lock(shard.mutex);
    Found found;
    ListState* state = AtHead(shard, name, head);
    if (state == nullptr) return found;
    found.at_head = true;
    const size_t known = state->starts.size();
    if (state->ended && state->at == head && index >= known) {
      found.past_end = true;
      return found;
    }
    for (size_t i = std::min(index + 1, known); i-- > 0;) {
      const Start& start = state->starts[i];
      if (!state->Exact(start)) continue;
      found.origin = i;
      found.start = start;
      state->Moved(start, head.seq, found.moved, found.touched);
      break;
    }
    return found;
  }

  // Page `index + 1` starts at `key` at `head`; none: the list ends before it.
  void SetStart(const std::string& name, const LogRow& head, size_t index, std::optional<int64_t> key) {
    Shard& shard = ShardOf(name);
    std::lock_guard lock(shard.mutex);
    ListState* state = AtHead(shard, name, head);
    if (state == nullptr || index >= state->starts.size()) return;
    if (key) {
      state->starts[index] = {*key, head.seq};
    } else if (state->at == head) {
      state->starts.resize(index);
      state->ended = true;
    }
    Account(shard, name, *state);
  }

  // The starts of pages `first + 1` on, walked at `head`; `ended`: the
  // list has no page after them.
  void AddWalked(const std::string& name, const LogRow& head, size_t first, const std::vector<int64_t>& walked,
                 bool ended) {
    Shard& shard = ShardOf(name);
    std::lock_guard lock(shard.mutex);
    ListState* state = AtHead(shard, name, head);
    if (state == nullptr || first > state->starts.size()) return;
    const size_t end = first + walked.size();
    if (state->starts.size() < end) state->starts.resize(end, Start{0, -1});
    for (size_t k = 0; k < walked.size(); ++k) state->starts[first + k] = {walked[k], head.seq};
    if (ended && state->at == head) {
      state->starts.resize(end);
      state->ended = true;
    }
    Account(shard, name, *state);
  }

  // The kept count moved to `head`, when it can be.
  std::optional<int64_t> Count(const std::string& name, const LogRow& head) {
    Shard& shard = ShardOf(name);
    std::lock_guard lock(shard.mutex);
    ListState* state = AtHead(shard, name, head);
    if (state == nullptr || !state->count || state->count_seq < state->forgotten) return std::nullopt;
    state->Between(state->count_seq, head.seq, [&](int64_t, int64_t sign) { *state->count += sign; });
    state->count_seq = head.seq;
    return state->count;
  }

  void KeepCount(const std::string& name, const LogRow& head, int64_t count) {
    Shard& shard = ShardOf(name);
    std::lock_guard lock(shard.mutex);
    ListState* state = AtHead(shard, name, head);
    if (state == nullptr) return;
    state->count = count;
    state->count_seq = head.seq;
  }

  size_t Bytes() const { return bytes_.load(); }

  void Bound(size_t bytes) { bound_ = bytes; }

  // Drops the lists used least recently, in any part of the store, while
  // all of them take more than their bound; never `keep`, the one in use.
  void Trim(const std::string& keep) {
    while (bytes_.load() > bound_.load()) {
      // The stalest list at the end of each part's order of use.
      Shard* oldest = nullptr;
      uint64_t oldest_used = 0;
      for (Shard& shard : shards_) {
        std::lock_guard lock(shard.mutex);
        const ListState* stalest = Stalest(shard, keep);
        if (stalest != nullptr && (oldest == nullptr || stalest->used < oldest_used)) {
          oldest = &shard;
          oldest_used = stalest->used;
        }
      }
      if (oldest == nullptr) return;
      std::lock_guard lock(oldest->mutex);
      const ListState* stalest = Stalest(*oldest, keep);
      if (stalest == nullptr) continue;
      const std::pmr::string* name = *stalest->age;
      bytes_ -= stalest->bytes;
      oldest->ages.erase(stalest->age);
      oldest->lists.erase(*name);
    }
  }

 private:
  static void ResetAt(ListState& state, const LogRow& head) {
    state.at = head;
    Release(state.starts);
    state.ended = false;
    state.count.reset();
    Release(state.images);
    state.forgotten = head.seq;
    Release(state.heads);
    state.heads.push_back(head);
  }

  Shard& ShardOf(const std::string& name) { return shards_[std::hash<std::string>{}(name) % kShards]; }

  // The part's list used least recently but `keep`.
  static const ListState* Stalest(Shard& shard, const std::string& keep) {
    for (auto it = shard.ages.rbegin(); it != shard.ages.rend(); ++it) {
      if (std::string_view(**it) == keep) continue;
      return &shard.lists.find(**it)->second;
    }
    return nullptr;
  }

  // The list's state, made when new, now the one used last.
  ListState& Touch(Shard& shard, const std::string& name) {
    auto it = shard.lists.find(name);
    const bool made = it == shard.lists.end();
    if (made) it = shard.lists.try_emplace(std::pmr::string(name, &shard.pool)).first;
    ListState& state = it->second;
    if (made) {
      shard.ages.push_front(&it->first);
      state.age = shard.ages.begin();
      Account(shard, name, state);
    } else {
      shard.ages.splice(shard.ages.begin(), shard.ages, state.age);
    }
    state.used = clock_.fetch_add(1, std::memory_order_relaxed);
    return state;
  }

  // The list's state when it can be told as of `head`.
  static ListState* AtHead(Shard& shard, const std::string& name, const LogRow& head) {
    const auto found = shard.lists.find(name);
    if (found == shard.lists.end() || !found->second.Usable(head)) return nullptr;
    return &found->second;
  }

  // Counts the list's bytes again; Trim keeps all of them within their
  // bound once the part's lock is let go.
  void Account(Shard&, const std::string& name, ListState& state) {
    const size_t bytes = kEntryBytes + name.size() + state.starts.capacity() * sizeof(Start) +
                         state.images.capacity() * sizeof(Image) + state.heads.capacity() * sizeof(LogRow);
    bytes_ += bytes;
    bytes_ -= state.bytes;
    state.bytes = bytes;
  }

  std::array<Shard, kShards> shards_;
  std::atomic<size_t> bytes_{0};
  std::atomic<uint64_t> clock_{0};
  std::atomic<size_t> bound_{kMostKeptListBytes};
};

// What a page added to the store is made room for once it is done with it.
struct TrimOnExit {
  const std::string& name;
  ~TrimOnExit() { Positions::Instance().Trim(name); }
};

// The list's name in the store: a digest of the file, the statement and
// its values, each part told apart whatever text it holds. The values hold
// a search's words as the visitor sent them, thousands of bytes maybe: kept
// in full, a flood of distinct long keywords has the store take blocks of
// that size on one page thread and let them go on another, and the
// allocator holds on to the freed blocks (20,000 such searches kept some
// 40 MB in use and left the process 150 MB larger). A digest names the
// list as surely in the same few bytes for every list. BLAKE2b-256: no two
// lists are found to share one, by chance or by design.
std::string NameOf(Connection& conn, const KeyedList& list) {
  // Hashed part by part: a search's words are not copied into a name first.
  crypto_generichash_state state;
  crypto_generichash_init(&state, nullptr, 0, crypto_generichash_BYTES);
  auto add = [&](std::string_view part) {
    const std::string size = std::to_string(part.size()) + ':';
    crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(size.data()), size.size());
    crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(part.data()), part.size());
  };
  add(conn.Path());
  add(std::to_string(list.page_size));
  add(list.from_where);
  add(list.key);
  for (const Variant& value : list.params) {
    add(std::to_string(static_cast<int>(value.type())));
    add(value.Text());
  }
  std::string digest(crypto_generichash_BYTES, '\0');
  crypto_generichash_final(&state, reinterpret_cast<unsigned char*>(digest.data()), digest.size());
  return digest;
}

// Runs a read, giving each row to `row` while it asks for more.
void EachRow(Connection& conn, std::string_view sql, const Params& params,
             const std::function<bool(sqlite3_stmt*)>& row) {
  sqlite3_stmt* stmt = conn.Prepare(sql, params);
  db::ResetOnExit reset(stmt);
  int rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    db::ReadLog::Row(stmt);
    if (!row(stmt)) {
      db::ReadLog::Stopped(stmt);
      return;
    }
  }
  if (rc != SQLITE_DONE) throw DatabaseError(sqlite3_errmsg(sqlite3_db_handle(stmt)));
  db::ReadLog::Done(stmt);
}

// The newest row of the log: the state of every list.
LogRow ReadHead(Connection& conn) {
  LogRow head;
  EachRow(conn, "SELECT seq, mark FROM notice_list_moves ORDER BY seq DESC LIMIT 1", {}, [&](sqlite3_stmt* stmt) {
    head = {sqlite3_column_int64(stmt, 0), sqlite3_column_int64(stmt, 1)};
    return false;
  });
  return head;
}

// Reads the list's images since it last looked; true when its state is
// then at `head`.
bool FollowOnce(Connection& conn, const KeyedList& list, const std::string& name, const LogRow& head) {
  Positions& positions = Positions::Instance();
  bool behind = false;
  const std::optional<LogRow> from = positions.Begin(name, head, behind);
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
    positions.Confirm(name, *from, head, images, lost);
  else
    positions.Apply(name, *from, head, images, lost);
  return positions.Usable(name, head);
}

// Another page may have brought the list past `head` meanwhile, to a head
// of its own: reading on from where the list is then is cheap, a walk of
// the list without its positions is not.
bool FollowTo(Connection& conn, const KeyedList& list, const std::string& name, const LogRow& head) {
  for (int attempt = 0; attempt < 4; ++attempt)
    if (FollowOnce(conn, list, name, head)) return true;
  return false;
}

// The list's key `moved` rows above `from` (below it when negative), where
// rows at `from` and under count from `from` itself.
std::optional<int64_t> Seek(Connection& conn, const KeyedList& list, int64_t from, int64_t moved) {
  Params params = list.params;
  params.emplace_back(static_cast<long long>(from));
  std::string sql = "SELECT " + list.key + " FROM ";
  if (moved <= 0) {
    sql += list.FromKeyOn() + " ORDER BY " + list.key + " DESC LIMIT 1 OFFSET ?";
    params.emplace_back(static_cast<long long>(-moved));
  } else {
    sql += list.from_where + " AND " + list.key + " > ? ORDER BY " + list.key + " LIMIT 1 OFFSET ?";
    params.emplace_back(static_cast<long long>(moved - 1));
  }
  std::optional<int64_t> key;
  EachRow(conn, sql, params, [&](sqlite3_stmt* stmt) {
    key = sqlite3_column_int64(stmt, 0);
    return false;
  });
  return key;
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
  const auto size = static_cast<size_t>(list.page_size);
  // Row r of the walk is row first * size + r of the list.
  size_t r = 0;
  bool reached = false;
  EachRow(conn, sql, params, [&](sqlite3_stmt* stmt) {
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

}  // namespace

std::string KeyedList::FromKeyOn() const { return from_where + " AND " + key + " <= ?"; }

void KeyedList::SetMembers(const NoticeFilter& filter) {
  std::string where;
  Params values;
  auto add = [&](std::string_view condition, const Variant& value) {
    if (!where.empty()) where += " AND ";
    where += condition;
    values.push_back(value);
  };
  const std::pair<const char*, const std::optional<Variant>*> columns[] = {
      {"yz = ?", &filter.yz},           {"class1 = ?", &filter.class1}, {"class2 = ?", &filter.class2},
      {"leixing = ?", &filter.leixing}, {"sheng = ?", &filter.sheng},   {"shi = ?", &filter.shi},
  };
  for (const auto& [condition, value] : columns)
    if (value->has_value()) add(condition, **value);
  if (!filter.title_contains.empty()) add(kTitleContains, Variant(TitleContainsPattern(filter.title_contains)));
  members_where = where.empty() ? "1" : where;
  members_params = std::move(values);
}

int64_t ListsMark(Connection& conn) { return conn.Scalar("SELECT mark FROM notice_list_changes").Integer(); }

size_t KeptListBytes() { return Positions::Instance().Bytes(); }

void SetMostKeptListBytes(size_t bytes) { Positions::Instance().Bound(bytes); }

std::optional<int64_t> PageStartKey(Connection& conn, const KeyedList& list, int64_t page) {
  if (page < 1 || list.page_size < 1) return std::nullopt;
  const LogRow head = ReadHead(conn);
  const std::string name = NameOf(conn, list);
  const auto index = static_cast<size_t>(page - 1);
  Positions& positions = Positions::Instance();
  const TrimOnExit trim{name};
  Found found;
  if (FollowTo(conn, list, name, head)) found = positions.Find(name, head, index);
  if (found.past_end) return std::nullopt;

  // The nearest known start, moved to where it is now.
  std::optional<int64_t> from;
  if (found.origin) {
    from = found.start.key;
    if (found.moved != 0 || found.touched) from = Seek(conn, list, found.start.key, found.moved);
    if (found.at_head) positions.SetStart(name, head, *found.origin, from);
    if (!from) return std::nullopt;  // the list ends before that page, so before this one
    if (*found.origin == index) return from;
  }
  std::vector<int64_t> walked;
  const size_t first = found.origin ? *found.origin : 0;
  const bool list_ended = Walk(conn, list, first, from, index, walked);
  // Kept only when the walk saw the lists as the head said: a commit may
  // have come between the two reads.
  if (found.at_head && !walked.empty() && ReadHead(conn) == head)
    positions.AddWalked(name, head, found.origin ? first + 1 : 0, walked, list_ended);
  if (list_ended) return std::nullopt;
  return walked.back();
}

int64_t KeptListCount(Connection& conn, const KeyedList& list, const std::function<int64_t()>& count) {
  const LogRow head = ReadHead(conn);
  const std::string name = NameOf(conn, list);
  Positions& positions = Positions::Instance();
  const TrimOnExit trim{name};
  const bool at_head = FollowTo(conn, list, name, head);
  if (at_head) {
    if (auto kept = positions.Count(name, head)) return *kept;
  }
  const int64_t counted = count();
  if (at_head && ReadHead(conn) == head) positions.KeepCount(name, head, counted);
  return counted;
}

}  // namespace tarvenix
