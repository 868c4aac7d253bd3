// The design the range check of a design file works out is handed on with
// the file, so that calc works its design once: it must be the design the
// file's inputs give, on every kind of core and with every kind of input.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "cli/design_file.h"
#include "engine/core_check.h"

namespace {

void ExpectSameHeat(const engine::HeatFigures& handed, const engine::HeatFigures& fresh) {
  EXPECT_EQ(handed.coreMass, fresh.coreMass);
  EXPECT_EQ(handed.coreLoss, fresh.coreLoss);
  EXPECT_EQ(handed.efficiency, fresh.efficiency);
  EXPECT_EQ(handed.temperatureRise, fresh.temperatureRise);
}

TEST(CheckedDesignTest, TheRangeCheckHandsOnTheDesignOfTheFile) {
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
    ASSERT_TRUE(parsed.file->design);
    const FileDesign& handed = *parsed.file->design;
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
  EXPECT_FALSE(parsed.file->design);
}

}  // namespace
