#include "screens/design/core_fault_screens.h"

#include <string_view>

#include "base/core_fault_text.h"
#include "console/console.h"
#include "screens/design/design_state.h"
#include "engine/core.h"
#include "engine/cp866.h"
#include "screens/ui/colours.h"
#include "screens/ui/frame.h"

namespace {

void WriteAt(int column, int row, ColourRole role, std::string_view text) {
  console::MoveCursor(column, row);
  UseColours(role);
  console::WriteText(text);
}

// Text written right after the previous piece, in another colour.
void WriteOn(ColourRole role, std::string_view text) {
  UseColours(role);
  console::WriteText(text);
}

}  // namespace

// In the classic scheme the frame keeps the text colour the preceding prompt
// left in force.
void ShowCoreFault(const engine::CoreVerdict& verdict) {
  const base::CoreFaultText text = base::FaultTextOf(verdict);
  UseColours(ColourRole::FaultScreen);
  console::ClearScreen();
  DrawFrame(1, 1, 80, 24);
  WriteAt(5, 2, ColourRole::FaultHeading, text.heading);
  WriteOn(ColourRole::FaultFigure, text.figure);
  if (!text.note.empty()) {
    WriteAt(5, 3, ColourRole::FaultFigure, text.note);
    WriteAt(5, 4, ColourRole::FaultRequirement, text.requirement);
  } else {
    WriteAt(5, 3, ColourRole::FaultRequirement, text.requirement);
  }
  WriteAt(5, 8, ColourRole::FaultAdvice, text.advice1);
  WriteAt(5, 9, ColourRole::FaultAdvice, text.advice2);
  WriteAt(3, 20, ColourRole::FaultExitHint,
          "Для выхода из програми нажмите ESC , для продолжения - любую другую клавишу."_cpv);
  UseColours(ColourRole::FaultWaiting);
  console::MoveCursor(80, 25);
}

// During the entry of a custom core the design state may still hold another
// core's shape and cross-section; the entry screen asks for the message of
// its own kind, for the dimensions typed so far.
void ShowWindowCoreFault() {
  engine::Core core = CurrentCore();
  core.shape = kLaminatedShape;
  core.area = engine::CoreArea(core);
  ShowCoreFault(engine::CheckCore(core, designState.requiredCoreProduct));
}

void ShowRingCoreFault() {
  engine::Core core = CurrentCore();
  core.shape = kRingShape;
  core.area = engine::CoreArea(core);
  ShowCoreFault(engine::CheckCore(core, designState.requiredCoreProduct));
}
