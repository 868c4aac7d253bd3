#include "engine/core_advice.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/load_regulation.h"
#include "engine/number_format.h"
#include "engine/placement.h"
#include "engine/wire_table.h"

namespace engine {

namespace {

void FillWindow(const Core& core, const DesignRequest& request, DesignOnCore& design) {
  if (request.placement) {
    // Laid as given: the wires to buy lie within the real diameters.
    const std::optional<LaidWindings> laid = LayWindings(core, *request.placement, design.windings);
    if (!laid) return;
    design.fillPercent = laid->window->totalFill;
    design.fits = laid->fits;
    design.placedWindings = PlacedWindingsOf(*laid);
    return;
  }
  const std::optional<PlacementInputs> placement = AssumedPlacement(core, design.windings);
  if (!placement) return;
  const WindowFill fill = ComputeWindowFill(*placement);
  design.fillPercent = fill.totalFill;
  design.fits = !WindingsOverfillWindow(fill.totalFill);
  design.placedWindings = PlacedWindingsOf(placement->bobbinThickness, fill);
}

// A ring with placement inputs: its windings laid layer by layer round the
// cross-section, the hole's fill what is left free of it.
void LayOnRing(const Core& core, const DesignRequest& request, DesignOnCore& design) {
  const std::optional<LaidWindings> laid = LayWindings(core, *request.placement, design.windings);
  if (!laid) return;
  design.fillPercent = laid->hole->holeFill;
  design.fits = laid->fits;
  design.placedWindings = PlacedWindingsOf(*laid);
  design.ringBuildUp = laid->hole->build;
}

// The windings' build-up on a ring, from the wires FillHole takes.
void FillHole(const Core& core, const DesignRequest& request, DesignOnCore& design) {
  const std::vector<double>* given = request.placement ? &request.placement->realWireDiameters : nullptr;
  std::vector<RingWinding> through;
  for (std::size_t k = 0; k < design.windings.size(); ++k) {
    const ComputedWinding& w = design.windings[k];
    const double diameter = given && given->size() == design.windings.size()
                                ? (*given)[k]
                                : AssumedOverallDiameter(w.wireDiameter);
    through.push_back({WholeTurns(w.turns), diameter});
  }
  design.fillPercent = RingHoleFill(through, core.d);
  design.fits = design.fillPercent && RingHoleFits(*design.fillPercent);
  design.ringBuildUp = RingBuildUp(through, core.d);
}

// W: every winding's current through its copper at 20 °C.
double CopperLossAt20(const WindingData& data, const std::vector<ComputedWinding>& windings) {
  double loss = 0;
  for (std::size_t k = 0; k < windings.size(); ++k)
    loss += CopperLoss(windings[k].current, data.windings[k].resistance20);
  return loss;
}

}  // namespace

DesignInputs DesignInputsOf(const DesignRequest& request) {
  DesignInputs inputs;
  inputs.material = request.material;
  inputs.Bm = request.material == kOtherMaterial ? request.Bm : kStartBm;
  inputs.frequency = request.frequency;
  inputs.laminationThickness = request.laminationThickness;
  inputs.primaryVoltage = request.primaryVoltage;
  inputs.totalSecondaryPower = TotalSecondaryPower(request.secondaries);
  inputs.powerBand = 0;
  inputs.currentDensity = request.currentDensity;
  return inputs;
}

DesignRequest AtLoad(const DesignRequest& request, double load) {
  DesignRequest scaled = request;
  for (Secondary& secondary : scaled.secondaries) secondary.current *= load;
  return scaled;
}

std::vector<ComputedWinding> ComputeWindings(const Core& core, const DesignRequest& request,
                                             const DesignFactors& factors) {
  std::vector<ComputedWinding> windings;
  windings.reserve(request.secondaries.size() + 1);
  const auto add = [&](double voltage, double current) {
    const Winding w = ComputeWinding(voltage, current, request.frequency, core.area, factors.Bm,
                                     factors.currentDensity);
    windings.push_back({voltage, current, w.turns, w.wireDiameter});
  };
  add(request.primaryVoltage, factors.primaryCurrent);
  for (const Secondary& secondary : request.secondaries) add(secondary.voltage, secondary.current);
  return windings;
}

namespace {

// The fill of the design's windings and, when asked for, their winding data
// and drops.
void WindOnCore(const Core& core, const DesignRequest& request, DesignOnCore& design, bool withData) {
  if (IsRing(core) && request.placement) {
    LayOnRing(core, request, design);
  } else if (IsRing(core)) {
    FillHole(core, request, design);
  } else {
    FillWindow(core, request, design);
  }
  if (withData) WorkOnToDrops(core, request, design);
}

}  // namespace

void WorkOnToDrops(const Core& core, const DesignRequest& request, DesignOnCore& design) {
  // Without window height for the bobbin no turn has a length.
  // A ring's wrap that leaves no hole lays none either.
  if (design.windingData || !design.verdict.passes ||
      ((!IsRing(core) || request.placement) && !design.fillPercent))
    return;
  WindingDataInputs inputs{core, design.windings, design.placedWindings};
  design.windingData = ComputeWindingData(inputs);
  if (!design.windingData) return;
  const double coilBuildUp = design.placedWindings && !IsRing(core) ? WindowCoilBuildUp(*design.placedWindings)
                                                                    : design.ringBuildUp;
  HeatInputs heat{core, design.factors.stackingFactor, design.factors.Bm, request.frequency,
                  TotalSecondaryPower(request.secondaries), design.windingData->copperLossTotal,
                  coilBuildUp, request.steel, request.ambient};
  // With the steel's data the balance tells how hot the copper runs, and
  // every figure of the copper is taken at that temperature.
  const std::optional<double> warm =
      WorkingWindingTemperature(heat, CopperLossAt20(*design.windingData, design.windings));
  if (warm) {
    inputs.windingTemperature = *warm;
    design.windingData = ComputeWindingData(inputs);
    design.windingData->warmedByBalance = true;
    heat.copperLoss = design.windingData->copperLossTotal;
  }
  design.heat = ComputeHeat(heat);
  // The temperature the resistances are taken at, within 0.001 K of the balance's.
  if (warm && design.heat->temperatureRise) design.heat->windingTemperature = *warm;
  for (const WindingFigures& w : design.windingData->windings)
    if (w.dropPercent && (!design.largestDropPercent ||
                          std::fabs(*w.dropPercent) > std::fabs(*design.largestDropPercent)))
      design.largestDropPercent = w.dropPercent;
}

DesignOnCore WorkDesignOnCore(const Core& core, const DesignRequest& request, WorkedTo worked) {
  return WorkDesignOnCore(core, request, FactorsOnCore(core, request), worked);
}

namespace {

// The design at a chosen current density, worked to its heat whatever the
// core check says of the product that density asks for: the heat does not
// depend on it.
DesignOnCore HeatedAtDensity(const Core& core, DesignRequest request, double density) {
  request.rise.reset();
  request.currentDensity = density;
  DesignOnCore design;
  design.factors = ComputeDesignFactors(DesignInputsOf(request));
  design.verdict = CheckCore(core, 0);
  if (!design.verdict.passes) return design;
  design.windings = ComputeWindings(core, request, design.factors);
  WindOnCore(core, request, design, true);
  return request.fullLoadTurns ? RewoundForFullLoad(core, request, design) : design;
}

}  // namespace

DesignFactors FactorsOnCore(const Core& core, const DesignRequest& request) {
  if (!request.rise) return ComputeDesignFactors(DesignInputsOf(request));
  const double rise = *request.rise;
  const auto cool = [&](double density) {
    const DesignOnCore design = HeatedAtDensity(core, request, density);
    return design.heat && RiseAtMost(*design.heat, rise);
  };
  double density = kLeastRiseDensity;
  DensityBound bound = DensityBound::None;
  if (!CheckCore(core, 0).passes || !cool(kLeastRiseDensity)) {
    bound = DensityBound::Low;
  } else if (cool(kMostRiseDensity)) {
    density = kMostRiseDensity;
    bound = DensityBound::High;
  } else {
    // Halved on a logarithmic scale: cool at low, too hot at high.
    double low = kLeastRiseDensity;
    double high = kMostRiseDensity;
    while (high > low * (1 + kRiseDensityTolerance)) {
      const double middle = std::sqrt(low * high);
      (cool(middle) ? low : high) = middle;
    }
    density = low;
  }
  DesignRequest sized = request;
  sized.currentDensity = density;
  DesignFactors factors = ComputeDesignFactors(DesignInputsOf(sized));
  factors.sizedForRise = true;
  factors.densityBound = bound;
  return factors;
}

DesignOnCore WorkDesignOnCore(const Core& core, const DesignRequest& request, const DesignFactors& factors,
                              WorkedTo worked) {
  if (request.rise && !factors.sizedForRise) return WorkDesignOnCore(core, request, FactorsOnCore(core, request), worked);
  DesignOnCore design;
  design.factors = factors;
  design.verdict = CheckCore(core, design.factors.requiredCoreProduct);
  if (!design.verdict.passes) return design;
  design.windings = ComputeWindings(core, request, design.factors);
  // The turns for full load come from the winding data of the design's own.
  WindOnCore(core, request, design, worked == WorkedTo::Drops || request.fullLoadTurns);
  if (!request.fullLoadTurns) return design;
  return RewoundForFullLoad(core, request, design, worked);
}

namespace {

bool Same(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

// A winding's standard wire, carried while the diameter keeps its row.
std::size_t WireRowOf(CarriedWinding& carried, double wireDiameter) {
  if (!carried.wireKnown || !IsStandardWireRowOf(carried.wireRow, wireDiameter)) {
    carried.wireRow = StandardWireRowFor(wireDiameter);
    carried.wireKnown = true;
  }
  return carried.wireRow;
}

// As AssumedOverallDiameter, from the row.
double AssumedOverallDiameterOfRow(std::size_t row, double wireDiameter) {
  return row < enamelledCopperWire.size() ? enamelledCopperWire[row].grade2Max : wireDiameter;
}

// As ComputeWindingData's conductor.
double ConductorDiameterOfRow(std::size_t row, double wireDiameter) {
  return row < enamelledCopperWire.size() ? enamelledCopperWire[row].nominal : wireDiameter;
}

}  // namespace

namespace {

// Worked whole, as WorkDesignOnCore: a ring, the turns for full load.
bool WorkedWhole(const Core& core, const DesignRequest& request) { return IsRing(core) || request.fullLoadTurns; }

}  // namespace

CarriedDesign WorkVerdictOnCore(const Core& core, const DesignRequest& request, const DesignFactors& factors,
                                WorkedTo worked, CarriedWindings carried) {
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
  if (carriedWindings.size() != n) carriedWindings.assign(n, {});

  // The fill, as FillWindow's placement check: the placement given, or the one assumed.
  GivenPlacement placement = request.placement ? GivenPlacement{request.placement->bobbinThickness,
                                                                request.placement->layerInsulation,
                                                                request.placement->windingInsulation, {}}
                                               : GivenPlacement{kStartBobbinThickness, kStartLayerInsulation,
                                                                kStartWindingInsulation, {}};
  if (!BobbinLeavesHeight(core.h, placement.bobbinThickness)) return result;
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
  design.windings = std::move(windings);
  design.placedWindings = std::move(placed);
  if (worked == WorkedTo::Fill) return result;
  return CarryVerdictOnToDrops(core, request, std::move(result.design), std::move(result.carried));
}

CarriedDesign CarryVerdictOnToDrops(const Core& core, const DesignRequest& request, DesignOnCore filled,
                                    CarriedWindings carried) {
  CarriedDesign result{std::move(filled), std::move(carried)};
  DesignOnCore& design = result.design;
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
  const std::optional<double> warm = WorkingWindingTemperature(heat, lossAt20);
  if (warm) {
    loss = 0;
    for (std::size_t k = 0; k < n; ++k) {
      hot[k] = CopperResistanceAt(*carriedWindings[k].resistance20, *warm);
      loss += CopperLoss(windings[k].current, hot[k]);
    }
    heat.copperLoss = loss;
  }
  design.heat = ComputeHeat(heat);
  if (warm && design.heat->temperatureRise) design.heat->windingTemperature = *warm;
  if (n < 2) return withoutWindings();
  const LoadedWinding primary{windings[0].voltage, windings[0].current, carriedWindings[0].wholeTurns, hot[0]};
  for (std::size_t k = 1; k < n; ++k) {
    const LoadedWinding secondary{windings[k].voltage, windings[k].current, carriedWindings[k].wholeTurns, hot[k]};
    const std::optional<SecondaryUnderLoad> loaded = VoltageUnderLoad(primary, secondary);
    if (loaded && loaded->dropPercent &&
        (!design.largestDropPercent || std::fabs(*loaded->dropPercent) > std::fabs(*design.largestDropPercent)))
      design.largestDropPercent = loaded->dropPercent;
  }
  return withoutWindings();
}

namespace {

// The turns for full load settled from a design worked to its winding data,
// each round's windings placed and warmed on the core as the design's own.
SettledFullLoadTurns SettledOn(const Core& core, const DesignRequest& request, const DesignOnCore& own,
                               std::optional<DesignOnCore>* woundDesign) {
  const WindingDataOfTurns dataOf = [&](const std::vector<ComputedWinding>& windings) {
    DesignOnCore wound;
    wound.factors = own.factors;
    wound.verdict = own.verdict;
    wound.windings = windings;
    WindOnCore(core, request, wound, true);
    std::optional<WindingData> data = wound.windingData;
    if (woundDesign) *woundDesign = std::move(wound);
    return data;
  };
  return SettleFullLoadTurns(own.windings, *own.windingData, dataOf);
}

}  // namespace

void SettleOwnFullLoadTurns(const Core& core, const DesignRequest& request, DesignOnCore& own) {
  if (!own.windingData) return;
  TakeFullLoadTurns(*own.windingData, SettledOn(core, request, own, nullptr));
}

DesignOnCore RewoundForFullLoad(const Core& core, const DesignRequest& request, const DesignOnCore& own,
                                WorkedTo) {
  if (!own.windingData) return own;
  std::optional<DesignOnCore> wound;
  const SettledFullLoadTurns settled = SettledOn(core, request, own, &wound);
  if (settled.state != FullLoadTurnsState::Settled) {
    DesignOnCore design = own;
    TakeFullLoadTurns(*design.windingData, settled);
    design.reachesVoltage = false;
    return design;
  }
  // The last round's design is the one wound with the turns settled.
  return std::move(*wound);
}

CoreShortfall ShortfallOf(const DesignOnCore& design, std::optional<double> maxDropPercent,
                          std::optional<double> maxRise) {
  if (!design.verdict.passes) {
    const CoreFault fault = design.verdict.fault;
    // A core without cross-section has a product of 0.
    return fault == CoreFault::Product || fault == CoreFault::NoCrossSection ? CoreShortfall::Product
                                                                               : CoreShortfall::Proportion;
  }
  if (!design.fillPercent) return CoreShortfall::Fill;
  if (!design.reachesVoltage) return CoreShortfall::Voltage;
  if (!design.fits) return CoreShortfall::Fill;
  if (maxDropPercent && design.largestDropPercent &&
      std::fabs(*design.largestDropPercent) > *maxDropPercent)
    return CoreShortfall::Drop;
  if (maxRise && !(design.heat && RiseAtMost(*design.heat, *maxRise))) return CoreShortfall::Heat;
  return CoreShortfall::None;
}

}  // namespace engine
