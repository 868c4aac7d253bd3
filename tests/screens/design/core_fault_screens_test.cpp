#include <gtest/gtest.h>

#include <ostream>
#include <source_location>
#include <string>
#include <vector>

#include "screens/design/design_state.h"
#include "console/console.h"
#include "engine/cp866.h"
#include "screens/design/core_fault_screens.h"
#include "base/core_fault_text.h"
#include "engine/core_check.h"
#include "support/harness.h"
#include "support/text_lines.h"

namespace {

using console::kBlack;
using console::kCyan;
using console::kLightCyan;
using console::kLightGreen;
using console::kLightGrey;
using console::kLightRed;
using console::kRed;

// A row of the full-screen frame holding text from the given column on.
std::string FramedRow(int column, const std::string& utf8) {
  const std::string inner = std::string(column - 2, ' ') + utf8;
  const std::size_t length = cp866::FromUtf8(inner).size();
  return "║" + inner + std::string(78 - length, ' ') + "║";
}

std::string EdgeRow(const char* left, const char* right) {
  std::string row = left;
  for (int i = 0; i < 78; ++i) row += "═";
  return row + right;
}

struct Piece {
  int column, row;
  std::string text;
  int fg;
};

class CoreFaultScreen : public harness::ScreenTest {
 protected:
  // The prompts before a fault screen leave dark grey on cyan in force.
  void SetUp() override {
    ScreenTest::SetUp();
    console::SetBackground(console::kBlue);
    console::ClearScreen();
    console::SetForeground(console::kDarkGrey);
    console::SetBackground(kCyan);
  }

  // Rows 1..25: the pieces at their places on rows otherwise blank, the
  // common last line and the frame.
  void ExpectScreen(const std::vector<Piece>& pieces) {
    std::vector<std::string> inner(26, std::string(78, ' '));  // CP866, columns 2..79
    for (const Piece& p : pieces) {
      const std::string text = cp866::FromUtf8(p.text);
      inner[p.row].replace(p.column - 2, text.size(), text);
    }
    std::vector<std::string> rows(25, "");
    rows[0] = EdgeRow("╔", "╗");
    for (int r = 2; r <= 23; ++r) rows[r - 1] = FramedRow(2, cp866::ToUtf8(inner[r]));
    rows[19] = FramedRow(3, kLastLine);
    rows[23] = EdgeRow("╚", "╝");
    ExpectRows(1, rows);
  }

  // Every cell of each piece shows its text in its colour on light grey.
  void ExpectPieces(const std::vector<Piece>& pieces,
                    std::source_location where = std::source_location::current()) {
    for (const Piece& p : pieces) {
      const std::size_t length = cp866::FromUtf8(p.text).size();
      ExpectRegion(p.column, p.row, {p.text}, {std::string(length, 'p')},
                   {{'p', p.fg, kLightGrey}}, where);
    }
  }

  void ExpectCommonEnd(int frameFg) {
    ExpectPieces({{3, 20, kLastLine, kBlack}});
    // The frame and the blanks of the whole cleared screen, row 25 included,
    // in the frame's colour on light grey.
    const std::vector<harness::Look> looks = {{'f', frameFg, kLightGrey}, {'t', kBlack, kLightGrey}};
    const std::string plain(80, 'f');
    ExpectRegion(1, 1, {EdgeRow("╔", "╗")}, {plain}, looks);
    ExpectRegion(1, 12, {FramedRow(2, "")}, {plain}, looks);
    ExpectRegion(1, 20,
                 {FramedRow(3, kLastLine), FramedRow(2, ""), FramedRow(2, ""), FramedRow(2, ""),
                  EdgeRow("╚", "╝"), ""},
                 {"ff" + std::string(76, 't') + "ff", plain, plain, plain, plain, plain}, looks);
    EXPECT_EQ(console::TheScreen().Foreground(), kCyan);
    EXPECT_EQ(CursorColumn(), 80);
    EXPECT_EQ(CursorRow(), 25);
  }

  static inline const std::string kLastLine =
      "Для выхода из програми нажмите ESC , для продолжения - любую другую клавишу.";
};

TEST_F(CoreFaultScreen, WindowCoreStackRatioOfThreeGetsTheProductMessage) {
  designState.y = 10;
  designState.y1 = 30;
  designState.b = 10;
  designState.h = 10;
  designState.requiredCoreProduct = 5;
  ShowWindowCoreFault();
  EXPECT_EQ(RowTrimmed(2), FramedRow(5, "НЕДОСТАТОЧНЫЕ РАЗМЕРЫ СЕРДЕЧНИКА: y*y1*b*h =      3.00 См*См*См*См"));
}

// A figure wider than its field is shown whole and pushes the unit right.
TEST_F(CoreFaultScreen, WideFiguresPushTheUnitRight) {
  designState.y = 40;
  designState.y1 = 100;
  designState.b = 40;
  designState.h = 100;
  designState.requiredCoreProduct = 123456.789;
  ShowWindowCoreFault();
  EXPECT_EQ(Text(51, 2, 20), " 1600.00 См*См*См*См");
  EXPECT_EQ(Text(51, 3, 21), "123456.79 См*См*См*См");
  ExpectRegion(51, 3, {"123456.79 См*См*См*См"}, {std::string(21, 'g')},
               {{'g', kLightGreen, kLightGrey}});
}

// A fault screen: the core in the design state, the frame's colour in force
// before the screen, and its pieces of text in their colours. Every other
// cell of rows 2..19 is blank.
struct FaultCase {
  const char* name;
  bool ring;
  double y, y1, b, h;  // window cores
  double d, D;         // ring cores (b is the ring's height)
  double requiredCoreProduct;
  int frameFg;
  std::vector<Piece> pieces;
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

// The pieces of a ring without cross-section, the same for any load.
const std::vector<Piece> kNoCrossSectionPieces = {
    {5, 2, "НЕКОРРЕКТНЫЕ РАЗМЕРЫ СЕРДЕЧНИКА: ", kLightRed},
    {38, 2, "(D-d)*b/2 =  ", kRed},
    {51, 2, "    0.00", kRed},
    {59, 2, " См*См", kRed},
    {5, 3, "У сердечника нет сечения", kRed},
    {5, 4, "                    необходимо: (D-d)*b/2 >      0", kLightGreen},
    {5, 8, "Выберите новые размеры сердечника,", kLightCyan},
    {5, 9, "либо выберите стандартный сердечник.", kLightCyan},
};

const FaultCase kFaultCases[] = {
    {"WindowCoreTooSmall", false, 12, 16, 12, 30, 0, 0, 14.2531, console::kDarkGrey,
     {
         {5, 2, "НЕДОСТАТОЧНЫЕ РАЗМЕРЫ СЕРДЕЧНИКА: ", kLightRed},
         {39, 2, "y*y1*b*h =  ", kRed},
         {51, 2, "    6.91", kRed},
         {59, 2, " См*См*См*См", kRed},
         {5, 3, "                      необходимо: y*y1*b*h >= ", kLightGreen},
         {51, 3, "   14.25", kLightGreen},
         {59, 3, " См*См*См*См", kLightGreen},
         {5, 8, "Выберите новые размеры сердечника(больше),", kLightCyan},
         {5, 9, "либо уменьшите суммарную мощность вторичных обмоток.", kLightCyan},
     }},
    // The proportion fault wins even when the core is also too small.
    {"WindowCoreStackTooThick", false, 10, 30.5, 1, 1, 0, 0, 1000, console::kDarkGrey,
     {
         {5, 2, "НЕКОРРЕКТНЫЕ РАЗМЕРЫ СЕРДЕЧНИКА: ", kLightRed},
         {38, 2, "y1/y =  ", kRed},
         {46, 2, "    3.05", kRed},
         {5, 3, "                     необходимо: y1/y <=      3", kLightGreen},
         {5, 8, "Выберите новые размеры y1,y,", kLightCyan},
         {5, 9, "либо выберите стандартный сердечник.", kLightCyan},
     }},
    // The frame takes whatever colour is in force.
    {"RingCoreTooSmall", true, 0, 0, 10, 0, 20, 32, 2.5, console::kYellow,
     {
         {5, 2, "НЕДОСТАТОЧНЫЕ РАЗМЕРЫ СЕРДЕЧНИКА: ", kLightRed},
         {39, 2, "(D-d)*d*d*b/3 =  ", kRed},
         {56, 2, "    1.60", kRed},
         {64, 2, " См*См*См*См", kRed},
         {5, 3, "                      необходимо: (D-d)*d*d*b/3 >= ", kLightGreen},
         {56, 3, "    2.50", kLightGreen},
         {64, 3, " См*См*См*См", kLightGreen},
         {5, 8, "Выберите новые размеры сердечника(больше),", kLightCyan},
         {5, 9, "либо уменьшите суммарную мощность вторичных обмоток.", kLightCyan},
     }},
    {"RingCoreOuterDiameterBelowInner", true, 0, 0, 10, 0, 20, 18, 2.5, console::kDarkGrey,
     {
         {5, 2, "НЕКОРРЕКТНЫЕ РАЗМЕРЫ СЕРДЕЧНИКА: ", kLightRed},
         {38, 2, "D-d =  ", kRed},
         {45, 2, "   -2.00", kRed},
         {53, 2, " мм ", kRed},
         {5, 3, "Внешний диаметр меньше внутреннего", kRed},
         {5, 4, "                    необходимо: D-d >=      0", kLightGreen},
         {5, 8, "Выберите новые размеры сердечника,", kLightCyan},
         {5, 9, "либо выберите стандартный сердечник.", kLightCyan},
     }},
    // Equal diameters are no inverted ring, but a ring without cross-section:
    // the screen says so, with or without a load, where the product message
    // would show "0.00 >= 0.00".
    {"RingCoreWithEqualDiametersAndNoLoadHasNoCrossSection", true, 0, 0, 10, 0, 20, 20, 0,
     console::kDarkGrey, kNoCrossSectionPieces},
    {"RingCoreWithEqualDiametersHasNoCrossSection", true, 0, 0, 10, 0, 20, 20, 0.01,
     console::kDarkGrey, kNoCrossSectionPieces},
};

class CoreFaultScreenCase : public CoreFaultScreen,
                            public ::testing::WithParamInterface<FaultCase> {};

TEST_P(CoreFaultScreenCase, TextsColoursAndFrame) {
  const FaultCase& c = GetParam();
  designState.b = c.b;
  designState.requiredCoreProduct = c.requiredCoreProduct;
  console::SetForeground(static_cast<std::uint8_t>(c.frameFg));
  if (c.ring) {
    designState.d = c.d;
    designState.D = c.D;
    ShowRingCoreFault();
  } else {
    designState.y = c.y;
    designState.y1 = c.y1;
    designState.h = c.h;
    ShowWindowCoreFault();
  }
  ExpectScreen(c.pieces);
  ExpectPieces(c.pieces);
  ExpectCommonEnd(c.frameFg);
}

INSTANTIATE_TEST_SUITE_P(Faults, CoreFaultScreenCase, ::testing::ValuesIn(kFaultCases),
                         [](const ::testing::TestParamInfo<FaultCase>& info) {
                           return std::string(info.param.name);
                         });

// The rows the command line prints for a rejected core are the screen's
// rows 2 and 3 inside the frame, long figures that run on included.
TEST_F(CoreFaultScreen, TheEnginesRowsAreTheScreensRows) {
  engine::CoreVerdict huge;
  huge.coreProduct = 1e16;
  huge.requiredCoreProduct = 1e30;
  engine::CoreVerdict hugeRing = huge;
  hugeRing.ring = true;
  const engine::CoreVerdict verdicts[] = {
      engine::CheckCore(engine::CatalogueCore(1), 14.25),
      engine::CheckCore(engine::CustomRingCore("ОЛ"_cp, 40, 64, 25), 40),
      engine::CheckCore(engine::CustomWindowCore("Ш"_cp, 10, 35, 20, 50), 1),
      engine::CheckCore(engine::CustomRingCore("ОЛ"_cp, 40, 30, 25), 1),
      engine::CheckCore(engine::CustomRingCore("ОЛ"_cp, 40, 40, 25), 0),
      huge,
      hugeRing,
  };
  for (const engine::CoreVerdict& verdict : verdicts) {
    SCOPED_TRACE(cp866::ToUtf8(base::FaultRows(verdict)[0]));
    ShowCoreFault(verdict);
    EXPECT_EQ(cp866::ToUtf8(base::FaultRows(verdict)[0]), harness::Trimmed(Text(2, 2, 78)));
    EXPECT_EQ(cp866::ToUtf8(base::FaultRows(verdict)[1]), harness::Trimmed(Text(2, 3, 78)));
  }
}

}  // namespace
