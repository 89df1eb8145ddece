// What the server says about accepts that fail. At the descriptor limit
// every accept fails until a connection ends, and the server tries again
// every moment: one line per try would flood its log. The first failure is
// told at once; later ones at most once an interval, with how many there
// were; the first accept that works after a told failure says so once.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tarvenix {

class AcceptFailures {
 public:
  using Clock = std::chrono::steady_clock;

  explicit AcceptFailures(Clock::duration interval = std::chrono::minutes(1)) : interval_(interval) {}

  // The line to log for a failed accept, or "" when it is only counted.
  std::string Failed(std::string_view reason, Clock::time_point now);
  // The line to log for an accept that worked: "" unless the last line
  // told of a failure.
  std::string Succeeded() {
    if (!failure_told_) return {};
    return Recovered();
  }

 private:
  std::string Recovered();

  const Clock::duration interval_;
  std::optional<Clock::time_point> last_told_;
  std::size_t untold_ = 0;     // failures since the last line
  bool failure_told_ = false;  // the last line told of a failure
};

}  // namespace tarvenix
