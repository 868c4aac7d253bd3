// F5 at a secondary's voltage prompt: the rectifier dialog's circuit menu
// and its prompts, Esc at each of them, and a DC secondary's own prompts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "engine/rectifier.h"
#include "screens/design/design_state.h"
#include "screens/design/electrical_inputs.h"
#include "support/harness.h"

namespace {

using harness::Down;
using harness::Enter;
using harness::Esc;
using harness::Keys;
using harness::Outcome;
using harness::PgUp;
using harness::Value;

const Keys F5 = harness::Extended(console::kScanF5);
const std::string kVoltageLabel = "Введите напряжение на [2-ой] обмотке (В)";
const std::string kCurrentLabel = "Введите ток на [2-ой] обмотке (А)";
const std::string kDcVoltageLabel = "Введите постоянное напряжение на [2-ой] обмотке (В)";
const std::string kDcCurrentLabel = "Введите постоянный ток [2-ой] обмотки (А)";
const std::string kCapacitorLabel = "Введите емкость конденсатора фильтра (мкФ)";
const std::string kHint = "  F5 - выпрямитель и постоянное напряжение";

class RectifierDialogTest : public harness::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    SetDesignDefaults();
    designState.windingCount = 2;
    designState.windingNumberText = "2";
    designState.voltage[2] = 12;
    designState.current[2] = 2;
  }
  void Enter2() { EnterSecondary(2); }
  bool Showing(const std::string& label) const { return Row(10).find(label) != std::string::npos; }
};

TEST_F(RectifierDialogTest, F5MakesTheWindingFeedARectifier) {
  // The voltage prompt names F5 on row 25; F5 shows the circuit menu.
  Press({F5});
  ASSERT_EQ(Run([this] { Enter2(); }), Outcome::ScriptEnded);
  EXPECT_NE(Row(8).find("Выпрямитель [2-ой] обмотки"), std::string::npos) << Row(8);
  EXPECT_NE(Row(9).find("нет"), std::string::npos);
  EXPECT_NE(Row(10).find("мост"), std::string::npos);
  EXPECT_NE(Row(11).find("двухполупериодный со средней точкой"), std::string::npos);
  EXPECT_NE(Row(12).find("однополупериодный"), std::string::npos);

  SetUp();
  ASSERT_EQ(Run([this] { Enter2(); }), Outcome::ScriptEnded);
  EXPECT_TRUE(Showing(kVoltageLabel));
  EXPECT_EQ(RowTrimmed(25), kHint);

  // The centre tap at 15 V, 1.5 A and 4700 µF: no AC current is asked.
  SetUp();
  Script({{F5, Down, Down, Enter}, Value("15"), Value("1.5"), Value("4700")});
  ASSERT_EQ(Run([this] { Enter2(); }), Outcome::Returned);
  EXPECT_EQ(keys.Left(), 0u);
  const std::optional<engine::DcLoad> load = DcLoadOf(2);
  ASSERT_TRUE(load);
  EXPECT_EQ(load->circuit, engine::RectifierCircuit::CentreTap);
  EXPECT_EQ(load->voltage, 15);
  EXPECT_EQ(load->current, 1.5);
  EXPECT_EQ(load->capacitance, 4700);
  EXPECT_EQ(load->diodeDrop, engine::kStartDiodeDrop);
}

// Esc in the menu and at each prompt of the dialog closes it without asking
// to leave: the winding is as it was, and its voltage prompt is shown again.
TEST_F(RectifierDialogTest, EscAtEachStepLeavesTheWindingAsItWas) {
  const std::vector<std::vector<std::vector<Keys>>> scripts{
      {{F5, Esc}},
      {{F5, PgUp, Down, Enter, Esc}},
      {{F5, PgUp, Down, Enter}, Value("15"), {Esc}},
      {{F5, PgUp, Down, Enter}, Value("15"), Value("1.5"), {Esc}},
  };
  for (std::size_t n = 0; n < scripts.size(); ++n) {
    SCOPED_TRACE(n);
    for (const bool wasDc : {false, true}) {
      SCOPED_TRACE(wasDc ? "a DC winding" : "an AC winding");
      SetUp();
      if (wasDc) SetDcLoad(2, engine::DcLoad{engine::RectifierCircuit::HalfWave, 9, 0.2, 470, 0.8});
      const DesignState before = designState;
      Script(scripts[n]);
      ASSERT_EQ(Run([this] { Enter2(); }), Outcome::ScriptEnded);
      EXPECT_EQ(keys.Left(), 0u);
      EXPECT_TRUE(Showing(wasDc ? kDcVoltageLabel : kVoltageLabel)) << Row(10);
      EXPECT_EQ(RowTrimmed(25), kHint);
      EXPECT_TRUE(designState == before);
    }
  }
}

TEST_F(RectifierDialogTest, ADcWindingsOwnPromptsAndNoneForAnAcWindingAgain) {
  // A DC winding asks its DC voltage and current, the capacitor kept.
  SetDcLoad(2, engine::DcLoad{engine::RectifierCircuit::Bridge, 24, 1, 2200, 0.8});
  Press({Enter});
  ASSERT_EQ(Run([this] { Enter2(); }), Outcome::ScriptEnded);
  EXPECT_TRUE(Showing(kDcCurrentLabel)) << Row(10);
  EXPECT_EQ(FieldAfter(kDcCurrentLabel), "1");
  EXPECT_EQ(RowTrimmed(25), "");
  SetUp();
  SetDcLoad(2, engine::DcLoad{engine::RectifierCircuit::Bridge, 24, 1, 2200, 0.8});
  Script({Value("30"), Value("0.5")});
  ASSERT_EQ(Run([this] { Enter2(); }), Outcome::Returned);
  ASSERT_TRUE(DcLoadOf(2));
  EXPECT_EQ(DcLoadOf(2)->voltage, 30);
  EXPECT_EQ(DcLoadOf(2)->current, 0.5);
  EXPECT_EQ(DcLoadOf(2)->capacitance, 2200);

  // A DC voltage of 0 and a capacitor outside 1..1 000 000 µF are asked again.
  SetUp();
  Script({{F5, Down, Enter}, Value("0")});
  ASSERT_EQ(Run([this] { Enter2(); }), Outcome::ScriptEnded);
  EXPECT_TRUE(Showing(kDcVoltageLabel));
  for (const char* capacitor : {"0.5", "1000001"}) {
    SCOPED_TRACE(capacitor);
    SetUp();
    Script({{F5, Down, Enter}, Value("15"), Value("1"), Value(capacitor)});
    ASSERT_EQ(Run([this] { Enter2(); }), Outcome::ScriptEnded);
    EXPECT_TRUE(Showing(kCapacitorLabel));
    EXPECT_FALSE(DcLoadOf(2));
  }

  // "нет" makes it an AC winding again: its voltage and current prompts
  // follow. The menu's highlight starts on the winding's circuit.
  SetUp();
  SetDcLoad(2, engine::DcLoad{engine::RectifierCircuit::Bridge, 24, 1, 2200, 0.8});
  Press({F5});
  ASSERT_EQ(Run([this] { Enter2(); }), Outcome::ScriptEnded);
  EXPECT_NE(Row(10).find("мост"), std::string::npos);
  EXPECT_NE(CellAt(20, 10).bg, CellAt(20, 9).bg);
  EXPECT_EQ(CellAt(20, 9).bg, CellAt(20, 11).bg);
  SetUp();
  SetDcLoad(2, engine::DcLoad{engine::RectifierCircuit::Bridge, 24, 1, 2200, 0.8});
  Script({{F5, PgUp, Enter}, Value("6.3")});
  ASSERT_EQ(Run([this] { Enter2(); }), Outcome::ScriptEnded);
  EXPECT_FALSE(DcLoadOf(2));
  EXPECT_TRUE(Showing(kCurrentLabel));
  EXPECT_EQ(designState.voltage[2], 6.3);
}

}  // namespace
