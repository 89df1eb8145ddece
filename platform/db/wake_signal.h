// A binary semaphore that blocks in the kernel while it waits.
//
// The standard library's semaphore of this toolchain (libstdc++ 12) waits
// with a deadline by sleeping in ever longer naps (half the time waited so
// far) and never blocks on the futex a release wakes: a thread handed the
// write turn after waiting 2 ms slept about 1 ms more before it noticed,
// and the file stayed idle meanwhile. A condition variable's timed wait
// is woken the moment the signal is given.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace tarvenix::db {

class WakeSignal {
 public:
  // Gives the signal; a thread waiting for it wakes now, a later wait
  // takes it at once. Notified under the lock, so the waiter cannot see
  // the signal, return and let its signal end before this call is done
  // with it.
  void Release() {
    std::lock_guard lock(mutex_);
    given_ = true;
    ready_.notify_one();
  }

  // Takes the signal, waiting for it at most until `deadline`; false when
  // it did not come by then.
  bool TryAcquireUntil(std::chrono::steady_clock::time_point deadline) {
    std::unique_lock lock(mutex_);
    if (!ready_.wait_until(lock, deadline, [&] { return given_; })) return false;
    given_ = false;
    return true;
  }

  void Acquire() {
    std::unique_lock lock(mutex_);
    ready_.wait(lock, [&] { return given_; });
    given_ = false;
  }

 private:
  std::mutex mutex_;
  std::condition_variable ready_;
  bool given_ = false;
};

}  // namespace tarvenix::db
