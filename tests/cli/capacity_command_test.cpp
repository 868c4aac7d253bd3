// "vitkomer capacity": the listing, its JSON, the exit codes, and the loads
// found checked with calc on either side of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/command_run.h"
#include "engine/design.h"
#include "support/case_a.h"
#include "support/text_lines.h"

namespace {

using command_run::Command;
using command_run::Result;
using harness::Lines;

const std::string& kCaseA = harness::kCaseAFile;

// A figure as a limit prints it: ten decimals rounded, then the last eight
// dropped, which cuts it unless eight nines follow its second decimal.
std::string CutTo2Decimals(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.10f", value);
  std::string cut = text;
  return cut.substr(0, cut.size() - 8);
}

TEST(CapacityCommandTest, ListingAndJsonOfEachLimit) {
  const Result text = Command({"capacity", "--max-drop", "15"}, kCaseA);
  ASSERT_EQ(text.code, 0) << text.err;
  EXPECT_EQ(text.err, "");
  const std::vector<std::string> lines = Lines(text.out);
  // The drops of 15 % fail in stretches below the core's capacity, named on
  // one line under their row.
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0], "Сердечник: Ш20/40-20");
  EXPECT_EQ(lines[1], "Предел                  Доля нагрузки  Мощность, ВА  Сплошь до, ВА  Токи вторичных, А");
  // By hand: 80 cm⁴ in band 5 (Bm 1.35), kf 0.31, ks 0.85 and
  // J = 118/19 − 2P/95 carry 45P = 1422.9·J, P = 466395/3956 = 117.8956 VA,
  // the load 4.91232 of the 24 VA shares; the window holds the windings there.
  // The search's load lies within 1e-4 below, and its figures are cut.
  EXPECT_EQ(lines[2], "проверка сердечника             4.912        117.88         117.88  9.824");
  EXPECT_EQ(lines[3], "и заполнение окна               4.912        117.88         117.88  9.824");
  EXPECT_EQ(lines[4], "и спад до 15 %                  4.912        117.88           4.40  9.824");
  EXPECT_EQ(lines[5].rfind("  не проходит от 4.41 до 4.42 ВА, от ", 0), 0u) << lines[5];

  const Result json = Command({"capacity", "--json", "--max-drop=15"}, kCaseA);
  ASSERT_EQ(json.code, 0) << json.err;
  const nlohmann::json document = nlohmann::json::parse(json.out);
  const nlohmann::json& limits = document["limits"];
  ASSERT_EQ(limits.size(), 3u);
  const char* names[] = {"core", "fill", "drop"};
  double least = 1e300;
  std::string limitedBy;
  for (std::size_t i = 0; i < limits.size(); ++i) {
    SCOPED_TRACE(names[i]);
    const nlohmann::json& limit = limits[i];
    EXPECT_EQ(limit["limit"], names[i]);
    const double load = limit["load_factor"];
    // Within the search's 1e-4 below the load worked by hand.
    EXPECT_LE(load, 466395.0 / 3956 / 24);
    EXPECT_GE(load, 466395.0 / 3956 / 24 * (1 - 1e-4));
    // The shares: 12 V 2 A, 24 VA.
    EXPECT_NEAR(limit["power_va"].get<double>(), 24 * load, 24 * load * 1e-12);
    ASSERT_EQ(limit["currents_a"].size(), 1u);
    EXPECT_DOUBLE_EQ(limit["currents_a"][0].get<double>(), 2 * load);
    if (load < least) {
      least = load;
      limitedBy = names[i];
    }
    // The text shows the same figures, cut at their last decimal.
    const std::string power = CutTo2Decimals(limit["power_va"].get<double>());
    EXPECT_NE(lines[2 + i].find(power), std::string::npos) << lines[2 + i];
  }
  EXPECT_EQ(document["limited_by"], limitedBy);
  EXPECT_DOUBLE_EQ(document["capacity_va"].get<double>(), 24 * least);
  EXPECT_EQ(document["core"], "Ш20/40-20");
  EXPECT_EQ(document["max_drop_percent"], 15);
  EXPECT_FALSE(document.contains("fault"));
  const std::string capacity = CutTo2Decimals(document["capacity_va"].get<double>());
  // All three reach the core's capacity; the first of them is named.
  EXPECT_EQ(limitedBy, "core");
  EXPECT_EQ(lines[6], std::string("Наибольшая мощность ") + capacity + " ВА; ее ограничивает проверка сердечника.");

  // A largest drop of 0 is said as 0.
  const std::vector<std::string> none = Lines(Command({"capacity", "--max-drop", "0"}, kCaseA).out);
  ASSERT_GE(none.size(), 5u);
  EXPECT_EQ(none[4].rfind("и спад до 0 % ", 0), 0u) << none[4];

  // Without --max-drop there is no drop limit.
  const nlohmann::json two = nlohmann::json::parse(Command({"capacity", "--json"}, kCaseA).out);
  ASSERT_EQ(two["limits"].size(), 2u);
  EXPECT_EQ(two["limits"][0], limits[0]);
  EXPECT_FALSE(two.contains("max_drop_percent"));
}

// Ш16/25-16 with 12 V 1 A fails the core check from 40.5 VA, where the
// window fill factor is 0.25, and passes again from 50 VA, where it is 0.31,
// up to 50.2 VA: the capacity is the largest, the continuous load and the
// stretch between are told too.
TEST(CapacityCommandTest, AStretchThatFailsBelowTheCapacity) {
  const std::string file = "core = Ш16/25-16\nsecondary = 12 1\n";
  const std::vector<std::string> lines = Lines(Command({"capacity"}, file).out);
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[2], "проверка сердечника             4.184         50.21          40.48  4.184");
  EXPECT_EQ(lines[3], "  не проходит от 40.5 до 50.0 ВА");
  EXPECT_EQ(lines[6], "Наибольшая мощность 50.21 ВА; ее ограничивает проверка сердечника.");
  const nlohmann::json document = nlohmann::json::parse(Command({"capacity", "--json"}, file).out);
  const nlohmann::json& core = document["limits"][0];
  ASSERT_EQ(core["passing"].size(), 2u);
  EXPECT_EQ(core["passing"][0][0], 0);
  EXPECT_EQ(core["passing"][0][1], core["continuous_factor"]);
  // The factor's step: 50 VA of the 12 VA shares.
  EXPECT_NEAR(core["passing"][1][0].get<double>(), 50.0 / 12, 50.0 / 12 * 1e-6);
  EXPECT_EQ(core["passing"][1][1], core["load_factor"]);
  // By hand, as in the engine's test: 40120/991 VA and 32336720/643991 VA.
  EXPECT_LE(core["continuous_power_va"].get<double>(), 40120.0 / 991);
  EXPECT_GE(core["continuous_power_va"].get<double>(), 40120.0 / 991 * (1 - 1e-4));
  EXPECT_LE(core["power_va"].get<double>(), 32336720.0 / 643991);
  EXPECT_GE(core["power_va"].get<double>(), 32336720.0 / 643991 * (1 - 1e-4));
  EXPECT_DOUBLE_EQ(document["capacity_va"].get<double>(), core["power_va"].get<double>());
}

// The core limit found, checked with calc at currents just below and just
// above it: the core passes, then is rejected.
TEST(CapacityCommandTest, CalcAgreesOnEitherSideOfTheLoadFound) {
  const std::string files[] = {kCaseA, "core = ОЛ32/50-25\nsteel = Э310 ленточный\nsecondary = 24 1\nsecondary = 6.3 2\n"};
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    const nlohmann::json document = nlohmann::json::parse(Command({"capacity", "--json"}, file).out);
    const nlohmann::json& core = document["limits"][0];
    const std::string designation = file.substr(0, file.find('\n'));
    const std::string steel = file.find("steel") == std::string::npos ? "" : "steel = Э310 ленточный\n";
    for (const double side : {0.999, 1.001}) {
      std::string scaled = designation + "\n" + steel;
      const nlohmann::json& secondaries = document["inputs"]["secondaries"];
      for (std::size_t k = 0; k < secondaries.size(); ++k) {
        char line[96];
        std::snprintf(line, sizeof line, "secondary = %.10f %.10f\n", secondaries[k]["voltage"].get<double>(),
                      core["currents_a"][k].get<double>() * side);
        scaled += line;
      }
      EXPECT_EQ(Command({"calc"}, scaled).code, side < 1 ? 0 : 3) << scaled;
    }
  }
}

TEST(CapacityCommandTest, ARingSaysItsHole) {
  const Result ring = Command({"capacity"}, "core = ОЛ32/50-25\nsecondary = 12 2\n");
  ASSERT_EQ(ring.code, 0) << ring.err;
  EXPECT_NE(ring.out.find("\nи заполнение отверстия "), std::string::npos) << ring.out;
}

TEST(CapacityCommandTest, CoresThatDeliverNothing) {
  const struct {
    const char* file;
    const char* why;
    const char* limitedBy;
    const char* fault;
  } cases[] = {
      // A ring whose outer diameter equals the inner one.
      {"ring = ОЛ 20 20 10\nsecondary = 12 2\n", "нет сечения", "core", "product"},
      // A window 6 mm high and 5 mm wide: 1008 primary turns of 0.061 mm
      // wire, 25 a layer in the 2 mm beside the bobbin, build up 40 layers.
      {"window = Ш 20 40 5 6\nsecondary = 12 2\n", "обмотки не помещаются", "fill", "fill"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const Result text = Command({"capacity"}, c.file);
    EXPECT_EQ(text.code, 3);
    const std::vector<std::string> lines = Lines(text.out);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), std::string("Сердечник не отдает мощности ни при какой нагрузке: ") + c.why + ".");
    const Result json = Command({"capacity", "--json"}, c.file);
    EXPECT_EQ(json.code, 3);
    const nlohmann::json document = nlohmann::json::parse(json.out);
    EXPECT_EQ(document["capacity_va"], 0);
    EXPECT_EQ(document["limited_by"], c.limitedBy);
    EXPECT_EQ(document["fault"], c.fault);
  }
}

// Wound for full load the secondary takes more turns at every load, so the
// window of ШЛ12/12.5-12, whose fill limits it, is full at a smaller one;
// the core check does not change.
TEST(CapacityCommandTest, FullLoadTurnsAtEveryLoad) {
  const auto limits = [](const std::vector<std::string>& args) {
    const Result run = Command(args, "core = ШЛ12/12.5-12\nsecondary = 10 1\n");
    EXPECT_EQ(run.code, 0) << run.err;
    return nlohmann::json::parse(run.out)["limits"];
  };
  const nlohmann::json own = limits({"capacity", "--json"});
  const nlohmann::json full = limits({"capacity", "--json", "--full-load"});
  EXPECT_EQ(full[0], own[0]);
  EXPECT_LT(full[1]["load_factor"].get<double>(), own[1]["load_factor"].get<double>());
}

// Ш20/40-20 of M400-50A: the rise reaches 20 K near 21 VA and fails in two
// short stretches below the 23.2 VA where it reaches 20 K for the last time.
// calc, given the currents found, rises at most 20 K there and more just above.
TEST(CapacityCommandTest, TheRiseAsALimitOfItsOwn) {
  const std::string file = kCaseA + "grade = M400-50A\n";
  const Result text = Command({"capacity", "--max-rise", "20"}, file);
  ASSERT_EQ(text.code, 0) << text.err;
  const std::vector<std::string> lines = Lines(text.out);
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[4].rfind("и перегрев до 20 К ", 0), 0u) << lines[4];
  EXPECT_EQ(lines[5].rfind("  не проходит от ", 0), 0u) << lines[5];
  EXPECT_EQ(lines[6].rfind("Наибольшая мощность ", 0), 0u) << lines[6];
  EXPECT_NE(lines[6].find("ее ограничивает перегрев до 20 К."), std::string::npos) << lines[6];
  EXPECT_EQ(lines[7].rfind("При ней потери в стали ", 0), 0u) << lines[7];
  EXPECT_NE(lines[7].find(", перегрев 20.00 К."), std::string::npos) << lines[7];

  const nlohmann::json document = nlohmann::json::parse(Command({"capacity", "--json", "--max-rise", "20"}, file).out);
  EXPECT_EQ(document["max_rise_k"], 20);
  EXPECT_EQ(document["limited_by"], "heat");
  const nlohmann::json& heat = document["limits"][2];
  EXPECT_EQ(heat["limit"], "heat");
  EXPECT_LT(heat["continuous_factor"].get<double>(), heat["load_factor"].get<double>());
  EXPECT_LE(heat["temperature_rise_k"].get<double>(), 20);
  EXPECT_GT(document["limits"][0]["temperature_rise_k"].get<double>(), 20);
  for (const double side : {1.0, 1.001}) {
    char line[96];
    std::snprintf(line, sizeof line, "secondary = 12 %.12f\n", heat["currents_a"][0].get<double>() * side);
    const nlohmann::json calc =
        nlohmann::json::parse(Command({"calc", "--json"}, "core = Ш20/40-20\ngrade = M400-50A\n" + std::string(line)).out);
    if (side == 1.0) {
      EXPECT_LE(calc["temperature_rise_k"].get<double>(), 20) << line;
    } else {
      EXPECT_GT(calc["temperature_rise_k"].get<double>(), 20) << line;
    }
  }

  const Result none = Command({"capacity", "--max-rise", "0"}, file);
  EXPECT_EQ(none.code, 3);
  EXPECT_EQ(Lines(none.out).back(), "Сердечник не отдает мощности ни при какой нагрузке: перегрев больше 0 К.");
  // Without the steel's data no rise is known.
  const Result unknown = Command({"capacity", "--max-rise", "20"}, kCaseA);
  EXPECT_EQ(unknown.code, 2);
  EXPECT_EQ(unknown.out, "");
  EXPECT_EQ(unknown.err, "vitkomer: --max-rise без данных стали: перегрев дает ключ loss или grade файла "
                         "проекта; см. vitkomer --help\n");
  EXPECT_EQ(Command({"capacity", "--max-rise", "x"}, file).err,
            "vitkomer: после --max-rise нужен перегрев в кельвинах (0 или больше); см. vitkomer --help\n");
}

TEST(CapacityCommandTest, RefusedInputs) {
  // The currents give the shares, so some secondary must draw power.
  const Result none = Command({"capacity"}, "core = Ш20/40-20\nsecondary = 12 0\nsecondary = 0 3\n");
  EXPECT_EQ(none.code, 2);
  EXPECT_EQ(none.out, "");
  EXPECT_EQ(none.err, "<stdin>:3: secondary: нет нагрузки: нужна обмотка с напряжением и током больше 0\n");
  // A core is needed, as for calc.
  EXPECT_EQ(Command({"capacity"}, "secondary = 12 2\n").err,
            "<stdin>:1: нет сердечника: нужна строка core, window или ring\n");
  const Result percent = Command({"capacity", "--max-drop", "abc"}, kCaseA);
  EXPECT_EQ(percent.code, 2);
  EXPECT_EQ(percent.err, "vitkomer: после --max-drop нужно число процентов (0 или больше); см. vitkomer --help\n");
}

// The file's placement inputs are the fill's. Given wires keep their
// diameter at every load, so the fill changes only with the turns; 0.2 mm
// between the layers of these wires overfills the window at any load.
// Without any placement input the windings are wound of the standard wires'
// grade 2 overall diameters, thicker than the calculated diameters the wire
// prompts offer, and they fill the window at a smaller load.
TEST(CapacityCommandTest, PlacementInputsOfTheFile) {
  const std::string core = "core = ШЛ12/12.5-12\nsecondary = 10 1\n";
  const auto fill = [](const std::string& file) {
    const nlohmann::json document = nlohmann::json::parse(Command({"capacity", "--json"}, file).out);
    return document["limits"][1]["load_factor"].get<double>();
  };
  const std::string wires = core + "bobbin = 1\nwire = 0.1 0.5\n";
  EXPECT_GT(fill(wires), 1);
  EXPECT_EQ(fill(wires + "layer = 0.2\n"), 0);
  EXPECT_LT(fill(core), fill(core + "bobbin = 1\n"));
}

// The search goes no further than the load at which a secondary's current
// leaves the design file's range: a file of the currents printed is one calc
// reads. Said in the text and the JSON when that bound is what stopped it.
TEST(CapacityCommandTest, SearchedUpToTheFilesLargestCurrent) {
  std::string file = "window = Ш 300 900 300 1000\n";
  for (int i = 0; i < engine::kMostSecondaries; ++i)
    file += "secondary = " + std::to_string(5 + i * 0.7) + " " + std::to_string(0.1 + i * 0.05) + "\n";
  const Result json = Command({"capacity", "--json"}, file);
  ASSERT_EQ(json.code, 0) << json.err;
  const nlohmann::json document = nlohmann::json::parse(json.out);
  EXPECT_EQ(document["limited_by"], "current");
  ASSERT_TRUE(document.contains("largest_current_a"));
  EXPECT_EQ(document["largest_current_a"], 1000);
  for (const nlohmann::json& limit : document["limits"]) {
    double largest = 0;
    for (const nlohmann::json& current : limit["currents_a"]) largest = std::max(largest, current.get<double>());
    EXPECT_LE(largest, 1000);
    EXPECT_GE(largest, 1000 * (1 - 1e-4));
  }
  const Result text = Command({"capacity"}, file);
  ASSERT_EQ(text.code, 0) << text.err;
  const std::vector<std::string> lines = Lines(text.out);
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[4].rfind("Наибольшая мощность ", 0), 0u) << lines[4];
  EXPECT_NE(lines[4].find(" ВА; ее ограничивает ток вторичной обмотки: 1000 А,"), std::string::npos) << lines[4];
  EXPECT_EQ(lines[5], "наибольший ток файла проекта (дальше поиск не идет).");

  // A core that gives out below the bound names its limit, with no such key.
  const nlohmann::json small = nlohmann::json::parse(Command({"capacity", "--json"}, kCaseA).out);
  EXPECT_EQ(small["limited_by"], "core");
  EXPECT_FALSE(small.contains("largest_current_a"));
  // A share of 1000 A: the search ends at the file's own load.
  const nlohmann::json full =
      nlohmann::json::parse(Command({"capacity", "--json"}, "window = Ш 300 900 300 1000\nsecondary = 1 1000\n").out);
  EXPECT_EQ(full["limited_by"], "current");
  EXPECT_LE(full["limits"][0]["load_factor"].get<double>(), 1);
  EXPECT_GE(full["limits"][0]["load_factor"].get<double>(), 1 - 1e-4);
}

// A limit's figures are cut, never rounded up: the currents printed for the
// core check, written into the file, pass calc's core check, which the
// nearest ones, 7.782 and 3.891, fail. A failing stretch narrower than its
// figures' last decimal gets the decimals that show its ends apart.
TEST(CapacityCommandTest, PrintedCurrentsPassTheirLimit) {
  const std::string core = "core = Ш20/40-20\n";
  const Result text = Command({"capacity"}, core + "secondary = 12 2\nsecondary = 6.3 1\n");
  ASSERT_EQ(text.code, 0) << text.err;
  const std::vector<std::string> lines = Lines(text.out);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[2], "проверка сердечника             3.890        117.89         117.89  7.781 3.890");
  EXPECT_EQ(lines[4], "Наибольшая мощность 117.89 ВА; ее ограничивает проверка сердечника.");
  EXPECT_EQ(Command({"calc"}, core + "secondary = 12 7.781\nsecondary = 6.3 3.890\n").code, 0);
  EXPECT_EQ(Command({"calc"}, core + "secondary = 12 7.782\nsecondary = 6.3 3.891\n").code, 3);

  const Result drop = Command({"capacity", "--max-drop", "15"}, core + "secondary = 12 2\nsecondary = 6.3 1\n");
  ASSERT_EQ(drop.code, 0) << drop.err;
  const std::vector<std::string> dropLines = Lines(drop.out);
  ASSERT_EQ(dropLines.size(), 7u);
  const std::string& failing = dropLines[5];
  EXPECT_NE(failing.find(", от 2.846 до 2.848 ВА,"), std::string::npos) << failing;
  // Those wide enough keep three significant digits.
  EXPECT_EQ(failing.rfind("  не проходит от 2.29 до 2.31 ВА, ", 0), 0u) << failing;
  for (std::size_t at = failing.find("от "); at != std::string::npos; at = failing.find("от ", at + 1)) {
    const std::size_t to = failing.find(" до ", at);
    const std::size_t end = failing.find(" ВА", to);
    ASSERT_NE(end, std::string::npos) << failing;
    EXPECT_NE(failing.substr(at + 5, to - at - 5), failing.substr(to + 6, end - to - 6)) << failing;
  }
}

}  // namespace
