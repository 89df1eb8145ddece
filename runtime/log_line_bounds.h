// How many lines of the error log one client may cause: a visitor who makes
// a page fail on every request would otherwise fill the log and rotate its
// earlier lines away. A client's lines are held to `limit` within a window
// (a minute) that opens with its first line; the lines past it are left out
// and counted, and once the window is over their number is told, once, at
// the next line the log writes (the client's own or any other).
//
// Memory stays bounded: at most `max_clients` windows are kept (those that
// are over go first); while that many are open, the lines of other clients
// share one window, held to the same limit.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace tarvenix {

class LogLineBounds {
 public:
  using Clock = std::chrono::steady_clock;

  // Lines of one client left out in a window that is over.
  struct LeftOut {
    std::string client;
    std::size_t lines = 0;
  };
  struct Verdict {
    std::vector<LeftOut> told;  // to write first
    bool write = false;         // whether the line itself is written
  };

  // The key of the clients beyond max_clients.
  static constexpr std::string_view kOtherClients = "other addresses";

  explicit LogLineBounds(std::size_t max_clients = 10000, Clock::duration window = std::chrono::minutes(1),
                         std::function<Clock::time_point()> now = Clock::now);

  // A line of `client` (its key, as sessions count it), held to `limit`
  // lines a window; a limit of 0 holds nothing back.
  Verdict Admit(std::string_view client, std::size_t limit);
  // For a line of no client: the left-out counts that are due.
  std::vector<LeftOut> Due();

  void Clear();

 private:
  struct Window {
    Clock::time_point start;
    std::size_t written = 0;
    std::size_t left_out = 0;
  };

  std::vector<LeftOut> DueLocked(Clock::time_point now);
  bool Over(const Window& window, Clock::time_point now) const { return now - window.start >= window_; }
  using Windows = std::unordered_map<std::string, Window>;
  // The window of `client` (or of kOtherClients), opened when there is none.
  Windows::iterator WindowOf(std::string_view client, Clock::time_point now);

  const std::size_t max_clients_;
  const Clock::duration window_;
  const std::function<Clock::time_point()> now_;
  std::mutex mutex_;
  Windows windows_;
  // Clients with lines left out in their window, and the earliest end of
  // those windows: no line looks further while it has not come.
  std::unordered_set<std::string> holding_;
  Clock::time_point next_due_ = Clock::time_point::max();
};

}  // namespace tarvenix
