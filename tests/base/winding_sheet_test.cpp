// The winding sheet of one window and one ring design, worked by hand and
// held byte for byte: what a winder takes to the bench.
#include "base/winding_sheet.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/cp866.h"

namespace {

std::vector<std::string> Utf8(const std::vector<std::string>& lines) {
  std::vector<std::string> utf8;
  for (const std::string& line : lines) {
    EXPECT_LE(line.size(), 80u) << cp866::ToUtf8(line);  // CP866: a byte a character
    utf8.push_back(cp866::ToUtf8(line));
  }
  return utf8;
}

// h 43 mm less a 1 mm bobbin and its clearances leaves 39 mm: 100 turns of
// 0.3 mm a layer, 30 of 1 mm. 1100 turns in 11 layers build 11 × 0.4 + 0.5
// = 4.9 mm, 60 in 2 layers 2 × 1.1 + 0.5 = 2.7 mm: 8.6 of 20 mm with the
// bobbin, 43 %. Grade 1 within 0.3 mm is 0.265 (0.297), within 1 mm 0.900
// (0.959). Mean turns 2(20 + 2) + 2(40 + 2) + 2π(B + δ/2): 143.394 and
// 167.270 mm, so 157.733 and 10.036 m; with two leads of 150 mm and 5 %,
// 165.935 and 10.853 m, of 81.36 and 61.38 g of copper. For full load the
// secondary needs 12 / ((220 − 0.12 R75₁)/1100 − 2 R75₂/60) = 65.8 → 66 turns.
TEST(WindingSheetLines, AWindowDesignAsPlaced) {
  const engine::Core core = engine::CustomWindowCore("Ш"_cp, 20, 40, 20, 43);
  const std::vector<engine::ComputedWinding> windings{{220, 0.12, 1100, 0.25}, {12, 2, 60, 0.8}};
  const std::optional<WindingSheet> sheet =
      WindingSheetOf(core, windings, {{12, 2}}, engine::GivenPlacement{1, 0.1, 0.5, {0.3, 1.0}, 1}, 150);
  ASSERT_TRUE(sheet);
  EXPECT_EQ(Utf8(WindingSheetLines(*sheet)),
            (std::vector<std::string>{
                "КАРТА НАМОТКИ",
                "Магнитопровод: нестандартный Ш20/40-20 (окно: b = 20, h = 43 мм)",
                "По проверке размещения: каркас 1 мм, провод в изоляции марки 1.",
                "Выводы по 150 мм на каждый конец, на изгибы 5 %.",
                "",
                "Обмотка 1 (первичная): 1100 витков",
                "  Провод: 0.265 мм по меди, до 0.297 мм в изоляции; уложен как 0.300 мм.",
                "  Слои: по 100 витков в слое, 11 слоев, в последнем 100.",
                "  Изоляция: между слоями 0.1 мм, после обмотки 0.5 мм.",
                "  Толщина после обмотки 5.90 мм; остается ширины окна 14.10 мм.",
                "  Средний виток 143.4 мм, длина обмотки 157.7 м.",
                "  Провод с выводами 165.9 м, медь 81.4 г.",
                "",
                "Обмотка 2: 60 витков, для полной нагрузки 66",
                "  Провод: 0.900 мм по меди, до 0.959 мм в изоляции; уложен как 1.000 мм.",
                "  Слои: по 30 витков в слое, 2 слоев, в последнем 30.",
                "  Изоляция: между слоями 0.1 мм, после обмотки 0.5 мм.",
                "  Толщина после обмотки 8.60 мм; остается ширины окна 11.40 мм.",
                "  Средний виток 167.3 мм, длина обмотки 10.0 м.",
                "  Провод с выводами 10.9 м, медь 61.4 г.",
                "",
                "Всего провода с выводами 176.8 м, меди 142.7 г.",
                "Заполнение окна целыми слоями 43.0 % (с каркасом): обмотки помещаются.",
            }));
  EXPECT_NEAR(sheet->windings[0].lengthWithLeads, 165.934844, 1e-6);
  EXPECT_NEAR(sheet->windings[1].copperMass, 61.379964, 1e-6);
}

// The ring of the hand-worked layers (d 40, D 60, b 10, wrap 0.5): 200
// turns of 1 mm in layers of 91, 86 and 23, mean turn 53.808 mm, 10.762 m;
// with the leads (10.762 + 0.3) × 1.05 = 11.615 m of 0.900 mm copper,
// 65.69 g. The hole keeps 31.4 of its 40 mm: 38.4 % filled.
TEST(WindingSheetLines, ARingDesignAsPlaced) {
  const engine::Core core = engine::CustomRingCore("ОЛ"_cp, 40, 60, 10);
  const std::optional<WindingSheet> sheet = WindingSheetOf(
      core, {{220, 0.1, 200, 0.9}}, {}, engine::GivenPlacement{0.5, 0.1, 0.5, {1.0}, 1}, 150);
  ASSERT_TRUE(sheet);
  EXPECT_EQ(Utf8(WindingSheetLines(*sheet)),
            (std::vector<std::string>{
                "КАРТА НАМОТКИ",
                "Магнитопровод: нестандартный ОЛ40/60-10 (кольцо: d = 40, D = 60, b = 10 мм)",
                "По проверке размещения: изоляция кольца 0.5 мм, провод в изоляции марки 1.",
                "Выводы по 150 мм на каждый конец, на изгибы 5 %.",
                "",
                "Обмотка 1 (первичная): 200 витков",
                "  Провод: 0.900 мм по меди, до 0.959 мм в изоляции; уложен как 1.000 мм.",
                "  Слои: по 91 витков в первом слое, 3 слоев, в последнем 23.",
                "  Витки по слоям: 91, 86, 23.",
                "  Изоляция: между слоями 0.1 мм, после обмотки 0.5 мм.",
                "  Толщина после обмотки 4.30 мм; свободно в отверстии 31.40 мм.",
                "  Средний виток 53.8 мм, длина обмотки 10.8 м.",
                "  Провод с выводами 11.6 м, медь 65.7 г.",
                "",
                "Всего провода с выводами 11.6 м, меди 65.7 г.",
                "Заполнение отверстия 38.4 % (можно до 40 %): обмотки помещаются.",
                "Свободно в отверстии 31.40 мм.",
            }));
  EXPECT_NEAR(sheet->windings[0].lengthWithLeads, 11.61468, 1e-9);
}

// Leads of 0 leave the 5 % for the bends; without a placement the sheet
// says it is laid by the start values.
TEST(WindingSheetOf, LeadsAndTheStartValues) {
  const engine::Core ring = engine::CustomRingCore("ОЛ"_cp, 40, 60, 10);
  const std::optional<WindingSheet> bare = WindingSheetOf(ring, {{220, 0.1, 200, 0.9}}, {}, std::nullopt, 0);
  ASSERT_TRUE(bare);
  EXPECT_DOUBLE_EQ(bare->windings[0].lengthWithLeads, bare->windings[0].length * 1.05);
  EXPECT_FALSE(bare->placementGiven);
  EXPECT_EQ(bare->bobbinThickness, 0.5);
  // The standard wire of 0.9 mm, laid at its grade 2 overall diameter.
  EXPECT_EQ(bare->windings[0].realWireDiameter, 0.989);
  EXPECT_EQ(cp866::ToUtf8(WindingSheetLines(*bare)[2]),
            "Размещение не проверялось - по начальным значениям: изоляция кольца 0.5 мм,");
  // A window lower than the start bobbin with its clearances takes none.
  EXPECT_FALSE(WindingSheetOf(engine::CustomWindowCore("Ш"_cp, 20, 40, 20, 3.5), {{220, 0.1, 200, 0.9}},
                              {}, std::nullopt, 150));
}

}  // namespace
