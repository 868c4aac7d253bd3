// The steel's data in the design file, and the core loss, efficiency and
// temperature rise that calc and cores show of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/command_run.h"

namespace {

using command_run::Command;
using command_run::Result;

const std::string kDesign = "core = Ш20/40-20\nsecondary = 12 2\n";

TEST(SteelDataFileTest, EachKeyCheckedWithItsRule) {
  const struct {
    const char* file;
    // Null where only the beginning of the message is checked, as the value it quotes runs to
    // hundreds of digits.
    const char* message;
  } cases[] = {
      {"loss = 0 1.5\n", "<stdin>:3: loss P: нужно число больше 0, а не «0»"},
      {"loss = 1.3 0\n", "<stdin>:3: loss B: нужно число больше 0, а не «0»"},
      {"loss = 1.3 1.5 0\n", "<stdin>:3: loss F: нужно число больше 0, а не «0»"},
      {"loss = -1.3 1.5\n", "<stdin>:3: loss P: отрицательное число «-1.3»"},
      {"loss = 1.3\n",
       "<stdin>:3: loss: ожидается потери P (Вт/кг), индукция B (Тл) и частота F (Гц, без нее 50)"},
      {"loss = 1.3 1.5 50 1\n",
       "<stdin>:3: loss: ожидается потери P (Вт/кг), индукция B (Тл) и частота F (Гц, без нее 50)"},
      {"grade = M400-50N\n",
       "<stdin>:3: grade: марка «M400-50N» не по форме M400-50A (неориентированная, потери при 1.5 Тл), "
       "M111-30P или M130-27S (ориентированная, при 1.7 Тл): M, потери при 50 Гц в сотых Вт/кг "
       "(3 или 4 цифры), «-», толщина в сотых мм (2 или 3 цифры), A, P или S"},
      {"grade = M400-50A\nloss = 1.3 1.5\n", "<stdin>:4: loss: данные стали уже заданы ключом grade в строке 3"},
      {"loss = 1.3 1.5\ngrade = M400-50A\n", "<stdin>:4: grade: данные стали уже заданы ключом loss в строке 3"},
      {"grade = M400-50A\ngrade = M400-50A\n", "<stdin>:4: grade: ключ уже был в строке 3"},
      {"loss_exponents = 0.4 2\n", "<stdin>:3: loss_exponents: значение вне допустимого диапазона (от 0.5 до 4): «0.4»"},
      {"loss_exponents = 1.5 4.01\n", "<stdin>:3: loss_exponents: значение вне допустимого диапазона (от 0.5 до 4): «4.01»"},
      {"loss_exponents = 1.5\n", "<stdin>:3: loss_exponents: ожидается показатели α (частоты) и β (индукции)"},
      {"building_factor = 0.99\n", "<stdin>:3: building_factor: значение вне допустимого диапазона (от 1 до 3): «0.99»"},
      {"building_factor = 3.01\n", "<stdin>:3: building_factor: значение вне допустимого диапазона (от 1 до 3): «3.01»"},
      {"ambient = -60.5\n", "<stdin>:3: ambient: значение вне допустимого диапазона (от -60 до 80 °C): «-60.5»"},
      {"ambient = 80.01\n", "<stdin>:3: ambient: значение вне допустимого диапазона (от -60 до 80 °C): «80.01»"},
      {"ambient = --5\n", "<stdin>:3: ambient: не число: «--5»"},
      // A point so far below the design's flux density that its loss would
      // be no double: below the flux density's range.
      {"loss = 1.3 0.0000000000000000000000000000000000000000000000000000000000000000000000000000000000"
       "00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
       "00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
       "0000000000000000000000000000000000000000000000000001\n",
       nullptr},
  };
  for (const auto& c : cases) {
    const std::string file = kDesign + c.file;
    // Both commands take the steel keys, so each fragment goes through both and must give the same
    // message.
    for (const char* command : {"calc", "cores"}) {
      SCOPED_TRACE(testing::Message() << command << ": " << c.file);
      const Result r = Command({command}, file);
      EXPECT_EQ(r.code, 2);
      EXPECT_EQ(r.out, "");
      if (c.message != nullptr) {
        EXPECT_EQ(r.err, std::string(c.message) + "\n");
      } else {
        // A search from the end that may start no later than position 0 matches only there, which
        // makes this a prefix test. The value is above 0 and so passes that rule; it is the lower
        // bound of 0.01 T that has to refuse it.
        EXPECT_EQ(r.err.rfind("<stdin>:3: loss B: значение вне допустимого диапазона (от 0.01 до 3 Тл): «0.", 0), 0u) << r.err;
      }
    }
  }
  // The edges of each range are taken, the exponents and factor without a
  // loss too.
  for (const char* taken : {"loss = 1.3 1.5 60\nloss_exponents = 0.5 4\nbuilding_factor = 1\nambient = -60\n",
                            "grade = M130-27S\nbuilding_factor = 3\nambient = 80\n",
                            "loss_exponents = 4 0.5\nambient = 0\n"}) {
    // The ranges are closed: 0.5 and 4, 1 and 3, -60 and 80 pass here, while 3.01 and 80.01 are
    // refused above. A change from "at most" to "less than" in a check would show here and nowhere
    // in the table.
    SCOPED_TRACE(taken);
    EXPECT_EQ(Command({"calc"}, kDesign + taken).code, 0);
  }
}

// Runs a command whose output is expected to be JSON. Exit code 3 is let through with 0 because a
// design or search that fails its checks still writes a document. With other codes the expectation
// reports the error text, and parsing an output that is not JSON then throws, which ends the test
// as failed.
nlohmann::json Json(const std::vector<std::string>& args, const std::string& file) {
  const Result r = Command(args, file);
  EXPECT_TRUE(r.code == 0 || r.code == 3) << r.err;
  return nlohmann::json::parse(r.out);
}

// core + copper loss = S·h·ΔT, relative to the loss.
void ExpectBalance(const nlohmann::json& figures, double copperLoss) {
  // The copper's loss comes as a parameter because the two documents name it differently:
  // loss_w_total in calc's, copper_loss_w in a core of cores.
  const double loss = figures["core_loss_w"].get<double>() + copperLoss;
  // The surface is in cm² and the coefficient per m², hence the division by 1e4. For the design
  // worked by hand below, 0.0260543 m² × 13.6864 K = 0.356589 m²·K, so the 3.95965 W lost need a
  // coefficient of about 11.104 W/(m²·K).
  const double carried = figures["surface_cm2"].get<double>() / 1e4 *
                         figures["heat_transfer_w_m2k"].get<double>() *
                         figures["temperature_rise_k"].get<double>();
  EXPECT_NEAR(carried, loss, 1e-6 * loss);
}

// Checks that the figures of one document agree with each other, whatever their values are, so it
// needs no reference numbers. The designs vary what enters the balance: named cores and bare
// dimensions, loss and grade, air below zero, 400 Hz, two secondaries, and a loss given at a
// frequency other than the design's.
TEST(HeatCommandTest, CalcJsonBalancesTheLossItCarries) {
  const char* designs[] = {
      "core = Ш20/40-20\nsecondary = 12 2\nloss = 1.3 1.5\n",
      "core = ШЛ12/16-12\nsecondary = 6.3 0.5\ngrade = M111-30P\nambient = -20\n",
      "core = ОЛ40/64-20\nsecondary = 12 1\nsecondary = 6 1\ngrade = M400-50A\nfrequency = 400\n",
      "window = Ш 20 30 20 50\nsecondary = 24 1\nloss = 2.5 1.5\nloss_exponents = 1.3 1.8\n"
      "bobbin = 1.5\nlayer = 0.05\ninsulation = 0.3\n",
      "ring = ОЛ 40 64 25\nsecondary = 12 2\nloss = 15 1.0 400\nbuilding_factor = 1.5\nambient = 60\n",
  };
  for (const char* design : designs) {
    SCOPED_TRACE(design);
    const nlohmann::json document = Json({"calc", "--json"}, design);
    ExpectBalance(document, document["loss_w_total"].get<double>());
    const double power = document["power_va"].get<double>();
    // Efficiency is the output over the output plus both losses; leaving either loss out would
    // raise it.
    EXPECT_NEAR(document["efficiency_percent"].get<double>(),
                power / (power + document["loss_w_total"].get<double>() + document["core_loss_w"].get<double>()) * 100,
                1e-12);
    // The copper is taken at the temperature the balance gives it.
    const double temperature = document["winding_temperature_c"].get<double>();
    // The tolerance is a thousandth of a degree, far wider than for the other figures here:
    // temperature and copper loss depend on each other, so the two are brought together by
    // repetition and not by a closed formula.
    EXPECT_NEAR(temperature, document["ambient_c"].get<double>() + document["temperature_rise_k"].get<double>(),
                1e-3);
    double loss = 0;
    for (const nlohmann::json& w : document["windings"]) {
      const double hot = w["resistance_hot_ohm"].get<double>();
      // Copper's resistance grows in proportion to 235 + T, and 235 + 20 = 255 is the reference.
      // At 38.68641 °C the factor is 273.68641 / 255 = 1.07328, at 75 °C it is 310 / 255 =
      // 1.21569. The 75 °C figure stays in the document beside the hot one and must not follow the
      // balance.
      EXPECT_NEAR(hot, w["resistance_20c_ohm"].get<double>() * (235 + temperature) / 255, 1e-12 * hot);
      EXPECT_NEAR(w["resistance_75c_ohm"].get<double>(), w["resistance_20c_ohm"].get<double>() * 310 / 255,
                  1e-12 * hot);
      // The sum runs over the whole list, primary included, and uses the hot resistance. Were the
      // total still taken at 75 °C, the comparison after the loop would fail for a design that
      // runs cooler or hotter.
      loss += std::pow(w["current_a"].get<double>(), 2) * hot;
    }
    EXPECT_NEAR(document["loss_w_total"].get<double>(), loss, 1e-12 * loss);
  }
}

// Ш20/40-20, 24 VA, loss 1.3 W/kg at 1.5 T, worked by hand (python3):
// mass 144 cm³ × 0.85 × 7.65 = 0.93636 kg; p = 1.3·(1.25/1.5)² W/kg and
// P_c = 1.15·0.93636·p = 0.97212375 W. Start placement: usable height
// 50 − 2·2 = 46 mm; build-ups 968/(46/(0.205·1.3))·0.305 + 0.5 = 2.21047
// and 52.8/(46/(0.789·1.3))·0.889 + 0.5 = 1.54664, c = 1 + both = 4.75711;
// the box 80 × 70 × (40 + 2c): S = 260.54265 cm². The copper's 3.38392 W
// at 75 °C are 2.78354 W at 20 °C; S·h(ΔT)·ΔT = P_c + 2.78354·(235 + T)/255
// bisected at l = 0.07 m and T = 25 °C + ΔT repeated until it stands:
// T = 38.68641 °C, the copper's loss 2.98753 W, η = 24/(24 + 2.98753 +
// 0.97212) = 85.83799 %.
TEST(HeatCommandTest, CalcFiguresWorkedByHand) {
  const nlohmann::json document = Json({"calc", "--json"}, kDesign + "loss = 1.3 1.5\n");
  // The tolerance is relative, so one bound serves figures from 0.9 to 260: the rise of 13.6864 K
  // may be off by about 0.00014 K. A failure prints the key, since the calls share this one
  // expectation.
  const auto expect = [&document](const char* key, double value) {
    EXPECT_NEAR(document[key].get<double>(), value, 1e-5 * value) << key;
  };
  expect("core_mass_kg", 0.93636);
  expect("core_loss_w", 0.97212375);
  expect("surface_cm2", 260.54265184);
  expect("temperature_rise_k", 13.686407978038446);
  expect("efficiency_percent", 85.8379866372153);
  expect("winding_temperature_c", 38.686407978038446);
  expect("loss_w_total", 2.987525515113045);
}

// A ring's surface is the toroid grown by its own windings: their whole
// turns and grade 2 overall diameters, as calc lists them, laid into the hole.
TEST(HeatCommandTest, RingSurfaceFromTheWindingsCalcLists) {
  // Two secondaries make the sum below cover three windings, so a surface worked from the primary
  // or from a single secondary would not match.
  const nlohmann::json document =
      Json({"calc", "--json"}, "core = ОЛ40/64-20\nsecondary = 12 1\nsecondary = 6 1\ngrade = M400-50A\n");
  double area = 0;  // mm²
  // A turn is counted as a square with the overall diameter as its side, so the gaps between round
  // wires are part of the area.
  for (const nlohmann::json& w : document["windings"])
    area += w["turns"].get<double>() * std::pow(w["overall_grade2_mm"].get<double>(), 2);
  const double pi = std::acos(-1.0);
  // The winding fills a ring of the hole from its wall inwards: π/4·(40² − (40 − 2c)²) = area,
  // solved for c. With an area of 400 mm², for example, the root is √(1600 − 509.3) = 33.03 and c
  // = 3.49 mm.
  const double c = (40 - std::sqrt(40.0 * 40 - 4 * area / pi)) / 2;
  // The same thickness lies on every side, so the outer diameter and the height grow by 2c and the
  // hole shrinks by it. With c = 3.49 mm they become 70.97, 26.97 and 33.03 mm.
  const double outer = 64 + 2 * c, inner = 40 - 2 * c, height = 20 + 2 * c;
  // Outer wall, wall of the hole, and the two flat ends: each end is π/4·(outer² − inner²),
  // together π/2. The division by 100 turns mm² into cm².
  const double surface = (pi * outer * height + pi * inner * height + pi / 2 * (outer * outer - inner * inner)) / 100;
  // With a thickness near zero the surface would be the bare core's, and the comparison would pass
  // without showing that the windings count.
  EXPECT_GT(c, 0.1);
  EXPECT_NEAR(document["surface_cm2"].get<double>(), surface, 1e-9 * surface);
}

// The windings table has two forms. Without steel data it ends with the core's mass and a hint
// which keys to add, and its copper is taken at 75 °C; with them it ends with the losses and the
// rise, and its heading and resistance column speak of the working temperature.
TEST(HeatCommandTest, CalcWindingsTextWithAndWithoutSteelData) {
  const Result none = Command({"calc", "--windings"}, kDesign);
  ASSERT_EQ(none.code, 0);
  // Ш20/40-20: 144 cm³ × 0.85 (0.2 mm plates) × 7.65 g/cm³ = 0.93636 kg.
  EXPECT_NE(none.out.find("\n\nМасса сердечника 0.936 кг.\n"
                          "Потери в стали, КПД и перегрев дает ключ loss или grade файла проекта.\n"),
            std::string::npos)
      << none.out;
  // The mass needs only the core, so it is a number even here. The figures that rest on the
  // steel's loss are present as null and not left out, so a reader of the JSON finds the same keys
  // in both cases.
  const nlohmann::json bare = Json({"calc", "--json"}, kDesign);
  EXPECT_NEAR(bare["core_mass_kg"].get<double>(), 0.93636, 1e-12);
  for (const char* key : {"core_loss_w", "efficiency_percent", "surface_cm2", "temperature_rise_k"})
    EXPECT_TRUE(bare[key].is_null()) << key;

  const std::string withSteel = kDesign + "loss = 1.3 1.5\n";
  const Result text = Command({"calc", "--windings"}, withSteel);
  ASSERT_EQ(text.code, 0);
  const nlohmann::json figures = Json({"calc", "--json"}, withSteel);
  // Prints a JSON figure with the decimals the text uses, so the expected text follows the
  // calculation and no rounded constants have to be kept. The rise of 13.686408 becomes "13.69"
  // with two decimals, and the winding temperature 38.686408 becomes "38.7" in the heading, which
  // takes one.
  const auto fixed = [](const nlohmann::json& value, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value.get<double>());
    return std::string(buffer);
  };
  const std::string expected =
      "\n\nПотери и нагрев (естественное охлаждение, воздух 25 °C)\n"
      "Масса сердечника " + fixed(figures["core_mass_kg"], 3) + " кг, потери в стали " +
      fixed(figures["core_loss_w"], 2) + " Вт, в меди " + fixed(figures["loss_w_total"], 2) + " Вт, КПД " +
      fixed(figures["efficiency_percent"], 1) + " %.\nПоверхность " + fixed(figures["surface_cm2"], 1) +
      " см2, перегрев " + fixed(figures["temperature_rise_k"], 2) + " К, обмотки при " +
      fixed(figures["winding_temperature_c"], 2) + " °C.\n";
  // The block must be the very end of the output. The size is compared first because the
  // difference of the sizes is unsigned and would wrap around for a shorter text.
  EXPECT_TRUE(text.out.size() > expected.size() &&
              text.out.compare(text.out.size() - expected.size(), expected.size(), expected) == 0)
      << text.out;
  // The table's heading names the temperature its copper is taken at.
  EXPECT_NE(none.out.find("\nДанные обмоток (первая оценка, потери при 75°C)\n"), std::string::npos) << none.out;
  EXPECT_NE(none.out.find(" R 75°C "), std::string::npos) << none.out;
  EXPECT_NE(text.out.find("\nДанные обмоток (первая оценка; медь, потери и R раб. при " +
                          fixed(figures["winding_temperature_c"], 1) + " °C по балансу тепла)\n"),
            std::string::npos)
      << text.out;
  EXPECT_NE(text.out.find(" R раб. "), std::string::npos) << text.out;
  // The report itself stays as it was.
  EXPECT_EQ(Command({"calc"}, withSteel).out, Command({"calc"}, kDesign).out);
}

// The rise of every core the adviser lists with steel data, by row.
std::map<int, double> Rises(const nlohmann::json& document) {
  // The row number is the key, as it identifies a core across separate runs of the command. Cores
  // with a null rise get no entry, and callers read a missing row as "not judged by heat".
  std::map<int, double> rises;
  for (const nlohmann::json& core : document["cores"])
    if (!core["temperature_rise_k"].is_null()) rises[core["row"].get<int>()] = core["temperature_rise_k"].get<double>();
  return rises;
}

// Heat figures exist for a core exactly where its copper loss does. With --all the list also holds
// cores for which no winding loss is given, and there the steel's loss and the rise must be null
// as well.
TEST(HeatCommandTest, CoresColumnsAndJsonFields) {
  const std::string design = "secondary = 12 2\ngrade = M400-50A\n";
  const nlohmann::json all = Json({"cores", "--all", "--json"}, design);
  int balanced = 0;
  for (const nlohmann::json& core : all["cores"]) {
    SCOPED_TRACE(core["core"].get<std::string>());
    if (core["copper_loss_w"].is_null()) {
      EXPECT_TRUE(core["core_loss_w"].is_null());
      EXPECT_TRUE(core["temperature_rise_k"].is_null());
      continue;
    }
    ExpectBalance(core, core["copper_loss_w"].get<double>());
    ++balanced;
  }
  // Guards against an empty proof: if the copper loss became null throughout, the loop would check
  // no balance at all.
  EXPECT_GT(balanced, 50);
  // Without steel data the fields are null and the columns are left out.
  const nlohmann::json bare = Json({"cores", "--json"}, "secondary = 12 2\n");
  for (const nlohmann::json& core : bare["cores"]) EXPECT_TRUE(core["temperature_rise_k"].is_null());
  // The whole first line is compared, so the two steel columns must come last and the heading
  // without them must end at the copper's loss, with no spaces left over.
  const Result text = Command({"cores"}, design);
  EXPECT_EQ(text.out.substr(0, text.out.find('\n')),
            "Сердечник      Произв.,см4  Нужно,см4  Заполн.,%  Спад,%  Потери,Вт  Сталь,Вт  Перегрев,К");
  const Result plain = Command({"cores"}, "secondary = 12 2\n");
  EXPECT_EQ(plain.out.substr(0, plain.out.find('\n')),
            "Сердечник      Произв.,см4  Нужно,см4  Заполн.,%  Спад,%  Потери,Вт");
}

// For each load, the cores --max-rise keeps are those of the listing without
// it whose rise is at most the limit: at a rise found, just below it, and
// well above.
TEST(HeatCommandTest, CoresMaxRiseAgainstAScanOfTheLoad) {
  // Three loads, since the rise of a core depends on the current and the order of the cores by
  // rise may change with it.
  for (const double current : {0.5, 2.0, 6.0}) {
    const std::string design = "secondary = 12 " + std::to_string(current) + "\nloss = 1.3 1.5\n";
    SCOPED_TRACE(design);
    // Taken without a limit, this run supplies the reference from which the expected rows are
    // worked out.
    const std::map<int, double> rises = Rises(Json({"cores", "--json"}, design));
    // With fewer rises the middle one would lie at an edge of the list, and the limits below would
    // no longer split it.
    ASSERT_GT(rises.size(), 3u);
    std::vector<double> sorted;
    for (const auto& [row, rise] : rises) sorted.push_back(rise);
    std::sort(sorted.begin(), sorted.end());
    const double middle = sorted[sorted.size() / 2];
    // For rises of 10, 20, 30 and 40 K the middle is 30: that limit keeps three cores, the next
    // double below it two, 41 keeps all and 5 none. The first two differ by a single step and so
    // show that a rise equal to the limit is kept.
    for (const double limit : {middle, std::nextafter(middle, 0.0), sorted.back() + 1, sorted.front() / 2}) {
      std::set<int> expected;
      for (const auto& [row, rise] : rises)
        if (rise <= limit) expected.insert(row);
      char text[64];
      // Seventeen significant digits bring a double back unchanged. With fewer, the limit just
      // below the middle could be read as the middle itself.
      std::snprintf(text, sizeof text, "%.17g", limit);
      const Result r = Command({"cores", "--json", "--all", "--max-rise", text}, design);
      // A limit that no core meets ends with exit code 3 but still writes its document, which is
      // why the checks go on after it.
      ASSERT_EQ(r.code, expected.empty() ? 3 : 0) << r.err;
      const nlohmann::json document = nlohmann::json::parse(r.out);
      EXPECT_DOUBLE_EQ(document["max_rise_k"].get<double>(), limit);
      std::set<int> kept;
      for (const nlohmann::json& core : document["cores"]) {
        const int row = core["row"].get<int>();
        if (core["passes"].get<bool>()) {
          kept.insert(row);
        } else if (rises.count(row) != 0) {
          // A core in the reference map was listed without the limit, so only its rise can have
          // turned it away. One outside the map fails for another reason, and the limit must not
          // replace that reason.
          EXPECT_EQ(core["fault"], "heat") << row;
        } else {
          EXPECT_NE(core["fault"], "heat") << row;
        }
      }
      EXPECT_EQ(kept, expected) << limit;
    }
  }
  // The text listing names the limit with the rejection; 0.5 K is low enough that a core is turned
  // away for it.
  const std::string text = Command({"cores", "--all", "--max-rise", "0.5"}, "secondary = 12 2\nloss = 1.3 1.5\n").out;
  EXPECT_NE(text.find("  не проходит: перегрев больше 0.5 К\n"), std::string::npos) << text;
}

TEST(HeatCommandTest, MaxRiseNeedsSteelDataAndANumber) {
  // The limit is refused and not ignored, as a list without rises would otherwise look as if it
  // had been filtered. The message starts with the program's name, not with a line of the design,
  // because the fault lies in the call.
  const Result none = Command({"cores", "--max-rise", "40"}, "secondary = 12 2\n");
  EXPECT_EQ(none.code, 2);
  EXPECT_EQ(none.out, "");
  EXPECT_EQ(none.err,
            "vitkomer: --max-rise без данных стали: перегрев дает ключ loss или grade файла проекта; "
            "см. vitkomer --help\n");
  // A negative number, a word and an empty argument all get the same message; zero would be a
  // valid limit by its wording.
  for (const char* bad : {"-1", "forty", ""}) {
    const Result r = Command({"cores", "--max-rise", bad}, "secondary = 12 2\nloss = 1.3 1.5\n");
    EXPECT_EQ(r.code, 2) << bad;
    EXPECT_EQ(r.err, "vitkomer: после --max-rise нужен перегрев в кельвинах (0 или больше); см. vitkomer --help\n");
  }
  EXPECT_EQ(Command({"cores", "--max-rise=40"}, "secondary = 12 2\nloss = 1.3 1.5\n").code, 0);
}

}  // namespace
