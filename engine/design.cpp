#include "engine/design.h"

#include <cmath>

namespace engine {

bool FluxDensityAccepted(double Bm) { return Bm > 0; }
bool FrequencyAccepted(double frequency) { return frequency > 0; }
bool LaminationThicknessAccepted(double thickness) { return thickness > 0; }
bool WindingCountAccepted(int count) { return count > 1 && count <= 99; }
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

int PowerBandOf(double bandPower, int previous) {
  if (bandPower > 0 && bandPower <= 10) return 1;
  if (bandPower > 10 && bandPower <= 20) return 2;
  if (bandPower > 20 && bandPower <= 50) return 3;
  if (bandPower > 50 && bandPower <= 100) return 4;
  if (bandPower > 100 && bandPower <= 200) return 5;
  if (bandPower > 200 && bandPower <= 500) return 6;
  if (bandPower > 500) return 7;
  return previous;
}

// Plates up to 0.1 mm stack worse, plates from 0.35 mm better. The limits are
// exact decimals, so a typed 0.1 (whose double lies just above 0.1) and a
// typed 0.35 (just below 0.35) both fall in the middle range. fma gives the
// sign of 10t - 1 and 20t - 7 with a single rounding, which never changes a
// sign, so the comparison is exact for any double t.
double StackingFactorOf(double thickness) {
  if (std::fma(thickness, 10.0, -1.0) <= 0) return 0.7;
  if (std::fma(thickness, 20.0, -7.0) >= 0) return 0.91;
  return 0.85;
}

DesignFactors ComputeDesignFactors(const DesignInputs& in) {
  DesignFactors f;
  const Extended power = in.totalSecondaryPower;
  f.primaryCurrent = static_cast<double>((power * 1.1L) / in.primaryVoltage);

  // The straight line through 10 VA -> 13 VA and 100 VA -> 105 VA.
  f.bandPower = static_cast<double>(((power * 46) / 45) + 25.0L / 9);
  f.powerBand = PowerBandOf(f.bandPower, in.powerBand);
  f.Bm = in.Bm;
  if (IsSteel(in.material) && f.powerBand >= 1 && f.powerBand <= 7)
    f.Bm = inductionTable[static_cast<std::size_t>(in.material)][static_cast<std::size_t>(f.powerBand)];

  // 6 A/mm² up to 10 VA, 2 A/mm² above 200 VA, a straight line in between.
  if (power > 200) {
    f.currentDensity = 2;
  } else if (power < 10) {
    f.currentDensity = 6;
  } else {
    f.currentDensity = static_cast<double>(118.0L / 19 - ((power * 2) / 95));
  }

  if (power < 50) {
    f.windowFillFactor = 0.25;
  } else if (power <= 150) {
    f.windowFillFactor = 0.31;
  } else {
    f.windowFillFactor = 0.36;
  }
  f.stackingFactor = StackingFactorOf(in.laminationThickness);

  f.requiredCoreProduct = static_cast<double>(
      (power * 45) / ((((Extended{in.frequency} * f.Bm) * f.currentDensity) * f.windowFillFactor) *
                      f.stackingFactor));
  return f;
}

Winding ComputeWinding(double voltage, double current, double frequency, double coreArea,
                       double Bm, double currentDensity) {
  Winding w;
  w.turns = static_cast<double>((Extended{voltage} * 2200) / ((Extended{frequency} * coreArea) * Bm));
  // The diameter of a round wire of cross-section I / J mm².
  w.wireDiameter = static_cast<double>(std::sqrt(Extended{current} / currentDensity) * 1.13L);
  if (w.wireDiameter < 0.02) w.wireDiameter = 0.02;
  return w;
}

}  // namespace engine
