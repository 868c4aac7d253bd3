#include "engine/core_advice.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/dc_secondaries.h"
#include "engine/load_regulation.h"
#include "engine/number_format.h"
#include "engine/placement.h"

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
  // The given diameters are matched to the windings by index, primary first. They count only as a
  // complete set: with three windings and two diameters, all three windings take the assumed
  // diameter, not just the last.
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
  // An empty fill gives false here without being dereferenced.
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

void KeepDcTurns(const DesignRequest& request, WindingData& data) {
  KeepDcTurns(request.secondaries, data);
}

}  // namespace

void KeepDcTurns(const std::vector<Secondary>& secondaries, WindingData& data) {
  for (std::size_t k = 0; k < secondaries.size() && k + 1 < data.windings.size(); ++k) {
    if (!secondaries[k].dc) continue;
    WindingFigures& w = data.windings[k + 1];
    w.fullLoadTurns = w.wholeTurns > 0 ? std::optional(w.wholeTurns) : std::nullopt;
  }
}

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
  for (Secondary& secondary : scaled.secondaries) {
    secondary.current *= load;
    if (secondary.dc) secondary.dc->current *= load;
  }
  return scaled;
}

namespace {

// The method's start for a DC secondary: a source this much above the
// no-load bound behind this share of the load's resistance, as a small
// transformer has it; from near its answer the method needs fewer passes.
constexpr double kStartVoltageMargin = 1.15;
constexpr double kStartSourceShare = 0.05;

}  // namespace

Secondary DcSecondary(const DcLoad& load, double frequency) {
  const double halves = load.circuit == RectifierCircuit::CentreTap ? 2 : 1;
  const double noLoadBound = (load.voltage + PathDrop(load.circuit, load.diodeDrop)) / std::numbers::sqrt2;
  Secondary secondary;
  secondary.voltage = halves * noLoadBound;
  secondary.current = load.current;
  secondary.dc = load;
  const double loadResistance = LoadResistance(load.voltage, load.current);
  if (std::isfinite(loadResistance) && loadResistance > 0) {
    const std::optional<RectifierFigures> start =
        SolveRectifier({load.circuit, kStartVoltageMargin * noLoadBound, kStartSourceShare * loadResistance, frequency,
                        load.capacitance, load.diodeDrop, loadResistance});
    if (start && start->rmsCurrent > 0) secondary.current = start->rmsCurrent;
  }
  return secondary;
}

bool HasDcSecondaries(const DesignRequest& request) {
  return std::any_of(request.secondaries.begin(), request.secondaries.end(),
                     [](const Secondary& s) { return s.dc.has_value(); });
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
  for (const Secondary& secondary : request.secondaries) {
    add(secondary.voltage, secondary.current);
    // A DC secondary's turns are the method's, not its voltage's.
    if (secondary.turns) windings.back().turns = *secondary.turns;
  }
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
  // A DC secondary's power is its winding's rating, U0·I_rms, as the design wound it.
  std::vector<Secondary> wound = request.secondaries;
  for (std::size_t k = 0; k < wound.size() && k + 1 < design.windings.size(); ++k)
    if (wound[k].dc) wound[k] = {design.windings[k + 1].voltage, design.windings[k + 1].current};
  HeatInputs heat{core, design.factors.stackingFactor, design.factors.Bm, request.frequency,
                  TotalSecondaryPower(wound), design.windingData->copperLossTotal,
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
  KeepDcTurns(request, *design.windingData);
  for (std::size_t k = 0; k < design.windingData->windings.size(); ++k) {
    const WindingFigures& w = design.windingData->windings[k];
    // A DC secondary's AC drop is no fault of the core: it is wound for its DC voltage.
    if (k > 0 && k <= request.secondaries.size() && request.secondaries[k - 1].dc) continue;
    if (w.dropPercent && (!design.largestDropPercent ||
                          std::fabs(*w.dropPercent) > std::fabs(*design.largestDropPercent)))
      design.largestDropPercent = w.dropPercent;
  }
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
  if (!HasDcSecondaries(request)) return WorkWithTurns(core, request, factors, worked);
  DesignRequest solved = request;
  const DesignOnCore design = SolveDcSecondaries(core, solved);
  if (!request.fullLoadTurns || !design.verdict.passes) return design;
  return RewoundForFullLoad(core, solved, design, worked);
}

DesignOnCore WorkWithTurns(const Core& core, const DesignRequest& request, const DesignFactors& factors,
                           WorkedTo worked) {
  if (request.rise && !factors.sizedForRise) return WorkWithTurns(core, request, FactorsOnCore(core, request), worked);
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
    if (data) KeepDcTurns(request, *data);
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
  // The last round's design is the one wound with the turns settled; the
  // DC secondaries keep their turns, and their rectifiers are own's.
  wound->rectifiers = own.rectifiers;
  if (!own.reachesVoltage) wound->reachesVoltage = false;
  return std::move(*wound);
}

// The order of the tests decides which reason is given when several hold. A missing fill comes
// before the voltage, but an overfull window or hole comes after it.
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
  // The limit applies to the size of the drop: with 5 % allowed, -6 % fails and exactly 5 %
  // passes. A design without a known drop passes this test.
  if (maxDropPercent && design.largestDropPercent &&
      std::fabs(*design.largestDropPercent) > *maxDropPercent)
    return CoreShortfall::Drop;
  // Unlike the drop, missing heat figures count as a failure, so a design worked only to its fill
  // is refused whenever a largest rise is given.
  if (maxRise && !(design.heat && RiseAtMost(*design.heat, *maxRise))) return CoreShortfall::Heat;
  return CoreShortfall::None;
}

}  // namespace engine
