/*
 * Turns a Results record into the CP866 lines of the report. ReportLines puts the summary first,
 * then the plain or the wide table as placementChecked says, with a total only under the wide one,
 * and the rectifier notes last. It adds the report's margins itself, since the summary, total and
 * note functions return their lines without one. Headings and row padding are separate strings
 * that have to be kept in step by hand.
 */
#include "base/report_text.h"

#include "engine/cp866.h"
#include "engine/load_regulation.h"
#include "engine/number_format.h"

std::array<std::string, 3> SummaryLines(const Results& r) {
  return {
      "Магнитопровод: "_cp + r.coreDesignation,
      "Амплитуда магнитной индукции в магнитопроводе: "_cp + engine::FormatReal(r.Bm) + " T",
      "Плотность тока в обмотках: "_cp + engine::FormatFixed(r.currentDensity, 2, 1) + " A/мм^2"_cp,
  };
}

std::array<std::string, 4> PlainTableHeader() {
  return {
      std::string(74, '_'),
      " Номер   | Напряжение на| Ток в      | Число витков  | Диаметр провода"_cp,
      " обмотки | обмотке , В  | обмотке , А| обмотки , штук|  обмотки , мм  "_cp,
      std::string(74, '-'),
  };
}

std::array<std::string, 5> WideTableHeader() {
  return {
      std::string(79, '_'),
      " Номер|Напряжение| Ток в |  Число   |Рассчетный| Реальный | Число  |Заполн."_cp,
      " обм. |на обм.,  |  обм.,|витк.обм.,|диам.пров.|диам.пров.| слоев  |обм.,  "_cp,
      "      |    В     |   А   |   штук   | обм., мм | обм., мм |обм.,шт.|   %   "_cp,
      std::string(79, '-'),
  };
}

// The row draws no bars; its blanks place the figures under the headings. Voltage ends at column
// 20, current at 34, turns at 49, and the diameter starts at 61. Its width of 2 is less than three
// decimals need, so it runs on to the right from there.
std::string PlainWindingRow(int i, const ResultRow& w) {
  std::string row = " ";
  row += engine::FormatInteger(i, 2);
  row += std::string(11, ' ');
  row += engine::FormatFixed(w.voltage, 6, 2);
  row += std::string(8, ' ');
  row += engine::FormatFixed(w.current, 6, 3);
  row += std::string(10, ' ');
  row += engine::FormatTurns(w.turns, 5);
  row += std::string(11, ' ');
  row += engine::FormatFixed(w.wireDiameter, 2, 3);
  return row;
}

// Voltage ends at column 16, current at 25, turns at 35, the diameters at 46 and 57, layers at 65
// and fill at 74. A figure wider than its field shifts the rest: 999.99 V fills its six
// characters, 1000.00 V moves what follows by one.
std::string WideWindingRow(int i, const ResultRow& w) {
  std::string row = "  ";
  row += engine::FormatInteger(i, 2);
  row += std::string(6, ' ');
  row += engine::FormatFixed(w.voltage, 6, 2);
  row += std::string(3, ' ');
  row += engine::FormatFixed(w.current, 6, 3);
  row += std::string(5, ' ');
  row += engine::FormatTurns(w.turns, 5);
  row += std::string(3, ' ');
  row += engine::FormatFixed(w.wireDiameter, 8, 3);
  row += std::string(3, ' ');
  row += engine::FormatFixed(w.realWireDiameter, 8, 3);
  row += std::string(2, ' ');
  row += engine::FormatFixed(w.layerCount, 6, 1);
  row += std::string(3, ' ');
  row += engine::FormatFixed(w.fill, 6, 1);
  return row;
}

std::string TotalFillLine(double totalFill) {
  return "Общее заполнение окна: "_cp + engine::FormatFixed(totalFill, 4, 1) + " % (с учетом толщины каркаса)"_cp;
}

std::string HoleFillLine(double holeFill) {
  return "Общее заполнение отверстия: "_cp + engine::FormatFixed(holeFill, 4, 1) + " % (можно до "_cp +
         engine::FormatReal(engine::kRingHoleFillLimit) + " %)";
}

std::string TotalLine(const Results& r) {
  return r.ringHole ? HoleFillLine(r.totalFill) : TotalFillLine(r.totalFill);
}

// Within the screen's 80 columns for any figures a winder types.
std::string RectifierNoteLine(const RectifierNote& note) {
  const engine::DcLoad& load = note.load;
  std::string line = "Обм. "_cp + engine::FormatInteger(note.winding, 0) + ": "_cp;
  switch (load.circuit) {
    case engine::RectifierCircuit::Bridge:
      line += "выпрямитель - мост"_cp;
      break;
    case engine::RectifierCircuit::CentreTap:
      line += "выпрямитель со средней точкой"_cp;
      // turns is one half of the winding: 120 prints a tap at 120 for a winding of 240 turns.
      if (note.turns) line += " (отвод "_cp + engine::FormatTurns(*note.turns, 0) + ")";
      break;
    case engine::RectifierCircuit::HalfWave:
      line += "однополупериодный"_cp;
      break;
  }
  line += ", "_cp + engine::FormatFixed(load.voltage, 0, 2) + " В, "_cp + engine::FormatFixed(load.current, 0, 3) +
          " А, "_cp + engine::FormatFixed(load.capacitance, 0, 0) + " мкФ"_cp;
  // With no turns the line ends here, so a half-wave circuit then gets no magnetisation warning.
  if (!note.turns) return line + ": витков нет!"_cp;
  if (load.circuit == engine::RectifierCircuit::HalfWave) line += ", подмагничивание!"_cp;
  return line;
}

std::vector<std::string> ReportLines(const Results& r) {
  std::vector<std::string> lines;
  for (const std::string& line : SummaryLines(r)) lines.push_back(" " + line);
  const auto count = static_cast<int>(r.windings.size());
  if (r.placementChecked) {
    for (const std::string& line : WideTableHeader()) lines.push_back(line);
    // Printed winding numbers run from 1 and the vector from 0; as i starts at 1, the cast never
    // sees a negative index. Without windings the heading stands alone above the total.
    for (int i = 1; i <= count; ++i) lines.push_back(WideWindingRow(i, r.windings[static_cast<std::size_t>(i - 1)]));
    lines.push_back(std::string(14, ' ') + TotalLine(r));
  } else {
    for (const std::string& line : PlainTableHeader()) lines.push_back(line);
    for (int i = 1; i <= count; ++i) lines.push_back(PlainWindingRow(i, r.windings[static_cast<std::size_t>(i - 1)]));
  }
  for (const RectifierNote& note : r.rectifiers) lines.push_back(" " + RectifierNoteLine(note));
  return lines;
}
