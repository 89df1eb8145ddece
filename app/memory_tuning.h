// How the C library's allocator behaves under many page threads.
#pragma once

namespace tarvenix {

// Call first in main, before any thread starts.
void TuneMemoryAllocator();

}  // namespace tarvenix
