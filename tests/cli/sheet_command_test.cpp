// vitkomer sheet and the whole layers of calc's JSON: the keys a winder's
// tools read, consistent with one another.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "cli/command_run.h"

namespace {

using command_run::Command;

const std::string kWindow =
    "core = Ш20/40-20\nsecondary = 12 2\nbobbin = 1.5\nwire = 0.2 0.71\nleads = 200\n";
const std::string kRing = "core = ОЛ40/64-25\nsecondary = 12 2\nbobbin = 0.5\nenamel = 2\n";

double Sum(const nlohmann::json& numbers) {
  double sum = 0;
  for (const nlohmann::json& n : numbers) sum += n.get<double>();
  return sum;
}

TEST(SheetCommandTest, JsonCarriesTheLayersTheWireToBuyAndTheLengthsWithLeads) {
  for (const std::string* file : {&kWindow, &kRing}) {
    SCOPED_TRACE(*file);
    const command_run::Result sheet = Command({"sheet", "--json"}, *file);
    ASSERT_EQ(sheet.code, 0) << sheet.err;
    const nlohmann::json document = nlohmann::json::parse(sheet.out);
    const command_run::Result calc = Command({"calc", "--json"}, *file);
    ASSERT_EQ(calc.code, 0) << calc.err;
    const nlohmann::json calcDocument = nlohmann::json::parse(calc.out);
    EXPECT_EQ(document["fits_whole_layers"], calcDocument["fits_whole_layers"]);
    const bool ring = file == &kRing;
    EXPECT_EQ(document["leads_mm"], ring ? 150 : 200);
    for (std::size_t k = 0; k < document["windings"].size(); ++k) {
      SCOPED_TRACE(k + 1);
      const nlohmann::json& w = document["windings"][k];
      const nlohmann::json& c = calcDocument["windings"][k];
      for (const char* key : {"turns_per_layer", "whole_layers", "last_layer_turns", "layer_turns",
                              "whole_layer_build_mm"})
        EXPECT_EQ(w[key], c[key]) << key;
      // Every turn in some layer, the last layer's turns last.
      EXPECT_EQ(Sum(w["layer_turns"]), w["turns"].get<double>());
      EXPECT_EQ(w["layer_turns"].back(), w["last_layer_turns"]);
      EXPECT_EQ(w["wire_to_buy_mm"], c["standard_wire_mm"]);
      EXPECT_EQ(w["wire_overall_max_mm"], c["wire_overall_max_mm"]);
      EXPECT_LE(w["wire_overall_max_mm"].get<double>(), w["real_wire_diameter_mm"].get<double>());
      EXPECT_DOUBLE_EQ(w["length_with_leads_m"].get<double>(),
                       (c["length_m"].get<double>() + 2 * document["leads_mm"].get<double>() / 1000) * 1.05);
    }
    if (ring) {
      // Grade 2: the wire within the offered 0.164 mm is 0.132 (0.162).
      EXPECT_EQ(document["windings"][0]["wire_overall_max_mm"], 0.162);
      const double d = 40, free = calcDocument["hole_free_mm"].get<double>();
      EXPECT_NEAR(calcDocument["hole_fill_percent"].get<double>(), (1 - (free / d) * (free / d)) * 100, 1e-9);
      EXPECT_EQ(document["hole_fill_percent"], calcDocument["hole_fill_percent"]);
      EXPECT_EQ(calcDocument["total_fill_percent"], calcDocument["hole_fill_percent"]);
    }
  }
}

TEST(SheetCommandTest, ArgumentsAndFaults) {
  EXPECT_EQ(Command({"sheet", "--force"}, kWindow).code, 2);
  EXPECT_EQ(Command({"sheet", "--out"}, kWindow).code, 2);
  EXPECT_EQ(Command({"sheet", "--windings"}, kWindow).code, 2);
  // A rejected core prints the fault screen's rows, as calc does.
  const command_run::Result rejected = Command({"sheet"}, "core = Ш12/16-12\nsecondary = 12 2\n");
  EXPECT_EQ(rejected.code, 3);
  EXPECT_EQ(rejected.out, Command({"calc"}, "core = Ш12/16-12\nsecondary = 12 2\n").out);
  // Windings that do not fit in whole layers: the sheet, exit 4 and the warning.
  const command_run::Result over = Command({"sheet"}, "core = Ш20/40-20\nsecondary = 12 2\nwire = 1 3\n");
  EXPECT_EQ(over.code, 4);
  EXPECT_EQ(over.err, "ОБМОТКИ НЕ ПОМЕЩАЮТСЯ В ОКНЕ!\n");
  EXPECT_NE(over.out.find("ОБМОТКИ НЕ ПОМЕЩАЮТСЯ."), std::string::npos) << over.out;
}

}  // namespace

namespace {

// Ten secondaries each of a wire thinner than computed within its real
// diameter: the note lists them over as many lines as 80 columns take, so the
// design stays one calc prints.
TEST(SheetCommandTest, TheNoteOfManyThinnerWiresKeepsItsLinesNarrow) {
  std::string file = "window = Ш 35.3 54.4 9.6 35.3\nbobbin = 1.6\n";
  for (const char* secondary : {"5.438 0.412", "0.2 0.006", "0.399 0.37", "0.733 0.4084", "23.92 0.82",
                                "1.993 0.4629", "3.812 0.1515", "6.883 0.111", "11.923 0.0469", "11.232 0.09"})
    file += std::string("secondary = ") + secondary + "\n";
  const command_run::Result run = Command({"calc", "--windings"}, file);
  ASSERT_EQ(run.code, 0) << run.err;
  std::size_t notes = 0;
  for (std::size_t at = 0, end; at < run.out.size(); at = end + 1) {
    end = run.out.find('\n', at);
    const std::string line = run.out.substr(at, end - at);
    std::size_t characters = 0;
    for (const char c : line) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    EXPECT_LE(characters, 80u) << line;
    notes += line.starts_with("  ") && line.find("A/мм^2") != std::string::npos;
  }
  EXPECT_EQ(notes, 3u) << run.out;
}

}  // namespace

namespace {

// A ring's placement keys: the bobbin is its wrap, 0.5 mm when left out; the
// enamel grade and the leads are read back as given.
TEST(SheetCommandTest, ARingsPlacementKeysTakeTheWrapForTheBobbin) {
  const command_run::Result calc =
      Command({"calc", "--json"}, "core = ОЛ40/64-25\nsecondary = 12 2\nlayer = 0.1\nenamel = 2\nleads = 0\n");
  ASSERT_EQ(calc.code, 0) << calc.err;
  const nlohmann::json document = nlohmann::json::parse(calc.out);
  EXPECT_EQ(document["inputs"]["placement"]["bobbin"], 0.5);
  EXPECT_EQ(document["inputs"]["placement"]["enamel"], 2);
  EXPECT_TRUE(document["windings"][0]["mean_turn_estimated"] == false);
  const command_run::Result sheet =
      Command({"sheet", "--json"}, "core = ОЛ40/64-25\nsecondary = 12 2\nlayer = 0.1\nleads = 0\n");
  const nlohmann::json sheetDocument = nlohmann::json::parse(sheet.out);
  EXPECT_EQ(sheetDocument["leads_mm"], 0);
  EXPECT_EQ(sheetDocument["bobbin_mm"], 0.5);
  const nlohmann::json& primary = sheetDocument["windings"][0];
  EXPECT_DOUBLE_EQ(primary["length_with_leads_m"].get<double>(), primary["length_m"].get<double>() * 1.05);
}

}  // namespace

namespace {

// h 30 mm less a 1 mm bobbin leaves 26: ⌊26 / 0.195⌋ = 133 turns of 0.15 mm
// a layer, so 2521 turns take 19 layers, 127 on the last, 19 × 0.25 + 0.5 =
// 5.25 mm; ⌊26 / 0.78⌋ = 33 of 0.6 mm, 138 in 5 layers, 6 on the last, 4 mm.
// With the bobbin 10.25 of the 10 mm window: the method's fractional layers
// fit (96.1 %), whole layers do not, and calc says so while the sheet, wound
// in whole layers, exits 4.
TEST(SheetCommandTest, FitsByTheMethodButNotInWholeLayers) {
  const std::string file = "window = Ш 16 20 10 30\nsecondary = 12 0.5\nbobbin = 1\nwire = 0.15 0.6\n";
  const command_run::Result calc = Command({"calc", "--windings"}, file);
  ASSERT_EQ(calc.code, 0) << calc.err;
  const std::string table = "Укладка целыми слоями\n"
                            "Обм.   Провод  Витков  Слоев В посл.  Толщина  Заполн.\n"
                            "      в изол.  в слое           слое       мм  окна, %\n"
                            "   1    0.150     133     19     127     5.25     52.5\n"
                            "   2    0.600      33      5       6     4.00     40.0\n"
                            "Заполнение окна целыми слоями 102.5 % (с каркасом): обмотки не помещаются.\n"
                            "По заполнению метода (дробные слои) обмотки помещаются, целыми слоями - нет.\n";
  EXPECT_NE(calc.out.find(table), std::string::npos) << calc.out;
  const nlohmann::json document = nlohmann::json::parse(Command({"calc", "--json"}, file).out);
  EXPECT_EQ(document["fits"], true);
  EXPECT_EQ(document["fits_whole_layers"], false);
  EXPECT_EQ(document["windings"][0]["layer_turns"].size(), 19u);
  const command_run::Result sheet = Command({"sheet"}, file);
  EXPECT_EQ(sheet.code, 4);
  EXPECT_NE(sheet.out.find("По заполнению метода (дробные слои) обмотки помещаются, целыми слоями - нет."),
            std::string::npos);
}

}  // namespace

namespace {

// A secondary that feeds a rectifier is wound for its DC voltage at full
// load already: the sheet gives its own turns for full load, as calc does.
TEST(SheetCommandTest, ARectifiersWindingKeepsItsOwnTurnsForFullLoad) {
  const std::string file = "core = ОЛ40/64-25\nsecondary = 15 1.5 bridge 4700\nsecondary = 12 0.5\n";
  const nlohmann::json sheet = nlohmann::json::parse(Command({"sheet", "--json"}, file).out);
  const nlohmann::json calc = nlohmann::json::parse(Command({"calc", "--json"}, file).out);
  const nlohmann::json& dc = sheet["windings"][1];
  EXPECT_EQ(dc["full_load_turns"], dc["turns"]);
  EXPECT_EQ(dc["full_load_turns"], calc["windings"][1]["full_load_turns"]);
}

}  // namespace
