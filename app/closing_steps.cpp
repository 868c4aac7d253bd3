// Placeholder until this stage is built; replaced by its real code.
#include <cstdlib>
#include "app/design_cycle.h"

void ShowCurrentResults() { std::abort(); }
void AskPlacementCheck() { std::abort(); }
void AskSaveReport() { std::abort(); }
void ShowFinalScreen() { std::abort(); }
