// The options, the core adviser against the core check, and what the design
// file refuses, each with the line and the words the user gets.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/command_line.h"
#include "cli/design_loading.h"
#include "screens/design/design_state.h"
#include "engine/catalogue.h"
#include "engine/cp866.h"
#include "engine/design.h"
#include "screens/design/core_check.h"
#include "screens/design/sizing.h"
#include "screens/report/report_file.h"
#include "screens/report/result_screens.h"
#include "cli/command_run.h"
#include "support/harness.h"

namespace {

using harness::Outcome;
using harness::Type;

using command_run::Command;
using command_run::Result;

std::size_t Lines(const std::string& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

TEST(OptionsTest, HelpVersionAndUnknownArguments) {
  for (const char* help : {"--help", "-h"}) {
    SCOPED_TRACE(help);
    const Result r = Command({help});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.err, "");
    for (const char* word : {"calc", "cores", "capacity", "--report", "--force", "--json", "--shape",
                             "--all", "--max-drop", "--full-load", "current_density", "--version"})
      EXPECT_NE(r.out.find(word), std::string::npos) << word;
  }
  EXPECT_EQ(Command({"calc", "--help"}).out, Command({"--help"}).out);
  for (const char* version : {"--version", "-V"}) {
    const Result r = Command({version});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "vitkomer " VITKOMER_VERSION "\n");
    EXPECT_EQ(r.err, "");
  }

  const std::vector<std::vector<std::string>> wrong = {
      {"--bogus"}, {"-x"}, {"help"}, {"--version", "extra"}, {"calc", "--nope"},
      {"calc", "a.txt", "b.txt"}, {"cores", "--shape", "square"}, {"cores", "--report", "x"},
      {"calc", "--report"}, {"calc", "--force"}, {"calc", "-", "--json", "--force"},
      {"cores", "--max-drop"}, {"cores", "--max-drop", "ten"}, {"capacity", "--max-drop=-5"},
      {"capacity", "--windings"}, {"calc", "--max-drop", "5"},
  };
  for (const auto& args : wrong) {
    SCOPED_TRACE(args.back());
    const Result r = Command(args);
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(Lines(r.err), 1u);
    EXPECT_NE(r.err.find("--help"), std::string::npos);
  }
  EXPECT_EQ(Command({"--bogus"}).err, "vitkomer: неизвестный аргумент «--bogus»; см. vitkomer --help\n");
  EXPECT_EQ(Command({"calc", "--force"}, "core = Ш20/40-20\nsecondary = 12 2\n").err,
            "vitkomer: --force без --report нечего заменять; см. vitkomer --help\n");
}

// Every catalogue core with the same inputs, through the interactive check
// with a key ready for its fault screen.
class CoresCommandTest : public harness::ScreenTest {};

TEST_F(CoresCommandTest, AgreesWithTheCoreCheckRowByRow) {
  struct Inputs {
    const char* file;
    int material;
    double lamination;
    std::vector<std::pair<double, double>> secondaries;
  };
  const Inputs designs[] = {
      {"secondary = 12 2\n", 1, 0.2, {{12, 2}}},
      {"steel = Э310 из пластин\nlamination = 0.35\nsecondary = 24 5\nsecondary = 12 10\n", 2, 0.35,
       {{24, 5}, {12, 10}}},
  };
  for (const Inputs& design : designs) {
    SCOPED_TRACE(design.file);
    const Result all = Command({"cores", "--all", "--json"}, design.file);
    const nlohmann::json listed = nlohmann::json::parse(all.out)["cores"];
    ASSERT_EQ(listed.size(), 193u);

    int passing = 0;  // the core check, the fill and the drop
    int checked = 0;  // the core check
    double previous = -1;
    for (const nlohmann::json& core : listed) {
      const int row = core["row"];
      SCOPED_TRACE(row);
      EXPECT_GE(core["core_product_cm4"].get<double>(), previous);
      previous = core["core_product_cm4"];

      const bool accepted =
          CheckCatalogueCoreOnScreens(row, design.material, design.lamination, design.secondaries);
      const DesignState& s = designState;
      // A core the check rejects gets that reason and no further figures.
      const bool rejected = core.contains("fault") && (core["fault"] == "product" || core["fault"] == "ratio");
      EXPECT_EQ(rejected, !accepted);
      EXPECT_EQ(core["fill_percent"].is_null(), !accepted);
      EXPECT_EQ(core.contains("fault"), !core["passes"].get<bool>());
      EXPECT_EQ(core["core"], cp866::ToUtf8(CoreDesignation()));
      EXPECT_EQ(core["required_core_product_cm4"], s.requiredCoreProduct);
      passing += core["passes"].get<bool>();
      checked += accepted;
    }
    ASSERT_GT(passing, 0);
    ASSERT_LT(checked, 193);

    // Without --all only the passing cores, one line each after the
    // heading, in the same order.
    const Result text = Command({"cores"}, design.file);
    EXPECT_EQ(text.code, 0);
    EXPECT_EQ(Lines(text.out), static_cast<std::size_t>(passing) + 1);
    std::istringstream lines(text.out);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line.rfind("Сердечник ", 0), 0u) << line;
    std::size_t at = 0;
    while (std::getline(lines, line)) {
      while (!listed[at]["passes"].get<bool>()) ++at;
      EXPECT_EQ(line.substr(0, line.find(' ')), listed[at]["core"].get<std::string>());
      ++at;
    }
  }
}

TEST(CoresTextTest, LinesFiltersAndExitCodes) {
  const Result passing = Command({"cores"}, "secondary = 12 2\ncore = ОЛ80/128-80\n");
  EXPECT_EQ(passing.code, 0);
  EXPECT_EQ(passing.err, "");
  // The heading, then the smallest core that carries 24 VA and takes its
  // windings: ОЛ32/50-25, with its hole filled to 25.6 % (CoresAdviserTest).
  EXPECT_EQ(passing.out.substr(0, passing.out.find('\n', passing.out.find('\n') + 1)),
            "Сердечник      Произв.,см4  Нужно,см4  Заполн.,%  Спад,%  Потери,Вт\n"
            "ОЛ32/50-25           15.36      14.25       25.6    22.9       5.82");

  const Result windows = Command({"cores", "--shape", "window"}, "secondary = 12 2\n");
  EXPECT_EQ(windows.out.find("ОЛ"), std::string::npos);
  EXPECT_NE(windows.out.find("Ш16/16-16"), std::string::npos);
  const Result rings = Command({"cores", "--shape=ring", "--all"}, "secondary = 12 2\n");
  EXPECT_EQ(Lines(rings.out), 42u);
  std::istringstream lines(rings.out);
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line, "Сердечник      Произв.,см4  Нужно,см4  Заполн.,%  Спад,%  Потери,Вт  Итог");
  while (std::getline(lines, line)) EXPECT_EQ(line.rfind("ОЛ", 0), 0u) << line;
  EXPECT_NE(rings.out.find("ОЛ10/16-6.5           0.13      14.25          -       -          -  "
                           "не проходит: мало произведение"),
            std::string::npos);

  // Nothing passes: no listing, and one line saying so.
  const Result none = Command({"cores"}, "secondary = 500 100\n");
  EXPECT_EQ(none.code, 3);
  EXPECT_EQ(none.out, "");
  EXPECT_EQ(none.err, "vitkomer: ни один сердечник каталога не подходит для этих обмоток\n");
  const Result noneListed = Command({"cores", "--all"}, "secondary = 500 100\n");
  EXPECT_EQ(noneListed.code, 3);
  EXPECT_EQ(Lines(noneListed.out), 194u);
  EXPECT_EQ(noneListed.err, none.err);
  const Result noneJson = Command({"cores", "--json"}, "secondary = 500 100\n");
  EXPECT_EQ(noneJson.code, 3);
  EXPECT_TRUE(nlohmann::json::parse(noneJson.out)["cores"].empty());
  EXPECT_EQ(noneJson.err, none.err);
}

// Bad input of every kind: one line naming the place, exit 2, no output,
// alike from calc and from cores, which read a design file by the same rules.
TEST(DesignFileErrorsTest, OneLineWithThePlaceAndWhatIsWrong) {
  const struct {
    const char* file;
    const char* message;
  } cases[] = {
      {"core = Ш20/40-20\nsecundary = 12 2\n", "<stdin>:2: неизвестный ключ «secundary»; может быть, «secondary»?"},
      {"Core = Ш20/40-20\n", "<stdin>:1: неизвестный ключ «Core»; может быть, «core»?"},
      {"core Ш20/40-20\n", "<stdin>:1: ожидается «ключ = значение»"},
      {"core =\n", "<stdin>:1: core: нет значения"},
      {"core = Ш20/40-20\nfrequency = 50\nfrequency = 60\nsecondary = 1 1\n",
       "<stdin>:3: frequency: ключ уже был в строке 2"},
      {"core = Ш20/40-20\nwindow = Ш 1 1 1 1\n", "<stdin>:2: window: сердечник уже задан в строке 1"},
      {"secondary = 12 2\n", "<stdin>:1: нет сердечника: нужна строка core, window или ring"},
      {"core = Ш20/40-20\n# none\n\n", "<stdin>:3: нет ни одной строки secondary"},
      {"", "<stdin>:1: нет ни одной строки secondary"},
      {"core = Ш20/40-21\n",
       "<stdin>:1: core: нет в каталоге сердечника «Ш20/40-21» (все сердечники каталога выводит vitkomer cores "
       "--all по файлу без этой строки); может быть, «Ш20/40-20»?"},
      {"core = Ш20/40-20\nfrequency = fifty\n", "<stdin>:2: frequency: не число: «fifty»"},
      {"core = Ш20/40-20\nfrequency = inf\n", "<stdin>:2: frequency: не число: «inf»"},
      {"core = Ш20/40-20\nprimary = nan\n", "<stdin>:2: primary: не число: «nan»"},
      {"core = Ш20/40-20\nfrequency = 5e1\n", "<stdin>:2: frequency: не число: «5e1»"},
      {"core = Ш20/40-20\nfrequency = 5,0,0\n", "<stdin>:2: frequency: не число: «5,0,0»"},
      {"core = Ш20/40-20\nfrequency = 5.0,1\n", "<stdin>:2: frequency: не число: «5.0,1»"},
      {"core = Ш20/40-20\nfrequency = 0,5\n",
       "<stdin>:2: frequency: значение вне допустимого диапазона (от 1 до 100000 Гц): «0,5»"},
      {"core = Ш20/40-20\nsecondary = 12 2\nwire = 0.21\nwire = 0.55\n",
       "<stdin>:4: wire: ключ уже был в строке 3; все диаметры пишутся в одной строке, по одному на "
       "обмотку: «wire = 0.21 0.55 0.55»"},
      {"core = Ш20/40-20\nfrequency = 0\n", "<stdin>:2: frequency: нужно число больше 0, а не «0»"},
      {"core = Ш20/40-20\nlamination = .\n", "<stdin>:2: lamination: нужно число больше 0, а не «.»"},
      {"core = Ш20/40-20\nprimary = -220\n", "<stdin>:2: primary: отрицательное число «-220»"},
      {"core = Ш20/40-20\nsecondary = 12 -2\n", "<stdin>:2: secondary: отрицательное число «-2»"},
      {"core = Ш20/40-20\nsecondary = 12\n", "<stdin>:2: secondary: ожидается напряжение и ток"},
      {"core = Ш20/40-20\nbm = 0\n", "<stdin>:2: bm: нужно число больше 0, а не «0»"},
      {"core = Ш20/40-20\ncurrent_density = 0\n",
       "<stdin>:2: current_density: нужно число больше 0, а не «0»"},
      {"core = Ш20/40-20\ncurrent_density = 20.001\n",
       "<stdin>:2: current_density: значение вне допустимого диапазона (от 0.1 до 20 А/мм²): «20.001»"},
      {"core = Ш20/40-20\ncurrent_density = 3 4\n", "<stdin>:2: current_density: ожидается одно число"},
      {"core = Ш20/40-20\nsteel = Э41,Э43\nbm = 1.2\n", "<stdin>:3: bm: задана и steel"},
      {"core = Ш20/40-20\nsteel = Э320\n",
       "<stdin>:2: steel: неизвестная сталь «Э320» (Э41,Э43, Э310 из пластин или Э310 ленточный)"},
      {"window = Ш 10 30.5 12 30\n", "<stdin>:1: window: толщина y1 больше трёх ширин y (нужно y1/y <= 3)"},
      {"window = Ш 10 30 0 30\n", "<stdin>:1: window b: нужно число больше 0, а не «0»"},
      {"window = Ш 10 30 12\n", "<stdin>:1: window: ожидается тип и размеры y y1 b h (мм)"},
      {"window = ШЛМОЛ 10 30 12 30\n",
       "<stdin>:1: window: тип сердечника «ШЛМОЛ» не подходит (до 4 букв, цифр, «.» или «_»)"},
      {"window = exit 10 30 12 30\n",
       "<stdin>:1: window: тип сердечника «exit» не подходит (до 4 букв, цифр, «.» или «_»)"},
      {"ring = ОЛ 20 x 5\n", "<stdin>:1: ring D: не число: «x»"},
      {"ring = ОЛ 20 18 5\n", "<stdin>:1: ring: внешний диаметр D меньше внутреннего d"},
      {"ring = ОЛ 20 24 5\nsecondary = 1 1\nbobbin = 10\n",
       "<stdin>:3: bobbin: изоляция кольца 10 мм не оставляет отверстия диаметром 20 мм"},
      {"core = ОЛ10/16-5\nsecondary = 1 1\nlayer = 0.1\nbobbin = 5.0\n",
       "<stdin>:4: bobbin: изоляция кольца 5.0 мм не оставляет отверстия диаметром 10 мм"},
      {"core = Ш20/40-20\nsecondary = 1 1\nenamel = 3\n",
       "<stdin>:3: enamel: значение вне допустимого диапазона (от 1 до 2): «3»"},
      {"core = Ш20/40-20\nsecondary = 1 1\nenamel = 1.5\n",
       "<stdin>:3: enamel: значение вне допустимого диапазона (от 1 до 2): «1.5»"},
      {"core = Ш20/40-20\nsecondary = 1 1\nleads = 10001\n",
       "<stdin>:3: leads: значение вне допустимого диапазона (0 или от 1 до 10000 мм): «10001»"},
      {"core = Ш20/40-20\nsecondary = 1 1\nwire = 0.5\n", "<stdin>:3: wire: число диаметров 1 не равно числу обмоток 2"},
      {"core = Ш20/40-20\nsecondary = 1 1\nsecondary = 2 1\nwire = 0.5 0.5 0.5 0.5 0.5\n",
       "<stdin>:4: wire: число диаметров 5 не равно числу обмоток 3"},
      {"core = Ш20/40-20\n\xef\xbb\xbfsecondary = 1 1\n",
       "<stdin>:2: неизвестный ключ «\xef\xbb\xbfsecondary»; может быть, «secondary»?"},
      {"core = Ш20/40-20\nsecondary = 1 1\nwire = 0.5 0\n",
       "<stdin>:3: wire: нужно число больше 0, а не «0»"},
      {"window = Ш 10 10 10 5\nsecondary = 1 1\nbobbin = 1.5\n",
       "<stdin>:3: bobbin: каркас 1.5 мм не оставляет места в окне высотой 5 мм"},
      {"core = Ш20/40-20 # \xff\n", "<stdin>:1: текст не в UTF-8"},
      {"core = Ш20/40-20\nsecondary = 1 1\n\xd0\x9f\xd0\n", "<stdin>:3: текст не в UTF-8"},
  };
  for (const auto& c : cases) {
    const std::string file = c.file;
    for (const char* command : {"calc", "cores"}) {
      // Only calc needs a core.
      if (file == "secondary = 12 2\n" && command == std::string("cores")) continue;
      SCOPED_TRACE(testing::Message() << command << ": " << file);
      const Result r = Command({command}, file);
      EXPECT_EQ(r.code, 2);
      EXPECT_EQ(r.out, "");
      EXPECT_EQ(r.err, std::string(c.message) + "\n");
    }
  }
  // Without a core line cores still counts the wires.
  EXPECT_EQ(Command({"cores"}, "secondary = 1 1\nwire = 0.5\n").err,
            "<stdin>:2: wire: число диаметров 1 не равно числу обмоток 2\n");
  EXPECT_EQ(Command({"cores"}, "secondary = 12 2\n").code, 0);
}

// A name that is not known, in the design file or among the arguments, is
// refused as before, and the nearest known names follow: those at the least
// edit distance, when that is at most half the longer name.
TEST(DidYouMeanTest, TheNearestNamesFollowTheRefusal) {
  const std::string catalogueHint =
      " (все сердечники каталога выводит vitkomer cores --all по файлу без этой строки)";
  const struct {
    std::vector<std::string> args;
    std::string input;
    std::string err;
  } cases[] = {
      {{"calc"}, "core = Ш20/40-20\nsecundary = 12 1\n", "<stdin>:2: неизвестный ключ «secundary»; может быть, «secondary»?"},
      {{"cores"}, "secondary = 12 1\nambiant = 30\n", "<stdin>:2: неизвестный ключ «ambiant»; может быть, «ambient»?"},
      {{"calc"}, "core = Ш20/40-20\nvoltage = 12 1\n", "<stdin>:2: неизвестный ключ «voltage»"},
      {{"calc"}, "core = ш20/40-20\n",
       "<stdin>:1: core: нет в каталоге сердечника «ш20/40-20»" + catalogueHint + "; может быть, «Ш20/40-20»?"},
      {{"calc"}, "core = Ш20х40\n",
       "<stdin>:1: core: нет в каталоге сердечника «Ш20х40»" + catalogueHint + "; может быть, «Ш20/40-20»?"},
      {{"capacity"}, "core = ОЛ25/40-1\nsecondary = 12 1\n",
       "<stdin>:1: core: нет в каталоге сердечника «ОЛ25/40-1»" + catalogueHint +
           "; может быть, «ОЛ25/40-10» или «ОЛ25/40-16»?"},
      {{"calc"}, "core = трансформатор\n", "<stdin>:1: core: нет в каталоге сердечника «трансформатор»" + catalogueHint},
      {{"calc"}, "core = Ш20/40-20\nsteel = Э41 Э43\n",
       "<stdin>:2: steel: неизвестная сталь «Э41 Э43» (Э41,Э43, Э310 из пластин или Э310 ленточный); может быть, "
       "«Э41,Э43»?"},
      {{"calc"}, "core = Ш20/40-20\nsteel = Э310 из пласти\n",
       "<stdin>:2: steel: неизвестная сталь «Э310 из пласти» (Э41,Э43, Э310 из пластин или Э310 ленточный); может "
       "быть, «Э310 из пластин»?"},
      {{"capacity", "--max-dorp", "5"}, "", "vitkomer: неизвестный аргумент «--max-dorp»; см. vitkomer --help; может быть, «--max-drop»?"},
      {{"cores", "--max-dorp=5"}, "", "vitkomer: неизвестный аргумент «--max-dorp=5»; см. vitkomer --help; может быть, «--max-drop»?"},
      {{"cores", "--al"}, "", "vitkomer: неизвестный аргумент «--al»; см. vitkomer --help; может быть, «--all»?"},
      {{"calc", "--windngs"}, "", "vitkomer: неизвестный аргумент «--windngs»; см. vitkomer --help; может быть, «--windings»?"},
      {{"calc", "--jsno"}, "", "vitkomer: неизвестный аргумент «--jsno»; см. vitkomer --help; может быть, «--json»?"},
      {{"--verison"}, "", "vitkomer: неизвестный аргумент «--verison»; см. vitkomer --help; может быть, «--version»?"},
      {{"cacl", "trafo.txt"}, "", "vitkomer: неизвестный аргумент «cacl»; см. vitkomer --help; может быть, «calc»?"},
      // Only the command's own options: calc has no --all.
      {{"calc", "--al"}, "", "vitkomer: неизвестный аргумент «--al»; см. vitkomer --help"},
      // The dashes every option shares do not make a letter near.
      {{"calc", "-x"}, "", "vitkomer: неизвестный аргумент «-x»; см. vitkomer --help"},
      {{"--version", "--hlep"}, "", "vitkomer: неизвестный аргумент «--hlep»; см. vitkomer --help"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.err);
    const Result r = Command(c.args, c.input);
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, c.err + "\n");
  }
}

// Arguments, file names and the design file's words reach the messages as
// the user wrote them, but no control byte reaches the terminal: each is
// shown escaped, and so is a byte that is no part of a UTF-8 character.
TEST(MessagesTest, ControlBytesAreShownEscaped) {
  const std::string design = "core = Ш20/40-20\nsecondary = 12 2\n";
  const struct {
    std::vector<std::string> args;
    std::string input;
    const char* err;
  } cases[] = {
      {{"calc", "--x\x1b[31m"}, "",
       "vitkomer: неизвестный аргумент «--x\\e[31m»; см. vitkomer --help\n"},
      {{"\x1b]0;title\x07"}, "",
       "vitkomer: неизвестный аргумент «\\e]0;title\\x07»; см. vitkomer --help\n"},
      {{"cores", "--all", "--\r\n"}, "",
       "vitkomer: неизвестный аргумент «--\\r\\n»; см. vitkomer --help\n"},
      {{"calc", "no\rfile\t.txt"}, "",
       "no\\rfile\\t.txt:0: не удается прочитать: нет такого файла\n"},
      {{"capacity", "\xff\x01.txt"}, "",
       "\\xff\\x01.txt:0: не удается прочитать: нет такого файла\n"},
      {{"calc"}, "core = Ш20/40-20\nsecondary = 12 2\x1b[31m\n",
       "<stdin>:2: secondary: не число: «2\\e[31m»\n"},
      {{"calc"}, design + "\x1b[2J = 3\n", "<stdin>:3: неизвестный ключ «\\e[2J»\n"},
      {{"cores"}, design + "frequency = 5\x7f\n", "<stdin>:3: frequency: не число: «5\\x7f»\n"},
      {{"calc"}, design + "frequency = 5\xc2\x9b\n",
       "<stdin>:3: frequency: не число: «5\\u009b»\n"},
      {{"calc"}, design + "steel = Э\x08\n", "<stdin>:3: steel: неизвестная сталь «Э\\x08» "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.err);
    const Result run = Command(c.args, c.input);
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.substr(0, std::string_view(c.err).size()), c.err);
    EXPECT_TRUE(std::none_of(run.err.begin(), run.err.end() - 1, [](char b) {
      return static_cast<unsigned char>(b) < 0x20 || b == 0x7f;
    })) << run.err;
  }
}

// A character that sets the direction of the text, or a line or paragraph
// separator, would make the message read otherwise: each is shown as its
// code, in the design file's words, in an argument and in the names of the
// design file and of the report.
TEST(MessagesTest, DirectionControlsAreShownEscaped) {
  const std::string design = "core = Ш20/40-20\nsecondary = 12 2\n";
  const struct {
    const char* utf8;
    const char* shown;
  } characters[] = {
      {"\u200e", "\\u200e"}, {"\u200f", "\\u200f"}, {"\u202a", "\\u202a"}, {"\u202b", "\\u202b"},
      {"\u202c", "\\u202c"}, {"\u202d", "\\u202d"}, {"\u202e", "\\u202e"}, {"\u2066", "\\u2066"},
      {"\u2067", "\\u2067"}, {"\u2068", "\\u2068"}, {"\u2069", "\\u2069"}, {"\u2028", "\\u2028"},
      {"\u2029", "\\u2029"},
  };
  for (const auto& c : characters) {
    const std::string raw = c.utf8;
    const std::string shown = c.shown;
    const struct {
      std::vector<std::string> args;
      std::string input;
      int code;
      std::string err;
    } uses[] = {
        {{"calc"}, design + "primary = " + raw + "022\n", 2, "<stdin>:3: primary: не число: «" + shown + "022»\n"},
        {{"cores"}, design + "steel = Э" + raw + "\n", 2, "<stdin>:3: steel: неизвестная сталь «Э" + shown + "» "},
        {{"calc", "--x" + raw}, "", 2, "vitkomer: неизвестный аргумент «--x" + shown + "»; см. vitkomer --help\n"},
        {{"capacity", "a" + raw + ".vkm"}, "", 2, "a" + shown + ".vkm:0: не удается прочитать: нет такого файла\n"},
        {{"calc", "--report", "r" + raw + ".txt"}, design, 1,
         "vitkomer: имя файла отчета «r" + shown + ".txt» не записать в CP866\n"},
    };
    for (const auto& use : uses) {
      SCOPED_TRACE(use.err);
      const Result run = Command(use.args, use.input);
      EXPECT_EQ(run.code, use.code);
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(run.err.substr(0, use.err.size()), use.err);
      EXPECT_EQ(run.err.find(raw), std::string::npos) << run.err;
    }
  }
}

// A value beyond what any double holds, or beyond its range, is bad input on
// its own line with the range; values each in range that together would make
// a figure infinite or no number, or a rejected core's row too long for the
// fault screen, name the one that makes it so, not merely the last line read.
TEST(DesignFileErrorsTest, ValuesOutOfRange) {
  const std::string tiny = "0." + std::string(300, '0') + "1";    // 1e-301
  const std::string huge = "1" + std::string(155, '0');           // 1e155
  const std::string vast = "1" + std::string(300, '0');           // 1e300
  const std::string beyond = "1" + std::string(400, '0');         // no double
  const std::string below = "0." + std::string(400, '0') + "1";   // no double above 0
  const auto outOfRange = [](int line, const std::string& key, const std::string& range,
                             const std::string& value) {
    return "<stdin>:" + std::to_string(line) + ": " + key + ": значение вне допустимого диапазона (" +
           range + "): «" + value + "»\n";
  };
  const auto together = [](int line, const std::string& key, const std::string& value) {
    return "<stdin>:" + std::to_string(line) + ": " + key +
           ": с остальными значениями файла расчет выходит за допустимые пределы: «" + value + "»\n";
  };
  const std::string volts = "0 или от 0.01 до 100000 В";
  const struct {
    const char* what;
    std::string file;
    std::string message;
  } cases[] = {
      {"primary", "core = Ш20/40-20\nprimary = " + tiny + "\nsecondary = 12 2\n",
       outOfRange(2, "primary", "от 1 до 100000 В", tiny)},
      {"secondary", "core = ОЛ80/128-80\nsecondary = " + huge + " " + huge + "\n",
       outOfRange(2, "secondary", volts, huge)},
      {"secondary among ordinary ones",
       "core = ОЛ80/128-80\nsecondary = 12 2\nsecondary = " + huge + " 1\nsecondary = 6 1\n",
       outOfRange(3, "secondary", volts, huge)},
      {"wire", "core = Ш20/40-20\nsecondary = 12 2\nwire = " + vast + " 1\n",
       outOfRange(3, "wire", "от 0.01 до 10 мм", vast)},
      {"layer", "core = Ш20/40-20\nsecondary = 12 2\nlayer = " + vast + "\n",
       outOfRange(3, "layer", "от 0.001 до 10 мм", vast)},
      {"digits beyond a double", "core = Ш20/40-20\nfrequency = " + beyond + "\nsecondary = 12 2\n",
       outOfRange(2, "frequency", "от 1 до 100000 Гц", beyond)},
      {"digits below a double", "core = Ш20/40-20\nsecondary = 12 " + below + "\n",
       outOfRange(2, "secondary", "0 или от 0.0001 до 1000 А", below)},
      {"a dimension", "window = Ш 10 " + beyond + " 10 10\nsecondary = 12 2\n",
       outOfRange(1, "window y1", "от 1 до 1000 мм", beyond)},
      // The required product of 100 kV at 1 kA on 1 Hz at 0.01 T needs more
      // characters than the ring's fault row has inside the frame; only the
      // load put back mends it.
      {"fault row", "core = ОЛ80/128-80\nfrequency = 1\nbm = 0.01\nsecondary = 100000 1000\n",
       together(4, "secondary", "100000 1000")},
  };
  for (const auto& c : cases) {
    for (const char* command : {"calc", "cores", "capacity"}) {
      SCOPED_TRACE(testing::Message() << command << ": " << c.what);
      const Result r = Command({command}, c.file);
      EXPECT_EQ(r.code, 2);
      EXPECT_EQ(r.out, "");
      EXPECT_EQ(r.err, c.message);
    }
  }
}

// Editors on other systems begin a UTF-8 file with a byte-order mark.
TEST(DesignFileTest, ByteOrderMarkAtTheStartIsSkipped) {
  const std::string design = "core = Ш20/40-20\r\nsecondary = 12 2\r\n";
  const Result plain = Command({"calc"}, design);
  const Result marked = Command({"calc"}, "\xef\xbb\xbf" + design);
  ASSERT_EQ(plain.code, 0) << plain.err;
  EXPECT_EQ(marked.code, 0) << marked.err;
  EXPECT_EQ(marked.out, plain.out);
  EXPECT_EQ(Command({"calc"}, "\xef\xbb\xbf").err, "<stdin>:1: нет ни одной строки secondary\n");
}

TEST(DesignFileErrorsTest, NinetyEightSecondariesAtMost) {
  std::string file = "core = Ш20/40-20\n";
  for (int i = 0; i < engine::kMostSecondaries; ++i) file += "secondary = 1 0.01\n";
  const Result most = Command({"calc"}, file);
  EXPECT_EQ(most.code, 0) << most.err;
  EXPECT_EQ(Lines(most.out), 7u + engine::kMostWindings);
  const Result more = Command({"calc"}, file + "secondary = 1 0.01\n");
  EXPECT_EQ(more.code, 2);
  EXPECT_EQ(more.err, "<stdin>:100: secondary: больше 98 вторичных обмоток не бывает\n");
}

// The file named: read without waiting on anything that is not a file.
class DesignFileReadingTest : public harness::FileScreenTest {};

TEST_F(DesignFileReadingTest, NamedFilesAndWhatIsNotOne) {
  WriteFile("design.txt", "core = Ш20/40-20\r\nsecondary = 12 2\r\n");
  const Result named = Command({"calc", "design.txt"});
  EXPECT_EQ(named.code, 0) << named.err;
  EXPECT_EQ(named.out, Command({"calc", "-"}, "core = Ш20/40-20\nsecondary = 12 2\n").out);

  WriteFile("bad.txt", "core = Ш20/40-20\nfrequency = 0\n");
  EXPECT_EQ(Command({"calc", "bad.txt"}).err, "bad.txt:2: frequency: нужно число больше 0, а не «0»\n");

  ASSERT_EQ(::mkfifo((directory / "fifo").c_str(), 0600), 0);
  std::filesystem::create_directory(directory / "dir");
  std::filesystem::create_symlink("loop", directory / "loop");
  const struct {
    const char* name;
    const char* cause;
  } unreadable[] = {
      {"fifo", "это не обычный файл (стандартный ввод читается с «-»)"},
      {"dir", "это не обычный файл (стандартный ввод читается с «-»)"},
      {"missing.txt", "нет такого файла"},
      {"design.txt/inner", "нет такого файла"},
      {"loop", "слишком много символических ссылок"},
  };
  for (const auto& c : unreadable) {
    SCOPED_TRACE(c.name);
    const Result r = Command({"cores", c.name});
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, std::string(c.name) + ":0: не удается прочитать: " + c.cause + "\n");
  }
  // For the screens, whose standard input is the terminal, the commands read a pipe.
  for (const char* name : {"fifo", "dir"}) {
    std::ostringstream err;
    EXPECT_FALSE(LoadDesignFile(name, DesignFileUse::Screens, nullptr, err));
    EXPECT_EQ(err.str(), std::string(name) + ":0: не удается прочитать: это не обычный файл (стандартный ввод "
                                             "с «-» читают только calc, cores и capacity)\n");
  }
}

// The command line as the process runs it, in a child of its own: its
// standard streams are the process's descriptors.
class CommandProcessTest : public harness::FileScreenTest {
 protected:
  void SetUp() override {
    FileScreenTest::SetUp();
    WriteFile("design.txt", "core = Ш20/40-20\nsecondary = 12 2\n");
  }
};

// A file size limit makes the write fail, as a full disk would: the command
// says so instead of being killed, and leaves no temporary file.
TEST_F(CommandProcessTest, FileSizeLimitIsAFailedWrite) {
  const auto limited = [](const std::vector<std::string>& args) {
    std::signal(SIGXFSZ, SIG_DFL);
    // Room for the message on standard error, which the test reads from a
    // file, but not for the report.
    const rlimit limit{300, 300};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    return RunCommandLine(args);
  };
  EXPECT_EXIT(std::_Exit(limited({"calc", "design.txt", "--report", "r.txt"})),
              testing::ExitedWithCode(1),
              "^vitkomer: не удалось записать файл отчета «r.txt»: превышен предельный размер "
              "файла\n$");
  EXPECT_EQ(Files(), std::vector<std::string>{"design.txt"});

  EXPECT_EXIT(
      {
        const int out = ::open("out.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(out, STDOUT_FILENO);
        std::_Exit(limited({"calc", "design.txt"}));
      },
      testing::ExitedWithCode(1),
      "^vitkomer: не удалось вывести результат: превышен предельный размер файла\n$");
}

// Output into a closed descriptor is lost like output into a full device.
TEST_F(CommandProcessTest, ClosedStandardOutputIsAFailedWrite) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"calc", "design.txt"}, {"cores", "design.txt", "--json"},
        {"--version"}}) {
    SCOPED_TRACE(args.front());
    EXPECT_EXIT(
        {
          ::close(STDOUT_FILENO);
          std::_Exit(RunCommandLine(args));
        },
        testing::ExitedWithCode(1),
        "^vitkomer: не удалось вывести результат: стандартный вывод закрыт\n$");
  }
  // Standard error closed as well: the exit status alone tells.
  EXPECT_EXIT(
      {
        ::close(STDOUT_FILENO);
        ::close(STDERR_FILENO);
        std::_Exit(RunCommandLine({"--version"}));
      },
      testing::ExitedWithCode(1), "");
}

// Causes no test directory can bring about (the tests may run as root): the
// words a read gets, where they are not a write's.
TEST(ReadFailureCause, RussianWordsForEachError) {
  for (const auto& [error, cause] :
       {std::pair{EACCES, "нет прав на чтение"}, {EPERM, "нет прав на чтение"},
        {EIO, "ошибка ввода-вывода"}, {EISDIR, "это каталог"}, {ENOENT, "нет такого файла"},
        {ENAMETOOLONG, "недопустимое имя"}, {EROFS, "ошибка системы, код 30"}}) {
    EXPECT_EQ(cp866::ToUtf8(FileFailureCause(error, FileUse::Reading)), cause) << error;
  }
  EXPECT_EQ(cp866::ToUtf8(FileFailureCause(EACCES, FileUse::Writing)), "нет прав на запись");
}

}  // namespace
