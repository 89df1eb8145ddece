#include "platform/host/session.h"

#include <sodium.h>

#include <functional>
#include <stdexcept>

#include "platform/host/ascii.h"
#include "platform/host/response.h"

namespace tarvenix {

namespace {

using Clock = std::chrono::steady_clock;

// How often a shard looks for expired sessions while serving requests.
constexpr auto kSweepInterval = std::chrono::seconds(60);

std::string RandomSessionId() {
  unsigned char bytes[16];
  randombytes_buf(bytes, sizeof bytes);
  char hex[sizeof bytes * 2 + 1];
  sodium_bin2hex(hex, sizeof hex, bytes, sizeof bytes);
  return hex;
}

}  // namespace

SessionStore::SessionStore(std::chrono::seconds idle_timeout) : idle_timeout_(idle_timeout) {
  if (sodium_init() < 0) throw std::runtime_error("libsodium could not be initialised");
  auto now = Clock::now();
  for (Shard& shard : shards_) shard.last_sweep = now;
}

SessionStore::Shard& SessionStore::ShardOf(std::string_view id) {
  return shards_[std::hash<std::string_view>{}(id) % kShards];
}

bool SessionStore::Expired(Data& data, Clock::time_point now) const {
  return now - data.last_used >= idle_timeout_;
}

void SessionStore::SweepLocked(Shard& shard, Clock::time_point now) {
  std::erase_if(shard.sessions, [&](const auto& entry) { return Expired(*entry.second, now); });
  shard.last_sweep = now;
}

std::shared_ptr<SessionStore::Data> SessionStore::Find(std::string_view id) {
  if (id.empty()) return nullptr;
  Shard& shard = ShardOf(id);
  auto now = Clock::now();
  std::lock_guard lock(shard.mutex);
  if (now - shard.last_sweep >= kSweepInterval) SweepLocked(shard, now);
  auto it = shard.sessions.find(std::string(id));
  if (it == shard.sessions.end()) return nullptr;
  if (Expired(*it->second, now)) {
    shard.sessions.erase(it);
    return nullptr;
  }
  it->second->last_used = now;
  return it->second;
}

std::pair<std::string, std::shared_ptr<SessionStore::Data>> SessionStore::Create() {
  auto data = std::make_shared<Data>();
  for (;;) {
    std::string id = RandomSessionId();
    Shard& shard = ShardOf(id);
    auto now = Clock::now();
    std::lock_guard lock(shard.mutex);
    if (now - shard.last_sweep >= kSweepInterval) SweepLocked(shard, now);
    data->last_used = now;
    if (shard.sessions.emplace(id, data).second) return {std::move(id), data};
  }
}

void SessionStore::Remove(std::string_view id) {
  Shard& shard = ShardOf(id);
  std::lock_guard lock(shard.mutex);
  shard.sessions.erase(std::string(id));
}

std::string SessionStore::Renew(std::string_view id, std::shared_ptr<Data> data) {
  Remove(id);
  for (;;) {
    std::string fresh = RandomSessionId();
    Shard& shard = ShardOf(fresh);
    std::lock_guard lock(shard.mutex);
    data->last_used = Clock::now();
    if (shard.sessions.emplace(fresh, data).second) return fresh;
  }
}

void SessionStore::Sweep() {
  auto now = Clock::now();
  for (Shard& shard : shards_) {
    std::lock_guard lock(shard.mutex);
    SweepLocked(shard, now);
  }
}

std::size_t SessionStore::Size() {
  std::size_t total = 0;
  for (Shard& shard : shards_) {
    std::lock_guard lock(shard.mutex);
    total += shard.sessions.size();
  }
  return total;
}

Session::Session(SessionStore& store, std::string cookie_id, Response& response)
    : store_(store), response_(response) {
  data_ = store_.Find(cookie_id);
  if (data_) id_ = std::move(cookie_id);
}

Variant Session::Get(std::string_view key) const {
  if (!data_) return {};
  std::string lower = host_detail::ToLower(key);
  std::lock_guard lock(data_->mutex);
  auto it = data_->values.find(lower);
  return it == data_->values.end() ? Variant{} : it->second;
}

void Session::Set(std::string_view key, const Variant& value) {
  if (!data_) {
    if (abandoned_) return;
    auto [id, data] = store_.Create();
    id_ = std::move(id);
    data_ = std::move(data);
    response_.SessionCookie(SessionStore::kCookieName, id_);
  }
  std::string lower = host_detail::ToLower(key);
  std::lock_guard lock(data_->mutex);
  data_->values.insert_or_assign(std::move(lower), value);
}

void Session::Remove(std::string_view key) {
  if (!data_) return;
  std::string lower = host_detail::ToLower(key);
  std::lock_guard lock(data_->mutex);
  data_->values.erase(lower);
}

void Session::Abandon() {
  if (!id_.empty()) store_.Remove(id_);
  abandoned_ = true;
}

void Session::Renew() {
  if (abandoned_) return;
  if (!data_) {
    auto [id, data] = store_.Create();
    id_ = std::move(id);
    data_ = std::move(data);
  } else {
    id_ = store_.Renew(id_, data_);
  }
  response_.SessionCookie(SessionStore::kCookieName, id_);
}

}  // namespace tarvenix
