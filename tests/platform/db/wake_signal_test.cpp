// The signal a thread waiting for its write (or for the write turn) blocks
// on: given before or during the wait, it is taken once; not given, the
// wait ends at its deadline.
#include "platform/db/wake_signal.h"

#include <gtest/gtest.h>

#include <thread>

namespace tarvenix::db {
namespace {

using std::chrono::steady_clock;

TEST(WakeSignal, IsTakenOnceWhetherGivenBeforeOrDuringTheWait) {
  WakeSignal signal;
  signal.Release();
  EXPECT_TRUE(signal.TryAcquireUntil(steady_clock::now()));
  EXPECT_FALSE(signal.TryAcquireUntil(steady_clock::now() + std::chrono::milliseconds(5)));

  // Two releases before a wait are one signal, as a binary semaphore's.
  signal.Release();
  signal.Release();
  signal.Acquire();
  EXPECT_FALSE(signal.TryAcquireUntil(steady_clock::now()));

  std::thread giver([&] { signal.Release(); });
  EXPECT_TRUE(signal.TryAcquireUntil(steady_clock::now() + std::chrono::seconds(30)));
  giver.join();
  std::thread later_giver([&] { signal.Release(); });
  signal.Acquire();
  later_giver.join();
}

}  // namespace
}  // namespace tarvenix::db
