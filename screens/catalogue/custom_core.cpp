/*
 * Asks for a typed core's type name and dimensions and writes the answers straight into the shared
 * design state. Each entry function marks the core as custom, takes the name, then loops over the
 * two dimensions that must fit each other, and asks for the remaining ones after that. The fault
 * screens build their message from the design state, so the pair must be stored there before one
 * is shown.
 */
#include "screens/catalogue/custom_core.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "console/console.h"
#include "screens/design/core_fault_screens.h"
#include "screens/design/design_state.h"
#include "engine/core.h"
#include "engine/cp866.h"
#include "engine/value_ranges.h"
#include "screens/ui/menu.h"
#include "screens/ui/prompt.h"

namespace {

constexpr int kBoxRow = 8;
constexpr std::string_view kTitle = "Параметры нестандартного сердечника"_cpv;

struct DimensionPrompt {
  int column;
  std::string_view label;
};

constexpr DimensionPrompt kLimbWidth{10, "Введите ширину активной части сердечника [y] (мм)"_cpv};
constexpr DimensionPrompt kStackThickness{20, "Введите толщину сердечника [y1] (мм)"_cpv};
constexpr DimensionPrompt kWindowWidth{20, "Введите  ширину окна [b] (мм)"_cpv};
constexpr DimensionPrompt kWindowHeight{20, "Введите  высоту окна [h] (мм)"_cpv};
constexpr DimensionPrompt kInnerDiameter{13, "Введите внутренний диаметр сердечника [d] (мм)"_cpv};
constexpr DimensionPrompt kOuterDiameter{14, "Введите внешний диаметр сердечника [D] (мм)"_cpv};
constexpr DimensionPrompt kRingHeight{20, "Введите высоту кольца [b] (мм)"_cpv};

// The type name is asked until it is not empty; Esc leads to the exit
// confirmation and, when the user stays, to the same prompt again.
std::string AskTypeName(int width, std::string_view label, std::string_view start) {
  for (;;) {
    // Every pass offers the same start text, so a refused name is not carried into the next
    // prompt. Esc arrives here as the text "exit".
    const std::string name = AskText(10, kBoxRow, width, std::string(kTitle),
                                     std::string(label), std::string(start));
    if (name == "exit") {
      ConfirmExit();
      continue;
    }
    if (CustomTypeNameAccepted(name, width)) return name;
  }
}

// A zero passes the number prompt but is no dimension; ask again.
void AskDimension(const DimensionPrompt& prompt, double& value) {
  do {
    // The value is both the offer and the result: the prompt first shows what the design state
    // held, and after a refusal it offers the refused value.
    value = AskRealInRange(prompt.column, kBoxRow, std::string(kTitle), std::string(prompt.label), value,
                           engine::RangeOf(engine::RangedValue::Dimension));
  } while (!CustomDimensionAccepted(value));
}

// After a shape fault: Esc and staying in the program accept the dimensions
// as typed; any other key asks for them again.
bool UserKeepsFaultyShape() {
  designState.lastKey = console::ReadKeyCode();
  if (designState.lastKey != console::kKeyEsc) return false;
  ConfirmExit();
  return true;
}

}  // namespace

void EnterCustomCore() { EnterCustomCoreOffering(""); }

void EnterCustomRingCore() { EnterCustomRingCoreOffering(""); }

void EnterCustomCoreOffering(std::string_view typeOffer) {
  DesignState& s = designState;
  s.isCustomCore = true;
  s.customCoreType = AskTypeName(kWindowTypeNameWidth,
                                 "Введите тип нестандартного сердечника (Г,Ш,ШЛМ,...)"_cpv,
                                 typeOffer.empty() ? "Ш"_cpv : typeOffer);
  for (;;) {
    AskDimension(kLimbWidth, s.y);
    AskDimension(kStackThickness, s.y1);
    // Both dimensions are checked together because the fault lies in their proportion. The window
    // is not asked yet, so b and h still hold their earlier values while the fault screen is
    // built.
    if (!engine::StackTooThick(s.y, s.y1)) break;
    ShowWindowCoreFault();
    if (UserKeepsFaultyShape()) break;
  }
  AskDimension(kWindowWidth, s.b);
  AskDimension(kWindowHeight, s.h);
}

void EnterCustomRingCoreOffering(std::string_view typeOffer) {
  DesignState& s = designState;
  s.isCustomCore = true;
  s.customCoreType = AskTypeName(kRingTypeNameWidth,
                                 "Введите тип нестандартного сердечника (ОЛ,ОЛМ,...)"_cpv,
                                 typeOffer.empty() ? "ОЛ"_cpv : typeOffer);
  for (;;) {
    AskDimension(kInnerDiameter, s.d);
    AskDimension(kOuterDiameter, s.D);
    // With d = 50 and D = 40 the fault screen appears. Any key but Esc asks for both again, now
    // offering 50 and 40; Esc and staying goes on to the height with the two values kept.
    if (!engine::OuterDiameterBelowInner(s.D, s.d)) break;
    ShowRingCoreFault();
    if (UserKeepsFaultyShape()) break;
  }
  // The ring height shares the field b with the window width of other cores, so the value offered
  // may come from a window core entered before.
  AskDimension(kRingHeight, s.b);
}
