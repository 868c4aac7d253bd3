/*
 * Works out how much room transformer windings take, in a rectangular core window and in the hole
 * of a ring core. The window is figured two ways: with fractional turns and layers, which gives a
 * smooth fill percentage, and with whole turns and layers, which also settles whether the windings
 * fit. The ring is figured layer by layer, since each layer narrows the hole left for the next.
 * Windings are taken in input order, and the turns and wire diameters are parallel lists, so every
 * winding needs an entry in both.
 */
#include "engine/placement.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/load_regulation.h"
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

// A window 40 high with a 1.5 bobbin leaves 40 - (1.5 + 1) * 2 = 35. The result may be zero or
// negative; BobbinLeavesHeight tests for that.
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

// The sign is tested apart because a negative thickness would add to the usable height and pass.
bool BobbinThicknessFits(double windowHeight, double thickness) {
  return thickness > 0 && BobbinLeavesHeight(windowHeight, thickness);
}

bool PlacementThicknessAccepted(double value) { return value > 0; }

double OfferedRealWireDiameter(double wireDiameter) { return RoundToDecimals(wireDiameter, 3); }

// Divides by the usable height through turnsPerLayer, so that height must be above zero. A height
// of 35 and wire of 0.5 give 35 / 0.65 = 53.8 turns a layer, not rounded down.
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

// The sum is rounded to a double at every step, so adding windings one by one through this gives
// the same total as ComputeWindowFill.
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

// The margin lets a fill that is 100 on paper pass despite rounding: the limit is about
// 100.0000001.
bool WindingsOverfillWindow(double totalFill) { return totalFill > 100.0 * (1 + 1e-9); }

bool EnamelGradeAccepted(int grade) { return grade == 1 || grade == 2; }

namespace {

// A pitch factor of 1.3 on decimal sizes makes a layer that holds exactly
// 100 turns on paper come out a hair below; the whole turns allow for that.
double WholeTurnsOfLayer(Extended turns) {
  return static_cast<double>(std::floor(turns * (1 + 1e-9L)));
}

}  // namespace

WholeLayers WindowWholeLayers(double usableHeight, double realWireDiameter, double wholeTurns,
                              double layerInsulation, double windingInsulation) {
  WholeLayers w;
  // The maximum with 0 keeps a bobbin that leaves no height from giving a negative count.
  w.turnsPerLayer = std::max(0.0, WholeTurnsOfLayer(Extended{usableHeight} / (Extended{realWireDiameter} * 1.3L)));
  if (wholeTurns > 0 && !(w.turnsPerLayer >= 1)) {
    w.everyTurnLaid = false;
  } else if (wholeTurns > 0) {
    // For 250 turns at 100 a layer this gives 3 layers, the last holding 250 - 2 * 100 = 50; for
    // 200 turns it gives 2, the last full with 100.
    w.wholeLayers = std::ceil(wholeTurns / w.turnsPerLayer);
    w.lastLayerTurns = wholeTurns - (w.wholeLayers - 1) * w.turnsPerLayer;
  }
  w.build = static_cast<double>(Extended{w.wholeLayers} * (Extended{realWireDiameter} + layerInsulation) +
                                windingInsulation);
  return w;
}

// Ring windings already list their layers, as these differ in turns. Window windings hold only
// counts, expanded here: 3 layers of 100 with 50 in the last give 100, 100, 50. Zero layers must
// return early, since back() needs an element.
std::vector<double> LayerTurns(const WholeLayers& layers) {
  if (!layers.layerTurns.empty() || layers.wholeLayers == 0) return layers.layerTurns;
  std::vector<double> turns(static_cast<std::size_t>(layers.wholeLayers), layers.turnsPerLayer);
  turns.back() = layers.lastLayerTurns;
  return turns;
}

WholeLayerFill ComputeWholeLayerFill(const PlacementInputs& in) {
  WholeLayerFill result;
  const double usableHeight = UsableHeight(in.windowHeight, in.bobbinThickness);
  Extended build = in.bobbinThickness;
  bool everyTurnLaid = true;
  for (std::size_t k = 0; k < in.turns.size(); ++k) {
    const WholeLayers& w = result.windings.emplace_back(WindowWholeLayers(
        usableHeight, in.realWireDiameter[k], WholeTurns(in.turns[k]), in.layerInsulation, in.windingInsulation));
    build += w.build;
    everyTurnLaid = everyTurnLaid && w.everyTurnLaid;
  }
  result.totalFill = static_cast<double>(build * 100 / in.windowWidth);
  // The fill alone is not enough: turns that found no layer are not in the build-up.
  result.fits = everyTurnLaid && !WindingsOverfillWindow(result.totalFill);
  return result;
}

bool WrapThicknessFits(double innerDiameter, double thickness) {
  return thickness > 0 && innerDiameter - 2 * thickness > 0;
}

// The bare core section has the perimeter (outer - inner) + 2 * height. Each of its four sides
// grows by twice the distance to the wire's centre, hence the 8. For 60, 40 and 20 with build 1
// and wire 1: 20 + 40 + 8 * 1.5 = 72.
double RingLayerMeanTurn(double outerDiameter, double innerDiameter, double height, double build,
                         double realWireDiameter) {
  return static_cast<double>((Extended{outerDiameter} - innerDiameter) + 2 * Extended{height} +
                             8 * (Extended{build} + Extended{realWireDiameter} / 2));
}

// Compares areas, not diameters: a hole of 40 with 20 left free is 75 percent full.
double RingHoleFillOf(double innerDiameter, double freeDiameter) {
  const Extended share = Extended{freeDiameter} / innerDiameter;
  return static_cast<double>((1 - share * share) * 100);
}

RingFill ComputeRingFill(const RingPlacementInputs& in) {
  RingFill result;
  const double d = in.innerDiameter;
  // Stops at 0, as the square of a negative diameter would count as free area.
  const auto freeOf = [d](double build) { return std::max(0.0, static_cast<double>(d - 2 * Extended{build})); };
  // Carried through all windings, so each starts on top of the one before.
  double build = in.wrapThickness;
  bool everyTurnLaid = true;
  for (std::size_t k = 0; k < in.turns.size(); ++k) {
    const double wire = in.realWireDiameter[k];
    const double before = build;
    RingWindingFill& w = result.windings.emplace_back();
    // A layer lies along the hole's circumference at the diameter of its
    // wire's centre.
    const auto turnsOfLayer = [&] {
      // With a hole of 40, build 1 and wire 1 the centres lie on a diameter of 37, and pi * 37 /
      // 1.3 gives 89 whole turns.
      return std::max(0.0, WholeTurnsOfLayer(std::numbers::pi_v<Extended> * (d - 2 * Extended{build} - wire) /
                                             (Extended{wire} * 1.3L)));
    };
    w.layers.turnsPerLayer = turnsOfLayer();
    Extended length = 0;
    // Each pass lays at least one turn or breaks off, so the loop ends. The layer's capacity and
    // mean turn must be taken before build grows.
    for (double left = in.turns[k]; left > 0;) {
      const double perLayer = turnsOfLayer();
      const double meanTurn = RingLayerMeanTurn(in.outerDiameter, d, in.height, build, wire);
      if (!(perLayer >= 1)) {
        // The turns left over are counted where they would have to go.
        w.layers.everyTurnLaid = false;
        length += Extended{left} * meanTurn;
        break;
      }
      const double laid = std::min(perLayer, left);
      w.layers.layerTurns.push_back(laid);
      length += Extended{laid} * meanTurn;
      left -= laid;
      build = static_cast<double>(Extended{build} + wire + in.layerInsulation);
    }
    build = static_cast<double>(Extended{build} + in.windingInsulation);
    w.layers.wholeLayers = static_cast<double>(w.layers.layerTurns.size());
    w.layers.lastLayerTurns = w.layers.layerTurns.empty() ? 0 : w.layers.layerTurns.back();
    w.buildUp = static_cast<double>(Extended{build} - before);
    w.layers.build = w.buildUp;
    // The mean is weighted by each layer's turns. Without turns it is that of a first layer, which
    // avoids dividing by zero.
    w.meanTurn = in.turns[k] > 0 ? static_cast<double>(length / in.turns[k])
                                 : RingLayerMeanTurn(in.outerDiameter, d, in.height, before, wire);
    const Extended freeBefore = freeOf(before), freeAfter = freeOf(build);
    // The free area lost to this winding as a percentage of the bare hole: from 38 to 34 free in a
    // hole of 40 is (1444 - 1156) * 100 / 1600 = 18. The wrap's own share is in holeFill but in no
    // winding.
    w.holeShare = static_cast<double>((freeBefore * freeBefore - freeAfter * freeAfter) * 100 /
                                      (Extended{d} * d));
    everyTurnLaid = everyTurnLaid && w.layers.everyTurnLaid;
  }
  result.build = build;
  result.holeFree = freeOf(build);
  result.holeFill = RingHoleFillOf(d, result.holeFree);
  result.fits = everyTurnLaid && RingHoleFits(result.holeFill);
  return result;
}

}  // namespace engine
