#pragma once
// The windings a capacity search carries from one load to the next: a
// verdict's design worked again only where a winding's turns, wire or mean
// turn changed.
#include <cstddef>
#include <optional>
#include <vector>

#include "engine/core.h"
#include "engine/core_advice.h"
#include "engine/placement.h"

namespace engine {

// What a design worked at one load carries to the next of the same core and
// shares, so that only the windings whose turns, wire or mean turn changed
// are worked again: each winding's inputs with what they gave. A value of
// its caller's, handed in and out; empty, every winding is worked.
struct CarriedWinding {
  double turns = 0;
  double realWireDiameter = 0;         // mm, of its fill
  std::optional<WindingFill> fill;     // of those
  std::size_t wireRow = 0;             // its standard wire's (StandardWireRowFor)
  bool wireKnown = false;
  double conductorDiameter = 0;        // mm
  double wholeTurns = 0;
  double meanTurn = 0;                 // mm
  std::optional<double> resistance20;  // Ω, of those three
};
struct CarriedWindings {
  std::vector<CarriedWinding> windings;  // primary first
};
struct CarriedDesign {
  DesignOnCore design;
  CarriedWindings carried;
};
// The design of WorkDesignOnCore with the same factors, as far as a verdict
// (ShortfallOf) reads it: the factors, the core check, the fill and whether
// it fits, and worked to its drops, the largest drop and the heat. Worked to
// its fill it keeps its windings and their placement for its drops, worked
// to them it has neither, nor winding data. The windings carried must be
// those of the same core and shares at some load.
CarriedDesign WorkVerdictOnCore(const Core& core, const DesignRequest& request, const DesignFactors& factors,
                                WorkedTo worked, CarriedWindings carried);
// One worked to its fill carried on to its drops, as though worked to them at once.
CarriedDesign CarryVerdictOnToDrops(const Core& core, const DesignRequest& request, DesignOnCore filled,
                                    CarriedWindings carried);

}  // namespace engine
