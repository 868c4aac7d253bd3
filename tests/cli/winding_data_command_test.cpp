// calc --windings and the winding data in calc --json, on the worked
// designs of the sizing, against figures worked by hand.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "cli/command_run.h"
#include "support/case_a.h"
#include "support/text_lines.h"
#include "support/winding_figures.h"

namespace {

using command_run::Command;

using harness::Lines;
// Ш 20x40, Э41,Э43, 220 V; 12 V 2 A: 968 and 52.8 turns (53 shown).
const std::string& kCaseA = harness::kCaseAFile;

TEST(WindingDataCommandTest, TableFollowsTheUnchangedReportAfterOneEmptyLine) {
  const command_run::Result plain = Command({"calc"}, kCaseA);
  const command_run::Result windings = Command({"calc", "--windings"}, kCaseA);
  ASSERT_EQ(plain.code, 0) << plain.err;
  ASSERT_EQ(windings.code, 0) << windings.err;
  EXPECT_TRUE(windings.err.empty());
  ASSERT_EQ(windings.out.compare(0, plain.out.size(), plain.out), 0) << windings.out;
  // The figures worked by hand in support/winding_figures.h
  // (kCaseAStartFigures), rounded as the columns show them; 24 VA; 968/220 =
  // 4.4 turns a volt.
  EXPECT_EQ(Lines(windings.out.substr(plain.out.size())),
            (std::vector<std::string>{
                "",
                "Данные обмоток (первая оценка, потери при 75°C)",
                "Мощность вторичных обмоток 24.00 ВА, витков на вольт 4.400.",
                "Обм. Провод В изол.  Виток Длина  R 20°C  R 75°C  Медь Потери U нагр. Спад Витки",
                "         мм      мм     мм     м      Ом      Ом     г     Вт       В    % нагр.",
                "   1  0.170   0.205  134.9 130.6  99.221 120.622  26.4   1.74",
                "   2  0.710   0.789  146.7   7.8   0.339   0.412  27.4   1.65   10.43 13.5    61",
                "      Всего                                       53.7   3.38",
                // Without steel data, the core's mass alone: 144 cm³ of
                // Ш20/40-20 × 0.85 × 7.65 g/cm³.
                "",
                "Масса сердечника 0.936 кг.",
                "Потери в стали, КПД и перегрев дает ключ loss или grade файла проекта.",
            }));
}

// A figure worked by hand, to a part in 10^5; nothing: null.
using Figure = std::optional<double>;

void ExpectFigure(const nlohmann::json& object, const char* key, const Figure& expected) {
  ASSERT_TRUE(object.contains(key)) << key << " in " << object.dump();
  if (!expected) {
    EXPECT_TRUE(object[key].is_null()) << key << ": " << object[key];
    return;
  }
  ASSERT_TRUE(object[key].is_number()) << key << ": " << object[key];
  EXPECT_NEAR(object[key].get<double>(), *expected, std::abs(*expected) * 1e-5 + 1e-12) << key;
}

struct JsonCase {
  const char* name;
  std::string file;
  bool estimated;
  const harness::DesignFigures& figures;
  double power, turnsPerVolt;
};

TEST(WindingDataCommandTest, JsonCarriesEveryFigureUnrounded) {
  const JsonCase cases[] = {
      // The figures are worked by hand in support/winding_figures.h; 24 VA
      // and 968/220 = 4.4 turns a volt.
      {"case A, start values", kCaseA, false, harness::kCaseAStartFigures, 24, 4.4},
      {"case A, placement inputs",
       kCaseA + "bobbin = 1.5\nwire = 0.18 0.75\nlayer = 0.05\ninsulation = 0.3\n", false,
       harness::kCaseAPlacedFigures, 24, 4.4},
      // 319.0928 turns for 220 V: 1.450422 a volt.
      {"ring core", "core = ОЛ80/128-80\nsteel = Э310 ленточный\nsecondary = 12 2\n", true,
       harness::kRing80x128Figures, 24, 1.450422},
      // 286.4583 turns for 220 V: 1.302083 a volt.
      {"winding above 2.5 mm",
       "core = Ш32/64-32\nsteel = Э310 из пластин\nlamination = 0.35\nsecondary = 24 5\n"
       "secondary = 12 10\n",
       false, harness::kSh32x64Figures, 240, 1.302083},
  };
  const char* keys[] = {"standard_wire_mm",   "overall_grade1_mm", "overall_grade2_mm",
                        "mean_turn_mm",       "length_m",          "resistance_20c_ohm",
                        "resistance_75c_ohm", "copper_g",          "loss_w",
                        "no_load_v",          "full_load_v",       "drop_percent",
                        "full_load_turns"};
  for (const JsonCase& c : cases) {
    SCOPED_TRACE(c.name);
    const command_run::Result run = Command({"calc", "--json"}, c.file);
    ASSERT_EQ(run.code, 0) << run.err;
    const nlohmann::json document = nlohmann::json::parse(run.out);
    const nlohmann::json& windings = document["windings"];
    ASSERT_EQ(windings.size(), c.figures.windings.size());
    for (std::size_t k = 0; k < windings.size(); ++k) {
      SCOPED_TRACE("winding " + std::to_string(k + 1));
      const nlohmann::json& w = windings[k];
      EXPECT_EQ(w["winding"], k + 1);
      EXPECT_EQ(w["mean_turn_estimated"], c.estimated);
      const harness::WindingFigures& e = c.figures.windings[k];
      std::vector<Figure> figures{e.standardWire, e.grade1, e.grade2, e.meanTurn, e.length,
                                  e.r20,          e.r75,    e.mass,   e.loss};
      if (k > 0) figures.insert(figures.end(), {e.noLoad, e.fullLoad, e.drop, e.fullLoadTurns});
      for (std::size_t f = 0; f < figures.size(); ++f) ExpectFigure(w, keys[f], figures[f]);
      // The primary has no voltage under load of its own.
      if (k == 0) {
        for (const char* key : {"no_load_v", "full_load_v", "drop_percent", "full_load_turns"})
          EXPECT_FALSE(w.contains(key)) << key;
      } else {
        EXPECT_TRUE(w["full_load_turns"].is_number_integer());
      }
    }
    ExpectFigure(document, "copper_g_total", c.figures.massTotal);
    ExpectFigure(document, "loss_w_total", c.figures.lossTotal);
    ExpectFigure(document, "power_va", c.power);
    ExpectFigure(document, "turns_per_volt", c.turnsPerVolt);
  }
}

TEST(WindingDataCommandTest, WindowTooLowForTheStartBobbin) {
  // A window 3.5 mm high leaves no height for a 1 mm bobbin and its two 1 mm
  // clearances, yet the core product passes.
  const std::string file = "window = Ш 60 60 60 3.5\nsecondary = 12 2\n";
  const command_run::Result text = Command({"calc", "--windings"}, file);
  ASSERT_EQ(text.code, 0) << text.err;
  const std::vector<std::string> lines = Lines(text.out);
  ASSERT_GE(lines.size(), 7u);
  // The core's mass, without steel data, follows.
  const std::size_t table = lines.size() - 3;
  EXPECT_EQ(lines[table - 4], "");
  // 60x60 mm: 36 cm², so 220*2200/(50*36*1.25) = 215.1 turns, 0.978 a volt.
  EXPECT_EQ(lines[table - 2], "Мощность вторичных обмоток 24.00 ВА, витков на вольт 0.978.");
  EXPECT_EQ(lines[table - 1],
            "Данные обмоток не рассчитать: окно ниже, чем нужно каркасу 1 мм с зазорами.");
  EXPECT_EQ(lines[table], "");
  const command_run::Result json = Command({"calc", "--json"}, file);
  ASSERT_EQ(json.code, 0) << json.err;
  const nlohmann::json document = nlohmann::json::parse(json.out);
  EXPECT_TRUE(document["copper_g_total"].is_null());
  EXPECT_TRUE(document["windings"][1]["mean_turn_mm"].is_null());
  EXPECT_TRUE(document["windings"][1]["full_load_v"].is_null());
  EXPECT_TRUE(document["windings"][1]["full_load_turns"].is_null());
  // The power and the turns a volt need no window.
  EXPECT_EQ(document["power_va"], 24);
  EXPECT_TRUE(document["turns_per_volt"].is_number());
}

// A secondary that gives nothing at full load: Ш 5x5 with a window of
// 20x60 mm, 12 V 0.3 A. The primary's 32267 turns of 0.063 mm wire have
// 14170 Ω and drop 0.018 A * 14170 Ω = 255 V of 220 V.
TEST(WindingDataCommandTest, WindingsThatGiveNothingAtFullLoad) {
  const std::string file = "window = Ш 5 5 20 60\nsecondary = 12 0.3\n";
  const command_run::Result text = Command({"calc", "--windings"}, file);
  ASSERT_EQ(text.code, 0) << text.err;
  const std::vector<std::string> lines = Lines(text.out);
  ASSERT_GE(lines.size(), 6u);
  // Before the core's mass and the line on steel data.
  const std::size_t table = lines.size() - 3;
  EXPECT_NE(lines[table - 4].find("! 318.1 нет!"), std::string::npos) << lines[table - 4];
  EXPECT_EQ(lines[table - 2], "! Под нагрузкой напряжения нет, и никакое число витков его не даст:");
  const nlohmann::json secondary = nlohmann::json::parse(Command({"calc", "--json"}, file).out)["windings"][1];
  EXPECT_LT(secondary["full_load_v"].get<double>(), 0);
  EXPECT_TRUE(secondary["full_load_turns"].is_null());
  EXPECT_NEAR(secondary["no_load_v"].get<double>(), 12, 1e-3);
}

TEST(WindingDataCommandTest, WindingsIsAnOptionOfCalcAlone) {
  const command_run::Result cores = Command({"cores", "--windings"}, kCaseA);
  EXPECT_EQ(cores.code, 2);
  EXPECT_TRUE(cores.out.empty());
  EXPECT_NE(cores.err.find("--windings"), std::string::npos) << cores.err;
  const command_run::Result help = Command({"--help"});
  EXPECT_NE(help.out.find("--windings"), std::string::npos);
}

}  // namespace
