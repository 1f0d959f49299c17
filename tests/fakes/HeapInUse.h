#pragma once
// The bytes the process holds from the heap right now (glibc's count of
// chunks in use, mapped ones included): what a part keeps is the
// difference around it.
#include <malloc.h>

#include <cstdint>

namespace treberon::fakes {

inline std::int64_t heapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return static_cast<std::int64_t>(info.uordblks + info.hblkhd);
}

}  // namespace treberon::fakes
