/*
 * Turns computed windings into copper figures and, for secondaries, voltages under load. Placement
 * inputs pass through LayWindings and PlacedWindingsOf to become build-ups, mean turns and real
 * diameters, which ComputeWindingData reads to find each winding's wire, length, resistance and
 * loss. The load figures come in a second pass, since they need the primary's hot resistance.
 * SettleFullLoadTurns repeats that computation through a callback until the turns it asks for stop
 * changing. Throughout, index 0 is the primary, and per-winding lists run parallel to the
 * windings.
 */
#include "engine/winding_data.h"

#include <numbers>

#include "engine/design.h"
#include "engine/load_regulation.h"
#include "engine/number_format.h"
#include "engine/placement.h"

namespace engine {

namespace {

// Annealed copper: resistivity at 20 °C in Ω·mm²/m, its temperature constant
// in °C, density in g/cm³ (mm² times m is cm³).
constexpr double kResistivity20 = 0.017241;
constexpr double kCopperInverseCoefficient = 235;
constexpr double kCopperDensity = 8.89;
constexpr double kColdTemperature = 20;

}  // namespace

// The four straight sides go round the limb widened by the bobbin on both sides; the corners
// together make one full circle whose radius reaches the middle of the winding. With y = 16, y1 =
// 20, a 1 mm bobbin and build-ups of 2 and 3 mm, the sides give 80 mm and the turns 80 + 2π·1 ≈
// 86.3 and 80 + 2π·3.5 ≈ 102 mm. The placement must hold at least count build-ups.
std::vector<double> WindowMeanTurns(const Core& core, const PlacedWindings& placed, std::size_t count) {
  const double t = placed.bobbinThickness;
  const double straight = 2 * (core.y + 2 * t) + 2 * (core.y1 + 2 * t);
  std::vector<double> meanTurns;
  meanTurns.reserve(count);
  double below = 0;
  for (std::size_t k = 0; k < count; ++k) {
    const double own = placed.buildUp[k];
    meanTurns.push_back(straight + 2 * std::numbers::pi * (below + own / 2));
    below += own;
  }
  return meanTurns;
}

// Dividing by 1000 takes the mean turn from mm to m, as the resistivity expects. 1000 turns of 100
// mm in 1 mm wire give 100 m, 0.785 mm² and about 2.2 Ω. The diameter must be above 0, since the
// cross-section is a divisor.
WindingCopper WindingCopperOf(double conductorDiameter, double wholeTurns, double meanTurn) {
  WindingCopper copper;
  copper.length = wholeTurns * meanTurn / 1000;
  copper.crossSection = std::numbers::pi * conductorDiameter * conductorDiameter / 4;
  copper.resistance20 = kResistivity20 * copper.length / copper.crossSection;
  return copper;
}

double CopperLoss(double current, double resistance) { return current * current * resistance; }

// Resistance grows linearly with temperature, so 20 °C returns the value unchanged and 75 °C
// multiplies it by 310 / 255, about 1.216.
double CopperResistanceAt(double resistance20, double temperature) {
  return resistance20 * (kCopperInverseCoefficient + temperature) / (kCopperInverseCoefficient + kColdTemperature);
}

double TurnResistance(const WindingFigures& winding, double temperature) {
  return CopperResistanceAt(WindingCopperOf(winding.conductorDiameter, 1, winding.meanTurn).resistance20, temperature);
}

std::optional<WindingData> ComputeWindingData(const WindingDataInputs& in) {
  const std::size_t n = in.windings.size();
  WindingData data;
  data.windingTemperature = in.windingTemperature;
  data.windings.reserve(n);
  std::vector<double> meanTurns;
  // Mean turns from a ring's placement count only when there is one for each winding; otherwise
  // the bare ring serves.
  if (IsRing(in.core) && in.placement && in.placement->meanTurns.size() == n) {
    meanTurns = in.placement->meanTurns;
  } else if (IsRing(in.core)) {
    data.meanTurnEstimated = true;
    // The perimeter of the ring's cross-section, whose sides are (D − d) / 2 and b: for D = 50, d
    // = 30 and b = 20 it is 60 mm, the same for every winding.
    meanTurns.assign(n, (in.core.D - in.core.d) + 2 * in.core.b);
  } else {
    std::optional<PlacedWindings> placed = in.placement;
    if (!placed) {
      // The report shows no placement the user did not ask for, so these
      // build-ups stay here.
      const std::optional<PlacementInputs> assumed = AssumedPlacement(in.core, in.windings);
      if (!assumed) return std::nullopt;
      placed = PlacedWindingsOf(assumed->bobbinThickness, ComputeWindowFill(*assumed));
    }
    meanTurns = WindowMeanTurns(in.core, *placed, n);
  }

  for (std::size_t k = 0; k < n; ++k) {
    const ComputedWinding& winding = in.windings[k];
    WindingFigures& w = data.windings.emplace_back();
    // A list of another length, such as the empty one of an assumed placement, sends every winding
    // to the choice by computed diameter.
    const bool within = in.placement && in.placement->realWireDiameters.size() == n;
    if (within) {
      // The real diameter is the wire in its insulation: the wire to buy
      // lies within it, and without one the copper is taken as 1.1 times thinner.
      const double real = in.placement->realWireDiameters[k];
      const int grade = in.placement->enamelGrade;
      w.withinRealDiameter = true;
      w.standardWire = StandardWireWithin(real, grade);
      w.conductorDiameter = ConductorDiameterWithin(real, grade);
      if (w.standardWire) w.overallDiameter = OverallMax(*w.standardWire, grade);
      w.thinnerThanComputed = w.conductorDiameter < winding.wireDiameter;
    } else {
      w.standardWire = StandardWireFor(winding.wireDiameter);
      w.conductorDiameter = w.standardWire ? w.standardWire->nominal : winding.wireDiameter;
      if (w.standardWire) w.overallDiameter = w.standardWire->grade2Max;
    }
    w.meanTurn = meanTurns[k];
    // Length, resistance, mass and loss all follow from the whole turns, not the computed turns
    // with their fraction.
    w.wholeTurns = WholeTurns(winding.turns);
    const WindingCopper copper = WindingCopperOf(w.conductorDiameter, w.wholeTurns, w.meanTurn);
    w.length = copper.length;
    w.crossSection = copper.crossSection;
    w.resistance20 = copper.resistance20;
    w.resistance75 = CopperResistanceAt(w.resistance20, kRatedWindingTemperature);
    w.resistanceHot = CopperResistanceAt(w.resistance20, in.windingTemperature);
    w.copperMass = CopperMass(w.crossSection, w.length);
    w.copperLoss = CopperLoss(winding.current, w.resistanceHot);
    // The density is that of the wire chosen, so it differs from the design's when the standard
    // size does.
    w.currentDensity = winding.current / w.crossSection;
    data.copperMassTotal += w.copperMass;
    data.copperLossTotal += w.copperLoss;
  }

  // Without a secondary there is nothing to load, and this also keeps windings[0] from being read
  // in an empty list.
  if (n < 2) return data;
  // The hot resistance is ready only after the loop above, so the load figures need a pass of
  // their own.
  const LoadedWinding primary{in.windings[0].voltage, in.windings[0].current,
                              WholeTurns(in.windings[0].turns), data.windings[0].resistanceHot};
  for (std::size_t k = 1; k < n; ++k) {
    const ComputedWinding& winding = in.windings[k];
    WindingFigures& w = data.windings[k];
    const LoadedWinding secondary{winding.voltage, winding.current, WholeTurns(winding.turns),
                                  w.resistanceHot};
    const std::optional<SecondaryUnderLoad> loaded = VoltageUnderLoad(primary, secondary);
    // The load fields of this winding then stay empty, and WoundForFullLoad will return nothing
    // because of it.
    if (!loaded) continue;
    w.noLoadVoltage = loaded->noLoadVoltage;
    w.fullLoadVoltage = loaded->fullLoadVoltage;
    w.dropPercent = loaded->dropPercent;
    w.regulationPercent = loaded->regulationPercent;
    w.noTurns = loaded->noTurns;
    w.collapses = loaded->collapses;
    w.fullLoadTurns = FullLoadTurns(primary, secondary);
  }
  return data;
}

// The data must have an entry for each winding, in the same order. Wire diameters and currents
// stay as they were; only the secondaries' turns change.
std::optional<std::vector<ComputedWinding>> WoundForFullLoad(const std::vector<ComputedWinding>& windings,
                                                            const WindingData& data) {
  std::vector<ComputedWinding> rewound = windings;
  for (std::size_t k = 1; k < rewound.size(); ++k) {
    const std::optional<double> turns = data.windings[k].fullLoadTurns;
    if (!turns) return std::nullopt;
    rewound[k].turns = *turns;
  }
  return rewound;
}

namespace {

// The primary's entry is cleared so that two lists compare by their secondaries alone. The data
// must hold at least one winding.
std::vector<std::optional<double>> FullLoadTurnsOf(const WindingData& data) {
  std::vector<std::optional<double>> turns;
  for (const WindingFigures& w : data.windings) turns.push_back(w.fullLoadTurns);
  turns.front().reset();
  return turns;
}

}  // namespace

// Looks for turns that ask for themselves again. If own asks for 110, the coil wound with 110 asks
// for 112 and the one wound with 112 asks for 112, the second round settles. Each round compares
// only with the round before, so turns swinging between two values run to the limit.
SettledFullLoadTurns SettleFullLoadTurns(const std::vector<ComputedWinding>& windings, const WindingData& own,
                                         const WindingDataOfTurns& dataOf) {
  SettledFullLoadTurns settled;
  settled.turns = FullLoadTurnsOf(own);
  std::optional<WindingData> last;
  for (int round = 0;; ++round) {
    std::optional<std::vector<ComputedWinding>> wound = WoundForFullLoad(windings, last ? *last : own);
    if (!wound) {
      // The turns of the latest data are left in place, with a gap at each secondary that has
      // none.
      settled.state = FullLoadTurnsState::Unreachable;
      return settled;
    }
    // Tested after the rewinding, so a secondary found out of reach by the last data is still
    // reported as unreachable, and dataOf runs at most kMostFullLoadRounds times.
    if (round == kMostFullLoadRounds) break;
    std::optional<WindingData> data = dataOf(*wound);
    // Data that cannot be had ends the search as unsettled too.
    if (!data) break;
    std::vector<std::optional<double>> turns = FullLoadTurnsOf(*data);
    if (turns == settled.turns) {
      settled.wound = std::move(*wound);
      settled.woundData = std::move(data);
      return settled;
    }
    settled.turns = std::move(turns);
    last = std::move(data);
  }
  settled.state = FullLoadTurnsState::Unsettled;
  // One empty entry per winding, so TakeFullLoadTurns can still index the list.
  settled.turns.assign(windings.size(), std::nullopt);
  return settled;
}

// settled must come from the same windings, as its turns are read by index. Only the unsettled
// state raises the flag; an unreachable one shows as a missing entry.
void TakeFullLoadTurns(WindingData& data, const SettledFullLoadTurns& settled) {
  for (std::size_t k = 1; k < data.windings.size(); ++k) data.windings[k].fullLoadTurns = settled.turns[k];
  data.fullLoadTurnsUnsettled = settled.state == FullLoadTurnsState::Unsettled;
}

std::optional<WindingData> WindingDataWoundWith(const WindingDataInputs& inputs,
                                                const std::optional<GivenPlacement>& given,
                                                const std::vector<ComputedWinding>& windings) {
  WindingDataInputs wound = inputs;
  wound.windings = windings;
  // The old build-ups belong to the old turns. Unless laid again below, the windings fall back on
  // the assumed placement or the bare ring.
  wound.placement.reset();
  if (given) {
    // Laid as given, window or ring: the build-ups, a ring's mean turns and
    // the wires within the real diameters.
    const std::optional<LaidWindings> laid = LayWindings(inputs.core, *given, windings);
    if (!laid) return std::nullopt;
    wound.placement = PlacedWindingsOf(*laid);
  }
  return ComputeWindingData(wound);
}

std::optional<double> TurnsPerVolt(const ComputedWinding& winding) {
  // Written as a negation so that a voltage that is not a number is turned away along with 0 and
  // negative ones.
  if (!(winding.voltage > 0)) return std::nullopt;
  return winding.turns / winding.voltage;
}

double ConductorDiameterWithin(double realWireDiameter, int enamelGrade) {
  const std::optional<EnamelledWire> wire = StandardWireWithin(realWireDiameter, enamelGrade);
  // Without a standard size, a real diameter of 0.55 mm gives 0.5 mm of copper.
  return wire ? wire->nominal : realWireDiameter / 1.1;
}

// 0.785 mm² over 100 m is 78.5 cm³, about 698 g.
double CopperMass(double crossSection, double length) { return kCopperDensity * crossSection * length; }

// 100 m with leads of 200 mm gives (100 + 0.4) × 1.05 = 105.42 m.
double LengthWithLeads(double length, double lead) { return (length + 2 * lead / 1000) * kBendAllowance; }

// Mean turns and real diameters stay empty, so ComputeWindingData picks wires by their computed
// diameter.
PlacedWindings PlacedWindingsOf(double bobbinThickness, const WindowFill& fill) {
  PlacedWindings placed;
  placed.bobbinThickness = bobbinThickness;
  placed.buildUp.reserve(fill.windings.size());
  for (const WindingFill& w : fill.windings) placed.buildUp.push_back(w.buildUp);
  return placed;
}

RingPlacementInputs RingPlacementInputsOf(const Core& core, const GivenPlacement& given,
                                          const std::vector<ComputedWinding>& windings) {
  RingPlacementInputs ring;
  ring.innerDiameter = core.d;
  ring.outerDiameter = core.D;
  ring.height = core.b;
  ring.wrapThickness = given.bobbinThickness;
  ring.layerInsulation = given.layerInsulation;
  ring.windingInsulation = given.windingInsulation;
  // Given diameters are used only when there is one per winding; otherwise all of them are
  // replaced by offers.
  const bool realGiven = given.realWireDiameters.size() == windings.size();
  for (std::size_t k = 0; k < windings.size(); ++k) {
    // A ring is laid with whole turns, while PlacementInputsOf passes a window's on with their
    // fraction.
    ring.turns.push_back(WholeTurns(windings[k].turns));
    ring.realWireDiameter.push_back(realGiven ? given.realWireDiameters[k]
                                              : OfferedRealWireDiameter(windings[k].wireDiameter));
  }
  return ring;
}

// Fills exactly one of hole and window, which PlacedWindingsOf relies on to tell the two kinds of
// core apart.
std::optional<LaidWindings> LayWindings(const Core& core, const GivenPlacement& given,
                                        const std::vector<ComputedWinding>& windings) {
  LaidWindings laid;
  laid.ring = IsRing(core);
  laid.given = given;
  if (laid.ring) {
    if (!WrapThicknessFits(core.d, given.bobbinThickness)) return std::nullopt;
    const RingPlacementInputs inputs = RingPlacementInputsOf(core, given, windings);
    // The resolved diameters go back into given, so the wires are later chosen within the same
    // ones the fill was computed from.
    laid.given.realWireDiameters = inputs.realWireDiameter;
    laid.hole = ComputeRingFill(inputs);
    for (const RingWindingFill& w : laid.hole->windings) laid.wholeLayers.push_back(w.layers);
    laid.wholeLayerFill = laid.hole->holeFill;
    // A ring has a single verdict, so both flags take it; a window may fit by its fractional
    // layers and fail with whole ones.
    laid.fits = laid.fitsWholeLayers = laid.hole->fits;
    return laid;
  }
  const std::optional<PlacementInputs> inputs = PlacementInputsOf(core.h, core.b, given, windings);
  if (!inputs) return std::nullopt;
  laid.given.realWireDiameters = inputs->realWireDiameter;
  laid.window = ComputeWindowFill(*inputs);
  const WholeLayerFill whole = ComputeWholeLayerFill(*inputs);
  laid.wholeLayers = whole.windings;
  laid.wholeLayerFill = whole.totalFill;
  laid.fits = !WindingsOverfillWindow(laid.window->totalFill);
  laid.fitsWholeLayers = whole.fits;
  return laid;
}

// Expects a result of LayWindings: without a window the hole is read unchecked.
PlacedWindings PlacedWindingsOf(const LaidWindings& laid) {
  PlacedWindings placed;
  if (laid.window) {
    placed = PlacedWindingsOf(laid.given.bobbinThickness, *laid.window);
  } else {
    placed.bobbinThickness = laid.given.bobbinThickness;
    for (const RingWindingFill& w : laid.hole->windings) {
      placed.buildUp.push_back(w.buildUp);
      placed.meanTurns.push_back(w.meanTurn);
    }
  }
  // Carrying the real diameters along is what makes ComputeWindingData choose each wire within
  // them.
  placed.realWireDiameters = laid.given.realWireDiameters;
  placed.enamelGrade = laid.given.enamelGrade;
  return placed;
}

double AssumedOverallDiameter(double wireDiameter) {
  const std::optional<EnamelledWire> wire = StandardWireFor(wireDiameter);
  return wire ? wire->grade2Max : wireDiameter;
}

std::optional<PlacementInputs> PlacementInputsOf(double windowHeight, double windowWidth,
                                                 const GivenPlacement& given,
                                                 const std::vector<ComputedWinding>& windings) {
  // Checked first, so no inputs are ever returned for a window the bobbin fills.
  if (!BobbinLeavesHeight(windowHeight, given.bobbinThickness)) return std::nullopt;
  PlacementInputs placement;
  placement.windowHeight = windowHeight;
  placement.windowWidth = windowWidth;
  placement.bobbinThickness = given.bobbinThickness;
  placement.layerInsulation = given.layerInsulation;
  placement.windingInsulation = given.windingInsulation;
  const bool realGiven = given.realWireDiameters.size() == windings.size();
  placement.turns.reserve(windings.size());
  placement.realWireDiameter.reserve(windings.size());
  for (std::size_t k = 0; k < windings.size(); ++k) {
    placement.turns.push_back(windings[k].turns);
    placement.realWireDiameter.push_back(realGiven ? given.realWireDiameters[k]
                                                   : OfferedRealWireDiameter(windings[k].wireDiameter));
  }
  return placement;
}

std::optional<PlacementInputs> AssumedPlacement(const Core& core,
                                                const std::vector<ComputedWinding>& windings) {
  GivenPlacement assumed{kStartBobbinThickness, kStartLayerInsulation, kStartWindingInsulation, {}, kStartEnamelGrade};
  // One diameter for each winding makes the list complete, so PlacementInputsOf takes these and
  // puts no offers in their place.
  for (const ComputedWinding& winding : windings)
    assumed.realWireDiameters.push_back(AssumedOverallDiameter(winding.wireDiameter));
  return PlacementInputsOf(core.h, core.b, assumed, windings);
}

}  // namespace engine
