#pragma once
// Whether the windings fit into the window of the core, layer by layer: each
// winding is wound across the usable height of the bobbin, layer on layer,
// and the layers of all windings with their insulation and the bobbin must
// not take more than the window width.
#include <vector>

namespace engine {

// The window height left for the turns of one layer, in mm: the bobbin and
// 1 mm of clearance at each end.
double UsableHeight(double windowHeight, double bobbinThickness);
// True when a bobbin of this thickness leaves the turns some window height.
bool BobbinLeavesHeight(double windowHeight, double bobbinThickness);
// True when some bobbin of the thicknesses the placement check takes leaves
// the turns window height: the window is higher than the two 1 mm clearances
// and the thinnest such bobbin.
bool WindowTakesABobbin(double windowHeight);
// The bobbin thickness the placement check takes: above 0 and leaving the
// turns some window height.
bool BobbinThicknessFits(double windowHeight, double thickness);
// A real wire diameter, a layer or a winding insulation the check takes.
bool PlacementThicknessAccepted(double value);

struct PlacementInputs {
  double windowHeight = 0;       // mm, h
  double windowWidth = 0;        // mm, b
  double bobbinThickness = 0;    // mm
  double layerInsulation = 0;    // mm, between two layers
  double windingInsulation = 0;  // mm, round each winding
  std::vector<double> turns;             // –, per winding, primary first
  std::vector<double> realWireDiameter;  // mm, per winding
};

// What the placement prompts take besides the windings, or a design file's
// placement keys.
struct GivenPlacement {
  double bobbinThickness = 0;    // mm
  double layerInsulation = 0;    // mm, between two layers
  double windingInsulation = 0;  // mm, round each winding
  // mm, per winding, primary first; empty: the offers of the diameter
  // prompts (OfferedRealWireDiameter).
  std::vector<double> realWireDiameters;
};

// The real diameter the diameter prompt offers for a computed one: the
// computed diameter to three decimals.
double OfferedRealWireDiameter(double wireDiameter);

struct WindingFill {
  double turnsPerLayer = 0;  // –, a turn takes 1.3 real diameters along the layer
  double layerCount = 0;     // –
  double buildUp = 0;        // mm, radial
  double fill = 0;           // %, share of the window width
};

struct WindowFill {
  std::vector<WindingFill> windings;  // primary first
  double totalBuildUp = 0;            // mm, of all windings
  double totalFill = 0;               // %, the windings and the bobbin, of the window width
};

WindowFill ComputeWindowFill(const PlacementInputs& inputs);
// Its pieces, for a search at many loads that works again only the windings
// whose turns or diameter changed: one winding's layers (the inputs' turns
// and diameters aside), the build-ups summed in order, the total fill.
WindingFill ComputeWindingFill(const PlacementInputs& inputs, double turns, double realWireDiameter);
double AddBuildUp(double totalBuildUp, double buildUp);
double TotalFillOf(const PlacementInputs& inputs, double totalBuildUp);

// True when the windings and the bobbin need more than the window width. A
// fill of 100 % on paper may come out a hair above after rounding, so the
// limit has a relative margin of 1e-9.
bool WindingsOverfillWindow(double totalFill);

}  // namespace engine
