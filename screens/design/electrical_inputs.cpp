#include "screens/design/electrical_inputs.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "console/console.h"
#include "screens/design/design_state.h"
#include "screens/design/sizing.h"
#include "engine/core_advice.h"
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
  // The name may have at most 31 characters: the subtraction is unsigned and would wrap for a
  // longer one. A name of 5 gets 10 blanks before it and 26 after, 41 in all.
  constexpr std::size_t kIndent = 10;
  constexpr std::size_t kNameWidth = 31;
  return std::string(kIndent, ' ') + std::string(name) + std::string(kNameWidth - name.size(), ' ');
}

}  // namespace

void BuildMaterialMenu() {
  console::ClearScreen();
  // Each steel stands at its own index in steelNames, so the item chosen is directly the material
  // code, and kOtherMaterial can be compared with the menu's answer.
  for (int i = 1; i <= engine::kSteelCount; ++i)
    listMenu.items[static_cast<std::size_t>(i)] = MaterialItem(engine::steelNames[static_cast<std::size_t>(i)]);
  listMenu.items[kOtherMaterial] = MaterialItem(engine::otherMaterialName);
  // The items share one length, so a single one gives the width of the whole menu.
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
    EnterSecondary(i);
    AddWindingPower();
  });
}

namespace {

const std::string& RectifierHint() {
  static const std::string hint = "F5 - выпрямитель и постоянное напряжение"_cp;
  return hint;
}

std::string DcVoltageLabel(int i) {
  return "Введите постоянное напряжение на ["_cp + std::to_string(i) + "-ой] обмотке (В)"_cp;
}
std::string DcCurrentLabel(int i) {
  return "Введите постоянный ток ["_cp + std::to_string(i) + "-ой] обмотки (А)"_cp;
}

using engine::RangedValue;
using engine::RangeOf;

// The prompts take what their ranges take, and return a 0 these refuse.
bool DcVoltageAccepted(double voltage) { return voltage > 0; }
bool CapacitanceAccepted(double capacitance) { return capacitance > 0; }

// The circuit menu's items, each as wide as the longest.
void BuildCircuitMenu() {
  const std::array<std::string, 4> names{"нет"_cp, "мост"_cp, "двухполупериодный со средней точкой"_cp,
                                         "однополупериодный"_cp};
  std::size_t widest = 0;
  for (const std::string& name : names) widest = std::max(widest, name.size());
  for (std::size_t k = 0; k < names.size(); ++k)
    listMenu.items[k + 1] = "  " + names[k] + std::string(widest - names[k].size() + 2, ' ');
  listMenu.width = static_cast<int>(listMenu.items[1].size());
  SetListMenuColours();
}

// The dialog of secondary i's rectifier: the circuit, then the DC voltage,
// the DC current and the capacitor. True when the winding was changed
// (made an AC winding again with "нет"); Esc at any step leaves it as it was.
bool RectifierDialog(int i) {
  DesignState& s = designState;
  const auto k = static_cast<std::size_t>(i);
  // On a selection screen of its own, as the material menu.
  UseColours(ColourRole::SelectionGround);
  console::ClearScreen();
  BuildCircuitMenu();
  UseColours(ColourRole::SelectionFrame);
  DrawFrame(1, 1, 80, 24);
  const int item = ListMenuOrEsc(16, 8, 4, 2, "Выпрямитель ["_cp + std::to_string(i) + "-ой] обмотки"_cp,
                                 s.rectifierCircuit[k] + 1);
  UseColours(ColourRole::BlankGround);
  console::ClearScreen();
  if (item == 0) return false;
  if (item == 1) {
    SetDcLoad(i, std::nullopt);
    return true;
  }
  const bool wasDc = s.rectifierCircuit[k] != kNoRectifier;
  engine::DcLoad load;
  load.circuit = static_cast<engine::RectifierCircuit>(item - 2);
  load.diodeDrop = s.diodeDrop;
  // A winding that was AC offers its own voltage and current.
  std::optional<double> voltage;
  do {
    voltage = AskRealOrEsc(6, 8, "Выбор постоянного напряжения"_cp, DcVoltageLabel(i),
                           wasDc ? s.dcVoltage[k] : s.voltage[k], RangeOf(RangedValue::DcVoltage));
  } while (voltage && !DcVoltageAccepted(*voltage));
  if (!voltage) return false;
  const std::optional<double> current =
      AskRealOrEsc(10, 8, "Выбор постоянного тока"_cp, DcCurrentLabel(i), wasDc ? s.dcCurrent[k] : s.current[k],
                   RangeOf(RangedValue::SecondaryCurrent));
  if (!current) return false;
  std::optional<double> capacitance;
  do {
    capacitance = AskRealOrEsc(8, 8, "Выбор конденсатора фильтра"_cp,
                               "Введите емкость конденсатора фильтра (мкФ)"_cp, s.capacitance[k],
                               RangeOf(RangedValue::Capacitance));
  } while (capacitance && !CapacitanceAccepted(*capacitance));
  if (!capacitance) return false;
  load.voltage = *voltage;
  load.current = *current;
  load.capacitance = *capacitance;
  SetDcLoad(i, load);
  return true;
}

}  // namespace

void EnterSecondary(int i) {
  DesignState& s = designState;
  const auto k = static_cast<std::size_t>(i);
  for (;;) {
    if (s.rectifierCircuit[k] == kNoRectifier) {
      // A secondary may be left at 0 V or 0 A.
      const RealOrKey voltage = AskRealOrF5(15, 8, "Выбор напряжения"_cp,
                                            "Введите напряжение на ["_cp + s.windingNumberText + "-ой] обмотке (В)"_cp,
                                            s.voltage[k], RangeOf(RangedValue::SecondaryVoltage), RectifierHint());
      if (voltage.f5) {
        // A DC winding from the dialog needs no AC current.
        if (RectifierDialog(i) && s.rectifierCircuit[k] != kNoRectifier) break;
        continue;
      }
      s.voltage[k] = *voltage.value;
      s.current[k] = AskRealInRange(18, 8, "Выбор тока"_cp,
                                    "Введите ток на ["_cp + s.windingNumberText + "-ой] обмотке (А)"_cp, s.current[k],
                                    RangeOf(RangedValue::SecondaryCurrent));
      return;
    }
    // A DC winding is asked its DC voltage and current; F5 changes its circuit.
    const RealOrKey voltage = AskRealOrF5(6, 8, "Выбор постоянного напряжения"_cp, DcVoltageLabel(i),
                                          s.dcVoltage[k], RangeOf(RangedValue::DcVoltage), RectifierHint());
    if (voltage.f5) {
      if (RectifierDialog(i) && s.rectifierCircuit[k] != kNoRectifier) break;
      continue;
    }
    if (!DcVoltageAccepted(*voltage.value)) continue;
    s.dcVoltage[k] = *voltage.value;
    s.dcCurrent[k] = AskRealInRange(10, 8, "Выбор постоянного тока"_cp, DcCurrentLabel(i), s.dcCurrent[k],
                                    RangeOf(RangedValue::SecondaryCurrent));
    break;
  }
  // Its AC figures until the method works them: those it starts from.
  const engine::Secondary start = engine::DcSecondary(*DcLoadOf(i), s.frequency);
  s.voltage[k] = start.voltage;
  s.current[k] = start.current;
}
