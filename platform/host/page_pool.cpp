#include "platform/host/page_pool.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <exception>
#include <string>

namespace tarvenix {

namespace {

// Lowers the calling thread's priority alone: on Linux, niceness belongs to
// each thread. A system that refuses leaves it as it was.
void LowerThisThreadsPriority(int niceness) {
  if (niceness <= 0) return;
  const id_t thread = static_cast<id_t>(::gettid());
  errno = 0;
  int current = ::getpriority(PRIO_PROCESS, thread);
  if (current == -1 && errno != 0) return;
  ::setpriority(PRIO_PROCESS, thread, std::min(19, current + niceness));
}

}  // namespace

PagePool::PagePool(int threads, int niceness) : context_(threads) {
  guard_.emplace(context_.get_executor());
  for (int i = 0; i < threads; ++i)
    threads_.emplace_back([this, niceness] {
      LowerThisThreadsPriority(niceness);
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
