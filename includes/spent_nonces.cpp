#include "includes/spent_nonces.h"

#include <cstring>

namespace tarvenix {

SpentNonces::SpentNonces(std::size_t capacity, std::function<Clock::time_point()> now)
    : capacity_(capacity), now_(now ? std::move(now) : [] { return Clock::now(); }) {}

std::size_t SpentNonces::NonceHash::operator()(const Nonce& nonce) const noexcept {
  // The nonces are random bytes already.
  std::size_t hash;
  std::memcpy(&hash, nonce.data(), sizeof hash);
  return hash;
}

void SpentNonces::DropExpiredLocked(Clock::time_point now) {
  // Each is kept as long as the next, so the earliest ends first.
  while (!order_.empty() && order_.front().first <= now) {
    spent_.erase(order_.front().second);
    order_.pop_front();
  }
}

bool SpentNonces::Spend(const Nonce& nonce, std::chrono::seconds lifetime) {
  const Clock::time_point now = now_();
  std::lock_guard lock(mutex_);
  DropExpiredLocked(now);
  if (!spent_.insert(nonce).second) return false;
  order_.emplace_back(now + lifetime, nonce);
  while (capacity_ > 0 && order_.size() > capacity_) {
    spent_.erase(order_.front().second);
    order_.pop_front();
  }
  return true;
}

std::size_t SpentNonces::Size() {
  std::lock_guard lock(mutex_);
  return order_.size();
}

void SpentNonces::Clear() {
  std::lock_guard lock(mutex_);
  spent_.clear();
  order_.clear();
}

}  // namespace tarvenix
