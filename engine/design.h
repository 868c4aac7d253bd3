#pragma once
// The sizing of a design, in the order the design runs it:
//
//   DesignInputs ──ComputeDesignFactors──▶ DesignFactors   (core-independent)
//   Core + DesignFactors ──CheckCore──▶ CoreVerdict        (engine/core_check.h)
//   Core + DesignFactors + a winding ──ComputeWinding──▶ Winding
//   PlacementInputs ──ComputeWindowFill──▶ WindowFill      (engine/placement.h)
//   WindingDataInputs ──ComputeWindingData──▶ WindingData  (engine/winding_data.h)
//
// Built on these, for the command line's questions:
//   a secondary under full load, turns for full load       (engine/load_regulation.h)
//   Core + DesignRequest ──WorkDesignOnCore──▶ DesignOnCore (engine/core_advice.h)
//   the largest load a core carries                         (engine/capacity.h,
//                                                            engine/load_search.h)
//
// Winding 1 is the primary, the others the secondaries. Every function is
// pure: it reads its arguments only.
#include <optional>
#include <vector>

#include "engine/precision.h"
#include "engine/rectifier.h"
#include "engine/steels.h"

namespace engine {

// A design has one primary and at most 98 secondaries.
constexpr int kMostWindings = 99;
constexpr int kMostSecondaries = kMostWindings - 1;

// What the prompts offer first, before the user has typed anything.
constexpr int kStartWindingCount = 2;
constexpr double kStartBm = 1.5;                  // T
constexpr double kStartFrequency = 50;            // Hz
constexpr double kStartLaminationThickness = 0.2; // mm
constexpr double kStartPrimaryVoltage = 220;      // V
constexpr double kStartBobbinThickness = 1.0;     // mm
constexpr double kStartLayerInsulation = 0.1;     // mm
constexpr double kStartWindingInsulation = 0.5;   // mm
constexpr double kStartWrapThickness = 0.5;       // mm, round a ring core
constexpr double kStartLeadLength = 150;          // mm, each end of a winding

// What the prompts take beyond a number not below 0; the secondary voltages
// and currents take any such number, 0 included.
bool FluxDensityAccepted(double Bm);
bool FrequencyAccepted(double frequency);
bool LaminationThicknessAccepted(double thickness);
// The field has two digits, so the interactive count stays below 100 by itself.
bool WindingCountAccepted(int count);
bool PrimaryVoltageAccepted(double voltage);

// A secondary's power, voltage × current, in VA.
double WindingPower(double voltage, double current);
// The sum of the secondaries' powers so far with one more added, in VA.
double AddPower(double total, double power);
// The total of the secondaries given, summed in their order.
struct Secondary {
  Secondary() = default;
  Secondary(double voltage, double current) : voltage(voltage), current(current) {}

  double voltage = 0;  // V RMS
  double current = 0;  // A RMS
  // A secondary that feeds a rectifier: its voltage and current above are
  // then the winding's AC figures, U0 and I_rms, as the method last worked
  // them (engine/core_advice.h), and turns its whole turns.
  std::optional<DcLoad> dc;
  std::optional<double> turns;
};
double TotalSecondaryPower(const std::vector<Secondary>& secondaries);

struct DesignInputs {
  MaterialCode material = 0;        // –, material menu item, 1..4
  double Bm = 0;                    // T: typed for kOtherMaterial, else the value before the
                                    // design (kept when no band applies)
  double frequency = 0;             // Hz
  double laminationThickness = 0;   // mm, plates or tape
  double primaryVoltage = 0;        // V
  double totalSecondaryPower = 0;   // VA
  int powerBand = 0;                // –, the band before the design, kept when no power selects one
  // A/mm², chosen for every winding instead of the one the power gives.
  std::optional<double> currentDensity;
};

// Where a current density sized for a temperature rise met its range.
enum class DensityBound {
  None,  // the rise is reached inside the range
  Low,   // even the least density runs hotter than the rise
  High,  // even the largest density runs cooler
};

struct DesignFactors {
  double primaryCurrent = 0;        // A: the secondaries' power plus 10 % over the primary voltage
  double bandPower = 0;             // VA, the power that selects the induction band
  int powerBand = 0;                // –, 1..7
  double Bm = 0;                    // T, flux density amplitude in the core
  double currentDensity = 0;        // A/mm², in every winding: the chosen one, else by the power
  double windowFillFactor = 0;      // –, share of the window the copper may fill
  double stackingFactor = 0;        // –, share of the stack that is steel
  double requiredCoreProduct = 0;   // cm⁴, the smallest core product that carries the design
  // Sized on one core for a temperature rise (engine/core_advice.h): the
  // current density is the one found, and the bound it met.
  bool sizedForRise = false;
  DensityBound densityBound = DensityBound::None;
};

// Flux density band of a power, 1..7 (up to 10, 20, 50, 100, 200, 500 VA and
// above); previous when the power selects none.
int PowerBandOf(double bandPower, int previous);
// Share of the stack that is steel, by the lamination thickness in mm.
double StackingFactorOf(double thickness);
DesignFactors ComputeDesignFactors(const DesignInputs& inputs);

// The largest power a core product carries at this flux density whatever
// the power: the required product 45P / (f·Bm·J·kf·ks) solved for P with the
// current density, the window fill factor and the stacking factor at the
// largest the design's rules give (the given current density when there is
// one), in VA.
double LargestPowerOfCoreProduct(double coreProduct, const DesignInputs& inputs, double Bm);

// The secondaries' total powers, in VA, at which a design factor changes its
// rule: the flux density bands (band power 10, 20, 50, 100, 200 and 500 VA),
// the current density (10 and 200 VA) and the window fill factor (50 and
// 150 VA). Between two of them every factor is constant or a straight line
// in the power, so the required core product grows with the power; across
// them it may fall. Ascending.
std::vector<double> DesignFactorSteps();

// One winding's turns and wire.
struct Winding {
  double turns = 0;         // –, with their fraction; the screens show whole turns
  double wireDiameter = 0;  // mm, of a round wire carrying the current at the density, >= 0.02
};

// frequency in Hz, coreArea in cm², Bm in T, currentDensity in A/mm².
Winding ComputeWinding(double voltage, double current, double frequency, double coreArea,
                       double Bm, double currentDensity);

}  // namespace engine
