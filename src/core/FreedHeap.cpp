#include "core/FreedHeap.h"

#include <cstdlib>  // defines __GLIBC__ under the GNU C library

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace treberon {

namespace {
constexpr int kLargeBlockBytes = 256 * 1024;
}  // namespace

void returnLargeBlocksWhenFreed() {
#if defined(__GLIBC__)
  ::mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
  ::mallopt(M_TRIM_THRESHOLD, kLargeBlockBytes);
#endif
}

void giveFreedHeapBack() {
#if defined(__GLIBC__)
  ::malloc_trim(0);
#endif
}

}  // namespace treberon
