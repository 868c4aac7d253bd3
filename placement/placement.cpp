#include "placement/placement.h"

#include <string>

#include "app/design_state.h"
#include "console/console.h"
#include "console/cp866.h"
#include "report/number_format.h"
#include "report/result_screens.h"
#include "ui/frame.h"
#include "ui/prompt.h"

namespace {

// The window height left for the turns of one layer: the bobbin and 1 mm of
// clearance at each end.
double UsableHeight(double bobbinThickness) {
  return designState.h - (bobbinThickness + 1.0) * 2.0;
}

void AskPlacementInputs() {
  DesignState& s = designState;
  // A bobbin that leaves no usable height would make the layer count
  // meaningless, so such a thickness is asked again like a zero one.
  do {
    s.bobbinThickness = AskReal(15, 8, 8, "Выбор толщины каркаса"_cp,
                                "Введите толщину материала каркаса: (мм)"_cp, s.bobbinThickness);
  } while (!(s.bobbinThickness > 0 && UsableHeight(s.bobbinThickness) > 0));

  for (s.windingIndex = 1; s.windingIndex <= s.windingCount; ++s.windingIndex) {
    const auto i = static_cast<std::size_t>(s.windingIndex);
    s.windingNumberText = std::to_string(s.windingIndex);
    const std::string label =
        "Введите диаметр провода ["_cp + s.windingNumberText + "-ой] обмотки: (мм)"_cp;
    do {
      s.realWireDiameter[i] = AskReal(12, 8, 8, "Выбор реального диаметра провода"_cp, label,
                                      RoundToDecimals(s.wireDiameter[i], 3));
    } while (!(s.realWireDiameter[i] > 0));
  }
  s.windingIndex = s.windingCount;

  do {
    s.layerInsulation = AskReal(13, 8, 8, "Выбор  изоляции"_cp,
                                "Введите толщину изоляции между слоями: (мм)"_cp, s.layerInsulation);
  } while (!(s.layerInsulation > 0));
  do {
    s.windingInsulation =
        AskReal(12, 8, 8, "Выбор  изоляции"_cp, "Введите толщину изоляции между обмотками: (мм)"_cp,
                s.windingInsulation);
  } while (!(s.windingInsulation > 0));
}

// Every quantity is stored before the next step reads it back.
void ComputeWindowFill() {
  DesignState& s = designState;
  s.totalBuildUp = 0;
  for (s.windingIndex = 1; s.windingIndex <= s.windingCount; ++s.windingIndex) {
    const auto i = static_cast<std::size_t>(s.windingIndex);
    const double usableHeight = UsableHeight(s.bobbinThickness);
    s.turnsPerLayer[i] = usableHeight / (s.realWireDiameter[i] * 1.3);
    s.layerCount[i] = s.turns[i] / s.turnsPerLayer[i];
    s.windingBuildUp[i] = s.layerCount[i] * (s.realWireDiameter[i] + s.layerInsulation) +
                          s.windingInsulation;
    s.windingFill[i] = s.windingBuildUp[i] * 100.0 / s.b;
    s.totalBuildUp = s.totalBuildUp + s.windingBuildUp[i];
  }
  s.windingIndex = s.windingCount;
  s.totalFill = (s.totalBuildUp + s.bobbinThickness) * 100.0 / s.b;
}

}  // namespace

void CheckWindingPlacement() {
  designState.placementChecked = true;
  console::SetBackground(console::kBlack);
  console::ClearScreen();
  DrawFrame(1, 1, 80, 24);

  AskPlacementInputs();
  ComputeWindowFill();

  ShowPlacementResults();
  if (designState.totalFill > 100.0) {
    console::SetForeground(console::kMagenta);
    console::WriteText("ОБМОТКИ НЕ ПОМЕЩАЮТСЯ В ОКНЕ!"_cp);
    console::EndLine();
    console::SetForeground(console::kBlack);
    console::WriteText("Увеличте размеры магнитопровода"_cp);
    console::EndLine();
  }
}
