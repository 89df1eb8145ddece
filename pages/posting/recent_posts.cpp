#include "pages/posting/recent_posts.h"

#include <mutex>
#include <string>
#include <unordered_map>

#include "platform/text/script.h"

namespace tarvenix {
namespace {

// Beyond this many members the table starts afresh: the times only matter
// for ten seconds.
constexpr std::size_t kMaxMembers = 100000;

std::mutex& Mutex() {
  static std::mutex mutex;
  return mutex;
}

std::unordered_map<std::string, Variant>& Table() {
  static std::unordered_map<std::string, Variant> table;
  return table;
}

}  // namespace

Variant LastPostOf(std::string_view member) {
  const std::string key = LCase(member);
  std::lock_guard lock(Mutex());
  const auto it = Table().find(key);
  return it == Table().end() ? Variant() : it->second;
}

void RecordPost(std::string_view member, const Variant& when) {
  std::string key = LCase(member);
  std::lock_guard lock(Mutex());
  if (Table().size() >= kMaxMembers) Table().clear();
  Table()[std::move(key)] = when;
}

void ForgetRecentPosts() {
  std::lock_guard lock(Mutex());
  Table().clear();
}

}  // namespace tarvenix
