#include "includes/login_attempts.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "platform/text/script.h"

namespace tarvenix {

LoginAttempts::LoginAttempts(std::size_t limit, Clock::duration window, std::size_t max_keys,
                             std::function<Clock::time_point()> now)
    : limit_(std::max<std::size_t>(limit, 1)),
      window_(window),
      max_keys_(std::max<std::size_t>(max_keys, 1)),
      now_(std::move(now)) {}

void LoginAttempts::DropOld(Times& times, Clock::time_point now) const {
  while (!times.empty() && now - times.front() >= window_) times.pop_front();
}

bool LoginAttempts::Reached(Table& table, const std::string& key, Clock::time_point now) {
  if (key.empty()) return false;
  const auto it = table.find(key);
  if (it == table.end()) return false;
  DropOld(it->second, now);
  if (it->second.empty()) {
    table.erase(it);
    return false;
  }
  return it->second.size() >= limit_;
}

void LoginAttempts::Add(Table& table, std::string key, Clock::time_point now) {
  if (key.empty()) return;
  auto it = table.find(key);
  if (it == table.end()) {
    if (table.size() >= max_keys_) {
      for (auto entry = table.begin(); entry != table.end();) {
        DropOld(entry->second, now);
        entry = entry->second.empty() ? table.erase(entry) : std::next(entry);
      }
    }
    if (table.size() >= max_keys_) {
      const auto oldest = std::min_element(table.begin(), table.end(), [](const auto& a, const auto& b) {
        return a.second.back() < b.second.back();
      });
      table.erase(oldest);
    }
    it = table.emplace(std::move(key), Times{}).first;
  }
  Times& times = it->second;
  DropOld(times, now);
  times.push_back(now);
  while (times.size() > limit_) times.pop_front();
}

bool LoginAttempts::Refused(std::string_view account, std::string_view address) {
  const auto now = now_();
  // Names are compared as the database compares them: letter case aside.
  const std::string name = LCase(account);
  std::lock_guard lock(mutex_);
  const bool by_name = Reached(accounts_, name, now);
  const bool by_address = Reached(addresses_, std::string(address), now);
  return by_name || by_address;
}

void LoginAttempts::Failed(std::string_view account, std::string_view address) {
  const auto now = now_();
  std::string name = LCase(account);
  std::lock_guard lock(mutex_);
  Add(accounts_, std::move(name), now);
  Add(addresses_, std::string(address), now);
}

void LoginAttempts::Clear() {
  std::lock_guard lock(mutex_);
  accounts_.clear();
  addresses_.clear();
}

}  // namespace tarvenix
