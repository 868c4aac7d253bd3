// The ranges of the design file's values: each edge taken, a step beyond it
// refused on its line with the range named; and files at the edges print
// lines of a width a terminal or an editor can show.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/command_run.h"
#include "base/design_file.h"
#include "cli/printable_figures.h"
#include "support/text_lines.h"

namespace {

using command_run::Command;
using command_run::Result;

using harness::Lines;

std::size_t Columns(const std::string& utf8) {
  return static_cast<std::size_t>(
      std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

struct Edge {
  const char* key;      // as the message names it
  std::string before;   // the file up to the value
  std::string after;    // the rest of the line and the file
  int line;
  const char* low;
  const char* high;
  const char* below;    // just outside, as written
  const char* above;
  const char* range;    // as the message gives it
};

std::vector<Edge> Edges() {
  const std::string core = "core = Ш20/40-20\n";
  const std::string load = "secondary = 12 2\n";
  return {
      // A primary of 1000 V, for at 100 kHz the core gives 220 V no whole turn.
      {"frequency", core + load + "frequency = ", "\nprimary = 1000\n", 3, "1", "100000", "0.999", "100001",
       "от 1 до 100000 Гц"},
      {"bm", core + load + "bm = ", "\n", 3, "0.01", "3", "0.009", "3.001", "от 0.01 до 3 Тл"},
      {"lamination", core + load + "lamination = ", "\n", 3, "0.01", "5", "0.0099", "5.01",
       "от 0.01 до 5 мм"},
      {"primary", core + load + "primary = ", "\n", 3, "1", "100000", "0.99", "100000.1",
       "от 1 до 100000 В"},
      {"secondary", core + "secondary = ", " 1\n", 2, "0.01", "100000", "0.009", "100001",
       "0 или от 0.01 до 100000 В"},
      {"secondary", core + "secondary = 12 ", "\n", 2, "0.0001", "1000", "0.00009", "1000.5",
       "0 или от 0.0001 до 1000 А"},
      {"window y", "window = Ш ", " 1 20 50\n" + load, 1, "1", "1000", "0.9", "1001", "от 1 до 1000 мм"},
      {"window h", "window = Ш 20 20 20 ", "\n" + load, 1, "1", "1000", "0.5", "1000.01",
       "от 1 до 1000 мм"},
      {"ring D", "ring = ОЛ 10 ", " 20\n" + load, 1, "10", "1000", "0.5", "2000", "от 1 до 1000 мм"},
      {"wire", core + load + "wire = 0.2 ", "\n", 3, "0.01", "10", "0.009", "10.1", "от 0.01 до 10 мм"},
      {"bobbin", "window = Ш 20 40 20 1000\n" + load + "bobbin = ", "\n", 3, "0.01", "100", "0.001",
       "100.5", "от 0.01 до 100 мм"},
      {"layer", core + load + "layer = ", "\n", 3, "0.001", "10", "0.0009", "11", "от 0.001 до 10 мм"},
      {"insulation", core + load + "insulation = ", "\n", 3, "0.001", "100", "0.0001", "101",
       "от 0.001 до 100 мм"},
      {"current_density", core + load + "current_density = ", "\n", 3, "0.1", "20", "0.09", "20.001",
       "от 0.1 до 20 А/мм²"},
      {"loss P", core + load + "loss = ", " 1.5\n", 3, "0.01", "1000", "0.009", "1000.5",
       "от 0.01 до 1000 Вт/кг"},
      {"loss B", core + load + "loss = 1.3 ", "\n", 3, "0.01", "3", "0.009", "3.001", "от 0.01 до 3 Тл"},
      {"loss F", core + load + "loss = 1.3 1.5 ", "\n", 3, "1", "100000", "0.999", "100001",
       "от 1 до 100000 Гц"},
      {"loss_exponents", core + load + "loss = 1.3 1.5\nloss_exponents = ", " 2\n", 4, "0.5", "4", "0.49",
       "4.01", "от 0.5 до 4"},
      {"loss_exponents", core + load + "loss = 1.3 1.5\nloss_exponents = 1.5 ", "\n", 4, "0.5", "4", "0.49",
       "4.01", "от 0.5 до 4"},
      {"building_factor", core + load + "loss = 1.3 1.5\nbuilding_factor = ", "\n", 4, "1", "3", "0.99",
       "3.01", "от 1 до 3"},
      {"ambient", core + load + "loss = 1.3 1.5\nambient = ", "\n", 4, "-60", "80", "-60.5", "80.01",
       "от -60 до 80 °C"},
      // A secondary that feeds a rectifier: DC voltage, DC current, capacitor.
      {"secondary", core + "secondary = ", " 1 bridge 1000\n", 2, "0.01", "100000", "0.009", "100001",
       "от 0.01 до 100000 В"},
      {"secondary", core + "secondary = 12 ", " centretap 1000\n", 2, "0.0001", "1000", "0.00009", "1000.5",
       "0 или от 0.0001 до 1000 А"},
      {"secondary", core + "secondary = 12 1 halfwave ", "\n", 2, "1", "1000000", "0.9", "1000001",
       "от 1 до 1000000 мкФ"},
      {"diode", core + "secondary = 12 1 bridge 1000\ndiode = ", "\n", 3, "0", "3", "3.5", "3.01",
       "от 0 до 3 В"},
  };
}

TEST(DesignFileRangesTest, EdgesTakenAndAStepBeyondRefusedWithTheRange) {
  for (const Edge& e : Edges()) {
    for (const char* value : {e.low, e.high}) {
      SCOPED_TRACE(testing::Message() << e.key << " = " << value);
      const Result r = Command({"calc"}, e.before + value + e.after);
      EXPECT_NE(r.code, 2) << r.err;
    }
    for (const char* value : {e.below, e.above}) {
      SCOPED_TRACE(testing::Message() << e.key << " = " << value);
      for (const char* command : {"calc", "cores", "capacity"}) {
        const Result r = Command({command}, e.before + value + e.after);
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "<stdin>:" + std::to_string(e.line) + ": " + e.key +
                             ": значение вне допустимого диапазона (" + e.range + "): «" + value + "»\n");
      }
    }
  }
}

// Read for the screens, a value whose offer would not fit its prompt's field
// is refused on its line, with the most characters the field shows; the
// commands take it, and a long text of a short value is no fault.
TEST(DesignFileRangesTest, ScreensRefuseAValueWiderThanItsPrompt) {
  const std::string core = "core = Ш20/40-20\n";
  const std::string load = "secondary = 12 2\n";
  struct Case {
    std::string file;
    int line;
    const char* key;
    int field;
    const char* value;
  };
  const Case cases[] = {
      {core + load + "lamination = 4.99999999\n", 3, "lamination", 7, "4.99999999"},
      {core + load + "primary = 99999.99999\n", 3, "primary", 7, "99999.99999"},
      {core + "secondary = 0.0100000001 2\n", 2, "secondary", 7, "0.0100000001"},
      {core + "secondary = 12 999.99999999\n", 2, "secondary", 7, "999.99999999"},
      {core + load + "bm = 1.2345678\n", 3, "bm", 7, "1.2345678"},
      {core + load + "frequency = 50.000001\n", 3, "frequency", 8, "50.000001"},
      {"window = Ш 20.125 40 20 50\n" + load, 1, "window y", 5, "20.125"},
      {"ring = ОЛ 40 64 20,125\n" + load, 1, "ring b", 5, "20,125"},
      {core + load + "bobbin = 1.2345678\n", 3, "bobbin", 8, "1.2345678"},
      {core + load + "wire = 0.2 0.12345678\n", 3, "wire", 8, "0.12345678"},
      {core + load + "layer = 0.1234567\n", 3, "layer", 8, "0.1234567"},
      {core + load + "insulation = 0.1234567\n", 3, "insulation", 8, "0.1234567"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const DesignFileResult screens = ParseDesignFile(c.file, DesignFileUse::Screens);
    ASSERT_FALSE(screens.file);
    EXPECT_EQ(screens.error.line, c.line);
    EXPECT_EQ(screens.error.message, std::string(c.key) + ": запрос на экране показывает не больше " +
                                         std::to_string(c.field) + " знаков: «" + c.value + "»");
    EXPECT_TRUE(ParseDesignFile(c.file, DesignFileUse::Calc).file);
  }
  // As offered: 0.5, 100000, 0 and 12.5 fit.
  EXPECT_TRUE(ParseDesignFile("window = Ш 20 40 12.50 50\nlamination = 0.500000000\nfrequency = 100000\n"
                              "secondary = 0 0\nwire = 0.2 0.7\n",
                              DesignFileUse::Screens)
                  .file);
  // Values no prompt offers are no fault of the screens.
  EXPECT_TRUE(ParseDesignFile(core + load + "steel = Э41,Э43\nloss = 1.23456789 1.23456789 50.123456789\n",
                              DesignFileUse::Screens)
                  .file);
}

// Every value at one end of its range or the other, in the combinations that
// make the figures largest and smallest: no line of any command's text runs
// wider than the README promises, and none shows an endless figure.
TEST(DesignFileRangesTest, ExtremeFilesPrintNarrowLines) {
  constexpr std::size_t kWidest = 120;
  const std::vector<std::string> cores = {"window = Ш 1 1 1000 1000\n", "window = Ш 1 3 1 1000\n",
                                          "window = Ш 1000 1000 1000 1000\n", "window = Ш 1 1 1 2.03\n",
                                          "ring = ОЛ 1 1000 1\n", "ring = ОЛ 999 1000 1\n",
                                          "core = ШВ3/4-3.5\n", "core = ОЛ80/128-80\n"};
  const std::vector<std::string> materials = {"bm = 0.01\n", "bm = 3\n"};
  const std::vector<std::string> frequencies = {"frequency = 1\n", "frequency = 100000\n"};
  const std::vector<std::string> primaries = {"primary = 1\nlamination = 0.01\n", "primary = 100000\nlamination = 5\n"};
  // The largest power; the smallest, on which every core passes with the most turns.
  const std::vector<std::string> loads = {"secondary = 100000 1000\nsecondary = 0.01 0.0001\n",
                                          "secondary = 0.01 1000\n", "secondary = 100000 0.0001\n",
                                          "secondary = 100000 0\n", "secondary = 0.01 0.0001\n"};
  const std::vector<std::string> placements = {"", "bobbin = 0.01\nlayer = 10\ninsulation = 100\n",
                                               "bobbin = 0.01\nlayer = 0.001\ninsulation = 0.001\n"};
  int worked = 0;
  int refused = 0;
  std::size_t widest = 0;
  std::string widestLine;
  for (const std::string& core : cores)
    for (const std::string& material : materials)
      for (const std::string& frequency : frequencies)
        for (const std::string& primary : primaries)
          for (const std::string& load : loads)
            for (const std::string& placement : placements) {
              const bool ring = core.rfind("ring", 0) == 0 || core.find("ОЛ") != std::string::npos;
              if (ring && !placement.empty()) continue;
              const std::string file = core + material + frequency + primary + load + placement;
              std::vector<std::vector<std::string>> commands{{"calc", "--windings"}, {"capacity", "--max-drop", "5"}};
              // The adviser sets the file's core aside: once for each of the rest.
              if (core == cores.back() && placement.empty()) commands.push_back({"cores", "--all", "--max-drop", "5"});
              for (const std::vector<std::string>& args : commands) {
                const Result r = Command(args, file);
                // Only together may values in range go beyond what can be printed.
                if (r.code == 2) {
                  // capacity needs a load to share out.
                  const bool noLoad = args[0] == "capacity" && r.err.find("нет нагрузки") != std::string::npos;
                  const bool noPrimaryTurn = r.err.find("первичной обмотке не достается") != std::string::npos;
                  EXPECT_TRUE(noLoad || noPrimaryTurn || r.err.find("с остальными значениями файла") != std::string::npos)
                      << file << r.err;
                  // A primary of no whole turn is refused for its own cause, not for a figure.
                  if (!noPrimaryTurn) ++refused;
                  continue;
                }
                ++worked;
                for (const std::string& line : Lines(r.out)) {
                  EXPECT_EQ(line.find("inf"), std::string::npos) << file << line;
                  EXPECT_EQ(line.find("nan"), std::string::npos) << file << line;
                  if (Columns(line) > widest) {
                    widest = Columns(line);
                    widestLine = line + "\n" + file;
                  }
                }
              }
            }
  EXPECT_LE(widest, kWidest) << widestLine;
  EXPECT_GT(worked, 4 * refused);

  // The most turns: every figure finite, but a winding-data row of 172 columns.
  const std::string most = "window = Ш 1 1 1000 1000\nbm = 0.01\nfrequency = 1\nprimary = 100000\n"
                           "secondary = 0.01 0.0001\nwire = 10 10\n";
  // Wound of wire within the real 10 mm, the catalogue's core in its place
  // alone mends every figure.
  EXPECT_EQ(Command({"calc"}, most).err,
            "<stdin>:1: window: с остальными значениями файла расчет выходит за допустимые пределы: "
            "«Ш 1 1 1000 1000»\n");
  // At 50 Hz and 220 V the same core prints, and says the windings do not fit.
  EXPECT_EQ(Command({"calc", "--windings"}, "window = Ш 1 1 1000 1000\nbm = 0.01\nfrequency = 50\nprimary = 220\n"
                                            "secondary = 0.01 0.0001\nwire = 10 10\n").code, 4);
}

}  // namespace

namespace {

// The windings that need more than the window: the screen's warning on
// standard error, the report as the screens' report, fits in the JSON, exit 4.
TEST(CalcWindowFitTest, WindingsThatDoNotFitWarnAndExitFour) {
  const std::string overfull = "core = Ш16/16-16\nsecondary = 12 1\nbobbin = 1\nwire = 0.5 1.5\n";
  const Result text = Command({"calc"}, overfull);
  EXPECT_EQ(text.code, 4);
  EXPECT_EQ(text.err, "ОБМОТКИ НЕ ПОМЕЩАЮТСЯ В ОКНЕ!\n");
  EXPECT_NE(text.out.find("Общее заполнение окна: 313.9 %"), std::string::npos) << text.out;
  const Result windings = Command({"calc", "--windings"}, overfull);
  EXPECT_EQ(windings.code, 4);
  EXPECT_EQ(windings.out.compare(0, text.out.size(), text.out), 0);
  const Result json = Command({"calc", "--json"}, overfull);
  EXPECT_EQ(json.code, 4);
  EXPECT_EQ(nlohmann::json::parse(json.out)["fits"], false);

  const Result fitting = Command({"calc", "--json"}, "core = Ш20/40-20\nsecondary = 12 1\nbobbin = 1\n");
  EXPECT_EQ(fitting.code, 0);
  EXPECT_EQ(fitting.err, "");
  EXPECT_EQ(nlohmann::json::parse(fitting.out)["fits"], true);
  // Without the placement check nothing is known of the fit.
  const Result unchecked = Command({"calc", "--json"}, "core = Ш20/40-20\nsecondary = 12 1\n");
  EXPECT_EQ(unchecked.code, 0);
  EXPECT_TRUE(nlohmann::json::parse(unchecked.out)["fits"].is_null());
}

// A decimal comma is read as the prompts read it, in every number of a line.
TEST(DesignFileCommaTest, DecimalCommaAsThePoint) {
  const Result comma = Command({"calc", "--json"},
                               "window = Ш 20 40 20 50,5\nsecondary = 12,5 1,25\nwire = 0,21 0,55\nfrequency = ,5e0\n");
  EXPECT_EQ(comma.err, "<stdin>:4: frequency: не число: «,5e0»\n");
  const Result a = Command({"calc"}, "window = Ш 20 40 20 50,5\nsecondary = 12,5 1,25\nwire = 0,21 0,55\nfrequency = 60,\n");
  const Result b = Command({"calc"}, "window = Ш 20 40 20 50.5\nsecondary = 12.5 1.25\nwire = 0.21 0.55\nfrequency = 60.\n");
  ASSERT_EQ(b.code, 0) << b.err;
  EXPECT_EQ(a.code, 0) << a.err;
  EXPECT_EQ(a.out, b.out);
}

// The number options read a comma as the design file does, and say the
// number with its point.
TEST(DesignFileCommaTest, NumberOptionsTakeTheDecimalCommaToo) {
  const std::string design = "core = Ш20/40-20\nsecondary = 12 2\nloss = 1.3 1.5\n";
  const std::vector<std::vector<std::string>> pairs[] = {
      {{"cores", "--max-drop", "35,5"}, {"cores", "--max-drop", "35.5"}},
      {{"cores", "--all", "--max-rise=40,5"}, {"cores", "--all", "--max-rise=40.5"}},
      {{"capacity", "--max-drop", ",5"}, {"capacity", "--max-drop", ".5"}},
      {{"capacity", "--json", "--max-rise", "40,", "--max-drop=5,5"},
       {"capacity", "--json", "--max-rise", "40.", "--max-drop=5.5"}},
  };
  for (const auto& pair : pairs) {
    SCOPED_TRACE(pair[0][1] + " " + pair[0][2]);
    const Result comma = Command(pair[0], design);
    const Result point = Command(pair[1], design);
    ASSERT_EQ(point.code, 0) << point.err;
    EXPECT_EQ(comma.code, 0) << comma.err;
    EXPECT_EQ(comma.out, point.out);
  }
  EXPECT_NE(Command({"capacity", "--max-drop", "5,5"}, design).out.find("\nи спад до 5.5 % "), std::string::npos);
  for (const char* bad : {"5,5,5", "5,5.5", "5;5"})
    EXPECT_EQ(Command({"capacity", "--max-drop", bad}, design).code, 2) << bad;
}

// A number too small for the message's own figures is shown as written.
TEST(DesignFileMessagesTest, NumbersShownAsWritten) {
  EXPECT_EQ(Command({"calc"}, "window = Ш 20 40 20 4.0000000000000000001\nsecondary = 12 1\nbobbin = 1.00000000000000000001\n").err,
            "<stdin>:3: bobbin: каркас 1.00000000000000000001 мм не оставляет места в окне высотой "
            "4.0000000000000000001 мм\n");
  // The issue of a window of 1e-20 mm is out of range now, and said as written.
  EXPECT_EQ(Command({"calc"}, "window = Ш 20 40 20 0.00000000000000000001\nsecondary = 12 1\nbobbin = 1\n").err,
            "<stdin>:1: window h: значение вне допустимого диапазона (от 1 до 1000 мм): "
            "«0.00000000000000000001»\n");
  // The largest drop of the command line, in the listing and the capacity text.
  const std::string design = "core = Ш20/40-20\nsecondary = 12 2\n";
  for (const char* drop : {"0.00000000001", "0"}) {
    SCOPED_TRACE(drop);
    const Result cores = Command({"cores", "--all", "--max-drop", drop}, design);
    EXPECT_NE(cores.out.find(std::string("не проходит: спад больше ") + drop + " %\n"), std::string::npos)
        << cores.out;
    const Result capacity = Command({"capacity", "--max-drop", drop}, design);
    EXPECT_NE(capacity.out.find(std::string("\nи спад до ") + drop + " % "), std::string::npos) << capacity.out;
    EXPECT_NE(capacity.out.find(std::string(": спад больше ") + drop + " %.\n"), std::string::npos) << capacity.out;
  }
  // The bobbin left out is the prompt's 1 mm.
  EXPECT_EQ(Command({"calc"}, "window = Ш 20 40 20 3,5\nsecondary = 12 1\nlayer = 0.1\n").err,
            "<stdin>:3: bobbin: каркас 1 мм не оставляет места в окне высотой 3,5 мм\n");
}

// The adviser's and the capacity search's figures of every core and load,
// and the turns per volt: what would print one infinite is refused.
TEST(DesignFileRangesTest, NoEndlessFigureInAnyCommand) {
  const std::string thick = "1" + std::string(300, '0');
  const std::string far = "1" + std::string(155, '0');
  const std::string near0 = "0." + std::string(299, '0') + "1";
  const std::vector<std::string> files = {
      "secondary = 12 2\nwire = " + thick + " 1\n",
      "primary = " + far + "\nsecondary = 12 2\n",
      "secondary = 12 2\nsecondary = " + far + " 0\n",
      "window = Ш 0.001 0.001 0.001 0.001\nsecondary = 0 0\nprimary = " + near0 + "\nfrequency = " + near0 + "\n",
      "core = Ш20/40-20\nsecondary = 12 2\nlayer = " + thick + "\n",
  };
  for (const std::string& file : files) {
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"cores", "--all"}, {"cores", "--all", "--json"}, {"calc", "--windings"}, {"calc", "--json"},
             {"capacity", "--max-drop", "5"}, {"capacity", "--json"}}) {
      SCOPED_TRACE(testing::Message() << args[0] << " " << args[1] << ": " << file);
      const Result r = Command(args, file);
      EXPECT_EQ(r.out.find("inf"), std::string::npos);
      EXPECT_EQ(r.out.find("nan"), std::string::npos);
      EXPECT_EQ(r.code, 2) << r.out;
    }
  }
}

// A primary of no whole turn leaves every winding without a voltage: bad
// input for every command and the screens, told at the core's line. A
// secondary of no whole turn is a design of its own, marked in the table.
TEST(DesignFileRangesTest, PrimaryWithoutAWholeTurnIsBadInput) {
  const std::string file =
      "# 100 MVA\nwindow = ABCD 1000 1000 1000 1000\nfrequency = 100000\nprimary = 1\nsecondary = 100000 1000\n";
  const std::string message = "<stdin>:2: первичной обмотке не достается ни одного целого витка: слишком мало "
                              "витков на вольт для этого сердечника и частоты 100000 Гц\n";
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"calc"}, {"calc", "--windings"}, {"calc", "--json"}, {"cores", "--all"}, {"capacity"}}) {
    SCOPED_TRACE(args[0]);
    const Result r = Command(args, file);
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, message);
  }
  const DesignFileResult screens = ParseDesignFile(file, DesignFileUse::Screens);
  ASSERT_TRUE(screens.file) << screens.error.message;
  const std::optional<DesignFileError> fault = FiguresFault(*screens.file, DesignFileUse::Screens);
  ASSERT_TRUE(fault);
  EXPECT_EQ(fault->line, 2);
  // A catalogue core at the default 220 V: 0.49 turns.
  EXPECT_EQ(Command({"calc"}, "core = Ш20/40-20\nsecondary = 12 2\nfrequency = 100000\n").code, 2);
  // One turn more is a design: the primary's 0.69 turns are shown as 1.
  EXPECT_EQ(Command({"calc"}, "core = Ш20/40-20\nsecondary = 12 2\nfrequency = 70000\n").code, 0);

  const Result secondary = Command({"calc", "--windings"}, "core = Ш20/40-20\nsecondary = 12 2\nsecondary = 0.02 1\n");
  ASSERT_EQ(secondary.code, 0) << secondary.err;
  const std::vector<std::string> lines = Lines(secondary.out);
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "   3  0.475   0.541  153.2   0.0   0.000   0.000   0.0   0.00   0.00^ 100.0    1"),
            lines.end())
      << secondary.out;
}

}  // namespace
