/*
 * Asks the kernel with one SIOCOUTQ ioctl and turns a failed or negative answer into 0.
 */
#include "platform/host/unacknowledged_bytes.h"

#include <linux/sockios.h>
#include <sys/ioctl.h>

namespace tarvenix::http_detail {

std::size_t UnacknowledgedBytes(int descriptor) {
  int queued = 0;
  if (::ioctl(descriptor, SIOCOUTQ, &queued) != 0 || queued < 0) return 0;
  return static_cast<std::size_t>(queued);
}

}  // namespace tarvenix::http_detail
