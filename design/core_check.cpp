#include "design/core_check.h"

#include "app/design_state.h"
#include "catalogue/core_geometry.h"
#include "console/console.h"
#include "design/core_fault_screens.h"
#include "ui/frame.h"

// Equality passes both tests. A core with no cross-section would pass when the
// secondaries draw nothing (a ring with D = d) and then give infinite turns,
// so it is refused too, with the product message that shows its product of 0.
bool CorePasses() {
  const DesignState& s = designState;
  if (s.coreShape != kRingShape) {
    if (s.requiredCoreProduct > WindowCoreProduct()) return false;
    if (StackTooThick()) return false;
  } else {
    if (3 * static_cast<long double>(s.requiredCoreProduct) > TripleRingProduct()) return false;
    if (OuterDiameterBelowInner()) return false;
  }
  return s.coreArea > 0;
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
