#include "platform/db/write_gate.h"

#include <chrono>

namespace tarvenix::db {
namespace {

// As long as a handle's busy timeout.
constexpr auto kLongestWait = std::chrono::milliseconds(5000);

}  // namespace

bool WriteGate::Take() {
  std::unique_lock lock(mutex_);
  if (!released_.wait_for(lock, kLongestWait, [&] { return !taken_; })) return false;
  taken_ = true;
  return true;
}

void WriteGate::Release() {
  {
    std::lock_guard lock(mutex_);
    taken_ = false;
  }
  released_.notify_one();
}

}  // namespace tarvenix::db
