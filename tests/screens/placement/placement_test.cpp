#include "screens/placement/placement.h"

#include <string>
#include <vector>

#include "app/closing_steps.h"
#include "app/design_cycle.h"
#include "screens/design/design_state.h"
#include "engine/cp866.h"
#include "engine/placement.h"
#include "screens/report/result_screens.h"
#include "support/designs.h"
#include "support/harness.h"

namespace {

using harness::Backspace;
using harness::Enter;
using harness::Keys;
using harness::Outcome;
using harness::PgDn;
using harness::Type;
using harness::Value;

struct Winding {
  double turns;
  double wireDiameter;  // also the proposal accepted with Enter
};

class PlacementTest : public harness::ScreenTest {
 protected:
  void SetUpDesign(double h, double b, const std::vector<Winding>& windings) {
    harness::SetCaseACore();
    DesignState& s = designState;
    s.currentDensity = 2.5;
    s.h = h;
    s.b = b;
    s.bobbinThickness = 1.0;
    s.layerInsulation = 0.1;
    s.windingInsulation = 0.5;
    s.windingCount = static_cast<int>(windings.size());
    for (std::size_t i = 1; i <= windings.size(); ++i) {
      s.voltage[i] = 10.0 * static_cast<double>(i);
      s.current[i] = 1;
      s.turns[i] = windings[i - 1].turns;
      s.wireDiameter[i] = windings[i - 1].wireDiameter;
    }
  }

  // Enter on every prompt: the bobbin, one diameter a winding, two insulations.
  void AcceptAllProposals() {
    for (int k = 0; k < designState.windingCount + 3; ++k) Press({Enter});
  }

  // The prompt box AskReal(x, 8, 8, title, label, ...) with its field text.
  void ExpectPrompt(int x, const std::string& title, const std::string& label,
                    const std::string& field) const {
    const int labelLength = static_cast<int>(cp866::FromUtf8(label).size());
    EXPECT_EQ(Text(x, 8, 1), "╔") << title;
    EXPECT_NE(Row(8).find(title), std::string::npos) << title;
    EXPECT_EQ(Text(x + 2, 10, labelLength), label);
    std::string padded = field;
    padded.resize(8, ' ');
    EXPECT_EQ(Text(x + labelLength + 4, 10, 8), padded) << label;
    // The box closes right after a field of 8 columns and one blank.
    EXPECT_EQ(Text(x + labelLength + 13, 10, 1), "║") << label;
  }
};

// Each placement prompt refuses a value beyond the design file's range for
// it, with the range under the field, and offers what was typed.
TEST_F(PlacementTest, EachPromptRefusesAValueBeyondItsRange) {
  struct Case {
    int enters;  // the prompts accepted before
    const char* label;
    const char* typed;
    const char* range;
  };
  const Case cases[] = {
      {0, "Введите толщину материала каркаса: (мм)", "100.5", "от 0.01 до 100 мм"},
      {0, "Введите толщину материала каркаса: (мм)", "0.009", "от 0.01 до 100 мм"},
      {1, "Введите диаметр провода [1-ой] обмотки: (мм)", "10.01", "от 0.01 до 10 мм"},
      {2, "Введите диаметр провода [2-ой] обмотки: (мм)", "0.001", "от 0.01 до 10 мм"},
      {3, "Введите толщину изоляции между слоями: (мм)", "11", "от 0.001 до 10 мм"},
      {3, "Введите толщину изоляции между слоями: (мм)", "0.0001", "от 0.001 до 10 мм"},
      {4, "Введите толщину изоляции между обмотками: (мм)", "101", "от 0.001 до 100 мм"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.label) + " " + c.typed);
    SetUp();
    SetDesignDefaults();
    harness::SetCaseAResults();
    designState.h = 40;
    designState.b = 20;
    for (int k = 0; k < c.enters; ++k) Press({Enter});
    Script({Value(c.typed)});
    ASSERT_EQ(Run(CheckWindingPlacement), Outcome::ScriptEnded);
    EXPECT_EQ(FieldAfter(c.label), c.typed);
    EXPECT_EQ(NoteUnder(c.label), std::string("Допустимо: ") + c.range);
  }
}

TEST_F(PlacementTest, FillOfEachWindingAndOfTheWindow) {
  struct Expected {
    double turnsPerLayer, layerCount, buildUp, fill;
  };
  struct Case {
    const char* name;
    double h, b;
    std::vector<Winding> windings;
    std::vector<Expected> expected;
    double totalFill;
  };
  const Case cases[] = {
      {"worked example", 40, 12, {{1000, 0.3}, {60, 1.0}},
       {{92.3077, 10.8333, 4.8333, 40.2778}, {27.6923, 2.1667, 2.8833, 24.0278}}, 72.6389},
      // 150 turns, 100 a layer: one and a half layers, not two.
      {"part layer", 69, 8, {{150, 0.5}}, {{100.0, 1.5, 1.4, 17.5}}, 30.0},
      {"bobbin once", 40, 8, {{600, 0.5}}, {{55.3846, 10.8333, 7.0, 87.5}}, 100.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUpDesign(c.h, c.b, c.windings);
    AcceptAllProposals();
    ASSERT_EQ(Run(CheckWindingPlacement), Outcome::Returned);
    const DesignState& s = designState;
    EXPECT_TRUE(s.placementChecked);
    EXPECT_EQ(s.windingIndex, s.windingCount);
    double buildUpSum = 0;
    for (std::size_t i = 1; i <= c.expected.size(); ++i) {
      const Expected& e = c.expected[i - 1];
      EXPECT_DOUBLE_EQ(s.realWireDiameter[i], c.windings[i - 1].wireDiameter);
      EXPECT_NEAR(s.turnsPerLayer[i], e.turnsPerLayer, 5e-5) << i;
      EXPECT_NEAR(s.layerCount[i], e.layerCount, 5e-5) << i;
      EXPECT_NEAR(s.windingBuildUp[i], e.buildUp, 5e-5) << i;
      EXPECT_NEAR(s.windingFill[i], e.fill, 5e-5) << i;
      buildUpSum += e.buildUp;
    }
    EXPECT_NEAR(s.totalBuildUp, buildUpSum, 1e-4);
    EXPECT_NEAR(s.totalFill, c.totalFill, 5e-5);
  }
}

TEST_F(PlacementTest, WarningOnlyAboveOneHundredPercent) {
  struct Case {
    double turns;
    double totalFill;  // checked where the warning shows
    bool warning;
  };
  // With b = 8 and a 0.5 mm wire, 600 turns give a fill of exactly 100 %.
  // 600.0006 turns overfill by less than a millionth, still far above the
  // rounding margin.
  for (const Case& c : {Case{600, 100.0, false}, Case{600.074, 100.01, true},
                        Case{600.0006, 100.00008, true}, Case{60, 10.0, false}}) {
    SCOPED_TRACE(c.turns);
    SetUpDesign(40, 8, {{c.turns, 0.5}});
    AcceptAllProposals();
    ASSERT_EQ(Run(CheckWindingPlacement), Outcome::Returned);
    if (c.turns == 600) {
      EXPECT_NEAR(designState.totalFill, 100.0, 1e-12);
    }
    if (c.warning) {
      EXPECT_NEAR(designState.totalFill, c.totalFill, 5e-4);
      ExpectRows(11, {"ОБМОТКИ НЕ ПОМЕЩАЮТСЯ В ОКНЕ!", "Увеличте размеры магнитопровода", ""});
      // The warning line in magenta, the advice below it in black.
      ExpectRegion(1, 11, {"ОБМОТКИ НЕ ПОМЕЩАЮТСЯ В ОКНЕ!", "Увеличте размеры магнитопровода"},
                   {std::string(29, 'm') + std::string(51, 'k'), std::string(80, 'k')},
                   {{'m', console::kMagenta, console::kLightGrey},
                    {'k', console::kBlack, console::kLightGrey}});
      EXPECT_EQ(CursorRow(), 13);
    } else {
      EXPECT_EQ(RowTrimmed(11), "");
      EXPECT_EQ(CursorRow(), 11);
    }
    EXPECT_EQ(CursorColumn(), 1);
    // The wide table is on screen: one winding row, then the total.
    EXPECT_EQ(Text(1, 10, 31), "        Общее заполнение окна: ");
  }
}

TEST_F(PlacementTest, PromptsInOrderWithProposedDiameters) {
  struct Stage {
    int x;
    const char* title;
    std::string label;
    const char* field;
  };
  const std::vector<Stage> stages = {
      {15, "Выбор толщины каркаса", "Введите толщину материала каркаса: (мм)", "1"},
      {12, "Выбор реального диаметра провода", "Введите диаметр провода [1-ой] обмотки: (мм)",
       "0.235"},
      {12, "Выбор реального диаметра провода", "Введите диаметр провода [2-ой] обмотки: (мм)",
       "0.199"},
      {13, "Выбор  изоляции", "Введите толщину изоляции между слоями: (мм)", "0.1"},
      {12, "Выбор  изоляции", "Введите толщину изоляции между обмотками: (мм)", "0.5"},
  };
  for (std::size_t k = 0; k < stages.size(); ++k) {
    SCOPED_TRACE(k);
    SetUpDesign(40, 12, {{1000, 0.2347}, {60, 0.1996}});
    console::TheScreen() = console::Screen();
    for (std::size_t n = 0; n < k; ++n) Press({Enter});
    ASSERT_EQ(Run(CheckWindingPlacement), Outcome::ScriptEnded);
    ExpectPrompt(stages[k].x, stages[k].title, stages[k].label, stages[k].field);
  }
  // Two windings, two diameter prompts: five Enters finish the check.
  SetUpDesign(40, 12, {{1000, 0.2347}, {60, 0.1996}});
  Press({Enter, Enter, Enter, Enter, Enter});
  ASSERT_EQ(Run(CheckWindingPlacement), Outcome::Returned);
  EXPECT_DOUBLE_EQ(designState.realWireDiameter[1], 0.235);
  EXPECT_DOUBLE_EQ(designState.realWireDiameter[2], 0.199);
  EXPECT_EQ(designState.windingNumberText, "2");
}

TEST_F(PlacementTest, ZeroIsAskedAgainAndTheDiameterProposalComesBack) {
  SetUpDesign(40, 12, {{1000, 0.2347}, {60, 1.0}});
  // A zero bobbin: the prompt returns, its field now empty.
  Press({Backspace, Type("0"), Enter});
  ASSERT_EQ(Run(CheckWindingPlacement), Outcome::ScriptEnded);
  ExpectPrompt(15, "Выбор толщины каркаса", "Введите толщину материала каркаса: (мм)", "");

  // A zero diameter: the rounded calculated diameter is proposed again.
  SetUpDesign(40, 12, {{1000, 0.2347}, {60, 1.0}});
  Press({Enter, Backspace, Backspace, Backspace, Backspace, Backspace, Type("0"), Enter});
  ASSERT_EQ(Run(CheckWindingPlacement), Outcome::ScriptEnded);
  ExpectPrompt(12, "Выбор реального диаметра провода",
               "Введите диаметр провода [1-ой] обмотки: (мм)", "0.235");
}

TEST_F(PlacementTest, BobbinLeavingNoWindowHeightIsAskedAgain) {
  // A 4 mm window: a 1 mm bobbin and the two 1 mm clearances fill it.
  SetUpDesign(4, 12, {{10, 0.2}});
  Press({Enter});
  ASSERT_EQ(Run(CheckWindingPlacement), Outcome::ScriptEnded);
  ExpectPrompt(15, "Выбор толщины каркаса", "Введите толщину материала каркаса: (мм)", "1");

  // 0.5 mm leaves 1 mm of height, which the check then uses.
  SetUpDesign(4, 12, {{10, 0.2}});
  Press({Enter, Backspace, Type("0.5"), Enter, Enter, Enter, Enter});
  ASSERT_EQ(Run(CheckWindingPlacement), Outcome::Returned);
  EXPECT_DOUBLE_EQ(designState.bobbinThickness, 0.5);
  EXPECT_NEAR(designState.turnsPerLayer[1], 1.0 / 0.26, 1e-9);
  EXPECT_NEAR(designState.layerCount[1], 2.6, 1e-9);
}

// The window of a non-standard core filled exactly: 80 turns of 0.5 mm wire
// in each winding, 40 to a layer, two layers each, and a 3.4 mm window.
TEST_F(PlacementTest, ExactlyFullDesignFromTheCoreToTheFillGivesNoWarning) {
  const auto value = [](const char* text) {
    return std::vector<Keys>{Keys{std::vector<std::uint8_t>(8, console::kKeyBackspace)}, Type(text),
                             Enter};
  };
  SetDesignDefaults();
  // Shape 1, through its three pages to the non-standard core, type "Ш".
  Script({{Enter, PgDn, Enter, PgDn, Enter, PgDn, Enter, Enter}, value("20"), value("40"),
          value("3.4"), value("30")});
  // "Другое..." with Bm 1, 55 Hz, 0.2 mm, two windings: 16 V; 16 V 0.01 A.
  Script({{PgDn, Enter}, value("1"), value("55"), {Enter, Enter}, value("16"), value("16"),
          value("0.01")});
  // The check: bobbin 1 mm, both wires 0.5 mm, insulation 0.05 and 0.1 mm.
  Script({{Type("y"), Enter}, value("0.5"), value("0.5"), value("0.05"), value("0.1")});
  ASSERT_EQ(Run([] {
              RunDesignCycle();
              AskPlacementCheck();
            }),
            Outcome::Returned);
  EXPECT_EQ(keys.Left(), 0u);
  const DesignState& s = designState;
  for (std::size_t i = 1; i <= 2; ++i) {
    EXPECT_EQ(s.turns[i], 80) << i;
    EXPECT_EQ(s.layerCount[i], 2) << i;
  }
  EXPECT_NEAR(s.totalFill, 100, 1e-9);
  EXPECT_FALSE(engine::WindingsOverfillWindow(s.totalFill));
  ExpectRows(9, {"   1       16.00    0.011        80      0.048      0.500     2.0     35.3",
                 "   2       16.00    0.010        80      0.046      0.500     2.0     35.3",
                 "        Общее заполнение окна: 100.0 % (с учетом толщины каркаса)", ""});
  EXPECT_EQ(CursorRow(), 12);
}

// Windows filled exactly on paper, over a grid of window heights, bobbins,
// wires, insulations and layer counts. Lengths are given in hundredths of a
// millimetre so that every figure is the typed decimal; every height leaves
// 13, 26 or 39 mm for the turns, so a layer holds a whole number of them.
TEST_F(PlacementTest, ExactlyFullWindowsNeverWarn) {
  struct Bobbin {
    int h, t;  // window height and bobbin thickness, hundredths of a mm
  };
  struct Insulation {
    int layer, winding;
  };
  const Bobbin bobbins[] = {{3000, 100}, {2900, 50}, {1700, 100}, {4300, 100}, {2840, 20}};
  const int wires[] = {10, 20, 25, 40, 50};
  const Insulation insulations[] = {{5, 10}, {10, 50}, {2, 30}};
  const int layers[][2] = {{1, 2}, {2, 2}, {3, 1}};
  for (const Bobbin& bobbin : bobbins)
    for (const int wire : wires)
      for (const Insulation& insulation : insulations)
        for (const auto& layer : layers) {
          // Turns per layer: the usable height over 1.3 wires, in whole numbers.
          const int usable = bobbin.h - 2 * bobbin.t - 200;
          ASSERT_EQ(usable * 10 % (13 * wire), 0);
          const int perLayer = usable * 10 / (13 * wire);
          const int window = (layer[0] + layer[1]) * (wire + insulation.layer) +
                             2 * insulation.winding + bobbin.t;
          SCOPED_TRACE(testing::Message() << "h " << bobbin.h << " t " << bobbin.t << " wire "
                                          << wire << " insulation " << insulation.layer << "/"
                                          << insulation.winding << " layers " << layer[0] << "+"
                                          << layer[1] << " b " << window);
          SetUpDesign(bobbin.h / 100.0, window / 100.0,
                      {{double(layer[0] * perLayer), wire / 100.0},
                       {double(layer[1] * perLayer), wire / 100.0}});
          designState.bobbinThickness = bobbin.t / 100.0;
          designState.layerInsulation = insulation.layer / 100.0;
          designState.windingInsulation = insulation.winding / 100.0;
          AcceptAllProposals();
          ASSERT_EQ(Run(CheckWindingPlacement), Outcome::Returned);
          EXPECT_NEAR(designState.totalFill, 100, 1e-9);
          EXPECT_EQ(RowTrimmed(12), "");
          EXPECT_EQ(CursorRow(), 12);
        }
}

// h at most 2 mm: the two 1 mm clearances leave nothing for any bobbin, so
// the bobbin prompt could never be left. The check explains and gives up.
TEST_F(PlacementTest, WindowTooLowForAnyBobbinIsExplainedAndSkipped) {
  for (const double h : {2.0, 1.5}) {
    SCOPED_TRACE(h);
    harness::SetCaseAResults();
    designState.h = h;
    designState.b = 20;
    ASSERT_EQ(Run(CheckWindingPlacement), Outcome::ScriptEnded);
    EXPECT_FALSE(engine::WindowTakesABobbin(designState.h));
    const auto repeat = [](const std::string& piece, int count) {
      std::string text;
      for (int k = 0; k < count; ++k) text += piece;
      return text;
    };
    // A line inside the box, which spans columns 12 to 68.
    const auto inside = [](const std::string& text) {
      const std::string line = text.empty() ? "" : "  " + text;
      return "║          ║" + line + std::string(55 - cp866::FromUtf8(line).size(), ' ') +
             "║           ║";
    };
    // The colours of the placement prompts: a blue screen, a light grey box
    // with dark grey text.
    const auto colours = [](const std::string& text) {
      const std::size_t length = cp866::FromUtf8(text).size();
      return std::string(11, 'f') + std::string(3, 'b') + std::string(length, 't') +
             std::string(54 - length, 'b') + std::string(12, 'f');
    };
    const std::vector<std::string> lines = {
        "",
        "",
        "Окно магнитопровода слишком низкое для каркаса:",
        std::string("высота окна h = ") + (h == 2.0 ? "2" : "1.5") + " мм, а зазоры по 1 мм",
        "с обеих сторон каркаса уже занимают 2 мм.",
        "Размещение обмоток проверить нельзя.",
        "",
        "Нажмите любую клавишу",
        "",
        "",
    };
    std::vector<std::string> text;
    std::vector<std::string> colourRows;
    for (const std::string& line : lines) {
      text.push_back(inside(line));
      colourRows.push_back(colours(line));
    }
    text.front() = "║          ╔" + repeat("═", 13) + " Проверка размещения обмоток " + repeat("═", 13) +
                   "╗           ║";
    text.back() = "║          ╚" + repeat("═", 55) + "╝           ║";
    const std::vector<harness::Look> legend = {{'f', console::kLightGrey, console::kBlue},
                                               {'b', console::kWhite, console::kLightGrey},
                                               {'t', console::kDarkGrey, console::kLightGrey}};
    ExpectRegion(1, 1, {"╔"}, {"f"}, legend);
    ExpectRegion(1, 8, text, colourRows, legend);
    EXPECT_EQ(CursorColumn(), 80);
    EXPECT_EQ(CursorRow(), 25);

    // Any key, an extended one as a whole, leaves the plain results in place.
    for (const Keys& key : {Type("x"), harness::Esc, harness::Extended(console::kScanDown)}) {
      Press({key});
      ASSERT_EQ(Run(CheckWindingPlacement), Outcome::Returned);
      EXPECT_EQ(keys.Left(), 0u);
      EXPECT_FALSE(designState.placementChecked);
      EXPECT_EQ(RowTrimmed(4), std::string(74, '_'));
      EXPECT_EQ(RowTrimmed(9), "  2            12.00         2.000             53           0.669");
      EXPECT_EQ(CursorRow(), 10);
    }
  }
}

// The first windows that take a bobbin: the thinnest the prompt takes,
// 0.01 mm, leaves 0.001 mm of 2.021 mm, and the check runs. Below 2.02 mm a
// thinner one would fit, but the prompt refuses it, so the check gives up
// as for a window of 2 mm, naming the thinnest bobbin.
TEST_F(PlacementTest, WindowJustAboveTheClearancesTakesTheThinnestBobbin) {
  SetUpDesign(2.021, 12, {{1, 0.1}});
  EXPECT_TRUE(engine::WindowTakesABobbin(designState.h));
  EXPECT_FALSE(engine::BobbinLeavesHeight(designState.h, 0.011));
  Press({Backspace, Type("0.01"), Enter, Enter, Enter, Enter});
  ASSERT_EQ(Run(CheckWindingPlacement), Outcome::Returned);
  EXPECT_TRUE(designState.placementChecked);
  EXPECT_NEAR(designState.turnsPerLayer[1], 0.001 / 0.13, 1e-9);

  SetUp();
  SetUpDesign(2.019, 12, {{1, 0.1}});
  EXPECT_TRUE(engine::BobbinLeavesHeight(designState.h, 0.009));
  EXPECT_FALSE(engine::WindowTakesABobbin(designState.h));
  ASSERT_EQ(Run(CheckWindingPlacement), Outcome::ScriptEnded);
  EXPECT_FALSE(designState.placementChecked);
  EXPECT_EQ(Text(15, 10, 47), "Окно магнитопровода слишком низкое для каркаса:");
  EXPECT_EQ(Text(15, 11, 42), "высота окна h = 2.019 мм, а зазоры по 1 мм");
  EXPECT_EQ(Text(15, 12, 51), "с обеих сторон и каркас от 0.01 мм занимают больше.");
}

// After yes to the placement question of such a core, the save question
// follows below the plain table, and the report is the plain one.
TEST_F(PlacementTest, SaveQuestionFollowsWhenTheWindowTakesNoBobbin) {
  harness::SetCaseAResults();
  designState.h = 2;
  designState.b = 20;
  Press({Type("y"), Enter});
  ASSERT_EQ(Run([] {
              ShowResults();
              AskPlacementCheck();
              AskSaveReport();
            }),
            Outcome::ScriptEnded);
  EXPECT_FALSE(designState.placementChecked);
  EXPECT_EQ(RowTrimmed(4), std::string(74, '_'));
  ExpectRegion(1, 10, {"       Сохранить результат расчета в файле? (Y-Да/N-Нет)"},
               {std::string(57, 'w') + std::string(23, 'k')},
               {{'w', console::kWhite, console::kLightGrey},
                {'k', console::kBlack, console::kLightGrey}});
}

}  // namespace
