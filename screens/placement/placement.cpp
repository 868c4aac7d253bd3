/*
 * Walks the user through the placement check: it asks for the insulation and real wire
 * thicknesses, lays the windings on the core and writes a warning when they do not fit. The steps
 * share designState and depend on their order, since the prompts store what the fill is computed
 * from and the result screen reads the stored fill. A ring core goes its own way throughout, with
 * a wrap for the bobbin and the hole for the window. A window too low for a bobbin ends the check
 * before the first prompt.
 */
#include "screens/placement/placement.h"

#include <optional>
#include <string>

#include "console/console.h"
#include "screens/design/design_state.h"
#include "engine/cp866.h"
#include "engine/number_format.h"
#include "engine/placement.h"
#include "engine/value_ranges.h"
#include "engine/winding_data.h"
#include "screens/report/result_screens.h"
#include "screens/report/winding_data_screen.h"
#include "screens/ui/colours.h"
#include "screens/ui/frame.h"
#include "screens/ui/prompt.h"

namespace {

// Ties the engine's rule to the window height of the current design, so the bobbin loop tests the
// answer alone.
bool BobbinThicknessFits(double thickness) {
  return engine::BobbinThicknessFits(designState.h, thickness);
}

using engine::PlacementThicknessAccepted;

// Asks until each answer passes its own test, in addition to the range given to the prompt. The
// core and insulation prompts offer what the state holds, so a repeated check starts from the
// previous answers, and a refused value is offered again.
void AskPlacementInputs(const std::vector<double>& offeredDiameters) {
  DesignState& s = designState;
  if (IsRingCore()) {
    // The wrap round a ring takes the bobbin's place; one that closes the
    // hole is asked again like a zero one.
    do {
      s.wrapThickness = AskRealInRange(15, 8, "Выбор толщины изоляции кольца"_cp,
                                       "Введите толщину изоляции кольца: (мм)"_cp, s.wrapThickness,
                                       engine::RangeOf(engine::RangedValue::Bobbin));
    } while (!engine::WrapThicknessFits(s.d, s.wrapThickness));
  } else {
    // A bobbin that leaves no usable height would make the layer count
    // meaningless, so such a thickness is asked again like a zero one.
    do {
      s.bobbinThickness = AskRealInRange(15, 8, "Выбор толщины каркаса"_cp,
                                         "Введите толщину материала каркаса: (мм)"_cp, s.bobbinThickness,
                                         engine::RangeOf(engine::RangedValue::Bobbin));
    } while (!BobbinThicknessFits(s.bobbinThickness));
  }

  ForEachWinding(1, s.windingCount, [&](int i) {
    s.windingNumberText = std::to_string(i);
    const std::string label =
        "Введите диаметр провода ["_cp + s.windingNumberText + "-ой] обмотки: (мм)"_cp;
    // Windings count from 1 and the offered diameters from 0. With two diameters offered for three
    // windings, windings 1 and 2 take elements 0 and 1, and winding 3 falls back to an offer
    // worked from its computed wire diameter.
    const auto k = static_cast<std::size_t>(i - 1);
    const double offer =
        k < offeredDiameters.size() ? offeredDiameters[k] : engine::OfferedRealWireDiameter(s.wireDiameter[i]);
    // The offer is fixed before the loop, so a refused diameter does not become the next offer,
    // unlike in the other prompts.
    do {
      s.realWireDiameter[i] = AskRealInRange(12, 8, "Выбор реального диаметра провода в изоляции"_cp, label,
                                             offer, engine::RangeOf(engine::RangedValue::Wire));
    } while (!PlacementThicknessAccepted(s.realWireDiameter[i]));
  });

  do {
    s.layerInsulation = AskRealInRange(13, 8, "Выбор  изоляции"_cp,
                                       "Введите толщину изоляции между слоями: (мм)"_cp, s.layerInsulation,
                                       engine::RangeOf(engine::RangedValue::LayerInsulation));
  } while (!PlacementThicknessAccepted(s.layerInsulation));
  do {
    s.windingInsulation =
        AskRealInRange(12, 8, "Выбор  изоляции"_cp, "Введите толщину изоляции между обмотками: (мм)"_cp,
                       s.windingInsulation, engine::RangeOf(engine::RangedValue::WindingInsulation));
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
  // Above 2 mm it is the thinnest bobbin the prompt takes that leaves nothing.
  const bool clearancesAlone = !engine::BobbinLeavesHeight(designState.h, 0);
  const std::string lines[] = {
      "Окно магнитопровода слишком низкое для каркаса:"_cp,
      "высота окна h = "_cp + engine::FormatReal(designState.h) + " мм, а зазоры по 1 мм"_cp,
      clearancesAlone ? "с обеих сторон каркаса уже занимают 2 мм."_cp
                      : "с обеих сторон и каркас от "_cp +
                            engine::FormatReal(engine::RangeOf(engine::RangedValue::Bobbin).low) +
                            " мм занимают больше."_cp,
      "Размещение обмоток проверить нельзя."_cp,
      "",
      "Нажмите любую клавишу"_cp,
  };
  // The six lines take rows 10 to 15, inside the frame that spans rows 8 to 17; a longer text
  // needs a taller frame.
  int row = 10;
  for (const std::string& line : lines) {
    console::MoveCursor(15, row++);
    console::WriteText(line);
  }
  console::MoveCursor(80, 25);
  designState.lastKey = console::ReadKeyCode();
  // The second code replaces the prefix in lastKey, and reading it here keeps it from reaching the
  // next reader as a key of its own.
  if (designState.lastKey == console::kKeyExtended) designState.lastKey = console::ReadKeyCode();
}

}  // namespace

// Relies on a wrap or bobbin thickness that passed its prompt loop, because the result of the
// laying is dereferenced without a test.
void ComputeWindowFill() {
  DesignState& s = designState;
  // The bobbin and wrap prompts take only a thickness that leaves window
  // height or a hole.
  const engine::LaidWindings laid = *engine::LayWindings(CurrentCore(), CurrentGivenPlacement(),
                                                         CurrentComputedWindings());
  s.totalBuildUp = 0;
  ForEachWinding(1, s.windingCount, [&](int i) {
    const auto k = static_cast<std::size_t>(i - 1);
    // The result carries either a window or a hole. Both are stored in the same state fields, so
    // the result screens need no branch for the core's shape.
    if (laid.window) {
      const engine::WindingFill& w = laid.window->windings[k];
      s.turnsPerLayer[i] = w.turnsPerLayer;
      s.layerCount[i] = w.layerCount;
      s.windingBuildUp[i] = w.buildUp;
      s.windingFill[i] = w.fill;
    } else {
      const engine::RingWindingFill& w = laid.hole->windings[k];
      s.turnsPerLayer[i] = w.layers.turnsPerLayer;
      // On a ring the layer count stored is that of whole layers, and the fill below is the
      // winding's share of the hole.
      s.layerCount[i] = w.layers.wholeLayers;
      s.windingBuildUp[i] = w.buildUp;
      s.windingFill[i] = w.holeShare;
    }
  });
  s.totalBuildUp = laid.window ? laid.window->totalBuildUp : laid.hole->build;
  s.totalFill = laid.window ? laid.window->totalFill : laid.hole->holeFill;
}

// With an empty list every diameter prompt falls back to the offer worked from the computed wire.
void CheckWindingPlacement() { CheckWindingPlacementOffering({}); }

void CheckWindingPlacementOffering(const std::vector<double>& realWireDiameters) {
  // Tested before the prompts because the bobbin loop could never end in such a window. Ring cores
  // skip the test, as their wrap is checked against the hole diameter.
  if (!IsRingCore() && !engine::WindowTakesABobbin(designState.h)) {
    ShowWindowTooLow();
    ShowResults();
    return;
  }
  // Must be set before the results are drawn: CurrentResults copies the flag and derives ringHole
  // from it.
  designState.placementChecked = true;
  UseColours(ColourRole::BlankGround);
  console::ClearScreen();
  DrawFrame(1, 1, 80, 24);

  AskPlacementInputs(realWireDiameters);
  ComputeWindowFill();

  // Leaves the cursor under the table and its notes, which is where the warnings below are
  // written.
  ShowPlacementResults();
  if (IsRingCore()) {
    // For a ring the verdict comes from the laid windings themselves, while other cores are judged
    // by the stored total fill.
    if (CurrentLaidWindings()->fits) return;
    UseColours(ColourRole::OverflowWarning);
    console::WriteText("ОБМОТКИ НЕ ПОМЕЩАЮТСЯ В ОТВЕРСТИИ КОЛЬЦА!"_cp);
    console::EndLine();
    UseColours(ColourRole::ResultText);
    console::WriteText("Увеличте размеры магнитопровода"_cp);
    console::EndLine();
  } else if (engine::WindingsOverfillWindow(designState.totalFill)) {
    UseColours(ColourRole::OverflowWarning);
    console::WriteText("ОБМОТКИ НЕ ПОМЕЩАЮТСЯ В ОКНЕ!"_cp);
    console::EndLine();
    UseColours(ColourRole::ResultText);
    console::WriteText("Увеличте размеры магнитопровода"_cp);
    console::EndLine();
  }
}
