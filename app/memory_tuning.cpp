#include "app/memory_tuning.h"

#include <malloc.h>

namespace tarvenix {
namespace {

// Every page builds its answer (tens of kilobytes) and its record sets in
// fresh memory and frees them at its end. By default the allocator hands
// the free top of a thread's heap back to the kernel as soon as it passes
// 128 KiB, and serves blocks past a moving threshold with mmap: both end in
// the kernel flushing the address space's mappings on every core that runs
// one of our threads, once or more per request. Keeping freed memory for
// the next page costs at most this much per heap.
constexpr int kKeptFreeBytes = 64 << 20;
// Blocks up to this size come from the heaps (a large answer, a picture
// upload held in memory), not from a mapping of their own.
constexpr int kLargestHeapBlock = 32 << 20;

}  // namespace

void TuneMemoryAllocator() {
  mallopt(M_TRIM_THRESHOLD, kKeptFreeBytes);
  mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock);
}

}  // namespace tarvenix
