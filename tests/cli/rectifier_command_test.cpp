// Secondaries that feed a rectifier on the command line: the design file's
// form and its faults, calc's table, line, rectifier table, JSON and report,
// and cores and capacity with them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/command_run.h"
#include "engine/rectifier.h"
#include "support/text_lines.h"

namespace {

using command_run::Command;
using command_run::Result;
using harness::Lines;

const std::string kCore = "core = Ш20/40-20\n";

TEST(RectifierFileTest, FaultsOfADcSecondaryOnItsLine) {
  struct Fault {
    std::string text;  // after the core line
    int line;
    std::string message;
  };
  const std::string circuits = " (bridge, centretap или halfwave)";
  const std::string form =
      "secondary: ожидается напряжение и ток, или для выпрямителя постоянные напряжение и ток, схема"
      " (bridge, centretap или halfwave) и емкость конденсатора (мкФ)";
  // The number of fields is judged before their content: three or five give the general form,
  // while four with the circuit in the wrong place complain of "4700" as a circuit. Circuit names
  // are matched exactly, so a capital letter or a hyphen is enough to refuse one.
  const std::vector<Fault> faults{
      {"secondary = 15 1.5 bridgee 4700\n", 2, "secondary: неизвестная схема выпрямителя «bridgee»" + circuits},
      {"secondary = 15 1.5 Bridge 4700\n", 2, "secondary: неизвестная схема выпрямителя «Bridge»" + circuits},
      {"secondary = 12 1\nsecondary = 15 1.5 мост 4700\n", 3,
       "secondary: неизвестная схема выпрямителя «мост»" + circuits},
      {"secondary = 15 1.5 half-wave 4700\n", 2, "secondary: неизвестная схема выпрямителя «half-wave»" + circuits},
      {"secondary = 15 1.5 4700 bridge\n", 2, "secondary: неизвестная схема выпрямителя «4700»" + circuits},
      {"secondary = 15 1.5 bridge\n", 2, form},
      {"secondary = 15 1.5 bridge 4700 1\n", 2, form},
      {"secondary = 0 1.5 bridge 4700\n", 2, "secondary: нужно число больше 0, а не «0»"},
      {"secondary = 15 1.5 bridge 0\n", 2, "secondary: нужно число больше 0, а не «0»"},
      {"secondary = 15 -1 bridge 4700\n", 2, "secondary: отрицательное число «-1»"},
      {"secondary = 15 1.5 bridge 4700\ndiode = -0.1\n", 3, "diode: отрицательное число «-0.1»"},
      {"secondary = 15 1.5 bridge 4700\ndiode = 0.7 0.7\n", 3, "diode: ожидается одно число"},
      {"diode = 0.7\nsecondary = 15 1.5 bridge 4700\ndiode = 0.7\n", 4, "diode: ключ уже был в строке 2"},
      // A design sized for a rise takes its current density from the heat, a rectifier's from its passes.
      {"secondary = 15 1.5 bridge 4700\nloss = 1.3 1.5\nrise = 40\n", 4,
       "rise: с обмотками на выпрямитель расчет по перегреву не ведется"},
  };
  for (const Fault& f : faults) {
    SCOPED_TRACE(f.text);
    // None of the commands may start its work on such a file, so they all give the same error text
    // and no output.
    for (const char* command : {"calc", "cores", "capacity"}) {
      const Result r = Command({command}, kCore + f.text);
      EXPECT_EQ(r.code, 2);
      EXPECT_EQ(r.out, "");
      EXPECT_EQ(r.err, "<stdin>:" + std::to_string(f.line) + ": " + f.message + "\n");
    }
  }
}

// The DC voltage of n turns of the winding, from the JSON's own figures:
// its copper per turn and the primary's seen through it.
double DcVoltageAt(const nlohmann::json& doc, const nlohmann::json& winding, double n, double diode) {
  // The first entry of the windings is the primary; the secondaries follow in the order of the
  // design file.
  const nlohmann::json& primary = doc["windings"][0];
  const nlohmann::json& r = winding["rectifier"];
  const double n1 = primary["turns"];
  engine::RectifierWinding w;
  const std::string circuit = r["circuit"];
  // A name other than the first two is taken as half-wave, so a new circuit needs its own branch
  // here.
  w.circuit = circuit == "bridge"      ? engine::RectifierCircuit::Bridge
              : circuit == "centretap" ? engine::RectifierCircuit::CentreTap
                                       : engine::RectifierCircuit::HalfWave;
  // The 220 V here and the 50 Hz below are constants of this helper, so it fits only designs that
  // keep to those values.
  w.voltsPerTurn = 220 / n1;
  const double wholeTurns = winding["turns"];
  // The coefficients of a resistance that depends on the turns n: a fixed part, one in n and one
  // in n². The winding's own copper grows with n, while the primary's is seen through the square
  // of the turns ratio: 10 Ω in 1000 turns appear as 10 / 1000² · 100² = 0.1 Ω behind 100 turns.
  // The 75 °C figures are used because the design has no steel data to give another temperature.
  w.sourceResistance = {0, winding["resistance_75c_ohm"].get<double>() / wholeTurns,
                        primary["resistance_75c_ohm"].get<double>() / (n1 * n1)};
  w.frequency = 50;
  w.capacitance = r["capacitor_uf"];
  w.diodeDrop = diode;
  w.dcVoltage = r["dc_voltage_v"];
  w.dcCurrent = r["dc_current_a"];
  // The result is read directly, so n must be a number of turns for which the circuit has a
  // solution. For a centre tap n counts one half of the winding.
  return engine::SolveRectifier(engine::RectifierInputsAtTurns(w, n))->dcVoltage;
}

// 15 V at 1.5 A after each circuit and 4700 µF: the table lists the winding
// by its AC figures, the line under it names the DC ones, and the turns are
// the fewest that give 15 V on the design's own copper.
TEST(RectifierCalcTest, TheWindingToWindForADcVoltage) {
  struct Case {
    const char* circuit;
    const char* line;  // under the table, the winding's turns in place of N
    // How many equal parts the winding has between its ends: 2 with a centre tap, of which one
    // conducts at a time, otherwise 1.
    double halves;
  };
  const std::vector<Case> cases{
      {"bridge", " Обм. 2: выпрямитель - мост, 15.00 В, 1.500 А, 4700 мкФ", 1},
      {"centretap", " Обм. 2: выпрямитель со средней точкой (отвод N), 15.00 В, 1.500 А, 4700 мкФ", 2},
      {"halfwave", " Обм. 2: однополупериодный, 15.00 В, 1.500 А, 4700 мкФ, подмагничивание!", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.circuit);
    const std::string file = kCore + "secondary = 15 1.5 " + c.circuit + " 4700\ndiode = 0.7\n";
    const Result json = Command({"calc", "--json"}, file);
    ASSERT_EQ(json.code, 0) << json.err;
    const nlohmann::json doc = nlohmann::json::parse(json.out);
    const nlohmann::json& w = doc["windings"][1];
    const nlohmann::json& r = w["rectifier"];
    EXPECT_EQ(r["circuit"], c.circuit);
    EXPECT_EQ(r["diode_v"], 0.7);
    // Only the half-wave circuit draws current through the winding in one direction alone, which
    // magnetizes the core steadily; its text line ends with a warning of it.
    EXPECT_EQ(r["dc_through_core"], std::string(c.circuit) == "halfwave");
    EXPECT_EQ(doc["inputs"]["secondaries"][0],
              nlohmann::json({{"voltage", 15.0}, {"current", 1.5}, {"circuit", c.circuit}, {"capacitor_uf", 4700.0}}));
    EXPECT_EQ(doc["inputs"]["diode"], 0.7);
    // The rectifier's figure is that of one half, the table's that of the winding from end to end,
    // so a centre tap doubles it.
    EXPECT_DOUBLE_EQ(w["voltage_v"].get<double>(), c.halves * r["no_load_rms_v"].get<double>());
    EXPECT_DOUBLE_EQ(w["current_a"].get<double>(), r["rms_current_a"].get<double>());
    // The required voltage holds at full load. With the load taken off, the drops across copper
    // and diodes fall away and the capacitor charges higher.
    EXPECT_GE(r["vdc_full_load_v"].get<double>(), 15);
    EXPECT_LT(r["vdc_full_load_v"].get<double>(), r["vdc_no_load_v"].get<double>());
    const double whole = w["turns"];
    // Turns of one half, which is also where the tap sits: 200 turns in all would give a tap at
    // 100.
    const double n = whole / c.halves;
    if (c.halves == 2) {
      EXPECT_EQ(w["tap"], n);
    } else {
      EXPECT_FALSE(w.contains("tap"));
    }
    // The pair proves the minimum: n turns reach 15 V and n − 1 do not. One more turn than needed
    // would pass the first check and fail the second.
    EXPECT_GE(DcVoltageAt(doc, w, n, 0.7), 15);
    EXPECT_LT(DcVoltageAt(doc, w, n - 1, 0.7), 15);
    // The winding's rating is the secondary's power the core is sized for.
    EXPECT_NEAR(doc["power_va"].get<double>(), r["rating_va"].get<double>(), 1e-9 * r["rating_va"].get<double>());

    const Result text = Command({"calc", "--windings"}, file);
    ASSERT_EQ(text.code, 0) << text.err;
    const std::vector<std::string> lines = Lines(text.out);
    ASSERT_GT(lines.size(), 10u);
    char row[16];
    std::snprintf(row, sizeof row, "%6.2f", w["voltage_v"].get<double>());
    EXPECT_EQ(lines[8].substr(0, 15 + 5), std::string("  2           ") + row) << lines[8];
    std::string line = c.line;
    // Only the centre tap's line holds the Latin letter N, and the bytes of Cyrillic letters in
    // UTF-8 cannot match it.
    if (const std::size_t at = line.find('N'); at != std::string::npos)
      line.replace(at, 1, std::to_string(static_cast<int>(n)));
    EXPECT_EQ(lines[9], line);
    EXPECT_EQ(lines[10], "");
    const auto table = std::find(lines.begin(), lines.end(), "Выпрямители (при полной нагрузке)");
    ASSERT_NE(table, lines.end());
    // The winding's row is the third line after the title, and it must exist before it is read.
    ASSERT_LT(table + 3, lines.end());
    EXPECT_EQ(table[3].substr(0, 4), "   2");
  }
}

// 0.5 V at 10 A is out of reach on this core: more turns add voltage but also resistance. That is
// an answer and not an error, so calc exits with 0, gives the winding no turns and leaves the
// loaded voltage null, while both text forms say it in words.
TEST(RectifierCalcTest, ANoTurnsVoltageSaysSo) {
  const std::string file = kCore + "secondary = 0.5 10 halfwave 1000\n";
  const Result r = Command({"calc", "--json"}, file);
  ASSERT_EQ(r.code, 0) << r.err;
  const nlohmann::json doc = nlohmann::json::parse(r.out);
  const nlohmann::json& w = doc["windings"][1];
  EXPECT_EQ(w["turns"], 0);
  EXPECT_EQ(w["rectifier"]["reaches_voltage"], false);
  EXPECT_TRUE(w["rectifier"]["vdc_full_load_v"].is_null());
  EXPECT_FALSE(doc["windings"][0].contains("rectifier"));
  const std::vector<std::string> lines = Lines(Command({"calc"}, file).out);
  EXPECT_EQ(lines.back(), " Обм. 2: однополупериодный, 0.50 В, 10.000 А, 1000 мкФ: витков нет!");
  const std::vector<std::string> table = Lines(Command({"calc", "--windings"}, file).out);
  EXPECT_NE(std::find(table.begin(), table.end(), "нет! - постоянного напряжения не дает никакое число витков."),
            table.end());
}

// The report file holds the screens' table and, its only addition, the line.
TEST(RectifierCalcTest, TheReportEndsWithTheLine) {
  // Removed before the run so that a file left by an earlier one cannot pass for this report, and
  // again after reading.
  const std::string name = testing::TempDir() + "rectifier_report.txt";
  std::remove(name.c_str());
  const Result r = Command({"calc", "--report", name}, kCore + "secondary = 15 1.5 bridge 4700\n");
  ASSERT_EQ(r.code, 0) << r.err;
  // Binary mode keeps the carriage returns, which are part of the ending compared below.
  std::ifstream in(name, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::remove(name.c_str());
  // CP866: "Обм. 2: выпрямитель - мост, 15.00 В, 1.500 А, 4700 мкФ".
  const std::string last = " \x8e\xa1\xac. 2: \xa2\xeb\xaf\xe0\xef\xac\xa8\xe2\xa5\xab\xec - \xac\xae\xe1\xe2, 15.00 \x82,"
                           " 1.500 \x80, 4700 \xac\xaa\x94\r\n";
  ASSERT_GT(bytes.size(), last.size());
  EXPECT_EQ(bytes.substr(bytes.size() - last.size()), last);
  // Ten line ends agree with calc's table, where the secondary's row is the ninth line and the
  // rectifier's line the tenth, so nothing else was added.
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 10);
}

TEST(RectifierCoresTest, OnlyCoresOnWhichTheDcVoltageIsReached) {
  // No core line here: the load that the core above cannot serve is offered to the whole list,
  // where some cores must reach the voltage and some must not.
  const std::string file = "secondary = 0.5 10 halfwave 1000\n";
  const Result r = Command({"cores", "--all", "--json"}, file);
  ASSERT_EQ(r.code, 0) << r.err;
  int passing = 0, voltage = 0;
  const nlohmann::json doc = nlohmann::json::parse(r.out);
  for (const nlohmann::json& core : doc["cores"]) {
    if (core["passes"] == true) ++passing;
    // The default covers a core without a fault entry, which then counts as no voltage fault.
    if (core.value("fault", "") == "voltage") ++voltage;
  }
  EXPECT_GT(passing, 0);
  EXPECT_GT(voltage, 0);
  const Result listed = Command({"cores"}, file);
  ASSERT_EQ(listed.code, 0);
  // One line for the heading and one for each core that passes; without --all the rejected ones
  // are left out.
  EXPECT_EQ(Lines(listed.out).size(), static_cast<std::size_t>(passing) + 1);
}

// Both secondaries are given 1 A, so the current at a limit equals the load factor itself. The
// rectified one counts by its DC current and DC power, not by the larger rating of its winding: a
// factor of 2 would mean 2 A each and 2 · 21.3 = 42.6 VA.
TEST(RectifierCapacityTest, DcCurrentsScaleWithTheLoad) {
  const Result r = Command({"capacity", "--json"}, kCore + "secondary = 15 1 bridge 4700\nsecondary = 6.3 1\n");
  ASSERT_EQ(r.code, 0) << r.err;
  const nlohmann::json doc = nlohmann::json::parse(r.out);
  for (const nlohmann::json& limit : doc["limits"]) {
    const double x = limit["load_factor"];
    // A factor of zero would make the power's tolerance zero and the comparisons trivial.
    ASSERT_GT(x, 0);
    EXPECT_DOUBLE_EQ(limit["currents_a"][0].get<double>(), x);
    EXPECT_DOUBLE_EQ(limit["currents_a"][1].get<double>(), x);
    EXPECT_NEAR(limit["power_va"].get<double>(), x * (15 + 6.3), 1e-9 * x * 21.3);
  }
}

}  // namespace
