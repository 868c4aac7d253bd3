#pragma once
// Every variable of a design, in one record shared by the stages of the
// design cycle on the screens. Values outlive a design cycle: each prompt of
// the next cycle offers them again. The stages fill the engine's records from
// it, call the engine and store its results back here.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/catalogue.h"
#include "engine/core.h"
#include "engine/design.h"
#include "engine/rectifier.h"

// The screens name the shapes and the first offers as the engine does.
using engine::ShapeCode;
using engine::kLaminatedShape;
using engine::kRodShape;
using engine::kArmouredShape;
using engine::kRingShape;
using engine::kStartBobbinThickness;
using engine::kStartLayerInsulation;
using engine::kStartWindingInsulation;

// Per-winding arrays are indexed 1..100 like the windings, one element above
// the most windings a design has; element 0 is unused.
constexpr int kLastWindingElement = engine::kMostWindings + 1;
using WindingArray = std::array<double, kLastWindingElement + 1>;

// Units follow each field; "–" marks a plain number or a choice. Winding 1 is
// the primary, windings 2..windingCount the secondaries.
struct DesignState {
  int materialChoice = 0;           // –, material menu item: 1 Э41,Э43, 2 Э310 plates, 3 Э310 tape,
                                    // 4 other (Bm typed in)
  int windingCount = 0;             // –, number of windings, 2..kMostWindings once entered
  int windingIndex = 0;             // –, loop index over the windings, left at each loop's last one
  double Bm = 0;                    // T, flux density amplitude in the core
  double stackingFactor = 0;        // –, share of the stack that is steel
  double laminationThickness = 0;   // mm, thickness of the core's plates or tape
  double windowFillFactor = 0;      // –, share of the window the copper may fill
  double frequency = 0;             // Hz, mains frequency
  double currentDensity = 0;        // A/mm², in every winding
  double totalSecondaryPower = 0;   // VA, sum of windingPower over the secondaries
  double coreShape = 0;             // –, shape menu item, 1..4: Ш-shaped, rod, armoured tape-wound,
                                    // ring (the only one without a window)
  double coreArea = 0;              // cm², cross-section of the core's active part
  double y = 0;                     // mm, width of the centre limb (window cores)
  double y1 = 0;                    // mm, thickness of the stack (window cores)
  double b = 0;                     // mm, window width, or the ring height of a ring core
  double h = 0;                     // mm, window height (window cores)
  WindingArray realWireDiameter{};  // mm, wire actually used, per winding
  WindingArray turns{};             // –, turns per winding, with their fraction
  WindingArray wireDiameter{};      // mm, calculated wire per winding, >= 0.02
  WindingArray windingPower{};      // VA, voltage × current of each secondary
  WindingArray voltage{};           // V, per winding
  WindingArray current{};           // A, per winding; the primary's is computed
  int catalogueRow = 0;             // –, row of coreCatalogue, 1..193; meaningless for a typed core
  int powerBand = 0;                // –, induction band, 1..7
  int pageRowOffset = 0;            // –, added to a catalogue page's item to give its row
  std::string customCoreType;       // –, type name typed for a non-standard core
  std::string firstDimensionText;   // –, field 1 of the catalogue row, digits and "." only
  std::string windingNumberText;    // –, winding number shown in prompt labels
  double D = 0;                     // mm, outer diameter (ring cores)
  double d = 0;                     // mm, inner diameter (ring cores)
  double requiredCoreProduct = 0;   // cm⁴, smallest core product the design takes
  double bandPower = 0;             // VA, power that selects the induction band
  std::uint8_t lastKey = 0;         // –, last key code read by the design cycle and the screens
                                    // that share it
  bool isCustomCore = false;        // –, the core was typed in, not picked from the catalogue;
                                    // cleared each cycle
  bool placementChecked = false;    // –, the placement check ran this cycle: wide results and
                                    // report
  WindingArray turnsPerLayer{};     // –, turns that fit into one layer, per winding
  WindingArray layerCount{};        // –, layers per winding
  WindingArray windingFill{};       // %, share of the window width per winding
  WindingArray windingBuildUp{};    // mm, radial build-up per winding
  double totalFill = 0;             // %, share of the window width taken by all windings and bobbin
  double totalBuildUp = 0;          // mm, sum of windingBuildUp
  double layerInsulation = 0;       // mm, insulation between layers
  double bobbinThickness = 0;       // mm, bobbin (former) material
  double windingInsulation = 0;     // mm, insulation between windings
  double wrapThickness = 0;         // mm, the insulation round a ring core, its bobbin
  int enamelGrade = 0;              // –, 1 or 2: the enamel the real diameters are of
  double leads = 0;                 // mm, each end's lead of a winding, for the winding sheet
  // A secondary that feeds a rectifier: its circuit (0 none: an AC winding),
  // the DC voltage and current asked and the capacitor; voltage and current
  // then hold the winding's AC figures as the method worked them, and
  // rectifierTurns its turns N (of one half for the centre tap), 0 when no
  // number of turns reaches the DC voltage.
  std::array<int, 101> rectifierCircuit{};  // –, kNoRectifier or 1 + engine::RectifierCircuit
  WindingArray dcVoltage{};         // V DC
  WindingArray dcCurrent{};         // A DC
  WindingArray capacitance{};       // µF
  WindingArray rectifierTurns{};    // –, whole
  double diodeDrop = 0;             // V, one conducting diode's drop, for every rectifier

  friend bool operator==(const DesignState&, const DesignState&) = default;
};

inline constexpr int kNoRectifier = 0;

// The DC load of secondary i, nothing for an AC winding.
std::optional<engine::DcLoad> DcLoadOf(int i);
// Secondary i made to feed a rectifier, or (nothing) an AC winding again.
void SetDcLoad(int i, const std::optional<engine::DcLoad>& load);
// True when some secondary of the design feeds a rectifier.
bool HasDcSecondaries();

// The program's one design; ResetProgramState clears it with the rest of the
// program-wide variables.
extern DesignState designState;

// The first offers of the prompts (engine/design.h).
void SetDesignDefaults();

// The design state's core as the engine takes it, and the core's dimensions
// and cross-section stored back.
engine::Core CurrentCore();
void StoreCore(const engine::Core& core);

// Runs body(i) with designState.windingIndex = i for i = first..last in
// increasing order, and leaves windingIndex at last, where the later stages
// expect it.
void ForEachWinding(int first, int last, const std::function<void(int)>& body);
