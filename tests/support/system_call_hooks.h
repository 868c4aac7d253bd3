#pragma once
// Stand-ins for two calls of the C library, in force for the whole test
// binary and inert until a test arms them: another program acting in the
// moment between a file's text reaching the disk and the file being put in
// place, and a file system whose rename takes no flags.
#include <functional>

namespace hooks {

// Runs action once, right after the next fsync of a file.
void AfterNextSync(std::function<void()> action);
// While set, renameat2 fails as on a file system that lacks its flags.
void SetRenameFlagsUnsupported(bool unsupported);
// How many calls the last setting refused.
int RefusedRenames();

}  // namespace hooks
