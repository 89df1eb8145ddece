// The nonces of signed one-use values (the captcha tokens the
// administrators' login takes) that were spent, so that none is taken
// twice while it is still valid. A value itself travels with the browser;
// only its spending is kept here, and only once its signature was found
// good, so forged values take no place.
//
// Bounded: past `capacity` the earliest spent is forgotten first. That
// never refuses anyone: the worst a flood can do is make an old value
// usable once more, and filling the store takes `capacity` spendings of
// values the site signed within their lifetime, as many as it would take
// to spend as many fresh values instead.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string_view>
#include <unordered_set>

namespace tarvenix {

class SpentNonces {
 public:
  using Clock = std::chrono::steady_clock;
  using Nonce = std::array<unsigned char, 16>;

  explicit SpentNonces(std::size_t capacity, std::function<Clock::time_point()> now = {});

  // Marks `nonce` spent for `lifetime`: true the first time, false when it
  // was spent already within it.
  bool Spend(const Nonce& nonce, std::chrono::seconds lifetime);
  std::size_t Size();
  void Clear();

 private:
  struct NonceHash {
    std::size_t operator()(const Nonce& nonce) const noexcept;
  };
  void DropExpiredLocked(Clock::time_point now);

  const std::size_t capacity_;
  const std::function<Clock::time_point()> now_;
  std::mutex mutex_;
  std::unordered_set<Nonce, NonceHash> spent_;
  // In the order spent, each with the end of its keeping.
  std::deque<std::pair<Clock::time_point, Nonce>> order_;
};

}  // namespace tarvenix
