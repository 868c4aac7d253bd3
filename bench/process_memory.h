#pragma once
// The memory a running program has used, as the kernel counts it for the
// program itself.
#include <sys/types.h>

// The peak resident memory of the process in KB (VmHWM of /proc/PID/status),
// -1 when it cannot be read (the process has ended). Unlike the rusage of a
// child, which keeps the high-water mark of the parent it was forked from
// across exec, this counts only what the program now running has touched.
long PeakResidentKb(pid_t pid);
