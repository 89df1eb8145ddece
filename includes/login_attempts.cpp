#include "includes/login_attempts.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/settings/installation.h"
#include "platform/text/script.h"

namespace tarvenix {
namespace {

// The three counts of a failure, keyed apart in the one table. Names are
// compared as the database compares them: letter case aside.
struct FailureKeys {
  std::string pair;
  std::string address;
  std::string name;
};

FailureKeys KeysOf(std::string_view name, std::string_view address) {
  const std::string lower = LCase(name);
  FailureKeys keys;
  // A name cannot hold a line break the login accepts; the address never
  // does. The pair is counted even when both are empty.
  keys.pair = "pair:" + lower + '\n' + LCase(address);
  if (!address.empty()) keys.address = "address:" + std::string(address);
  if (!lower.empty()) keys.name = "name:" + lower;
  return keys;
}

RateLimiter::Bound BoundOf(std::size_t failures, RateLimiter::Clock::duration window) {
  return {std::max<std::size_t>(failures, 1), window};
}

// The name's count serves the captcha too, at its lower bound: the same
// failures, so one key holds them.
std::array<RateLimiter::Charge, 3> RefusalCharges(FailureKeys keys, const LoginLimits& limits) {
  return {{{std::move(keys.pair), BoundOf(limits.per_name_and_address, limits.window)},
           {std::move(keys.address), BoundOf(limits.per_address, limits.window)},
           {std::move(keys.name), BoundOf(limits.per_name, limits.window)}}};
}

// A known browser's one count: its own key, at the bound of one client
// trying one name.
std::array<RateLimiter::Charge, 1> DeviceCharges(std::string_view name, std::string_view device,
                                                 const LoginLimits& limits) {
  return {{{"device:" + LCase(name) + '\n' + std::string(device),
            BoundOf(limits.per_name_and_address, limits.window)}}};
}

// What a limiter's refusal of the charges above tells the visitor.
LoginRefusal RefusalOf(const RateLimiter::Refusal& refused, bool device, RateLimiter::Clock::duration window) {
  static constexpr LoginBound kBounds[] = {LoginBound::kNameAndAddress, LoginBound::kAddress, LoginBound::kName};
  LoginRefusal refusal;
  refusal.bound = device ? LoginBound::kDevice : kBounds[refused.charge];
  // A bound is at least 1, so the window always lets one in again.
  const RateLimiter::Clock::duration wait = std::min(refused.wait, window);
  refusal.minutes = std::max<int64_t>(std::chrono::ceil<std::chrono::minutes>(wait).count(), 1);
  return refusal;
}

}  // namespace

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
    : failures_(max_keys, std::move(now)), limits_(limits) {}

// The generation stays 0 (settings start at 1): the first use reads the
// settings as they are then.
FailedLogins::FailedLogins(std::function<LoginLimits()> read) : FailedLogins(read()) { read_ = std::move(read); }

LoginLimits FailedLogins::Limits() {
  std::lock_guard lock(limits_mutex_);
  if (read_) {
    const uint64_t now = InstallationSettings::Generation();
    if (generation_ != now) {
      limits_ = read_();
      generation_ = now;
    }
  }
  return limits_;
}

LoginGate FailedLogins::Gate(std::string_view name, std::string_view address, std::string_view device,
                            LoginRefusal* refusal) {
  const LoginLimits limits = Limits();
  const auto refused = [&](const RateLimiter::Refusal& why) {
    if (refusal) *refusal = RefusalOf(why, !device.empty(), limits.window);
    return LoginGate::kRefused;
  };
  // The key the captcha's lower bound is read from: the name's, or the
  // known browser's own.
  std::string captcha_key;
  if (!device.empty()) {
    const auto charges = DeviceCharges(name, device, limits);
    if (const auto why = failures_.RefusalOf(charges)) return refused(*why);
    captcha_key = charges[0].key;
  } else {
    const auto charges = RefusalCharges(KeysOf(name, address), limits);
    if (const auto why = failures_.RefusalOf(charges)) return refused(*why);
    captcha_key = charges[2].key;
  }
  if (limits.captcha_after > 0) {
    const RateLimiter::Charge captcha[] = {{std::move(captcha_key), BoundOf(limits.captcha_after, limits.window)}};
    if (!failures_.Allows(captcha)) return LoginGate::kCaptcha;
  }
  return LoginGate::kOpen;
}

void FailedLogins::Failed(std::string_view name, std::string_view address, std::string_view device) {
  if (!device.empty()) {
    failures_.Count(DeviceCharges(name, device, Limits()));
    return;
  }
  failures_.Count(RefusalCharges(KeysOf(name, address), Limits()));
}

void FailedLogins::Clear() { failures_.Clear(); }

}  // namespace tarvenix
