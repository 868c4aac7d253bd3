// The material menu and the prompts for the core and the windings, driven
// with scripted keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/design/design_state.h"
#include "console/console.h"
#include "engine/cp866.h"
#include "screens/design/electrical_inputs.h"
#include "support/harness.h"
#include "screens/ui/menu.h"

namespace {

using harness::Backspace;
using harness::Down;
using harness::Enter;
using harness::Keys;
using harness::Outcome;
using harness::Type;
using harness::Clear;
using harness::Value;

// The tests recognise a prompt by its label on the screen, so these texts must match the prompts
// to the letter, units included.
const std::string kBmLabel = "Введите амплитуду магнитной индукции в магнитопроводе (Т)";
const std::string kFrequencyLabel = "Введите частоту питающей сети (Гц)";
const std::string kThicknessLabel = "Какая толщина пластин магнитопровода (мм)";
const std::string kCountLabel = "Введите количество обмоток";
const std::string kPrimaryLabel = "Введите напряжение на [1-ой] обмотке (В)";

// The piece is a string and not a char because a box character such as "═" takes several bytes in
// UTF-8, which std::string(n, c) cannot repeat. A count of zero or less gives an empty text.
std::string Repeat(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

// The material menu inside the selection frame.
const std::vector<harness::Look> kMaterialLooks = {
    {'r', console::kLightRed, console::kBlack},
    {'f', console::kWhite, console::kBlue},
    {'i', console::kLightGrey, console::kBlue},
    {'s', console::kWhite, console::kCyan},
};

// The fixture starts each test from the design defaults, which the tests rely on when they accept
// an offered value with a bare Enter: 50 Hz, 220 V, Bm 1.5 and two windings.
class ElectricalInputsTest : public harness::ScreenTest {
 protected:
  // Besides gtest's own call before a test, the tests call this between cases to get the defaults
  // back, so it has to work when repeated.
  void SetUp() override {
    ScreenTest::SetUp();
    SetDesignDefaults();
  }
  // The prompt on the screen is the one whose label row 10 shows.
  bool Showing(const std::string& label) const { return Row(10).find(label) != std::string::npos; }
  // The width to read is counted in CP866, where a character is one byte and one column. The UTF-8
  // size would be too long: the 34 columns of the frequency label take far more bytes, as Cyrillic
  // letters need two each.
  void ExpectLabelAt(int column, const std::string& label) const {
    EXPECT_EQ(Text(column, 10, static_cast<int>(cp866::FromUtf8(label).size())), label);
  }
};

TEST_F(ElectricalInputsTest, OnlyTheLastMaterialAsksForTheFluxDensity) {
  struct Case {
    int downs;
    const std::string& nextLabel;
    const char* startingText;
  };
  // The three steels go straight on to the frequency; the fourth item stops at the flux density
  // first, offering 1.5.
  const Case cases[] = {
      {0, kFrequencyLabel, "50"},
      {1, kFrequencyLabel, "50"},
      {2, kFrequencyLabel, "50"},
      {3, kBmLabel, "1.5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.downs + 1);
    SetUp();
    for (int i = 0; i < c.downs; ++i) Press({Down});
    Press({Enter});
    // ScriptEnded means the keys ran out while a prompt was still waiting, so that prompt is left
    // on the screen to be examined. Returned, in other tests, means the whole sequence was
    // completed.
    ASSERT_EQ(Run(EnterCoreInputs), Outcome::ScriptEnded);
    // The stored choice counts from one, so no Down gives 1 and three Downs give 4.
    EXPECT_EQ(designState.materialChoice, c.downs + 1);
    EXPECT_EQ(FieldAfter(c.nextLabel), c.startingText);
  }
}

TEST_F(ElectricalInputsTest, MaterialMenuScreen) {
  // No key is pressed, so the menu is caught as first drawn, with the bar on its first item.
  ASSERT_EQ(Run(EnterCoreInputs), Outcome::ScriptEnded);
  // The box spans columns 20 to 64 inside the full-screen frame.
  const auto inFrame = [](const std::string& box) {
    // One frame column and 18 blanks put the box at column 20; its 45 columns, 15 blanks and the
    // right frame make up the 80 of the row.
    return "║" + std::string(18, ' ') + box + std::string(15, ' ') + "║";
  };
  // The frame on black around the menu box, the bar on the first item.
  const auto around = [](const std::string& box) {
    return std::string(19, 'r') + box + std::string(16, 'r');
  };
  ExpectRegion(1, 1, {"╔" + Repeat("═", 78) + "╗"}, {std::string(80, 'r')}, kMaterialLooks);
  ExpectRegion(1, 8,
               {
                   inFrame("╔═Выберите материал магнитопровода (или Вm)═╗"),
                   inFrame("║           Э41,Э43                         ║"),
                   inFrame("║           Э310 из пластин                 ║"),
                   inFrame("║           Э310 ленточный                  ║"),
                   inFrame("║           Другое...                       ║"),
                   inFrame("╚" + Repeat("═", 43) + "╝"),
               },
               {
                   around(std::string(45, 'f')),
                   around("ff" + std::string(41, 's') + "ff"),
                   around("ff" + std::string(41, 'i') + "ff"),
                   around("ff" + std::string(41, 'i') + "ff"),
                   around("ff" + std::string(41, 'i') + "ff"),
                   around(std::string(45, 'f')),
               },
               kMaterialLooks);
  // The width is that of the bar, the 45 columns of the box less two at each side.
  EXPECT_EQ(listMenu.width, 41);
}

TEST_F(ElectricalInputsTest, FrequencyPromptScreen) {
  Press({Enter});
  ASSERT_EQ(Run(EnterCoreInputs), Outcome::ScriptEnded);
  // Box from column 17 to 64, title from column 35, label from column 19,
  // the 8-column field from column 55.
  const auto inFrame = [](const std::string& box) {
    // The sum here is 1 + 15 + 48 + 15 + 1 = 80 columns, which starts the box at column 17.
    return "║" + std::string(15, ' ') + box + std::string(15, ' ') + "║";
  };
  const std::string blank = "║" + std::string(46, ' ') + "║";
  ExpectRows(8, {
      inFrame("╔" + Repeat("═", 17) + "Выбор частоты" + Repeat("═", 16) + "╗"),
      inFrame(blank),
      inFrame("║ Введите частоту питающей сети (Гц)  " + std::string("50      ") + " ║"),
      inFrame(blank),
      inFrame("╚" + Repeat("═", 46) + "╝"),
  });
  // The box with its label and its field, on the screen's frame.
  const std::string box(48, 'b');
  // The region is one column wider than the box on each side, 50 in all, so the colours of the
  // screen right beside the box are checked with it. In the label's row, 34 label columns and 8
  // field columns are set apart by two of the box's own.
  ExpectRegion(16, 8,
               {
                   " ╔" + Repeat("═", 17) + "Выбор частоты" + Repeat("═", 16) + "╗ ",
                   " " + blank + " ",
                   " ║ Введите частоту питающей сети (Гц)  50       ║ ",
                   " " + blank + " ",
                   " ╚" + Repeat("═", 46) + "╝ ",
               },
               {
                   "p" + box + "p",
                   "p" + box + "p",
                   "pbb" + std::string(34, 'l') + "bb" + std::string(8, 'e') + "bbp",
                   "p" + box + "p",
                   "p" + box + "p",
               },
               {
                   {'p', console::kLightGrey, console::kBlue},
                   {'b', console::kWhite, console::kLightGrey},
                   {'l', console::kDarkGrey, console::kLightGrey},
                   {'e', console::kDarkGrey, console::kCyan},
               });
  // The cursor waits just behind the offered text: the field starts at column 55 and "50" takes
  // two columns.
  EXPECT_EQ(CursorColumn(), 57);
  EXPECT_EQ(CursorRow(), 10);
}

TEST_F(ElectricalInputsTest, CoreInputsAskAgainForZero) {
  const std::vector<Keys> bm = {Down, Down, Down, Enter};
  const std::vector<Keys> material1 = {Enter};
  struct Case {
    const char* what;
    std::vector<std::vector<Keys>> script;
    const std::string& label;
  };
  // A lone point counts as zero, so it must be refused just as "0" is. The keys before the value
  // lead to the prompt under test; for the thickness, the extra Enter accepts the offered
  // frequency.
  const Case cases[] = {
      {"Bm 0", {bm, Value("0")}, kBmLabel},
      {"Bm .", {bm, Value(".")}, kBmLabel},
      {"frequency 0", {material1, Value("0")}, kFrequencyLabel},
      {"frequency .", {material1, Value(".")}, kFrequencyLabel},
      {"thickness 0", {material1, {Enter}, Value("0")}, kThicknessLabel},
      {"thickness .", {material1, {Enter}, Value(".")}, kThicknessLabel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    Script(c.script);
    ASSERT_EQ(Run(EnterCoreInputs), Outcome::ScriptEnded);
    // The same prompt again, its field showing the zero as empty.
    EXPECT_EQ(FieldAfter(c.label), "");
  }
}

// Each prompt refuses a value beyond the design file's range for it, with
// the range under the field, and offers what was typed; a lamination typed
// without its point, 035, is 35 mm and refused so.
TEST_F(ElectricalInputsTest, EachPromptRefusesAValueBeyondItsRange) {
  const std::vector<Keys> bm = {Down, Down, Down, Enter};
  const std::vector<Keys> material1 = {Enter};
  const std::string secondaryVoltage = "Введите напряжение на [2-ой] обмотке (В)";
  const std::string secondaryCurrent = "Введите ток на [2-ой] обмотке (А)";
  struct Case {
    const char* typed;
    std::vector<std::vector<Keys>> before;
    const std::string& label;
    const char* range;
    bool coreInputs;  // else the winding inputs
  };
  // For the winding prompts the first Enter accepts the count and the second the primary voltage;
  // Value("12") then answers the secondary voltage to reach the current. A secondary's 0 is
  // allowed, so its lower end is tried with a small value above zero, such as .001 against 0.01.
  const Case cases[] = {
      {"3.01", {bm}, kBmLabel, "от 0.01 до 3 Тл", true},
      {"0.009", {bm}, kBmLabel, "от 0.01 до 3 Тл", true},
      {"100001", {material1}, kFrequencyLabel, "от 1 до 100000 Гц", true},
      {"0.5", {material1}, kFrequencyLabel, "от 1 до 100000 Гц", true},
      {"035", {material1, {Enter}}, kThicknessLabel, "от 0.01 до 5 мм", true},
      {".001", {material1, {Enter}}, kThicknessLabel, "от 0.01 до 5 мм", true},
      {"0.9", {{Enter}}, kPrimaryLabel, "от 1 до 100000 В", false},
      {"100001", {{Enter}}, kPrimaryLabel, "от 1 до 100000 В", false},
      {"100001", {{Enter, Enter}}, secondaryVoltage, "0 или от 0.01 до 100000 В", false},
      {".001", {{Enter, Enter}}, secondaryVoltage, "0 или от 0.01 до 100000 В", false},
      {"1000.1", {{Enter, Enter}, Value("12")}, secondaryCurrent, "0 или от 0.0001 до 1000 А", false},
      {".00001", {{Enter, Enter}, Value("12")}, secondaryCurrent, "0 или от 0.0001 до 1000 А", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label + " " + c.typed);
    SetUp();
    Script(c.before);
    Script({Value(c.typed)});
    ASSERT_EQ(Run(c.coreInputs ? EnterCoreInputs : EnterWindingInputs), Outcome::ScriptEnded);
    // The field must hold the very text typed, not the number written anew: "035" keeps its
    // leading zero and ".001" gains none. A refused zero in the core prompts differs, coming back
    // as an empty field.
    EXPECT_EQ(FieldAfter(c.label), c.typed);
    EXPECT_EQ(NoteUnder(c.label), std::string("Допустимо: ") + c.range);
  }
  // The ends of the ranges are taken.
  SetUp();
  // Enter takes the first steel, so no flux density is asked, and the two values answer the
  // frequency and the thickness at their upper ends.
  Script({material1, Value("100000"), Value("5")});
  ASSERT_EQ(Run(EnterCoreInputs), Outcome::Returned);
  EXPECT_EQ(designState.frequency, 100000);
  EXPECT_EQ(designState.laminationThickness, 5);
}

TEST_F(ElectricalInputsTest, CoreInputsStored) {
  // Three Downs choose the fourth material, the one path that asks for all three numbers; the last
  // of them ends the sequence with no further confirmation.
  Script({{Down, Down, Down, Enter}, Value("1.7"), Value("60"), Value("0.35")});
  ASSERT_EQ(Run(EnterCoreInputs), Outcome::Returned);
  EXPECT_EQ(designState.materialChoice, 4);
  EXPECT_DOUBLE_EQ(designState.Bm, 1.7);
  EXPECT_DOUBLE_EQ(designState.frequency, 60);
  EXPECT_DOUBLE_EQ(designState.laminationThickness, 0.35);
}

TEST_F(ElectricalInputsTest, WindingCountLimits) {
  struct Case {
    const char* typed;
    const std::string& label;  // the prompt shown next
    const char* field;
  };
  // A design needs a primary and at least one secondary, so 0 and 1 are refused with the digit
  // still in the field, while 2 and 99, the largest two-digit count, lead on to the primary
  // voltage.
  const Case cases[] = {
      {"0", kCountLabel, "0"},
      {"1", kCountLabel, "1"},
      {"2", kPrimaryLabel, "220"},
      {"99", kPrimaryLabel, "220"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    SetUp();
    Script({Value(c.typed)});
    ASSERT_EQ(Run(EnterWindingInputs), Outcome::ScriptEnded);
    EXPECT_EQ(FieldAfter(c.label), c.field);
  }
  // A third digit cannot be typed.
  SetUp();
  // There is no Enter here, so the field itself is seen while being edited; the run after it adds
  // the Enter and checks that the 12 shown is also what gets stored.
  Script({{Clear(), Type("123")}});
  ASSERT_EQ(Run(EnterWindingInputs), Outcome::ScriptEnded);
  EXPECT_EQ(FieldAfter(kCountLabel), "12");
  SetUp();
  Script({Value("123")});
  ASSERT_EQ(Run(EnterWindingInputs), Outcome::ScriptEnded);
  EXPECT_EQ(designState.windingCount, 12);
  EXPECT_TRUE(Showing(kPrimaryLabel));
}

TEST_F(ElectricalInputsTest, PrimaryVoltageMustBeAboveZeroSecondariesMayBeZero) {
  Script({{Enter}, Value("0")});
  ASSERT_EQ(Run(EnterWindingInputs), Outcome::ScriptEnded);
  EXPECT_EQ(FieldAfter(kPrimaryLabel), "");

  SetUp();
  // The two Enters accept the count of two and the primary voltage, so the zeros are the voltage
  // and current of winding 2, and they finish the sequence.
  Script({{Enter, Enter}, Value("0"), Value("0")});
  ASSERT_EQ(Run(EnterWindingInputs), Outcome::Returned);
  EXPECT_EQ(designState.voltage[2], 0);
  EXPECT_EQ(designState.current[2], 0);
  EXPECT_EQ(designState.totalSecondaryPower, 0);
}

TEST_F(ElectricalInputsTest, SecondariesAndTheirPowerSum) {
  // A previous design's total must not carry over.
  designState.totalSecondaryPower = 500;
  // The values are the count, the primary voltage, then voltage and current for each secondary: 24
  // V × 5 A = 120 and 12 V × 0.5 A = 6, which sum to 126. The primary has no part in the total.
  Script({Value("3"), Value("230"), Value("24"), Value("5"), Value("12"), Value("0.5")});
  ASSERT_EQ(Run(EnterWindingInputs), Outcome::Returned);
  const DesignState& s = designState;
  EXPECT_EQ(s.windingCount, 3);
  EXPECT_DOUBLE_EQ(s.voltage[1], 230);
  EXPECT_DOUBLE_EQ(s.windingPower[2], 120);
  EXPECT_DOUBLE_EQ(s.windingPower[3], 6);
  EXPECT_DOUBLE_EQ(s.totalSecondaryPower, 126);
  // After the sequence the shared index and the number text stay on the last winding rather than
  // being reset.
  EXPECT_EQ(s.windingIndex, 3);
  EXPECT_EQ(s.windingNumberText, "3");
}

TEST_F(ElectricalInputsTest, TwelfthWindingLabels) {
  // The count and the accepted primary voltage are followed by 1 V and 1 A for windings 2 to 11,
  // so the keys run out at the voltage prompt of winding 12.
  std::vector<std::vector<Keys>> script = {Value("12"), {Enter}};
  for (int winding = 2; winding <= 11; ++winding) {
    script.push_back(Value("1"));
    script.push_back(Value("1"));
  }
  Script(script);
  ASSERT_EQ(Run(EnterWindingInputs), Outcome::ScriptEnded);
  ExpectLabelAt(17, "Введите напряжение на [12-ой] обмотке (В)");
  // The box's corner stands two columns left of its label, here and at the current prompt below,
  // whose shorter label starts further right.
  EXPECT_EQ(Text(15, 8, 1), "╔");
  // Ten secondaries of 1 W have been added; winding 12 does not count yet, as its current is still
  // to be asked.
  EXPECT_EQ(designState.totalSecondaryPower, 10);

  SetUp();
  Script(script);
  // One more value answers the voltage of winding 12 and brings up its current prompt.
  Script({Value("1")});
  ASSERT_EQ(Run(EnterWindingInputs), Outcome::ScriptEnded);
  ExpectLabelAt(20, "Введите ток на [12-ой] обмотке (А)");
  EXPECT_EQ(Text(18, 8, 1), "╔");
}

TEST_F(ElectricalInputsTest, PromptsOfferTheStoredValues) {
  DesignState& s = designState;
  s.windingCount = 3;
  s.voltage[1] = 115;
  s.voltage[2] = 6.3;
  s.current[2] = 0.25;
  Script({{Enter, Enter}});
  ASSERT_EQ(Run(EnterWindingInputs), Outcome::ScriptEnded);
  EXPECT_EQ(FieldAfter("Введите напряжение на [2-ой] обмотке (В)"), "6.3");
  // There is no SetUp before this second run, which starts again at the count. The values accepted
  // with Enter in the first run must therefore still be stored, and one more Enter reaches the
  // current of winding 2.
  Script({{Enter, Enter, Enter}});
  ASSERT_EQ(Run(EnterWindingInputs), Outcome::ScriptEnded);
  EXPECT_EQ(FieldAfter("Введите ток на [2-ой] обмотке (А)"), "0.25");
}

}  // namespace
