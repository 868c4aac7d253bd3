/*
 * Copies the design state into one Results record and writes it to the screen as summary lines, a
 * table and notes on the DC secondaries. The plain and the wide screen share the top and the notes
 * and differ in their tables. Both leave the cursor below the last line, so a caller can go on
 * writing there. The saved report is built from the same record, which keeps file and screen in
 * step.
 */
#include "screens/report/result_screens.h"

#include <string>

#include "console/console.h"
#include "screens/design/design_state.h"
#include "engine/core.h"
#include "engine/cp866.h"
#include "screens/ui/colours.h"

namespace {

void WriteLine(const std::string& text) {
  console::WriteText(text);
  console::EndLine();
}

// Black on light grey, a cleared screen and the three summary lines; the
// cursor stays at the end of the third, the tables below are placed
// absolutely.
void DrawCommonTop(const Results& results) {
  UseColours(ColourRole::ResultScreen);
  console::ClearScreen();
  const auto lines = SummaryLines(results);
  WriteLine("  " + lines[0]);
  WriteLine("  " + lines[1]);
  console::WriteText("  " + lines[2]);
}

}  // namespace

std::string CoreDesignation() { return engine::CoreDesignation(CurrentCore()); }

Results CurrentResults() {
  const DesignState& s = designState;
  Results r;
  r.coreDesignation = CoreDesignation();
  r.Bm = s.Bm;
  r.currentDensity = s.currentDensity;
  // The state arrays count from 1 and the record from 0, so winding i lands at index i - 1, where
  // the table loops look for it. The placement figures are copied even when no check was made;
  // placementChecked tells the two cases apart.
  for (int i = 1; i <= s.windingCount; ++i) {
    const auto k = static_cast<std::size_t>(i);
    r.windings.push_back({s.voltage[k], s.current[k], s.turns[k], s.wireDiameter[k],
                          s.realWireDiameter[k], s.layerCount[k], s.windingFill[k]});
  }
  r.placementChecked = s.placementChecked;
  r.ringHole = s.placementChecked && s.coreShape == kRingShape;
  r.totalFill = s.totalFill;
  // Starts at 2 because winding 1 is the primary. The note keeps this winding number, not an index
  // into the record.
  for (int i = 2; i <= s.windingCount; ++i)
    if (const std::optional<engine::DcLoad> load = DcLoadOf(i)) {
      const double turns = s.rectifierTurns[static_cast<std::size_t>(i)];
      // Zero stands in the state for turns the method did not give, and becomes an empty value
      // here.
      r.rectifiers.push_back({i, *load, turns > 0 ? std::optional(turns) : std::nullopt});
    }
  return r;
}

namespace {

// The line under the table of each DC secondary.
void WriteRectifierNotes(const Results& results) {
  for (const RectifierNote& note : results.rectifiers) WriteLine(" " + RectifierNoteLine(note));
}

}  // namespace

// Rows past the bottom of the screen scroll it up, as every line end on
// row 25 does.
void ShowResults() {
  const Results results = CurrentResults();
  DrawCommonTop(results);
  // The third summary line has no line end, so the cursor is placed on the row below it
  // explicitly.
  console::MoveCursor(1, 4);
  for (const std::string& line : PlainTableHeader()) WriteLine(line);
  ForEachWinding(1, designState.windingCount, [&results](int i) {
    WriteLine(PlainWindingRow(i, results.windings[static_cast<std::size_t>(i - 1)]));
  });
  WriteRectifierNotes(results);
}

// Shows the stored fill without computing it, so ComputeWindowFill must have run on the current
// inputs.
void ShowPlacementResults() {
  const Results results = CurrentResults();
  DrawCommonTop(results);
  console::MoveCursor(1, 4);
  for (const std::string& line : WideTableHeader()) WriteLine(line);
  ForEachWinding(1, designState.windingCount, [&results](int i) {
    WriteLine(WideWindingRow(i, results.windings[static_cast<std::size_t>(i - 1)]));
  });
  WriteLine(std::string(8, ' ') + TotalLine(results));
  WriteRectifierNotes(results);
}

void ShowFinalScreenKeys() {
  const console::Screen& screen = console::TheScreen();
  // One character other than a blank on the bottom row means the results reach it, and the key
  // line is then left out.
  for (int column = 1; column <= console::kColumns; ++column)
    if (screen.At(column, console::kRows).ch != ' ') return;
  const int column = console::CursorColumn();
  const int row = console::CursorRow();
  UseColours(ColourRole::ResultScreen);
  console::MoveCursor(3, console::kRows);
  // The text is 76 characters long and ends at column 78, so it does not run past the row's end.
  console::WriteText("F1-помощь  F2-намотка  F3-новый расчет  F4-файл проекта  F5-карта  Esc-выход"_cp);
  // Puts the cursor back where the results left it, so later text does not start on the key row.
  console::MoveCursor(column, row);
}
