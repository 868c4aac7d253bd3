#include "engine/core_advice.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <map>
#include <numbers>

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

namespace {

// Passes of the method for DC secondaries; the turns settle in a few.
constexpr int kMostDcPasses = 100;

double Halves(const DcLoad& load) { return load.circuit == RectifierCircuit::CentreTap ? 2 : 1; }

// What a DC secondary of the request would wind on a design worked with it:
// its resistance per turn and the primary's seen through its turns.
std::optional<RectifierWinding> RectifierWindingOf(const DesignRequest& request, const DesignOnCore& design,
                                                   std::size_t k) {
  const double primaryTurns = WholeTurns(design.windings.front().turns);
  if (!(primaryTurns > 0)) return std::nullopt;
  const DcLoad& load = *request.secondaries[k].dc;
  const WindingData& data = *design.windingData;
  RectifierWinding w;
  w.circuit = load.circuit;
  w.voltsPerTurn = request.primaryVoltage / primaryTurns;
  // A half of a centre tap has half the turns of the whole and so half its
  // resistance: the same per turn.
  w.sourceResistance = {0, TurnResistance(data.windings[k + 1], data.windingTemperature),
                        data.windings.front().resistanceHot / (primaryTurns * primaryTurns)};
  w.frequency = request.frequency;
  w.capacitance = load.capacitance;
  w.diodeDrop = load.diodeDrop;
  w.dcVoltage = load.voltage;
  w.dcCurrent = load.current;
  return w;
}

// The fewest whole turns that reach the DC voltage, galloping from a guess
// of at least 1 turn, with the rectifier's figures at them; nothing when
// the gallop upwards finds none.
struct TurnsFound {
  double turns = 0;
  RectifierFigures figures;
};
std::optional<TurnsFound> FewestTurnsFrom(const RectifierWinding& w, double guess) {
  std::map<double, RectifierFigures> solved;
  const auto reaches = [&](double n) {
    auto [at, fresh] = solved.try_emplace(n);
    if (fresh) {
      const std::optional<RectifierFigures> f = SolveRectifier(RectifierInputsAtTurns(w, n));
      if (!f) return false;
      at->second = *f;
    }
    return at->second.dcVoltage >= w.dcVoltage;
  };
  const auto found = [&solved](double n) { return TurnsFound{n, solved.at(n)}; };
  // Between a count that falls short below the stretch and one that reaches.
  const auto fewestBetween = [&](double fails, double passes) {
    while (passes - fails > 1) {
      const double middle = std::floor(fails + (passes - fails) / 2);
      (reaches(middle) ? passes : fails) = middle;
    }
    return found(passes);
  };
  // 64 times the guess at most; a count so far off is the whole search's.
  constexpr int kMostSteps = 6;
  if (reaches(guess)) {
    double passes = guess;
    for (double step = 1; passes > 1; step *= 2) {
      const double below = std::max(1.0, passes - step);
      if (!reaches(below)) return fewestBetween(below, passes);
      passes = below;
    }
    return found(passes);
  }
  double fails = guess;
  for (int i = 0, step = 1; i < kMostSteps; ++i, step *= 2) {
    const double above = fails + step;
    if (above > kMostRectifierTurns) break;
    if (reaches(above)) return fewestBetween(fails, above);
    fails = above;
  }
  return std::nullopt;
}

// The DC secondaries wound afresh for the resistances of a design worked
// with the request: the fewest turns that reach each DC voltage, and the
// winding's AC figures at them. A secondary that no turns bring to its DC
// voltage on this pass is marked in unreachable and wound, for the next
// pass, with half as many turns again as its no-load bound: a pass that
// began from too small a current may have made the primary's wire too thin.
DesignRequest Rewound(const DesignRequest& request, const DesignOnCore& design, std::vector<bool>& unreachable) {
  DesignRequest next = request;
  unreachable.assign(request.secondaries.size(), false);
  for (std::size_t k = 0; k < request.secondaries.size(); ++k) {
    Secondary& s = next.secondaries[k];
    if (!s.dc) continue;
    const std::optional<RectifierWinding> w = RectifierWindingOf(request, design, k);
    if (!w) {
      unreachable[k] = true;
      continue;
    }
    // The search starts from the turns of the pass before, or on the first
    // from those the design gave the winding's starting voltage, and
    // gallops from them: V_DC rises with the turns up to one peak, so the
    // turns that reach form one stretch and the fewest of them lie where one
    // fewer falls short. Past the peak it gives up to RectifierTurns.
    const double halves = Halves(*s.dc);
    const double guess = std::max(1.0, s.turns && *s.turns > 0 ? *s.turns / halves
                                                               : WholeTurns(design.windings[k + 1].turns / halves));
    const std::optional<TurnsFound> galloped = FewestTurnsFrom(*w, guess);
    std::optional<double> turns = galloped ? std::optional(galloped->turns) : RectifierTurns(*w);
    if (!turns) {
      unreachable[k] = true;
      const double noLoadTurns = (w->dcVoltage + PathDrop(w->circuit, w->diodeDrop)) / (std::numbers::sqrt2 * w->voltsPerTurn);
      turns = std::ceil(1.5 * noLoadTurns);
    }
    const std::optional<RectifierFigures> figures =
        galloped ? std::optional(galloped->figures) : SolveRectifier(RectifierInputsAtTurns(*w, *turns));
    if (!figures) {
      unreachable[k] = true;
      continue;
    }
    s.turns = halves * *turns;
    s.voltage = halves * w->voltsPerTurn * *turns;
    s.current = figures->rmsCurrent;
  }
  return next;
}

// The rectifiers of a design worked with the request, at the request's turns.
void AttachRectifiers(const DesignRequest& request, DesignOnCore& design) {
  design.rectifiers.clear();
  const bool wound = design.verdict.passes && design.windingData;
  for (std::size_t k = 0; k < request.secondaries.size(); ++k) {
    const Secondary& s = request.secondaries[k];
    if (!s.dc) continue;
    RectifierOutcome& out = design.rectifiers.emplace_back();
    out.secondary = k;
    out.load = *s.dc;
    const std::optional<RectifierWinding> w = wound ? RectifierWindingOf(request, design, k) : std::nullopt;
    if (w && s.turns && *s.turns > 0) {
      const double turns = *s.turns / Halves(*s.dc);
      out.inputs = RectifierInputsAtTurns(*w, turns);
      if (const std::optional<RectifierFigures> figures = SolveRectifier(out.inputs)) {
        out.turns = turns;
        out.figures = *figures;
      }
    }
    if (wound && !out.turns) design.reachesVoltage = false;
  }
}

bool SameDcWindings(const DesignRequest& a, const DesignRequest& b) {
  for (std::size_t k = 0; k < a.secondaries.size(); ++k) {
    const Secondary& x = a.secondaries[k];
    const Secondary& y = b.secondaries[k];
    if (x.dc && (x.turns != y.turns || x.voltage != y.voltage || x.current != y.current)) return false;
  }
  return true;
}

double DcTurns(const DesignRequest& request) {
  double total = 0;
  for (const Secondary& s : request.secondaries)
    if (s.dc) total += s.turns.value_or(0);
  return total;
}

DesignOnCore WorkWithTurns(const Core& core, const DesignRequest& request, const DesignFactors& factors,
                           WorkedTo worked);

// The method with DC secondaries: each pass designs with the DC secondaries'
// AC figures and winds them for the resistances it finds, until a pass winds
// them as the one before did. Where the passes cycle (a wire step of the
// primary can make 34 turns ask for 33 and 33 for 34), the pass of the most
// turns in the cycle is taken, with its wires. The request that was worked
// comes back in request.
DesignOnCore SolveDcSecondaries(const Core& core, DesignRequest& request) {
  struct Pass {
    DesignRequest request;
    std::vector<bool> unreachable;  // the DC secondaries no turns brought to their voltage
    DesignOnCore design;
  };
  // The turns are worked with the windings laid as the winding data assumes,
  // as the screens work them before any placement check; a placement given
  // places the windings so wound.
  DesignRequest start = request;
  start.fullLoadTurns = false;
  start.placement.reset();
  for (Secondary& s : start.secondaries)
    if (s.dc) s = DcSecondary(*s.dc, request.frequency);
  const auto work = [&core](const DesignRequest& r) {
    return WorkWithTurns(core, r, ComputeDesignFactors(DesignInputsOf(r)), WorkedTo::Drops);
  };
  const auto done = [&](const Pass& pass) {
    DesignRequest worked = pass.request;
    DesignOnCore design = pass.design;
    // A winding no turns bring to its DC voltage has none.
    if (std::find(pass.unreachable.begin(), pass.unreachable.end(), true) != pass.unreachable.end()) {
      for (std::size_t k = 0; k < worked.secondaries.size(); ++k)
        if (pass.unreachable[k]) {
          worked.secondaries[k].turns = 0;
          worked.secondaries[k].voltage = 0;
        }
      design = work(worked);
    }
    AttachRectifiers(worked, design);
    worked.placement = request.placement;
    if (worked.placement && design.verdict.passes) {
      const std::vector<RectifierOutcome> rectifiers = design.rectifiers;
      const bool reaches = design.reachesVoltage;
      design = work(worked);
      design.rectifiers = rectifiers;
      design.reachesVoltage = reaches;
    }
    request = worked;
    return design;
  };
  std::vector<Pass> passes{{start, std::vector<bool>(start.secondaries.size(), false), {}}};
  for (int n = 0;; ++n) {
    Pass& pass = passes.back();
    pass.design = work(pass.request);
    if (!pass.design.verdict.passes || !pass.design.windingData) return done(pass);
    std::vector<bool> unreachable;
    DesignRequest next = Rewound(pass.request, pass.design, unreachable);
    for (std::size_t q = 0; q < passes.size(); ++q) {
      if (!SameDcWindings(passes[q].request, next) || passes[q].unreachable != unreachable) continue;
      std::size_t most = q;
      for (std::size_t j = q + 1; j < passes.size(); ++j)
        if (DcTurns(passes[j].request) > DcTurns(passes[most].request)) most = j;
      return done(passes[most]);
    }
    if (n + 1 >= kMostDcPasses) return done(passes.back());
    passes.push_back({std::move(next), std::move(unreachable), {}});
  }
}

}  // namespace

DesignOnCore WorkDesignOnCore(const Core& core, const DesignRequest& request, const DesignFactors& factors,
                              WorkedTo worked) {
  if (!HasDcSecondaries(request)) return WorkWithTurns(core, request, factors, worked);
  DesignRequest solved = request;
  const DesignOnCore design = SolveDcSecondaries(core, solved);
  if (!request.fullLoadTurns || !design.verdict.passes) return design;
  return RewoundForFullLoad(core, solved, design, worked);
}

namespace {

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

}  // namespace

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
bool WorkedWhole(const Core& core, const DesignRequest& request) {
  // A DC secondary's figures come from the method's passes on the core.
  return IsRing(core) || request.fullLoadTurns || HasDcSecondaries(request);
}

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
