#include "includes/list_position_store.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <list>
#include <memory_resource>
#include <mutex>
#include <string_view>
#include <unordered_map>

#include "includes/list_positions.h"

namespace tarvenix::list_positions {
namespace {

// The images a list keeps; past them the oldest half is forgotten, once
// folded into every start and the count (ListState::Fold).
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

  // Brings every start and the count told before log row `to` on to `to`,
  // so the images up to it can be forgotten without them: a list whose own
  // rows move faster than it keeps their images (a notice's title edited
  // over and over) keeps its deep pages' starts instead of walking to them
  // again from the top.
  void Fold(int64_t to) {
    // The images up to `to` by id, each with the sum of the signs from it
    // on: how many rows any key gained above it, for a start older than all.
    struct ById {
      int64_t id;
      int64_t above;  // the signs of this image and those of larger ids
    };
    std::vector<ById> by_id;
    for (const Image& image : images) {
      if (image.seq > to) break;
      by_id.push_back({image.id, image.sign});
    }
    if (by_id.empty()) return;
    const int64_t oldest = images.front().seq;
    std::sort(by_id.begin(), by_id.end(), [](const ById& a, const ById& b) { return a.id < b.id; });
    for (size_t i = by_id.size() - 1; i-- > 0;) by_id[i].above += by_id[i + 1].above;
    for (Start& start : starts) {
      if (!Exact(start) || start.seq >= to) continue;
      int64_t moved = 0;
      bool touched = false;
      if (start.seq < oldest) {
        const auto above = std::upper_bound(by_id.begin(), by_id.end(), start.key,
                                            [](int64_t key, const ById& image) { return key < image.id; });
        if (above != by_id.end()) moved = above->above;
        touched = above != by_id.begin() && std::prev(above)->id == start.key;
      } else {
        Moved(start, to, moved, touched);
      }
      start.moved = static_cast<int32_t>(start.moved + moved);
      start.touched = start.touched || touched;
      start.seq = to;
    }
    if (count && count_seq >= forgotten && count_seq < to) {
      Between(count_seq, to, [&](int64_t, int64_t sign) { *count += sign; });
      count_seq = to;
    }
  }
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
        state.Fold(state.images[dropped - 1].seq);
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
      found.moved += start.moved;
      found.touched = found.touched || start.touched;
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

}  // namespace

std::optional<LogRow> Begin(const std::string& name, const LogRow& head, bool& behind) {
  return Positions::Instance().Begin(name, head, behind);
}

void Confirm(const std::string& name, const LogRow& from, const LogRow& head, const std::vector<Image>& images,
             bool lost) {
  Positions::Instance().Confirm(name, from, head, images, lost);
}

void Apply(const std::string& name, const LogRow& from, const LogRow& head, const std::vector<Image>& images,
           bool lost) {
  Positions::Instance().Apply(name, from, head, images, lost);
}

bool Usable(const std::string& name, const LogRow& head) { return Positions::Instance().Usable(name, head); }

Found Find(const std::string& name, const LogRow& head, size_t index) {
  return Positions::Instance().Find(name, head, index);
}

void SetStart(const std::string& name, const LogRow& head, size_t index, std::optional<int64_t> key) {
  Positions::Instance().SetStart(name, head, index, key);
}

void AddWalked(const std::string& name, const LogRow& head, size_t first, const std::vector<int64_t>& walked,
               bool ended) {
  Positions::Instance().AddWalked(name, head, first, walked, ended);
}

std::optional<int64_t> Count(const std::string& name, const LogRow& head) {
  return Positions::Instance().Count(name, head);
}

void KeepCount(const std::string& name, const LogRow& head, int64_t count) {
  Positions::Instance().KeepCount(name, head, count);
}

size_t Bytes() { return Positions::Instance().Bytes(); }

void Bound(size_t bytes) { Positions::Instance().Bound(bytes); }

void Trim(const std::string& keep) { Positions::Instance().Trim(keep); }

}  // namespace tarvenix::list_positions
