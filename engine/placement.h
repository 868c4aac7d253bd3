#pragma once
// Whether the windings fit into the window of the core, layer by layer: each
// winding is wound across the usable height of the bobbin, layer on layer,
// and the layers of all windings with their insulation and the bobbin must
// not take more than the window width. The same windings in whole layers,
// and on a ring laid layer by layer round its cross-section through the hole.
#include <vector>

namespace engine {

// The enamel grade a real diameter is taken for when none is given.
inline constexpr int kStartEnamelGrade = 1;
// True for an enamel grade the wire table holds.
bool EnamelGradeAccepted(int grade);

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
  // The enamel whose overall diameter the real diameters are: 1 the thin
  // grade, 2 the thick one.
  int enamelGrade = kStartEnamelGrade;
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

// One winding as a winder lays it, in whole turns and whole layers.
struct WholeLayers {
  double turnsPerLayer = 0;   // whole turns: every layer's on a window, the first layer's on a ring
  double wholeLayers = 0;     // layers begun
  double lastLayerTurns = 0;  // turns on the last layer
  // A ring's turns of every layer in order (a window's are turnsPerLayer
  // but the last: LayerTurns gives them).
  std::vector<double> layerTurns;
  double build = 0;           // mm: whole layers × (wire + layer insulation) + winding insulation
  bool everyTurnLaid = true;  // false: a layer would hold no turn
};

// The whole layers of a winding of so many whole turns of a real diameter on
// a window of this usable height: ⌊usable height / (1.3 d_r)⌋ turns a layer.
WholeLayers WindowWholeLayers(double usableHeight, double realWireDiameter, double wholeTurns,
                              double layerInsulation, double windingInsulation);
// Every layer's turns in order.
std::vector<double> LayerTurns(const WholeLayers& layers);

struct WholeLayerFill {
  std::vector<WholeLayers> windings;  // primary first
  double totalFill = 0;               // %: the whole-layer builds and the bobbin, of the window width
  bool fits = false;                  // up to 100 %, and every turn laid
};

// The windows' placement in whole layers, the turns rounded as the result
// table shows them.
WholeLayerFill ComputeWholeLayerFill(const PlacementInputs& inputs);

// The ring's placement: its wrap (the insulation round the core), then each
// winding layer by layer all round the cross-section.
struct RingPlacementInputs {
  double innerDiameter = 0;      // mm, d
  double outerDiameter = 0;      // mm, D
  double height = 0;             // mm, b
  double wrapThickness = 0;      // mm
  double layerInsulation = 0;    // mm, between two layers
  double windingInsulation = 0;  // mm, round each winding
  std::vector<double> turns;             // whole turns, per winding, primary first
  std::vector<double> realWireDiameter;  // mm, in insulation, per winding
};

// True when a wrap of this thickness leaves the ring a hole.
bool WrapThicknessFits(double innerDiameter, double thickness);

struct RingWindingFill {
  WholeLayers layers;
  double buildUp = 0;    // mm, on each face
  double holeShare = 0;  // %, of the hole's area
  double meanTurn = 0;   // mm, its layers' mean turns weighted by their turns
};

struct RingFill {
  std::vector<RingWindingFill> windings;  // primary first
  double build = 0;     // mm, the wrap and every winding, on each face
  double holeFree = 0;  // mm, d − 2 × build, not below 0
  double holeFill = 0;  // %, 1 − (free / d)²
  bool fits = false;    // every turn laid and the hole filled to 40 % at most
};

RingFill ComputeRingFill(const RingPlacementInputs& inputs);
// The mean turn of a ring layer of wire d_r on a build B: the
// cross-section's perimeter grown to the layer's middle.
double RingLayerMeanTurn(double outerDiameter, double innerDiameter, double height, double build,
                         double realWireDiameter);
// The share of a ring's hole in %, of a free diameter left in it.
double RingHoleFillOf(double innerDiameter, double freeDiameter);

}  // namespace engine
