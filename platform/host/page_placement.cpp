#include "platform/host/page_placement.h"

#include <algorithm>
#include <functional>

namespace tarvenix {

PagePlacement::PagePlacement(std::chrono::microseconds limit) : limit_us_(limit.count()) {
  // Unseen kinds run on the pool, as if their runs had taken the limit: a
  // quick page comes to the I/O threads after a dozen runs.
  const auto start = kPooled | static_cast<std::uint32_t>(std::clamp<std::int64_t>(limit_us_, 0, kAverageMask));
  for (auto& slot : slots_) slot.store(start, std::memory_order_relaxed);
}

PagePlacement::Kind PagePlacement::KindOf(std::string_view method, std::string_view address) {
  std::size_t hash = std::hash<std::string_view>{}(address) * 31 + std::hash<std::string_view>{}(method);
  return hash % kSlots;
}

bool PagePlacement::RunsInline(Kind kind) const {
  if (limit_us_ <= 0) return false;
  return (slots_[kind].load(std::memory_order_relaxed) & kPooled) == 0;
}

void PagePlacement::Record(Kind kind, std::chrono::steady_clock::duration took) {
  if (limit_us_ <= 0) return;
  std::atomic<std::uint32_t>& slot = slots_[kind];
  const std::uint32_t old = slot.load(std::memory_order_relaxed);
  const std::int64_t took_us =
      std::clamp<std::int64_t>(std::chrono::duration_cast<std::chrono::microseconds>(took).count(), 0, kAverageMask);
  std::int64_t average = old & kAverageMask;
  average += (took_us - average) / kAveraging;
  bool pooled = (old & kPooled) != 0;
  // Half the limit to come back, so that a kind near the limit does not move
  // to and fro with every run.
  if (average > limit_us_)
    pooled = true;
  else if (average <= limit_us_ / 2)
    pooled = false;
  const std::uint32_t now = static_cast<std::uint32_t>(average) | (pooled ? kPooled : 0);
  // Two threads recording at once may lose one run's share: an average
  // takes that. Unchanged slots are not written, so that a busy page's slot
  // stays shared between the threads' caches.
  if (now != old) slot.store(now, std::memory_order_relaxed);
}

}  // namespace tarvenix
