// The two rows a rejected core's fault screen shows, and the words of each
// message, as the screen and `calc` give them.
#include "base/core_fault_text.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core.h"
#include "engine/cp866.h"

namespace {

std::string Utf8Row(const engine::CoreVerdict& verdict, std::size_t row) {
  return cp866::ToUtf8(base::FaultRows(verdict)[row]);
}

TEST(CoreFaultRows, TheRowsOfEachMessage) {
  // ШВ 3: 3·4·3.5·8 / 10⁴ = 0.0336 cm⁴.
  const engine::CoreVerdict small = engine::CheckCore(engine::CatalogueCore(1), 14.25);
  EXPECT_EQ(Utf8Row(small, 0), "НЕДОСТАТОЧНЫЕ РАЗМЕРЫ СЕРДЕЧНИКА: y*y1*b*h =      0.03 См*См*См*См");
  EXPECT_EQ(Utf8Row(small, 1), "необходимо: y*y1*b*h >=    14.25 См*См*См*См");

  const engine::CoreVerdict ring = engine::CheckCore(engine::CustomRingCore("ОЛ"_cp, 40, 64, 25), 40);
  EXPECT_EQ(Utf8Row(ring, 0), "НЕДОСТАТОЧНЫЕ РАЗМЕРЫ СЕРДЕЧНИКА: (D-d)*d*d*b/3 =     32.00 См*См*См*См");
  EXPECT_EQ(Utf8Row(ring, 1), "необходимо: (D-d)*d*d*b/3 >=    40.00 См*См*См*См");

  const engine::CoreVerdict thick = engine::CheckCore(engine::CustomWindowCore("Ш"_cp, 10, 35, 20, 50), 1);
  EXPECT_EQ(Utf8Row(thick, 0), "НЕКОРРЕКТНЫЕ РАЗМЕРЫ СЕРДЕЧНИКА: y1/y =      3.50");
  EXPECT_EQ(Utf8Row(thick, 1), "необходимо: y1/y <=      3");

  // Row 3 of the diameter message is its note; the requirement is on row 4.
  const engine::CoreVerdict inverted = engine::CheckCore(engine::CustomRingCore("ОЛ"_cp, 40, 30, 25), 1);
  EXPECT_EQ(Utf8Row(inverted, 0), "НЕКОРРЕКТНЫЕ РАЗМЕРЫ СЕРДЕЧНИКА: D-d =    -10.00 мм");
  EXPECT_EQ(Utf8Row(inverted, 1), "Внешний диаметр меньше внутреннего");

  // A core without cross-section is told so, whatever the load: its product
  // of 0 against a requirement of 0 would read as a pass.
  for (const double required : {0.0, 14.25}) {
    const engine::CoreVerdict flat = engine::CheckCore(engine::CustomRingCore("ОЛ"_cp, 40, 40, 25), required);
    EXPECT_EQ(Utf8Row(flat, 0), "НЕКОРРЕКТНЫЕ РАЗМЕРЫ СЕРДЕЧНИКА: (D-d)*b/2 =      0.00 См*См");
    EXPECT_EQ(Utf8Row(flat, 1), "У сердечника нет сечения");
  }
  const engine::CoreVerdict thin =
      engine::CheckCore(engine::CustomWindowCore("Ш"_cp, 1e-170, 1e-170, 20, 50), 0);
  EXPECT_EQ(Utf8Row(thin, 0), "НЕКОРРЕКТНЫЕ РАЗМЕРЫ СЕРДЕЧНИКА: y*y1 =      0.00 См*См");
  EXPECT_EQ(Utf8Row(thin, 1), "У сердечника нет сечения");
  EXPECT_EQ(cp866::ToUtf8(base::FaultTextOf(thin).requirement),
            "                    необходимо: y*y1 >      0");
}

// A product too long for its row runs on at the start of row 3, whose own
// text, written from column 5, leaves only columns 2..4 of it; column 1 is
// outside the rows.
TEST(CoreFaultRows, AFigureTooLongForItsRowRunsOnAsTheScreenShowsIt) {
  engine::CoreVerdict verdict;
  verdict.coreProduct = 1e16;
  verdict.requiredCoreProduct = 1e30;
  const std::string product = "10000000000000000.00";
  const std::string row2 = "НЕДОСТАТОЧНЫЕ РАЗМЕРЫ СЕРДЕЧНИКА: y*y1*b*h =  " + product + " См*См*См*См";
  // Row 2 holds 75 of the text's 78 characters inside the frame (columns
  // 5..79), column 80 the next one, and row 3 starts with the last two.
  const std::string cp866Row2 = cp866::FromUtf8(row2);
  ASSERT_EQ(cp866Row2.size(), 78u);
  EXPECT_EQ(Utf8Row(verdict, 0), cp866::ToUtf8(cp866Row2.substr(0, 75)));
  // Row 3: the last two characters of row 2 in columns 1 and 2, the
  // requirement, blanks first, from column 5 to the frame.
  const std::string requirement = cp866::FromUtf8(
      "                      необходимо: y*y1*b*h >= 1000000000000000019884624838656.00 См*См*См*См");
  EXPECT_EQ(Utf8Row(verdict, 1), cp866::ToUtf8(cp866Row2.substr(77, 1) + "  " + requirement.substr(0, 75)));
}

}  // namespace
