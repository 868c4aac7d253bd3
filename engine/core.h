#pragma once
// The core of a design: its dimensions, its cross-section and the figures
// the core check compares, whether it comes from the catalogue or was typed.
#include <string>

#include "engine/catalogue.h"
#include "engine/precision.h"

namespace engine {

// A core as the design uses it. A window core fills y, y1, b and h, a ring
// d, D and b (its height); the other dimensions are kept as they were, since
// a design keeps every value it was given.
struct Core {
  ShapeCode shape = 0;             // –, the shape menu item
  bool custom = false;             // –, typed in, not picked from the catalogue
  int catalogueRow = 0;            // –, 1..193 for a catalogue core
  std::string customType;          // –, the type name typed for a custom core, CP866
  std::string firstDimensionText;  // –, field 1 of the catalogue row, digits and "." only
  double y = 0;                    // mm, width of the centre limb
  double y1 = 0;                   // mm, thickness of the stack
  double b = 0;                    // mm, window width, or the ring's height
  double h = 0;                    // mm, window height
  double D = 0;                    // mm, outer diameter of a ring
  double d = 0;                    // mm, inner diameter of a ring
  double area = 0;                 // cm², cross-section of the active part
};

bool IsRing(const Core& core);

// The dimensions of a catalogue row read into core (shape and row already
// set), as the row's fields give them, then its cross-section.
Core ReadCatalogueRow(Core core);
// The cross-section from the dimensions: y·y1 of a window core, (D − d)·b/2
// of a ring, mm² to cm².
double CoreArea(const Core& core);
// A catalogue core or a custom one, complete with its cross-section.
Core CatalogueCore(int row);
Core CustomWindowCore(const std::string& type, double y, double y1, double b, double h);
Core CustomRingCore(const std::string& type, double d, double D, double b);

// A dimension of a custom core is taken above 0.
bool CustomDimensionAccepted(double value);

// True when the stack of a window core is more than three times as thick
// as its limb is wide.
bool StackTooThick(double y, double y1);
// True when a ring's outer diameter is smaller than its inner one; equal
// diameters pass.
bool OuterDiameterBelowInner(double D, double d);

// Core products in cm⁴, in extended precision so that a product equal to the
// required one compares equal.
// A window core: cross-section times window area, y·y1·b·h.
Extended WindowCoreProduct(const Core& core);
// A ring core: (D − d)·d·d·b, three times its product; comparing it with three
// times the required product spares the rounding of a third.
Extended TripleRingProduct(const Core& core);
// A ring core's product as its fault screen shows it, (D − d)·d·d·b/3.
Extended RingCoreProduct(const Core& core);
// The product of the core, window or ring by its shape.
Extended CoreProduct(const Core& core);

// The core's name as the result screen and the report write it (CP866):
// "Ш20/40-20", "ОЛ80/128-80", "нестандартный Ш20/40-30".
std::string CoreDesignation(const Core& core);
// The designation of catalogue row 1..193: CoreDesignation of its CatalogueCore.
std::string CatalogueDesignation(int row);

}  // namespace engine
