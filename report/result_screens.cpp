// Placeholder until this stage is built; replaced by its real code.
#include <cstdlib>
#include "report/result_screens.h"

std::string CoreDesignation() { std::abort(); }
void ShowResults() { std::abort(); }
void ShowPlacementResults() { std::abort(); }
