/*
 * Keeps visitors' session values in memory and gives one request its view of them. A request looks
 * up its cookie's id in a shard, then reads and writes values through the shared record it gets
 * back. The store indexes records twice, by id in the shards and by owner in lists, and changes
 * both, and the count, under its own lock. Where both locks are needed, the store's comes first
 * and the shard's second; the reverse order could deadlock. A record's values have a separate
 * lock.
 */
#include "platform/host/session.h"

#include <sodium.h>

#include <algorithm>
#include <stdexcept>

#include "platform/host/ascii.h"
#include "platform/host/response.h"

namespace tarvenix {

namespace {

using Clock = SessionStore::Clock;

// How often the store looks for expired sessions while serving requests.
constexpr auto kSweepInterval = std::chrono::seconds(60);
// How often a full store looks for expired sessions to make room: a look
// goes over every session, so a flood refused at the bound must not make
// one per request.
constexpr auto kFullSweepInterval = std::chrono::seconds(1);

std::string RandomSessionId() {
  unsigned char bytes[16];
  randombytes_buf(bytes, sizeof bytes);
  char hex[sizeof bytes * 2 + 1];
  sodium_bin2hex(hex, sizeof hex, bytes, sizeof bytes);
  return hex;
}

int64_t Ticks(std::chrono::seconds span) { return std::chrono::duration_cast<Clock::duration>(span).count(); }

// Whether `data` holds a value that is not short-lived. Under its lock.
bool HoldsLasting(const SessionStore::Data& data) {
  for (const auto& [key, value] : data.values)
    if (!data.short_lived.contains(key)) return true;
  return false;
}

}  // namespace

SessionStore::SessionStore(SessionBounds bounds, std::function<Clock::time_point()> now)
    : bounds_(bounds), now_(std::move(now)) {
  if (sodium_init() < 0) throw std::runtime_error("libsodium could not be initialised");
  last_sweep_ = Now();
}

// The short timeout is never longer than the given one: 2 minutes gives 2 and 2, 30 minutes gives
// 30 and 5.
SessionStore::SessionStore(std::chrono::seconds idle_timeout)
    : SessionStore(SessionBounds{idle_timeout, std::min(idle_timeout, SessionBounds{}.short_idle)}) {}

SessionStore::Shard& SessionStore::ShardOf(std::string_view id) {
  return shards_[std::hash<std::string_view>{}(id) % kShards];
}

int64_t SessionStore::Now() const { return (now_ ? now_() : Clock::now()).time_since_epoch().count(); }

// Reaching the limit counts as expired: with a 300-second timeout, a session last used at 1000 s
// is alive at 1299 s and expired at 1300 s.
bool SessionStore::Expired(const Data& data, int64_t now) const {
  const int64_t idle = Ticks(data.lasting.load(std::memory_order_relaxed) ? bounds_.idle : bounds_.short_idle);
  return now - data.last_used.load(std::memory_order_relaxed) >= idle;
}

// Takes the record out of its shard, its owner's list and the count together; a second call does
// nothing. Callers pass a pointer of their own, not the element inside the owner's list, which the
// erase below would change while still comparing against it.
void SessionStore::DropLocked(const std::shared_ptr<Data>& data) {
  if (!data->stored) return;
  {
    Shard& shard = ShardOf(data->id);
    std::lock_guard lock(shard.mutex);
    auto it = shard.sessions.find(data->id);
    if (it != shard.sessions.end() && it->second == data) shard.sessions.erase(it);
  }
  auto owner = owners_.find(data->owner);
  if (owner != owners_.end()) {
    std::erase(owner->second, data);
    if (owner->second.empty()) owners_.erase(owner);
  }
  data->stored = false;
  --count_;
}

void SessionStore::SweepLocked(int64_t now) {
  // Collected first, because DropLocked shrinks the lists, and may erase the map entries, that
  // this loop walks.
  std::vector<std::shared_ptr<Data>> expired;
  for (const auto& [owner, sessions] : owners_)
    for (const std::shared_ptr<Data>& data : sessions)
      if (Expired(*data, now)) expired.push_back(data);
  for (const std::shared_ptr<Data>& data : expired) DropLocked(data);
  last_sweep_ = now;
}

// Find tests the same interval without the lock. The test is repeated here so that, of several
// threads arriving at once, one sweeps and the rest find it done.
void SessionStore::SweepIfDueLocked(int64_t now) {
  if (now - last_sweep_.load() >= Ticks(kSweepInterval)) SweepLocked(now);
}

std::shared_ptr<SessionStore::Data> SessionStore::NewestShortLived(const std::vector<std::shared_ptr<Data>>& sessions,
                                                                   int64_t now) const {
  std::shared_ptr<Data> newest;
  for (const std::shared_ptr<Data>& data : sessions) {
    if (data->lasting.load(std::memory_order_relaxed) || Expired(*data, now)) continue;
    if (!newest || data->last_used.load(std::memory_order_relaxed) > newest->last_used.load(std::memory_order_relaxed))
      newest = data;
  }
  return newest;
}

// Checks the owner's bound, then the store's. With per_owner 100 and 100 sessions held, 3 of them
// expired, dropping those leaves 97 and the new one fits. With none expired, a lasting request
// drops the newest short-lived session, leaving 99, and any other request is refused.
bool SessionStore::MakeRoomLocked(const std::string& owner, int64_t now, bool lasting) {
  if (bounds_.per_owner != 0) {
    auto mine = owners_.find(owner);
    if (mine != owners_.end() && mine->second.size() >= bounds_.per_owner) {
      std::vector<std::shared_ptr<Data>> expired;
      for (const std::shared_ptr<Data>& data : mine->second)
        if (Expired(*data, now)) expired.push_back(data);
      for (const std::shared_ptr<Data>& data : expired) DropLocked(data);
      // Dropping the owner's last session erases its entry, so the iterator from above may be
      // dangling.
      mine = owners_.find(owner);
      if (mine != owners_.end() && mine->second.size() >= bounds_.per_owner) {
        std::shared_ptr<Data> newest = lasting ? NewestShortLived(mine->second, now) : nullptr;
        if (!newest) return false;
        DropLocked(newest);
      }
    }
  }
  if (bounds_.total != 0 && count_ >= bounds_.total) {
    if (now - last_full_sweep_ >= Ticks(kFullSweepInterval)) {
      last_full_sweep_ = now;
      SweepLocked(now);
    }
    if (count_ >= bounds_.total) {
      if (!lasting) return false;
      std::vector<std::shared_ptr<Data>> all;
      all.reserve(count_);
      for (const auto& [key, sessions] : owners_) all.insert(all.end(), sessions.begin(), sessions.end());
      std::shared_ptr<Data> newest = NewestShortLived(all, now);
      if (!newest) return false;
      DropLocked(newest);
    }
  }
  return true;
}

std::string SessionStore::StoreLocked(const std::shared_ptr<Data>& data, int64_t now, bool lasting) {
  SweepIfDueLocked(now);
  if (!MakeRoomLocked(data->owner, now, lasting)) return {};
  for (;;) {
    std::string id = RandomSessionId();
    Shard& shard = ShardOf(id);
    std::lock_guard lock(shard.mutex);
    // An id already in use fails to insert, and the loop draws another.
    if (!shard.sessions.emplace(id, data).second) continue;
    data->id = id;
    data->stored = true;
    owners_[data->owner].push_back(data);
    ++count_;
    return id;
  }
}

std::shared_ptr<SessionStore::Data> SessionStore::Find(std::string_view id) {
  if (id.empty()) return nullptr;
  const int64_t now = Now();
  if (now - last_sweep_.load(std::memory_order_relaxed) >= Ticks(kSweepInterval)) {
    std::lock_guard lock(owners_mutex_);
    SweepIfDueLocked(now);
  }
  std::shared_ptr<Data> expired;
  {
    Shard& shard = ShardOf(id);
    std::lock_guard lock(shard.mutex);
    auto it = shard.sessions.find(std::string(id));
    if (it == shard.sessions.end()) return nullptr;
    if (!Expired(*it->second, now)) {
      it->second->last_used.store(now, std::memory_order_relaxed);
      return it->second;
    }
    expired = it->second;
  }
  // Dropped under the store's lock, which counts it out.
  std::lock_guard lock(owners_mutex_);
  // Checked again because no lock was held in between: another request may have renewed the
  // session or stored a lasting value, which gives it the longer timeout.
  if (Expired(*expired, now)) DropLocked(expired);
  return nullptr;
}

std::pair<std::string, std::shared_ptr<SessionStore::Data>> SessionStore::Create(std::string_view owner, bool lasting) {
  auto data = std::make_shared<Data>();
  data->owner = std::string(owner);
  const int64_t now = Now();
  // Set before the record is stored: left at 0, it could look long expired to a later sweep.
  data->last_used.store(now, std::memory_order_relaxed);
  std::lock_guard lock(owners_mutex_);
  std::string id = StoreLocked(data, now, lasting);
  if (id.empty()) return {};
  return {std::move(id), data};
}

void SessionStore::Remove(std::string_view id) {
  std::shared_ptr<Data> data;
  std::lock_guard lock(owners_mutex_);
  {
    Shard& shard = ShardOf(id);
    std::lock_guard shard_lock(shard.mutex);
    auto it = shard.sessions.find(std::string(id));
    if (it == shard.sessions.end()) return;
    // The shard's lock ends with this block, because DropLocked takes the same mutex again and it
    // is not recursive.
    data = it->second;
  }
  DropLocked(data);
}

std::string SessionStore::Renew(std::string_view id, std::shared_ptr<Data> data) {
  std::lock_guard lock(owners_mutex_);
  // The id is compared too, since another request of the same visitor may have renewed the session
  // first. The record is then dropped from its newer id and stored under a fresh one, so that it
  // never sits under two.
  if (data->stored && data->id == id) {
    // Still counted for its owner: only the id changes.
    {
      Shard& old = ShardOf(id);
      std::lock_guard shard_lock(old.mutex);
      old.sessions.erase(std::string(id));
    }
    for (;;) {
      std::string fresh = RandomSessionId();
      Shard& shard = ShardOf(fresh);
      std::lock_guard shard_lock(shard.mutex);
      if (!shard.sessions.emplace(fresh, data).second) continue;
      data->id = fresh;
      return fresh;
    }
  }
  // Dropped meanwhile (or under another id): stored anew, room permitting.
  DropLocked(data);
  const int64_t now = Now();
  // A session dropped for its age would otherwise come back already expired.
  data->last_used.store(now, std::memory_order_relaxed);
  return StoreLocked(data, now, data->lasting.load(std::memory_order_relaxed));
}

void SessionStore::Sweep() {
  std::lock_guard lock(owners_mutex_);
  SweepLocked(Now());
}

std::size_t SessionStore::Size() {
  std::lock_guard lock(owners_mutex_);
  return count_;
}

std::size_t SessionStore::SizeOf(std::string_view owner) {
  std::lock_guard lock(owners_mutex_);
  auto it = owners_.find(std::string(owner));
  return it == owners_.end() ? 0 : it->second.size();
}

Session::Session(SessionStore& store, std::string cookie_id, Response& response, std::function<std::string()> owner)
    : store_(store), response_(response), owner_(std::move(owner)) {
  data_ = store_.Find(cookie_id);
  // An id that finds nothing is not kept, so a made-up or outdated cookie is not taken on: a later
  // Set gets an id drawn by the store.
  if (data_) id_ = std::move(cookie_id);
}

Variant Session::Get(std::string_view key) const {
  if (!data_) return {};
  std::string lower = host_detail::ToLower(key);
  std::lock_guard lock(data_->mutex);
  auto it = data_->values.find(lower);
  return it == data_->values.end() ? Variant{} : it->second;
}

bool Session::Start(bool lasting) {
  auto [id, data] = store_.Create(owner_ ? owner_() : std::string(), lasting);
  id_ = std::move(id);
  data_ = std::move(data);
  return data_ != nullptr;
}

void Session::Store(std::string_view key, const Variant& value, bool short_lived) {
  if (!data_) {
    if (abandoned_ || !Start(!short_lived)) return;
    response_.SessionCookie(SessionStore::kCookieName, id_);
  }
  std::string lower = host_detail::ToLower(key);
  std::lock_guard lock(data_->mutex);
  // The latest write decides: a key first stored as short-lived and then through Set loses its
  // mark, and the session moves to the longer timeout. The mark is settled before `lower` is moved
  // from below.
  if (short_lived)
    data_->short_lived.insert(lower);
  else
    data_->short_lived.erase(lower);
  data_->values.insert_or_assign(std::move(lower), value);
  // Worked out under the record's lock, so that two requests writing at once cannot leave a flag
  // that does not match the values.
  data_->lasting.store(HoldsLasting(*data_), std::memory_order_relaxed);
}

void Session::Set(std::string_view key, const Variant& value) { Store(key, value, false); }

void Session::SetShortLived(std::string_view key, const Variant& value) { Store(key, value, true); }

void Session::Remove(std::string_view key) {
  if (!data_) return;
  std::string lower = host_detail::ToLower(key);
  std::lock_guard lock(data_->mutex);
  data_->values.erase(lower);
  data_->short_lived.erase(lower);
  data_->lasting.store(HoldsLasting(*data_), std::memory_order_relaxed);
}

void Session::Abandon() {
  if (!id_.empty()) store_.Remove(id_);
  // Set even when there was no session, so that a later Set in this request starts none.
  abandoned_ = true;
}

void Session::Renew() {
  // Without this the store would find the record dropped and put it back under a new id, undoing
  // Abandon.
  if (abandoned_) return;
  if (!data_) {
    if (!Start(false)) return;
  } else {
    id_ = store_.Renew(id_, data_);
    if (id_.empty()) {
      data_ = nullptr;
      return;
    }
  }
  response_.SessionCookie(SessionStore::kCookieName, id_);
}

}  // namespace tarvenix
