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
//
// FailedLogins, below, is what the login forms use.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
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
  // New bounds for the counts from now on; the times counted stay.
  void SetBounds(std::size_t limit, Clock::duration window);

 private:
  using Times = std::deque<Clock::time_point>;
  using Table = std::unordered_map<std::string, Times>;

  bool Reached(Table& table, const std::string& key, Clock::time_point now);
  void Add(Table& table, std::string key, Clock::time_point now);
  void DropOld(Times& times, Clock::time_point now) const;

  std::size_t limit_;        // guarded by mutex_
  Clock::duration window_;   // guarded by mutex_
  const std::size_t max_keys_;
  const std::function<Clock::time_point()> now_;
  std::mutex mutex_;
  Table accounts_;
  Table addresses_;
};

// The bounds of one login form, over one sliding window. A guesser is
// slowed where the guessing comes from, so the owner of the name, typing
// from another address, still logs in:
// - `per_name_and_address`: one address trying one name;
// - `per_address`: one address trying many names;
// - `per_name`: many addresses trying one name, at a much higher count;
// - `captcha_after`: failures for a name after which every attempt at it
//   must bring the right captcha (0: never asked).
struct LoginLimits {
  std::size_t per_name_and_address = 5;
  std::size_t per_address = 10;
  std::size_t per_name = 100;
  std::size_t captcha_after = 0;
  LoginAttempts::Clock::duration window = std::chrono::minutes(15);
};

// The installation's bounds of a form: <form>LoginFailuresPerNameAndAddress,
// <form>LoginFailuresPerAddress, <form>LoginFailuresPerName and, when
// `captcha`, <form>LoginCaptchaAfter, over LoginFailureMinutes.
LoginLimits LoginLimitsOfSettings(std::string_view form, bool captcha);

enum class LoginGate {
  kOpen,     // check the password
  kCaptcha,  // check the password only after the right captcha
  kRefused,  // refuse without checking anything
};

// The failed logins of one form. Names are given as the form's lookup
// matches them (trimmed, apostrophes replaced) and counted without regard
// to letter case, as the database compares them.
//
//   switch (logins.Gate(name, address)) ...
//   ... on a wrong password or an unknown name: logins.Failed(name, address);
class FailedLogins {
 public:
  using Clock = LoginAttempts::Clock;

  // Fixed bounds.
  explicit FailedLogins(const LoginLimits& limits, std::size_t max_keys = 10000,
                        std::function<Clock::time_point()> now = Clock::now);
  // Bounds read from the installation's settings by `read`, again whenever
  // the settings change; the failures counted stay.
  explicit FailedLogins(std::function<LoginLimits()> read);

  LoginGate Gate(std::string_view name, std::string_view address);
  void Failed(std::string_view name, std::string_view address);
  void Clear();

 private:
  void Apply(const LoginLimits& limits);
  void FollowSettings();
  static std::string PairKey(std::string_view name, std::string_view address);

  LoginAttempts pairs_;
  LoginAttempts addresses_;
  LoginAttempts names_;
  LoginAttempts captcha_;  // names past captcha_after
  std::atomic<bool> asks_captcha_{false};
  std::function<LoginLimits()> read_;
  std::mutex follow_mutex_;
  std::atomic<uint64_t> generation_{0};
};

}  // namespace tarvenix
