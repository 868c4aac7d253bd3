#include "cli/winding_table.h"

#include <array>
#include <optional>

#include "engine/cp866.h"
#include "engine/design.h"
#include "engine/number_format.h"

namespace {

struct Column {
  std::string title;  // CP866
  std::string unit;   // CP866
  int width;          // every cell right-aligned in it
};

enum ColumnIndex {
  kNumber, kWire, kOverall, kMeanTurn, kLength, kCold, kHot, kMass, kLoss, kFullLoad, kDrop,
  kColumnCount
};

std::array<Column, kColumnCount> Columns(bool meanTurnEstimated) {
  return {{
      {"Обм."_cp, "", 4},
      {"Провод"_cp, "мм"_cp, 7},
      {"В изол."_cp, "мм"_cp, 8},
      // The star points to the note under the table.
      {"Ср.виток"_cp, meanTurnEstimated ? "мм*"_cp : "мм"_cp, 9},
      {"Длина"_cp, "м"_cp, 7},
      {"R 20°C"_cp, "Ом"_cp, 8},
      {"R 75°C"_cp, "Ом"_cp, 8},
      {"Медь"_cp, "г"_cp, 7},
      {"Потери"_cp, "Вт"_cp, 7},
      {"U нагр."_cp, "В"_cp, 8},
      {"Спад"_cp, "%"_cp, 6},
  }};
}

std::string Right(const std::string& text, int width) {
  const auto size = static_cast<int>(text.size());
  return size >= width ? text : std::string(static_cast<std::size_t>(width - size), ' ') + text;
}

std::string Line(const std::array<Column, kColumnCount>& columns,
                 const std::array<std::string, kColumnCount>& cells) {
  std::string line;
  for (std::size_t c = 0; c < columns.size(); ++c) line += Right(cells[c], columns[c].width);
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

std::string Optional(const std::optional<double>& value, int width, int decimals) {
  return value ? FormatFixed(*value, width, decimals) : std::string();
}

}  // namespace

std::vector<std::string> WindingTableLines(const std::optional<engine::WindingData>& data) {
  if (!data) {
    return {"Данные обмоток не рассчитать: окно ниже, чем нужно каркасу "_cp +
            FormatReal(engine::kStartBobbinThickness) + " мм с зазорами."_cp};
  }
  const auto columns = Columns(data->meanTurnEstimated);
  std::array<std::string, kColumnCount> titles, units;
  for (std::size_t c = 0; c < columns.size(); ++c) {
    titles[c] = columns[c].title;
    units[c] = columns[c].unit;
  }
  std::vector<std::string> lines{"Данные обмоток (первая оценка, потери при 75°C)"_cp,
                                 Line(columns, titles), Line(columns, units)};
  bool missingWire = false;
  for (std::size_t k = 0; k < data->windings.size(); ++k) {
    const engine::WindingFigures& w = data->windings[k];
    std::array<std::string, kColumnCount> cells;
    cells[kNumber] = FormatInteger(static_cast<long long>(k) + 1, 0);
    if (w.standardWire) {
      cells[kWire] = FormatFixed(w.standardWire->nominal, 0, 3);
      cells[kOverall] = FormatFixed(w.standardWire->grade2Max, 0, 3);
    } else {
      missingWire = true;
      cells[kWire] = "нет*"_cp;
      cells[kOverall] = "-";
    }
    cells[kMeanTurn] = FormatFixed(w.meanTurn, 0, 1);
    cells[kLength] = FormatFixed(w.length, 0, 1);
    cells[kCold] = FormatFixed(w.resistance20, 0, 3);
    cells[kHot] = FormatFixed(w.resistance75, 0, 3);
    cells[kMass] = FormatFixed(w.copperMass, 0, 1);
    cells[kLoss] = FormatFixed(w.copperLoss, 0, 2);
    cells[kFullLoad] = Optional(w.fullLoadVoltage, 0, 2);
    cells[kDrop] = Optional(w.dropPercent, 0, 1);
    lines.push_back(Line(columns, cells));
  }
  std::array<std::string, kColumnCount> totals;
  totals[kWire] = "Всего"_cp;
  totals[kMass] = FormatFixed(data->copperMassTotal, 0, 1);
  totals[kLoss] = FormatFixed(data->copperLossTotal, 0, 2);
  lines.push_back(Line(columns, totals));
  if (data->meanTurnEstimated)
    lines.push_back("* Ср.виток на кольце - оценка: виток по голому кольцу, (D - d) + 2b."_cp);
  if (missingWire) lines.push_back("* Нет провода толще 2.5 мм: расчет по расчетному диаметру."_cp);
  return lines;
}
