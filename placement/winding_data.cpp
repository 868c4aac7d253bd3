#include "placement/winding_data.h"

#include <numbers>

#include "app/design_state.h"
#include "placement/placement.h"
#include "report/number_format.h"

namespace {

// Annealed copper: resistivity at 20 °C in Ω·mm²/m, its temperature constant
// in °C, density in g/cm³ (mm² times m is cm³).
constexpr double kResistivity20 = 0.017241;
constexpr double kCopperInverseCoefficient = 235;
constexpr double kCopperDensity = 8.89;
constexpr double kHotTemperature = 75;
constexpr double kColdTemperature = 20;

// The radial build-up of every winding, index 1..N, as the placement check
// computes it, and the bobbin under them.
struct BuildUps {
  double bobbinThickness = 0;
  WindingArray windingBuildUp{};
};

double WoundDiameter(const std::optional<EnamelledWire>& wire, double computed) {
  return wire ? wire->grade2Max : computed;
}

std::optional<BuildUps> WindowBuildUps(const std::vector<std::optional<EnamelledWire>>& wires) {
  DesignState& s = designState;
  if (s.placementChecked) return BuildUps{s.bobbinThickness, s.windingBuildUp};
  if (!BobbinLeavesHeight(kStartBobbinThickness)) return std::nullopt;
  // The placement arithmetic runs on the design state, so it runs on the
  // offers of its prompts and the state is put back afterwards: the report
  // shows no placement the user did not ask for.
  const DesignState saved = s;
  s.bobbinThickness = kStartBobbinThickness;
  s.layerInsulation = kStartLayerInsulation;
  s.windingInsulation = kStartWindingInsulation;
  for (int i = 1; i <= s.windingCount; ++i) {
    const auto k = static_cast<std::size_t>(i);
    s.realWireDiameter[k] = WoundDiameter(wires[k - 1], s.wireDiameter[k]);
  }
  ComputeWindowFill();
  const BuildUps result{s.bobbinThickness, s.windingBuildUp};
  s = saved;
  return result;
}

// A turn round the limb and the bobbin, through the middle of its own
// winding, which lies on the windings wound before it.
std::vector<double> WindowMeanTurns(const BuildUps& buildUps, int windingCount) {
  const DesignState& s = designState;
  const double t = buildUps.bobbinThickness;
  const double straight = 2 * (s.y + 2 * t) + 2 * (s.y1 + 2 * t);
  std::vector<double> meanTurns;
  double below = 0;
  for (int i = 1; i <= windingCount; ++i) {
    const double own = buildUps.windingBuildUp[static_cast<std::size_t>(i)];
    meanTurns.push_back(straight + 2 * std::numbers::pi * (below + own / 2));
    below += own;
  }
  return meanTurns;
}

}  // namespace

std::optional<WindingData> ComputeWindingData() {
  const DesignState& s = designState;
  const int n = s.windingCount;
  std::vector<std::optional<EnamelledWire>> wires;
  for (int i = 1; i <= n; ++i)
    wires.push_back(StandardWireFor(s.wireDiameter[static_cast<std::size_t>(i)]));

  WindingData data;
  std::vector<double> meanTurns;
  if (s.coreShape == kRingShape) {
    data.meanTurnEstimated = true;
    meanTurns.assign(static_cast<std::size_t>(n), (s.D - s.d) + 2 * s.b);
  } else {
    const std::optional<BuildUps> buildUps = WindowBuildUps(wires);
    if (!buildUps) return std::nullopt;
    meanTurns = WindowMeanTurns(*buildUps, n);
  }

  for (int i = 1; i <= n; ++i) {
    const auto k = static_cast<std::size_t>(i);
    WindingFigures w;
    w.standardWire = wires[k - 1];
    w.conductorDiameter = w.standardWire ? w.standardWire->nominal : s.wireDiameter[k];
    w.meanTurn = meanTurns[k - 1];
    w.length = WholeTurns(s.turns[k]) * w.meanTurn / 1000;
    w.crossSection = std::numbers::pi * w.conductorDiameter * w.conductorDiameter / 4;
    w.resistance20 = kResistivity20 * w.length / w.crossSection;
    w.resistance75 = w.resistance20 * (kCopperInverseCoefficient + kHotTemperature) /
                     (kCopperInverseCoefficient + kColdTemperature);
    w.copperMass = kCopperDensity * w.crossSection * w.length;
    w.copperLoss = s.current[k] * s.current[k] * w.resistance75;
    data.copperMassTotal += w.copperMass;
    data.copperLossTotal += w.copperLoss;
    data.windings.push_back(w);
  }

  // A secondary's full-load current drops its voltage across its own
  // resistance and across the primary's, seen through the turns ratio.
  if (n < 2) return data;
  const double primaryTurns = WholeTurns(s.turns[1]);
  const double primaryResistance = data.windings[0].resistance75;
  for (int i = 2; i <= n && primaryTurns > 0; ++i) {
    const auto k = static_cast<std::size_t>(i);
    WindingFigures& w = data.windings[k - 1];
    const double ratio = WholeTurns(s.turns[k]) / primaryTurns;
    const double drop = s.current[k] * (w.resistance75 + primaryResistance * ratio * ratio);
    w.fullLoadVoltage = s.voltage[k] - drop;
    if (s.voltage[k] > 0) w.dropPercent = drop / s.voltage[k] * 100;
  }
  return data;
}
