// Placeholder until this stage is built; replaced by its real code.
#include <cstdlib>
#include "catalogue/core_selection.h"

void SelectCore() { std::abort(); }
void BuildShapeMenu() { std::abort(); }
void BuildCatalogueMenu(int, int) { std::abort(); }
