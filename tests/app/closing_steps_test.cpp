#include <filesystem>
#include <string>
#include <vector>

#include "app/closing_steps.h"
#include "screens/design/design_state.h"
#include "console/console.h"
#include "engine/cp866.h"
#include "screens/report/result_screens.h"
#include "screens/report/winding_sheet_screen.h"
#include "support/designs.h"
#include "support/harness.h"

namespace {

using harness::Code;
using harness::Down;
using harness::Enter;
using harness::Esc;
using harness::Extended;
using harness::Keys;
using harness::Outcome;
using harness::Type;

const char kPlacementQuestion[] = "   Проверить размещение обмоток на магнитопроводе? (Y-Да/N-Нет)";
const char kSaveQuestion[] = "       Сохранить результат расчета в файле? (Y-Да/N-Нет)";
const char kFirstWindingRow[] = "  1           220.00         0.120            968           0.164";

class ClosingStepsTest : public harness::FileScreenTest {
 protected:
  void SetUp() override {
    FileScreenTest::SetUp();
    SetDesignDefaults();
    harness::SetCaseAResults();
    designState.h = 50;
    designState.b = 20;
  }

  // Where the design cycle leaves the closing steps: the plain result
  // screen, white text.
  static void AfterDesign() {
    ShowResults();
    console::SetForeground(console::kWhite);
  }

  static void ClosingQuestions() {
    AfterDesign();
    AskPlacementCheck();
    AskSaveReport();
  }

  bool ExitBoxShown() const { return Row(9).find("Выйти из программы?") != std::string::npos; }
};

// A ring is asked as a window core is; its first prompt is the wrap round
// the core, offered 0.5 mm, and the total line is of its hole: case A's 968
// turns of 0.164 mm take two layers inside d = 40 mm, the 53 of 0.669 mm
// one, and leave 34.4 mm of the hole free, 26.0 % filled.
TEST_F(ClosingStepsTest, RingCoreAsksThePlacementQuestionAndItsWrapFirst) {
  designState.coreShape = kRingShape;
  designState.isCustomCore = true;
  designState.customCoreType = "ОЛ"_cp;
  designState.d = 40;
  designState.D = 64;
  designState.b = 25;
  Press({Type("н")});
  ASSERT_EQ(Run(ClosingQuestions), Outcome::ScriptEnded);
  EXPECT_NE(Row(8).find("Выбор толщины изоляции кольца"), std::string::npos);
  EXPECT_NE(Row(10).find("Введите толщину изоляции кольца: (мм)  0.5 "), std::string::npos) << Row(10);
  EXPECT_TRUE(designState.placementChecked);

  Press({Type("н"), Enter, Enter, Enter, Enter, Enter});
  ASSERT_EQ(Run(ClosingQuestions), Outcome::ScriptEnded);
  EXPECT_EQ(designState.layerCount[1], 2);
  EXPECT_EQ(designState.layerCount[2], 1);
  EXPECT_EQ(RowTrimmed(11), "        Общее заполнение отверстия: 26.0 % (можно до 40 %)");
  EXPECT_EQ(RowTrimmed(12), kSaveQuestion);
}

TEST_F(ClosingStepsTest, PlacementQuestionYesRunsTheCheck) {
  for (const char* yes : {"н", "y", "Н", "Y"}) {
    SCOPED_TRACE(yes);
    designState.placementChecked = false;
    Press({Type(yes)});
    ASSERT_EQ(Run(ClosingQuestions), Outcome::ScriptEnded);
    EXPECT_NE(Row(8).find("Выбор толщины каркаса"), std::string::npos);
    EXPECT_TRUE(designState.placementChecked);
  }
  // Through the check to the save question below the total fill line.
  designState.placementChecked = false;
  Press({Type("н"), Enter, Enter, Enter, Enter, Enter});
  ASSERT_EQ(Run(ClosingQuestions), Outcome::ScriptEnded);
  EXPECT_EQ(RowTrimmed(4), std::string(79, '_'));
  EXPECT_EQ(Text(1, 11, 31), "        Общее заполнение окна: ");
  EXPECT_EQ(RowTrimmed(12), kSaveQuestion);
}

TEST_F(ClosingStepsTest, PlacementQuestionNoRedrawsThePlainScreen) {
  for (const char* no : {"т", "n", "Т", "N"}) {
    SCOPED_TRACE(no);
    Press({Type(no)});
    ASSERT_EQ(Run([] {
                AfterDesign();
                AskPlacementCheck();
              }),
              Outcome::Returned);
    EXPECT_FALSE(designState.placementChecked);
    EXPECT_EQ(RowTrimmed(8), kFirstWindingRow);
    EXPECT_EQ(RowTrimmed(10), "");
    EXPECT_EQ(CursorColumn(), 1);
    EXPECT_EQ(CursorRow(), 10);
  }
}

TEST_F(ClosingStepsTest, SaveQuestionOnlyYesSaves) {
  for (const char* other : {"n", "N", "т", "Т", "x"}) {
    SCOPED_TRACE(other);
    Press({Type(other)});
    ASSERT_EQ(Run([] {
                AfterDesign();
                AskSaveReport();
              }),
              Outcome::Returned);
    EXPECT_FALSE(Exists("ravol1.txt"));
    // The question is gone: the results are drawn afresh.
    EXPECT_EQ(RowTrimmed(10), "");
    EXPECT_EQ(CursorRow(), 10);
  }
  Press({Type("н"), Enter, Enter});
  ASSERT_EQ(Run([] {
              AfterDesign();
              AskSaveReport();
            }),
            Outcome::Returned);
  EXPECT_TRUE(Exists("ravol1.txt"));
  EXPECT_EQ(RowTrimmed(8), kFirstWindingRow);
}

TEST_F(ClosingStepsTest, EscThenStayingAsksTheSameQuestionAgain) {
  // Placement question: Esc, НЕТ, and the question is back on a fresh screen.
  Press({Esc, Enter});
  ASSERT_EQ(Run(ClosingQuestions), Outcome::ScriptEnded);
  EXPECT_FALSE(ExitBoxShown());
  EXPECT_EQ(RowTrimmed(9), "  2            12.00         2.000             53           0.669");
  EXPECT_EQ(RowTrimmed(10), kPlacementQuestion);
  EXPECT_EQ(RowTrimmed(11), "");

  // Save question: the same.
  Press({Type("n"), Esc, Enter});
  ASSERT_EQ(Run(ClosingQuestions), Outcome::ScriptEnded);
  EXPECT_FALSE(ExitBoxShown());
  EXPECT_EQ(RowTrimmed(10), kSaveQuestion);

  // ДА ends the program at either question.
  for (const Keys& before : {Keys{}, Type("n")}) {
    Press({before, Esc, Down, Enter});
    ASSERT_EQ(Run(ClosingQuestions), Outcome::ProgramEnded);
    EXPECT_EQ(exitCode, 0);
  }
}

TEST_F(ClosingStepsTest, ExtendedKeyAtTheQuestionsDoesNothing) {
  // The 0 answers the placement question, the scan code the save question.
  Press({Extended(console::kScanDown)});
  ASSERT_EQ(Run(ClosingQuestions), Outcome::Returned);
  EXPECT_EQ(keys.Left(), 0u);
  EXPECT_FALSE(designState.placementChecked);
  EXPECT_FALSE(Exists("ravol1.txt"));
  EXPECT_EQ(designState.lastKey, console::kScanDown);
}

TEST_F(ClosingStepsTest, SaveQuestionAfterDoNothingKeyStartsInTheCornerAndScrolls) {
  Press({Code('x')});
  ASSERT_EQ(Run(ClosingQuestions), Outcome::ScriptEnded);
  // Two scrolls: the first character in the corner, then the line end.
  EXPECT_EQ(RowTrimmed(1), "  Плотность тока в обмотках: 5.7 A/мм^2");
  EXPECT_EQ(RowTrimmed(8), kPlacementQuestion);
  EXPECT_EQ(RowTrimmed(24), std::string(kSaveQuestion).substr(1));
  EXPECT_EQ(RowTrimmed(25), "");
  // The question's first character ended row 23; the scrolls brought in
  // blanks on light grey.
  ExpectRegion(1, 23, {"", std::string(kSaveQuestion).substr(1), ""},
               {std::string(79, 'k') + "w", std::string(80, 'w'), std::string(80, 'w')},
               {{'w', console::kWhite, console::kLightGrey},
                {'k', console::kBlack, console::kLightGrey}});
  EXPECT_EQ(CursorColumn(), 80);
  EXPECT_EQ(CursorRow(), 25);
}

TEST_F(ClosingStepsTest, FinalScreenReturnsToItselfUntilTheUserLeaves) {
  Press({Code('a'), Enter, Code('b'), Enter});
  ASSERT_EQ(Run(ShowFinalScreen), Outcome::ScriptEnded);
  EXPECT_EQ(keys.reads, 4u);
  EXPECT_FALSE(ExitBoxShown());
  EXPECT_EQ(RowTrimmed(8), kFirstWindingRow);
  EXPECT_EQ(RowTrimmed(10), "");
  EXPECT_EQ(CursorColumn(), 80);
  EXPECT_EQ(CursorRow(), 25);

  Press({Code('a'), Enter, Code('b'), Down, Enter});
  ASSERT_EQ(Run(ShowFinalScreen), Outcome::ProgramEnded);
  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(keys.Left(), 0u);
}

const char kFinalKeys[] = "  F1-помощь  F2-намотка  F3-новый расчет  F4-файл проекта  F5-карта  Esc-выход";

// Rows 1..24 of the screen, each its 80 cells with their colours.
std::vector<console::Cell> UpperRows() {
  std::vector<console::Cell> cells;
  for (int row = 1; row < console::kRows; ++row)
    for (int column = 1; column <= console::kColumns; ++column)
      cells.push_back(console::TheScreen().At(column, row));
  return cells;
}

TEST_F(ClosingStepsTest, FinalScreenIsTheResultsWithItsKeysOnTheBottomRow) {
  for (const bool wide : {false, true}) {
    SCOPED_TRACE(wide ? "wide" : "plain");
    designState.placementChecked = wide;
    ASSERT_EQ(Run(ShowCurrentResults), Outcome::Returned);
    const std::vector<console::Cell> results = UpperRows();
    ASSERT_EQ(Run(ShowFinalScreen), Outcome::ScriptEnded);
    EXPECT_TRUE(UpperRows() == results);
    ExpectRegion(1, 25, {kFinalKeys}, {std::string(80, 'k')},
                 {{'k', console::kBlack, console::kLightGrey}});
    EXPECT_EQ(CursorColumn(), 80);
    EXPECT_EQ(CursorRow(), 25);
  }
}

TEST_F(ClosingStepsTest, FinalScreenKeysStayBelowAScrolledTable) {
  // 30 windings scroll both tables; the last line end leaves row 25 blank.
  designState.windingCount = 30;
  for (int i = 3; i <= 30; ++i) {
    designState.voltage[i] = i;
    designState.current[i] = 0.1;
    designState.turns[i] = 4.4 * i;
    designState.wireDiameter[i] = 0.2;
  }
  for (const bool wide : {false, true}) {
    SCOPED_TRACE(wide ? "wide" : "plain");
    designState.placementChecked = wide;
    ASSERT_EQ(Run(ShowFinalScreen), Outcome::ScriptEnded);
    EXPECT_TRUE(RowTrimmed(wide ? 23 : 24).starts_with(wide ? "  30 " : " 30 "));
    EXPECT_EQ(RowTrimmed(25), kFinalKeys);
  }
  // The keys work all the same: F1 shows the help there too.
  WriteFile("help.txt", cp866::FromUtf8("первая\r\nвторая\r\n"));
  Press({harness::F1});
  ASSERT_EQ(Run(ShowFinalScreen), Outcome::ScriptEnded);
  EXPECT_EQ(RowTrimmed(24), "вторая");
}

TEST_F(ClosingStepsTest, F1OnTheFinalScreenShowsTheHelpThenTheScreenAgain) {
  WriteFile("help.txt", cp866::FromUtf8("первая строка\r\nвторая строка\r\n"));
  Press({harness::F1});
  ASSERT_EQ(Run(ShowFinalScreen), Outcome::ScriptEnded);
  // The help rose from the bottom row over the final screen and waits.
  ExpectRegion(1, 23, {"первая строка", "вторая строка",
                       "Для выхода - [ESC], другая клавиша - следующая страница"},
               {std::string(80, 'h'), std::string(80, 'h'), std::string(80, 'h')},
               {{'h', console::kWhite, console::kBlue}});
  EXPECT_FALSE(ExitBoxShown());

  ASSERT_EQ(Run(ShowFinalScreen), Outcome::ScriptEnded);
  const std::vector<console::Cell> finalScreen = UpperRows();
  Press({harness::F1, Code('x')});
  ASSERT_EQ(Run(ShowFinalScreen), Outcome::ScriptEnded);
  EXPECT_EQ(keys.Left(), 0u);
  EXPECT_TRUE(UpperRows() == finalScreen);
  EXPECT_EQ(RowTrimmed(25), kFinalKeys);
  EXPECT_FALSE(ExitBoxShown());

  // Another extended key (F6) still asks whether to leave.
  Press({Extended(64)});
  ASSERT_EQ(Run(ShowFinalScreen), Outcome::ScriptEnded);
  EXPECT_TRUE(ExitBoxShown());
}

TEST_F(ClosingStepsTest, F2ShowsTheWindingDataAndAnyKeyReturnsToTheFinalScreen) {
  ASSERT_EQ(Run(ShowFinalScreen), Outcome::ScriptEnded);
  const std::vector<console::Cell> finalScreen = UpperRows();
  Press({Extended(console::kScanF2)});
  ASSERT_EQ(Run(ShowFinalScreen), Outcome::ScriptEnded);
  EXPECT_EQ(RowTrimmed(1), "  Данные обмоток: провод и медь (первая оценка, потери при 75°C)");
  // The fixture's core has a window but no limb: only the wires are those of case A.
  EXPECT_TRUE(RowTrimmed(9).starts_with("    2   0.710    0.789 ")) << RowTrimmed(9);
  Press({Extended(console::kScanF2), harness::PgDn, Esc});
  ASSERT_EQ(Run(ShowFinalScreen), Outcome::ScriptEnded);
  EXPECT_EQ(keys.Left(), 0u);
  EXPECT_TRUE(UpperRows() == finalScreen);
  EXPECT_EQ(RowTrimmed(25), kFinalKeys);
  EXPECT_FALSE(ExitBoxShown());
}

// F5 shows the winding sheet; Enter saves it through the report's dialog as
// the first free kartaN.txt, any other key returns to the final screen.
TEST_F(ClosingStepsTest, F5ShowsTheWindingSheetAndEnterSavesIt) {
  ASSERT_EQ(Run(ShowFinalScreen), Outcome::ScriptEnded);
  const std::vector<console::Cell> finalScreen = UpperRows();
  Press({Extended(console::kScanF5)});
  ASSERT_EQ(Run(ShowFinalScreen), Outcome::ScriptEnded);
  const std::vector<std::string> sheet = CurrentWindingSheetLines();
  EXPECT_EQ(RowTrimmed(1), "КАРТА НАМОТКИ");
  EXPECT_EQ(RowTrimmed(6), cp866::ToUtf8(sheet[5]));
  EXPECT_EQ(RowTrimmed(25), "  Enter-записать в файл  Esc-возврат");
  Press({Extended(console::kScanF5), Esc});
  ASSERT_EQ(Run(ShowFinalScreen), Outcome::ScriptEnded);
  EXPECT_TRUE(UpperRows() == finalScreen);
  EXPECT_FALSE(ExitBoxShown());

  WriteFile("karta1.txt", "old\r\n");
  Press({Extended(console::kScanF5), Enter});
  ASSERT_EQ(Run(ShowFinalScreen), Outcome::ScriptEnded);
  EXPECT_NE(Row(10).find("karta2.txt"), std::string::npos) << Row(10);
  Press({Extended(console::kScanF5), Enter, Enter, Enter});
  ASSERT_EQ(Run(ShowFinalScreen), Outcome::ScriptEnded);
  EXPECT_EQ(keys.Left(), 0u);
  std::string expected;
  for (const std::string& line : sheet) expected += line + "\r\n";
  EXPECT_EQ(ReadFile("karta2.txt"), expected);
  EXPECT_EQ(ReadFile("karta1.txt"), "old\r\n");
  EXPECT_TRUE(UpperRows() == finalScreen);
  EXPECT_EQ(RowTrimmed(25), kFinalKeys);
}

TEST_F(ClosingStepsTest, AfterThePlacementCheckEveryRedrawIsWide) {
  designState.placementChecked = true;
  designState.totalFill = 72.64;
  Press({Type("n")});
  ASSERT_EQ(Run([] {
              ShowPlacementResults();
              AskSaveReport();
            }),
            Outcome::Returned);
  EXPECT_EQ(RowTrimmed(4), std::string(79, '_'));
  EXPECT_EQ(RowTrimmed(11), "        Общее заполнение окна: 72.6 % (с учетом толщины каркаса)");
  EXPECT_EQ(CursorRow(), 12);

  Press({Code('a')});
  ASSERT_EQ(Run(ShowFinalScreen), Outcome::ScriptEnded);
  EXPECT_EQ(RowTrimmed(4), std::string(79, '_'));
}

}  // namespace

namespace {

TEST_F(ClosingStepsTest, DecliningAReplacementWithEscDoesNotAskToSaveAgain) {
  WriteFile("old.txt", "keep");
  // Save: type the existing name, Esc declines replacing it, then the
  // proposed name is saved and the saved message closed.
  const harness::Keys& Backspace = harness::Backspace;
  Press({Type("n"), Type("y"), Backspace, Backspace, Backspace, Backspace, Backspace, Backspace,
         Backspace, Backspace, Backspace, Backspace, Type("old.txt"), Enter, Esc, Enter, Enter});
  ASSERT_EQ(Run(ClosingQuestions), Outcome::Returned);
  EXPECT_EQ(keys.Left(), 0u);
  EXPECT_EQ(ReadFile("old.txt"), "keep");
  EXPECT_TRUE(Exists("ravol1.txt"));
  EXPECT_EQ(RowTrimmed(10), "");
}

// A report that cannot be written need not be given up on only by ending
// the program: Esc at the failure box asks the save question again.
TEST_F(ClosingStepsTest, GivingUpAFailedWriteAsksTheSaveQuestionAgain) {
  const Keys clearName{std::vector<std::uint8_t>(12, console::kKeyBackspace)};
  const auto saveQuestion = [] {
    AfterDesign();
    AskSaveReport();
  };
  Press({Type("y"), clearName, Type(".."), Enter, Type("y"), Esc});
  ASSERT_EQ(Run(saveQuestion), Outcome::ScriptEnded);
  EXPECT_FALSE(ExitBoxShown());
  EXPECT_EQ(RowTrimmed(8), kFirstWindingRow);
  EXPECT_EQ(RowTrimmed(10), kSaveQuestion);

  // "N" then goes on to the final screen without a report.
  Press({Type("y"), clearName, Type(".."), Enter, Type("y"), Esc, Type("n")});
  ASSERT_EQ(Run(saveQuestion), Outcome::Returned);
  EXPECT_EQ(keys.Left(), 0u);
  EXPECT_EQ(RowTrimmed(10), "");
  EXPECT_TRUE(std::filesystem::is_empty(directory));

  // Or the user tries once more and saves under the proposed name.
  Press({Type("y"), clearName, Type(".."), Enter, Type("y"), Esc, Type("y"), Enter, Enter});
  ASSERT_EQ(Run(saveQuestion), Outcome::Returned);
  EXPECT_EQ(keys.Left(), 0u);
  EXPECT_TRUE(Exists("ravol1.txt"));
}

}  // namespace
