/*
 * Draws the screen that tells why a core was refused, with the core's figure above the limit it
 * missed. Each of the two public functions clears the screen, then chooses between a message on
 * proportions and one on the core product, taking the values from designState. Neither repeats the
 * full verdict or reads a key: they are called once CorePasses has failed, and CheckCoreAdequacy
 * waits for the key afterwards.
 */
#include "design/core_fault_screens.h"

#include <string>
#include <string_view>

#include "app/design_state.h"
#include "catalogue/core_geometry.h"
#include "console/console.h"
#include "console/cp866.h"
#include "report/number_format.h"
#include "ui/colours.h"
#include "ui/frame.h"

namespace {

constexpr std::string_view kProductUnit = " См*См*См*См"_cpv;

// The colours stay in force after the call, so a plain WriteText that follows continues in the
// same role and place.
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

std::string Figure(double value) { return FormatFixed(value, 8, 2); }

// The frame keeps the text colour the preceding prompt left in force.
void BeginFaultScreen() {
  UseColours(ColourRole::FaultScreen);
  console::ClearScreen();
  DrawFrame(1, 1, 80, 24);
}

// The cursor is left on row 25, below the frame, where it rests while the caller waits for a key.
void EndFaultScreen(std::string_view advice1, std::string_view advice2) {
  WriteAt(5, 8, ColourRole::FaultAdvice, advice1);
  WriteAt(5, 9, ColourRole::FaultAdvice, advice2);
  WriteAt(3, 20, ColourRole::FaultExitHint,
          "Для выхода из програми нажмите ESC , для продолжения - любую другую клавишу."_cpv);
  UseColours(ColourRole::FaultWaiting);
  console::MoveCursor(80, 25);
}

// The product message, window and ring cores alike: the core's product on
// row 2, the product the design needs on row 3.
void ShowProductFault(std::string_view have, std::string_view need, double product) {
  WriteAt(5, 2, ColourRole::FaultHeading, "НЕДОСТАТОЧНЫЕ РАЗМЕРЫ СЕРДЕЧНИКА: "_cpv);
  WriteOn(ColourRole::FaultFigure, have);
  console::WriteText(Figure(product));
  console::WriteText(kProductUnit);
  WriteAt(5, 3, ColourRole::FaultRequirement, need);
  console::WriteText(Figure(designState.requiredCoreProduct));
  console::WriteText(kProductUnit);
  EndFaultScreen("Выберите новые размеры сердечника(больше),"_cpv,
                 "либо уменьшите суммарную мощность вторичных обмоток."_cpv);
}

}  // namespace

void ShowWindowCoreFault() {
  const DesignState& s = designState;
  const double stackRatio = s.y1 / s.y;
  BeginFaultScreen();
  // Proportions come first here, although CorePasses tests the product first: a core that fails
  // both gets this message. Whatever else was refused, a zero coreArea included, falls through to
  // the product message.
  if (StackTooThick()) {
    WriteAt(5, 2, ColourRole::FaultHeading, "НЕКОРРЕКТНЫЕ РАЗМЕРЫ СЕРДЕЧНИКА: "_cpv);
    WriteOn(ColourRole::FaultFigure, "y1/y =  "_cpv);
    console::WriteText(Figure(stackRatio));
    WriteAt(5, 3, ColourRole::FaultRequirement, "                     необходимо: y1/y <=      3"_cpv);
    EndFaultScreen("Выберите новые размеры y1,y,"_cpv, "либо выберите стандартный сердечник."_cpv);
    return;
  }
  ShowProductFault("y*y1*b*h =  "_cpv, "                      необходимо: y*y1*b*h >= "_cpv,
                   static_cast<double>(WindowCoreProduct()));
}

void ShowRingCoreFault() {
  const DesignState& s = designState;
  BeginFaultScreen();
  // With D = 20 and d = 25 the screen shows -5 against the required 0. Equal diameters do not
  // count as this fault and go on to the product message, which shows a product of 0.
  if (OuterDiameterBelowInner()) {
    WriteAt(5, 2, ColourRole::FaultHeading, "НЕКОРРЕКТНЫЕ РАЗМЕРЫ СЕРДЕЧНИКА: "_cpv);
    WriteOn(ColourRole::FaultFigure, "D-d =  "_cpv);
    console::WriteText(Figure(s.D - s.d));
    console::WriteText(" мм "_cpv);
    WriteAt(5, 3, ColourRole::FaultFigure, "Внешний диаметр меньше внутреннего"_cpv);
    WriteAt(5, 4, ColourRole::FaultRequirement, "                    необходимо: D-d >=      0"_cpv);
    EndFaultScreen("Выберите новые размеры сердечника,"_cpv,
                   "либо выберите стандартный сердечник."_cpv);
    return;
  }
  // CorePasses compares three times the required product with TripleRingProduct and so needs no
  // division; the figure shown here is the product itself, to match the /3 in its label.
  ShowProductFault("(D-d)*d*d*b/3 =  "_cpv,
                   "                      необходимо: (D-d)*d*d*b/3 >= "_cpv,
                   static_cast<double>(RingCoreProduct()));
}
