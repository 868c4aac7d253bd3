#pragma once
// What each winding takes in copper: the standard wire to buy, its length,
// resistance, mass and loss, and how far each secondary sags under full
// load. A first estimate: no skin effect, no core losses, and on a ring core
// a turn as long as one on the bare ring.
#include <optional>
#include <vector>

#include "engine/core.h"
#include "engine/wire_table.h"

namespace engine {

// One computed winding, as the result table shows it.
struct ComputedWinding {
  double voltage = 0;       // V
  double current = 0;       // A, the computed one for the primary
  double turns = 0;         // –, with their fraction
  double wireDiameter = 0;  // mm, computed
};

// The build-ups of a placement check that has run.
struct PlacedWindings {
  double bobbinThickness = 0;   // mm
  std::vector<double> buildUp;  // mm, radial, per winding, primary first
};

struct WindingDataInputs {
  Core core;
  std::vector<ComputedWinding> windings;  // primary first
  // A window core's turns lie on these build-ups; without them, on those of
  // the placement prompts' first offers with each winding wound of its
  // standard wire's grade 2 overall diameter.
  std::optional<PlacedWindings> placement;
};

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

// The figures of every winding. Nothing when a window core without a
// placement leaves no height for the first offer of the bobbin.
std::optional<WindingData> ComputeWindingData(const WindingDataInputs& inputs);

}  // namespace engine
