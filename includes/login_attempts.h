// Failed logins counted in the server, per account name and per address:
// once either has `limit` failures within the last `window`, it is refused
// until the oldest of them falls out of the window (a sliding window).
//
//   LoginAttempts attempts(5, std::chrono::minutes(15));
//   if (attempts.Refused(name, address)) -> the failure answer, no lookup
//   ... on a failed check: attempts.Failed(name, address);
//
// Safe under many threads. Memory stays bounded: each key keeps at most
// `limit` times, and at most `max_keys` keys per kind are kept (expired keys
// go first, then those whose last failure is oldest).
#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace tarvenix {

class LoginAttempts {
 public:
  using Clock = std::chrono::steady_clock;

  LoginAttempts(std::size_t limit, Clock::duration window, std::size_t max_keys = 10000,
                std::function<Clock::time_point()> now = Clock::now);

  // Whether the account name or the address has reached the limit. An empty
  // name or address is not counted.
  bool Refused(std::string_view account, std::string_view address);
  // Counts one failure for both.
  void Failed(std::string_view account, std::string_view address);
  // Forgets everything (tests, a restart of the counting).
  void Clear();

 private:
  using Times = std::deque<Clock::time_point>;
  using Table = std::unordered_map<std::string, Times>;

  bool Reached(Table& table, const std::string& key, Clock::time_point now);
  void Add(Table& table, std::string key, Clock::time_point now);
  void DropOld(Times& times, Clock::time_point now) const;

  const std::size_t limit_;
  const Clock::duration window_;
  const std::size_t max_keys_;
  const std::function<Clock::time_point()> now_;
  std::mutex mutex_;
  Table accounts_;
  Table addresses_;
};

}  // namespace tarvenix
