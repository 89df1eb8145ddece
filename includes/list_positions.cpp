#include "includes/list_positions.h"

#include <sodium.h>

#include <string_view>
#include <utility>
#include <vector>

#include "includes/list_moves_follow.h"
#include "includes/list_position_store.h"
#include "includes/list_walk.h"
#include "includes/title_search.h"

namespace tarvenix {

using namespace list_positions;

namespace {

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

size_t KeptListBytes() { return list_positions::Bytes(); }

void SetMostKeptListBytes(size_t bytes) { list_positions::Bound(bytes); }

std::optional<int64_t> PageStartKey(Connection& conn, const KeyedList& list, int64_t page) {
  if (page < 1 || list.page_size < 1) return std::nullopt;
  const LogRow head = ReadHead(conn);
  const std::string name = NameOf(conn, list);
  const auto index = static_cast<size_t>(page - 1);
  const TrimOnExit trim{name};
  Found found;
  if (FollowTo(conn, list, name, head)) found = Find(name, head, index);
  if (found.past_end) return std::nullopt;

  // The nearest known start, moved to where it is now.
  std::optional<int64_t> from;
  if (found.origin) {
    from = found.start.key;
    if (found.moved != 0 || found.touched) from = Seek(conn, list, found.start.key, found.moved);
    if (found.at_head) SetStart(name, head, *found.origin, from);
    if (!from) return std::nullopt;  // the list ends before that page, so before this one
    if (*found.origin == index) return from;
  }
  std::vector<int64_t> walked;
  const size_t first = found.origin ? *found.origin : 0;
  const bool list_ended = Walk(conn, list, first, from, index, walked);
  // Kept only when the walk saw the lists as the head said: a commit may
  // have come between the two reads.
  if (found.at_head && !walked.empty() && ReadHead(conn) == head)
    AddWalked(name, head, found.origin ? first + 1 : 0, walked, list_ended);
  if (list_ended) return std::nullopt;
  return walked.back();
}

int64_t KeptListCount(Connection& conn, const KeyedList& list, const std::function<int64_t()>& count) {
  const LogRow head = ReadHead(conn);
  const std::string name = NameOf(conn, list);
  const TrimOnExit trim{name};
  const bool at_head = FollowTo(conn, list, name, head);
  if (at_head) {
    if (auto kept = Count(name, head)) return *kept;
  }
  const int64_t counted = count();
  if (at_head && ReadHead(conn) == head) KeepCount(name, head, counted);
  return counted;
}

}  // namespace tarvenix
