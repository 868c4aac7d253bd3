// Placeholder until this stage is built; replaced by its real code.
#include <cstdlib>
#include "placement/placement.h"

void CheckWindingPlacement() { std::abort(); }
