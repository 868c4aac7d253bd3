// Placeholder until this stage is built; replaced by its real code.
#include <cstdlib>
#include "app/design_cycle.h"

void RunDesignCycle() { std::abort(); }
bool IsYesKey(std::uint8_t) { std::abort(); }
bool IsNoKey(std::uint8_t) { std::abort(); }
