/*
 * Runs posted pages on a fixed set of lowered-priority threads sharing one io_context. The work
 * guard keeps idle threads in run(); Join drops it, so they finish the queue and end.
 */
#include "platform/host/page_pool.h"

#include <cstdio>
#include <exception>
#include <string>

#include "platform/host/thread_priority.h"

namespace tarvenix {

PagePool::PagePool(int threads, int niceness) : context_(threads) {
  guard_.emplace(context_.get_executor());
  for (int i = 0; i < threads; ++i)
    threads_.emplace_back([this, niceness] {
      LowerThisThreadsPriority(niceness);
      // An exception leaves run() without stopping the context, so the thread can enter it again.
      for (;;) {
        try {
          context_.run();
          return;
        } catch (const std::exception& e) {
          std::string line = std::string("tarvenix: unexpected failure on a page thread: ") + e.what() + "\n";
          std::fwrite(line.data(), 1, line.size(), stderr);
        }
      }
    });
}

PagePool::~PagePool() { Join(); }

void PagePool::Join() {
  guard_.reset();
  for (auto& thread : threads_)
    if (thread.joinable()) thread.join();
}

}  // namespace tarvenix
