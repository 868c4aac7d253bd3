#pragma once
// How many processors the process may run on: the count of its affinity
// mask, which taskset, cgroups' cpusets and the scheduler narrow, not the
// machine's count, which a search on threads would overrun.
#include <cstddef>

namespace base {

// 1 at least; the machine's count when the mask cannot be read.
std::size_t UsableProcessors();

}  // namespace base
