/*
 * Words the log lines about failing accepts; the count, time and flag it updates decide when the
 * next line is due.
 */
#include "platform/host/accept_failures.h"

namespace tarvenix {

std::string AcceptFailures::Failed(std::string_view reason, Clock::time_point now) {
  ++untold_;
  // Held-back failures stay counted: with a one-minute interval, failures at 0, 10 and 61 seconds
  // give a line, an empty string, and a line that says 2.
  if (last_told_ && now - *last_told_ < interval_) return {};
  std::string line = "accept failed: " + std::string(reason);
  if (untold_ > 1) line += " (" + std::to_string(untold_) + " failed accepts since the last line)";
  line += "; new connections wait until connections end, and are taken as soon as they can be";
  last_told_ = now;
  untold_ = 0;
  failure_told_ = true;
  return line;
}

std::string AcceptFailures::Recovered() {
  std::string line = "accepting connections again";
  if (untold_ > 0) line += " (" + std::to_string(untold_) + " more failed accepts since the last line)";
  untold_ = 0;
  failure_told_ = false;
  return line;
}

}  // namespace tarvenix
