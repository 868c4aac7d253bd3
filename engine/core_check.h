#pragma once
// Whether the chosen core can carry the design, and the figures that say why
// not; the words of a rejected core's screen are in base/core_fault_text.h.
#include "engine/core.h"

namespace engine {

// What a rejected core's screen speaks of: the core product, a window core's
// stack ratio, a ring whose outer diameter is below the inner one, or a core
// without cross-section.
enum class CoreFault { Product, StackRatio, Diameters, NoCrossSection };

struct CoreVerdict {
  // The core product against the required one, then the proportions; equality
  // passes both. A core with no cross-section (a ring with D = d) carries no
  // flux whatever it is asked for and would give infinite turns, so it is
  // refused too, as a core without cross-section.
  bool passes = false;
  bool ring = false;               // –, a ring core: its product and diameters
  // The message a fault screen shows for this core: the proportions when
  // they are wrong, else a missing cross-section, else the product (even
  // when the core passes).
  CoreFault fault = CoreFault::Product;
  double crossSection = 0;         // cm², the core's area
  double coreProduct = 0;          // cm⁴, y·y1·b·h or (D − d)·d·d·b/3
  double requiredCoreProduct = 0;  // cm⁴
  double stackRatio = 0;           // –, y1/y (window cores)
  double diameterDifference = 0;   // mm, D − d (rings)
};

// The proportion and product checks of a core; requiredCoreProduct in cm⁴.
CoreVerdict CheckCore(const Core& core, double requiredCoreProduct);

}  // namespace engine
