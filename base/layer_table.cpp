/*
 * Sets out finished winding figures as lines of CP866 text, computing nothing but a winding's
 * share of the window. LayerTableLines gives a title, two heading lines and a row per winding,
 * then the verdict for a ring's hole or for the window; WireCell and OverallCell give single cells
 * to a caller's table. The marks !, < and * in cells are explained by separate note lines, so a
 * mark and its note have to change together.
 */
#include "base/layer_table.h"

#include <algorithm>
#include <array>
#include <utility>

#include "base/text_columns.h"
#include "engine/cp866.h"
#include "engine/load_regulation.h"
#include "engine/number_format.h"

namespace {

// This order is also that of kWidths and of each list of cells below. A std::array accepts too few
// initialisers and leaves the rest empty, so a new column needs its width, both headings and its
// row value added by hand.
enum Column { kNumber, kReal, kPerLayer, kLayers, kLast, kBuild, kShare, kColumnCount };

constexpr std::array<int, kColumnCount> kWidths{4, 9, 8, 7, 8, 9, 9};

std::string Line(const std::array<std::string, kColumnCount>& cells) {
  return base::RightAlignedLine(kWidths, cells);
}

std::string Fixed(double value, int decimals) { return engine::FormatFixed(value, 0, decimals); }

}  // namespace

std::vector<std::string> LayerTableLines(const engine::Core& core, const engine::LaidWindings& laid) {
  std::vector<std::string> lines{"Укладка целыми слоями"_cp};
  lines.push_back(Line({"Обм."_cp, "Провод"_cp, "Витков"_cp, "Слоев"_cp, "В посл."_cp, "Толщина"_cp,
                        "Заполн."_cp}));
  lines.push_back(Line({"", "в изол."_cp, "в слое"_cp, "", "слое"_cp, "мм"_cp,
                        laid.ring ? "отв., %"_cp : "окна, %"_cp}));
  bool everyTurnLaid = true;
  for (std::size_t k = 0; k < laid.wholeLayers.size(); ++k) {
    const engine::WholeLayers& w = laid.wholeLayers[k];
    everyTurnLaid = everyTurnLaid && w.everyTurnLaid;
    // core.b must not be zero: a 6 mm build in a width of 24 mm gives 6 * 100 / 24 = 25 %. The
    // hole's windings, like realWireDiameters, are indexed without a check and must reach as far
    // as wholeLayers.
    const double share = laid.hole ? laid.hole->windings[k].holeShare : w.build * 100 / core.b;
    std::array<std::string, kColumnCount> cells{
        engine::FormatInteger(static_cast<long long>(k) + 1, 0),
        Fixed(laid.given.realWireDiameters[k], 3),
        engine::FormatTurns(w.turnsPerLayer, 0),
        engine::FormatTurns(w.wholeLayers, 0),
        engine::FormatTurns(w.lastLayerTurns, 0),
        Fixed(w.build, 2),
        Fixed(share, 1)};
    if (!w.everyTurnLaid) cells[kLayers] += "!";
    lines.push_back(Line(cells));
  }
  if (laid.hole) {
    lines.push_back("Свободно в отверстии "_cp + Fixed(laid.hole->holeFree, 2) + " мм, заполнение отверстия "_cp +
                    Fixed(laid.hole->holeFill, 1) + " % (можно до "_cp +
                    engine::FormatReal(engine::kRingHoleFillLimit) + " %)" +
                    (laid.fits ? "."_cp : ": обмотки не помещаются."_cp));
  } else {
    lines.push_back("Заполнение окна целыми слоями "_cp + Fixed(laid.wholeLayerFill, 1) +
                    " % (с каркасом)"_cp + (laid.fitsWholeLayers ? "."_cp : ": обмотки не помещаются."_cp));
    // laid.fits goes by fractional layers, so it can hold where whole layers overflow; this line
    // explains the two differing verdicts.
    if (laid.fits && !laid.fitsWholeLayers)
      lines.push_back("По заполнению метода (дробные слои) обмотки помещаются, целыми слоями - нет."_cp);
  }
  if (!everyTurnLaid) lines.push_back("! Слой не вмещает ни одного витка этого провода."_cp);
  return lines;
}

std::string WireCell(const engine::WindingFigures& w) {
  if (!w.standardWire) return "нет*"_cp;
  return Fixed(w.standardWire->nominal, 3) + (w.thinnerThanComputed ? "<" : "");
}

std::string OverallCell(const engine::WindingFigures& w) {
  return w.overallDiameter ? Fixed(*w.overallDiameter, 3) : std::string("-");
}

std::vector<std::string> WireWithinNotes(const engine::WindingData& data) {
  std::vector<std::string> lines;
  std::vector<std::string> thinner;
  bool missing = false;
  for (std::size_t k = 0; k < data.windings.size(); ++k) {
    const engine::WindingFigures& w = data.windings[k];
    if (!w.withinRealDiameter) continue;
    if (!w.standardWire) missing = true;
    if (w.standardWire && w.thinnerThanComputed)
      thinner.push_back(engine::FormatInteger(static_cast<long long>(k) + 1, 0) + " - " + Fixed(w.currentDensity, 1) +
                        " A/мм^2"_cp);
  }
  if (!thinner.empty()) {
    lines.push_back("< Провод в реальном диаметре тоньше расчетного; плотность тока в обмотке:"_cp);
    // As many windings a line as 80 columns take.
    std::string line = " ";
    for (std::size_t k = 0; k < thinner.size(); ++k) {
      const std::string item = thinner[k] + (k + 1 < thinner.size() ? "," : ".");
      // CP866 has one byte a character, so size() counts columns. An item such as "1 - 2.5
      // A/мм^2," takes 15 and a blank: four bring the line to 65, a fifth would make 81 and starts
      // the next. The size() > 1 test keeps an over-long first item from pushing out a blank line.
      if (line.size() > 1 && line.size() + 1 + item.size() > 80) lines.push_back(std::exchange(line, " "));
      line += " " + item;
    }
    lines.push_back(line);
  }
  if (missing)
    lines.push_back("* Нет провода, который в изоляции не толще реального диаметра: медь - его 1/1.1."_cp);
  return lines;
}
