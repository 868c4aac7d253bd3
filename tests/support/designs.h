#pragma once
// Design states shared by the tests of the screens and the report.
#include "screens/design/design_state.h"
#include "support/case_a.h"

namespace harness {

// Case A's catalogue core and the flux density the sizing gives it.
inline void SetCaseACore() {
  DesignState& s = designState;
  s.coreShape = 1;
  s.catalogueRow = 34;
  s.firstDimensionText = "20";
  s.Bm = 1.25;
}

// What the sizing leaves for case A (support/case_a.h), to the digits the
// sizing test checks it to.
inline void SetCaseAResults() {
  SetCaseACore();
  DesignState& s = designState;
  s.currentDensity = 5.705263;
  s.windingCount = static_cast<int>(kCaseAWindings.size());
  for (int i = 1; i <= s.windingCount; ++i) {
    const Winding& w = kCaseAWindings[static_cast<std::size_t>(i - 1)];
    s.voltage[i] = w.voltage;
    s.current[i] = w.current;
    s.turns[i] = w.turns;
    s.wireDiameter[i] = w.wireDiameter;
  }
}

// Figures of a placement check put straight into the results of case A, for
// the screens and the report that show the wide table: the real wires 0.18
// and 0.71 mm, 10.83 and 2.17 layers and the fills given, in %. They are no
// placement of case A (its window takes these wires in 4.92 and 1.06 layers);
// the tests of the check itself compute theirs.
inline void SetWideTableFigures(double primaryFill, double secondaryFill, double totalFill) {
  DesignState& s = designState;
  s.placementChecked = true;
  s.realWireDiameter[1] = 0.18;
  s.layerCount[1] = 10.83;
  s.windingFill[1] = primaryFill;
  s.realWireDiameter[2] = 0.71;
  s.layerCount[2] = 2.17;
  s.windingFill[2] = secondaryFill;
  s.totalFill = totalFill;
}

}  // namespace harness
