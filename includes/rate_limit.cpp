#include "includes/rate_limit.h"

#include <sodium.h>

#include <algorithm>
#include <iterator>
#include <utility>

namespace tarvenix {
namespace {

// Keys name what the requests name (a typed login name, a recipient), as
// long as a request body may be: past this length a key is kept as a
// digest of itself, the same few bytes for every such key, so the table's
// bytes stay bounded with its keys. A kept key of kMostKeptKeyBytes + 1
// bytes is always a digest: no key kept as it stands is that long.
constexpr std::size_t kMostKeptKeyBytes = 64;
constexpr char kDigestMark = '#';

// The key under which `key` is counted. BLAKE2b-256: no two keys are found
// to share one, by chance or by design.
std::string TableKey(const std::string& key) {
  if (key.size() <= kMostKeptKeyBytes) return key;
  unsigned char digest[crypto_generichash_BYTES];
  crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(key.data()), key.size(), nullptr,
                     0);
  char hex[2 * sizeof digest + 1];
  sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
  return kDigestMark + std::string(hex);
}

}  // namespace

std::vector<std::string> RateLimiter::TableKeys(std::span<const Charge> charges) {
  std::vector<std::string> keys;
  keys.reserve(charges.size());
  for (const Charge& charge : charges) keys.push_back(TableKey(charge.key));
  return keys;
}

RateLimiter::RateLimiter(std::size_t max_keys, std::function<Clock::time_point()> now)
    : max_keys_(std::max<std::size_t>(max_keys, 1)), now_(std::move(now)) {}

void RateLimiter::DropOld(Events& events, Clock::time_point now) {
  while (!events.times.empty() && now - events.times.front() >= events.window) events.times.pop_front();
}

bool RateLimiter::AllowsLocked(std::span<const Charge> charges, const std::vector<std::string>& keys,
                               Clock::time_point now, std::size_t* refused_by) {
  for (std::size_t i = 0; i < charges.size(); ++i) {
    const Charge& charge = charges[i];
    if (charge.key.empty()) continue;
    bool reached = charge.bound.limit == 0;
    if (!reached) {
      const auto it = table_.find(keys[i]);
      if (it != table_.end()) {
        // The window of this charge, which a change of settings may have
        // made other than the one the key was counted under.
        it->second.window = charge.bound.window;
        DropOld(it->second, now);
        reached = it->second.times.size() >= charge.bound.limit;
        if (it->second.times.empty()) table_.erase(it);
      }
    }
    if (reached) {
      if (refused_by) *refused_by = i;
      return false;
    }
  }
  return true;
}

void RateLimiter::MakeRoom(Clock::time_point now) {
  if (table_.size() < max_keys_) return;
  for (auto entry = table_.begin(); entry != table_.end();) {
    DropOld(entry->second, now);
    entry = entry->second.times.empty() ? table_.erase(entry) : std::next(entry);
  }
  if (table_.size() < max_keys_) return;
  const auto stalest = std::min_element(table_.begin(), table_.end(), [](const auto& a, const auto& b) {
    return a.second.times.back() < b.second.times.back();
  });
  table_.erase(stalest);
}

void RateLimiter::CountOne(const Charge& charge, const std::string& key, Clock::time_point now) {
  // A limit of 0 refuses without any times to keep.
  if (charge.key.empty() || charge.bound.limit == 0) return;
  auto it = table_.find(key);
  if (it == table_.end()) {
    MakeRoom(now);
    it = table_.emplace(key, Events{}).first;
  }
  Events& events = it->second;
  events.window = charge.bound.window;
  DropOld(events, now);
  events.times.push_back(now);
  while (events.times.size() > charge.bound.limit) events.times.pop_front();
}

bool RateLimiter::Allows(std::span<const Charge> charges, std::size_t* refused_by) {
  const std::vector<std::string> keys = TableKeys(charges);
  const auto now = now_();
  std::lock_guard lock(mutex_);
  return AllowsLocked(charges, keys, now, refused_by);
}

std::optional<RateLimiter::Refusal> RateLimiter::RefusalOf(std::span<const Charge> charges) {
  const std::vector<std::string> keys = TableKeys(charges);
  const auto now = now_();
  std::lock_guard lock(mutex_);
  std::optional<Refusal> longest;
  for (std::size_t i = 0; i < charges.size(); ++i) {
    const Charge& charge = charges[i];
    if (charge.key.empty()) continue;
    Clock::duration wait = Clock::duration::max();
    if (charge.bound.limit > 0) {
      const auto it = table_.find(keys[i]);
      if (it == table_.end()) continue;
      Events& events = it->second;
      events.window = charge.bound.window;
      DropOld(events, now);
      if (events.times.size() < charge.bound.limit) continue;
      // The key is below its bound once this time has left the window.
      wait = events.times[events.times.size() - charge.bound.limit] + events.window - now;
    }
    if (!longest || wait > longest->wait) longest = Refusal{i, wait};
  }
  return longest;
}

bool RateLimiter::Take(std::span<const Charge> charges, std::size_t* refused_by) {
  const std::vector<std::string> keys = TableKeys(charges);
  const auto now = now_();
  std::lock_guard lock(mutex_);
  if (!AllowsLocked(charges, keys, now, refused_by)) return false;
  for (std::size_t i = 0; i < charges.size(); ++i) CountOne(charges[i], keys[i], now);
  return true;
}

void RateLimiter::Count(std::span<const Charge> charges) {
  const std::vector<std::string> keys = TableKeys(charges);
  const auto now = now_();
  std::lock_guard lock(mutex_);
  for (std::size_t i = 0; i < charges.size(); ++i) CountOne(charges[i], keys[i], now);
}

void RateLimiter::Clear() {
  std::lock_guard lock(mutex_);
  table_.clear();
}

std::size_t RateLimiter::Keys() {
  std::lock_guard lock(mutex_);
  return table_.size();
}

std::size_t RateLimiter::KeyBytes() {
  std::lock_guard lock(mutex_);
  std::size_t bytes = 0;
  for (const auto& entry : table_) bytes += entry.first.size();
  return bytes;
}

}  // namespace tarvenix
