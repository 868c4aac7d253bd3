/*
 * Judges whether a core can carry a required core product, window and ring cores each by their own
 * proportion rule, and names the first reason against it.
 */
#include "engine/core_check.h"

namespace engine {

CoreVerdict CheckCore(const Core& core, double requiredCoreProduct) {
  CoreVerdict v;
  v.requiredCoreProduct = requiredCoreProduct;
  v.ring = IsRing(core);
  v.coreProduct = static_cast<double>(CoreProduct(core));
  v.crossSection = core.area;
  const bool noCrossSection = !(core.area > 0);
  bool fits = false;
  if (!IsRing(core)) {
    v.stackRatio = core.y1 / core.y;
    const bool tooThick = StackTooThick(core.y, core.y1);
    // Set even for a core that passes, so it has meaning only when passes is false; Product is
    // what remains once the other causes are ruled out.
    v.fault = tooThick         ? CoreFault::StackRatio
              : noCrossSection ? CoreFault::NoCrossSection
                               : CoreFault::Product;
    fits = !(requiredCoreProduct > WindowCoreProduct(core)) && !tooThick;
  } else {
    v.diameterDifference = core.D - core.d;
    const bool inverted = OuterDiameterBelowInner(core.D, core.d);
    v.fault = inverted         ? CoreFault::Diameters
              : noCrossSection ? CoreFault::NoCrossSection
                               : CoreFault::Product;
    // Equality passes: d 50, D 80, b 40 mm give 300 cm⁴, which just carries a required 100.
    fits = !(3 * static_cast<Extended>(requiredCoreProduct) > TripleRingProduct(core)) && !inverted;
  }
  v.passes = fits && !noCrossSection;
  return v;
}

}  // namespace engine
