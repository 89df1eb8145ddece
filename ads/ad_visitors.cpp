#include "ads/ad_visitors.h"

#include <algorithm>

namespace tarvenix {

AdVisitors::AdVisitors(std::size_t max_keys, std::function<Clock::time_point()> now)
    : max_keys_(std::max<std::size_t>(max_keys, 1)), now_(std::move(now)) {}

bool AdVisitors::First(std::string_view address, int64_t ad, Clock::duration window) {
  std::string key(address);
  key += '|';
  key += std::to_string(ad);
  const Clock::time_point now = now_();
  std::lock_guard lock(mutex_);
  while (!order_.empty() && now - order_.front().first >= window) {
    seen_.erase(order_.front().second);
    order_.pop_front();
  }
  if (seen_.contains(key) || order_.size() >= max_keys_) return false;
  order_.emplace_back(now, std::move(key));
  seen_.insert(order_.back().second);
  return true;
}

std::size_t AdVisitors::Size() const {
  std::lock_guard lock(mutex_);
  return order_.size();
}

void AdVisitors::Clear() {
  std::lock_guard lock(mutex_);
  seen_.clear();
  order_.clear();
}

}  // namespace tarvenix
