// Placeholder until this stage is built; replaced by its real code.
#include <cstdlib>
#include "design/core_check.h"

void ShowWindowCoreFault() { std::abort(); }
void ShowRingCoreFault() { std::abort(); }
