#pragma once
// A design worked through on one core to what a winder needs to know before
// buying it: whether the core check passes, whether the windings fit into
// its window or through its hole, how far the secondaries sag at full load
// and what the copper loses. The command line's adviser runs it on every
// catalogue core, the capacity search (engine/capacity.h) on one core at
// many loads.
#include <cstddef>
#include <optional>
#include <vector>

#include "engine/core.h"
#include "engine/core_check.h"
#include "engine/design.h"
#include "engine/heat.h"
#include "engine/placement.h"
#include "engine/rectifier.h"
#include "engine/value_ranges.h"
#include "engine/winding_data.h"

namespace engine {

// Everything of a design but its core.
struct DesignRequest {
  MaterialCode material = 1;      // –, 1..4
  double Bm = 0;                  // T, typed for kOtherMaterial
  double frequency = 0;           // Hz
  double laminationThickness = 0; // mm
  double primaryVoltage = 0;      // V
  std::vector<Secondary> secondaries;
  std::optional<double> currentDensity;  // A/mm², chosen instead of the power's; kept at every load
  // K: instead of a current density, the one at which the design runs this
  // much above the ambient on its core (SizeForRise); needs steel.
  std::optional<double> rise;
  // Without it a window core is wound as the winding data assumes
  // (AssumedPlacement) and a ring of each winding's assumed overall diameter.
  std::optional<GivenPlacement> placement;
  // Without it the design has a core mass but no core loss, efficiency or rise.
  std::optional<SteelData> steel;
  double ambient = kStartAmbient;  // °C
  // Every secondary wound with its whole turns for full load instead of the
  // design's: the fill, the winding data, the drops and the heat are those of them.
  bool fullLoadTurns = false;
  // A: the capacity search tries no load at which a secondary's current is
  // above it; nothing bounds it without.
  std::optional<double> largestCurrent;
};

// The design inputs of a request: the flux density is the first offer of
// its prompt unless it is typed, as before any design.
DesignInputs DesignInputsOf(const DesignRequest& request);
// The request with every secondary current multiplied by load.
DesignRequest AtLoad(const DesignRequest& request, double load);

// The windings of a design on a core: the primary with the computed current,
// then the secondaries.
std::vector<ComputedWinding> ComputeWindings(const Core& core, const DesignRequest& request,
                                             const DesignFactors& factors);

// A secondary that feeds a rectifier, as it enters the method before a
// pass has wound it, on mains of this frequency (Hz): the no-load voltage
// that could give its DC voltage (both halves for the centre tap) and the
// winding's current of a typical small transformer's source (its DC current
// without a load resistance).
Secondary DcSecondary(const DcLoad& load, double frequency);

// A DC secondary as the method wound it on the core.
struct RectifierOutcome {
  std::size_t secondary = 0;  // its place among the secondaries, 0 the first
  DcLoad load;
  // N, of one half for the centre tap (wound as 2N with its tap at N);
  // nothing when no number of turns reaches the DC voltage, or when the core
  // left no pass to wind it (rejected, or no window height for the bobbin).
  std::optional<double> turns;
  RectifierInputs inputs;    // at N: U0, R_s and the rest
  RectifierFigures figures;  // at N, full load
};

struct DesignOnCore {
  DesignFactors factors;
  CoreVerdict verdict;
  // The rest only for a core that passes the check.
  std::vector<ComputedWinding> windings;  // primary first; for full load, as rewound
  // For full load: false when some secondary reaches its rated voltage with
  // no number of turns, and then the rest is of the design's own turns.
  bool reachesVoltage = true;
  // %: a window core's total fill by the placement check, nothing when the
  // bobbin leaves no window height; a ring's hole fill (RingHoleFill).
  std::optional<double> fillPercent;
  bool fits = false;  // up to 100 % of a window, 40 % of a hole
  // What the fill leaves for the winding data: a window core's windings as
  // placed, mm; a ring's windings' build-up (RingBuildUp), mm.
  std::optional<PlacedWindings> placedWindings;
  double ringBuildUp = 0;
  std::optional<WindingData> windingData;
  // %, of the secondaries rated above 0 V the drop farthest from 0, with its
  // sign (negative: above the rated voltage); nothing without one.
  std::optional<double> largestDropPercent;
  // With the winding data: the core's mass, and with steel data its loss,
  // the efficiency and the temperature rise.
  std::optional<HeatFigures> heat;
  // Every DC secondary of the request, in order; reachesVoltage is false
  // when one of them has no turns that reach its DC voltage.
  std::vector<RectifierOutcome> rectifiers;
};

// A DC secondary is wound for its DC voltage at full load: in the winding
// data its turns for full load are its own, none when no turns reach it.
void KeepDcTurns(const std::vector<Secondary>& secondaries, WindingData& data);

// True when some secondary feeds a rectifier. Such a design depends on the
// core through the windings' resistance: WorkDesignOnCore works its design
// factors itself, pass by pass, and ignores any given.
bool HasDcSecondaries(const DesignRequest& request);

// The current densities a design sized for a rise may take, A/mm²: those a
// design file may state.
constexpr double kLeastRiseDensity = RangeOf(RangedValue::CurrentDensity).low;
constexpr double kMostRiseDensity = RangeOf(RangedValue::CurrentDensity).high;
// The share within which the density found lies below the one that runs hotter.
constexpr double kRiseDensityTolerance = 1e-3;

// The design factors of a request on a core: without a rise those of its
// inputs (ComputeDesignFactors), with one those of the current density that
// sizes it for the rise there: the largest, within kRiseDensityTolerance,
// whose design (with the copper at its working temperature, and for full
// load wound with those turns) runs at most the rise above the ambient,
// kept within kLeastRiseDensity to kMostRiseDensity and the bound met said.
// The rise goes in steps where a wire steps to the next size, so the
// density found is where the rise crosses it once; at a step the rise may
// lie below it. A core the check rejects whatever the density is sized
// at the least.
DesignFactors FactorsOnCore(const Core& core, const DesignRequest& request);

// How far a design is worked: the fill alone leaves the winding data and
// the drops out, unless the turns for full load need them.
enum class WorkedTo { Fill, Drops };
DesignOnCore WorkDesignOnCore(const Core& core, const DesignRequest& request,
                              WorkedTo worked = WorkedTo::Drops);
// The same with the request's design factors already computed: for a
// request with a rise, those of FactorsOnCore on this core, which factors
// not sized for a rise are worked into first.
DesignOnCore WorkDesignOnCore(const Core& core, const DesignRequest& request, const DesignFactors& factors,
                              WorkedTo worked = WorkedTo::Drops);
// The same at the request's turns: its DC secondaries wound as it gives
// them, as each pass of the method for them asks.
DesignOnCore WorkWithTurns(const Core& core, const DesignRequest& request, const DesignFactors& factors,
                           WorkedTo worked);
// A design worked to its fill carried on to its winding data, heat and
// drops, as though worked to them at once; nothing for one worked to them.
void WorkOnToDrops(const Core& core, const DesignRequest& request, DesignOnCore& design);

// A design worked with its own turns (own, with its winding data) rewound
// for full load, as WorkDesignOnCore with fullLoadTurns gives it: every
// secondary wound with its turns settled with all of them wound so
// (SettleFullLoadTurns), the winding data, the heat and the drops worked
// for them whatever worked asks; own itself without winding data, own
// marked when no turns reach the voltage or they do not settle.
DesignOnCore RewoundForFullLoad(const Core& core, const DesignRequest& request, const DesignOnCore& own,
                                WorkedTo worked = WorkedTo::Drops);
// own's winding data given the turns for full load settled in place of
// those of each secondary alone.
void SettleOwnFullLoadTurns(const Core& core, const DesignRequest& request, DesignOnCore& own);

// What keeps a core from carrying a design, the first of them that holds:
// the core product (none without a cross-section), the core's proportions,
// a window that leaves no turn a length, for full load a secondary that no
// number of turns brings to its voltage, the fill, a full-load voltage more
// than the largest drop allowed away from the rated one, below or above it,
// a temperature rise above the largest one allowed (or none known where one
// is).
enum class CoreShortfall { None, Product, Proportion, Fill, Voltage, Drop, Heat };
CoreShortfall ShortfallOf(const DesignOnCore& design, std::optional<double> maxDropPercent,
                          std::optional<double> maxRise = std::nullopt);

}  // namespace engine
