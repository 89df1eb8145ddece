/*
 * Posts small tasks to a PagePool through its Context and checks which threads run them, at what
 * priority, and that Join returns after the work is done. The tasks write to locals of the test by
 * reference, so Join has to come before those locals are read.
 */
#include "platform/host/page_pool.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <boost/asio/post.hpp>
#include <cerrno>
#include <mutex>
#include <set>
#include <thread>

namespace tarvenix {
namespace {

int ThisThreadsNiceness() {
  errno = 0;
  // Linux keeps niceness per thread, hence the thread id here and not the process id.
  return ::getpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()));
}

TEST(PagePool, RunsWhatIsPostedOnItsThreadsAtALowerPriority) {
  const int ours = ThisThreadsNiceness();
  std::mutex mutex;
  std::set<std::thread::id> threads;
  std::set<int> niceness;
  {
    PagePool pool(3, 5);
    for (int i = 0; i < 60; ++i)
      boost::asio::post(pool.Context(), [&] {
        // Sleeping before taking the lock lets the tasks overlap; otherwise one thread could drain
        // all 60 and the check for at least two threads would fail.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::lock_guard lock(mutex);
        threads.insert(std::this_thread::get_id());
        niceness.insert(ThisThreadsNiceness());
      });
    pool.Join();
    // Niceness stops at 19: starting from 0 the pool runs at 5, starting from 16 at 19 and not 21.
    EXPECT_EQ(niceness, (std::set<int>{std::min(19, ours + 5)}));
  }
  EXPECT_LE(threads.size(), 3u);
  EXPECT_GE(threads.size(), 2u);
  EXPECT_EQ(threads.count(std::this_thread::get_id()), 0u);
  // The caller's own priority is untouched.
  EXPECT_EQ(ThisThreadsNiceness(), ours);
}

TEST(PagePool, JoinWaitsForTheWorkPostedSoFar) {
  std::atomic<int> done{0};
  PagePool pool(2, 0);
  for (int i = 0; i < 10; ++i)
    boost::asio::post(pool.Context(), [&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      ++done;
    });
  pool.Join();
  EXPECT_EQ(done, 10);
  pool.Join();  // twice is harmless; the destructor joins again
}

TEST(PagePool, AFailureThatEscapesAPageLeavesTheThreadServing) {
  std::atomic<int> done{0};
  PagePool pool(1, 0);
  boost::asio::post(pool.Context(), [] { throw std::runtime_error("escaped"); });
  // The pool has a single thread, so this task is reached only if serving goes on after the
  // exception.
  boost::asio::post(pool.Context(), [&] { ++done; });
  pool.Join();
  EXPECT_EQ(done, 1);
}

}  // namespace
}  // namespace tarvenix
