// calc --windings and the winding data in calc --json, on the worked
// designs of the sizing, against figures worked by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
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
                "   2  0.710   0.789  146.7   7.8   0.339   0.412  27.4   1.65   10.43 13.1    61",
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
  // A drop near 0 is the difference of two voltages: to 1e-5 of a point.
  const double tolerance = std::string_view(key) == "drop_percent" ? 1e-5 : std::abs(*expected) * 1e-5 + 1e-12;
  EXPECT_NEAR(object[key].get<double>(), *expected, tolerance) << key;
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

// Ш40/100-40 at 400 Hz, Э41,Э43 at 1.2 T: 40 cm², 2200/(400*40*1.2) =
// 0.1146 turns a volt; the primary 25.2 -> 25 turns, 8.8 V a turn.
const std::string kFewTurnsCore = "core = Ш40/100-40\nfrequency = 400\n";

// 0.3 V is 0.034 turns, wound as none: no copper, 0 V at full load, 100 %
// below. The turns that would give it: (220 - 0.0015*R1)/25 per turn, one.
// The note names the rounding, not the resistance.
TEST(WindingDataCommandTest, ASecondaryOfNoWholeTurns) {
  const std::string file = kFewTurnsCore + "secondary = 0.3 1\n";
  const std::vector<std::string> lines = Lines(Command({"calc", "--windings"}, file).out);
  ASSERT_GE(lines.size(), 7u);
  // Before the core's mass and the line on steel data.
  const std::size_t table = lines.size() - 3;
  EXPECT_EQ(lines[table - 4],
            "   2  0.475   0.541  292.7   0.0   0.000   0.000   0.0   0.00   0.00^ 100.0    1");
  EXPECT_EQ(lines[table - 2],
            "^ Витков 0: напряжение обмотки слишком мало для витков этого сердечника;");
  EXPECT_EQ(lines[table - 1], "  под нагрузкой она дает 0 В.");
  for (const std::string& line : lines) EXPECT_EQ(line.find("никакое число витков"), std::string::npos);

  const nlohmann::json secondary = nlohmann::json::parse(Command({"calc", "--json"}, file).out)["windings"][1];
  EXPECT_EQ(secondary["whole_turns"], 0);
  EXPECT_EQ(secondary["full_load_v"], 0);
  EXPECT_EQ(secondary["drop_percent"], 100);
  EXPECT_TRUE(secondary["regulation_percent"].is_null());
  EXPECT_EQ(secondary["full_load_turns"], 1);
}

// 4.7 V is 0.54 turns, wound as one: 220/25 = 8.8 V without load. Wire 0.475
// mm (0.1772055 mm²), one turn of 292.7576 mm: R75 = 0.017241*0.2927576/
// 0.1772055*310/255 = 0.0346270 Ω; dU = 1*0.0346270 + 0.0235*38.32658/25 =
// 0.0706540: 8.729346 V, (4.7 - 8.729346)/4.7 = -85.73077 % below,
// 0.0706540/8.729346 = 0.809385 % regulation.
TEST(WindingDataCommandTest, ASecondaryRoundedFarAboveItsVoltage) {
  const std::string file = kFewTurnsCore + "secondary = 4.7 1\n";
  const std::vector<std::string> lines = Lines(Command({"calc", "--windings"}, file).out);
  ASSERT_GE(lines.size(), 5u);
  // Before the totals, the core's mass and the line on steel data.
  EXPECT_EQ(lines[lines.size() - 5],
            "   2  0.475   0.541  292.8   0.3   0.028   0.035   0.5   0.03    8.73 -85.7    1");
  const nlohmann::json secondary = nlohmann::json::parse(Command({"calc", "--json"}, file).out)["windings"][1];
  EXPECT_EQ(secondary["whole_turns"], 1);
  EXPECT_NEAR(secondary["full_load_v"].get<double>(), 8.729346, 2e-6);
  EXPECT_NEAR(secondary["drop_percent"].get<double>(), -85.73077, 5e-5);
  EXPECT_NEAR(secondary["regulation_percent"].get<double>(), 0.809385, 2e-6);
}

// A full-load voltage far above the rated one is no drop within the limit:
// --max-drop bounds the distance from the rated voltage either way.
TEST(WindingDataCommandTest, MaxDropBoundsAVoltageAboveTheRatedOne) {
  const std::string file = kFewTurnsCore + "secondary = 4.7 1\n";
  const nlohmann::json cores = nlohmann::json::parse(
      Command({"cores", "--all", "--json", "--max-drop", "50"}, file.substr(file.find('\n') + 1)).out);
  bool seen = false;
  for (const nlohmann::json& core : cores["cores"]) {
    if (core["core"] != "Ш40/100-40") continue;
    seen = true;
    EXPECT_NEAR(core["largest_drop_percent"].get<double>(), -85.73077, 5e-5);
    EXPECT_EQ(core["fault"], "drop");
  }
  EXPECT_TRUE(seen);

  const command_run::Result within5 = Command({"capacity", "--json", "--max-drop", "5"}, file);
  EXPECT_EQ(within5.code, 3);
  EXPECT_EQ(nlohmann::json::parse(within5.out)["fault"], "drop");
  // 90 % takes the 85.7 % above at small loads.
  const command_run::Result within90 = Command({"capacity", "--json", "--max-drop", "90"}, file);
  EXPECT_EQ(within90.code, 0);
  EXPECT_EQ(nlohmann::json::parse(within90.out)["limited_by"], "drop");
}

// Case A with 61 secondary turns instead of 53, on the start values: its
// build-up 61/(46/(0.789*1.3))*0.889 + 0.5 = 1.709204 on the primary's
// 2.210467; fill (2.210467 + 1.709204 + 1)/20 = 24.598 %. MLT 128 +
// 2pi(2.210467 + 0.854602) = 147.2585, L = 8.9828 m, R75 = 0.017241*8.9828/
// 0.3959192*310/255 = 0.475530; U0 = 220*61/968 = 13.863636, dU = 2*0.475530
// + 0.12*120.621970*61/968 = 1.863205: 12.000431 V. The report keeps 53.
TEST(WindingDataCommandTest, FullLoadTurnsOnAWindowCore) {
  const command_run::Result plain = Command({"calc"}, kCaseA);
  const command_run::Result text = Command({"calc", "--windings", "--full-load"}, kCaseA);
  ASSERT_EQ(text.code, 0) << text.err;
  ASSERT_EQ(text.out.compare(0, plain.out.size(), plain.out), 0) << text.out;
  const std::vector<std::string> lines = Lines(text.out.substr(plain.out.size()));
  ASSERT_EQ(lines.size(), 13u);
  EXPECT_EQ(lines[3], "Вторичные обмотки - витками для полной нагрузки (столбец \"Витки нагр.\").");
  EXPECT_EQ(lines[7], "   2  0.710   0.789  147.3   9.0   0.391   0.476  31.6   1.90   12.00  0.0    61");
  EXPECT_EQ(lines[9], "Заполнение окна 24.6 %.");
  EXPECT_EQ(lines[11], "Масса сердечника 0.936 кг.");

  const nlohmann::json document = nlohmann::json::parse(Command({"calc", "--json", "--full-load"}, kCaseA).out);
  EXPECT_EQ(document["windings"][1]["turns"], 53);
  EXPECT_EQ(document["windings"][1]["whole_turns"], 61);
  ExpectFigure(document["windings"][1], "mean_turn_mm", 147.2585);
  ExpectFigure(document["windings"][1], "full_load_v", 12.000431);
  ExpectFigure(document["full_load"], "fill_percent", 24.598277);
  EXPECT_EQ(document["full_load"]["reaches_voltage"], true);
  EXPECT_EQ(document["full_load"]["fits"], true);
  // Without a table the option would change nothing.
  EXPECT_EQ(Command({"calc", "--full-load"}, kCaseA).code, 2);

  // The heat is that of the windings wound: their copper loss leaves the
  // surface with the core's, and it is more than the design's own.
  const std::string steel = kCaseA + "grade = M400-50A\n";
  const nlohmann::json own = nlohmann::json::parse(Command({"calc", "--json"}, steel).out);
  const nlohmann::json wound = nlohmann::json::parse(Command({"calc", "--json", "--full-load"}, steel).out);
  const auto balance = [](const nlohmann::json& d) {
    return d["surface_cm2"].get<double>() * 1e-4 * d["heat_transfer_w_m2k"].get<double>() *
           d["temperature_rise_k"].get<double>();
  };
  EXPECT_GT(wound["loss_w_total"].get<double>(), own["loss_w_total"].get<double>());
  EXPECT_NEAR(balance(wound), wound["core_loss_w"].get<double>() + wound["loss_w_total"].get<double>(), 1e-6);
  EXPECT_GT(wound["temperature_rise_k"].get<double>(), own["temperature_rise_k"].get<double>());
}

// The turns for full load by the straight line of each winding as its
// figures stand: N(U1 - I1·R1)/N1 - I·R ≥ U, R the resistance when warm.
// Worked here apart from the program, on the JSON's own figures.
std::vector<std::optional<long long>> TurnsByTheLine(const nlohmann::json& document) {
  const nlohmann::json& windings = document["windings"];
  const nlohmann::json& primary = windings[0];
  const double primaryPerTurn = (primary["voltage_v"].get<double>() -
                                 primary["current_a"].get<double>() * primary["resistance_hot_ohm"].get<double>()) /
                                primary["turns"].get<double>();
  std::vector<std::optional<long long>> turns;
  for (std::size_t k = 1; k < windings.size(); ++k) {
    const nlohmann::json& w = windings[k];
    const double own = w["current_a"].get<double>() * w["resistance_hot_ohm"].get<double>() /
                       w["whole_turns"].get<double>();
    const double perTurn = primaryPerTurn - own;
    turns.push_back(perTurn > 0 ? std::optional(static_cast<long long>(
                                      std::ceil(w["voltage_v"].get<double>() / perTurn * (1 - 1e-9))))
                                : std::nullopt);
  }
  return turns;
}

// Wound with its turns for full load a winding lies longer and thicker under
// the ones after it (and warmer, with the steel's data), so the turns each
// needs alone fall short; those given hold with every secondary wound with
// its own. The first is the four windings of ШЛО12/12.5-20 whose 64.65 V
// came out 55.90 V wound with the turns each needed alone.
TEST(WindingDataCommandTest, FullLoadTurnsHoldWithEverySecondaryWound) {
  const struct {
    const char* name;
    std::string file;
    bool fits;  // the windings wound with them, in the window
  } cases[] = {
      {"four secondaries", "core = ШЛО12/12.5-20\nsecondary = 64.65 0.05\nsecondary = 12 0.2\n"
                           "secondary = 6.3 0.3\nsecondary = 24 0.1\n", true},
      {"with the steel's data", "core = Ш16/16-16\ngrade = M400-50A\nsecondary = 24 0.5\nsecondary = 12 1\n", false},
      // Real diameters with room for the enamel: the copper within them is
      // not thinner than computed (0.067, 0.106 and 0.265 mm).
      {"placement keys", "window = Ш 10 12 8 25\nloss = 2 1.5\nsecondary = 36 0.05\nsecondary = 6.3 0.3\n"
                         "bobbin = 0.8\nwire = 0.08 0.125 0.3\nlayer = 0.05\n", false},
      // 1154 turns of its own; 2639 alone fill 99.4 % of the window, the
      // 3172 that hold 110.6 %.
      {"no longer in the window", "core = ШЛО12/12.5-20\nsecondary = 48 0.3\n", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const nlohmann::json own = nlohmann::json::parse(Command({"calc", "--json"}, c.file).out);
    const nlohmann::json wound = nlohmann::json::parse(Command({"calc", "--json", "--full-load"}, c.file).out);
    const std::vector<std::optional<long long>> alone = TurnsByTheLine(own);
    const std::vector<std::optional<long long>> settled = TurnsByTheLine(wound);
    for (std::size_t k = 1; k < own["windings"].size(); ++k) {
      SCOPED_TRACE(k + 1);
      const nlohmann::json& w = wound["windings"][k];
      const long long turns = own["windings"][k]["full_load_turns"].get<long long>();
      // The turns calc gives are the ones --full-load winds, and wound so
      // they stand: the line of their own figures gives them back.
      EXPECT_EQ(w["whole_turns"].get<long long>(), turns);
      EXPECT_EQ(w["full_load_turns"].get<long long>(), turns);
      EXPECT_EQ(settled[k - 1], turns);
      EXPECT_GE(w["full_load_v"].get<double>(), w["voltage_v"].get<double>() * (1 - 1e-9));
      // More than the winding needed alone, as its own figures stood.
      ASSERT_TRUE(alone[k - 1]);
      EXPECT_GT(turns, *alone[k - 1]);
    }
    EXPECT_EQ(wound["full_load"]["reaches_voltage"], true);
    EXPECT_EQ(wound["full_load"]["fits"], c.fits);
    EXPECT_EQ(own["full_load_turns_settled"], true);
  }
  // cores winds the same turns: the last core no longer takes them.
  const nlohmann::json cores = nlohmann::json::parse(
      Command({"cores", "--json", "--all", "--full-load"}, "secondary = 48 0.3\n").out);
  const auto core = std::find_if(cores["cores"].begin(), cores["cores"].end(),
                                 [](const nlohmann::json& c) { return c["core"] == "ШЛО12/12.5-20"; });
  ASSERT_NE(core, cores["cores"].end());
  EXPECT_EQ((*core)["fault"], "fill");
}

// Five small secondaries on Ш9/12-9: wound with the turns for full load the
// coil grows so thick that the last gives its 9 V with none. It alone shows
// "нет!" and null; the note of no number of turns stands beside it, and
// the others keep their turns as that round worked them.
TEST(WindingDataCommandTest, FullLoadTurnsLostOnceTheOthersAreWound) {
  const std::string file = "core = Ш9/12-9\ngrade = M800-65A\nsecondary = 6.3 0.05\nsecondary = 12 0.05\n"
                           "secondary = 24 0.02\nsecondary = 5 0.1\nsecondary = 9 0.03\n";
  const nlohmann::json own = nlohmann::json::parse(Command({"calc", "--json"}, file).out);
  // Alone, by its own figures, the last would have them.
  EXPECT_TRUE(TurnsByTheLine(own).back());
  EXPECT_TRUE(own["windings"][5]["full_load_turns"].is_null());
  for (std::size_t k = 1; k < 5; ++k) EXPECT_TRUE(own["windings"][k]["full_load_turns"].is_number()) << k;
  const nlohmann::json wound = nlohmann::json::parse(Command({"calc", "--json", "--full-load"}, file).out);
  EXPECT_EQ(wound["full_load"]["reaches_voltage"], false);
  const std::vector<std::string> lines = Lines(Command({"calc", "--windings"}, file).out);
  const auto row = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("   6 ", 0) == 0; });
  ASSERT_NE(row, lines.end());
  EXPECT_EQ(row->substr(row->size() - std::string(" нет!").size()), " нет!") << *row;
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.find("нет!") != std::string::npos; }), 1);
  // It gives some voltage as wound: the note says why no turns mend it.
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "! Никакое число витков не даст напряжения: с витками для полной нагрузки"),
            lines.end());
  EXPECT_EQ(std::find(lines.begin(), lines.end(), "! Под нагрузкой напряжения нет, и никакое число витков его не даст:"),
            lines.end());
  // The table of --full-load keeps the design's own turns and says why.
  const std::vector<std::string> full = Lines(Command({"calc", "--windings", "--full-load"}, file).out);
  EXPECT_NE(std::find(full.begin(), full.end(),
                      "Витков для полной нагрузки нет: не всякая обмотка достигает своего напряжения;"),
            full.end());
}

// ОЛ32/50-25 (CoresAdviserTest): 3442 primary turns of 0.205 mm overall and
// 244 for full load of 0.789 mm: (3442*0.042025 + 244*0.622521)/32² =
// 296.545174/1024 = 28.9595 % of the hole.
TEST(WindingDataCommandTest, FullLoadTurnsThroughARing) {
  const std::string file = "core = ОЛ32/50-25\nsecondary = 12 2\n";
  const std::vector<std::string> lines = Lines(Command({"calc", "--windings", "--full-load"}, file).out);
  ASSERT_GE(lines.size(), 7u);
  // Before the core's mass and the line on steel data.
  const std::size_t table = lines.size() - 3;
  EXPECT_NE(lines[table - 4].find("  244"), std::string::npos) << lines[table - 4];
  EXPECT_EQ(lines[table - 2], "Заполнение отверстия 29.0 % (можно до 40 %).");
  const nlohmann::json document = nlohmann::json::parse(Command({"calc", "--json", "--full-load"}, file).out);
  EXPECT_EQ(document["windings"][1]["whole_turns"], 244);
  ExpectFigure(document["full_load"], "fill_percent", 28.959490);
}

// The windings of WindingsThatGiveNothingAtFullLoad reach 12 V with no
// number of turns: the table keeps the design's own and says so.
TEST(WindingDataCommandTest, FullLoadTurnsThatDoNotExist) {
  const std::string file = "window = Ш 5 5 20 60\nsecondary = 12 0.3\n";
  const std::vector<std::string> lines = Lines(Command({"calc", "--windings", "--full-load"}, file).out);
  const auto said = std::find(lines.begin(), lines.end(),
                              "Витков для полной нагрузки нет: не всякая обмотка достигает своего напряжения;");
  EXPECT_NE(said, lines.end());
  const nlohmann::json document = nlohmann::json::parse(Command({"calc", "--json", "--full-load"}, file).out);
  EXPECT_EQ(document["full_load"]["reaches_voltage"], false);
  EXPECT_TRUE(document["full_load"]["fill_percent"].is_null());
  // 12*2200/(50*0.25*1.2) = 1760 turns of its own.
  EXPECT_EQ(document["windings"][1]["whole_turns"], 1760);
}

// Case A at a chosen 3 A/mm² instead of the band's 118/19 - 2*24/95 =
// 5.705 A/mm²: required product 45*24/(50*1.25*3*0.25*0.85) = 27.105882
// cm⁴; wires 1.13*sqrt(0.12/3) = 0.226 and 1.13*sqrt(2/3) = 0.922641 mm,
// bought as 0.236 and 1.000 mm.
TEST(WindingDataCommandTest, AChosenCurrentDensity) {
  const std::string file = kCaseA + "current_density = 3\n";
  const command_run::Result json = Command({"calc", "--json"}, file);
  ASSERT_EQ(json.code, 0) << json.err;
  const nlohmann::json document = nlohmann::json::parse(json.out);
  EXPECT_EQ(document["inputs"]["current_density"], 3);
  EXPECT_EQ(document["current_density_a_mm2"], 3);
  ExpectFigure(document, "required_core_product_cm4", 27.105882);
  ExpectFigure(document["windings"][0], "wire_diameter_mm", 0.226);
  ExpectFigure(document["windings"][1], "wire_diameter_mm", 0.922641);
  ExpectFigure(document["windings"][0], "standard_wire_mm", 0.236);
  ExpectFigure(document["windings"][1], "standard_wire_mm", 1.0);
  const std::string report = Command({"calc"}, file).out;
  EXPECT_NE(report.find(" Плотность тока в обмотках: 3.0 A/мм^2"), std::string::npos) << report;
  // Left out, the band's; the inputs do not name it.
  const nlohmann::json band = nlohmann::json::parse(Command({"calc", "--json"}, kCaseA).out);
  EXPECT_FALSE(band["inputs"].contains("current_density"));
  ExpectFigure(band, "current_density_a_mm2", 118.0 / 19 - 48.0 / 95);
  // 20 A/mm² is the most a file may choose.
  EXPECT_EQ(Command({"calc"}, kCaseA + "current_density = 20\n").code, 0);
}

// capacity keeps the chosen density at every load: calc with it agrees on
// either side of the core's capacity, which differs from the bands'.
TEST(WindingDataCommandTest, CapacityKeepsAChosenCurrentDensity) {
  const std::string file = kCaseA + "current_density = 3\n";
  const nlohmann::json chosen = nlohmann::json::parse(Command({"capacity", "--json"}, file).out);
  const nlohmann::json bands = nlohmann::json::parse(Command({"capacity", "--json"}, kCaseA).out);
  const double current = chosen["limits"][0]["currents_a"][0];
  EXPECT_NE(current, bands["limits"][0]["currents_a"][0].get<double>());
  for (const double side : {0.999, 1.001}) {
    char line[64];
    std::snprintf(line, sizeof line, "secondary = 12 %.10f\n", current * side);
    const std::string scaled = "core = Ш20/40-20\ncurrent_density = 3\n" + std::string(line);
    EXPECT_EQ(Command({"calc"}, scaled).code, side < 1 ? 0 : 3) << scaled;
  }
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
