// The host's Session: per-visitor values in memory, keyed by a random
// cookie, dropped after a time without requests.
#pragma once

#include <array>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/text/variant.h"

namespace tarvenix {

class Response;

// Shared by every request; safe under many threads. Sessions are spread over
// shards by id, each with its own lock, so that lookups of different visitors
// do not wait for each other.
class SessionStore {
 public:
  explicit SessionStore(std::chrono::seconds idle_timeout = std::chrono::minutes(20));

  struct Data {
    std::mutex mutex;
    std::map<std::string, Variant, std::less<>> values;  // keys lower-cased
    std::chrono::steady_clock::time_point last_used;  // guarded by the store
  };

  // The session of that id when it exists and has not expired.
  std::shared_ptr<Data> Find(std::string_view id);
  // A new session with a fresh random id.
  std::pair<std::string, std::shared_ptr<Data>> Create();
  void Remove(std::string_view id);
  // Moves the session of `id` to a fresh random id (the old id no longer
  // finds it) and returns the new id.
  std::string Renew(std::string_view id, std::shared_ptr<Data> data);
  // Drops expired sessions (also done now and then by Find/Create).
  void Sweep();
  std::size_t Size();
  std::chrono::seconds IdleTimeout() const { return idle_timeout_; }

  static constexpr std::string_view kCookieName = "TVSESSIONID";

 private:
  struct Shard {
    std::mutex mutex;
    std::unordered_map<std::string, std::shared_ptr<Data>> sessions;
    std::chrono::steady_clock::time_point last_sweep;
  };
  static constexpr std::size_t kShards = 16;

  Shard& ShardOf(std::string_view id);
  bool Expired(Data& data, std::chrono::steady_clock::time_point now) const;
  // Caller holds shard.mutex.
  void SweepLocked(Shard& shard, std::chrono::steady_clock::time_point now);

  std::array<Shard, kShards> shards_;
  std::chrono::seconds idle_timeout_;
};

// One request's view. A session is created on the first Set, which also
// writes the session cookie into the response.
class Session {
 public:
  Session(SessionStore& store, std::string cookie_id, Response& response);

  Variant Get(std::string_view key) const;  // empty when never written
  void Set(std::string_view key, const Variant& value);
  void Remove(std::string_view key);
  // Drops the session from the store; its values stay readable until the
  // request ends, and no new session is started by this request.
  void Abandon();
  // Gives the visitor a new session id, keeping the values, and sends its
  // cookie: an id someone else planted or saw before a login does not
  // carry that login. Starts a session when there is none.
  void Renew();
  std::string SessionID() const { return id_; }

 private:
  SessionStore& store_;
  Response& response_;
  std::string id_;
  std::shared_ptr<SessionStore::Data> data_;
  bool abandoned_ = false;
};

// Present for completeness; no page uses it.
class Application {};

}  // namespace tarvenix
