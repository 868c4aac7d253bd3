/*
 * Works out how a design's windings lie on its core and writes the result as a page of text.
 * WindingSheetOf lays the windings by the given placement, or by one filled from start values,
 * computes their data, settles the turns for full load and copies the results into a WindingSheet,
 * adding up build, wire and copper on the way. WindingSheetLines only formats that sheet and never
 * goes back to the core, so a figure to be printed must be stored there first. NoWindingSheetLines
 * is the text for a design that got no sheet.
 */
#include "base/winding_sheet.h"

#include <algorithm>

#include "engine/core_advice.h"
#include "engine/cp866.h"
#include "engine/design.h"
#include "engine/load_regulation.h"
#include "engine/number_format.h"

namespace {

// Counted in bytes, which equal characters because CP866 takes one byte for each.
constexpr std::size_t kWidth = 80;

std::string Fixed(double value, int decimals) { return engine::FormatFixed(value, 0, decimals); }
std::string Whole(double value) { return engine::FormatTurns(value, 0); }
std::string Size(double mm) { return engine::FormatReal(mm); }

// The words joined by blanks into lines of at most 80 characters, the
// second and later lines indented.
void AddWrapped(std::vector<std::string>& lines, const std::vector<std::string>& words,
                const std::string& indent) {
  std::string line;
  for (const std::string& word : words) {
    // The 1 is the blank to be added: after a line of 75, a word of 4 makes 80 and stays, a word
    // of 5 makes 81 and starts a new line. A word is never split, so one that is too long by
    // itself still overruns the width.
    if (!line.empty() && line.size() + 1 + word.size() > kWidth) {
      lines.push_back(line);
      line = indent;
    }
    // The indent brings its own blanks, so the first word after it gets no further one.
    if (!line.empty() && line != indent) line += ' ';
    line += word;
  }
  if (!line.empty() && line != indent) lines.push_back(line);
}

}  // namespace

std::optional<WindingSheet> WindingSheetOf(const engine::Core& core,
                                           const std::vector<engine::ComputedWinding>& windings,
                                           const std::vector<engine::Secondary>& secondaries,
                                           const std::optional<engine::GivenPlacement>& given, double leads) {
  const bool ring = engine::IsRing(core);
  engine::GivenPlacement placement;
  if (given) {
    placement = *given;
  } else {
    placement.bobbinThickness = ring ? engine::kStartWrapThickness : engine::kStartBobbinThickness;
    placement.layerInsulation = engine::kStartLayerInsulation;
    placement.windingInsulation = engine::kStartWindingInsulation;
    placement.enamelGrade = 2;
    // One diameter for each winding, in winding order: the sheet later reads them by the winding's
    // index.
    for (const engine::ComputedWinding& w : windings)
      placement.realWireDiameters.push_back(engine::AssumedOverallDiameter(w.wireDiameter));
  }
  // Nothing comes back only when the laying or the winding data fails. Windings that are laid but
  // do not fit still give a sheet, with fits false.
  const std::optional<engine::LaidWindings> laid = engine::LayWindings(core, placement, windings);
  if (!laid) return std::nullopt;
  engine::PlacedWindings placed = engine::PlacedWindingsOf(*laid);
  // Without a placement the wire is the winding data's own, sized by the
  // computed diameter.
  if (!given) placed.realWireDiameters.clear();
  const engine::WindingDataInputs inputs{core, windings, placed};
  std::optional<engine::WindingData> data = engine::ComputeWindingData(inputs);
  if (!data) return std::nullopt;
  // The turns for full load as the winding data settles them, every
  // secondary wound with its own on the placement given (copper at 75 °C).
  engine::KeepDcTurns(secondaries, *data);
  engine::TakeFullLoadTurns(*data, engine::SettleFullLoadTurns(
                                       windings, *data, [&](const std::vector<engine::ComputedWinding>& wound) {
                                         std::optional<engine::WindingData> woundData =
                                             engine::WindingDataWoundWith(inputs, given, wound);
                                         // Each trial builds its winding data anew, so the turns
                                         // of the rectifier secondaries have to be kept again
                                         // here; the call made before the settling covers only the
                                         // first data.
                                         if (woundData) engine::KeepDcTurns(secondaries, *woundData);
                                         return woundData;
                                       }));

  WindingSheet sheet;
  sheet.coreDesignation = engine::CoreDesignation(core);
  sheet.ring = ring;
  sheet.windowWidth = core.b;
  sheet.windowHeight = core.h;
  sheet.innerDiameter = core.d;
  sheet.outerDiameter = core.D;
  // b is the window's width on a window core and the height on a ring. The fields of both shapes
  // are filled regardless, and ring tells the reader which ones apply.
  sheet.ringHeight = core.b;
  sheet.placementGiven = given.has_value();
  sheet.bobbinThickness = placement.bobbinThickness;
  sheet.layerInsulation = placement.layerInsulation;
  sheet.windingInsulation = placement.windingInsulation;
  sheet.enamelGrade = placement.enamelGrade;
  sheet.leads = leads;
  // Runs through the windings from the first outwards. With a bobbin of 1 mm and builds of 4 and 3
  // mm, buildAfter is 5 and then 8 mm.
  double build = placement.bobbinThickness;
  for (std::size_t k = 0; k < windings.size(); ++k) {
    const engine::WindingFigures& figures = data->windings[k];
    SheetWinding& w = sheet.windings.emplace_back();
    w.turns = figures.wholeTurns;
    // The primary keeps this empty, and the text then leaves out the words on full load.
    if (k > 0) w.fullLoadTurns = figures.fullLoadTurns;
    w.wire = figures.standardWire;
    w.overallMax = figures.overallDiameter;
    w.conductorDiameter = figures.conductorDiameter;
    // Taken from laid and not from placed, whose list was cleared above when no placement was
    // given and would have no entry k.
    w.realWireDiameter = laid->given.realWireDiameters[k];
    w.layers = laid->wholeLayers[k];
    w.layerInsulation = placement.layerInsulation;
    w.windingInsulation = placement.windingInsulation;
    build += w.layers.build;
    w.buildAfter = build;
    // The build lies on both sides of a ring's hole, hence twice: d = 40 and a build of 4.5 leave
    // 31 mm, and a closed hole counts as 0. A window loses the build once, and its remainder may
    // go below zero, which shows by how much the windings exceed the width.
    w.remaining = ring ? std::max(0.0, core.d - 2 * build) : core.b - build;
    w.meanTurn = figures.meanTurn;
    w.length = figures.length;
    w.lengthWithLeads = engine::LengthWithLeads(figures.length, leads);
    // Needs lengthWithLeads from the line before: the mass covers the leads as well, unlike
    // length, which is the winding alone.
    w.copperMass = engine::CopperMass(figures.crossSection, w.lengthWithLeads);
    sheet.lengthWithLeadsTotal += w.lengthWithLeads;
    sheet.copperMassTotal += w.copperMass;
  }
  // The verdict printed comes from whole layers; fitsByMethod is kept beside it so that the text
  // can say when the two disagree.
  sheet.wholeLayerFill = laid->wholeLayerFill;
  sheet.fits = laid->fitsWholeLayers;
  sheet.fitsByMethod = laid->fits;
  // Set only when the laying has a hole; otherwise the sheet keeps 0, and the text prints this
  // figure for rings alone.
  if (laid->hole) sheet.holeFree = laid->hole->holeFree;
  return sheet;
}

std::vector<std::string> WindingSheetLines(const WindingSheet& s) {
  std::vector<std::string> lines{"КАРТА НАМОТКИ"_cp};
  lines.push_back("Магнитопровод: "_cp + s.coreDesignation +
                  (s.ring ? " (кольцо: d = "_cp + Size(s.innerDiameter) + ", D = " + Size(s.outerDiameter) +
                                ", b = " + Size(s.ringHeight) + " мм)"_cp
                          : " (окно: b = "_cp + Size(s.windowWidth) + ", h = " + Size(s.windowHeight) + " мм)"_cp));
  const std::string former = s.ring ? "изоляция кольца "_cp : "каркас "_cp;
  lines.push_back(s.placementGiven ? "По проверке размещения: "_cp + former + Size(s.bobbinThickness) + " мм, провод в изоляции марки "_cp +
                                         std::to_string(s.enamelGrade) + "."
                                   : "Размещение не проверялось - по начальным значениям: "_cp + former +
                                         Size(s.bobbinThickness) + " мм,"_cp);
  // Ends the sentence the line above left at a comma, so both must hang on the same flag. The
  // grade is fixed text and has to agree with the 2 set in WindingSheetOf.
  if (!s.placementGiven) lines.push_back("провод по расчетному диаметру, в изоляции марки 2."_cp);
  lines.push_back("Выводы по "_cp + Size(s.leads) + " мм на каждый конец, на изгибы 5 %."_cp);
  for (std::size_t k = 0; k < s.windings.size(); ++k) {
    const SheetWinding& w = s.windings[k];
    lines.push_back("");
    std::string head = "Обмотка "_cp + std::to_string(k + 1) + (k == 0 ? " (первичная)"_cp : "") + ": "_cp +
                       Whole(w.turns) + " витков"_cp;
    if (w.fullLoadTurns) head += ", для полной нагрузки "_cp + Whole(*w.fullLoadTurns);
    lines.push_back(head);
    // A sheet with a wire must carry overallMax too, as it is read here without a test. Without a
    // wire the copper diameter used in the calculation is printed in its place.
    if (w.wire) {
      lines.push_back("  Провод: "_cp + Fixed(w.wire->nominal, 3) + " мм по меди, до "_cp + Fixed(*w.overallMax, 3) +
                      " мм в изоляции; уложен как "_cp + Fixed(w.realWireDiameter, 3) + " мм."_cp);
    } else {
      lines.push_back("  Провода нет: расчет по меди "_cp + Fixed(w.conductorDiameter, 3) + " мм; уложен как "_cp +
                      Fixed(w.realWireDiameter, 3) + " мм."_cp);
    }
    std::string layers = "  Слои: по "_cp + Whole(w.layers.turnsPerLayer) + (s.ring ? " витков в первом слое, "_cp : " витков в слое, "_cp) +
                         Whole(w.layers.wholeLayers) + " слоев, в последнем "_cp + Whole(w.layers.lastLayerTurns) + ".";
    lines.push_back(layers);
    // A ring's layers change as the hole closes, so the count above is that of the first layer
    // alone and the rest are listed here. A window's one count serves for its layers.
    if (s.ring && !w.layers.layerTurns.empty()) {
      std::vector<std::string> words{"  Витки по слоям:"_cp};
      // The comma or full stop is part of the word, so wrapping cannot part it from its number:
      // 120, 114 and 60 turns read "120, 114, 60."
      for (std::size_t l = 0; l < w.layers.layerTurns.size(); ++l)
        words.push_back(Whole(w.layers.layerTurns[l]) + (l + 1 < w.layers.layerTurns.size() ? "," : "."));
      AddWrapped(lines, words, "    ");
    }
    if (!w.layers.everyTurnLaid) lines.push_back("  НЕ ПОМЕЩАЕТСЯ: слой не вмещает ни одного витка."_cp);
    lines.push_back("  Изоляция: между слоями "_cp + Size(w.layerInsulation) + " мм, после обмотки "_cp +
                    Size(w.windingInsulation) + " мм."_cp);
    lines.push_back("  Толщина после обмотки "_cp + Fixed(w.buildAfter, 2) +
                    (s.ring ? " мм; свободно в отверстии "_cp : " мм; остается ширины окна "_cp) + Fixed(w.remaining, 2) +
                    " мм."_cp);
    lines.push_back("  Средний виток "_cp + Fixed(w.meanTurn, 1) + " мм, длина обмотки "_cp + Fixed(w.length, 1) + " м."_cp);
    lines.push_back("  Провод с выводами "_cp + Fixed(w.lengthWithLeads, 1) + " м, медь "_cp + Fixed(w.copperMass, 1) +
                    " г."_cp);
  }
  lines.push_back("");
  lines.push_back("Всего провода с выводами "_cp + Fixed(s.lengthWithLeadsTotal, 1) + " м, меди "_cp +
                  Fixed(s.copperMassTotal, 1) + " г."_cp);
  if (s.ring) {
    lines.push_back("Заполнение отверстия "_cp + Fixed(s.wholeLayerFill, 1) + " % (можно до "_cp +
                    engine::FormatReal(engine::kRingHoleFillLimit) + " %): "_cp +
                    (s.fits ? "обмотки помещаются."_cp : "ОБМОТКИ НЕ ПОМЕЩАЮТСЯ."_cp));
    lines.push_back("Свободно в отверстии "_cp + Fixed(s.holeFree, 2) + " мм."_cp);
  } else {
    lines.push_back("Заполнение окна целыми слоями "_cp + Fixed(s.wholeLayerFill, 1) + " % (с каркасом): "_cp +
                    (s.fits ? "обмотки помещаются."_cp : "ОБМОТКИ НЕ ПОМЕЩАЮТСЯ."_cp));
    // Printed only when the tests disagree: fractional layers fit, but rounding up to whole ones
    // takes too much room.
    if (s.fitsByMethod && !s.fits)
      lines.push_back("По заполнению метода (дробные слои) обмотки помещаются, целыми слоями - нет."_cp);
  }
  return lines;
}

std::vector<std::string> NoWindingSheetLines(const std::string& coreDesignation) {
  return {"КАРТА НАМОТКИ"_cp, "Магнитопровод: "_cp + coreDesignation,
          "Карту не составить: окно ниже, чем нужно каркасу "_cp + engine::FormatReal(engine::kStartBobbinThickness) +
              " мм с зазорами."_cp};
}
