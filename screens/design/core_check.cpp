/*
 * Puts the design state's core to the engine's check and, on a fault, shows the reason and waits
 * for a key.
 */
#include "screens/design/core_check.h"

#include "console/console.h"
#include "screens/design/core_fault_screens.h"
#include "screens/design/design_state.h"
#include "screens/ui/frame.h"

engine::CoreVerdict CurrentCoreVerdict() {
  return engine::CheckCore(CurrentCore(), designState.requiredCoreProduct);
}

bool CorePasses() { return CurrentCoreVerdict().passes; }

bool CheckCoreAdequacy() {
  const engine::CoreVerdict verdict = CurrentCoreVerdict();
  if (verdict.passes) return true;
  ShowCoreFault(verdict);
  // The fault screen returns at once, so this read is what keeps it visible.
  designState.lastKey = console::ReadKeyCode();
  if (designState.lastKey == console::kKeyEsc) QuitProgram();
  return false;
}
