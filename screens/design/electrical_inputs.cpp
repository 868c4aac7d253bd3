#include "screens/design/electrical_inputs.h"

#include <string>
#include <string_view>

#include "console/console.h"
#include "screens/design/design_state.h"
#include "screens/design/sizing.h"
#include "engine/cp866.h"
#include "engine/steels.h"
#include "engine/value_ranges.h"
#include "screens/ui/colours.h"
#include "screens/ui/frame.h"
#include "screens/ui/menu.h"
#include "screens/ui/prompt.h"

namespace {

// A material item: the name from column 11 of the menu, padded to its width.
std::string MaterialItem(std::string_view name) {
  constexpr std::size_t kIndent = 10;
  constexpr std::size_t kNameWidth = 31;
  return std::string(kIndent, ' ') + std::string(name) + std::string(kNameWidth - name.size(), ' ');
}

}  // namespace

void BuildMaterialMenu() {
  console::ClearScreen();
  for (int i = 1; i <= engine::kSteelCount; ++i)
    listMenu.items[static_cast<std::size_t>(i)] = MaterialItem(engine::steelNames[static_cast<std::size_t>(i)]);
  listMenu.items[kOtherMaterial] = MaterialItem(engine::otherMaterialName);
  listMenu.width = static_cast<int>(listMenu.items[2].size());
  SetListMenuColours();
}

void EnterCoreInputs() { EnterCoreInputsOffering(1); }

void EnterCoreInputsOffering(int material) {
  DesignState& s = designState;
  UseColours(ColourRole::SelectionGround);
  BuildMaterialMenu();
  UseColours(ColourRole::SelectionFrame);
  DrawFrame(1, 1, 80, 24);
  s.materialChoice =
      ListMenu(20, 8, 4, 2, "Выберите материал магнитопровода (или Вm)"_cp, material);
  // Only "Другое..." asks for the flux density; the other materials take it
  // from the table once the power is known.
  if (s.materialChoice == kOtherMaterial) {
    do {
      s.Bm = AskRealInRange(6, 8, "Выбор магнитной индукции Bm"_cp,
                            "Введите амплитуду магнитной индукции в магнитопроводе (Т)"_cp, s.Bm,
                            engine::RangeOf(engine::RangedValue::FluxDensity));
    } while (!FluxDensityAccepted(s.Bm));
  }
  UseColours(ColourRole::BlankGround);
  console::ClearScreen();
  do {
    s.frequency = AskRealInRange(17, 8, "Выбор частоты"_cp, "Введите частоту питающей сети (Гц)"_cp,
                                 s.frequency, engine::RangeOf(engine::RangedValue::Frequency));
  } while (!FrequencyAccepted(s.frequency));
  do {
    s.laminationThickness = AskRealInRange(15, 8, "Выбор толщины пластин"_cp,
                                           "Какая толщина пластин магнитопровода (мм)"_cp,
                                           s.laminationThickness, engine::RangeOf(engine::RangedValue::Lamination));
  } while (!LaminationThicknessAccepted(s.laminationThickness));
}

void EnterWindingInputs() {
  DesignState& s = designState;
  // Two digits at most, so the count ends up between 2 and 99.
  do {
    s.windingCount = AskInteger(25, 8, 2, "Выбор количества обмоток"_cp,
                                "Введите количество обмоток"_cp, s.windingCount);
  } while (!WindingCountAccepted(s.windingCount));
  do {
    s.voltage[1] = AskRealInRange(15, 8, "Выбор напряжения"_cp,
                                  "Введите напряжение на [1-ой] обмотке (В)"_cp, s.voltage[1],
                                  engine::RangeOf(engine::RangedValue::PrimaryVoltage));
  } while (!PrimaryVoltageAccepted(s.voltage[1]));

  s.totalSecondaryPower = 0;
  ForEachWinding(2, s.windingCount, [&](int i) {
    s.windingNumberText = std::to_string(i);
    // A secondary may be left at 0 V or 0 A.
    s.voltage[i] = AskRealInRange(15, 8, "Выбор напряжения"_cp,
                                  "Введите напряжение на ["_cp + s.windingNumberText +
                                      "-ой] обмотке (В)"_cp,
                                  s.voltage[i], engine::RangeOf(engine::RangedValue::SecondaryVoltage));
    s.current[i] = AskRealInRange(18, 8, "Выбор тока"_cp,
                                  "Введите ток на ["_cp + s.windingNumberText + "-ой] обмотке (А)"_cp,
                                  s.current[i], engine::RangeOf(engine::RangedValue::SecondaryCurrent));
    AddWindingPower();
  });
}
