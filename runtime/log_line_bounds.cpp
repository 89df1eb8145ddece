#include "runtime/log_line_bounds.h"

#include <algorithm>

namespace tarvenix {

LogLineBounds::LogLineBounds(std::size_t max_clients, Clock::duration window, std::function<Clock::time_point()> now)
    : max_clients_(std::max<std::size_t>(max_clients, 1)), window_(window), now_(std::move(now)) {}

std::vector<LogLineBounds::LeftOut> LogLineBounds::DueLocked(Clock::time_point now) {
  std::vector<LeftOut> told;
  if (now < next_due_) return told;
  next_due_ = Clock::time_point::max();
  for (auto it = holding_.begin(); it != holding_.end();) {
    Window& window = windows_.at(*it);
    if (Over(window, now)) {
      told.push_back({*it, window.left_out});
      windows_.erase(*it);
      it = holding_.erase(it);
    } else {
      next_due_ = std::min(next_due_, window.start + window_);
      ++it;
    }
  }
  return told;
}

LogLineBounds::Windows::iterator LogLineBounds::WindowOf(std::string_view client, Clock::time_point now) {
  if (auto it = windows_.find(std::string(client)); it != windows_.end()) return it;
  if (windows_.size() >= max_clients_) {
    // Windows that are over hold nothing any more (the due counts were told
    // before this line).
    std::erase_if(windows_, [&](const auto& entry) { return Over(entry.second, now) && entry.second.left_out == 0; });
    if (windows_.size() >= max_clients_) client = kOtherClients;
  }
  return windows_.try_emplace(std::string(client), Window{now}).first;
}

LogLineBounds::Verdict LogLineBounds::Admit(std::string_view client, std::size_t limit) {
  const auto now = now_();
  std::lock_guard lock(mutex_);
  Verdict verdict;
  verdict.told = DueLocked(now);
  if (limit == 0) {
    verdict.write = true;
    return verdict;
  }
  const auto entry = WindowOf(client, now);
  Window& window = entry->second;
  if (Over(window, now)) window = Window{now};
  if (window.written < limit) {
    ++window.written;
    verdict.write = true;
    return verdict;
  }
  if (window.left_out++ == 0) {
    holding_.insert(entry->first);
    next_due_ = std::min(next_due_, window.start + window_);
  }
  return verdict;
}

std::vector<LogLineBounds::LeftOut> LogLineBounds::Due() {
  const auto now = now_();
  std::lock_guard lock(mutex_);
  return DueLocked(now);
}

void LogLineBounds::Clear() {
  std::lock_guard lock(mutex_);
  windows_.clear();
  holding_.clear();
  next_due_ = Clock::time_point::max();
}

}  // namespace tarvenix
