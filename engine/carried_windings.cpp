/*
 * Works one load's design winding by winding, reusing from the previous load a result whose inputs
 * are bit for bit the same. The first stage checks the core, then adds up the windings' build-up
 * into the window's fill; the second takes that design, finds each winding's resistance, copper
 * loss and working temperature, and from them the heat and the largest drop. Both stages read and
 * update the same carried windings, which are moved in and handed back with the design. Designs
 * that can't be split by winding go whole through WorkDesignOnCore and WorkOnToDrops.
 */
#include "engine/carried_windings.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>

#include "engine/heat.h"
#include "engine/load_regulation.h"
#include "engine/number_format.h"
#include "engine/wire_table.h"

namespace engine {

namespace {

bool Same(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

// A winding's standard wire, carried while the diameter keeps its row.
std::size_t WireRowOf(CarriedWinding& carried, double wireDiameter) {
  // wireKnown is tested first because a fresh winding's wireRow is 0, which is also a real row of
  // the table.
  if (!carried.wireKnown || !IsStandardWireRowOf(carried.wireRow, wireDiameter)) {
    carried.wireRow = StandardWireRowFor(wireDiameter);
    carried.wireKnown = true;
  }
  return carried.wireRow;
}

// As AssumedOverallDiameter, from the row.
double AssumedOverallDiameterOfRow(std::size_t row, double wireDiameter) {
  // A row at or past the table's end has no entry to read, so the wire's own diameter stands in,
  // with nothing added for enamel.
  return row < enamelledCopperWire.size() ? enamelledCopperWire[row].grade2Max : wireDiameter;
}

// As ComputeWindingData's conductor.
double ConductorDiameterOfRow(std::size_t row, double wireDiameter) {
  return row < enamelledCopperWire.size() ? enamelledCopperWire[row].nominal : wireDiameter;
}

}  // namespace

namespace {

// Worked whole, as WorkDesignOnCore: a ring, the turns for full load.
bool WorkedWhole(const Core& core, const DesignRequest& request) {
  // A DC secondary's figures come from the method's passes on the core.
  return IsRing(core) || request.fullLoadTurns || HasDcSecondaries(request);
}

}  // namespace

// Leaves at the first stage that settles the verdict: a failed core check, a bobbin that leaves no
// height, or the fill when no more is asked for. The carried windings come back on each of these
// ways out, so the next load can still reuse them.
CarriedDesign WorkVerdictOnCore(const Core& core, const DesignRequest& request, const DesignFactors& factors,
                                WorkedTo worked, CarriedWindings carried) {
  // The carried windings pass through this branch unread. A design here only for its rise is
  // filled whole, yet its drops are still worked winding by winding, since WorkedWhole does not
  // test the rise.
  if (WorkedWhole(core, request) || (request.rise && !factors.sizedForRise)) {
    CarriedDesign whole{WorkDesignOnCore(core, request, factors, WorkedTo::Fill), std::move(carried)};
    return worked == WorkedTo::Fill ? std::move(whole)
                                    : CarryVerdictOnToDrops(core, request, std::move(whole.design),
                                                            std::move(whole.carried));
  }
  CarriedDesign result;
  DesignOnCore& design = result.design;
  design.factors = factors;
  design.verdict = CheckCore(core, factors.requiredCoreProduct);
  result.carried = std::move(carried);
  if (!design.verdict.passes) return result;
  std::vector<ComputedWinding> windings = ComputeWindings(core, request, factors);
  const std::size_t n = windings.size();
  std::vector<CarriedWinding>& carriedWindings = result.carried.windings;
  // Happens at the first load, when nothing is carried yet; the empty entries then make every
  // winding be worked.
  if (carriedWindings.size() != n) carriedWindings.assign(n, {});

  // The fill, as FillWindow's placement check: the placement given, or the one assumed.
  GivenPlacement placement = request.placement ? GivenPlacement{request.placement->bobbinThickness,
                                                                request.placement->layerInsulation,
                                                                request.placement->windingInsulation, {}}
                                               : GivenPlacement{kStartBobbinThickness, kStartLayerInsulation,
                                                                kStartWindingInsulation, {}};
  // fillPercent stays empty here, which is what later stops CarryVerdictOnToDrops from going on to
  // the drops.
  if (!BobbinLeavesHeight(core.h, placement.bobbinThickness)) return result;
  // The given diameters count only when there is one for each winding; otherwise all are derived
  // below.
  const bool realGiven = request.placement && request.placement->realWireDiameters.size() == n;
  PlacementInputs inputs;
  inputs.windowHeight = core.h;
  inputs.windowWidth = core.b;
  inputs.bobbinThickness = placement.bobbinThickness;
  inputs.layerInsulation = placement.layerInsulation;
  inputs.windingInsulation = placement.windingInsulation;
  PlacedWindings placed;
  placed.bobbinThickness = placement.bobbinThickness;
  placed.buildUp.reserve(n);
  if (request.placement) placed.enamelGrade = request.placement->enamelGrade;
  double totalBuildUp = 0;
  for (std::size_t k = 0; k < n; ++k) {
    const ComputedWinding& w = windings[k];
    CarriedWinding& c = carriedWindings[k];
    double diameter = 0;
    if (realGiven) {
      diameter = request.placement->realWireDiameters[k];
    } else if (request.placement) {
      diameter = OfferedRealWireDiameter(w.wireDiameter);
    } else {
      diameter = AssumedOverallDiameterOfRow(WireRowOf(c, w.wireDiameter), w.wireDiameter);
    }
    // Only turns and diameter are compared. The other inputs come from the core and the placement,
    // which don't change with the load, so windings carried from another core or placement would
    // give stale fills unnoticed.
    if (!c.fill || !Same(c.turns, w.turns) || !Same(c.realWireDiameter, diameter)) {
      c.fill = ComputeWindingFill(inputs, w.turns, diameter);
      c.turns = w.turns;
      c.realWireDiameter = diameter;
    }
    totalBuildUp = AddBuildUp(totalBuildUp, c.fill->buildUp);
    placed.buildUp.push_back(c.fill->buildUp);
    // A placement given: the wires to buy lie within the real diameters.
    if (request.placement) placed.realWireDiameters.push_back(diameter);
  }
  design.fillPercent = TotalFillOf(inputs, totalBuildUp);
  design.fits = !WindingsOverfillWindow(*design.fillPercent);
  // Moved only after the loop, which reads the windings by reference.
  design.windings = std::move(windings);
  design.placedWindings = std::move(placed);
  if (worked == WorkedTo::Fill) return result;
  return CarryVerdictOnToDrops(core, request, std::move(result.design), std::move(result.carried));
}

// Expects the design as its fill left it, with windings and placement. An overfilled window does
// not stop it: fits is not tested, so drops and heat are worked for such a design too.
CarriedDesign CarryVerdictOnToDrops(const Core& core, const DesignRequest& request, DesignOnCore filled,
                                    CarriedWindings carried) {
  CarriedDesign result{std::move(filled), std::move(carried)};
  DesignOnCore& design = result.design;
  // Moves the result out, so it must be the last step on every path: design, windings and placed
  // refer into result and are not to be used afterwards.
  const auto withoutWindings = [&result]() -> CarriedDesign {
    result.design.windings = {};
    result.design.placedWindings.reset();
    result.design.windingData.reset();
    return std::move(result);
  };
  if (WorkedWhole(core, request)) {
    WorkOnToDrops(core, request, design);
    return withoutWindings();
  }
  if (!design.verdict.passes || !design.fillPercent || !design.placedWindings) return withoutWindings();
  const std::vector<ComputedWinding>& windings = design.windings;
  const PlacedWindings& placed = *design.placedWindings;
  const std::size_t n = windings.size();
  std::vector<CarriedWinding>& carriedWindings = result.carried.windings;
  if (carriedWindings.size() != n) carriedWindings.assign(n, {});

  // The copper at the rated temperature, as WorkOnToDrops's winding data.
  const std::vector<double> meanTurns = WindowMeanTurns(core, placed, n);
  std::vector<double> hot(n);
  double loss = 0;
  double lossAt20 = 0;
  for (std::size_t k = 0; k < n; ++k) {
    const ComputedWinding& w = windings[k];
    CarriedWinding& c = carriedWindings[k];
    const double conductor = placed.realWireDiameters.size() == n
                                 ? ConductorDiameterWithin(placed.realWireDiameters[k], placed.enamelGrade)
                                 : ConductorDiameterOfRow(WireRowOf(c, w.wireDiameter), w.wireDiameter);
    const double wholeTurns = WholeTurns(w.turns);
    // The resistance at 20 °C does not depend on the load's temperature, so it can be carried; the
    // hot resistances are worked from it at each load.
    if (!c.resistance20 || !Same(c.conductorDiameter, conductor) || !Same(c.wholeTurns, wholeTurns) ||
        !Same(c.meanTurn, meanTurns[k])) {
      c.resistance20 = WindingCopperOf(conductor, wholeTurns, meanTurns[k]).resistance20;
      c.conductorDiameter = conductor;
      c.wholeTurns = wholeTurns;
      c.meanTurn = meanTurns[k];
    }
    hot[k] = CopperResistanceAt(*c.resistance20, kRatedWindingTemperature);
    loss += CopperLoss(w.current, hot[k]);
    lossAt20 += CopperLoss(w.current, *c.resistance20);
  }
  HeatInputs heat{core, design.factors.stackingFactor, design.factors.Bm, request.frequency,
                  TotalSecondaryPower(request.secondaries), loss, WindowCoilBuildUp(placed),
                  request.steel, request.ambient};
  // The losses so far are at the rated temperature. When a working temperature is found,
  // resistances and loss are worked again at it; otherwise the rated ones stand.
  const std::optional<double> warm = WorkingWindingTemperature(heat, lossAt20);
  if (warm) {
    // Without this reset the rated loss would be counted on top of the new one.
    loss = 0;
    for (std::size_t k = 0; k < n; ++k) {
      hot[k] = CopperResistanceAt(*carriedWindings[k].resistance20, *warm);
      loss += CopperLoss(windings[k].current, hot[k]);
    }
    // Must precede ComputeHeat, which would otherwise use the loss at the rated temperature.
    heat.copperLoss = loss;
  }
  design.heat = ComputeHeat(heat);
  if (warm && design.heat->temperatureRise) design.heat->windingTemperature = *warm;
  // With no secondary there is no drop to find, but the heat is kept. It also guards windings[0]
  // below against an empty list.
  if (n < 2) return withoutWindings();
  const LoadedWinding primary{windings[0].voltage, windings[0].current, carriedWindings[0].wholeTurns, hot[0]};
  for (std::size_t k = 1; k < n; ++k) {
    const LoadedWinding secondary{windings[k].voltage, windings[k].current, carriedWindings[k].wholeTurns, hot[k]};
    const std::optional<SecondaryUnderLoad> loaded = VoltageUnderLoad(primary, secondary);
    // Compared by size, kept with its sign: after drops of 3 % and -5 % the result is -5. Of equal
    // sizes the earlier secondary's stays, and a secondary without a drop is passed over.
    if (loaded && loaded->dropPercent &&
        (!design.largestDropPercent || std::fabs(*loaded->dropPercent) > std::fabs(*design.largestDropPercent)))
      design.largestDropPercent = loaded->dropPercent;
  }
  return withoutWindings();
}

}  // namespace engine
