#include "design/core_check.h"

#include "app/design_state.h"
#include "console/console.h"
#include "ui/frame.h"

namespace {

// Products in long double; mm⁴ become cm⁴ by dividing by 10000, one rounding
// instead of a product with a rounded 0.0001, so an equal product compares equal.
using Extended = long double;

// Typed decimals are stored in binary, so an exact ratio of 3 can come out a
// hair above it (8.4 / 2.8). The margin lies far below any ratio above 3
// that five typed characters can make.
constexpr Extended kRatioMargin = 1e-12L;

// The core product against the required one, then the proportions; equality
// passes both. A core with no cross-section would pass when the secondaries
// draw nothing (a ring with D = d) and then give infinite turns, so it is
// refused too, with the product message that shows its product of 0.
bool CorePasses() {
  const DesignState& s = designState;
  if (s.coreShape != kRingShape) {
    const Extended product = (((Extended{s.y} * s.y1) * s.b) * s.h) / 10000;
    if (s.requiredCoreProduct > product) return false;
    if (StackTooThick()) return false;
  } else {
    // Three times the required product against the ring product before its
    // division by 3: the same verdict without the rounding of a third.
    const Extended tripleProduct = ((((Extended{s.D} - s.d) * s.d) * s.d) * s.b) / 10000;
    if (3 * Extended{s.requiredCoreProduct} > tripleProduct) return false;
    if (Extended{s.D} - s.d < 0) return false;
  }
  return s.coreArea > 0;
}

}  // namespace

bool StackTooThick() {
  return Extended{designState.y1} / designState.y > 3 * (1 + kRatioMargin);
}

bool CheckCoreAdequacy() {
  if (CorePasses()) return true;
  if (designState.coreShape != kRingShape) {
    ShowWindowCoreFault();
  } else {
    ShowRingCoreFault();
  }
  designState.lastKey = console::ReadKeyCode();
  if (designState.lastKey == console::kKeyEsc) QuitProgram();
  return false;
}
