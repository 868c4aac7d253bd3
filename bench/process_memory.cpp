/*
 * Reads a process's peak resident memory in kilobytes from its /proc status, or gives -1 when it
 * cannot.
 */
#include "bench/process_memory.h"

#include <cstdio>
#include <cstring>
#include <string>

long PeakResidentKb(pid_t pid) {
  const std::string path = "/proc/" + std::to_string(pid) + "/status";
  std::FILE* status = std::fopen(path.c_str(), "re");
  if (status == nullptr) return -1;
  long kb = -1;
  char line[256];
  while (std::fgets(line, sizeof line, status) != nullptr) {
    if (std::strncmp(line, "VmHWM:", 6) == 0) {
      // sscanf itself skips the blanks after the label.
      if (std::sscanf(line + 6, "%ld", &kb) != 1) kb = -1;
      break;
    }
  }
  std::fclose(status);
  return kb;
}
