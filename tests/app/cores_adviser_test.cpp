// The adviser of "cores" against the screens: each family's window cores
// through the placement check as a user would run it with the adviser's
// inputs, the ring cores' hole fill worked by hand, and the drop and copper
// loss against the winding data of "calc" on the same core.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/command_run.h"
#include "screens/design/core_check.h"
#include "screens/design/design_state.h"
#include "screens/design/sizing.h"
#include "engine/catalogue.h"
#include "engine/cp866.h"
#include "engine/number_format.h"
#include "engine/wire_table.h"
#include "screens/placement/placement.h"
#include "support/harness.h"

namespace {

using command_run::Command;
using harness::Enter;
using harness::Keys;
using harness::Outcome;
using harness::Type;

struct Placement {
  double bobbin;
  std::vector<double> wires;
  double layer, insulation;
};

struct AdviserDesign {
  const char* name;
  std::string file;
  int material;
  double lamination;
  std::vector<std::pair<double, double>> secondaries;
  std::optional<Placement> placement;  // else the start values
};

const AdviserDesign kDesigns[] = {
    // So little that the ШВ cores pass the core check, and overfill.
    {"tiny, start values", "secondary = 1.5 0.05\n", 1, 0.2, {{1.5, 0.05}}, std::nullopt},
    {"small, start values", "secondary = 6.3 0.3\n", 1, 0.2, {{6.3, 0.3}}, std::nullopt},
    {"10 VA, start values", "secondary = 10 1\n", 1, 0.2, {{10, 1}}, std::nullopt},
    {"24 VA, start values", "secondary = 12 2\n", 1, 0.2, {{12, 2}}, std::nullopt},
    {"two secondaries, start values",
     "steel = Э310 из пластин\nlamination = 0.35\nsecondary = 24 3\nsecondary = 6.3 4\n", 2, 0.35,
     {{24, 3}, {6.3, 4}}, std::nullopt},
    {"the file's placement inputs",
     "secondary = 10 1\nbobbin = 1.5\nwire = 0.1 0.5\nlayer = 0.05\ninsulation = 0.3\n", 1, 0.2,
     {{10, 1}}, Placement{1.5, {0.1, 0.5}, 0.05, 0.3}},
    // Enter on each diameter prompt: the computed diameter to three decimals.
    {"placement keys, the diameters offered", "secondary = 10 1\nbobbin = 1.5\nlayer = 0.05\ninsulation = 0.3\n",
     1, 0.2, {{10, 1}}, Placement{1.5, {}, 0.05, 0.3}},
};

class CoresAdviserTest : public harness::ScreenTest {
 protected:
  // The design cycle on catalogue row row up to the computed windings; false
  // when the core check rejects the core.
  bool DesignOnScreens(const AdviserDesign& design, int row) {
    const bool accepted =
        CheckCatalogueCoreOnScreens(row, design.material, design.lamination, design.secondaries);
    if (accepted) ComputeWindings();
    return accepted;
  }

  // The placement check with the adviser's inputs typed in: the file's (Enter
  // on a diameter the file leaves out), or
  // Enter on the first offers of the bobbin and insulations and each
  // winding's grade 2 overall diameter of its standard wire.
  void PlaceOnScreens(const AdviserDesign& design) {
    const DesignState& s = designState;
    std::vector<std::vector<Keys>> script;
    const auto typed = [&script](double value) {
      script.push_back(harness::Value(cp866::ToUtf8(engine::FormatReal(value)).c_str()));
    };
    if (design.placement) {
      typed(design.placement->bobbin);
    } else {
      script.push_back({Enter});
    }
    for (int i = 1; i <= s.windingCount; ++i) {
      if (design.placement && design.placement->wires.empty()) {
        script.push_back({Enter});
      } else if (design.placement) {
        typed(design.placement->wires[static_cast<std::size_t>(i - 1)]);
      } else {
        typed(engine::StandardWireFor(s.wireDiameter[static_cast<std::size_t>(i)])->grade2Max);
      }
    }
    if (design.placement) {
      typed(design.placement->layer);
      typed(design.placement->insulation);
    } else {
      script.push_back({Enter, Enter});
    }
    Script(script);
    ASSERT_EQ(Run(CheckWindingPlacement), Outcome::Returned);
  }

  bool WarnedOfOverfill() const {
    for (int row = 1; row <= 25; ++row)
      if (Row(row).find("ОБМОТКИ НЕ ПОМЕЩАЮТСЯ В ОКНЕ!") != std::string::npos) return true;
    return false;
  }
};

// The drop of calc's secondaries farthest from 0, with its sign, and the
// copper loss on one core.
struct CalcFigures {
  double largestDrop = 0;
  double loss = 0;
};

CalcFigures CalcOnCore(const std::string& designation, const std::string& file) {
  const command_run::Result run = Command({"calc", "--json"}, "core = " + designation + "\n" + file);
  EXPECT_EQ(run.code, 0) << designation << ": " << run.err;
  const nlohmann::json document = nlohmann::json::parse(run.out);
  CalcFigures figures;
  for (const nlohmann::json& winding : document["windings"])
    if (winding.contains("drop_percent") && winding["drop_percent"].is_number())
      if (const double drop = winding["drop_percent"]; std::fabs(drop) > std::fabs(figures.largestDrop))
        figures.largestDrop = drop;
  figures.loss = document["loss_w_total"];
  return figures;
}

// Up to three cores of each window family that pass the core check, for
// each design, through the whole placement check of the screens.
TEST_F(CoresAdviserTest, WindowFillAsThePlacementCheckOfTheScreens) {
  std::map<std::string, int> families;
  int overfilled = 0;
  for (const AdviserDesign& design : kDesigns) {
    SCOPED_TRACE(design.name);
    const command_run::Result all = Command({"cores", "--all", "--json", "--shape", "window"}, design.file);
    const nlohmann::json listed = nlohmann::json::parse(all.out)["cores"];
    std::map<std::string, int> tried;
    for (const nlohmann::json& core : listed) {
      const int row = core["row"];
      const std::string family = cp866::ToUtf8(engine::familyOfRow(row));
      if (core["fill_percent"].is_null() || tried[family] == 3) continue;
      ++tried[family];
      ++families[family];
      SCOPED_TRACE(core["core"].get<std::string>());
      ASSERT_TRUE(DesignOnScreens(design, row));
      PlaceOnScreens(design);
      EXPECT_DOUBLE_EQ(core["fill_percent"].get<double>(), designState.totalFill);
      EXPECT_EQ(core["fits"].get<bool>(), !WarnedOfOverfill());
      overfilled += !core["fits"].get<bool>();

      const CalcFigures calc = CalcOnCore(core["core"], design.file);
      EXPECT_DOUBLE_EQ(core["largest_drop_percent"].get<double>(), calc.largestDrop);
      EXPECT_DOUBLE_EQ(core["copper_loss_w"].get<double>(), calc.loss);
    }
  }
  // ШВ ША Ш ШЛ ШЛО ШЛМ, several of each; the smallest that pass the core
  // check overfill.
  EXPECT_EQ(families.size(), 6u);
  for (const auto& [family, count] : families) EXPECT_GE(count, 3) << family;
  EXPECT_GT(overfilled, 0);
}

TEST_F(CoresAdviserTest, RingHoleFill) {
  const command_run::Result run = Command({"cores", "--json", "--shape", "ring"}, "secondary = 12 2\n");
  ASSERT_EQ(run.code, 0) << run.err;
  const nlohmann::json listed = nlohmann::json::parse(run.out);
  std::map<std::string, nlohmann::json> rings;
  for (const nlohmann::json& core : listed["cores"]) rings[core["core"]] = core;
  // Э41,Э43 at 24 VA: 1.25 T; wires 0.170 and 0.710 mm, overall 0.205 and
  // 0.789 mm.
  // ОЛ32/50-25: 2.25 cm², 220*2200/(50*2.25*1.25) = 3441.8 -> 3442 and
  // 187.7 -> 188 turns: (3442*0.205² + 188*0.789²)/32² = 261.69/1024 = 25.555 %.
  // ОЛ32/50-32: 2.88 cm², 2688.9 -> 2689 and 146.7 -> 147 turns:
  // (2689*0.042025 + 147*0.622521)/1024 = 204.516/1024 = 19.972 %.
  EXPECT_NEAR(rings.at("ОЛ32/50-25")["fill_percent"].get<double>(), 25.555078, 1e-6);
  EXPECT_NEAR(rings.at("ОЛ32/50-32")["fill_percent"].get<double>(), 19.972247, 1e-6);
  for (const auto& [name, core] : rings) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(core["fits"].get<bool>());
    const CalcFigures calc = CalcOnCore(name, "secondary = 12 2\n");
    EXPECT_DOUBLE_EQ(core["largest_drop_percent"].get<double>(), calc.largestDrop);
    EXPECT_DOUBLE_EQ(core["copper_loss_w"].get<double>(), calc.loss);
  }

  // With placement inputs a ring's windings are laid layer by layer, as calc
  // lays them on that core: 3442 turns of 0.5 mm and 188 of 2 mm close the
  // hole of ОЛ32/50-25.
  const std::string placed = "secondary = 12 2\nwire = 0.5 2\n";
  const command_run::Result thick = Command({"cores", "--json", "--all", "--shape", "ring"}, placed);
  const nlohmann::json thickListed = nlohmann::json::parse(thick.out);
  const command_run::Result calc = Command({"calc", "--json"}, "core = ОЛ32/50-25\n" + placed);
  ASSERT_EQ(calc.code, 4) << calc.err;
  EXPECT_EQ(calc.err, "ОБМОТКИ НЕ ПОМЕЩАЮТСЯ В ОТВЕРСТИИ КОЛЬЦА!\n");
  const nlohmann::json calcDocument = nlohmann::json::parse(calc.out);
  EXPECT_FALSE(calcDocument["fits"].get<bool>());
  bool seen = false;
  for (const nlohmann::json& core : thickListed["cores"]) {
    if (core["core"] != "ОЛ32/50-25") continue;
    seen = true;
    EXPECT_DOUBLE_EQ(core["fill_percent"].get<double>(), calcDocument["hole_fill_percent"].get<double>());
    EXPECT_FALSE(core["fits"].get<bool>());
    EXPECT_EQ(core["fault"], "fill");
  }
  EXPECT_TRUE(seen);
}

TEST(CoresVerdictTest, FillAndDropKeepCoresOut) {
  // At 10 VA the smallest window core that passes the core check needs
  // 102.4 % of its window.
  const command_run::Result fill = Command({"cores", "--all", "--shape", "window"}, "secondary = 10 1\n");
  EXPECT_NE(fill.out.find("ШЛ12/12.5-12          6.30       5.79      102.4    55.7       5.79  "
                          "не проходит: обмотки не помещаются\n"),
            std::string::npos)
      << fill.out;
  EXPECT_EQ(Command({"cores", "--shape", "window"}, "secondary = 10 1\n").out.find("ШЛ12/12.5-12"),
            std::string::npos);

  // --max-drop keeps the cores whose largest drop is at most that.
  const std::string file = "secondary = 12 2\n";
  const nlohmann::json every = nlohmann::json::parse(Command({"cores", "--json"}, file).out)["cores"];
  const command_run::Result limited = Command({"cores", "--json", "--all", "--max-drop", "25"}, file);
  const nlohmann::json document = nlohmann::json::parse(limited.out);
  EXPECT_EQ(document["max_drop_percent"], 25);
  std::size_t kept = 0;
  for (const nlohmann::json& core : document["cores"]) {
    if (!core["fill_percent"].is_number() || !core["fits"].get<bool>()) continue;
    const bool small = std::fabs(core["largest_drop_percent"].get<double>()) <= 25;
    EXPECT_EQ(core["passes"].get<bool>(), small) << core["core"];
    if (!small) {
      EXPECT_EQ(core["fault"], "drop") << core["core"];
    }
    kept += small;
  }
  EXPECT_GT(kept, 0u);
  EXPECT_LT(kept, every.size());
  // Ш12/16-12 takes 10 V 1 A in 96.5 % of its window, but not the turns for
  // full load, which fill it as calc figures them.
  const std::string ten = "secondary = 10 1\n";
  const auto onCore = [&ten](const std::vector<std::string>& args) {
    const nlohmann::json listed = nlohmann::json::parse(Command(args, ten).out);
    for (const nlohmann::json& core : listed["cores"])
      if (core["core"] == "Ш12/16-12") return core;
    return nlohmann::json();
  };
  EXPECT_EQ(onCore({"cores", "--json", "--all"})["passes"], true);
  const nlohmann::json rewound = onCore({"cores", "--json", "--all", "--full-load"});
  EXPECT_EQ(rewound["fault"], "fill");
  const nlohmann::json calc = nlohmann::json::parse(
      Command({"calc", "--json", "--full-load"}, "core = Ш12/16-12\n" + ten).out);
  EXPECT_DOUBLE_EQ(rewound["fill_percent"].get<double>(), calc["full_load"]["fill_percent"].get<double>());
  EXPECT_GT(rewound["fill_percent"].get<double>(), 100);

  EXPECT_NE(Command({"cores", "--all", "--max-drop=25"}, file).out.find("Ш16/16-16            16.38      14.25       81.3    33.8       8.46  не проходит: спад больше 25 %"),
            std::string::npos);
}

}  // namespace
