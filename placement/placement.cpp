#include "placement/placement.h"

#include <string>

#include "app/design_state.h"
#include "console/console.h"
#include "console/cp866.h"
#include "report/number_format.h"
#include "report/result_screens.h"
#include "ui/colours.h"
#include "ui/frame.h"
#include "ui/prompt.h"

namespace {

// Each formula runs in long double and is rounded to double only when its
// result is stored, like the sizing; the next step reads the stored value.
using Extended = long double;

// The window height left for the turns of one layer: the bobbin and 1 mm of
// clearance at each end.
double UsableHeight(double bobbinThickness) {
  return static_cast<double>(Extended{designState.h} - (Extended{bobbinThickness} + 1) * 2);
}

void AskPlacementInputs() {
  DesignState& s = designState;
  // A bobbin that leaves no usable height would make the layer count
  // meaningless, so such a thickness is asked again like a zero one.
  do {
    s.bobbinThickness = AskReal(15, 8, 8, "Выбор толщины каркаса"_cp,
                                "Введите толщину материала каркаса: (мм)"_cp, s.bobbinThickness);
  } while (!BobbinThicknessFits(s.bobbinThickness));

  ForEachWinding(1, s.windingCount, [&s](int i) {
    s.windingNumberText = std::to_string(i);
    const std::string label =
        "Введите диаметр провода ["_cp + s.windingNumberText + "-ой] обмотки: (мм)"_cp;
    do {
      s.realWireDiameter[i] = AskReal(12, 8, 8, "Выбор реального диаметра провода"_cp, label,
                                      RoundToDecimals(s.wireDiameter[i], 3));
    } while (!PlacementThicknessAccepted(s.realWireDiameter[i]));
  });

  do {
    s.layerInsulation = AskReal(13, 8, 8, "Выбор  изоляции"_cp,
                                "Введите толщину изоляции между слоями: (мм)"_cp, s.layerInsulation);
  } while (!PlacementThicknessAccepted(s.layerInsulation));
  do {
    s.windingInsulation =
        AskReal(12, 8, 8, "Выбор  изоляции"_cp, "Введите толщину изоляции между обмотками: (мм)"_cp,
                s.windingInsulation);
  } while (!PlacementThicknessAccepted(s.windingInsulation));
}

// Shown instead of the bobbin prompt when no thickness could ever be
// accepted there; any key goes on, an extended key as a whole.
void ShowWindowTooLow() {
  UseColours(ColourRole::PromptScreen);
  DrawFrame(1, 1, 80, 24);
  UseColours(ColourRole::PromptBox);
  DrawFrame(12, 8, 68, 17);
  console::MoveCursor(26, 8);
  console::WriteText(" Проверка размещения обмоток "_cp);
  UseColours(ColourRole::PromptLabel);
  const std::string lines[] = {
      "Окно магнитопровода слишком низкое для каркаса:"_cp,
      "высота окна h = "_cp + FormatReal(designState.h) + " мм, а зазоры по 1 мм"_cp,
      "с обеих сторон каркаса уже занимают 2 мм."_cp,
      "Размещение обмоток проверить нельзя."_cp,
      "",
      "Нажмите любую клавишу"_cp,
  };
  int row = 10;
  for (const std::string& line : lines) {
    console::MoveCursor(15, row++);
    console::WriteText(line);
  }
  console::MoveCursor(80, 25);
  designState.lastKey = console::ReadKeyCode();
  if (designState.lastKey == console::kKeyExtended) designState.lastKey = console::ReadKeyCode();
}

}  // namespace

bool BobbinLeavesHeight(double bobbinThickness) { return UsableHeight(bobbinThickness) > 0; }

bool BobbinThicknessFits(double thickness) { return thickness > 0 && BobbinLeavesHeight(thickness); }

bool PlacementThicknessAccepted(double value) { return value > 0; }

// Thinner and thinner bobbins bring the usable height up to h - 2 mm without
// ever reaching it.
bool WindowTakesABobbin() { return UsableHeight(0) > 0; }

void ComputeWindowFill() {
  DesignState& s = designState;
  s.totalBuildUp = 0;
  ForEachWinding(1, s.windingCount, [&s](int i) {
    const double usableHeight = UsableHeight(s.bobbinThickness);
    // A turn takes 1.3 real diameters along the layer.
    s.turnsPerLayer[i] = static_cast<double>(usableHeight / (Extended{s.realWireDiameter[i]} * 1.3L));
    s.layerCount[i] = static_cast<double>(Extended{s.turns[i]} / s.turnsPerLayer[i]);
    s.windingBuildUp[i] = static_cast<double>(
        Extended{s.layerCount[i]} * (Extended{s.realWireDiameter[i]} + s.layerInsulation) +
        s.windingInsulation);
    s.windingFill[i] = static_cast<double>((Extended{s.windingBuildUp[i]} * 100) / s.b);
    s.totalBuildUp = static_cast<double>(Extended{s.totalBuildUp} + s.windingBuildUp[i]);
  });
  // The bobbin counts once, on top of the windings.
  s.totalFill = static_cast<double>(((Extended{s.totalBuildUp} + s.bobbinThickness) * 100) / s.b);
}

bool WindingsOverfillWindow() { return designState.totalFill > 100.0 * (1 + 1e-9); }

void CheckWindingPlacement() {
  if (!WindowTakesABobbin()) {
    ShowWindowTooLow();
    ShowResults();
    return;
  }
  designState.placementChecked = true;
  UseColours(ColourRole::BlankGround);
  console::ClearScreen();
  DrawFrame(1, 1, 80, 24);

  AskPlacementInputs();
  ComputeWindowFill();

  ShowPlacementResults();
  if (WindingsOverfillWindow()) {
    UseColours(ColourRole::OverflowWarning);
    console::WriteText("ОБМОТКИ НЕ ПОМЕЩАЮТСЯ В ОКНЕ!"_cp);
    console::EndLine();
    UseColours(ColourRole::ResultText);
    console::WriteText("Увеличте размеры магнитопровода"_cp);
    console::EndLine();
  }
}
