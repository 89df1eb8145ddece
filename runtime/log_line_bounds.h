// How many lines of the error log requests may cause: a visitor who makes
// a page fail on every request would otherwise fill the log and rotate its
// earlier lines away, and so would many visitors (or one with many
// addresses) together.
//
// A client's lines are held to a limit within a window (a minute) that
// opens with its first line, and the lines of all clients together to a
// limit of their own within a window of the same length. The lines past
// either are left out and counted, and once the window is over their
// number is told, once, at the next line the log writes (the client's own
// or any other). A client's told count is itself a line requests caused:
// when the bound over all clients leaves no room for it, its lines go into
// the count over all clients instead, so a flood from any number of
// addresses writes at most that many lines a window, and one more.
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

  // Lines left out in a window that is over: of one client, or of all
  // clients together.
  struct LeftOut {
    std::string client;  // empty for all clients
    std::size_t lines = 0;
    bool all_clients = false;
  };
  struct Verdict {
    std::vector<LeftOut> told;  // to write first
    bool write = false;         // whether the line itself is written
  };
  // Lines a window; 0 holds nothing back.
  struct Limits {
    std::size_t per_client = 0;
    std::size_t all_clients = 0;
  };

  // The key of the clients beyond max_clients.
  static constexpr std::string_view kOtherClients = "other addresses";

  explicit LogLineBounds(std::size_t max_clients = 10000, Clock::duration window = std::chrono::minutes(1),
                         std::function<Clock::time_point()> now = Clock::now);

  // A line of `client` (its ClientKey).
  Verdict Admit(std::string_view client, Limits limits);
  // For a line of no client: the left-out counts that are due, those of
  // clients held to the bound over all clients.
  std::vector<LeftOut> Due(std::size_t all_clients_limit);

  // Forgets every count, and reads the time from `now` from then on (tests).
  void Clear(std::function<Clock::time_point()> now = Clock::now);

 private:
  struct Window {
    Clock::time_point start;
    std::size_t written = 0;
    std::size_t left_out = 0;
  };

  std::vector<LeftOut> DueLocked(Clock::time_point now, std::size_t all_clients_limit);
  bool Over(const Window& window, Clock::time_point now) const { return now - window.start >= window_; }
  using Windows = std::unordered_map<std::string, Window>;
  // The window of `client` (or of kOtherClients), opened when there is none.
  Windows::iterator WindowOf(std::string_view client, Clock::time_point now);
  // Whether one more line fits the bound over all clients; counts it when
  // so. The count of a window that is over was told before.
  bool TakeAllClientsLine(Clock::time_point now, std::size_t limit);
  void LeaveOutOfAllClients(std::size_t lines);
  void AwaitEndOf(const Window& window) { next_due_ = std::min(next_due_, window.start + window_); }

  const std::size_t max_clients_;
  const Clock::duration window_;
  std::function<Clock::time_point()> now_;
  std::mutex mutex_;
  Windows windows_;
  Window all_clients_;
  // Clients with lines left out in their window, and the earliest end of
  // those windows (and of the window over all clients, when it left lines
  // out): no line looks further while it has not come.
  std::unordered_set<std::string> holding_;
  Clock::time_point next_due_ = Clock::time_point::max();
};

}  // namespace tarvenix
