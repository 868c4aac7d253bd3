#include "engine/dc_secondaries.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <map>
#include <numbers>
#include <optional>
#include <utility>
#include <vector>

#include "engine/number_format.h"
#include "engine/rectifier.h"
#include "engine/winding_data.h"

namespace engine {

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

}  // namespace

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

}  // namespace engine
