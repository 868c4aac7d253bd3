#include "catalogue/core_geometry.h"

#include "app/design_state.h"

namespace {

using Extended = long double;

// Typed decimals are stored in binary, so an exact ratio of 3 can come out a
// hair above it (8.4 / 2.8). The margin lies far below any ratio above 3
// that five typed characters can make.
constexpr Extended kRatioMargin = 1e-12L;

}  // namespace

bool StackTooThick() {
  return Extended{designState.y1} / designState.y > 3 * (1 + kRatioMargin);
}

bool OuterDiameterBelowInner() { return designState.D < designState.d; }

// mm⁴ become cm⁴ by dividing by 10000: one rounding instead of a product with
// a rounded 0.0001.
long double WindowCoreProduct() {
  const DesignState& s = designState;
  return (((Extended{s.y} * s.y1) * s.b) * s.h) / 10000;
}

long double TripleRingProduct() {
  const DesignState& s = designState;
  return ((((Extended{s.D} - s.d) * s.d) * s.d) * s.b) / 10000;
}

long double RingCoreProduct() { return TripleRingProduct() / 3; }

long double CoreProduct() {
  return designState.coreShape == kRingShape ? RingCoreProduct() : WindowCoreProduct();
}
