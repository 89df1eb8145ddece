// Failed logins counted in the server, over a sliding window, by the
// limiter every kind of bound uses. A guesser is slowed where the guessing
// comes from, so the owner of the name, typing from another address, still
// logs in.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

#include "includes/rate_limit.h"

namespace tarvenix {

// The bounds of one login form, over one sliding window:
// - `per_name_and_address`: one address trying one name;
// - `per_address`: one address trying many names;
// - `per_name`: many addresses trying one name, at a much higher count;
// - `captcha_after`: failures for a name after which every attempt at it
//   must bring the right captcha (0: never asked).
// A bound of 0 refuses after the first failure.
struct LoginLimits {
  std::size_t per_name_and_address = 5;
  std::size_t per_address = 10;
  std::size_t per_name = 100;
  std::size_t captcha_after = 0;
  RateLimiter::Clock::duration window = std::chrono::minutes(15);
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

// The bound that refused a login, so that the refusal can say it.
enum class LoginBound {
  kNameAndAddress,  // this name from this address
  kAddress,         // this address, whatever the names
  kName,            // this name, from all addresses
  kDevice,          // this name in this (known) browser
};

// Which bound, and in how many minutes the sliding window lets the next
// attempt in (rounded up, at least 1). Of several bounds reached, the one
// that lets in last.
struct LoginRefusal {
  LoginBound bound = LoginBound::kAddress;
  int64_t minutes = 1;
};

// The failed logins of one form. Names are given as the form's lookup
// matches them (trimmed, apostrophes replaced) and counted without regard
// to letter case, as the database compares them. An empty name or address
// is not counted.
//
// A browser that holds a valid device cookie for the name (`device`, see
// includes/login_device.h) has its own count instead: its failures count
// for that device alone, held to `per_name_and_address` (and, with a
// captcha, `captcha_after`), and no failure of other browsers or addresses
// counts against it.
//
//   switch (logins.Gate(name, address, device, &refusal)) ...
//   ... on a wrong password or an unknown name: logins.Failed(name, address, device);
//
// Safe under many threads. Memory stays bounded: at most `max_keys` names,
// addresses and pairs of them are kept in all.
class FailedLogins {
 public:
  using Clock = RateLimiter::Clock;

  // Fixed bounds.
  explicit FailedLogins(const LoginLimits& limits, std::size_t max_keys = 30000,
                        std::function<Clock::time_point()> now = Clock::now);
  // Bounds read from the installation's settings by `read`, again whenever
  // the settings change; the failures counted stay.
  explicit FailedLogins(std::function<LoginLimits()> read);

  // When refused, `refusal` (when given) says why and for how long.
  LoginGate Gate(std::string_view name, std::string_view address, std::string_view device = {},
                 LoginRefusal* refusal = nullptr);
  void Failed(std::string_view name, std::string_view address, std::string_view device = {});
  void Clear();

 private:
  // The bounds now, read again after a change of the settings.
  LoginLimits Limits();

  RateLimiter failures_;
  std::function<LoginLimits()> read_;
  std::mutex limits_mutex_;
  LoginLimits limits_;       // guarded by limits_mutex_
  uint64_t generation_ = 0;  // of the settings limits_ was read from; guarded by limits_mutex_
};

}  // namespace tarvenix
