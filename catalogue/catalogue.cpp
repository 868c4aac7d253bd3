// Placeholder until this stage is built; replaced by its real code.
#include <cstdlib>
#include "catalogue/catalogue.h"

const std::array<CatalogueEntry, 194> coreCatalogue{};
const std::array<std::string_view, 12> windowCoreLegend{};
const std::array<std::string_view, 8> ringCoreLegend{};
std::string familyOfRow(int) { std::abort(); }
void DrawWindowCoreLegend(int, int) { std::abort(); }
void DrawRingCoreLegend(int, int) { std::abort(); }
