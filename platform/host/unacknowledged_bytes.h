// What a connected socket still holds of what was written to it.
#pragma once

#include <cstddef>

namespace tarvenix::http_detail {

// Bytes written to the TCP socket `descriptor` that its peer has not yet
// acknowledged, whether sent or still waiting to be; 0 when the kernel does
// not say. What was written less this is what the client really took: the
// send buffer may hold megabytes that only look taken.
std::size_t UnacknowledgedBytes(int descriptor);

}  // namespace tarvenix::http_detail
