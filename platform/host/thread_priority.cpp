/*
 * Reads the calling thread's niceness and raises it by the given steps.
 */
#include "platform/host/thread_priority.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace tarvenix {

void LowerThisThreadsPriority(int niceness) {
  if (niceness <= 0) return;
  const id_t thread = static_cast<id_t>(::gettid());
  // Since -1 is also a valid niceness, only errno tells a failure.
  errno = 0;
  const int current = ::getpriority(PRIO_PROCESS, thread);
  if (current == -1 && errno != 0) return;
  ::setpriority(PRIO_PROCESS, thread, std::min(kLowestNiceness, current + niceness));
}

}  // namespace tarvenix
