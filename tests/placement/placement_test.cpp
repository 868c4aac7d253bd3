/*
 * Drives CheckWindingPlacement with scripted keys and checks the figures it leaves in the shared
 * designState, the prompts it shows and the warning it prints. A test first fills designState
 * through the fixture, then queues its keys with Press, and only then calls Run. Outcome::Returned
 * means the keys carried the check to its end; Outcome::ScriptEnded means they ran out at a
 * prompt, which is then still on the screen to be examined.
 */
#include "placement/placement.h"

#include <string>
#include <vector>

#include "app/design_state.h"
#include "console/cp866.h"
#include "support/harness.h"

namespace {

using harness::Backspace;
using harness::Enter;
using harness::Outcome;
using harness::Type;

// One winding as given to SetUpDesign, which copies it into the state arrays. Those count windings
// from 1, so element 0 here becomes winding 1 there.
struct Winding {
  double turns;
  double wireDiameter;  // also the proposal accepted with Enter
};

class PlacementTest : public harness::ScreenTest {
 protected:
  // Window height h and width b are in mm, like the thicknesses. The bobbin and the two
  // insulations set here come back as the proposals of their prompts, so a test that only presses
  // Enter calculates with 1.0, 0.1 and 0.5.
  void SetUpDesign(double h, double b, const std::vector<Winding>& windings) {
    DesignState& s = designState;
    s.coreShape = 1;
    s.catalogueRow = 34;
    s.firstDimensionText = "20";
    s.Bm = 1.25;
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
    // Two windings take five Enters: one for the bobbin, two for the diameters and two for the
    // insulations. It reads windingCount, so SetUpDesign has to come first.
    for (int k = 0; k < designState.windingCount + 3; ++k) Press({Enter});
  }

  // The prompt box AskReal(x, 8, 8, title, label, ...) with its field text.
  void ExpectPrompt(int x, const std::string& title, const std::string& label,
                    const std::string& field) const {
    // The length is taken in CP866, where a character is one byte and so one screen column. The
    // UTF-8 size would count a Cyrillic letter twice and shift the field and the border positions
    // below.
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

TEST_F(PlacementTest, FillOfEachWindingAndOfTheWindow) {
  // A layer holds (h - 2 * bobbin - 2) / (1.3 * diameter) turns, and a winding builds up layers *
  // (diameter + 0.1) + 0.5 mm. For the first winding of the worked example that is 36 / 0.39 =
  // 92.3077 turns, 1000 / 92.3077 = 10.8333 layers and 4.8333 mm, or 40.2778 % of the 12 mm width.
  struct Expected {
    double turnsPerLayer, layerCount, buildUp, fill;
  };
  struct Case {
    const char* name;
    double h, b;
    std::vector<Winding> windings;
    std::vector<Expected> expected;
    // Percent of the window width with the bobbin added once, however many windings there are:
    // (4.8333 + 2.8833 + 1) / 12 gives 72.6389.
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
    // The sum is of the windings alone; the bobbin enters only the total fill. The tolerance is
    // doubled because two expected build-ups, each rounded to four places, may both be off by
    // 5e-5.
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
  for (const Case& c : {Case{600, 100.0, false}, Case{600.074, 100.01, true},
                        Case{60, 10.0, false}}) {
    SCOPED_TRACE(c.turns);
    SetUpDesign(40, 8, {{c.turns, 0.5}});
    AcceptAllProposals();
    ASSERT_EQ(Run(CheckWindingPlacement), Outcome::Returned);
    // Compared exactly because this case sits on the limit: 10.8333 layers of 0.6 mm, 0.5 mm of
    // insulation and 1 mm of bobbin make 8 mm of 8. A rounding error upwards would cross 100 and
    // bring up the warning.
    if (c.turns == 600) {
      EXPECT_EQ(designState.totalFill, 100.0);
    }
    if (c.warning) {
      EXPECT_NEAR(designState.totalFill, c.totalFill, 5e-4);
      ExpectRows(11, {"ОБМОТКИ НЕ ПОМЕЩАЮТСЯ В ОКНЕ!", "Увеличте размеры магнитопровода", ""});
      EXPECT_EQ(CellAt(1, 11).fg, console::kMagenta);
      EXPECT_EQ(CellAt(1, 11).bg, console::kLightGrey);
      EXPECT_EQ(CellAt(1, 12).fg, console::kBlack);
      EXPECT_EQ(CellAt(1, 12).bg, console::kLightGrey);
      // The warning takes rows 11 and 12, so the cursor ends two rows lower than without it.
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
    // A blank screen for each stage, so that a box left by the previous stage cannot satisfy
    // ExpectPrompt.
    console::TheScreen() = console::Screen();
    // Stage k is reached by accepting the k prompts before it. With k = 3 the bobbin and both
    // diameters are accepted, and the script ends at the insulation between layers.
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
  // The text keeps the number of the last winding asked about.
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
  // The first Enter accepts the bobbin; five Backspaces then clear the five characters of "0.235"
  // before the zero is typed.
  Press({Enter, Backspace, Backspace, Backspace, Backspace, Backspace, Type("0"), Enter});
  ASSERT_EQ(Run(CheckWindingPlacement), Outcome::ScriptEnded);
  ExpectPrompt(12, "Выбор реального диаметра провода",
               "Введите диаметр провода [1-ой] обмотки: (мм)", "0.235");
}

TEST_F(PlacementTest, BobbinLeavingNoWindowHeightIsAskedAgain) {
  // A 4 mm window: a 1 mm bobbin and the two 1 mm clearances fill it.
  SetUpDesign(4, 12, {{10, 0.2}});
  // The height left is 4 - 2 * 1 - 2 = 0, which would give no turns in a layer, so the value is
  // refused although it is above zero.
  Press({Enter});
  ASSERT_EQ(Run(CheckWindingPlacement), Outcome::ScriptEnded);
  ExpectPrompt(15, "Выбор толщины каркаса", "Введите толщину материала каркаса: (мм)", "1");

  // 0.5 mm leaves 1 mm of height, which the check then uses.
  SetUpDesign(4, 12, {{10, 0.2}});
  // The first Enter offers the refused 1 mm. After 0.5 is entered, three Enters remain for the
  // single diameter and the two insulations.
  Press({Enter, Backspace, Type("0.5"), Enter, Enter, Enter, Enter});
  ASSERT_EQ(Run(CheckWindingPlacement), Outcome::Returned);
  EXPECT_DOUBLE_EQ(designState.bobbinThickness, 0.5);
  // 0.26 is the 0.2 mm wire times 1.3, so 1 mm of height holds 3.846 turns and the 10 turns need
  // 2.6 layers.
  EXPECT_NEAR(designState.turnsPerLayer[1], 1.0 / 0.26, 1e-9);
  EXPECT_NEAR(designState.layerCount[1], 2.6, 1e-9);
}

}  // namespace
