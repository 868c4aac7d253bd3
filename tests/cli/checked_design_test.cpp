// The design a command's check of the figures works out is handed on to the
// command, so that it works its design once: it must be the design the
// file's inputs give, on every kind of core and with every kind of input.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "cli/file_design.h"
#include "cli/printable_figures.h"
#include "engine/capacity.h"
#include "engine/catalogue.h"
#include "engine/core.h"
#include "engine/core_check.h"

namespace {

// What the check of a command's figures works and hands on, for a file it takes.
CheckedFigures Checked(const DesignFile& file, DesignFileUse use) {
  CheckedFigures checked;
  const std::optional<DesignFileError> fault = FiguresFault(file, use, &checked);
  EXPECT_FALSE(fault) << fault->message;
  return checked;
}

void ExpectSameHeat(const engine::HeatFigures& handed, const engine::HeatFigures& fresh) {
  EXPECT_EQ(handed.coreMass, fresh.coreMass);
  EXPECT_EQ(handed.coreLoss, fresh.coreLoss);
  EXPECT_EQ(handed.efficiency, fresh.efficiency);
  EXPECT_EQ(handed.temperatureRise, fresh.temperatureRise);
}

TEST(CheckedDesignTest, TheCheckHandsOnTheDesignOfTheFile) {
  const struct {
    const char* name;
    std::string text;
    bool passes;
  } cases[] = {
      {"catalogue window core, placement keys, steel data",
       "core = Ш20/40-20\nsecondary = 12 2\nsecondary = 6.3 1\nbobbin = 1.5\nlayer = 0.05\ngrade = M400-50A\n", true},
      {"the file's wires", "core = Ш20/40-20\nsecondary = 24 1\nwire = 0.2 0.6\ninsulation = 0.3\n", true},
      {"typed window core, no placement", "window = Ш 20 30 20 50\nsecondary = 24 1\nloss = 2.5 1.5 60\n", true},
      {"ring", "ring = ОЛ 40 64 25\nbm = 1.2\nsecondary = 6.3 0.5\ngrade = M111-30P\n", true},
      {"rejected core", "core = Ш20/40-20\nsecondary = 200 5\n", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const DesignFileResult parsed = ParseDesignFile(c.text, DesignFileUse::Calc);
    ASSERT_TRUE(parsed.file) << parsed.error.message;
    const CheckedFigures checked = Checked(*parsed.file, DesignFileUse::Calc);
    ASSERT_TRUE(checked.design);
    const FileDesign& handed = *checked.design;
    const FileDesign fresh = DesignOfFile(*parsed.file);
    ASSERT_EQ(handed.verdict.passes, c.passes);
    EXPECT_EQ(handed.verdict.requiredCoreProduct, fresh.verdict.requiredCoreProduct);
    if (!c.passes) continue;
    EXPECT_EQ(ReportLines(ResultsOf(handed)), ReportLines(ResultsOf(fresh)));
    ASSERT_EQ(handed.worked.windingData.has_value(), fresh.worked.windingData.has_value());
    ASSERT_TRUE(handed.worked.windingData);
    EXPECT_EQ(handed.worked.windingData->copperLossTotal, fresh.worked.windingData->copperLossTotal);
    // The winding data the design works is the one its own inputs give.
    const std::optional<engine::WindingData> data = engine::ComputeWindingData(WindingDataInputsOf(fresh));
    ASSERT_TRUE(data);
    EXPECT_EQ(handed.worked.windingData->copperLossTotal, data->copperLossTotal);
    ExpectSameHeat(handed.heat, fresh.heat);
    EXPECT_TRUE(handed.heat.coreMass > 0);
  }
}

// Without a core line cores tries the catalogue's: no design of the file's own.
TEST(CheckedDesignTest, NoDesignWithoutACore) {
  const DesignFileResult parsed = ParseDesignFile("secondary = 12 2\n", DesignFileUse::Cores);
  ASSERT_TRUE(parsed.file) << parsed.error.message;
  EXPECT_FALSE(Checked(*parsed.file, DesignFileUse::Cores).design);
}

// cores takes the catalogue's designs from its check of the figures: each the one a
// design of the file's inputs on that core gives.
TEST(CheckedDesignTest, TheCheckHandsOnTheCatalogueDesigns) {
  const DesignFileResult parsed =
      ParseDesignFile("secondary = 12 2\nsecondary = 6.3 1\nbobbin = 1\ngrade = M400-50A\n", DesignFileUse::Cores);
  ASSERT_TRUE(parsed.file) << parsed.error.message;
  const CheckedFigures checked = Checked(*parsed.file, DesignFileUse::Cores);
  const std::vector<engine::DesignOnCore>& handed = checked.catalogue;
  ASSERT_EQ(handed.size(), std::size_t{engine::kLastCatalogueRow});
  const engine::DesignRequest request = RequestOfFile(*parsed.file);
  int passing = 0;
  for (int row = 1; row <= engine::kLastCatalogueRow; ++row) {
    SCOPED_TRACE(row);
    const engine::Core core = engine::CatalogueCore(row);
    const engine::DesignOnCore fresh = engine::WorkDesignOnCore(core, request);
    const engine::DesignOnCore& d = handed[row - 1];
    EXPECT_EQ(d.verdict.coreProduct, fresh.verdict.coreProduct);
    EXPECT_EQ(d.verdict.passes, fresh.verdict.passes);
    EXPECT_EQ(d.fillPercent, fresh.fillPercent);
    EXPECT_EQ(d.largestDropPercent, fresh.largestDropPercent);
    ASSERT_EQ(d.windingData.has_value(), fresh.windingData.has_value());
    if (d.windingData) {
      EXPECT_EQ(d.windingData->copperLossTotal, fresh.windingData->copperLossTotal);
    }
    ASSERT_EQ(d.heat.has_value(), fresh.heat.has_value());
    if (d.heat) ExpectSameHeat(*d.heat, *fresh.heat);
    passing += d.verdict.passes;
  }
  EXPECT_GT(passing, 0);
  // A file the check refuses hands on nothing: 100 kV at 1 kA on 1 Hz gives
  // a fault row wider than the screen's frame.
  const DesignFileResult huge = ParseDesignFile(
      "core = ОЛ80/128-80\nfrequency = 1\nbm = 0.01\nsecondary = 100000 1000\n", DesignFileUse::Cores);
  ASSERT_TRUE(huge.file) << huge.error.message;
  CheckedFigures refused;
  const std::optional<DesignFileError> fault = FiguresFault(*huge.file, DesignFileUse::Cores, &refused);
  ASSERT_TRUE(fault);
  EXPECT_EQ(fault->line, 4);
  EXPECT_FALSE(refused.design);
  EXPECT_TRUE(refused.catalogue.empty());
}

void ExpectSameCapacity(const engine::Capacity& a, const engine::Capacity& b) {
  ASSERT_EQ(a.limits.size(), b.limits.size());
  EXPECT_EQ(a.limitedBy, b.limitedBy);
  EXPECT_EQ(a.shortfall, b.shortfall);
  for (std::size_t i = 0; i < a.limits.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(a.limits[i].loadFactor, b.limits[i].loadFactor);
    EXPECT_EQ(a.limits[i].continuousFactor, b.limits[i].continuousFactor);
    EXPECT_EQ(a.limits[i].currents, b.limits[i].currents);
    ASSERT_EQ(a.limits[i].passing.size(), b.limits[i].passing.size());
    for (std::size_t k = 0; k < a.limits[i].passing.size(); ++k) {
      EXPECT_EQ(a.limits[i].passing[k].from, b.limits[i].passing[k].from);
      EXPECT_EQ(a.limits[i].passing[k].to, b.limits[i].passing[k].to);
    }
    ASSERT_EQ(a.limits[i].heat.has_value(), b.limits[i].heat.has_value());
    if (a.limits[i].heat) ExpectSameHeat(*a.limits[i].heat, *b.limits[i].heat);
  }
}

// capacity takes the designs its check's search worked, whatever
// limits the command line gives: its search is the one it would work alone.
TEST(CheckedDesignTest, TheCheckHandsOnTheLoadsItSearched) {
  const DesignFileResult parsed = ParseDesignFile(
      "core = Ш20/40-20\nsecondary = 12 2\nsecondary = 6.3 1\nbobbin = 1\nlayer = 0.05\ngrade = M400-50A\n",
      DesignFileUse::Capacity);
  ASSERT_TRUE(parsed.file) << parsed.error.message;
  const CheckedFigures checked = Checked(*parsed.file, DesignFileUse::Capacity);
  const engine::WorkedLoads& known = checked.loads;
  ASSERT_FALSE(known.designs.empty());
  const engine::Core core = CoreOfFile(*parsed.file);
  const engine::DesignRequest shares = RequestOfFile(*parsed.file);
  const struct {
    std::optional<double> maxDrop, maxRise;
  } limits[] = {{std::nullopt, std::nullopt}, {10, 40}, {5, std::nullopt}, {20, 25}, {std::nullopt, 60}};
  for (const auto& l : limits) {
    SCOPED_TRACE(::testing::Message() << l.maxDrop.value_or(-1) << " " << l.maxRise.value_or(-1));
    const engine::CapacitySearch search = engine::SearchCapacity(core, shares, l.maxDrop, l.maxRise, known);
    ExpectSameCapacity(search.capacity, engine::ComputeCapacity(core, shares, l.maxDrop, l.maxRise));
    EXPECT_GT(search.capacity.limits.back().loadFactor, 0);
    // The check's own limits need no design of their own.
    if (l.maxDrop == 10 && l.maxRise == 40) {
      EXPECT_TRUE(search.worked.designs.empty());
    }
    // For full load the steps and the design factors still hold.
    engine::DesignRequest fullLoad = shares;
    fullLoad.fullLoadTurns = true;
    engine::WorkedLoads forFullLoad;
    forFullLoad.steps = known.steps;
    forFullLoad.factors = known.factors;
    ExpectSameCapacity(engine::SearchCapacity(core, fullLoad, l.maxDrop, l.maxRise, forFullLoad).capacity,
                       engine::ComputeCapacity(core, fullLoad, l.maxDrop, l.maxRise));
  }
}

}  // namespace
