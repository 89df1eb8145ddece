// The host's Session: per-visitor values in memory, keyed by a random
// cookie, dropped after a time without requests.
//
// Any visitor can make a session with one request that stores a value (a
// mark against a repeated submission does), and a client that never sends
// the cookie back makes a new one each time. So the store is bounded: each
// visitor address holds at most so many sessions, the whole store at most
// so many, and a session that holds nothing but short-lived values is
// dropped after a short time without requests. At a bound, what visitors
// already hold stays: only expired sessions make room, and a request that
// would start one more gets no session. Only a session started for a
// lasting value (an administrator logging in) may take the place of a
// short-lived one, the newest: at a bound most likely the flood's. What
// logging in needs of a new browser (the captcha) is not kept here at all.
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/text/variant.h"

namespace tarvenix {

class Response;

struct SessionBounds {
  std::chrono::seconds idle = std::chrono::minutes(20);
  // For a session holding only short-lived values, or none.
  std::chrono::seconds short_idle = std::chrono::minutes(5);
  std::size_t total = 50000;     // 0: no bound
  std::size_t per_owner = 100;   // sessions one visitor address holds; 0: no bound
};

// Shared by every request; safe under many threads. Lookups are spread over
// shards by id, each with its own lock, so that lookups of different
// visitors do not wait for each other; making and dropping sessions takes
// one lock of the store besides.
class SessionStore {
 public:
  using Clock = std::chrono::steady_clock;

  explicit SessionStore(SessionBounds bounds = {}, std::function<Clock::time_point()> now = {});
  explicit SessionStore(std::chrono::seconds idle_timeout);

  struct Data {
    std::mutex mutex;
    std::map<std::string, Variant, std::less<>> values;  // keys lower-cased
    std::set<std::string, std::less<>> short_lived;       // keys of values that keep it only briefly
    // Read by the store without `mutex`.
    std::atomic<int64_t> last_used{0};  // ticks of the store's clock
    std::atomic<bool> lasting{false};   // holds a value that is not short-lived
    // The store's: fixed when it is made, or guarded by the store's lock.
    std::string owner;
    std::string id;
    bool stored = false;
  };

  // The session of that id when it exists and has not expired.
  std::shared_ptr<Data> Find(std::string_view id);
  // A new session with a fresh random id, counted for `owner` (see
  // ClientKey), when the bounds leave room for it; else {"", nullptr}.
  // `lasting`: it is started for a value that is not short-lived, and may
  // take the place of the newest short-lived session at a bound.
  std::pair<std::string, std::shared_ptr<Data>> Create(std::string_view owner = {}, bool lasting = false);
  void Remove(std::string_view id);
  // Moves the session of `id` to a fresh random id (the old id no longer
  // finds it) and returns the new id; a session dropped meanwhile is put
  // back under the new one when the bounds leave room, else "" (and it is
  // gone).
  std::string Renew(std::string_view id, std::shared_ptr<Data> data);
  // Drops expired sessions (also done now and then by Find/Create).
  void Sweep();
  std::size_t Size();
  // Sessions counted for `owner`.
  std::size_t SizeOf(std::string_view owner);
  std::chrono::seconds IdleTimeout() const { return bounds_.idle; }
  const SessionBounds& Bounds() const { return bounds_; }

  static constexpr std::string_view kCookieName = "TVSESSIONID";

 private:
  struct Shard {
    std::mutex mutex;
    std::unordered_map<std::string, std::shared_ptr<Data>> sessions;
  };
  static constexpr std::size_t kShards = 16;

  Shard& ShardOf(std::string_view id);
  int64_t Now() const;
  bool Expired(const Data& data, int64_t now) const;
  // The rest take the store's lock (owners_mutex_) first.
  void SweepLocked(int64_t now);
  void SweepIfDueLocked(int64_t now);
  // Puts `data` under a fresh id when there is room for it (see
  // MakeRoomLocked); "" when there is none.
  std::string StoreLocked(const std::shared_ptr<Data>& data, int64_t now, bool lasting);
  // Whether one more session of `owner` fits the bounds, after dropping
  // expired sessions and, for a `lasting` one, the newest short-lived one.
  bool MakeRoomLocked(const std::string& owner, int64_t now, bool lasting);
  // The short-lived session used last among `sessions`, or null.
  std::shared_ptr<Data> NewestShortLived(const std::vector<std::shared_ptr<Data>>& sessions, int64_t now) const;
  void DropLocked(const std::shared_ptr<Data>& data);

  std::array<Shard, kShards> shards_;
  const SessionBounds bounds_;
  const std::function<Clock::time_point()> now_;
  std::mutex owners_mutex_;
  std::unordered_map<std::string, std::vector<std::shared_ptr<Data>>> owners_;
  std::size_t count_ = 0;
  std::atomic<int64_t> last_sweep_{0};
  // When a full store last looked for expired sessions: it looks at most
  // once a second, not for every request refused.
  int64_t last_full_sweep_ = 0;
};

// One request's view. A session is created on the first Set, which also
// writes the session cookie into the response; when the store has no room
// for it, the request goes on without one (Get finds nothing, Set keeps
// nothing, SessionID is "").
class Session {
 public:
  // `owner` gives the visitor's key for the store's count (ClientKey),
  // asked only when a session is made.
  Session(SessionStore& store, std::string cookie_id, Response& response, std::function<std::string()> owner = {});

  Variant Get(std::string_view key) const;  // empty when never written
  void Set(std::string_view key, const Variant& value);
  // The same for a value that alone keeps the session only for the short
  // time (a mark against a repeated submission).
  void SetShortLived(std::string_view key, const Variant& value);
  void Remove(std::string_view key);
  // Drops the session from the store; its values stay readable until the
  // request ends, and no new session is started by this request.
  void Abandon();
  // Gives the visitor a new session id, keeping the values, and sends its
  // cookie: an id someone else planted or saw before a login does not
  // carry that login. Starts a session when there is none (and the store
  // has room for it).
  void Renew();
  std::string SessionID() const { return id_; }

 private:
  void Store(std::string_view key, const Variant& value, bool short_lived);
  // Starts a session when the store has room for it.
  bool Start(bool lasting);

  SessionStore& store_;
  Response& response_;
  std::function<std::string()> owner_;
  std::string id_;
  std::shared_ptr<SessionStore::Data> data_;
  bool abandoned_ = false;
};

// Present for completeness; no page uses it.
class Application {};

}  // namespace tarvenix
