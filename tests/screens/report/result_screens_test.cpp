/*
 * Checks the two result screens against literal rows, cursor positions and colours. Each test
 * fills the global designState, through the fixture's set-up calls or by direct assignment, then
 * runs ShowResults or ShowPlacementResults and reads the screen back. Both screens print core,
 * flux density and current density on rows 1 to 3 and a table header from row 4. The plain header
 * is four lines, so windings start on row 8; the wide one is five, so they start on row 9, with a
 * total fill line after the last winding.
 */
#include "screens/report/result_screens.h"

#include <string>
#include <vector>

#include "screens/design/design_state.h"
#include "engine/cp866.h"
#include "support/designs.h"
#include "support/harness.h"

namespace {

const std::string kUnderscores74(74, '_');
const std::string kMinuses74(74, '-');
const std::string kUnderscores79(79, '_');
const std::string kMinuses79(79, '-');

const std::vector<std::string> kPlainHeader = {
    kUnderscores74,
    " Номер   | Напряжение на| Ток в      | Число витков  | Диаметр провода",
    " обмотки | обмотке , В  | обмотке , А| обмотки , штук|  обмотки , мм",
    kMinuses74,
};

// The scrolling test picks a line out of this header by index, so adding or reordering lines here
// changes what it expects on row 1.
const std::vector<std::string> kWideHeader = {
    kUnderscores79,
    " Номер|Напряжение| Ток в |  Число   |Рассчетный| Реальный | Число  |Заполн.",
    " обм. |на обм.,  |  обм.,|витк.обм.,|диам.пров.|диам.пров.| слоев  |обм.,",
    "      |    В     |   А   |   штук   | обм., мм | обм., мм |обм.,шт.|   %",
    kMinuses79,
};

class ResultScreensTest : public harness::ScreenTest {
 protected:
  // A Ш 20x40 transformer for 220 V with a 12 V, 2 A secondary.
  void SetUpCaseA() { harness::SetCaseAResults(); }

  // The first two figures are the fill of windings 1 and 2 and the third is the total. They show
  // up as 40.3, 24.0 and 72.6, so the second decimals check the rounding.
  void SetUpWideTable() { harness::SetWideTableFigures(40.28, 24.03, 72.64); }
};

TEST_F(ResultScreensTest, PlainScreenOfCaseA) {
  SetUpCaseA();
  ASSERT_EQ(Run(ShowResults), harness::Outcome::Returned);
  ExpectRows(1, {"  Магнитопровод: Ш20/40-20",
                 "  Амплитуда магнитной индукции в магнитопроводе: 1.25 T",
                 "  Плотность тока в обмотках: 5.7 A/мм^2"});
  ExpectRows(4, kPlainHeader);
  ExpectRows(8, {"  1           220.00         0.120            968           0.164",
                 "  2            12.00         2.000             53           0.669",
                 ""});
  // Every table row ends with a line end, so two windings on rows 8 and 9 leave the cursor at the
  // start of row 10.
  EXPECT_EQ(CursorColumn(), 1);
  EXPECT_EQ(CursorRow(), 10);
  // The whole screen is black on light grey, blanks included.
  std::vector<std::string> screen = {"  Магнитопровод: Ш20/40-20",
                                     "  Амплитуда магнитной индукции в магнитопроводе: 1.25 T",
                                     "  Плотность тока в обмотках: 5.7 A/мм^2"};
  screen.insert(screen.end(), std::begin(kPlainHeader), std::end(kPlainHeader));
  screen.push_back("  1           220.00         0.120            968           0.164");
  screen.push_back("  2            12.00         2.000             53           0.669");
  // The nine printed rows are padded with empty ones to the full 25, so leftovers below the table
  // would fail the comparison too.
  screen.resize(25);
  ExpectRegion(1, 1, screen, std::vector<std::string>(25, std::string(80, 'k')),
               {{'k', console::kBlack, console::kLightGrey}});
}

TEST_F(ResultScreensTest, WideScreenOfCaseA) {
  SetUpCaseA();
  SetUpWideTable();
  ASSERT_EQ(Run(ShowPlacementResults), harness::Outcome::Returned);
  ExpectRows(1, {"  Магнитопровод: Ш20/40-20",
                 "  Амплитуда магнитной индукции в магнитопроводе: 1.25 T",
                 "  Плотность тока в обмотках: 5.7 A/мм^2"});
  ExpectRows(4, kWideHeader);
  ExpectRows(9, {"   1      220.00    0.120       968      0.164      0.180    10.8     40.3",
                 "   2       12.00    2.000        53      0.669      0.710     2.2     24.0",
                 "        Общее заполнение окна: 72.6 % (с учетом толщины каркаса)",
                 ""});
  // Two windings on rows 9 and 10 and the total on row 11 put the cursor on row 12.
  EXPECT_EQ(CursorColumn(), 1);
  EXPECT_EQ(CursorRow(), 12);
  ExpectRegion(1, 11, {"        Общее заполнение окна: 72.6 % (с учетом толщины каркаса)"},
               {std::string(80, 'k')}, {{'k', console::kBlack, console::kLightGrey}});
}

// The total takes one decimal in a field of four: 9.5 gets a leading space, 72.64 fits as 72.6,
// and 100.25 becomes the five characters 100.3 and pushes the percent sign one column right
// instead of being cut.
TEST_F(ResultScreensTest, TotalFillFillsItsFieldOfFour) {
  SetUpCaseA();
  SetUpWideTable();
  struct Case {
    double fill;
    const char* row;
  };
  for (const Case& c : {Case{9.5, "        Общее заполнение окна:  9.5 % (с учетом толщины каркаса)"},
                        Case{72.64, "        Общее заполнение окна: 72.6 % (с учетом толщины каркаса)"},
                        Case{100.25, "        Общее заполнение окна: 100.3 % (с учетом толщины каркаса)"}}) {
    designState.totalFill = c.fill;
    ASSERT_EQ(Run(ShowPlacementResults), harness::Outcome::Returned);
    EXPECT_EQ(RowTrimmed(11), c.row) << c.fill;
  }
}

// The first dimension is printed from firstDimensionText, while the family and the other
// dimensions follow catalogueRow. Rows 154 and 155 share 10/16 and differ only in the last figure,
// 5 against 6.5.
TEST_F(ResultScreensTest, CoreLineNamesFamilyAndDimensions) {
  struct Case {
    int row;
    const char* firstDimension;
    const char* expected;
  };
  const Case cases[] = {
      {1, "3", "ШВ3/4-3.5"},        {13, "12", "ША12/25-12"},   {14, "9", "Ш9/9-9"},
      {100, "40", "ШЛ40/80-40"},    {101, "4", "ШЛО4/5-5"},     {131, "8", "ШЛМ8/12.5-5"},
      {154, "10", "ОЛ10/16-5"},     {155, "10", "ОЛ10/16-6.5"},
  };
  for (const Case& c : cases) {
    designState.catalogueRow = c.row;
    // The shape is set by hand to agree with the row: 4 for the two ОЛ rows, 1 for the others.
    designState.coreShape = c.row >= 153 ? 4 : 1;
    designState.firstDimensionText = c.firstDimension;
    ASSERT_EQ(Run(ShowResults), harness::Outcome::Returned);
    EXPECT_EQ(RowTrimmed(1), std::string("  Магнитопровод: ") + c.expected) << "row " << c.row;
  }
}

TEST_F(ResultScreensTest, NonStandardCoreShowsTypedTypeAndItsOwnDimensions) {
  DesignState& s = designState;
  s.isCustomCore = true;
  s.catalogueRow = 100;  // left over from an earlier choice; must not show
  s.firstDimensionText = "40";
  s.customCoreType = cp866::FromUtf8("Ш");
  s.y = 20;
  s.y1 = 32;
  s.b = 12.5;
  // d and D hold values that differ from y and y1, so a line built from the wrong pair would read
  // 7/9 and not 20/32.
  s.d = 7;
  s.D = 9;
  s.coreShape = 1;
  ASSERT_EQ(Run(ShowResults), harness::Outcome::Returned);
  EXPECT_EQ(RowTrimmed(1), "  Магнитопровод: нестандартный Ш20/32-12.5");

  // The ring takes its figures from d, D and b. y and y1 keep 20 and 32 from the first half, so
  // using them here would show.
  s.customCoreType = cp866::FromUtf8("ОЛ");
  s.coreShape = kRingShape;
  s.d = 10;
  s.D = 16.25;
  s.b = 5;
  ASSERT_EQ(Run(ShowResults), harness::Outcome::Returned);
  EXPECT_EQ(RowTrimmed(1), "  Магнитопровод: нестандартный ОЛ10/16.25-5");
  // CoreDesignation returns the same text without the row's label and in CP866, hence the
  // conversion of the expected string.
  EXPECT_EQ(CoreDesignation(), cp866::FromUtf8("нестандартный ОЛ10/16.25-5"));
}

TEST_F(ResultScreensTest, FluxAndCurrentDensityLines) {
  SetUpCaseA();
  struct Case {
    double Bm;
    double currentDensity;
    const char* fluxRow;
    const char* currentRow;
  };
  // Flux density prints without padding zeros, 1.25 but 1.5, while current density has one
  // decimal. 3.25 is exact in binary and still prints as 3.3, so this half goes up, not to the
  // even digit as turns do.
  const Case cases[] = {
      {1.25, 5.705263, "  Амплитуда магнитной индукции в магнитопроводе: 1.25 T",
       "  Плотность тока в обмотках: 5.7 A/мм^2"},
      {1.5, 2.5, "  Амплитуда магнитной индукции в магнитопроводе: 1.5 T",
       "  Плотность тока в обмотках: 2.5 A/мм^2"},
      {1.1, 3.25, "  Амплитуда магнитной индукции в магнитопроводе: 1.1 T",
       "  Плотность тока в обмотках: 3.3 A/мм^2"},
      {0.9, 12.34, "  Амплитуда магнитной индукции в магнитопроводе: 0.9 T",
       "  Плотность тока в обмотках: 12.3 A/мм^2"},
  };
  for (const Case& c : cases) {
    designState.Bm = c.Bm;
    designState.currentDensity = c.currentDensity;
    ASSERT_EQ(Run(ShowResults), harness::Outcome::Returned);
    EXPECT_EQ(RowTrimmed(2), c.fluxRow);
    EXPECT_EQ(RowTrimmed(3), c.currentRow);
  }
}

TEST_F(ResultScreensTest, TurnFieldsRoundHalvesToEvenAndLongCountsPushTheRow) {
  SetUpCaseA();
  SetUpWideTable();
  // 52.5 is an exact half and goes down to the even 52; 53.5 below goes up to 54. Rounding halves
  // up would give 53 for the first.
  designState.turns[1] = 52.5;
  // Six digits overflow the five columns kept for the turns, so the row grows by one and the wire
  // diameter moves right. The five digits of 12345 on the wide screen still fit.
  designState.turns[2] = 123456.4;
  ASSERT_EQ(Run(ShowResults), harness::Outcome::Returned);
  ExpectRows(8, {"  1           220.00         0.120             52           0.164",
                 "  2            12.00         2.000          123456           0.669"});

  designState.turns[1] = 12345;
  designState.turns[2] = 53.5;
  ASSERT_EQ(Run(ShowPlacementResults), harness::Outcome::Returned);
  ExpectRows(9, {"   1      220.00    0.120     12345      0.164      0.180    10.8     40.3",
                 "   2       12.00    2.000        54      0.669      0.710     2.2     24.0"});
}

TEST_F(ResultScreensTest, LongTablesScrollTheScreen) {
  SetUpCaseA();
  SetUpWideTable();
  // Only windings 3 to 20 need filling in, as the case A set-up supplies the first two.
  designState.windingCount = 20;
  for (int i = 3; i <= 20; ++i) {
    designState.voltage[i] = i;
    designState.current[i] = 1;
    designState.turns[i] = 10;
    designState.wireDiameter[i] = 0.5;
  }
  // Plain: rows 8..27 before scrolling, so three line ends on row 25.
  ASSERT_EQ(Run(ShowResults), harness::Outcome::Returned);
  // The cursor would end on row 28, so the screen scrolls by three: the header's first line moves
  // from row 4 to row 1, winding 1 from 8 to 5 and winding 20 from 27 to 24.
  EXPECT_EQ(RowTrimmed(1), kUnderscores74);
  EXPECT_EQ(RowTrimmed(5), "  1           220.00         0.120            968           0.164");
  EXPECT_EQ(RowTrimmed(24), " 20            20.00         1.000             10           0.500");
  EXPECT_EQ(RowTrimmed(25), "");
  EXPECT_EQ(CursorRow(), 25);
  EXPECT_EQ(CursorColumn(), 1);

  // Wide: windings on rows 9..28 and the total on 29 before scrolling.
  ASSERT_EQ(Run(ShowPlacementResults), harness::Outcome::Returned);
  // Here the cursor would end on row 30, so five lines scroll off. Row 1 then holds what was on
  // row 6, the header's third line, and the total moves from row 29 to 24.
  EXPECT_EQ(RowTrimmed(1), kWideHeader[2]);
  EXPECT_EQ(RowTrimmed(4), "   1      220.00    0.120       968      0.164      0.180    10.8     40.3");
  EXPECT_EQ(RowTrimmed(24), "        Общее заполнение окна: 72.6 % (с учетом толщины каркаса)");
  EXPECT_EQ(Text(1, 23, 4), "  20");
  EXPECT_EQ(CursorRow(), 25);
  ExpectRegion(1, 24, {"        Общее заполнение окна: 72.6 % (с учетом толщины каркаса)", ""},
               {std::string(80, 'k'), std::string(80, 'k')},
               {{'k', console::kBlack, console::kLightGrey}});
}

}  // namespace
