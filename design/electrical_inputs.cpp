/*
 * Asks at the console for the electrical side of the design and stores each answer straight in the
 * shared design state. A value that must be positive is asked for again until its check accepts
 * it. The winding count has to be settled before the secondaries are read, and their powers are
 * summed as they come in, so that the sizing functions can work from the total.
 */
#include "design/electrical_inputs.h"

#include <string>

#include "app/design_state.h"
#include "console/console.h"
#include "console/cp866.h"
#include "design/sizing.h"
#include "ui/colours.h"
#include "ui/frame.h"
#include "ui/menu.h"
#include "ui/prompt.h"

// Zero is refused because the required core product and the turns are both divided by Bm.
bool FluxDensityAccepted(double Bm) { return Bm > 0; }
bool FrequencyAccepted(double frequency) { return frequency > 0; }
bool LaminationThicknessAccepted(double thickness) { return thickness > 0; }
// The field has two digits, so the interactive count stays below 100 by itself.
bool WindingCountAccepted(int count) { return count > 1 && count <= 99; }
bool PrimaryVoltageAccepted(double voltage) { return voltage > 0; }

void BuildMaterialMenu() {
  console::ClearScreen();
  listMenu.items[1] = "          Э41,Э43                        "_cp;
  listMenu.items[2] = "          Э310 из пластин                "_cp;
  listMenu.items[3] = "          Э310 ленточный                 "_cp;
  listMenu.items[4] = "          Другое...                      "_cp;
  // One item's length serves as the width for the whole list, so the padded items should stay
  // equally long.
  listMenu.width = static_cast<int>(listMenu.items[2].size());
  SetListMenuColours();
}

void EnterCoreInputs() {
  DesignState& s = designState;
  UseColours(ColourRole::SelectionGround);
  BuildMaterialMenu();
  UseColours(ColourRole::SelectionFrame);
  DrawFrame(1, 1, 80, 24);
  s.materialChoice = ListMenu(20, 8, 4, 2, "Выберите материал магнитопровода (или Вm)"_cp);
  // Only "Другое..." asks for the flux density; the other materials take it
  // from the table once the power is known.
  if (s.materialChoice == kOtherMaterial) {
    do {
      s.Bm = AskReal(6, 8, 7, "Выбор магнитной индукции Bm"_cp,
                     "Введите амплитуду магнитной индукции в магнитопроводе (Т)"_cp, s.Bm);
    } while (!FluxDensityAccepted(s.Bm));
  }
  UseColours(ColourRole::BlankGround);
  console::ClearScreen();
  do {
    s.frequency = AskReal(17, 8, 8, "Выбор частоты"_cp, "Введите частоту питающей сети (Гц)"_cp,
                          s.frequency);
  } while (!FrequencyAccepted(s.frequency));
  do {
    s.laminationThickness = AskReal(15, 8, 7, "Выбор толщины пластин"_cp,
                                    "Какая толщина пластин магнитопровода (мм)"_cp,
                                    s.laminationThickness);
  } while (!LaminationThicknessAccepted(s.laminationThickness));
}

void EnterWindingInputs() {
  DesignState& s = designState;
  // Two digits at most, so the count ends up between 2 and 99.
  do {
    // The count includes the primary: 3 means winding 1 and secondaries 2 and 3.
    s.windingCount = AskInteger(25, 8, 2, "Выбор количества обмоток"_cp,
                                "Введите количество обмоток"_cp, s.windingCount);
  } while (!WindingCountAccepted(s.windingCount));
  // Only the voltage is asked for here; ComputeDesignFactors derives the primary current from the
  // total, so 100 VA at 220 V gives 100 * 1.1 / 220 = 0.5 A.
  do {
    s.voltage[1] = AskReal(15, 8, 7, "Выбор напряжения"_cp,
                           "Введите напряжение на [1-ой] обмотке (В)"_cp, s.voltage[1]);
  } while (!PrimaryVoltageAccepted(s.voltage[1]));

  // AddWindingPower only adds to this total, so without the reset a second entry would include the
  // previous windings.
  s.totalSecondaryPower = 0;
  ForEachWinding(2, s.windingCount, [&s](int i) {
    s.windingNumberText = std::to_string(i);
    // A secondary may be left at 0 V or 0 A.
    s.voltage[i] = AskReal(15, 8, 7, "Выбор напряжения"_cp,
                           "Введите напряжение на ["_cp + s.windingNumberText +
                               "-ой] обмотке (В)"_cp,
                           s.voltage[i]);
    s.current[i] = AskReal(18, 8, 7, "Выбор тока"_cp,
                           "Введите ток на ["_cp + s.windingNumberText + "-ой] обмотке (А)"_cp,
                           s.current[i]);
    // Must follow both answers, as it multiplies the stored voltage and current: 12 V at 2 A adds
    // 24 VA. It picks the winding by designState.windingIndex, not by i.
    AddWindingPower();
  });
}
