// A design sized for the temperature rise the winder chooses: the key rise
// of the design file, and what calc, cores and capacity make of it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/command_run.h"
#include "base/design_file.h"

namespace {

using command_run::Command;
using command_run::Result;

nlohmann::json Json(const std::vector<std::string>& args, const std::string& file) {
  const Result r = Command(args, file);
  EXPECT_TRUE(r.code == 0 || r.code == 4) << r.err;
  return nlohmann::json::parse(r.out);
}

// A density as the design file writes it, every digit a double needs.
std::string Density(double density) {
  char text[64];
  std::snprintf(text, sizeof text, "current_density = %.17g\n", density);
  return text;
}

double RiseAt(const std::string& file, double density) {
  return Json({"calc", "--json"}, file + Density(density))["temperature_rise_k"].get<double>();
}

// Every figure but the inputs and the bound, which say how the design was asked for.
nlohmann::json Figures(nlohmann::json document) {
  document.erase("inputs");
  document.erase("current_density_bound");
  return document;
}

TEST(RiseCommandTest, TheDensityFoundRunsAtTheRise) {
  const struct {
    const char* name;
    std::string file;  // without rise
    double rise;       // K
  } cases[] = {
      {"window core", "core = Ш20/40-20\nsecondary = 12 5\ngrade = M400-50A\n", 50},
      {"two secondaries, cold air", "core = Ш16/32-16\nsecondary = 24 1\nsecondary = 6.3 2\nloss = 1.3 1.5\nambient = -10\n", 40},
      {"placement keys", "core = Ш25/50-25\nsecondary = 36 3\ngrade = M270-35A\nbobbin = 1.5\nlayer = 0.05\n", 60},
      {"ring", "core = ОЛ50/80-40\nsecondary = 24 4\ngrade = M400-50A\nfrequency = 60\n", 45},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = c.file + "rise = " + std::to_string(static_cast<int>(c.rise)) + "\n";
    const nlohmann::json sized = Json({"calc", "--json"}, file);
    ASSERT_TRUE(sized["current_density_bound"].is_null()) << sized["current_density_bound"];
    EXPECT_EQ(sized["inputs"]["rise"].get<double>(), c.rise);
    const double density = sized["current_density_a_mm2"].get<double>();
    EXPECT_GT(density, 0.1);
    EXPECT_LT(density, 20);
    // At most the rise, and 0.1 % more of the density runs hotter.
    EXPECT_LE(sized["temperature_rise_k"].get<double>(), c.rise);
    EXPECT_GT(RiseAt(c.file, density * 1.001), c.rise);
    // The density given instead of the rise gives the same design.
    EXPECT_EQ(Figures(Json({"calc", "--json"}, c.file + Density(density))), Figures(sized));
    EXPECT_EQ(Json({"calc", "--json", "--full-load"}, c.file + Density(density))["full_load"],
              Json({"calc", "--json", "--full-load"}, file)["full_load"]);
    // A warmer rise allows more current in the same copper.
    const nlohmann::json warmer =
        Json({"calc", "--json"}, c.file + "rise = " + std::to_string(static_cast<int>(c.rise) + 20) + "\n");
    EXPECT_GT(warmer["current_density_a_mm2"].get<double>(), density);
    // calc says what it found.
    const std::string text = Command({"calc"}, file).out;
    char line[200];
    std::snprintf(line, sizeof line, "\nПлотность тока %.3f А/мм² подобрана для перегрева %d К, перегрев %.2f К.\n",
                  density, static_cast<int>(c.rise), sized["temperature_rise_k"].get<double>());
    EXPECT_NE(text.find(line), std::string::npos) << text;
  }
}

// A rise that no density within 0.1 to 20 A/mm² reaches: the design takes
// the bound and says so.
TEST(RiseCommandTest, ARiseNoDensityReaches) {
  const struct {
    const char* name;
    std::string file;
    const char* bound;
    double density;
    const char* said;
  } cases[] = {
      // 0.12 A at 20 A/mm² still runs cool on a core this large.
      {"too cool", "core = Ш20/40-20\nsecondary = 12 0.01\ngrade = M400-50A\nrise = 50\n", "high", 20,
       "Перегрев 50 К не достигается при плотности тока от 0.1 до 20 А/мм²: взята граница 20.000 А/мм², перегрев "},
      // The steel alone runs it above 5 K.
      {"too hot", "core = Ш20/40-20\nsecondary = 12 0.05\nloss = 20 1.5\nrise = 5\n", "low", 0.1,
       "Перегрев 5 К не достигается при плотности тока от 0.1 до 20 А/мм²: взята граница 0.100 А/мм², перегрев "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const nlohmann::json document = Json({"calc", "--json"}, c.file);
    EXPECT_EQ(document["current_density_bound"], c.bound);
    EXPECT_EQ(document["current_density_a_mm2"].get<double>(), c.density);
    const double rise = document["inputs"]["rise"].get<double>();
    if (c.density == 20) {
      EXPECT_LT(document["temperature_rise_k"].get<double>(), rise);
    } else {
      EXPECT_GT(document["temperature_rise_k"].get<double>(), rise);
    }
    EXPECT_NE(Command({"calc"}, c.file).out.find(c.said), std::string::npos) << Command({"calc"}, c.file).out;
  }
}

TEST(RiseCommandTest, TheKeyAndItsFaults) {
  const std::string design = "core = Ш20/40-20\nsecondary = 12 2\n";
  const struct {
    std::string file;
    const char* message;
  } cases[] = {
      {design + "rise = 50\n", "<stdin>:3: rise: перегрев считается по потерям в стали: нужен ключ loss или grade"},
      {design + "grade = M400-50A\ncurrent_density = 3\nrise = 50\n",
       "<stdin>:5: rise: плотность тока уже задана ключом current_density в строке 4"},
      {design + "rise = 50\ngrade = M400-50A\ncurrent_density = 3\n",
       "<stdin>:5: current_density: плотность тока подбирается по ключу rise в строке 3"},
      {design + "grade = M400-50A\nrise = 4.9\n", "<stdin>:4: rise: значение вне допустимого диапазона (от 5 до 150 К): «4.9»"},
      {design + "grade = M400-50A\nrise = 151\n", "<stdin>:4: rise: значение вне допустимого диапазона (от 5 до 150 К): «151»"},
      {design + "grade = M400-50A\nrise = 0\n", "<stdin>:4: rise: нужно число больше 0, а не «0»"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const Result r = Command({"calc"}, c.file);
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.err, std::string(c.message) + "\n");
  }
  // Taken at both ends; at 5 K the density falls so low that the core is
  // too small, and the JSON of the rejected core names the density.
  for (const char* edge : {"5", "150"})
    EXPECT_NE(Command({"calc"}, design + "grade = M400-50A\nrise = " + edge + "\n").code, 2) << edge;
  const Result cool = Command({"calc", "--json"}, design + "grade = M400-50A\nrise = 5\n");
  ASSERT_EQ(cool.code, 3);
  const nlohmann::json rejected = nlohmann::json::parse(cool.out);
  EXPECT_LT(rejected["current_density_a_mm2"].get<double>(), 2);
  EXPECT_GT(rejected["required_core_product_cm4"].get<double>(), rejected["core_product_cm4"].get<double>());
  // The screens size by the method's own density, as they do for current_density.
  const DesignFileResult screens = ParseDesignFile(design + "grade = M400-50A\nrise = 50\n", DesignFileUse::Screens);
  ASSERT_FALSE(screens.file);
  EXPECT_EQ(screens.error.line, 4);
  EXPECT_NE(screens.error.message.find("vitkomer calc"), std::string::npos) << screens.error.message;
}

// cores sizes the design on every core for the rise: each core's density
// is the one calc finds on it, and none runs hotter than the rise unless
// even the least density does.
TEST(RiseCommandTest, CoresAndCapacitySizeEveryDesignForTheRise) {
  const std::string windings = "secondary = 12 3\nsecondary = 6.3 1\ngrade = M400-50A\nrise = 45\n";
  const nlohmann::json cores = Json({"cores", "--json", "--all"}, windings);
  int listed = 0;
  for (const nlohmann::json& core : cores["cores"]) {
    SCOPED_TRACE(core["core"].get<std::string>());
    ASSERT_TRUE(core["current_density_a_mm2"].is_number());
    if (core["passes"].get<bool>()) {
      ++listed;
      if (core["current_density_bound"] != "low") {
        EXPECT_LE(core["temperature_rise_k"].get<double>(), 45);
      }
    }
    if (core["row"].get<int>() % 40 == 1) {
      const nlohmann::json calc = nlohmann::json::parse(
          Command({"calc", "--json"}, "core = " + core["core"].get<std::string>() + "\n" + windings).out);
      const nlohmann::json density = calc.contains("current_density_a_mm2") ? calc["current_density_a_mm2"]
                                                                             : nlohmann::json(nullptr);
      if (calc["passes"].get<bool>()) {
        EXPECT_EQ(density, core["current_density_a_mm2"]);
      }
    }
  }
  EXPECT_GT(listed, 10);
  // The listing with --max-rise at the rise loses none of them.
  const nlohmann::json held = Json({"cores", "--json", "--max-rise", "45"}, windings);
  EXPECT_EQ(static_cast<int>(held["cores"].size()), listed);

  // capacity: at each limit's load the design runs at the rise, or cooler
  // where even the largest density does.
  const nlohmann::json capacity = Json({"capacity", "--json"}, "core = Ш20/40-20\n" + windings);
  for (const nlohmann::json& limit : capacity["limits"]) {
    SCOPED_TRACE(limit["limit"].get<std::string>());
    EXPECT_GT(limit["load_factor"].get<double>(), 0);
    EXPECT_LE(limit["temperature_rise_k"].get<double>(), 45);
    EXPECT_GT(limit["temperature_rise_k"].get<double>(), 40);
  }
}

}  // namespace
