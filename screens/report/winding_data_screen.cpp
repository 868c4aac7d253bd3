/*
 * Copies the design state into engine inputs, computes the winding figures and turns them into
 * text pages, which TurnPages shows. The state's arrays count windings from 1, the engine's
 * vectors from 0, and the Current functions make that shift. WindingDataPages settles the turns
 * for full load before it builds a table, since the load rows print them.
 * designState.placementChecked decides throughout whether the state's placement dimensions or the
 * start assumptions apply. The bottom rows are added last, when the number of pages is known.
 */
#include "screens/report/winding_data_screen.h"

#include <algorithm>
#include <string_view>

#include "base/layer_table.h"
#include "base/rectifier_table.h"
#include "base/winding_columns.h"
#include "console/console.h"
#include "screens/design/design_state.h"
#include "screens/design/sizing.h"
#include "screens/report/screen_pages.h"
#include "engine/cp866.h"
#include "engine/core_advice.h"
#include "engine/design.h"
#include "engine/number_format.h"
#include "engine/placement.h"

namespace {

// Rows 8 to 20: what leaves the totals and two notes room above row 25.
constexpr int kWindingsPerPage = 13;

using namespace base::winding_column;

std::string Fixed(double value, int decimals) { return engine::FormatFixed(value, 0, decimals); }

// A figure without a value leaves its cell blank instead of showing 0, which would read as a
// computed result.
std::string Fixed(const std::optional<double>& value, int decimals) {
  return value ? Fixed(*value, decimals) : std::string();
}

// Two tables, for the screen's width: the wire and copper, then the voltages under load.
constexpr base::WindingColumnWidths kCopperWidths = base::WindingWidths({
    {kNumber, 5}, {kWire, 8}, {kOverall, 9}, {kMeanTurn, 8}, {kLength, 8},
    {kCold, 9}, {kHot, 9}, {kMass, 8}, {kLoss, 9},
});
constexpr base::WindingColumnWidths kLoadWidths = base::WindingWidths({
    {kNumber, 5}, {kRated, 9}, {kCurrent, 9}, {kTurns, 8},
    {kNoLoad, 9}, {kFullLoad, 9}, {kDrop, 7}, {kFullLoadTurns, 8},
});

// What both tables say above their rows.
struct Heading {
  std::string figures;  // the secondaries' power and the turns per volt
  std::string inputs;   // what the winding data assumes of the placement
};

// Needs at least one winding in the inputs, because front() is read for the turns per volt. The
// second line has four wordings, by ring or bobbin core and by whether the placement was checked,
// and each names the dimensions in use.
Heading HeadingOf(const engine::WindingDataInputs& inputs) {
  const DesignState& s = designState;
  std::vector<engine::Secondary> secondaries;
  // Starts at 1 because element 0 is the primary, whose power must stay out of the sum: of three
  // windings, elements 1 and 2 count.
  for (std::size_t k = 1; k < inputs.windings.size(); ++k)
    secondaries.push_back({inputs.windings[k].voltage, inputs.windings[k].current});
  Heading heading;
  heading.figures = "Мощность вторичных обмоток "_cp +
                    Fixed(engine::TotalSecondaryPower(secondaries), 2) + " ВА"_cp;
  if (const std::optional<double> perVolt = engine::TurnsPerVolt(inputs.windings.front()))
    heading.figures += ", витков на вольт "_cp + Fixed(*perVolt, 3);
  heading.figures += ".";
  if (engine::IsRing(inputs.core) && s.placementChecked) {
    heading.inputs = "По проверке размещения: реальные диаметры провода, изоляция кольца "_cp +
                     engine::FormatReal(s.wrapThickness) + " мм, изоляция."_cp;
  } else if (engine::IsRing(inputs.core)) {
    heading.inputs = "Размещение на кольце не проверялось: виток - по голому кольцу."_cp;
  } else if (s.placementChecked) {
    heading.inputs = "По проверке размещения: реальные диаметры провода, каркас "_cp +
                     engine::FormatReal(s.bobbinThickness) + " мм, изоляция."_cp;
  } else {
    heading.inputs = "Без проверки размещения: каркас "_cp +
                     engine::FormatReal(engine::kStartBobbinThickness) + " мм, изоляция "_cp +
                     engine::FormatReal(engine::kStartLayerInsulation) + " и "_cp +
                     engine::FormatReal(engine::kStartWindingInsulation) + " мм, провод марки 2."_cp;
  }
  return heading;
}

// Makes the rows for windings first to last - 1. data covers all windings, so k indexes it
// directly and the numbering runs on across pages: with first 13 the top row is number 14. Only
// the last page goes on to the totals, which cover the earlier pages too.
std::vector<std::string> CopperRows(const engine::WindingData& data, std::size_t first,
                                    std::size_t last, bool lastPage) {
  std::vector<std::string> rows;
  for (std::size_t k = first; k < last; ++k) {
    const engine::WindingFigures& w = data.windings[k];
    base::WindingCells cells;
    cells[kNumber] = engine::FormatInteger(static_cast<long long>(k) + 1, 0);
    cells[kWire] = WireCell(w);
    cells[kOverall] = OverallCell(w);
    cells[kMeanTurn] = Fixed(w.meanTurn, 1);
    cells[kLength] = Fixed(w.length, 1);
    cells[kCold] = Fixed(w.resistance20, 3);
    cells[kHot] = Fixed(w.resistance75, 3);
    cells[kMass] = Fixed(w.copperMass, 1);
    cells[kLoss] = Fixed(w.copperLoss, 2);
    rows.push_back(base::WindingTableLine(kCopperWidths, cells));
  }
  if (!lastPage) return rows;
  base::WindingCells totals;
  totals[kWire] = "Всего"_cp;
  totals[kMass] = Fixed(data.copperMassTotal, 1);
  totals[kLoss] = Fixed(data.copperLossTotal, 2);
  rows.push_back(base::WindingTableLine(kCopperWidths, totals));
  if (data.meanTurnEstimated)
    rows.push_back("* Виток на кольце - оценка: средний виток по голому кольцу, (D - d) + 2b."_cp);
  // Looks through every winding, not just this page's, because the note is printed once and serves
  // the earlier pages as well.
  if (std::any_of(data.windings.begin(), data.windings.end(),
                  [](const engine::WindingFigures& w) { return !w.standardWire && !w.withinRealDiameter; }))
    rows.push_back("* Нет провода толще 2.5 мм: расчет по расчетному диаметру."_cp);
  for (const std::string& line : WireWithinNotes(data)) rows.push_back(line);
  return rows;
}

// A winding that no number of turns brings to its voltage.
bool Unreachable(const engine::WindingFigures& w) { return w.noLoadVoltage && !w.fullLoadTurns; }

std::vector<std::string> LoadRows(const engine::WindingDataInputs& inputs,
                                  const engine::WindingData& data, std::size_t first,
                                  std::size_t last, bool lastPage) {
  std::vector<std::string> rows;
  for (std::size_t k = first; k < last; ++k) {
    const engine::ComputedWinding& winding = inputs.windings[k];
    const engine::WindingFigures& w = data.windings[k];
    base::WindingCells cells;
    cells[kNumber] = engine::FormatInteger(static_cast<long long>(k) + 1, 0);
    cells[kRated] = Fixed(winding.voltage, 2);
    cells[kCurrent] = Fixed(winding.current, 3);
    cells[kTurns] = engine::FormatTurns(winding.turns, 0);
    cells[kNoLoad] = Fixed(w.noLoadVoltage, 2);
    cells[kFullLoad] = Fixed(w.fullLoadVoltage, 2);
    // The marks point to the notes under the table.
    if (w.noTurns) cells[kFullLoad] += "^";
    if (w.collapses) cells[kFullLoad] += "!";
    cells[kDrop] = Fixed(w.dropPercent, 1);
    // The cell shows the turns if there are any, else one of two marks, and stays blank for a
    // winding without a no-load voltage. fullLoadTurnsUnsettled is asked first, since a missing
    // figure then means that the recalculation did not come to rest, not that no number of turns
    // would do.
    if (w.fullLoadTurns) {
      cells[kFullLoadTurns] = engine::FormatTurns(*w.fullLoadTurns, 0);
    } else if (w.noLoadVoltage && data.fullLoadTurnsUnsettled) {
      cells[kFullLoadTurns] = "нет~"_cp;
    } else if (w.noLoadVoltage) {
      cells[kFullLoadTurns] = "нет!"_cp;
    }
    rows.push_back(base::WindingTableLine(kLoadWidths, cells));
  }
  if (!lastPage) return rows;
  // Takes a plain function pointer, to which the lambdas below convert because they capture
  // nothing. It searches all windings, as the notes stand only on the last page.
  const auto any = [&data](bool (*what)(const engine::WindingFigures&)) {
    return std::any_of(data.windings.begin(), data.windings.end(), what);
  };
  // The same notes as under calc's table.
  if (any([](const engine::WindingFigures& w) { return w.noTurns; })) {
    rows.push_back("^ Витков 0: напряжение обмотки слишком мало для витков этого сердечника;"_cp);
    rows.push_back("  под нагрузкой она дает 0 В."_cp);
  }
  if (data.fullLoadTurnsUnsettled)
    rows.push_back("~ Витки для полной нагрузки не устанавливаются: за "_cp +
                   std::to_string(engine::kMostFullLoadRounds) + " пересчетов они все еще меняются."_cp);
  // The stronger note needs a winding that collapses or has no turns and for which no full-load
  // turns were found. If there is none, a collapsed winding brings the milder note, which blames
  // only the present number of turns. While the turns are unsettled the first test fails, so
  // nothing is claimed about every number of turns.
  if (!data.fullLoadTurnsUnsettled &&
      any([](const engine::WindingFigures& w) { return Unreachable(w) && (w.collapses || w.noTurns); })) {
    rows.push_back("! Под нагрузкой напряжения нет, и никакое число витков его не даст:"_cp);
    rows.push_back("  сопротивление обмоток слишком велико для этого сердечника."_cp);
  } else if (any([](const engine::WindingFigures& w) { return w.collapses; })) {
    rows.push_back("! Под нагрузкой напряжения нет: сопротивление обмоток слишком велико"_cp);
    rows.push_back("  для этого числа витков."_cp);
  }
  // A test of its own and not a further else: it concerns windings that do give a voltage with
  // their present turns, so it can apply next to either note above.
  if (!data.fullLoadTurnsUnsettled &&
      any([](const engine::WindingFigures& w) { return Unreachable(w) && !w.collapses && !w.noTurns; })) {
    rows.push_back("! Никакое число витков не даст напряжения: с витками для полной нагрузки"_cp);
    rows.push_back("  у всех обмоток их сопротивление слишком велико для этого сердечника."_cp);
  }
  return rows;
}

// A page before its bottom row: the title, the heading, the table's head and
// its rows from row 8.
std::vector<std::string> PageRows(std::string_view title, const Heading& heading,
                                  const std::vector<std::string>& titles,
                                  const std::vector<std::string>& rows) {
  // These four rows, two title lines and the dashed rule make seven, which is why the table starts
  // on row 8. Longer titles would push the notes towards row 24, where EndPages cuts the page.
  std::vector<std::string> page{"  "_cp + std::string(title), "  " + heading.figures,
                                "  " + heading.inputs, std::string(79, '_')};
  page.insert(page.end(), titles.begin(), titles.end());
  page.push_back(std::string(79, '-'));
  page.insert(page.end(), rows.begin(), rows.end());
  return page;
}

}  // namespace

bool IsRingCore() { return designState.coreShape == kRingShape; }

engine::GivenPlacement CurrentGivenPlacement() {
  const DesignState& s = designState;
  // The wire diameters start empty and are filled below, winding 1 going to element 0, the same
  // order as in CurrentComputedWindings. windingCount must not be negative, as the cast would make
  // it a huge bound.
  engine::GivenPlacement given{IsRingCore() ? s.wrapThickness : s.bobbinThickness, s.layerInsulation,
                               s.windingInsulation, {}, s.enamelGrade};
  for (std::size_t i = 1; i <= static_cast<std::size_t>(s.windingCount); ++i)
    given.realWireDiameters.push_back(s.realWireDiameter[i]);
  return given;
}

std::vector<engine::ComputedWinding> CurrentComputedWindings() {
  const DesignState& s = designState;
  std::vector<engine::ComputedWinding> windings;
  for (std::size_t i = 1; i <= static_cast<std::size_t>(s.windingCount); ++i)
    windings.push_back({s.voltage[i], s.current[i], s.turns[i], s.wireDiameter[i]});
  return windings;
}

std::optional<engine::LaidWindings> CurrentLaidWindings() {
  // Gives no value before the check, even if the state already holds dimensions; this keeps the
  // placement out of the inputs and leaves out the layer pages.
  if (!designState.placementChecked) return std::nullopt;
  return engine::LayWindings(CurrentCore(), CurrentGivenPlacement(), CurrentComputedWindings());
}

engine::WindingDataInputs CurrentWindingDataInputs() {
  const DesignState& s = designState;
  engine::WindingDataInputs inputs{CurrentCore(), {}, std::nullopt};
  for (int i = 1; i <= s.windingCount; ++i) {
    const auto k = static_cast<std::size_t>(i);
    inputs.windings.push_back({s.voltage[k], s.current[k], s.turns[k], s.wireDiameter[k]});
  }
  if (const std::optional<engine::LaidWindings> laid = CurrentLaidWindings())
    inputs.placement = engine::PlacedWindingsOf(*laid);
  return inputs;
}

std::vector<std::vector<std::string>> WindingDataPages() {
  const engine::WindingDataInputs inputs = CurrentWindingDataInputs();
  // Without a value the full-load step is skipped, and a single page with the reason takes the
  // place of both tables.
  std::optional<engine::WindingData> data = engine::ComputeWindingData(inputs);
  // A DC secondary keeps its own turns for full load.
  std::vector<engine::Secondary> secondaries;
  for (int i = 2; i <= designState.windingCount; ++i) {
    secondaries.emplace_back();
    secondaries.back().dc = DcLoadOf(i);
  }
  if (data) {
    // The turns for full load with every secondary wound with its own, on
    // the placement the screens checked.
    engine::KeepDcTurns(secondaries, *data);
    const std::optional<engine::GivenPlacement> given =
        designState.placementChecked ? std::optional(CurrentGivenPlacement()) : std::nullopt;
    // Recomputes the data for each set of windings handed to the lambda. Every recomputation makes
    // fresh figures, so KeepDcTurns has to be applied to each of them and not just to the first
    // data. An empty result is passed back as it is. The outcome must be in data before the tables
    // are built.
    engine::TakeFullLoadTurns(
        *data, engine::SettleFullLoadTurns(inputs.windings, *data, [&](const std::vector<engine::ComputedWinding>& wound) {
          std::optional<engine::WindingData> woundData = engine::WindingDataWoundWith(inputs, given, wound);
          if (woundData) engine::KeepDcTurns(secondaries, *woundData);
          return woundData;
        }));
  }
  const Heading heading = HeadingOf(inputs);
  std::vector<std::vector<std::string>> pages;
  if (!data) {
    pages.push_back({"  Данные обмоток (первая оценка)"_cp, "  " + heading.figures, "",
                     "  Данные обмоток не рассчитать: окно ниже, чем нужно каркасу "_cp +
                         engine::FormatReal(engine::kStartBobbinThickness) + " мм с зазорами."_cp});
  } else {
    const std::size_t count = data->windings.size();
    const auto perPage = static_cast<std::size_t>(kWindingsPerPage);
    // The screen has no heat balance: its resistance is at 75 °C.
    const std::vector<std::string> copperTitles =
        base::WindingTitleLines(kCopperWidths, {data->meanTurnEstimated, false});
    const std::vector<std::string> loadTitles = base::WindingTitleLines(kLoadWidths, {});
    // For 14 windings the first page takes elements 0 to 12 and the second element 13; last ==
    // count then marks the second as the one with the totals and notes.
    for (std::size_t first = 0; first < count; first += perPage) {
      const std::size_t last = std::min(first + perPage, count);
      pages.push_back(PageRows("Данные обмоток: провод и медь (первая оценка, потери при 75°C)"_cpv,
                               heading, copperTitles,
                               CopperRows(*data, first, last, last == count)));
    }
    for (std::size_t first = 0; first < count; first += perPage) {
      const std::size_t last = std::min(first + perPage, count);
      pages.push_back(PageRows("Данные обмоток: напряжения под нагрузкой (первая оценка)"_cpv,
                               heading, loadTitles,
                               LoadRows(inputs, *data, first, last, last == count)));
    }
  }
  // After the placement check, the whole layers, as calc's winding data
  // gives them, over as many pages as they take.
  if (const std::optional<engine::LaidWindings> laid = CurrentLaidWindings()) {
    const std::vector<std::string> lines = LayerTableLines(inputs.core, *laid);
    // With the two rows above them, 22 lines fill the 24 rows that EndPages keeps; 45 lines give
    // pages of 22, 22 and 1.
    constexpr std::size_t kLinesPerPage = 22;
    for (std::size_t first = 0; first < lines.size(); first += kLinesPerPage) {
      std::vector<std::string>& page = pages.emplace_back(std::vector<std::string>{"  " + heading.inputs, ""});
      for (std::size_t k = first; k < std::min(first + kLinesPerPage, lines.size()); ++k)
        page.push_back("  " + lines[k]);
    }
  }
  // The DC secondaries' rectifiers on pages of their own: the table's lines
  // after its empty line and title are its two heading rows, a row per DC
  // secondary and the notes, which go on the last page.
  const std::vector<engine::RectifierOutcome> rectifiers = CurrentRectifiers();
  // An empty list adds no pages; any other must hold at least four lines, since elements 2 and 3
  // are taken as the titles.
  if (const std::vector<std::string> lines = RectifierTableLines(rectifiers); !lines.empty()) {
    const auto perPage = static_cast<std::size_t>(kWindingsPerPage);
    const std::vector<std::string> titles(lines.begin() + 2, lines.begin() + 4);
    const auto rows = lines.begin() + 4;
    for (std::size_t first = 0; first < rectifiers.size(); first += perPage) {
      const std::size_t last = std::min(first + perPage, rectifiers.size());
      std::vector<std::string> pageRows(rows + static_cast<std::ptrdiff_t>(first), rows + static_cast<std::ptrdiff_t>(last));
      // With 14 rectifiers the table rows are elements 4 to 17 of lines; on the last page last is
      // 14, so the notes are whatever follows from element 18 on.
      if (last == rectifiers.size()) pageRows.insert(pageRows.end(), rows + static_cast<std::ptrdiff_t>(last), lines.end());
      pages.push_back(PageRows("Данные обмоток: выпрямители (при полной нагрузке)"_cpv, heading, titles, pageRows));
    }
  }
  // Has to wait until all pages exist, because the bottom row states their total.
  EndPages(pages, "Esc-возврат"_cpv);
  return pages;
}

void ShowWindingData() { TurnPages(WindingDataPages()); }
