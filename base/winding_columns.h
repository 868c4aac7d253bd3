#pragma once
// The columns of the winding data, for every table of it (calc's, the
// screens'): each column's title and unit once, in the one order every table
// keeps. A table picks its columns and their widths.
#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace base {

// In the order of the tables: a winding's wire and copper, then what it gives
// under load. A table's code names them as its own (using namespace).
namespace winding_column {
enum Column : std::size_t {
  kNumber,
  kWire,           // the standard wire's nominal diameter, mm
  kOverall,        // its diameter over the insulation, mm
  kMeanTurn,       // mm
  kLength,         // m
  kCold,           // the resistance at 20 °C, Ω
  kHot,            // the resistance warm, Ω
  kMass,           // g
  kLoss,           // W
  kRated,          // the voltage the design asks for, V
  kCurrent,        // A
  kTurns,          // the design's turns
  kNoLoad,         // V
  kFullLoad,       // V
  kDrop,           // %
  kFullLoadTurns,  // the turns that give the rated voltage at full load
  kCount
};
}  // namespace winding_column
using WindingColumn = winding_column::Column;
constexpr std::size_t kWindingColumnCount = winding_column::kCount;

// The width of each column a table shows, in characters; 0 leaves it out.
using WindingColumnWidths = std::array<int, kWindingColumnCount>;
// A line's cells by column; those of columns left out are not shown.
using WindingCells = std::array<std::string, kWindingColumnCount>;

constexpr WindingColumnWidths WindingWidths(std::initializer_list<std::pair<WindingColumn, int>> shown) {
  WindingColumnWidths widths{};
  for (const auto& [column, width] : shown) widths[column] = width;
  return widths;
}

// What the figures under two of the titles are: a ring's mean turn an
// estimate (its unit starred for the note under the table); the warm
// resistance at the working temperature of the heat balance, not at 75 °C.
struct WindingColumnMarks {
  bool meanTurnEstimated = false;
  bool warm = false;
};

// The two lines over a table's rows, CP866: the titles, then the units.
std::vector<std::string> WindingTitleLines(const WindingColumnWidths& widths, const WindingColumnMarks& marks);

// One line of a table: each shown column's cell right-aligned in its width,
// by the rule of the program's text tables (base/text_columns.h).
std::string WindingTableLine(const WindingColumnWidths& widths, const WindingCells& cells);

}  // namespace base
