/*
 * Lists rectifier outcomes, already computed, as a CP866 table. One pass builds the rows and
 * records in three flags which circuits and failures occurred; the flags then choose the closing
 * notes, so a note is printed once however many rows call for it. Cells are filled by position,
 * and their order has to follow the titles and units.
 */
#include "base/rectifier_table.h"

#include <array>

#include "base/text_columns.h"
#include "engine/cp866.h"
#include "engine/number_format.h"

namespace {

// The circuit in a column of ten.
std::string ShortCircuitName(engine::RectifierCircuit circuit) {
  switch (circuit) {
    case engine::RectifierCircuit::Bridge:
      return "мост"_cp;
    case engine::RectifierCircuit::CentreTap:
      return "ср. точка"_cp;
    case engine::RectifierCircuit::HalfWave:
      return "однополуп."_cp;
  }
  return {};
}

}  // namespace

std::vector<std::string> RectifierTableLines(const std::vector<engine::RectifierOutcome>& rectifiers) {
  if (rectifiers.empty()) return {};
  // The widths add up to 80, a full screen line, so widening one column means narrowing another.
  constexpr std::array<int, 11> kWidths{4, 11, 8, 8, 7, 7, 7, 6, 7, 8, 7};
  const std::array<std::string, 11> titles{"Обм."_cp, "Схема"_cp, "Uпост"_cp, "Uхх"_cp, "Пульс."_cp, "Iд/Iп"_cp,
                                           "Iпик"_cp, "Угол"_cp, "Мощн."_cp, "Uобр"_cp, "Iконд"_cp};
  const std::array<std::string, 11> units{"", "", "В"_cp, "В"_cp, "В"_cp, "", "А"_cp, "°"_cp, "ВА"_cp, "В"_cp, "А"_cp};
  std::vector<std::string> lines{"", "Выпрямители (при полной нагрузке)"_cp, base::RightAlignedLine(kWidths, titles),
                                 base::RightAlignedLine(kWidths, units)};
  bool halfWave = false, centreTap = false, unreachable = false;
  for (const engine::RectifierOutcome& r : rectifiers) {
    std::array<std::string, 11> cells;
    // secondary counts from 0 and winding 1 is the primary, so 0 is shown as winding 2.
    cells[0] = engine::FormatInteger(static_cast<long long>(r.secondary) + 2, 0);
    cells[1] = ShortCircuitName(r.load.circuit);
    halfWave = halfWave || r.load.circuit == engine::RectifierCircuit::HalfWave;
    centreTap = centreTap || r.load.circuit == engine::RectifierCircuit::CentreTap;
    // Without turns the figures are not read: the row ends after "нет!" and its other columns stay
    // blank. The circuit flags are already set by then, so the circuit's own note still appears.
    if (!r.turns) {
      unreachable = true;
      cells[2] = "нет!"_cp;
      lines.push_back(base::RightAlignedLine(kWidths, cells));
      continue;
    }
    const engine::RectifierFigures& f = r.figures;
    cells[2] = engine::FormatFixed(f.dcVoltage, 0, 2);
    cells[3] = engine::FormatFixed(f.noLoadDcVoltage, 0, 2);
    cells[4] = engine::FormatFixed(f.ripple, 0, 2);
    // A zero direct current has no ratio and shows a dash; 1.8 A effective for 1 A direct gives
    // 1.80.
    cells[5] = r.load.current > 0 ? engine::FormatFixed(f.rmsCurrent / r.load.current, 0, 2) : std::string("-");
    cells[6] = engine::FormatFixed(f.peakCurrent, 0, 2);
    cells[7] = engine::FormatFixed(f.conductionAngle, 0, 1);
    cells[8] = engine::FormatFixed(f.rating, 0, 2);
    cells[9] = engine::FormatFixed(f.diodeReverseVoltage, 0, 1);
    cells[10] = engine::FormatFixed(f.capacitorRippleCurrent, 0, 2);
    lines.push_back(base::RightAlignedLine(kWidths, cells));
  }
  lines.push_back("Iд/Iп - действующий ток обмотки к постоянному, Iпик и угол - одного импульса,"_cp);
  lines.push_back("Uобр - обратное напряжение диода, Iконд - ток пульсаций конденсатора."_cp);
  if (centreTap) lines.push_back("Со средней точкой: ток - одной половины, мощность - обеих."_cp);
  if (halfWave) lines.push_back("Однополупериодный: постоянный ток обмотки подмагничивает сердечник."_cp);
  if (unreachable) lines.push_back("нет! - постоянного напряжения не дает никакое число витков."_cp);
  return lines;
}

