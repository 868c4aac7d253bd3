#include "engine/design.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

bool FluxDensityAccepted(double Bm) { return Bm > 0; }
bool FrequencyAccepted(double frequency) { return frequency > 0; }
bool LaminationThicknessAccepted(double thickness) { return thickness > 0; }
bool WindingCountAccepted(int count) { return count > 1 && count <= kMostWindings; }
bool PrimaryVoltageAccepted(double voltage) { return voltage > 0; }

double WindingPower(double voltage, double current) {
  return static_cast<double>(Extended{voltage} * current);
}

double AddPower(double total, double power) { return static_cast<double>(Extended{total} + power); }

double TotalSecondaryPower(const std::vector<Secondary>& secondaries) {
  double total = 0;
  for (const Secondary& secondary : secondaries)
    total = AddPower(total, WindingPower(secondary.voltage, secondary.current));
  return total;
}

namespace {

// The primary carries the secondaries' power and a tenth more for the
// transformer's own losses.
constexpr Extended kPrimaryPowerFactor = 1.1L;
// The band power is the straight line through 10 VA -> 13 VA and
// 100 VA -> 105 VA: P·46/45 + 25/9.
constexpr Extended kBandPowerRise = 46;
constexpr Extended kBandPowerRun = 45;
constexpr Extended kBandPowerOffset = 25.0L / 9;  // VA
// The upper ends of flux density bands 1..6 in band power, VA; band 7 lies
// above the last. Every band takes its upper end and not its lower one.
constexpr std::array<Extended, 6> kBandEdges{10, 20, 50, 100, 200, 500};
// The current density is 6 A/mm² below the first power and 2 A/mm² above
// the second, VA.
constexpr double kDensityFirstPower = 10;
constexpr double kDensityLastPower = 200;
constexpr double kLightDensity = 6;  // A/mm²
constexpr double kHeavyDensity = 2;  // A/mm²
// The straight line between the two ends: J = 118/19 - P·2/95, written as its
// fall over the span and its value at 0 VA. Each is one exact quotient, so the
// line gives the same bits as those fractions.
constexpr Extended kDensityFall = Extended{kLightDensity} - kHeavyDensity;  // A/mm²
constexpr Extended kDensitySpan = Extended{kDensityLastPower} - kDensityFirstPower;  // VA
constexpr Extended kDensityAtNoPower =
    (Extended{kLightDensity} * kDensityLastPower - Extended{kHeavyDensity} * kDensityFirstPower) / kDensitySpan;
static_assert(kDensityAtNoPower == 118.0L / 19 && kDensityFall / kDensitySpan == 2.0L / 95);
// The window fill factor is 0.25 below the first power, 0.31 up to and
// including the second, 0.36 above, VA.
constexpr double kFillFirstPower = 50;
constexpr double kFillLastPower = 150;
constexpr double kLightFill = 0.25;
constexpr double kMiddleFill = 0.31;
constexpr double kHeavyFill = 0.36;
// The share of the stack that is steel: thin plates, the middle range, thick.
constexpr double kThinStacking = 0.7;
constexpr double kMiddleStacking = 0.85;
constexpr double kThickStacking = 0.91;
// The constant of the required core product, 45P / (f·Bm·J·kf·ks) cm⁴.
constexpr Extended kCoreProductConstant = 45;
// The turns of a winding, U·2200 / (f·Bm·S) with S in cm²: a sine wave's
// U = 4.44·f·N·Bm·S, S in m², gives 10⁴ / 4.44 ≈ 2252, taken as 2200.
constexpr Extended kTurnsConstant = 2200;
// The diameter of a round wire of cross-section A is √(4A/π) = 1.13·√A.
constexpr Extended kRoundWireFactor = 1.13L;
// No wire thinner than this, mm, however small its current.
constexpr double kThinnestWire = 0.02;

}  // namespace

int PowerBandOf(double bandPower, int previous) {
  Extended lower = 0;
  for (std::size_t band = 0; band < kBandEdges.size(); ++band) {
    if (bandPower > lower && bandPower <= kBandEdges[band]) return static_cast<int>(band) + 1;
    lower = kBandEdges[band];
  }
  if (bandPower > lower) return static_cast<int>(kBandEdges.size()) + 1;
  return previous;
}

// Plates up to 0.1 mm stack worse, plates from 0.35 mm better. The limits are
// exact decimals, so a typed 0.1 (whose double lies just above 0.1) and a
// typed 0.35 (just below 0.35) both fall in the middle range. fma gives the
// sign of 10t - 1 and 20t - 7 with a single rounding, which never changes a
// sign, so the comparison is exact for any double t.
double StackingFactorOf(double thickness) {
  if (std::fma(thickness, 10.0, -1.0) <= 0) return kThinStacking;
  if (std::fma(thickness, 20.0, -7.0) >= 0) return kThickStacking;
  return kMiddleStacking;
}

DesignFactors ComputeDesignFactors(const DesignInputs& in) {
  DesignFactors f;
  const Extended power = in.totalSecondaryPower;
  f.primaryCurrent = static_cast<double>((power * kPrimaryPowerFactor) / in.primaryVoltage);

  f.bandPower = static_cast<double>(((power * kBandPowerRise) / kBandPowerRun) + kBandPowerOffset);
  f.powerBand = PowerBandOf(f.bandPower, in.powerBand);
  f.Bm = in.Bm;
  if (IsSteel(in.material) && f.powerBand >= 1 && f.powerBand <= 7)
    f.Bm = inductionTable[static_cast<std::size_t>(in.material)][static_cast<std::size_t>(f.powerBand)];

  // Chosen, or 6 A/mm² up to 10 VA, 2 A/mm² above 200 VA, a straight line
  // in between.
  if (in.currentDensity) {
    f.currentDensity = *in.currentDensity;
  } else if (power > kDensityLastPower) {
    f.currentDensity = kHeavyDensity;
  } else if (power < kDensityFirstPower) {
    f.currentDensity = kLightDensity;
  } else {
    f.currentDensity = static_cast<double>(kDensityAtNoPower - ((power * kDensityFall) / kDensitySpan));
  }

  if (power < kFillFirstPower) {
    f.windowFillFactor = kLightFill;
  } else if (power <= kFillLastPower) {
    f.windowFillFactor = kMiddleFill;
  } else {
    f.windowFillFactor = kHeavyFill;
  }
  f.stackingFactor = StackingFactorOf(in.laminationThickness);

  f.requiredCoreProduct = static_cast<double>(
      (power * kCoreProductConstant) / ((((Extended{in.frequency} * f.Bm) * f.currentDensity) * f.windowFillFactor) *
                      f.stackingFactor));
  return f;
}

double LargestPowerOfCoreProduct(double coreProduct, const DesignInputs& in, double Bm) {
  const double density = in.currentDensity.value_or(std::max(kLightDensity, kHeavyDensity));
  const double fill = std::max({kLightFill, kMiddleFill, kHeavyFill});
  const double stacking = std::max({kThinStacking, kMiddleStacking, kThickStacking});
  return static_cast<double>(Extended{coreProduct} * in.frequency * Bm * density * fill * stacking /
                             kCoreProductConstant);
}

std::vector<double> DesignFactorSteps() {
  std::vector<double> steps;
  // The band power's straight line solved for the power at each band edge.
  for (const Extended bandEdge : kBandEdges)
    steps.push_back(static_cast<double>((bandEdge - kBandPowerOffset) * kBandPowerRun / kBandPowerRise));
  for (const double power : {kDensityFirstPower, kDensityLastPower, kFillFirstPower, kFillLastPower})
    steps.push_back(power);
  std::sort(steps.begin(), steps.end());
  return steps;
}

Winding ComputeWinding(double voltage, double current, double frequency, double coreArea,
                       double Bm, double currentDensity) {
  Winding w;
  w.turns = static_cast<double>((Extended{voltage} * kTurnsConstant) / ((Extended{frequency} * coreArea) * Bm));
  // The diameter of a round wire of cross-section I / J mm².
  w.wireDiameter = static_cast<double>(std::sqrt(Extended{current} / currentDensity) * kRoundWireFactor);
  if (w.wireDiameter < kThinnestWire) w.wireDiameter = kThinnestWire;
  return w;
}

}  // namespace engine
