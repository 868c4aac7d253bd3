// One design cycle from the shape menu to the plain result screen, and the
// restart after a rejected core with every typed value offered again.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/closing_steps.h"
#include "app/design_cycle.h"
#include "screens/design/design_state.h"
#include "console/console.h"
#include "engine/cp866.h"
#include "support/harness.h"
#include "screens/ui/answer_keys.h"

namespace {

using harness::Core12x16;
using harness::Core20x40;
using harness::CustomWindowCore;
using harness::Down;
using harness::Downs;
using harness::Enter;
using harness::Keys;
using harness::Outcome;
using harness::PgDn;
using harness::Type;
using harness::Value;


// Material 1, 50 Hz, 0.2 mm, two windings, 220 V; 12 V 2 A.
std::vector<std::vector<Keys>> DefaultsWith12V2A() {
  return {{Enter, Enter, Enter, Enter, Enter}, Value("12"), Value("2")};
}

class DesignCycleTest : public harness::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    SetDesignDefaults();
  }
};

TEST_F(DesignCycleTest, AcceptedCoreEndsOnTheResultScreen) {
  Script(Core20x40());
  Script(DefaultsWith12V2A());
  ASSERT_EQ(Run(RunDesignCycle), Outcome::Returned);
  const DesignState& s = designState;
  EXPECT_EQ(s.catalogueRow, 34);
  EXPECT_NEAR(s.turns[1], 968, 1e-9);
  EXPECT_NEAR(s.turns[2], 52.8, 1e-9);
  EXPECT_NEAR(s.wireDiameter[2], 0.66905, 5e-6);
  EXPECT_NE(RowTrimmed(1), "");
  EXPECT_EQ(console::TheScreen().Foreground(), console::kWhite);
  EXPECT_EQ(keys.Left(), 0u);
}

TEST_F(DesignCycleTest, RejectedCoreStartsOverUntilOnePasses) {
  Script(Core12x16());
  Script(DefaultsWith12V2A());
  Script({{Type("x")}});  // any key but Esc on the fault screen
  Script(Core20x40());
  Script({{Enter, Enter, Enter, Enter, Enter, Enter, Enter}});  // every value as before
  ASSERT_EQ(Run(RunDesignCycle), Outcome::Returned);
  EXPECT_EQ(designState.catalogueRow, 34);
  EXPECT_EQ(designState.lastKey, 'x');
  EXPECT_NEAR(designState.turns[1], 968, 1e-9);
  EXPECT_EQ(keys.Left(), 0u);
}

TEST_F(DesignCycleTest, EscOnTheFaultScreenEndsTheProgram) {
  Script(Core12x16());
  Script(DefaultsWith12V2A());
  Script({{harness::Esc}});
  ASSERT_EQ(Run(RunDesignCycle), Outcome::ProgramEnded);
  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(RowTrimmed(9), "");
}

TEST_F(DesignCycleTest, RestartOffersEveryValueOfTheRejectedDesign) {
  // A non-standard core far too small for 240 VA, material 1 (whose table
  // flux density becomes the later default of the Bm prompt).
  const std::vector<std::vector<Keys>> firstCycle = {
      CustomWindowCore(), {Type("ТР"), Enter}, Value("12"), Value("16"), Value("12"), Value("30"),
      {Enter},           Value("60"),         Value("0.35"), Value("3"), Value("230"),
      Value("24"),       Value("5"),          Value("12"), Value("10"), {Enter}};

  // Stops in the second cycle: the keys after the restart and the prompt
  // and starting text shown then.
  struct Stop {
    std::vector<Keys> keys;
    std::string label;
    std::string field;
  };
  const std::vector<Keys> toType = CustomWindowCore();
  std::vector<Stop> stops;
  std::vector<Keys> path = toType;
  const auto next = [&](std::vector<Keys> more, std::string label, std::string field) {
    path.insert(path.end(), more.begin(), more.end());
    stops.push_back({path, std::move(label), std::move(field)});
  };
  stops.push_back({path, "Введите тип нестандартного сердечника (Г,Ш,ШЛМ,...)", "Ш"});
  next({Enter}, "Введите ширину активной части сердечника [y] (мм)", "12");
  next({Enter}, "Введите толщину сердечника [y1] (мм)", "16");
  next({Enter}, "Введите  ширину окна [b] (мм)", "12");
  next({Enter}, "Введите  высоту окна [h] (мм)", "30");
  next({Enter, Down, Down, Down, Enter}, "Введите амплитуду магнитной индукции в магнитопроводе (Т)",
       "1.45");
  next({Enter}, "Введите частоту питающей сети (Гц)", "60");
  next({Enter}, "Какая толщина пластин магнитопровода (мм)", "0.35");
  next({Enter}, "Введите количество обмоток", "3");
  next({Enter}, "Введите напряжение на [1-ой] обмотке (В)", "230");
  next({Enter}, "Введите напряжение на [2-ой] обмотке (В)", "24");
  next({Enter}, "Введите ток на [2-ой] обмотке (А)", "5");
  next({Enter}, "Введите напряжение на [3-ой] обмотке (В)", "12");
  next({Enter}, "Введите ток на [3-ой] обмотке (А)", "10");

  // At the shape menu of the second cycle the flags are down and the
  // rejected core's description is still there.
  designState.placementChecked = true;
  Script(firstCycle);
  ASSERT_EQ(Run(RunDesignCycle), Outcome::ScriptEnded);
  EXPECT_EQ(Text(27, 8, 27), " Выберите форму сердечника ");
  const DesignState& s = designState;
  EXPECT_FALSE(s.isCustomCore);
  EXPECT_FALSE(s.placementChecked);
  EXPECT_EQ(s.customCoreType, "ШТР"_cp);
  EXPECT_EQ(s.y, 12);
  EXPECT_EQ(s.y1, 16);
  EXPECT_EQ(s.b, 12);
  EXPECT_EQ(s.h, 30);
  EXPECT_EQ(s.lastKey, console::kKeyEnter);

  for (const Stop& stop : stops) {
    SCOPED_TRACE(stop.label);
    SetUp();
    Script(firstCycle);
    Script({stop.keys});
    ASSERT_EQ(Run(RunDesignCycle), Outcome::ScriptEnded);
    EXPECT_EQ(FieldAfter(stop.label), stop.field);
  }
}

// A design to its final screen, F3 there, then the new cycle's screens.
void DesignThenF3() {
  RunDesignCycle();
  AskPlacementCheck();
  AskSaveReport();
  ShowFinalScreen();
  RunDesignCycleOffering(OffersOfCurrentDesign());
}

class NewDesignTest : public harness::FileScreenTest {
 protected:
  void SetUp() override {
    FileScreenTest::SetUp();
    SetDesignDefaults();
  }
  // True when the item at (column, row) is drawn highlighted.
  bool Highlighted(int column, int row) const {
    return CellAt(column, row).bg == console::kCyan && CellAt(column, row).fg == console::kWhite;
  }
  static std::vector<Keys> Closing() {
    return {Type("n"), Type("n"), harness::Extended(console::kScanF3)};
  }
};

TEST_F(NewDesignTest, F3OffersTheCatalogueCoreAndEveryValueAgain) {
  // The rod shape, Ш 20×40 on its second page, material 2, 60 Hz, 12 V 2 A.
  Script({{Down, Enter, PgDn, Enter}, Downs(15), {Enter}, {Down, Enter}, Value("60"),
          {Enter, Enter, Enter}, Value("12"), Value("2"), Closing()});
  ASSERT_EQ(Run(DesignThenF3), Outcome::ScriptEnded);
  EXPECT_EQ(Text(27, 8, 27), " Выберите форму сердечника ");
  EXPECT_TRUE(Highlighted(27, 10));
  EXPECT_FALSE(Highlighted(27, 9));

  // The catalogue page that holds the core, on its row; then the material.
  const std::vector<std::vector<Keys>> first = {
      {Down, Enter, PgDn, Enter}, Downs(15), {Enter}, {Down, Enter}, Value("60"),
      {Enter, Enter, Enter}, Value("12"), Value("2"), Closing()};
  SetUp();
  Script(first);
  Script({{Enter}});
  ASSERT_EQ(Run(DesignThenF3), Outcome::ScriptEnded);
  EXPECT_EQ(Text(33, 2 + 16, 11), "--20 ║   40");
  EXPECT_TRUE(Highlighted(33, 2 + 16));
  EXPECT_FALSE(Highlighted(33, 3));
  SetUp();
  Script(first);
  Script({{Enter, Enter}});
  ASSERT_EQ(Run(DesignThenF3), Outcome::ScriptEnded);
  EXPECT_TRUE(Highlighted(22, 10));
  EXPECT_FALSE(Highlighted(22, 9));
  SetUp();
  Script(first);
  Script({{Enter, Enter, Enter}});
  ASSERT_EQ(Run(DesignThenF3), Outcome::ScriptEnded);
  EXPECT_EQ(FieldAfter("Введите частоту питающей сети (Гц)"), "60");

  // Enter through the new cycle gives the same design again.
  SetUp();
  Script(first);
  Script({{Enter, Enter, Enter, Enter, Enter, Enter, Enter, Enter, Enter}});
  ASSERT_EQ(Run(DesignThenF3), Outcome::Returned);
  EXPECT_EQ(designState.coreShape, 2);
  EXPECT_EQ(designState.catalogueRow, 34);
  EXPECT_EQ(designState.materialChoice, 2);
  EXPECT_EQ(keys.Left(), 0u);
}

TEST_F(NewDesignTest, F3OffersATypedCoreWithItsTypeName) {
  const std::vector<std::vector<Keys>> first = {
      CustomWindowCore(), {Type("ТР"), Enter}, Value("20"), Value("40"), Value("20"), Value("50"),
      {Enter, Enter, Enter, Enter, Enter}, Value("12"), Value("2"), Closing()};
  Script(first);
  Script({{Enter}});
  ASSERT_EQ(Run(DesignThenF3), Outcome::ScriptEnded);
  EXPECT_EQ(Text(33, 2 + 21, 28), "  НЕСТАНДАРТНЫЙ СЕРДЕЧНИК...");
  EXPECT_TRUE(Highlighted(33, 2 + 21));
  SetUp();
  Script(first);
  Script({{Enter, Enter}});
  ASSERT_EQ(Run(DesignThenF3), Outcome::ScriptEnded);
  EXPECT_EQ(FieldAfter("Введите тип нестандартного сердечника (Г,Ш,ШЛМ,...)"), "ШТР");
  SetUp();
  Script(first);
  Script({{Enter, Enter, Enter}});
  ASSERT_EQ(Run(DesignThenF3), Outcome::ScriptEnded);
  EXPECT_EQ(FieldAfter("Введите ширину активной части сердечника [y] (мм)"), "20");
}

// F3 from Ш20/40-20 to a typed ring offers the Ш core's b, 20, for the
// ring's height: 40 typed after it is 2040 mm, beyond any ring, and is asked
// again with the range under the field; 40 alone is taken.
TEST_F(NewDesignTest, F3ToATypedRingRefusesTheOfferedHeightGrownPastItsRange) {
  const std::string label = "Введите высоту кольца [b] (мм)";
  const auto toRingHeight = [this] {
    Script(Core20x40());
    Script(DefaultsWith12V2A());
    Script({Closing(), {Down, Down, Down, Enter, PgDn, Enter, PgDn, Enter, PgDn, Enter, Enter}, Value("40"),
            Value("64")});
  };
  toRingHeight();
  ASSERT_EQ(Run(DesignThenF3), Outcome::ScriptEnded);
  EXPECT_EQ(FieldAfter(label), "20");
  EXPECT_EQ(NoteUnder(label), "");

  SetUp();
  toRingHeight();
  Script({{Type("40"), Enter}});
  ASSERT_EQ(Run(DesignThenF3), Outcome::ScriptEnded);
  EXPECT_EQ(FieldAfter(label), "2040");
  EXPECT_EQ(NoteUnder(label), "Допустимо: от 1 до 1000 мм");
  EXPECT_EQ(designState.b, 20);

  SetUp();
  toRingHeight();
  Script({{Type("40"), Enter}, Value("40")});
  ASSERT_EQ(Run(DesignThenF3), Outcome::ScriptEnded);
  EXPECT_NE(Row(8).find("Выберите материал магнитопровода (или Вm)"), std::string::npos) << Row(8);
  EXPECT_EQ(designState.coreShape, 4);
  EXPECT_EQ(designState.b, 40);
}

TEST(YesNoKeysTest, LatinAndCyrillicLettersOfTheSameKeys) {
  // The Y and N keys in the Latin and the Russian layout, either case.
  const std::string yes = cp866::FromUtf8("yYНн");
  const std::string no = cp866::FromUtf8("nNТт");
  for (int code = 0; code < 256; ++code) {
    const char c = static_cast<char>(code);
    EXPECT_EQ(IsYesKey(static_cast<std::uint8_t>(code)), yes.find(c) != std::string::npos) << code;
    EXPECT_EQ(IsNoKey(static_cast<std::uint8_t>(code)), no.find(c) != std::string::npos) << code;
  }
}

}  // namespace
