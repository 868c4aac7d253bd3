/*
 * Builds the text lines of the winding tables. One switch gives every column its title and unit,
 * and titles, units and data rows all go through WindingTableLine, so the head and the rows of a
 * table agree as long as they are given the same widths.
 */
#include "base/winding_columns.h"

#include "base/text_columns.h"
#include "engine/cp866.h"

namespace base {

namespace {

using namespace winding_column;

struct Head {
  std::string title;  // CP866
  std::string unit;   // CP866
};

Head HeadOf(WindingColumn column, const WindingColumnMarks& marks) {
  switch (column) {
    case kNumber: return {"Обм."_cp, ""};
    case kWire: return {"Провод"_cp, "мм"_cp};
    case kOverall: return {"В изол."_cp, "мм"_cp};
    // The star points to the note under the table.
    case kMeanTurn: return {"Виток"_cp, marks.meanTurnEstimated ? "мм*"_cp : "мм"_cp};
    case kLength: return {"Длина"_cp, "м"_cp};
    case kCold: return {"R 20°C"_cp, "Ом"_cp};
    // Warm: at the working temperature the table's heading names.
    case kHot: return {marks.warm ? "R раб."_cp : "R 75°C"_cp, "Ом"_cp};
    case kMass: return {"Медь"_cp, "г"_cp};
    case kLoss: return {"Потери"_cp, "Вт"_cp};
    case kRated: return {"U ном."_cp, "В"_cp};
    case kCurrent: return {"Ток"_cp, "А"_cp};
    case kTurns: return {"Витки"_cp, ""};
    case kNoLoad: return {"U х.х."_cp, "В"_cp};
    case kFullLoad: return {"U нагр."_cp, "В"_cp};
    case kDrop: return {"Спад"_cp, "%"_cp};
    case kFullLoadTurns: return {"Витки"_cp, "нагр."_cp};
    // kCount is no column: it leaves the switch and gets an empty head.
    case kCount: break;
  }
  return {};
}

}  // namespace

std::string WindingTableLine(const WindingColumnWidths& widths, const WindingCells& cells) {
  std::vector<int> shownWidths;
  std::vector<std::string> shownCells;
  for (std::size_t c = 0; c < kWindingColumnCount; ++c) {
    // Width and cell are dropped together, so the two lists stay paired by index: widths 5, 0, 7
    // keep the cells of columns 0 and 2 as entries 0 and 1.
    if (widths[c] == 0) continue;
    shownWidths.push_back(widths[c]);
    shownCells.push_back(cells[c]);
  }
  return RightAlignedLine(shownWidths, shownCells);
}

std::vector<std::string> WindingTitleLines(const WindingColumnWidths& widths, const WindingColumnMarks& marks) {
  // Filled for hidden columns too, since WindingTableLine does the leaving out.
  WindingCells titles, units;
  for (std::size_t c = 0; c < kWindingColumnCount; ++c) {
    Head head = HeadOf(static_cast<WindingColumn>(c), marks);
    titles[c] = std::move(head.title);
    units[c] = std::move(head.unit);
  }
  return {WindingTableLine(widths, titles), WindingTableLine(widths, units)};
}

}  // namespace base
