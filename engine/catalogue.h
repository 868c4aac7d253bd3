#pragma once
// The catalogue of 193 standard cores, kept as the text the catalogue pages
// show. Fields are CP866 and hold 25 characters together in every row. Rows
// 1..152 are cores with a window (Ш-shaped ШВ, ША, Ш, then the tape-wound
// armoured ШЛ, ШЛО, ШЛМ), rows 153..193 the tape-wound rings ОЛ.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// A core shape by its item in the shape menu; the design keeps the chosen
// one as a number like every other value.
using ShapeCode = int;
constexpr ShapeCode kLaminatedShape = 1;  // Ш-shaped, laminated
constexpr ShapeCode kRodShape = 2;        // Г-shaped, laminated
constexpr ShapeCode kArmouredShape = 3;   // tape-wound with a window
constexpr ShapeCode kRingShape = 4;       // tape-wound ring, no window

struct CatalogueEntry {
  // y (or d), y1 (or D), b, h, L, H, kk; the first row of a family carries
  // its label in field 1, the ring rows leave h, L and H blank.
  std::array<std::string_view, 7> fields;
  // Field n, 1..7.
  constexpr std::string_view field(int n) const { return fields[static_cast<std::size_t>(n - 1)]; }
};

// Rows 1..193; row 0 is unused.
extern const std::array<CatalogueEntry, 194> coreCatalogue;

// The one place that says which rows are rings: every row from here on.
constexpr int kFirstRingRow = 153;
constexpr int kLastCatalogueRow = 193;
constexpr bool IsCatalogueRow(int row) { return row >= 1 && row <= kLastCatalogueRow; }
constexpr bool IsRingRow(int row) { return row >= kFirstRingRow && row <= kLastCatalogueRow; }

// A short text of a row, kept by value in the row's reading.
struct RowText {
  std::array<char, 12> bytes{};
  std::size_t size = 0;
  constexpr std::string_view view() const { return std::string_view(bytes.data(), size); }
};

// What the program reads from a row, worked out from its fields while
// compiling: no run parses the catalogue's text.
struct CatalogueReading {
  std::string_view family;  // the family label, as familyOfRow gives it
  RowText firstDimension;   // field 1's digits and points: "3", "20"
  // Fields 2 and 3 as a designation writes them, a comma read as the point:
  // "/12.5-8".
  RowText designationTail;
  // Field n's number at n - 1: a decimal comma read as the point, leading
  // blanks skipped, 0 where the field holds no number; field 1's of its digits.
  std::array<double, 7> numbers{};
  double number(int n) const { return numbers[static_cast<std::size_t>(n - 1)]; }
};

// Rows 1..193; row 0, the unused one, reads as nothing.
const CatalogueReading& CatalogueReadingOfRow(int row);

// The family label of row k: "ШВ", "ША", "Ш", "ШЛ", "ШЛО", "ШЛМ" or "ОЛ";
// empty outside the catalogue.
std::string familyOfRow(int row);

// The shape under which the core selection lists a row: the rings, the
// armoured ШЛ families, and the laminated rest.
ShapeCode ShapeOfRow(int row);

}  // namespace engine
