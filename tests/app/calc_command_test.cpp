// The calc command against the screens: the same design typed at the prompts
// and given as a design file yields the same report, and a rejected core the
// fault screen's own words.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/command_line.h"
#include "app/design_cycle.h"
#include "cli/design_json.h"
#include "screens/design/design_state.h"
#include "engine/cp866.h"
#include "screens/placement/placement.h"
#include "engine/number_format.h"
#include "screens/report/report_file.h"
#include "screens/report/result_screens.h"
#include "screens/report/winding_sheet_screen.h"
#include "screens/report/winding_data_screen.h"
#include "cli/command_run.h"
#include "support/harness.h"
#include "support/system_call_hooks.h"

namespace {

using harness::Core12x16;
using harness::Core20x40;
using harness::CustomWindowCore;
using harness::Down;
using harness::Downs;
using harness::Enter;
using harness::Keys;
const Keys F5 = harness::Extended(console::kScanF5);
using harness::Outcome;
using harness::PgDn;
using harness::Type;
using harness::Value;

std::vector<Keys> Enters(int count) { return harness::Repeated(Enter, count); }
using command_run::Command;

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A design as the keys of one design cycle, the placement answers when the
// check runs, and the same design as a file.
struct Design {
  const char* name;
  std::vector<std::vector<Keys>> cycle;
  std::vector<std::vector<Keys>> placement;  // empty: no placement check
  const char* file;
};

// The ring shape's third catalogue page holds rows 190..193 after its back
// item (the window cores' scripts are the harness's).
std::vector<std::vector<Keys>> Ring80x128() {
  return {Downs(3), {Enter, PgDn, Enter, PgDn, Enter}, Downs(4), {Enter}};
}
std::vector<Keys> CustomRingCore() {
  std::vector<Keys> keys = Downs(3);
  for (const Keys& k : {Enter, PgDn, Enter, PgDn, Enter, PgDn, Enter}) keys.push_back(k);
  return keys;
}

std::vector<std::vector<Keys>> Join(std::vector<std::vector<std::vector<Keys>>> parts) {
  std::vector<std::vector<Keys>> all;
  for (auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

std::vector<Design> Designs() {
  return {
      {"catalogue core, plain table", Join({Core20x40(), {Enters(5), Value("12"), Value("2")}}), {},
       "core = Ш20/40-20\nsecondary = 12 2\n"},
      {"catalogue core, placement at the offers",
       Join({Core20x40(), {Enters(5), Value("12"), Value("2")}}), {Enters(5)},
       "core = Ш20/40-20\nsecondary = 12 2\nbobbin = 1\n"},
      {"catalogue core, placement typed",
       Join({Core20x40(), {Enters(5), Value("12"), Value("2")}}),
       {Value("1.5"), Value("0.2"), Value("0.7"), Value("0.05"), Value("0.3")},
       "core = Ш20/40-20\nsecondary = 12 2\nbobbin = 1.5\nwire = 0.2 0.7\nlayer = 0.05\n"
       "insulation = 0.3\n"},
      {"secondary without current", Join({Core20x40(), {Enters(5), Value("12"), Value("0")}}), {},
       "core = Ш20/40-20\nsecondary = 12 0\n"},
      {"catalogue ring core", Join({Ring80x128(), {{Down, Down, Enter}, Enters(4), Value("12"), Value("2")}}),
       {}, "core = ОЛ80/128-80\nsteel = Э310 ленточный\nsecondary = 12 2\n"},
      {"non-standard window core, two secondaries",
       {CustomWindowCore(), {Enter}, Value("32"), Value("64"), Value("32"), Value("80"),
        {Down, Enter}, {Enter}, Value("0.35"), Value("3"), {Enter}, Value("24"), Value("5"),
        Value("12"), Value("10")},
       {},
       "window = Ш 32 64 32 80\nsteel = Э310 из пластин\nlamination = 0.35\n"
       "secondary = 24 5\nsecondary = 12 10\n"},
      {"non-standard window core with a typed name and placement",
       {CustomWindowCore(), {Type("ТР"), Enter}, Value("12"), Value("20"), Value("12"),
        Value("30"), {Enter}, {Enter}, Value("0.5"), {Enter}, {Enter}, Value("6.3"), Value("1")},
       {Value("2"), Value("0.09"), Value("0.5"), {Enter}, {Enter}},
       "window = ШТР 12 20 12 30   # Cyrillic type name\nlamination = 0.5\nsecondary = 6.3 1\n"
       "bobbin = 2\nwire = 0.09 0.5\n"},
      // F5 at the secondary's voltage prompt: the circuit, the DC voltage,
      // the DC current and the capacitor.
      {"a bridge rectifier", Join({Core20x40(), {Enters(5), {F5, Down, Enter}, Value("15"), Value("1.5"), Value("4700")}}),
       {}, "core = Ш20/40-20\nsecondary = 15 1.5 bridge 4700\n"},
      {"a centre tap beside an AC winding, placement at the offers",
       Join({Core20x40(), {Enters(3), Value("3"), {Enter}, Value("6.3"), Value("1"),
                           {F5, Down, Down, Enter}, Value("12"), Value("0.5"), Value("2200")}}),
       {Enters(6)}, "core = Ш20/40-20\nsecondary = 6.3 1\nsecondary = 12 0.5 centretap 2200\nbobbin = 1\n"},
      {"a half-wave rectifier that no turns bring to its voltage",
       Join({Core20x40(), {Enters(5), {F5, Down, Down, Down, Enter}, Value("0.5"), Value("10"), Value("1000")}}),
       {}, "core = Ш20/40-20\nsecondary = 0.5 10 halfwave 1000\n"},
      {"non-standard ring core with a typed flux density",
       {CustomRingCore(), {Enter}, Value("40"), Value("64"), Value("25"), Downs(3), {Enter},
        Value("1.2"), Value("60"), {Enter}, Value("3"), Value("110"), Value("6.3"), Value("0.5"),
        Value("0"), Value("0")},
       {},
       "ring = ОЛ 40 64 25\nbm = 1.2\nfrequency = 60\nprimary = 110\n"
       "secondary = 6.3 0.5\nsecondary = 0 0\n"},
      {"catalogue ring core laid layer by layer",
       Join({Ring80x128(), {{Down, Down, Enter}, Enters(4), Value("12"), Value("2")}}),
       {Value("0.8"), Value("0.21"), {Enter}, Value("0.05"), {Enter}},
       "core = ОЛ80/128-80\nsteel = Э310 ленточный\nsecondary = 12 2\nbobbin = 0.8\nwire = 0.21 0.669\n"
       "layer = 0.05\n"},
  };
}

std::string ScreenReportText() {
  std::string text;
  for (const std::string& line : ReportLines(CurrentResults())) text += cp866::ToUtf8(line) + "\n";
  return text;
}

class CalcCommandTest : public harness::FileScreenTest {
 protected:
  void SetUp() override {
    FileScreenTest::SetUp();
    SetDesignDefaults();
  }
};

TEST_F(CalcCommandTest, DesignFileGivesTheReportOfTheScreens) {
  for (const Design& design : Designs()) {
    SCOPED_TRACE(design.name);
    // A fresh screen, keyboard and design; the working directory stays.
    ScreenTest::SetUp();
    SetDesignDefaults();
    Script(design.cycle);
    ASSERT_EQ(Run(RunDesignCycle), Outcome::Returned);
    ASSERT_EQ(keys.Left(), 0u);
    if (!design.placement.empty()) {
      Script(design.placement);
      ASSERT_EQ(Run(CheckWindingPlacement), Outcome::Returned);
      ASSERT_EQ(keys.Left(), 0u);
    }
    const std::string expected = ScreenReportText();

    const command_run::Result run = Command({"calc"}, design.file);
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, expected);
  }
}

// The winding sheet the screens give a design (F5) is the one vitkomer
// sheet --out writes for its file, byte for byte.
TEST_F(CalcCommandTest, WindingSheetOfTheScreensIsTheSheetCommandsFile) {
  for (const Design& design : Designs()) {
    SCOPED_TRACE(design.name);
    ScreenTest::SetUp();
    SetDesignDefaults();
    Script(design.cycle);
    ASSERT_EQ(Run(RunDesignCycle), Outcome::Returned);
    if (!design.placement.empty()) {
      Script(design.placement);
      ASSERT_EQ(Run(CheckWindingPlacement), Outcome::Returned);
      ASSERT_EQ(keys.Left(), 0u);
    }
    std::string expected;
    for (const std::string& line : CurrentWindingSheetLines()) expected += line + "\r\n";
    const command_run::Result run = Command({"sheet", "--out", "карта.txt", "--force"}, design.file);
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(ReadBytes(directory / "карта.txt"), expected);
    std::string printed;
    for (const char ch : expected)
      if (ch != '\r') printed.push_back(ch);
    EXPECT_EQ(run.out, cp866::ToUtf8(printed));
  }
}

// --out writes the sheet as the save dialog writes it, and replaces a file
// only with --force.
TEST_F(CalcCommandTest, SheetFileIsReplacedOnlyWhenForced) {
  const std::string design = "core = Ш20/40-20\nsecondary = 12 2\n";
  WriteFile("karta1.txt", "old sheet\r\n");
  const command_run::Result refused = Command({"sheet", "--out", "karta1.txt"}, design);
  EXPECT_EQ(refused.code, 1);
  EXPECT_EQ(refused.out, "");
  EXPECT_EQ(refused.err, "vitkomer: файл «karta1.txt» уже существует; --force заменит его\n");
  EXPECT_EQ(ReadFile("karta1.txt"), "old sheet\r\n");
  const command_run::Result forced = Command({"sheet", "--out=karta1.txt", "--force"}, design);
  EXPECT_EQ(forced.code, 0) << forced.err;
  const std::string written = ReadFile("karta1.txt");
  EXPECT_TRUE(written.starts_with(cp866::FromUtf8("КАРТА НАМОТКИ\r\n"))) << written;
  EXPECT_TRUE(written.ends_with("\r\n"));
  const command_run::Result unnamed = Command({"sheet", "--out", "été.txt"}, design);
  EXPECT_EQ(unnamed.code, 1);
  EXPECT_EQ(unnamed.err, "vitkomer: имя файла карты намотки «été.txt» не записать в CP866\n");
}

// The reports the end-to-end sessions save through the real screens.
TEST_F(CalcCommandTest, ReportFileMatchesTheSessionsByteForByte) {
  const struct {
    const char* file;
    const char* fixture;
  } cases[] = {
      {"core = Ш20/40-20\nsecondary = 12 2\nlayer = 0.1\n", "case_a_wide.txt"},
      {"core = ОЛ80/128-80\nsteel = Э310 ленточный\nsecondary = 12 2\n", "case_c_plain.txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fixture);
    const command_run::Result run = Command({"calc", "--report", "отчет.txt", "--force"}, c.file);
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.err, "");
    const std::string fixture = ReadBytes(harness::SourceFile("tests/e2e/fixtures") / c.fixture);
    EXPECT_EQ(ReadBytes(directory / "отчет.txt"), fixture);
    std::string printed;
    for (const char ch : fixture)
      if (ch != '\r') printed.push_back(ch);
    EXPECT_EQ(run.out, cp866::ToUtf8(printed));
  }
}

TEST_F(CalcCommandTest, RejectedCorePrintsTheFaultScreenRows) {
  Script(Join({Core12x16(), {Enters(5), Value("12"), Value("2")}}));
  ASSERT_EQ(Run(RunDesignCycle), Outcome::ScriptEnded);
  const std::string row2 = Text(2, 2, 78);
  const std::string row3 = Text(2, 3, 78);
  const auto trimmed = [](std::string text) {
    text.erase(0, text.find_first_not_of(' '));
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  };
  ASSERT_NE(trimmed(row2).find("НЕДОСТАТОЧНЫЕ"), std::string::npos);

  const command_run::Result run = Command({"calc", "--report", "never.txt"}, "core = Ш12/16-12\nsecondary = 12 2\n");
  EXPECT_EQ(run.code, 3);
  EXPECT_EQ(run.out, trimmed(row2) + "\n" + trimmed(row3) + "\n");
  EXPECT_EQ(run.out,
            "НЕДОСТАТОЧНЫЕ РАЗМЕРЫ СЕРДЕЧНИКА: y*y1*b*h =      6.91 См*См*См*См\n"
            "необходимо: y*y1*b*h >=    14.25 См*См*См*См\n");
  EXPECT_FALSE(Exists("never.txt"));

  const command_run::Result json = Command({"calc", "--json"}, "core = Ш12/16-12\nsecondary = 12 2\n");
  EXPECT_EQ(json.code, 3);
  const nlohmann::json document = nlohmann::json::parse(json.out);
  EXPECT_EQ(document["passes"], false);
  EXPECT_EQ(document["fault"][1], trimmed(row3));
  EXPECT_NEAR(document["core_product_cm4"].get<double>(), 6.912, 1e-9);
}

// A ring with D = d has no cross-section: the rows say so, loaded or not.
TEST_F(CalcCommandTest, CoreWithoutCrossSectionIsToldSo) {
  for (const char* secondary : {"12 0", "12 2"}) {
    SCOPED_TRACE(secondary);
    const command_run::Result run =
        Command({"calc"}, "ring = ОЛ 20 20 5\nsecondary = " + std::string(secondary) + "\n");
    EXPECT_EQ(run.code, 3);
    EXPECT_EQ(run.out,
              "НЕКОРРЕКТНЫЕ РАЗМЕРЫ СЕРДЕЧНИКА: (D-d)*b/2 =      0.00 См*См\n"
              "У сердечника нет сечения\n");
  }
}

TEST_F(CalcCommandTest, ExistingReportIsReplacedOnlyWhenForced) {
  const std::string design = "core = Ш20/40-20\nsecondary = 12 2\n";
  WriteFile("ravol1.txt", "old report\r\n");
  const command_run::Result refused = Command({"calc", "--report", "ravol1.txt"}, design);
  EXPECT_EQ(refused.code, 1);
  EXPECT_EQ(refused.out, "");
  EXPECT_EQ(refused.err, "vitkomer: файл «ravol1.txt» уже существует; --force заменит его\n");
  EXPECT_EQ(ReadFile("ravol1.txt"), "old report\r\n");

  // A dangling link is an existing entry too: it is not followed.
  std::filesystem::create_symlink("nowhere.txt", directory / "link.txt");
  EXPECT_EQ(Command({"calc", "--report", "link.txt"}, design).code, 1);
  EXPECT_FALSE(Exists("nowhere.txt"));

  // The report keeps the old file's mode, but not its set-user-id bit.
  ASSERT_EQ(::chmod("ravol1.txt", 04755), 0);
  const command_run::Result forced = Command({"calc", "--report=ravol1.txt", "--force"}, design);
  EXPECT_EQ(forced.code, 0);
  EXPECT_EQ(ReadFile("ravol1.txt").substr(0, 2), " \x8c");  // " М" of " Магнитопровод"
  EXPECT_EQ(forced.out.substr(0, forced.out.find('\n')), " Магнитопровод: Ш20/40-20");
  struct stat replaced {};
  ASSERT_EQ(::stat("ravol1.txt", &replaced), 0);
  EXPECT_EQ(replaced.st_mode & 07777, 0755u);

  // A directory that is not there, or a file where a directory should be.
  WriteFile("file.txt", "");
  for (const std::string name : {"no/such/dir.txt", "file.txt/r.txt"}) {
    const command_run::Result failed = Command({"calc", "--report", name}, design);
    EXPECT_EQ(failed.code, 1);
    EXPECT_EQ(failed.out, "");
    EXPECT_EQ(failed.err,
              "vitkomer: не удалось записать файл отчета «" + name + "»: нет такого каталога\n");
  }

  const command_run::Result unnamed = Command({"calc", "--report", "été.txt"}, design);
  EXPECT_EQ(unnamed.code, 1);
  EXPECT_FALSE(std::filesystem::exists(directory / "été.txt"));
}

// An entry no report may replace is refused for its real cause, with --force
// or without, and --force is offered for none of them.
TEST_F(CalcCommandTest, ReportNameNoForceCanReplace) {
  const std::string design = "core = Ш20/40-20\nsecondary = 12 2\n";
  std::filesystem::create_directory(directory / "folder");
  ASSERT_EQ(::mkfifo("fifo", 0644), 0);
  WriteFile("locked.txt", "old report\r\n");
  std::filesystem::permissions(directory / "locked.txt", std::filesystem::perms(0444));
  std::filesystem::create_symlink("loop", directory / "loop");
  const struct {
    const char* name;
    const char* cause;
  } cases[] = {
      {"folder", "это каталог"},
      {"fifo", "недопустимое имя"},
      {"/dev/full", "недопустимое имя"},
      {"locked.txt", "нет прав на запись"},
      {"loop", "слишком много символических ссылок"},
  };
  for (const auto& c : cases) {
    for (const bool force : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.name << (force ? " --force" : ""));
      std::vector<std::string> args{"calc", "--report", c.name};
      if (force) args.push_back("--force");
      const command_run::Result run = Command(args, design);
      EXPECT_EQ(run.code, 1);
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(run.err, "vitkomer: не удалось записать файл отчета «" + std::string(c.name) +
                             "»: " + c.cause + "\n");
    }
  }
  EXPECT_EQ(ReadFile("locked.txt"), "old report\r\n");
  EXPECT_TRUE(std::filesystem::is_empty(directory / "folder"));
  EXPECT_TRUE(std::filesystem::is_symlink(directory / "loop"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory),
                          std::filesystem::directory_iterator()),
            4);
}

// Empty when calc refused to write the report under the name, with --force
// and without, for want of permission, and left the old file as it was.
std::string RefusedForWantOfPermission(const std::string& name) {
  const std::string design = "core = Ш20/40-20\nsecondary = 12 2\n";
  std::string fault;
  for (const bool force : {false, true}) {
    std::vector<std::string> args{"calc", "--report", name};
    if (force) args.push_back("--force");
    const command_run::Result run = Command(args, design);
    const std::string expected =
        "vitkomer: не удалось записать файл отчета «" + name + "»: нет прав на запись\n";
    if (run.code != 1 || run.err != expected)
      fault += (force ? "--force: " : "") + std::to_string(run.code) + " " + run.err;
  }
  if (ReadBytes(name) != "old report\r\n") fault += name + " changed; ";
  return fault;
}

// What the replace cannot do is not offered: a file anyone may write is still
// kept by a directory the user may not add to.
TEST_F(CalcCommandTest, ForceIsNotOfferedWhereTheDirectoryIsClosed) {
  EXPECT_EQ(harness::AsOrdinaryUser([] {
              std::filesystem::create_directory("closed");
              std::ofstream("closed/ravol1.txt", std::ios::binary) << "old report\r\n";
              std::filesystem::permissions("closed/ravol1.txt", std::filesystem::perms(0666));
              std::filesystem::permissions("closed", std::filesystem::perms(0555));
              const std::string fault = RefusedForWantOfPermission("closed/ravol1.txt");
              std::filesystem::permissions("closed", std::filesystem::perms(0755));
              return fault;
            }),
            "");
}

// In a sticky directory another user's file is kept by its owner, however
// its mode reads, and no temporary file is left beside it.
TEST_F(CalcCommandTest, ForceIsNotOfferedForAnotherUsersFileInAStickyDirectory) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may make a file of another user";
  std::filesystem::create_directory(directory / "shared");
  WriteFile("shared/ravol1.txt", "old report\r\n");
  std::filesystem::permissions(directory / "shared/ravol1.txt", std::filesystem::perms(0666));
  std::filesystem::permissions(directory / "shared", std::filesystem::perms(01777));
  const std::string shared = (directory / "shared/ravol1.txt").string();
  // The child must reach the directory through the test's own.
  std::filesystem::permissions(directory, std::filesystem::perms(0755));
  EXPECT_EQ(harness::AsOrdinaryUser([&] { return RefusedForWantOfPermission(shared); }), "");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory / "shared"),
                          std::filesystem::directory_iterator()),
            1);
}

// A report name with a control character is refused as no name at all, and
// the message shows the name with the character escaped, never its byte.
TEST_F(CalcCommandTest, ReportNameWithAControlCharacterIsRefused) {
  const std::string design = "core = Ш20/40-20\nsecondary = 12 2\n";
  const struct {
    std::string name;
    const char* shown;
  } cases[] = {
      {"r\x1bx.txt", "r\\ex.txt"},        {"r\rx.txt", "r\\rx.txt"},
      {"r\nx.txt", "r\\nx.txt"},          {"a\tb.txt", "a\\tb.txt"},
      {"r\x01.txt", "r\\x01.txt"},        {"r\x7f.txt", "r\\x7f.txt"},
      {"\x1b[2J\x1b]0;x\x07", "\\e[2J\\e]0;x\\x07"},
  };
  for (const auto& c : cases) {
    for (const bool force : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.shown << (force ? " --force" : ""));
      std::vector<std::string> args{"calc", "--report", c.name};
      if (force) args.push_back("--force");
      const command_run::Result run = Command(args, design);
      EXPECT_EQ(run.code, 1);
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(run.err, "vitkomer: не удалось записать файл отчета «" + std::string(c.shown) +
                             "»: недопустимое имя\n");
    }
  }
  // A C1 character and a byte that is no UTF-8 have no CP866 code.
  for (const auto& [name, shown] : {std::pair{"r\xc2\x9bx.txt", "r\\u009bx.txt"},
                                    {"r\x9bx.txt", "r\\x9bx.txt"}}) {
    SCOPED_TRACE(shown);
    const command_run::Result run = Command({"calc", "--report", name}, design);
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.err,
              "vitkomer: имя файла отчета «" + std::string(shown) + "» не записать в CP866\n");
  }
  EXPECT_TRUE(Files().empty());
}

// Another program puts a file under the name while the report is written:
// without --force that file stays, and the command fails as for a name taken
// before; with --force the report replaces it.
TEST_F(CalcCommandTest, NameTakenWhileTheReportIsWritten) {
  const std::string design = "core = Ш20/40-20\nsecondary = 12 2\n";
  hooks::AfterNextSync([this] { WriteFile("ravol1.txt", "other report\r\n"); });
  const command_run::Result refused = Command({"calc", "--report", "ravol1.txt"}, design);
  EXPECT_EQ(refused.code, 1);
  EXPECT_EQ(refused.out, "");
  EXPECT_EQ(refused.err, "vitkomer: файл «ravol1.txt» уже существует; --force заменит его\n");
  EXPECT_EQ(ReadFile("ravol1.txt"), "other report\r\n");

  std::filesystem::remove(directory / "ravol1.txt");
  hooks::AfterNextSync([this] { WriteFile("ravol1.txt", "other report\r\n"); });
  const command_run::Result forced = Command({"calc", "--report", "ravol1.txt", "--force"}, design);
  EXPECT_EQ(forced.code, 0) << forced.err;
  EXPECT_EQ(ReadFile("ravol1.txt").substr(0, 2), " \x8c");  // " М" of " Магнитопровод"
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory),
                          std::filesystem::directory_iterator()),
            1);
}

TEST_F(CalcCommandTest, JsonHoldsTheInputsAndEveryFigureOfTheScreens) {
  const command_run::Result run = Command({"calc", "--json"},
                            "core = Ш20/40-20\nsecondary = 12 2\nwire = 0.2 0.7\n");
  ASSERT_EQ(run.code, 0) << run.err;
  const nlohmann::json d = nlohmann::json::parse(run.out);
  EXPECT_EQ(d["core"], "Ш20/40-20");
  EXPECT_EQ(d["inputs"]["core"]["row"], 34);
  EXPECT_EQ(d["inputs"]["core"].value("designation", ""), "Ш20/40-20");
  EXPECT_EQ(d["inputs"]["material"], 1);
  EXPECT_EQ(d["inputs"].value("material_name", ""), "Э41,Э43");
  EXPECT_EQ(d["inputs"]["placement"]["wire"], (std::vector<double>{0.2, 0.7}));
  EXPECT_EQ(d["inputs"]["frequency"], 50.0);
  EXPECT_EQ(d["inputs"]["secondaries"][0]["current"], 2.0);
  EXPECT_EQ(d["inputs"]["placement"]["bobbin"], 1.0);
  EXPECT_EQ(d["bm_t"], 1.25);
  EXPECT_NEAR(d["current_density_a_mm2"].get<double>(), 5.705263, 1e-6);
  EXPECT_NEAR(d["required_core_product_cm4"].get<double>(), 14.2531, 1e-4);
  EXPECT_NEAR(d["core_product_cm4"].get<double>(), 80, 1e-9);
  ASSERT_EQ(d["windings"].size(), 2u);
  EXPECT_EQ(d["windings"][0]["winding"], 1);
  EXPECT_EQ(d["windings"][1]["voltage_v"], 12.0);
  EXPECT_EQ(d["windings"][1]["current_a"], 2.0);
  EXPECT_EQ(d["windings"][0]["turns"], 968);
  EXPECT_EQ(d["windings"][1]["turns"], 53);
  EXPECT_NEAR(d["windings"][1]["exact_turns"].get<double>(), 52.8, 1e-9);
  EXPECT_NEAR(d["windings"][1]["wire_diameter_mm"].get<double>(), 0.66905, 1e-5);
  EXPECT_EQ(d["windings"][1]["real_wire_diameter_mm"], 0.7);
  EXPECT_TRUE(d["windings"][1].contains("layer_count"));
  EXPECT_TRUE(d.contains("total_fill_percent"));

  const nlohmann::json plain =
      nlohmann::json::parse(Command({"calc", "--json"}, "core = Ш20/40-20\nsecondary = 12 2\n").out);
  EXPECT_FALSE(plain.contains("total_fill_percent"));
  EXPECT_FALSE(plain["windings"][0].contains("layer_count"));
  EXPECT_FALSE(plain["inputs"].contains("placement"));
}

// A text that is no UTF-8 cannot end the command while its JSON is printed.
TEST(JsonTextTest, BrokenTextIsReplacedNotThrown) {
  std::string text;
  EXPECT_NO_THROW(text = JsonText({{"core", "Ш\xff"}}));
  EXPECT_EQ(text, "{\n  \"core\": \"Ш\xef\xbf\xbd\"\n}\n");
}

// The inputs name what the file gave beside the codes, and the placement
// inputs give the diameters the check used, the offers of the prompts too.
TEST_F(CalcCommandTest, JsonInputsAsUnderstood) {
  const auto inputs = [this](const std::string& design) {
    const command_run::Result run = Command({"calc", "--json"}, design);
    EXPECT_NE(run.code, 2) << run.err;
    return nlohmann::json::parse(run.out)["inputs"];
  };
  const command_run::Result offeredRun = Command(
      {"calc", "--json"}, "core = ШЛ10/16-10\nsteel = Э310 ленточный\nsecondary = 12 0.5\nbobbin = 1\n");
  const nlohmann::json offeredDocument = nlohmann::json::parse(offeredRun.out);
  const nlohmann::json& offered = offeredDocument["inputs"];
  EXPECT_EQ(offered["core"]["designation"], "ШЛ10/16-10");
  EXPECT_EQ(offered["material"], 3);
  EXPECT_EQ(offered["material_name"], "Э310 ленточный");
  // The diameter prompts offer the computed diameters to three decimals.
  // 12 V · 0.5 A = 6 VA, below 10 VA: 6 A/mm²; the primary draws
  // 6 · 1.1 / 220 = 0.03 A. Diameters √(I / 6) · 1.13: √0.005 · 1.13 =
  // 0.07990, offered as 0.079 (a kept 9 is never raised, so nothing carries),
  // and √(0.5 / 6) · 1.13 = 0.32620, offered as 0.326.
  ASSERT_EQ(offered["placement"]["wire"].size(), 2u);
  const double offers[] = {0.079, 0.326};
  const double computed[] = {0.0799031, 0.3262029};
  for (std::size_t k = 0; k < 2; ++k) {
    SCOPED_TRACE(k);
    EXPECT_NEAR(offeredDocument["windings"][k]["wire_diameter_mm"].get<double>(), computed[k], 1e-7);
    EXPECT_DOUBLE_EQ(offered["placement"]["wire"][k].get<double>(), offers[k]);
    EXPECT_DOUBLE_EQ(offeredDocument["windings"][k]["real_wire_diameter_mm"].get<double>(), offers[k]);
  }

  nlohmann::json typed = inputs("ring = ОЛ 40 64 25\nbm = 1.3\nsecondary = 12 0.5\n");
  EXPECT_EQ(typed["material"], 4);
  EXPECT_EQ(typed["material_name"], "bm");
  EXPECT_EQ(typed["bm"], 1.3);
  EXPECT_FALSE(typed["core"].contains("designation"));
  EXPECT_EQ(typed["core"]["type"], "ОЛ");

  // A rejected core: the diameters the file gave, the offers unknown.
  nlohmann::json rejected =
      inputs("core = Ш12/16-12\nsecondary = 12 2\nwire = 0.5 0.6\n");
  EXPECT_EQ(rejected["core"]["designation"], "Ш12/16-12");
  EXPECT_EQ(rejected["placement"]["wire"], (std::vector<double>{0.5, 0.6}));
}

// Whole turns are a JSON number however many there are: an integer while a
// double holds every whole number, beyond that the number itself. A file's
// ranges keep turns far below 2^53, so the design is given past the parser.
TEST_F(CalcCommandTest, JsonTurnsOfAnyMagnitude) {
  DesignFileResult parsed = ParseDesignFile("core = ОЛ80/128-80\nsecondary = 1 0.001\n", DesignFileUse::Calc);
  ASSERT_TRUE(parsed.file) << parsed.error.message;
  parsed.file->primaryVoltage = 9999999999999999999.0;
  const FileDesign design = DesignOfFile(*parsed.file);
  ASSERT_TRUE(design.verdict.passes);
  const nlohmann::json d = ResultsJson(design);
  const nlohmann::json& primary = d["windings"][0];
  ASSERT_TRUE(primary["turns"].is_number_float()) << primary["turns"];
  EXPECT_GT(primary["turns"].get<double>(), 9.3e18);
  EXPECT_EQ(primary["turns"].get<double>(), std::nearbyint(primary["exact_turns"].get<double>()));
  // The secondary's few turns stay an integer.
  EXPECT_TRUE(d["windings"][1]["turns"].is_number_integer()) << d["windings"][1]["turns"];
  // The report shows the same whole turns.
  const std::vector<std::string> lines = ReportLines(ResultsOf(design));
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
    return line.find(engine::FormatTurns(primary["turns"].get<double>(), 0)) != std::string::npos;
  }));
}

}  // namespace

namespace {

// The winding data's rectifier pages on the screens hold the rows of calc's
// rectifier table for the same design.
TEST_F(CalcCommandTest, RectifierRowsOfTheScreensAreCalcs) {
  Script(Join({Core20x40(), {Enters(3), Value("3"), {Enter}, {F5, Down, Enter}, Value("15"), Value("1.5"),
                             Value("4700"), {F5, Down, Down, Down, Enter}, Value("5"), Value("0.2"), Value("470")}}));
  ASSERT_EQ(Run(RunDesignCycle), Outcome::Returned);
  ASSERT_EQ(keys.Left(), 0u);
  const std::vector<std::vector<std::string>> pages = WindingDataPages();
  const command_run::Result run = Command(
      {"calc", "--windings"}, "core = Ш20/40-20\nsecondary = 15 1.5 bridge 4700\nsecondary = 5 0.2 halfwave 470\n");
  ASSERT_EQ(run.code, 0) << run.err;
  std::vector<std::string> calcLines;
  std::istringstream in(run.out);
  for (std::string line; std::getline(in, line);) calcLines.push_back(line);
  const auto table = std::find(calcLines.begin(), calcLines.end(), "Выпрямители (при полной нагрузке)");
  ASSERT_LT(table + 4, calcLines.end());
  const std::vector<std::string>& last = pages.back();
  EXPECT_NE(last.front().find(cp866::FromUtf8("выпрямители")), std::string::npos);
  // Title, figures, inputs, rule, the two heading rows, rule, then the rows.
  ASSERT_GT(last.size(), 9u);
  for (int k = 0; k < 2; ++k) EXPECT_EQ(cp866::ToUtf8(last[static_cast<std::size_t>(7 + k)]), table[3 + k]);
  EXPECT_EQ(cp866::ToUtf8(last[4]), table[1]);
  // A DC secondary is wound for full load already: its turns for full load are its own.
  const auto load = std::find_if(pages.begin(), pages.end(), [](const std::vector<std::string>& page) {
    return page.front().find(cp866::FromUtf8("под нагрузкой")) != std::string::npos;
  });
  ASSERT_NE(load, pages.end());
  for (int winding = 2; winding <= 3; ++winding) {
    SCOPED_TRACE(winding);
    const std::string row = cp866::ToUtf8((*load)[static_cast<std::size_t>(6 + winding)]);
    const std::string turns = std::to_string(static_cast<long long>(designState.turns[static_cast<std::size_t>(winding)]));
    ASSERT_GT(row.size(), turns.size());
    EXPECT_EQ(row.substr(row.size() - turns.size()), turns) << row;
  }
}

}  // namespace
