#pragma once
// Design states shared by the tests of the screens and the report.
#include "screens/design/design_state.h"

namespace harness {

// What the sizing leaves for a Ш 20x40 catalogue core (row 34), steel
// Э41,Э43, 50 Hz, 220 V primary and a 12 V, 2 A secondary.
inline void SetCaseAResults() {
  DesignState& s = designState;
  s.coreShape = 1;
  s.catalogueRow = 34;
  s.firstDimensionText = "20";
  s.Bm = 1.25;
  s.currentDensity = 5.705263;
  s.windingCount = 2;
  s.voltage[1] = 220;
  s.current[1] = 0.12;
  s.turns[1] = 967.7;
  s.wireDiameter[1] = 0.16388;
  s.voltage[2] = 12;
  s.current[2] = 2;
  s.turns[2] = 52.8;
  s.wireDiameter[2] = 0.66905;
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
