#include "includes/login_attempts.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "platform/settings/installation.h"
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

void LoginAttempts::SetBounds(std::size_t limit, Clock::duration window) {
  std::lock_guard lock(mutex_);
  limit_ = std::max<std::size_t>(limit, 1);
  window_ = window;
}

LoginLimits LoginLimitsOfSettings(std::string_view form, bool captcha) {
  const InstallationSettings& settings = Installation();
  const std::string prefix(form);
  auto count = [&](const std::string& name) { return static_cast<std::size_t>(std::max(settings.GetInt(name), 0)); };
  LoginLimits limits;
  limits.per_name_and_address = count(prefix + "LoginFailuresPerNameAndAddress");
  limits.per_address = count(prefix + "LoginFailuresPerAddress");
  limits.per_name = count(prefix + "LoginFailuresPerName");
  limits.captcha_after = captcha ? count(prefix + "LoginCaptchaAfter") : 0;
  limits.window = std::chrono::minutes(std::max(settings.GetInt("LoginFailureMinutes"), 1));
  return limits;
}

FailedLogins::FailedLogins(const LoginLimits& limits, std::size_t max_keys, std::function<Clock::time_point()> now)
    : pairs_(limits.per_name_and_address, limits.window, max_keys, now),
      addresses_(limits.per_address, limits.window, max_keys, now),
      names_(limits.per_name, limits.window, max_keys, now),
      captcha_(limits.captcha_after, limits.window, max_keys, now),
      asks_captcha_(limits.captcha_after > 0) {}

// The generation stays 0 (settings start at 1): the first use reads the
// settings as they are then.
FailedLogins::FailedLogins(std::function<LoginLimits()> read) : FailedLogins(read()) { read_ = std::move(read); }

void FailedLogins::Apply(const LoginLimits& limits) {
  pairs_.SetBounds(limits.per_name_and_address, limits.window);
  addresses_.SetBounds(limits.per_address, limits.window);
  names_.SetBounds(limits.per_name, limits.window);
  captcha_.SetBounds(limits.captcha_after, limits.window);
  asks_captcha_ = limits.captcha_after > 0;
}

void FailedLogins::FollowSettings() {
  if (!read_) return;
  const uint64_t now = InstallationSettings::Generation();
  if (generation_.load(std::memory_order_acquire) == now) return;
  std::lock_guard lock(follow_mutex_);
  if (generation_.load(std::memory_order_relaxed) == now) return;
  Apply(read_());
  generation_.store(now, std::memory_order_release);
}

std::string FailedLogins::PairKey(std::string_view name, std::string_view address) {
  // A name cannot hold a line break the login accepts; the address never does.
  return std::string(name) + '\n' + std::string(address);
}

LoginGate FailedLogins::Gate(std::string_view name, std::string_view address) {
  FollowSettings();
  const bool refused = pairs_.Refused(PairKey(name, address), {}) || addresses_.Refused({}, address) ||
                       names_.Refused(name, {});
  if (refused) return LoginGate::kRefused;
  if (asks_captcha_ && captcha_.Refused(name, {})) return LoginGate::kCaptcha;
  return LoginGate::kOpen;
}

void FailedLogins::Failed(std::string_view name, std::string_view address) {
  FollowSettings();
  pairs_.Failed(PairKey(name, address), {});
  addresses_.Failed({}, address);
  names_.Failed(name, {});
  captcha_.Failed(name, {});
}

void FailedLogins::Clear() {
  pairs_.Clear();
  addresses_.Clear();
  names_.Clear();
  captcha_.Clear();
}

}  // namespace tarvenix
