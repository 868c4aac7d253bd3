#include "engine/winding_data.h"

#include <numbers>

#include "engine/design.h"
#include "engine/number_format.h"
#include "engine/placement.h"

namespace engine {

namespace {

// Annealed copper: resistivity at 20 °C in Ω·mm²/m, its temperature constant
// in °C, density in g/cm³ (mm² times m is cm³).
constexpr double kResistivity20 = 0.017241;
constexpr double kCopperInverseCoefficient = 235;
constexpr double kCopperDensity = 8.89;
constexpr double kHotTemperature = 75;
constexpr double kColdTemperature = 20;

double WoundDiameter(const std::optional<EnamelledWire>& wire, double computed) {
  return wire ? wire->grade2Max : computed;
}

// The placement arithmetic on the offers of its prompts: the report shows no
// placement the user did not ask for, so these build-ups stay here.
std::optional<PlacedWindings> AssumedPlacement(const WindingDataInputs& in,
                                               const std::vector<std::optional<EnamelledWire>>& wires) {
  if (!BobbinLeavesHeight(in.core.h, kStartBobbinThickness)) return std::nullopt;
  PlacementInputs placement;
  placement.windowHeight = in.core.h;
  placement.windowWidth = in.core.b;
  placement.bobbinThickness = kStartBobbinThickness;
  placement.layerInsulation = kStartLayerInsulation;
  placement.windingInsulation = kStartWindingInsulation;
  for (std::size_t k = 0; k < in.windings.size(); ++k) {
    placement.turns.push_back(in.windings[k].turns);
    placement.realWireDiameter.push_back(WoundDiameter(wires[k], in.windings[k].wireDiameter));
  }
  const WindowFill fill = ComputeWindowFill(placement);
  PlacedWindings placed{kStartBobbinThickness, {}};
  for (const WindingFill& w : fill.windings) placed.buildUp.push_back(w.buildUp);
  return placed;
}

// A turn round the limb and the bobbin, through the middle of its own
// winding, which lies on the windings wound before it.
std::vector<double> WindowMeanTurns(const Core& core, const PlacedWindings& placed, std::size_t count) {
  const double t = placed.bobbinThickness;
  const double straight = 2 * (core.y + 2 * t) + 2 * (core.y1 + 2 * t);
  std::vector<double> meanTurns;
  double below = 0;
  for (std::size_t k = 0; k < count; ++k) {
    const double own = placed.buildUp[k];
    meanTurns.push_back(straight + 2 * std::numbers::pi * (below + own / 2));
    below += own;
  }
  return meanTurns;
}

}  // namespace

std::optional<WindingData> ComputeWindingData(const WindingDataInputs& in) {
  const std::size_t n = in.windings.size();
  std::vector<std::optional<EnamelledWire>> wires;
  for (const ComputedWinding& winding : in.windings) wires.push_back(StandardWireFor(winding.wireDiameter));

  WindingData data;
  std::vector<double> meanTurns;
  if (IsRing(in.core)) {
    data.meanTurnEstimated = true;
    meanTurns.assign(n, (in.core.D - in.core.d) + 2 * in.core.b);
  } else {
    const std::optional<PlacedWindings> placed = in.placement ? in.placement : AssumedPlacement(in, wires);
    if (!placed) return std::nullopt;
    meanTurns = WindowMeanTurns(in.core, *placed, n);
  }

  for (std::size_t k = 0; k < n; ++k) {
    const ComputedWinding& winding = in.windings[k];
    WindingFigures w;
    w.standardWire = wires[k];
    w.conductorDiameter = w.standardWire ? w.standardWire->nominal : winding.wireDiameter;
    w.meanTurn = meanTurns[k];
    w.length = WholeTurns(winding.turns) * w.meanTurn / 1000;
    w.crossSection = std::numbers::pi * w.conductorDiameter * w.conductorDiameter / 4;
    w.resistance20 = kResistivity20 * w.length / w.crossSection;
    w.resistance75 = w.resistance20 * (kCopperInverseCoefficient + kHotTemperature) /
                     (kCopperInverseCoefficient + kColdTemperature);
    w.copperMass = kCopperDensity * w.crossSection * w.length;
    w.copperLoss = winding.current * winding.current * w.resistance75;
    data.copperMassTotal += w.copperMass;
    data.copperLossTotal += w.copperLoss;
    data.windings.push_back(w);
  }

  // A secondary's full-load current drops its voltage across its own
  // resistance and across the primary's, seen through the turns ratio.
  if (n < 2) return data;
  const double primaryTurns = WholeTurns(in.windings[0].turns);
  const double primaryResistance = data.windings[0].resistance75;
  for (std::size_t k = 1; k < n && primaryTurns > 0; ++k) {
    const ComputedWinding& winding = in.windings[k];
    WindingFigures& w = data.windings[k];
    const double ratio = WholeTurns(winding.turns) / primaryTurns;
    const double drop = winding.current * (w.resistance75 + primaryResistance * ratio * ratio);
    w.fullLoadVoltage = winding.voltage - drop;
    if (winding.voltage > 0) w.dropPercent = drop / winding.voltage * 100;
  }
  return data;
}

}  // namespace engine
