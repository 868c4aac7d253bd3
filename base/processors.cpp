#include "base/processors.h"

#include <sched.h>

#include <cerrno>
#include <thread>

namespace base {

std::size_t UsableProcessors() {
  // A mask for as many processors as the kernel's, grown while it refuses it as too small.
  for (int count = 1024; count <= (1 << 20); count *= 2) {
    cpu_set_t* mask = CPU_ALLOC(count);
    if (!mask) break;
    const std::size_t size = CPU_ALLOC_SIZE(count);
    CPU_ZERO_S(size, mask);
    const int got = ::sched_getaffinity(0, size, mask);
    const int processors = got == 0 ? CPU_COUNT_S(size, mask) : 0;
    CPU_FREE(mask);
    if (got == 0) return processors > 0 ? static_cast<std::size_t>(processors) : 1;
    if (errno != EINVAL) break;
  }
  const unsigned machine = std::thread::hardware_concurrency();
  return machine > 0 ? machine : 1;
}

}  // namespace base
