#include "support/system_call_hooks.h"

#include <dlfcn.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace hooks {
namespace {

std::function<void()> afterSync;
bool renameFlagsUnsupported = false;
int refusedRenames = 0;

template <typename Function>
Function* Real(const char* name) {
  return reinterpret_cast<Function*>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

void AfterNextSync(std::function<void()> action) { afterSync = std::move(action); }

void SetRenameFlagsUnsupported(bool unsupported) {
  renameFlagsUnsupported = unsupported;
  refusedRenames = 0;
}

int RefusedRenames() { return refusedRenames; }

}  // namespace hooks

// The definitions in the test binary take the place of the C library's for
// every caller in it; each passes on to the C library's own.
extern "C" int fsync(int fd) {
  static auto* const real = hooks::Real<int(int)>("fsync");
  const int result = real(fd);
  if (hooks::afterSync) std::exchange(hooks::afterSync, nullptr)();
  return result;
}

extern "C" int renameat2(int fromDirectory, const char* from, int toDirectory, const char* to,
                         unsigned int flags) noexcept {
  static auto* const real = hooks::Real<int(int, const char*, int, const char*, unsigned int)>("renameat2");
  if (hooks::renameFlagsUnsupported && flags != 0) {
    ++hooks::refusedRenames;
    errno = EINVAL;
    return -1;
  }
  return real(fromDirectory, from, toDirectory, to, flags);
}
