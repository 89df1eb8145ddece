// Events counted in the server per key over a sliding window: a key that has
// had `limit` events within the last `window` is refused until the oldest
// of them falls out of the window. One limiter serves every kind of bound
// (mails, anonymous and member writes, ...); a kind keys it by what it
// names: an address, a session, a member, a recipient.
//
//   RateLimiter mails;
//   const RateLimiter::Charge charges[] = {{"member:zhang", {10, 1h}}, {"address:10.0.0.1", {10, 1h}}};
//   if (!mails.Take(charges)) -> the page's failure answer, nothing sent
//
// A take is all or nothing: when any key has reached its bound, no key is
// counted, so refused requests add nothing to the table. Events that happen
// whether or not they were allowed (a failed login, a stored file) are
// counted with Count after the fact.
//
// Safe under many threads. Memory stays bounded: a key keeps at most its
// `limit` times, at most `max_keys` keys are kept (expired keys go first,
// then those whose last event is oldest), and a long key is kept as a
// digest of itself, a few dozen bytes whatever a request made it.
#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace tarvenix {

class RateLimiter {
 public:
  using Clock = std::chrono::steady_clock;

  // At most `limit` events within any `window`; a limit of 0 refuses all.
  struct Bound {
    std::size_t limit;
    Clock::duration window;
  };
  // One key and the bound it is held to. An empty key is never counted.
  struct Charge {
    std::string key;
    Bound bound;
  };

  // Why charges are refused: the charge (its index) whose bound lets the
  // next event in last, and how long until it does (Clock::duration::max()
  // for a limit of 0, which never does).
  struct Refusal {
    std::size_t charge;
    Clock::duration wait;
  };

  explicit RateLimiter(std::size_t max_keys = 10000, std::function<Clock::time_point()> now = Clock::now);

  // Whether no charge's key has reached its bound. Otherwise `refused_by`
  // (when given) gets the index of the first that has.
  bool Allows(std::span<const Charge> charges, std::size_t* refused_by = nullptr);
  // Nothing when Allows holds; otherwise which bound refuses longest, and
  // for how long, so that a refusal can say when to try again.
  std::optional<Refusal> RefusalOf(std::span<const Charge> charges);
  // As Allows; when it holds, counts one event for every charge's key.
  bool Take(std::span<const Charge> charges, std::size_t* refused_by = nullptr);
  // Counts one event for every charge's key, bound reached or not: a key
  // past its bound keeps its newest `limit` times, so it stays refused for
  // a window from the latest ones.
  void Count(std::span<const Charge> charges);

  // Forgets everything (tests, a restart of the counting).
  void Clear();
  // Keys held now.
  std::size_t Keys();
  // The bytes of the keys held now, as kept.
  std::size_t KeyBytes();

 private:
  struct Events {
    std::deque<Clock::time_point> times;
    Clock::duration window{};
  };
  using Table = std::unordered_map<std::string, Events>;

  // The keys the charges are counted under, made before the table is locked.
  static std::vector<std::string> TableKeys(std::span<const Charge> charges);
  bool AllowsLocked(std::span<const Charge> charges, const std::vector<std::string>& keys, Clock::time_point now,
                    std::size_t* refused_by);
  void CountOne(const Charge& charge, const std::string& key, Clock::time_point now);
  void MakeRoom(Clock::time_point now);
  static void DropOld(Events& events, Clock::time_point now);

  const std::size_t max_keys_;
  const std::function<Clock::time_point()> now_;
  std::mutex mutex_;
  Table table_;
};

}  // namespace tarvenix
