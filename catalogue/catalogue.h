#pragma once
// The catalogue of 193 standard cores, kept as the text the catalogue pages
// show. Fields are CP866 and hold 25 characters together in every row.
#include <array>
#include <string>
#include <string_view>

struct CatalogueEntry {
  std::array<std::string_view, 7> fields;
  // Field n, 1..7.
  std::string_view field(int n) const { return fields[n - 1]; }
};

// Rows 1..193; row 0 is unused.
extern const std::array<CatalogueEntry, 194> coreCatalogue;

// The family label of row k: "ШВ", "ША", "Ш", "ШЛ", "ШЛО", "ШЛМ" or "ОЛ".
std::string familyOfRow(int row);

// Lines 1..12 and 1..8 at indices 0..11 and 0..7.
extern const std::array<std::string_view, 12> windowCoreLegend;
extern const std::array<std::string_view, 8> ringCoreLegend;

// Writes the legend lines at (x, y), (x, y + 1), ... in the colours in force.
void DrawWindowCoreLegend(int x, int y);
void DrawRingCoreLegend(int x, int y);
