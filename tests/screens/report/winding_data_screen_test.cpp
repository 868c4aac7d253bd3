// The winding data on the screens against calc --windings for the same
// design: the same figures, laid out over the copper and the load pages.
#include "screens/report/winding_data_screen.h"

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/design_files.h"
#include "screens/design/design_record.h"
#include "cli/command_run.h"
#include "base/design_file.h"
#include "screens/design/design_state.h"
#include "screens/design/sizing.h"
#include "engine/number_format.h"
#include "screens/placement/placement.h"
#include "support/harness.h"
#include "support/text_lines.h"

namespace {

using harness::Code;
using harness::Lines;
using harness::Outcome;

// Ш 20x40 with a 12 V 2 A secondary, wound as the placement check took it.
const std::string kWindowDesign =
    "core = Ш20/40-20\nsecondary = 12 2\nbobbin = 1.5\nwire = 0.18 0.71\nlayer = 0.05\n"
    "insulation = 0.3\n";
// A typed ring with two secondaries.
const std::string kRingDesign =
    "ring = ОЛ 40 64 25\nbm = 1.2\nsecondary = 6.3 0.5\nsecondary = 24 0.2\n";

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

class WindingDataScreenTest : public harness::ScreenTest {
 protected:
  // The design of the file as the screens' own steps compute it, the
  // placement check's figures included when the file gives its inputs.
  static void DesignOnTheScreens(const std::string& text) {
    const DesignFileResult parsed = ParseDesignFile(text, DesignFileUse::Calc);
    ASSERT_TRUE(parsed.file) << parsed.error.message;
    TakeDesignFile(*parsed.file);
    ReadCoreGeometry();
    DesignState& s = designState;
    s.totalSecondaryPower = 0;
    ForEachWinding(2, s.windingCount, [](int) { AddWindingPower(); });
    ComputeDesignFactors();
    ComputeWindings();
    if (parsed.file->placement) {
      s.placementChecked = true;
      ComputeWindowFill();
    }
  }

  // The page's table rows from row 8 that begin with a number, as words.
  std::vector<std::vector<std::string>> TableRows() const {
    std::vector<std::vector<std::string>> rows;
    for (int row = 8; row < 25; ++row) {
      const std::vector<std::string> words = Words(RowTrimmed(row));
      if (words.empty() || !engine::IsDigit(words[0][0])) break;
      rows.push_back(words);
    }
    return rows;
  }

  // Both pages of a design of up to 13 windings against calc --windings and
  // calc --json of its file.
  void ExpectTheFiguresOfCalc(const std::string& text) {
    const command_run::Result table = command_run::Command({"calc", "--windings"}, text);
    const command_run::Result json = command_run::Command({"calc", "--json"}, text);
    ASSERT_EQ(table.code, 0) << table.err;
    ASSERT_EQ(json.code, 0) << json.err;
    const nlohmann::json document = nlohmann::json::parse(json.out);
    const std::vector<std::string> lines = Lines(table.out);
    std::size_t heading = 0;
    while (heading < lines.size() && !lines[heading].starts_with("Данные обмоток")) ++heading;
    ASSERT_LT(heading + 4, lines.size());
    const std::size_t windings = static_cast<std::size_t>(designState.windingCount);

    ASSERT_EQ(Run(ShowWindingData), Outcome::ScriptEnded);
    EXPECT_EQ(RowTrimmed(2), "  " + lines[heading + 1]);
    const auto copper = TableRows();
    ASSERT_EQ(copper.size(), windings);
    for (std::size_t k = 0; k < windings; ++k) {
      SCOPED_TRACE("copper, winding " + std::to_string(k + 1));
      std::vector<std::string> calc = Words(lines[heading + 4 + k]);
      calc.resize(9);
      EXPECT_EQ(copper[k], calc);
    }
    // The totals row under the last winding.
    EXPECT_EQ(Words(RowTrimmed(8 + static_cast<int>(windings))),
              Words(lines[heading + 4 + windings]));

    Press({harness::PgDn});
    ASSERT_EQ(Run(ShowWindingData), Outcome::ScriptEnded);
    const auto load = TableRows();
    ASSERT_EQ(load.size(), windings);
    // The report's rows give the rated voltage, the current and the turns.
    for (std::size_t k = 0; k < windings; ++k) {
      SCOPED_TRACE("load, winding " + std::to_string(k + 1));
      const std::vector<std::string> calc = Words(lines[heading + 4 + k]);
      const std::vector<std::string> report =
          Words(lines[(designState.placementChecked ? 8 : 7) + k]);
      ASSERT_GE(load[k].size(), 4u);
      EXPECT_EQ(load[k][1], engine::FormatFixed(std::stod(report[1]), 0, 2));
      EXPECT_EQ(load[k][2], report[2]);
      EXPECT_EQ(load[k][3], report[3]);
      if (k == 0) {
        EXPECT_EQ(load[k].size(), 4u);
        continue;
      }
      ASSERT_EQ(load[k].size(), 8u);
      EXPECT_EQ(load[k][4], engine::FormatFixed(document["windings"][k]["no_load_v"].get<double>(), 0, 2));
      EXPECT_EQ(std::vector<std::string>(load[k].begin() + 5, load[k].end()),
                std::vector<std::string>(calc.begin() + 9, calc.end()));
    }
  }
};

TEST_F(WindingDataScreenTest, WindowDesignShowsWhatCalcGives) {
  DesignOnTheScreens(kWindowDesign);
  ExpectTheFiguresOfCalc(kWindowDesign);
}

TEST_F(WindingDataScreenTest, RingDesignShowsWhatCalcGives) {
  DesignOnTheScreens(kRingDesign);
  ExpectTheFiguresOfCalc(kRingDesign);
}

// The turns for full load are those that hold with every secondary wound
// with its own, as calc gives them (WindingDataCommandTest worked them with
// each winding's line): 3093, 612, 327 and 1352 each alone.
TEST_F(WindingDataScreenTest, TurnsForFullLoadHoldWithEverySecondaryWound) {
  const std::string text = "core = ШЛО12/12.5-20\nsecondary = 64.65 0.05\nsecondary = 12 0.2\n"
                           "secondary = 6.3 0.3\nsecondary = 24 0.1\n";
  DesignOnTheScreens(text);
  ExpectTheFiguresOfCalc(text);
  const std::vector<std::string> settled{"3186", "667", "371", "1673"};
  const auto rows = TableRows();
  ASSERT_EQ(rows.size(), 5u);
  for (std::size_t k = 1; k < rows.size(); ++k) EXPECT_EQ(rows[k].back(), settled[k - 1]) << k;
}

// With the placement check's inputs each round is placed by them.
TEST_F(WindingDataScreenTest, TurnsForFullLoadOnThePlacementChecked) {
  const std::string text =
      "core = ШЛО12/12.5-20\nsecondary = 36 0.05\nsecondary = 6.3 0.3\nbobbin = 0.8\nwire = 0.07 0.12 0.28\n"
      "layer = 0.05\n";
  DesignOnTheScreens(text);
  ExpectTheFiguresOfCalc(text);
  // The wires within the real 0.07, 0.12 and 0.28 mm are of 0.056, 0.100 and
  // 0.236 mm of copper, as calc takes them too.
  const auto rows = TableRows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[1].back(), "1671");
  EXPECT_EQ(rows[2].back(), "325");
}

// A secondary whose turns round to 0 on a large core at 400 Hz: its row is
// marked and the note under the load table is calc's, word for word.
TEST_F(WindingDataScreenTest, AWindingOfNoWholeTurnsIsMarkedAsCalcMarksIt) {
  const std::string text = "core = Ш40/100-40\nfrequency = 400\nsecondary = 0.3 1\n";
  DesignOnTheScreens(text);
  ExpectTheFiguresOfCalc(text);
  ASSERT_EQ(TableRows().size(), 2u);
  EXPECT_EQ(TableRows()[1][5], "0.00^");
  const std::vector<std::string> lines = Lines(command_run::Command({"calc", "--windings"}, text).out);
  std::size_t note = 0;
  while (note < lines.size() && !lines[note].starts_with("^ ")) ++note;
  ASSERT_LT(note + 1, lines.size());
  EXPECT_EQ(RowTrimmed(10), lines[note]);
  EXPECT_EQ(RowTrimmed(11), lines[note + 1]);
  EXPECT_EQ(RowTrimmed(12), "");
}

const std::vector<harness::Look> kResultColours{{'k', console::kBlack, console::kLightGrey}};

// Both pages of the window design, every row with its colours.
TEST_F(WindingDataScreenTest, WindowDesignPagesWholeInTheResultScreensColours) {
  DesignOnTheScreens(kWindowDesign);
  const std::vector<std::string> top{
      "",
      "  Мощность вторичных обмоток 24.00 ВА, витков на вольт 4.400.",
      "  По проверке размещения: реальные диаметры провода, каркас 1.5 мм, изоляция.",
      std::string(79, '_'),
  };
  std::vector<std::string> copper = top;
  copper[0] = "  Данные обмоток: провод и медь (первая оценка, потери при 75°C)";
  for (const char* row :
       {" Обм.  Провод  В изол.   Виток   Длина   R 20°C   R 75°C    Медь   Потери",
        "           мм       мм      мм       м       Ом       Ом       г       Вт"})
    copper.push_back(row);
  copper.push_back(std::string(79, '-'));
  // The real diameters 0.18 and 0.71 mm are the wire in its insulation:
  // grade 1 sizes of 0.171 and 0.679 mm overall lie within them, thinner in
  // copper than the computed 0.164 and 0.669 mm would need.
  copper.push_back("    1  0.150<    0.171   136.6   132.2  128.989  156.810    20.8     2.26");
  copper.push_back("    2  0.630<    0.679   144.7     7.7    0.424    0.516    21.3     2.06");
  copper.push_back("        Всего                                               42.0     4.32");
  copper.push_back("< Провод в реальном диаметре тоньше расчетного; плотность тока в обмотке:");
  copper.push_back("  1 - 6.8 A/мм^2, 2 - 6.4 A/мм^2.");
  copper.resize(24);
  copper.push_back("  Стр. 1 из 3   PgDn-дальше  PgUp-назад  Esc-возврат");
  ASSERT_EQ(Run(ShowWindingData), Outcome::ScriptEnded);
  ExpectRegion(1, 1, copper, std::vector<std::string>(25, std::string(80, 'k')), kResultColours);

  std::vector<std::string> load = top;
  load[0] = "  Данные обмоток: напряжения под нагрузкой (первая оценка)";
  for (const char* row : {" Обм.   U ном.      Ток   Витки   U х.х.  U нагр.   Спад   Витки",
                          "             В        А                В        В      %   нагр."})
    load.push_back(row);
  load.push_back(std::string(79, '-'));
  load.push_back("    1   220.00    0.120     968");
  load.push_back("    2    12.00    2.000      53    12.05     9.98   16.8      64");
  load.resize(24);
  load.push_back("  Стр. 2 из 3   PgDn-дальше  PgUp-назад  Esc-возврат");
  Press({harness::PgDn});
  ASSERT_EQ(Run(ShowWindingData), Outcome::ScriptEnded);
  ExpectRegion(1, 1, load, std::vector<std::string>(25, std::string(80, 'k')), kResultColours);

  // The whole layers, as calc --windings gives them: 44 mm of height over
  // 1.3 × 0.18 mm hold 188 turns a layer.
  std::vector<std::string> layers{top[2], "", "  Укладка целыми слоями",
                                  "  Обм.   Провод  Витков  Слоев В посл.  Толщина  Заполн.",
                                  "        в изол.  в слое           слое       мм  окна, %",
                                  "     1    0.180     192      6       8     1.68      8.4",
                                  "     2    0.710      48      2       5     1.82      9.1",
                                  "  Заполнение окна целыми слоями 25.0 % (с каркасом)."};
  layers.resize(24);
  layers.push_back("  Стр. 3 из 3   PgDn-дальше  PgUp-назад  Esc-возврат");
  // PgDn on the last page stays there; PgUp goes back.
  Press({harness::PgDn, harness::PgDn, harness::PgDn});
  ASSERT_EQ(Run(ShowWindingData), Outcome::ScriptEnded);
  ExpectRegion(1, 1, layers, std::vector<std::string>(25, std::string(80, 'k')), kResultColours);
  Press({harness::PgDn, harness::PgUp, harness::PgUp});
  ASSERT_EQ(Run(ShowWindingData), Outcome::ScriptEnded);
  ExpectRows(1, {copper[0]});
  EXPECT_EQ(CursorColumn(), 80);
  EXPECT_EQ(CursorRow(), 25);

  // Any other key, Esc or an extended one, returns at once.
  for (const harness::Keys& key : {harness::Esc, Code('x'), harness::F1, harness::Down}) {
    Press({harness::PgDn, key});
    EXPECT_EQ(Run(ShowWindingData), Outcome::Returned);
    EXPECT_EQ(keys.Left(), 0u);
  }
}

// Without the placement check a window core is wound as the winding data
// assumes, and the screen says so.
TEST_F(WindingDataScreenTest, WithoutThePlacementCheckTheStartValuesAreNamed) {
  const std::string plain = "core = Ш20/40-20\nsecondary = 12 2\n";
  DesignOnTheScreens(plain);
  ExpectTheFiguresOfCalc(plain);
  EXPECT_EQ(RowTrimmed(3),
            "  Без проверки размещения: каркас 1 мм, изоляция 0.1 и 0.5 мм, провод марки 2.");
}

// A window too low for the first offer of the bobbin gives no winding data
// without a placement check: one page that says why.
TEST_F(WindingDataScreenTest, WindowTooLowForTheStartBobbinSaysWhy) {
  DesignOnTheScreens("window = Ш 20 40 20 3.5\nsecondary = 12 2\n");
  ASSERT_EQ(Run(ShowWindingData), Outcome::ScriptEnded);
  ExpectRows(1, {"  Данные обмоток (первая оценка)",
                 "  Мощность вторичных обмоток 24.00 ВА, витков на вольт 4.400.", "",
                 "  Данные обмоток не рассчитать: окно ниже, чем нужно каркасу 1 мм с зазорами.", ""});
  EXPECT_EQ(RowTrimmed(25), "  Esc-возврат");
  Press({harness::PgDn, Code('x')});
  EXPECT_EQ(Run(ShowWindingData), Outcome::Returned);
}

// 30 windings: each table takes three pages of 13, 13 and 4 windings; the
// totals and the notes come under the last winding.
TEST_F(WindingDataScreenTest, PgDnPagesThroughThirtyWindings) {
  std::string text = "core = Ш40/80-40\n";
  for (int i = 2; i <= 30; ++i) text += "secondary = " + std::to_string(i) + " 0.1\n";
  DesignOnTheScreens(text);
  ASSERT_EQ(designState.windingCount, 30);
  const command_run::Result table = command_run::Command({"calc", "--windings"}, text);
  ASSERT_EQ(table.code, 0) << table.err;
  const std::vector<std::string> lines = Lines(table.out);
  std::size_t first = 0;
  while (first < lines.size() && !lines[first].starts_with("Обм.")) ++first;
  first += 2;
  ASSERT_LT(first + 30, lines.size());

  struct Expected {
    int pgDn;
    int firstWinding;
    int windings;
    const char* title;
    bool copper;
  };
  for (const Expected& e :
       {Expected{0, 1, 13, "провод и медь", true}, Expected{1, 14, 13, "провод и медь", true},
        Expected{2, 27, 4, "провод и медь", true}, Expected{3, 1, 13, "напряжения", false},
        Expected{5, 27, 4, "напряжения", false}, Expected{9, 27, 4, "напряжения", false}}) {
    SCOPED_TRACE(e.pgDn);
    Press({});
    for (int i = 0; i < e.pgDn; ++i) Press({harness::PgDn});
    ASSERT_EQ(Run(ShowWindingData), Outcome::ScriptEnded);
    EXPECT_NE(Row(1).find(e.title), std::string::npos) << Row(1);
    const auto rows = TableRows();
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(e.windings));
    for (int k = 0; k < e.windings; ++k) {
      const std::vector<std::string> calc =
          Words(lines[first + static_cast<std::size_t>(e.firstWinding + k - 1)]);
      EXPECT_EQ(rows[static_cast<std::size_t>(k)][0], calc[0]);
      if (e.copper) {
        EXPECT_EQ(rows[static_cast<std::size_t>(k)][8], calc[8]);
      }
    }
    const int page = std::min(e.pgDn, 5) + 1;
    EXPECT_EQ(RowTrimmed(25),
              "  Стр. " + std::to_string(page) + " из 6   PgDn-дальше  PgUp-назад  Esc-возврат");
    const std::string under = RowTrimmed(8 + e.windings);
    EXPECT_EQ(under.find("Всего") != std::string::npos, e.pgDn == 2);
  }
}

}  // namespace
