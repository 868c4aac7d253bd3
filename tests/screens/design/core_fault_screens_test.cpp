#include <gtest/gtest.h>

#include <source_location>
#include <string>
#include <vector>

#include "screens/design/design_state.h"
#include "console/console.h"
#include "engine/cp866.h"
#include "screens/design/core_fault_screens.h"
#include "engine/core_check.h"
#include "support/harness.h"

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

  // Rows 1..25 from the texts of rows 2..19 given by column, the common last
  // line and the frame.
  void ExpectScreen(const std::vector<Piece>& lines) {
    std::vector<std::string> rows(25, "");
    rows[0] = EdgeRow("╔", "╗");
    for (int r = 2; r <= 23; ++r) rows[r - 1] = FramedRow(2, "");
    for (const Piece& line : lines) rows[line.row - 1] = FramedRow(line.column, line.text);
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

TEST_F(CoreFaultScreen, WindowCoreTooSmall) {
  designState.y = 12;
  designState.y1 = 16;
  designState.b = 12;
  designState.h = 30;
  designState.requiredCoreProduct = 14.2531;
  ShowWindowCoreFault();

  ExpectScreen({
      {5, 2, "НЕДОСТАТОЧНЫЕ РАЗМЕРЫ СЕРДЕЧНИКА: y*y1*b*h =      6.91 См*См*См*См", 0},
      {5, 3, "                      необходимо: y*y1*b*h >=    14.25 См*См*См*См", 0},
      {5, 8, "Выберите новые размеры сердечника(больше),", 0},
      {5, 9, "либо уменьшите суммарную мощность вторичных обмоток.", 0},
  });
  ExpectPieces({
      {5, 2, "НЕДОСТАТОЧНЫЕ РАЗМЕРЫ СЕРДЕЧНИКА: ", kLightRed},
      {39, 2, "y*y1*b*h =  ", kRed},
      {51, 2, "    6.91", kRed},
      {59, 2, " См*См*См*См", kRed},
      {5, 3, "                      необходимо: y*y1*b*h >= ", kLightGreen},
      {51, 3, "   14.25", kLightGreen},
      {59, 3, " См*См*См*См", kLightGreen},
      {5, 8, "Выберите новые размеры сердечника(больше),", kLightCyan},
      {5, 9, "либо уменьшите суммарную мощность вторичных обмоток.", kLightCyan},
  });
  ExpectCommonEnd(console::kDarkGrey);
}

// The proportion fault wins even when the core is also too small.
TEST_F(CoreFaultScreen, WindowCoreStackTooThick) {
  designState.y = 10;
  designState.y1 = 30.5;
  designState.b = 1;
  designState.h = 1;
  designState.requiredCoreProduct = 1000;
  ShowWindowCoreFault();

  ExpectScreen({
      {5, 2, "НЕКОРРЕКТНЫЕ РАЗМЕРЫ СЕРДЕЧНИКА: y1/y =      3.05", 0},
      {5, 3, "                     необходимо: y1/y <=      3", 0},
      {5, 8, "Выберите новые размеры y1,y,", 0},
      {5, 9, "либо выберите стандартный сердечник.", 0},
  });
  ExpectPieces({
      {5, 2, "НЕКОРРЕКТНЫЕ РАЗМЕРЫ СЕРДЕЧНИКА: ", kLightRed},
      {38, 2, "y1/y =  ", kRed},
      {46, 2, "    3.05", kRed},
      {5, 3, "                     необходимо: y1/y <=      3", kLightGreen},
      {5, 8, "Выберите новые размеры y1,y,", kLightCyan},
      {5, 9, "либо выберите стандартный сердечник.", kLightCyan},
  });
  ExpectCommonEnd(console::kDarkGrey);
}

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

TEST_F(CoreFaultScreen, RingCoreTooSmall) {
  designState.d = 20;
  designState.D = 32;
  designState.b = 10;
  designState.requiredCoreProduct = 2.5;
  console::SetForeground(console::kYellow);  // the frame takes whatever is in force
  ShowRingCoreFault();

  ExpectScreen({
      {5, 2, "НЕДОСТАТОЧНЫЕ РАЗМЕРЫ СЕРДЕЧНИКА: (D-d)*d*d*b/3 =      1.60 См*См*См*См", 0},
      {5, 3, "                      необходимо: (D-d)*d*d*b/3 >=     2.50 См*См*См*См", 0},
      {5, 8, "Выберите новые размеры сердечника(больше),", 0},
      {5, 9, "либо уменьшите суммарную мощность вторичных обмоток.", 0},
  });
  ExpectPieces({
      {5, 2, "НЕДОСТАТОЧНЫЕ РАЗМЕРЫ СЕРДЕЧНИКА: ", kLightRed},
      {39, 2, "(D-d)*d*d*b/3 =  ", kRed},
      {56, 2, "    1.60", kRed},
      {64, 2, " См*См*См*См", kRed},
      {5, 3, "                      необходимо: (D-d)*d*d*b/3 >= ", kLightGreen},
      {56, 3, "    2.50", kLightGreen},
      {64, 3, " См*См*См*См", kLightGreen},
      {5, 8, "Выберите новые размеры сердечника(больше),", kLightCyan},
      {5, 9, "либо уменьшите суммарную мощность вторичных обмоток.", kLightCyan},
  });
  ExpectCommonEnd(console::kYellow);
}

TEST_F(CoreFaultScreen, RingCoreOuterDiameterBelowInner) {
  designState.d = 20;
  designState.D = 18;
  designState.b = 10;
  designState.requiredCoreProduct = 2.5;
  ShowRingCoreFault();

  ExpectScreen({
      {5, 2, "НЕКОРРЕКТНЫЕ РАЗМЕРЫ СЕРДЕЧНИКА: D-d =     -2.00 мм", 0},
      {5, 3, "Внешний диаметр меньше внутреннего", 0},
      {5, 4, "                    необходимо: D-d >=      0", 0},
      {5, 8, "Выберите новые размеры сердечника,", 0},
      {5, 9, "либо выберите стандартный сердечник.", 0},
  });
  ExpectPieces({
      {5, 2, "НЕКОРРЕКТНЫЕ РАЗМЕРЫ СЕРДЕЧНИКА: ", kLightRed},
      {38, 2, "D-d =  ", kRed},
      {45, 2, "   -2.00", kRed},
      {53, 2, " мм ", kRed},
      {5, 3, "Внешний диаметр меньше внутреннего", kRed},
      {5, 4, "                    необходимо: D-d >=      0", kLightGreen},
      {5, 8, "Выберите новые размеры сердечника,", kLightCyan},
      {5, 9, "либо выберите стандартный сердечник.", kLightCyan},
  });
  ExpectCommonEnd(console::kDarkGrey);
}

// Equal diameters are no inverted ring, but a ring without cross-section:
// the screen says so, with or without a load, where the product message
// would show "0.00 >= 0.00".
TEST_F(CoreFaultScreen, RingCoreWithEqualDiametersHasNoCrossSection) {
  for (const double required : {0.0, 0.01}) {
    SCOPED_TRACE(required);
    console::SetForeground(console::kDarkGrey);
    designState.d = 20;
    designState.D = 20;
    designState.b = 10;
    designState.requiredCoreProduct = required;
    ShowRingCoreFault();

    ExpectScreen({
        {5, 2, "НЕКОРРЕКТНЫЕ РАЗМЕРЫ СЕРДЕЧНИКА: (D-d)*b/2 =      0.00 См*См", 0},
        {5, 3, "У сердечника нет сечения", 0},
        {5, 4, "                    необходимо: (D-d)*b/2 >      0", 0},
        {5, 8, "Выберите новые размеры сердечника,", 0},
        {5, 9, "либо выберите стандартный сердечник.", 0},
    });
    ExpectPieces({
        {5, 2, "НЕКОРРЕКТНЫЕ РАЗМЕРЫ СЕРДЕЧНИКА: ", kLightRed},
        {38, 2, "(D-d)*b/2 =  ", kRed},
        {51, 2, "    0.00", kRed},
        {59, 2, " См*См", kRed},
        {5, 3, "У сердечника нет сечения", kRed},
        {5, 4, "                    необходимо: (D-d)*b/2 >      0", kLightGreen},
        {5, 8, "Выберите новые размеры сердечника,", kLightCyan},
        {5, 9, "либо выберите стандартный сердечник.", kLightCyan},
    });
    ExpectCommonEnd(console::kDarkGrey);
  }
}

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
    SCOPED_TRACE(cp866::ToUtf8(engine::FaultRows(verdict)[0]));
    ShowCoreFault(verdict);
    const auto trimmed = [this](int row) {
      std::string text = Text(2, row, 78);
      text.erase(0, text.find_first_not_of(' '));
      text.erase(text.find_last_not_of(' ') + 1);
      return text;
    };
    EXPECT_EQ(cp866::ToUtf8(engine::FaultRows(verdict)[0]), trimmed(2));
    EXPECT_EQ(cp866::ToUtf8(engine::FaultRows(verdict)[1]), trimmed(3));
  }
}

}  // namespace
