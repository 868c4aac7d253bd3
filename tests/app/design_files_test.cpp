// Design files on the screens: F4 saves the design as one that calc reads to
// the same report, and a design file opened on the screens offers its values
// at every prompt.
#include "app/design_files.h"
#include "screens/design/design_record.h"

#include <string>
#include <vector>

#include "app/closing_steps.h"
#include "app/design_cycle.h"
#include "cli/command_run.h"
#include "cli/file_design.h"
#include "base/design_file_writer.h"
#include "screens/design/design_state.h"
#include "engine/catalogue.h"
#include "engine/cp866.h"
#include "base/report_text.h"
#include "screens/report/result_screens.h"
#include "support/harness.h"

namespace {

using harness::Down;
using harness::Enter;
using harness::Keys;
using harness::Outcome;
using harness::PgDn;
using harness::Type;
using harness::Value;

const Keys F4 = harness::Extended(console::kScanF4);

// Ends each line with a newline, the last one too, so the joined text can go back to
// ParseDesignFile as a whole file.
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// A whole design up to the final screen, which waits for keys. A script that runs out there or in
// a dialog opened from it gives Outcome::ScriptEnded, so that is the expected end in these tests,
// and the screen can then be examined as it stood.
void OneDesign() {
  RunDesignCycle();
  AskPlacementCheck();
  AskSaveReport();
  ShowFinalScreen();
}

class DesignFilesTest : public harness::FileScreenTest {
 protected:
  // Tests also call this in mid-test to start afresh: the files of the previous run are gone and
  // the inputs are the defaults again. What a test needs, its files and its key script, must be
  // set up again after each call.
  void SetUp() override {
    FileScreenTest::SetUp();
    SetDesignDefaults();
  }

  // Ш 20×40, steel 1, 50 Hz, 0.2 mm; 12 V 2 A; the placement check with the
  // bobbin, wires and insulations given; the report saved as ravol1.txt.
  void DesignCaseAWithPlacementAndReport() {
    // The fifteen Downs go from item 1 of the second catalogue page to item 16. The five Enters
    // after the core take steel, frequency, lamination, number of windings and primary voltage as
    // offered. The two wire diameters are the primary's, then the secondary's. At the end y saves
    // the report and the next Enter takes the offered file name.
    Script({{Enter, PgDn, Enter},
            harness::Repeated(Down, 15),
            {Enter},
            {Enter, Enter, Enter, Enter, Enter},
            Value("12"),
            Value("2"),
            {Type("y")},
            Value("1.5"),
            Value("0.18"),
            Value("0.71"),
            Value("0.05"),
            Value("0.3"),
            {Type("y"), Enter, Enter}});
  }
};

TEST_F(DesignFilesTest, F4SavesADesignFileThatCalcReadsToTheSavedReport) {
  DesignCaseAWithPlacementAndReport();
  Press({F4});
  ASSERT_EQ(Run(OneDesign), Outcome::ScriptEnded);
  // The report's dialog with a proposal of its own, over the results without
  // the final screen's keys.
  EXPECT_EQ(FieldAfter("Введите имя файла"), "trafo1.vkm");
  EXPECT_EQ(RowTrimmed(25), "");

  SetUp();
  DesignCaseAWithPlacementAndReport();
  Press({F4, Enter});
  ASSERT_EQ(Run(OneDesign), Outcome::ScriptEnded);
  EXPECT_NE(Row(10).find("Расчет сохранен в файле trafo1.vkm"), std::string::npos) << Row(10);
  EXPECT_EQ(ReadFile("trafo1.vkm"),
            "# Ш20/40-20\n"
            "core = Ш20/40-20\n"
            "steel = Э41,Э43\n"
            "frequency = 50\n"
            "lamination = 0.2\n"
            "primary = 220\n"
            "secondary = 12 2\n"
            "bobbin = 1.5\n"
            "wire = 0.18 0.71\n"
            "layer = 0.05\n"
            "insulation = 0.3\n");
  const command_run::Result calc =
      command_run::Command({"calc", "trafo1.vkm", "--report", "calc.txt"});
  ASSERT_EQ(calc.code, 0) << calc.err;
  EXPECT_EQ(ReadFile("calc.txt"), ReadFile("ravol1.txt"));

  // Enter in the message box returns to the final screen; a second F4
  // proposes the next free name.
  SetUp();
  DesignCaseAWithPlacementAndReport();
  Press({F4, Enter, Enter});
  ASSERT_EQ(Run(OneDesign), Outcome::ScriptEnded);
  EXPECT_EQ(RowTrimmed(25), "  F1-помощь  F2-намотка  F3-новый расчет  F4-файл проекта  F5-карта  Esc-выход");
  SetUp();
  DesignCaseAWithPlacementAndReport();
  Press({F4, Enter, Enter, F4});
  ASSERT_EQ(Run(OneDesign), Outcome::ScriptEnded);
  EXPECT_EQ(FieldAfter("Введите имя файла"), "trafo2.vkm");
}

TEST_F(DesignFilesTest, F4AsksBeforeReplacingAFile) {
  // Replaces the proposed name with mine.vkm. The proposal trafo1.vkm has 10 characters, so 12
  // Backspaces empty the field with two to spare. The keys go on the end of the script, so this
  // must be called after the design's own keys.
  const auto typeName = [this] {
    Press({F4});
    for (int i = 0; i < 12; ++i) Press({harness::Backspace});
    Press({Type("mine.vkm"), Enter});
  };
  WriteFile("mine.vkm", "old\n");
  DesignCaseAWithPlacementAndReport();
  typeName();
  ASSERT_EQ(Run(OneDesign), Outcome::ScriptEnded);
  EXPECT_EQ(Text(25, 8, 29), "Файл mine.vkm уже существует,");
  // No is the name prompt again, the file as it was.
  SetUp();
  WriteFile("mine.vkm", "old\n");
  DesignCaseAWithPlacementAndReport();
  typeName();
  Press({Type("n")});
  ASSERT_EQ(Run(OneDesign), Outcome::ScriptEnded);
  EXPECT_EQ(FieldAfter("Введите имя файла"), "trafo1.vkm");
  EXPECT_EQ(ReadFile("mine.vkm"), "old\n");
}

// The prompts take a value inside its range that its prompt cannot offer
// again, as its text is longer than the field (".000123" typed is 0.000123).
// F4 then writes no file that vitkomer FILE would refuse: the dialog's
// failure box gives the reader's message, and any key, an extended one too,
// is the final screen again.
TEST_F(DesignFilesTest, F4WritesNoFileThatWouldNotReadBack) {
  struct Case {
    const char* lamination;
    const char* current;
    const char* bobbin;
    std::vector<std::string> reason;  // the box's rows under its heading
  };
  const Case cases[] = {
      {".123456", "2", "1.5",
       {"lamination: запрос на экране показывает не", "больше 7 знаков: \"0.123456\""}},
      {"0.2", ".000123", "1.5",
       {"secondary: запрос на экране показывает не", "больше 7 знаков: \"0.000123\""}},
      {"0.2", "2", ".1234567",
       {"bobbin: запрос на экране показывает не больше 8", "знаков: \"0.1234567\""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lamination + std::string(" mm, ") + c.current + " A, bobbin " + c.bobbin);
    const auto design = [this, &c] {
      Script({{Enter, PgDn, Enter},
              harness::Repeated(Down, 15),
              {Enter, Enter, Enter},
              Value(c.lamination),
              {Enter, Enter},
              Value("12"),
              Value(c.current),
              {Type("y")},
              Value(c.bobbin),
              Value("0.18"),
              Value("0.71"),
              Value("0.05"),
              Value("0.3"),
              {Type("y"), Enter, Enter}});
    };
    SetUp();
    design();
    ASSERT_EQ(Run(OneDesign), Outcome::ScriptEnded);
    const console::Screen finalScreen = console::TheScreen();

    SetUp();
    design();
    Press({F4});
    ASSERT_EQ(Run(OneDesign), Outcome::ScriptEnded);
    std::string edge;
    for (int i = 0; i < 49; ++i) edge += "═";
    const auto inner = [](int column, const std::string& words) {
      return "║" + std::string(static_cast<std::size_t>(column - 16), ' ') + words +
             std::string(static_cast<std::size_t>(65 - column) - cp866::FromUtf8(words).size(), ' ') + "║";
    };
    const auto looks = [](int column, const std::string& words) {
      return "f" + std::string(static_cast<std::size_t>(column - 16), 'f') +
             std::string(cp866::FromUtf8(words).size(), 't') +
             std::string(static_cast<std::size_t>(65 - column) - cp866::FromUtf8(words).size(), 'f') + "f";
    };
    std::vector<std::string> text{"╔" + edge + "╗", inner(25, "Не удалось записать файл проекта:")};
    std::vector<std::string> colours{std::string(51, 'f'), looks(25, "Не удалось записать файл проекта:")};
    for (const std::string& row : c.reason) {
      text.push_back(inner(17, row));
      colours.push_back(looks(17, row));
    }
    text.push_back(inner(17, "Любая клавиша - возврат"));
    colours.push_back(looks(17, "Любая клавиша - возврат"));
    text.push_back("╚" + edge + "╝");
    colours.push_back(std::string(51, 'f'));
    ExpectRegion(15, 7, text, colours,
                 {{'f', console::kLightGrey, console::kRed}, {'t', console::kBlack, console::kRed}});
    EXPECT_EQ(Files(), std::vector<std::string>{"ravol1.txt"});

    SetUp();
    design();
    Press({F4, harness::Extended(console::kScanF5)});
    ASSERT_EQ(Run(OneDesign), Outcome::ScriptEnded);
    for (int row = 1; row <= console::kRows; ++row)
      for (int column = 1; column <= console::kColumns; ++column)
        ASSERT_TRUE(console::TheScreen().At(column, row) == finalScreen.At(column, row))
            << "column " << column << ", row " << row;
    EXPECT_EQ(Files(), std::vector<std::string>{"ravol1.txt"});
  }
}

// Each value F4 writes, put outside its range in the design record (which
// the prompts no longer let happen): the box names that value, and no file
// is written.
TEST_F(DesignFilesTest, F4NamesEachValueOutsideItsRange) {
  const std::string window =
      "window = ТР 20 40 20 50\nbm = 1.2\nsecondary = 12 2\nbobbin = 1.5\nwire = 0.2 0.7\n"
      "layer = 0.05\ninsulation = 0.3\n";
  const std::string ring = "ring = ОЛМ 40 64 25\nsecondary = 6.3 0.5\n";
  struct Case {
    const std::string& file;
    std::string key;
    void (*outside)(DesignState&);
  };
  const Case cases[] = {
      {window, "window y", [](DesignState& s) { s.y = 0.5; }},
      {window, "window y1", [](DesignState& s) { s.y1 = 1001; }},
      {window, "window b", [](DesignState& s) { s.b = 0.9; }},
      {window, "window h", [](DesignState& s) { s.h = 1200; }},
      {ring, "ring d", [](DesignState& s) { s.d = 0.5; }},
      {ring, "ring D", [](DesignState& s) { s.D = 1500; }},
      {ring, "ring b", [](DesignState& s) { s.b = 0.2; }},
      {window, "bm", [](DesignState& s) { s.Bm = 3.5; }},
      {window, "frequency", [](DesignState& s) { s.frequency = 200000; }},
      {window, "lamination", [](DesignState& s) { s.laminationThickness = 0.001; }},
      {window, "primary", [](DesignState& s) { s.voltage[1] = 0.5; }},
      {window, "secondary", [](DesignState& s) { s.voltage[2] = 0.001; }},
      {window, "bobbin", [](DesignState& s) { s.bobbinThickness = 0.001; }},
      {window, "wire", [](DesignState& s) { s.realWireDiameter[2] = 11; }},
      {window, "layer", [](DesignState& s) { s.layerInsulation = 0.0001; }},
      {window, "insulation", [](DesignState& s) { s.windingInsulation = 0.0001; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    SetUp();
    const DesignFileResult parsed = ParseDesignFile(c.file, DesignFileUse::Screens);
    ASSERT_TRUE(parsed.file) << parsed.error.message;
    TakeDesignFile(*parsed.file);
    designState.placementChecked = parsed.file->placement;
    c.outside(designState);
    ASSERT_EQ(Run([] { SaveCurrentDesignFile(); }), Outcome::ScriptEnded);
    EXPECT_EQ(Text(25, 8, 33), "Не удалось записать файл проекта:");
    const std::string named = c.key + ": значение вне допустимого диапазона";
    EXPECT_EQ(Text(17, 9, static_cast<int>(cp866::FromUtf8(named).size())), named);
    EXPECT_TRUE(Files().empty());
  }
}

// Every design the screens can make goes into a file that reads back to the
// same inputs and so to the same report.
TEST_F(DesignFilesTest, DesignFileReadsBackToTheDesign) {
  const std::vector<std::string> files = {
      "core = Ш20/40-20\nsecondary = 12 2\n",
      "core = ОЛ10/16-5\nsteel = Э310 ленточный\nfrequency = 400\nsecondary = 6.3 0.1\n",
      "window = ТР 12.5 16 12 30.3\nbm = 1.45\nfrequency = 60\nlamination = 0.35\nprimary = 230\n"
      "secondary = 24 5\nsecondary = 0 0\nsecondary = 12 10\nbobbin = 1.5\nwire = 0.9 1.8 0.1 2.5\n"
      "layer = 0.05\ninsulation = 0.3\n",
      "ring = ОЛМ 40 64 25\nbm = 0.123456789\nsecondary = 6.3 0.5\n",
      // Secondaries that feed a rectifier keep their circuit and capacitor, and the diode.
      "core = Ш20/40-20\nsecondary = 15 1.5 bridge 4700\nsecondary = 6.3 1\nsecondary = 12 0.2 centretap 470.5\n"
      "secondary = 5 0 halfwave 1\ndiode = 0.65\n",
  };
  for (const std::string& text : files) {
    SCOPED_TRACE(text);
    const DesignFileResult parsed = ParseDesignFile(text, DesignFileUse::Calc);
    ASSERT_TRUE(parsed.file) << parsed.error.message;
    TakeDesignFile(*parsed.file);
    designState.placementChecked = parsed.file->placement;
    const std::vector<std::string> lines = DesignFileLines(DesignFileOfCurrentDesign());
    const DesignFileResult again = ParseDesignFile(Joined(lines), DesignFileUse::Calc);
    ASSERT_TRUE(again.file) << again.error.message << "\n" << Joined(lines);
    EXPECT_EQ(Joined(DesignFileLines(*again.file)), Joined(lines));
    EXPECT_EQ(ReportLines(ResultsOf(DesignOfFile(*again.file))),
              ReportLines(ResultsOf(DesignOfFile(*parsed.file))));
  }
  // Every catalogue core by its designation, back to its own row.
  for (int row = 1; row <= engine::kLastCatalogueRow; ++row) {
    DesignFile file;
    file.catalogueRow = row;
    file.materialChoice = 1;
    file.frequency = 50;
    file.laminationThickness = 0.2;
    file.primaryVoltage = 220;
    file.secondaries = {{12, 1}};
    const DesignFileResult again =
        ParseDesignFile(Joined(DesignFileLines(file)), DesignFileUse::Calc);
    ASSERT_TRUE(again.file) << row << ": " << again.error.message;
    EXPECT_EQ(again.file->catalogueRow, row);
  }
}

// A design file opened on the screens: Enter at every prompt, y at the
// placement question, gives the screen of calc's report.
class OpenedDesignFileTest : public DesignFilesTest {
 protected:
  // Fills both places a design file goes to: designState and the offers that the prompts start
  // from. SetUp puts the defaults back into designState, so after it the file has to be opened
  // again.
  void Open(const std::string& text) {
    const DesignFileResult parsed = ParseDesignFile(text, DesignFileUse::Screens);
    ASSERT_TRUE(parsed.file) << parsed.error.message;
    TakeDesignFile(*parsed.file);
    offers = OffersOfDesignFile(*parsed.file);
  }
  // Stops after the placement step, before the report question and the final screen. A complete
  // script therefore gives Outcome::Returned and leaves the results on the screen for
  // ExpectCalcsReport.
  static void FirstDesign() {
    RunDesignCycleOffering(offers);
    AskPlacementCheckOffering(offers.realWireDiameters);
  }
  // The screen's rows 1.. against calc's report, their margins aside.
  void ExpectCalcsReport(const std::string& text) {
    const command_run::Result calc = command_run::Command({"calc"}, text);
    ASSERT_EQ(calc.code, 0) << calc.err;
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = calc.out.find('\n', start)) != std::string::npos; start = end + 1)
      lines.push_back(calc.out.substr(start, end - start));
    for (std::size_t k = 0; k < lines.size(); ++k) {
      // The screen's margins differ from the report's: the first three rows stand one column
      // further right and the total fill row six columns further left. RowTrimmed has no trailing
      // blanks, so they are cut from the report line too; for a blank line find_last_not_of gives
      // npos, npos + 1 is 0, and the line becomes empty.
      std::string line = lines[k];
      if (k < 3) line = " " + line;
      if (line.find("Общее заполнение") != std::string::npos) line = line.substr(6);
      EXPECT_EQ(RowTrimmed(static_cast<int>(k) + 1),
                line.substr(0, line.find_last_not_of(' ') + 1));
    }
  }
  // Static because FirstDesign, which is handed to Run as a plain function, has no test object to
  // read it from.
  static CycleOffers offers;
};
CycleOffers OpenedDesignFileTest::offers;

TEST_F(OpenedDesignFileTest, TypedRingOffersItsTypeAndDimensions) {
  const std::string text = "ring = ОЛМ 40 64 25\nbm = 1.2\nfrequency = 60\nsecondary = 6.3 0.5\n";
  Open(text);
  ASSERT_EQ(Run(FirstDesign), Outcome::ScriptEnded);
  EXPECT_EQ(CellAt(27, 12).bg, console::kCyan);  // кольцевой, item 4
  Press({Enter, Enter});
  ASSERT_EQ(Run(FirstDesign), Outcome::ScriptEnded);
  EXPECT_EQ(FieldAfter("Введите тип нестандартного сердечника (ОЛ,ОЛМ,...)"), "ОЛМ");
  Press({Enter, Enter, Enter, Enter});
  ASSERT_EQ(Run(FirstDesign), Outcome::ScriptEnded);
  EXPECT_EQ(FieldAfter("Введите внешний диаметр сердечника [D] (мм)"), "64");
  Press({Enter, Enter, Enter, Enter, Enter, Enter});
  ASSERT_EQ(Run(FirstDesign), Outcome::ScriptEnded);
  EXPECT_EQ(CellAt(22, 12).bg, console::kCyan);  // Другое..., item 4
  Press(std::initializer_list<Keys>{});
  // An Enter at the placement question, which a ring now asks too, does nothing.
  Script({harness::Repeated(Enter, 15)});
  ASSERT_EQ(Run(FirstDesign), Outcome::Returned);
  EXPECT_EQ(keys.Left(), 0u);
  ExpectCalcsReport(text);
}

TEST_F(OpenedDesignFileTest, PlacementKeysAreThePlacementPromptsOffers) {
  const std::string text =
      "core = Ш20/40-20\nsteel = Э310 из пластин\nlamination = 0.35\nprimary = 230\n"
      "secondary = 24 1\nsecondary = 12 2\nbobbin = 1.5\nwire = 0.2 0.6 0.8\nlayer = 0.05\n"
      "insulation = 0.3\n";
  Open(text);
  // Shape, page 2, row 34; material 2; 50 Hz, 0.35, 3 windings, 230 V, the
  // secondaries; then y and the placement prompts.
  Script({harness::Repeated(Enter, 11), {Type("y")}, harness::Repeated(Enter, 2)});
  ASSERT_EQ(Run(FirstDesign), Outcome::ScriptEnded);
  EXPECT_EQ(FieldAfter("Введите диаметр провода [2-ой] обмотки: (мм)"), "0.6");
  SetUp();
  Open(text);
  // After y the six Enters take the bobbin, three wires, the layer insulation and the winding
  // insulation. The run above gave only two, the bobbin and the first wire, and so stopped at the
  // second wire.
  Script({harness::Repeated(Enter, 11), {Type("y")}, harness::Repeated(Enter, 6)});
  ASSERT_EQ(Run(FirstDesign), Outcome::Returned);
  EXPECT_EQ(keys.Left(), 0u);
  ExpectCalcsReport(text);
}

// DC secondaries offered again at their own prompts: Enter at each gives
// calc's report, the lines under the table included, and F4 writes them back.
TEST_F(OpenedDesignFileTest, DcSecondariesOfferedAgainAndWrittenBack) {
  const std::string text =
      "core = Ш20/40-20\nsecondary = 15 1.5 centretap 4700\nsecondary = 6.3 1\nsecondary = 9 0.3 halfwave 1000\n"
      "diode = 0.7\n";
  Open(text);
  Script({harness::Repeated(Enter, 7)});
  ASSERT_EQ(Run(FirstDesign), Outcome::ScriptEnded);
  EXPECT_EQ(FieldAfter("Введите постоянное напряжение на [2-ой] обмотке (В)"), "15");
  EXPECT_EQ(RowTrimmed(25), "  F5 - выпрямитель и постоянное напряжение");
  SetUp();
  Open(text);
  Script({harness::Repeated(Enter, 13), {Type("n")}});
  ASSERT_EQ(Run(FirstDesign), Outcome::Returned);
  EXPECT_EQ(keys.Left(), 0u);
  ExpectCalcsReport(text);
  EXPECT_EQ(Joined(DesignFileLines(DesignFileOfCurrentDesign())),
            "# Ш20/40-20\ncore = Ш20/40-20\nsteel = Э41,Э43\nfrequency = 50\nlamination = 0.2\nprimary = 220\n"
            "secondary = 15 1.5 centretap 4700\nsecondary = 6.3 1\nsecondary = 9 0.3 halfwave 1000\ndiode = 0.7\n");
}

// The steel's keys only add heat figures that the screens do not show: the
// screens take them and give calc's design. current_density would give
// another design than the screens size, so they refuse it on its line.
TEST_F(OpenedDesignFileTest, SteelKeysTakenCurrentDensityRefused) {
  const std::string steel =
      "core = Ш20/40-20\nsecondary = 12 2\ngrade = M400-50A\nloss_exponents = 1.5 2\n"
      "building_factor = 1.2\nambient = 30\n";
  Open(steel);
  Script({harness::Repeated(Enter, 9), {Type("n")}});
  ASSERT_EQ(Run(FirstDesign), Outcome::Returned);
  EXPECT_EQ(keys.Left(), 0u);
  ExpectCalcsReport(steel);
  const DesignFileResult loss =
      ParseDesignFile("core = Ш20/40-20\nsecondary = 12 2\nloss = 1.3 1.5 50\n", DesignFileUse::Screens);
  EXPECT_TRUE(loss.file) << loss.error.message;

  const std::string density = "core = Ш20/40-20\nsecondary = 12 2\ncurrent_density = 3\n";
  // The same text is accepted for calc, which shows that the refusal below comes from the use on
  // the screens and not from a badly written key.
  ASSERT_TRUE(ParseDesignFile(density, DesignFileUse::Calc).file);
  const DesignFileResult refused = ParseDesignFile(density, DesignFileUse::Screens);
  ASSERT_FALSE(refused.file);
  EXPECT_EQ(refused.error.line, 3);
  EXPECT_EQ(refused.error.message,
            "current_density: на экранах плотность тока дает сам метод расчета; "
            "этот ключ принимает vitkomer calc");
}

}  // namespace
