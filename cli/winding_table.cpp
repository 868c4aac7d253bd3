/*
 * Lays out winding data as lines of CP866 text: a heading, a row per winding, a row of totals and
 * the notes that explain the marks. While the rows are made, flags gather what has occurred in
 * them, and after the totals those flags choose the notes, so each note appears once however many
 * rows need it. The lines on core mass, losses and heating are made separately from the heat
 * figures. Nothing is printed here; callers get the lines and convert or write them.
 */
#include "cli/winding_table.h"

#include <algorithm>
#include <array>
#include <optional>

#include "base/layer_table.h"
#include "base/winding_columns.h"
#include "engine/cp866.h"
#include "engine/design.h"
#include "engine/load_regulation.h"
#include "engine/number_format.h"

namespace {

using namespace base::winding_column;

// 80 characters in all, each column wider by one than its title and its
// usual values; the mean turn is "Виток".
constexpr base::WindingColumnWidths kWidths = base::WindingWidths({
    {kNumber, 4}, {kWire, 7}, {kOverall, 8}, {kMeanTurn, 7}, {kLength, 6}, {kCold, 8},
    {kHot, 8}, {kMass, 6}, {kLoss, 7}, {kFullLoad, 8}, {kDrop, 5}, {kFullLoadTurns, 6},
});

// An absent value gives an empty cell instead of a 0 that would read as a result.
std::string Optional(const std::optional<double>& value, int width, int decimals) {
  return value ? engine::FormatFixed(*value, width, decimals) : std::string();
}

}  // namespace

std::vector<std::string> WindingTableLines(const WindingTableHeading& heading,
                                           const std::optional<engine::WindingData>& data,
                                           const std::optional<FullLoadWinding>& fullLoad) {
  // Chooses both the heading line, which then names the temperature from the heat balance in place
  // of 75°C, and the column titles.
  const bool warm = data && data->warmedByBalance;
  std::vector<std::string> lines{
      warm ? "Данные обмоток (первая оценка; медь, потери и R раб. при "_cp +
                 engine::FormatFixed(data->windingTemperature, 0, 1) + " °C по балансу тепла)"_cp
           : "Данные обмоток (первая оценка, потери при 75°C)"_cp};
  std::string figures = "Мощность вторичных обмоток "_cp + engine::FormatFixed(heading.secondaryPower, 0, 2) + " ВА"_cp;
  if (heading.turnsPerVolt)
    figures += ", витков на вольт "_cp + engine::FormatFixed(*heading.turnsPerVolt, 0, 3);
  lines.push_back(figures + ".");
  // Three cases follow from fullLoad. Absent, nothing is said of rewinding; reaching the voltage,
  // the rows show the secondaries as wound for full load; not reaching it, the rows are of the
  // design's own turns and the lines below say why.
  const bool rewound = fullLoad && fullLoad->reachesVoltage;
  if (rewound) lines.push_back("Вторичные обмотки - витками для полной нагрузки (столбец \"Витки нагр.\")."_cp);
  if (fullLoad && !fullLoad->reachesVoltage) {
    lines.push_back(data && data->fullLoadTurnsUnsettled
                        ? "Витков для полной нагрузки нет: они не устанавливаются;"_cp
                        : "Витков для полной нагрузки нет: не всякая обмотка достигает своего напряжения;"_cp);
    lines.push_back("данные - для витков расчета."_cp);
  }
  if (!data) {
    lines.push_back("Данные обмоток не рассчитать: окно ниже, чем нужно каркасу "_cp +
                    engine::FormatReal(engine::kStartBobbinThickness) + " мм с зазорами."_cp);
    // Everything after this return may dereference data without a test.
    return lines;
  }
  const std::vector<std::string> head = base::WindingTitleLines(kWidths, {data->meanTurnEstimated, warm});
  lines.insert(lines.end(), head.begin(), head.end());
  bool missingWire = false;
  bool noTurns = false;      // a winding whose turns round to 0
  bool collapsing = false;   // a winding with turns that gives nothing at full load
  bool unreachable = false;  // a winding that no number of turns brings to its voltage
  bool unsettled = false;    // turns for full load that kept changing
  // A winding that gives some voltage, but none of its own once every
  // secondary is wound with its turns for full load.
  bool unreachableWound = false;
  // Index 0 is the primary, shown as winding 1.
  for (std::size_t k = 0; k < data->windings.size(); ++k) {
    const engine::WindingFigures& w = data->windings[k];
    base::WindingCells cells;
    cells[kNumber] = engine::FormatInteger(static_cast<long long>(k) + 1, 0);
    cells[kWire] = WireCell(w);
    cells[kOverall] = OverallCell(w);
    // A wire chosen within a real diameter does not count as missing, even where no standard wire
    // is set.
    missingWire = missingWire || (!w.standardWire && !w.withinRealDiameter);
    cells[kMeanTurn] = engine::FormatFixed(w.meanTurn, 0, 1);
    cells[kLength] = engine::FormatFixed(w.length, 0, 1);
    cells[kCold] = engine::FormatFixed(w.resistance20, 0, 3);
    cells[kHot] = engine::FormatFixed(w.resistanceHot, 0, 3);
    cells[kMass] = engine::FormatFixed(w.copperMass, 0, 1);
    cells[kLoss] = engine::FormatFixed(w.copperLoss, 0, 2);
    // May stay empty, in which case a mark added below stands alone in the cell.
    cells[kFullLoad] = Optional(w.fullLoadVoltage, 0, 2);
    cells[kDrop] = Optional(w.dropPercent, 0, 1);
    // The marks point to the notes under the table.
    if (w.noTurns) cells[kFullLoad] += "^";
    if (w.collapses) cells[kFullLoad] += "!";
    // The order of the branches matters. Turns actually wound come first, then turns computed for
    // full load. Only a winding with a no-load voltage and no such turns gets a mark: "нет~" if
    // the rounds did not settle, else "нет!". Testing for unsettled first keeps the table from
    // calling a voltage unreachable when the search merely ran out of rounds. A winding matching
    // no branch keeps a blank cell.
    if (rewound && k > 0) {
      cells[kFullLoadTurns] = engine::FormatTurns(w.wholeTurns, 0);
    } else if (w.fullLoadTurns) {
      cells[kFullLoadTurns] = engine::FormatTurns(*w.fullLoadTurns, 0);
    } else if (w.noLoadVoltage && data->fullLoadTurnsUnsettled) {
      cells[kFullLoadTurns] = "нет~"_cp;
      unsettled = true;
    } else if (w.noLoadVoltage) {
      // The conditional below picks which of the two flags is set. A winding that collapses or has
      // no turns already gives nothing, so it sets unreachable; one that does give some voltage
      // sets unreachableWound, which has a note of its own.
      cells[kFullLoadTurns] = "нет!"_cp;
      (w.collapses || w.noTurns ? unreachable : unreachableWound) = true;
    }
    // Once set, a flag stays set for the rest of the rows.
    noTurns = noTurns || w.noTurns;
    collapsing = collapsing || w.collapses;
    lines.push_back(base::WindingTableLine(kWidths, cells));
  }
  // Only the label, the copper mass and the loss are filled; the sums come ready from data, not
  // from the rounded cells above.
  base::WindingCells totals;
  totals[kWire] = "Всего"_cp;
  totals[kMass] = engine::FormatFixed(data->copperMassTotal, 0, 1);
  totals[kLoss] = engine::FormatFixed(data->copperLossTotal, 0, 2);
  lines.push_back(base::WindingTableLine(kWidths, totals));
  // The fill belongs to the secondaries as rewound, so it is left out for the design's own turns.
  // The permitted limit is named for a ring only.
  if (rewound && fullLoad->fillPercent) {
    std::string fill = (fullLoad->ring ? "Заполнение отверстия "_cp : "Заполнение окна "_cp) +
                       engine::FormatFixed(*fullLoad->fillPercent, 0, 1) + " %";
    if (fullLoad->ring) fill += " (можно до "_cp + engine::FormatReal(engine::kRingHoleFillLimit) + " %)";
    lines.push_back(fill + (fullLoad->fits ? "."_cp : ": обмотки не помещаются."_cp));
  }
  if (data->meanTurnEstimated)
    lines.push_back("* Виток на кольце - оценка: средний виток по голому кольцу, (D - d) + 2b."_cp);
  if (missingWire) lines.push_back("* Нет провода толще 2.5 мм: расчет по расчетному диаметру."_cp);
  for (const std::string& line : WireWithinNotes(*data)) lines.push_back(line);
  if (noTurns) {
    lines.push_back("^ Витков 0: напряжение обмотки слишком мало для витков этого сердечника;"_cp);
    lines.push_back("  под нагрузкой она дает 0 В."_cp);
  }
  if (unsettled) lines.push_back(FullLoadTurnsUnsettledNote());
  // Both notes explain the same "!" mark. The first is the stronger, since no number of turns
  // helps, so the note on the present number of turns is given only when the first does not apply.
  if (unreachable) {
    lines.push_back("! Под нагрузкой напряжения нет, и никакое число витков его не даст:"_cp);
    lines.push_back("  сопротивление обмоток слишком велико для этого сердечника."_cp);
  } else if (collapsing) {
    lines.push_back("! Под нагрузкой напряжения нет: сопротивление обмоток слишком велико"_cp);
    lines.push_back("  для этого числа витков."_cp);
  }
  // Tested apart from the pair above, because different windings of one table can set both kinds
  // of flag.
  if (unreachableWound) {
    lines.push_back("! Никакое число витков не даст напряжения: с витками для полной нагрузки"_cp);
    lines.push_back("  у всех обмоток их сопротивление слишком велико для этого сердечника."_cp);
  }
  return lines;
}

// The number of rounds comes from the engine's constant, so the text follows it if it changes.
std::string FullLoadTurnsUnsettledNote() {
  return "~ Витки для полной нагрузки не устанавливаются: за "_cp +
         std::to_string(engine::kMostFullLoadRounds) + " пересчетов они все еще меняются."_cp;
}

// Gives one of three forms: the mass and a hint on the keys when the steel is not given, the mass
// alone when there is no core loss figure, else the mass with the losses and heating. copperLoss
// is used only in the last.
std::vector<std::string> HeatLines(const engine::HeatFigures& heat, double copperLoss, double ambient,
                                   bool steelGiven) {
  // Apart from the table, as the table is from the report.
  std::vector<std::string> lines{""};
  const std::string mass = "Масса сердечника "_cp + engine::FormatFixed(heat.coreMass, 0, 3) + " кг"_cp;
  if (!steelGiven) {
    lines.push_back(mass + ".");
    lines.push_back("Потери в стали, КПД и перегрев дает ключ loss или grade файла проекта."_cp);
    return lines;
  }
  // Without winding figures there is no copper loss, so no balance either.
  if (!heat.coreLoss) {
    lines.push_back(mass + ".");
    return lines;
  }
  // An ambient of 0 is written out as "0" directly; the comparison also holds for -0, so no minus
  // sign can appear.
  lines.push_back("Потери и нагрев (естественное охлаждение, воздух "_cp +
                  (ambient == 0 ? std::string("0") : engine::FormatReal(ambient)) + " °C)"_cp);
  // The core loss can be dereferenced here because the return above has taken the case without it.
  std::string losses = mass + ", потери в стали "_cp + engine::FormatFixed(*heat.coreLoss, 0, 2) + " Вт, в меди "_cp +
                       engine::FormatFixed(copperLoss, 0, 2) + " Вт"_cp;
  if (heat.efficiency) losses += ", КПД "_cp + engine::FormatFixed(*heat.efficiency, 0, 1) + " %";
  lines.push_back(losses + ".");
  // The rise decides whether the windings' temperature is shown too; without it the line ends
  // after the surface.
  std::string surface = "Поверхность "_cp + engine::FormatFixed(heat.surface.value_or(0), 0, 1) + " см2"_cp;
  if (heat.temperatureRise)
    surface += ", перегрев "_cp + engine::FormatFixed(*heat.temperatureRise, 0, 2) + " К, обмотки при "_cp +
               engine::FormatFixed(heat.windingTemperature.value_or(0), 0, 2) + " °C"_cp;
  lines.push_back(surface + ".");
  return lines;
}
