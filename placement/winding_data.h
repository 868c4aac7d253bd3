#pragma once
// What each winding takes in copper: the standard wire to buy, its length,
// resistance, mass and loss, and how far each secondary sags under full
// load. A first estimate: no skin effect, no core losses, and on a ring core
// a turn as long as one on the bare ring.
#include <optional>
#include <vector>

#include "placement/wire_table.h"

struct WindingFigures {
  std::optional<EnamelledWire> standardWire;  // nothing above the thickest size
  double conductorDiameter = 0;  // mm: the standard wire's nominal, else the computed one
  double meanTurn = 0;           // mm
  double length = 0;             // m
  double crossSection = 0;       // mm²
  double resistance20 = 0;       // Ω at 20 °C
  double resistance75 = 0;       // Ω at 75 °C
  double copperMass = 0;         // g
  double copperLoss = 0;         // W at 75 °C
  // Secondaries only, and only with primary turns; the drop in % of the
  // winding's voltage also needs that voltage above zero.
  std::optional<double> fullLoadVoltage;  // V
  std::optional<double> dropPercent;
};

struct WindingData {
  bool meanTurnEstimated = false;        // ring core: a turn on the bare ring
  std::vector<WindingFigures> windings;  // windings[0] is winding 1, the primary
  double copperMassTotal = 0;            // g
  double copperLossTotal = 0;            // W
};

// The figures of every winding of the computed design in the design state.
// A window core's turns lie on the build-ups of the placement check: its own
// inputs once it has run, else its prompts' first offers with each winding
// wound of its standard wire's grade 2 overall diameter. Nothing when such a
// window leaves no height for that bobbin. The design state is left as found.
std::optional<WindingData> ComputeWindingData();
