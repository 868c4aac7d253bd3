#pragma once
// A secondary that feeds a rectifier and a reservoir capacitor, solved in its
// periodic steady state:
//
//   source      e(t) = √2·U0·sin(ωt), ω = 2πf, U0 the winding's no-load RMS
//               voltage (of one half for the centre tap), behind R_s
//   diodes      ideal switches with a constant drop: V_d = 2·V_F in the
//               bridge's path, V_F in the centre tap's and the half-wave's
//   load        C in parallel with R_L = V_DC / I_DC
//   conducting  C·dv/dt = (|e| − V_d − v)/R_s − v/R_L   (e > 0 only, half-wave)
//   blocking    C·dv/dt = −v/R_L
//
// Both pieces are linear, so each is solved exactly: the blocking capacitor
// decays as v·exp(−Δθ/(ωR_L·C)); the conducting one follows the source seen
// through R_s ∥ R_L, a sinusoid plus exp(−Δθ/(ω·C·R_s∥R_L)). The moments the
// diodes start and stop are roots of those closed forms, and the capacitor's
// voltage at the rectified source's zero is the root of one period's map less
// itself, each found to the last bits of a long double: a period changes that
// voltage by far less than 1e-9 V, which a light load on a large capacitor
// needs for the diodes' charge to match the load's. Every figure is an exact
// integral of the closed forms over that period. Leakage inductance, the
// diodes' resistance and recovery, the capacitor's series resistance and the
// mains' own impedance are left out.
#include <optional>

namespace engine {

enum class RectifierCircuit {
  Bridge,     // four diodes, two conduct at a time
  CentreTap,  // a winding of two equal halves, a diode each
  HalfWave,   // one diode
};

// The ranges a user may give; the model itself takes any positive capacitor
// and any drop from 0.
constexpr double kLeastCapacitance = 1;          // µF
constexpr double kMostCapacitance = 1'000'000;   // µF
constexpr double kLeastDiodeDrop = 0;            // V
constexpr double kMostDiodeDrop = 3;             // V
constexpr double kStartDiodeDrop = 0.8;          // V, a silicon diode near its rated current
constexpr double kStartCapacitance = 1000;       // µF, the screens' first offer
// A turn search that would pass this many turns has none.
constexpr double kMostRectifierTurns = 1e9;

// What a user asks of a secondary that feeds a rectifier: the DC voltage and
// current at full load after the circuit and its reservoir capacitor.
struct DcLoad {
  RectifierCircuit circuit = RectifierCircuit::Bridge;
  double voltage = 0;                  // V DC at full load
  double current = 0;                  // A DC
  double capacitance = 0;              // µF
  double diodeDrop = kStartDiodeDrop;  // V, V_F of one diode

  friend bool operator==(const DcLoad&, const DcLoad&) = default;
};

struct RectifierInputs {
  RectifierCircuit circuit = RectifierCircuit::Bridge;
  double noLoadVoltage = 0;             // V RMS, U0
  double sourceResistance = 0;          // Ω, R_s
  double frequency = 0;                 // Hz
  double capacitance = 0;               // µF
  double diodeDrop = kStartDiodeDrop;   // V, V_F of one diode
  double loadResistance = 0;            // Ω, R_L; +∞ for no load
};

struct RectifierFigures {
  double dcVoltage = 0;               // V, the capacitor's mean voltage
  // A, the diodes' mean current: V_DC / R_L, as a steady state has it.
  double dcCurrent = 0;
  double ripple = 0;                  // V, peak to peak
  // A RMS of the winding: the bridge's alternating current, one half's for the
  // centre tap, the half-wave's with its DC part.
  double rmsCurrent = 0;
  double peakCurrent = 0;             // A, of a pulse
  double conductionAngle = 0;         // degrees of the mains period, one pulse
  double rating = 0;                  // VA, U0·I_rms; both halves, 2·U0·I_rms, for the centre tap
  // V, the ideal circuit's: √2·U0 for the bridge, 2·√2·U0 for the other two.
  double diodeReverseVoltage = 0;
  double capacitorRippleCurrent = 0;  // A RMS
  double noLoadDcVoltage = 0;         // V, √2·U0 less the path's drop, not below 0
};

// The drop of the conducting path: 2·V_F for the bridge, V_F otherwise.
double PathDrop(RectifierCircuit circuit, double diodeDrop);

// R_L of a DC load: V / I, +∞ for no current.
double LoadResistance(double dcVoltage, double dcCurrent);

// The steady state; a source whose peak is not above the path's drop gives
// 0 V and no current. Nothing for a negative or non-finite U0, a drop below
// 0, or a resistance, frequency or capacitor that is not above 0 and finite
// (R_L may be +∞).
std::optional<RectifierFigures> SolveRectifier(const RectifierInputs& inputs);

// R_s of N turns as the winding data gives it, its wire and mean turn held:
// fixed + perTurn·N + perTurnSquared·N². The winding's own resistance is
// perTurn·N; the primary seen through N turns, R_primary·(N/N₁)², is
// perTurnSquared = R_primary/N₁².
struct SourceResistanceModel {
  double fixed = 0;            // Ω
  double perTurn = 0;          // Ω per turn
  double perTurnSquared = 0;   // Ω per turn²
};

double SourceResistance(const SourceResistanceModel& model, double turns);

// A DC secondary as the method hands it over for one pass: N counts the
// turns of the winding, of one half for the centre tap.
struct RectifierWinding {
  RectifierCircuit circuit = RectifierCircuit::Bridge;
  double voltsPerTurn = 0;             // V RMS per turn at no load
  SourceResistanceModel sourceResistance;
  double frequency = 0;                // Hz
  double capacitance = 0;              // µF
  double diodeDrop = kStartDiodeDrop;  // V
  double dcVoltage = 0;                // V, asked at full load
  double dcCurrent = 0;                // A, asked
};

// The rectifier of the winding wound with N turns.
RectifierInputs RectifierInputsAtTurns(const RectifierWinding& winding, double turns);

// The fewest whole turns N whose V_DC at full load is at least the asked
// V_DC; 0 for a winding asked 0 V; nothing when no number of turns reaches
// it, or for inputs SolveRectifier refuses, volts per turn not above 0 or
// resistance coefficients below 0. V_DC(N) is taken to rise with N and, where
// R_s grows with N², to fall past one peak: the search doubles its step from
// the no-load bound until V_DC passes the asked voltage or falls, then halves
// back to the fewest turns. It ends because V_DC < R_L·√2·U0·(2/π)/R_s
// (full-wave; 1/π half-wave) bounds every N, and at kMostRectifierTurns.
std::optional<double> RectifierTurns(const RectifierWinding& winding);

}  // namespace engine
