#pragma once
// The winding sheet: the page a winder takes to the bench, worked from the
// design as placed (or, without a placement, from the start values of the
// placement prompts), and its text. One copy for the final screen's F5 and
// for vitkomer sheet. Texts are CP866.
#include <optional>
#include <string>
#include <vector>

#include "engine/core.h"
#include "engine/design.h"
#include "engine/placement.h"
#include "engine/winding_data.h"

// One winding as the winder winds it.
struct SheetWinding {
  double turns = 0;                     // whole turns
  std::optional<double> fullLoadTurns;  // a secondary's turns for full load
  std::optional<engine::EnamelledWire> wire;  // to buy; nothing when no size fits
  std::optional<double> overallMax;     // mm, of the grade wound
  double conductorDiameter = 0;         // mm, the copper the figures are for
  double realWireDiameter = 0;          // mm, the wire in its enamel the layers are laid with
  engine::WholeLayers layers;
  double layerInsulation = 0;    // mm, between its layers
  double windingInsulation = 0;  // mm, after it
  double buildAfter = 0;         // mm: the bobbin (wrap) and the whole-layer builds up to it
  double remaining = 0;          // mm: of the window's width, or the ring's hole left free
  double meanTurn = 0;           // mm
  double length = 0;             // m, of the winding itself
  double lengthWithLeads = 0;    // m: (length + 2 × leads) × 1.05
  double copperMass = 0;         // g, of the length with leads
};

struct WindingSheet {
  std::string coreDesignation;  // CP866
  bool ring = false;
  double windowWidth = 0, windowHeight = 0;   // mm, a window core's b and h
  double innerDiameter = 0, outerDiameter = 0, ringHeight = 0;  // mm, a ring's d, D, b
  bool placementGiven = false;  // false: the start values of the placement prompts
  double bobbinThickness = 0;   // mm, a ring's wrap
  double layerInsulation = 0;   // mm
  double windingInsulation = 0; // mm
  int enamelGrade = engine::kStartEnamelGrade;
  double leads = 0;             // mm, each end
  std::vector<SheetWinding> windings;  // in winding order, the primary first
  double lengthWithLeadsTotal = 0;     // m
  double copperMassTotal = 0;          // g
  double wholeLayerFill = 0;  // %: a window's with whole layers, a ring's hole
  bool fits = false;          // in whole layers; a ring's hole up to 40 %
  bool fitsByMethod = false;  // a window's by the method's fractional layers
  double holeFree = 0;        // mm, a ring's
};

// The sheet of a design whose core passed its check: its windings laid by
// the placement given, or without it by the start values (bobbin 1 mm, a
// ring's wrap 0.5 mm, insulation 0.1 and 0.5 mm, each winding of its
// standard wire's grade 2 overall diameter). Nothing when a window is too low
// for the start bobbin.
// A secondary that feeds a rectifier (secondaries, the design's, in order)
// keeps its own turns as those for full load.
std::optional<WindingSheet> WindingSheetOf(const engine::Core& core,
                                           const std::vector<engine::ComputedWinding>& windings,
                                           const std::vector<engine::Secondary>& secondaries,
                                           const std::optional<engine::GivenPlacement>& given, double leads);

// The sheet's lines, at most 80 characters each, without line ends.
std::vector<std::string> WindingSheetLines(const WindingSheet& sheet);
// The lines of a design the sheet cannot be made for: its window is lower
// than the start bobbin with its clearances.
std::vector<std::string> NoWindingSheetLines(const std::string& coreDesignation);
