// The host's Session: per-visitor values in memory, keyed by a random
// cookie, dropped after a time without requests.
#pragma once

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

// Shared by every request; safe under many threads.
class SessionStore {
 public:
  explicit SessionStore(std::chrono::seconds idle_timeout = std::chrono::minutes(20));

  struct Data {
    std::mutex mutex;
    std::map<std::string, Variant, std::less<>> values;  // keys lower-cased
    std::chrono::steady_clock::time_point last_used;
  };

  // The session of that id when it exists and has not expired.
  std::shared_ptr<Data> Find(std::string_view id);
  // A new session with a fresh random id.
  std::pair<std::string, std::shared_ptr<Data>> Create();
  void Remove(std::string_view id);
  // Drops expired sessions (also done now and then by Find/Create).
  void Sweep();
  std::size_t Size();

  static constexpr std::string_view kCookieName = "TVSESSIONID";

 private:
  std::mutex mutex_;
  std::unordered_map<std::string, std::shared_ptr<Data>> sessions_;
  std::chrono::seconds idle_timeout_;
  std::chrono::steady_clock::time_point last_sweep_;
};

// One request's view. A session is created on the first Set, which also
// writes the session cookie into the response.
class Session {
 public:
  Session(SessionStore& store, std::string cookie_id, Response& response);

  Variant Get(std::string_view key) const;  // empty when never written
  void Set(std::string_view key, const Variant& value);
  void Remove(std::string_view key);
  void Abandon();
  std::string SessionID() const { return id_; }

 private:
  SessionStore& store_;
  Response& response_;
  std::string id_;
  std::shared_ptr<SessionStore::Data> data_;
};

// Present for completeness; no page uses it.
class Application {};

}  // namespace tarvenix
