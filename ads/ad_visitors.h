// Which visitor addresses an advertisement has counted within the window:
// one address counts at most one view (or one click) of an advertisement a
// window, however often it asks, so requests cannot push an advertisement
// past its stop limits.
//
// Memory stays bounded: at most `max_keys` pairs are kept, oldest first
// out as the window passes them. While that many are kept, a new pair does
// not count: a flood of distinct addresses cannot push a pair out to have
// it counted again.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>

namespace tarvenix {

class AdVisitors {
 public:
  using Clock = std::chrono::steady_clock;

  explicit AdVisitors(std::size_t max_keys, std::function<Clock::time_point()> now = Clock::now);
  AdVisitors(const AdVisitors&) = delete;
  AdVisitors& operator=(const AdVisitors&) = delete;

  // True, remembering the pair, when `address` has not been counted for the
  // advertisement `ad` within the last `window`.
  bool First(std::string_view address, int64_t ad, Clock::duration window);
  // Pairs kept.
  std::size_t Size() const;
  void Clear();

 private:
  const std::size_t max_keys_;
  const std::function<Clock::time_point()> now_;
  mutable std::mutex mutex_;
  // In the order counted, so the oldest leave first. A deque does not move
  // its elements when it grows or shrinks at its ends: `seen_` views the
  // keys held here.
  std::deque<std::pair<Clock::time_point, std::string>> order_;
  std::unordered_set<std::string_view> seen_;
};

}  // namespace tarvenix
