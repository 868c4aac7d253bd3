#include "engine/placement.h"

#include "engine/number_format.h"
#include "engine/precision.h"
#include "engine/value_ranges.h"

namespace engine {

namespace {

// Left free between the bobbin and the core at each of the window's two ends, mm.
constexpr Extended kEndClearance = 1;
constexpr Extended kWindowEnds = 2;
// A turn takes this many real wire diameters along its layer; the layers'
// build-up takes the bare diameter.
constexpr Extended kTurnPitchFactor = 1.3L;

}  // namespace

double UsableHeight(double windowHeight, double bobbinThickness) {
  return static_cast<double>(Extended{windowHeight} - (Extended{bobbinThickness} + kEndClearance) * kWindowEnds);
}

bool BobbinLeavesHeight(double windowHeight, double bobbinThickness) {
  return UsableHeight(windowHeight, bobbinThickness) > 0;
}

// The thinnest bobbin the prompt and the design file take.
bool WindowTakesABobbin(double windowHeight) {
  return BobbinLeavesHeight(windowHeight, RangeOf(RangedValue::Bobbin).low);
}

bool BobbinThicknessFits(double windowHeight, double thickness) {
  return thickness > 0 && BobbinLeavesHeight(windowHeight, thickness);
}

bool PlacementThicknessAccepted(double value) { return value > 0; }

double OfferedRealWireDiameter(double wireDiameter) { return RoundToDecimals(wireDiameter, 3); }

WindingFill ComputeWindingFill(const PlacementInputs& in, double turns, double diameter) {
  const double usableHeight = UsableHeight(in.windowHeight, in.bobbinThickness);
  WindingFill w;
  w.turnsPerLayer = static_cast<double>(usableHeight / (Extended{diameter} * kTurnPitchFactor));
  w.layerCount = static_cast<double>(Extended{turns} / w.turnsPerLayer);
  w.buildUp = static_cast<double>(Extended{w.layerCount} * (Extended{diameter} + in.layerInsulation) +
                                  in.windingInsulation);
  w.fill = static_cast<double>((Extended{w.buildUp} * 100) / in.windowWidth);
  return w;
}

double AddBuildUp(double totalBuildUp, double buildUp) {
  return static_cast<double>(Extended{totalBuildUp} + buildUp);
}

// The bobbin counts once, on top of the windings.
double TotalFillOf(const PlacementInputs& in, double totalBuildUp) {
  return static_cast<double>(((Extended{totalBuildUp} + in.bobbinThickness) * 100) / in.windowWidth);
}

WindowFill ComputeWindowFill(const PlacementInputs& in) {
  WindowFill result;
  result.totalBuildUp = 0;
  result.windings.reserve(in.turns.size());
  for (std::size_t k = 0; k < in.turns.size(); ++k) {
    const WindingFill w = ComputeWindingFill(in, in.turns[k], in.realWireDiameter[k]);
    result.totalBuildUp = AddBuildUp(result.totalBuildUp, w.buildUp);
    result.windings.push_back(w);
  }
  result.totalFill = TotalFillOf(in, result.totalBuildUp);
  return result;
}

bool WindingsOverfillWindow(double totalFill) { return totalFill > 100.0 * (1 + 1e-9); }

}  // namespace engine
