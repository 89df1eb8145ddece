#include "runtime/log_line_bounds.h"

#include <algorithm>

namespace tarvenix {

LogLineBounds::LogLineBounds(std::size_t max_clients, Clock::duration window, std::function<Clock::time_point()> now)
    : max_clients_(std::max<std::size_t>(max_clients, 1)), window_(window), now_(std::move(now)) {}

bool LogLineBounds::TakeAllClientsLine(Clock::time_point now, std::size_t limit) {
  if (limit == 0) return true;
  if (Over(all_clients_, now)) all_clients_ = Window{now};
  if (all_clients_.written >= limit) return false;
  ++all_clients_.written;
  return true;
}

void LogLineBounds::LeaveOutOfAllClients(std::size_t lines) {
  if (all_clients_.left_out == 0) AwaitEndOf(all_clients_);
  all_clients_.left_out += lines;
}

std::vector<LogLineBounds::LeftOut> LogLineBounds::DueLocked(Clock::time_point now, std::size_t all_clients_limit) {
  std::vector<LeftOut> told;
  if (now < next_due_) return told;
  next_due_ = Clock::time_point::max();
  // First the count over all clients, so that the clients' counts told
  // below take their places in the new window.
  if (all_clients_.left_out > 0) {
    if (Over(all_clients_, now)) {
      told.push_back({"", all_clients_.left_out, true});
      all_clients_ = Window{now};
    } else {
      AwaitEndOf(all_clients_);
    }
  }
  for (auto it = holding_.begin(); it != holding_.end();) {
    const auto entry = windows_.find(*it);
    if (Over(entry->second, now)) {
      if (TakeAllClientsLine(now, all_clients_limit)) {
        told.push_back({*it, entry->second.left_out});
      } else {
        LeaveOutOfAllClients(entry->second.left_out);
      }
      windows_.erase(entry);
      it = holding_.erase(it);
    } else {
      AwaitEndOf(entry->second);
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

LogLineBounds::Verdict LogLineBounds::Admit(std::string_view client, Limits limits) {
  std::lock_guard lock(mutex_);
  const auto now = now_();
  Verdict verdict;
  verdict.told = DueLocked(now, limits.all_clients);
  if (limits.per_client == 0) {
    verdict.write = TakeAllClientsLine(now, limits.all_clients);
    if (!verdict.write) LeaveOutOfAllClients(1);
    return verdict;
  }
  const auto entry = WindowOf(client, now);
  Window& window = entry->second;
  if (Over(window, now)) window = Window{now};
  if (window.written >= limits.per_client) {
    if (window.left_out++ == 0) {
      holding_.insert(entry->first);
      AwaitEndOf(window);
    }
    return verdict;
  }
  // A line the bound over all clients leaves out is not the client's: its
  // own share stays for later in the window.
  if (!TakeAllClientsLine(now, limits.all_clients)) {
    LeaveOutOfAllClients(1);
    return verdict;
  }
  ++window.written;
  verdict.write = true;
  return verdict;
}

std::vector<LogLineBounds::LeftOut> LogLineBounds::Due(std::size_t all_clients_limit) {
  std::lock_guard lock(mutex_);
  return DueLocked(now_(), all_clients_limit);
}

void LogLineBounds::Clear(std::function<Clock::time_point()> now) {
  std::lock_guard lock(mutex_);
  now_ = std::move(now);
  windows_.clear();
  holding_.clear();
  all_clients_ = Window{};
  next_due_ = Clock::time_point::max();
}

}  // namespace tarvenix
