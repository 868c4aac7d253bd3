// Placeholder until this stage is built; replaced by its real code.
#include <cstdlib>
#include "catalogue/custom_core.h"

void EnterCustomCore() { std::abort(); }
void EnterCustomRingCore() { std::abort(); }
