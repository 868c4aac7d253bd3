// What a core can deliver, against a scan of the load on a fine grid, and
// the steps of the design rules the search relies on.
#include "engine/capacity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/catalogue.h"
#include "engine/cp866.h"
#include "engine/design.h"
#include "engine/heat.h"
#include "engine/wire_table.h"

namespace {

using engine::CoreShortfall;
using engine::LoadLimit;

// Hand-worked: band power 46P/45 + 25/9 = E gives P = (E - 25/9)·45/46:
// 10 -> 325/46 = 7.065217, 20 -> 775/46 = 16.847826, 50 -> 2125/46 =
// 46.195652, 100 -> 4375/46 = 95.108696, 200 -> 8875/46 = 192.934783,
// 500 -> 22375/46 = 486.413043; the current density at 10 and 200 VA, the
// window fill factor at 50 and 150 VA.
TEST(DesignFactorStepsTest, PowersWhereAFactorChangesItsRule) {
  const std::vector<double> expected{7.065217, 10, 16.847826, 46.195652, 50,
                                     95.108696, 150, 192.934783, 200, 486.413043};
  const std::vector<double> steps = engine::DesignFactorSteps();
  ASSERT_EQ(steps.size(), expected.size());
  for (std::size_t i = 0; i < steps.size(); ++i) EXPECT_NEAR(steps[i], expected[i], 5e-7) << i;

  // Just above each step some factor differs from just below it, and none
  // differs between two points inside one interval but the current density.
  engine::DesignInputs inputs{1, 0, 50, 0.2, 220, 0, 0, std::nullopt};
  const auto at = [&inputs](double power) {
    inputs.totalSecondaryPower = power;
    return engine::ComputeDesignFactors(inputs);
  };
  double from = 0;
  for (const double step : steps) {
    SCOPED_TRACE(step);
    const engine::DesignFactors below = at(step * (1 - 1e-9));
    const engine::DesignFactors above = at(step * (1 + 1e-9));
    EXPECT_TRUE(below.powerBand != above.powerBand || below.windowFillFactor != above.windowFillFactor ||
                (below.currentDensity == 6) != (above.currentDensity == 6) ||
                (below.currentDensity == 2) != (above.currentDensity == 2));
    const engine::DesignFactors start = at(from + (step - from) * 0.01);
    const engine::DesignFactors end = at(from + (step - from) * 0.99);
    EXPECT_EQ(start.powerBand, end.powerBand);
    EXPECT_EQ(start.windowFillFactor, end.windowFillFactor);
    from = step;
  }
}

bool Passes(const engine::Core& core, const engine::DesignRequest& shares, LoadLimit limit,
            std::optional<double> maxDrop, double load) {
  const engine::DesignOnCore design = engine::WorkDesignOnCore(core, engine::AtLoad(shares, load));
  if (limit == LoadLimit::Core) return design.verdict.passes;
  return engine::ShortfallOf(design, limit == LoadLimit::Drop ? maxDrop : std::nullopt) ==
         CoreShortfall::None;
}

// The heat limit holds every limit before it: the core check, the fill, the
// drop when one is given, then the rise.
bool PassesHeat(const engine::Core& core, const engine::DesignRequest& shares, std::optional<double> maxDrop,
                double maxRise, double load) {
  const engine::DesignOnCore design = engine::WorkDesignOnCore(core, engine::AtLoad(shares, load));
  return engine::ShortfallOf(design, maxDrop, maxRise) == CoreShortfall::None;
}

engine::Core CatalogueCore(const char* utf8Designation) {
  for (int row = 1; row <= engine::kLastCatalogueRow; ++row) {
    const engine::Core core = engine::CatalogueCore(row);
    if (cp866::ToUtf8(engine::CoreDesignation(core)) == utf8Designation) return core;
  }
  ADD_FAILURE() << "no core " << utf8Designation;
  return {};
}

engine::DesignRequest Shares(int material, std::vector<engine::Secondary> secondaries) {
  engine::DesignRequest request;
  request.material = material;
  request.frequency = 50;
  request.laminationThickness = 0.2;
  request.primaryVoltage = 220;
  request.secondaries = std::move(secondaries);
  return request;
}

// Thirty secondaries of 6 to 26 V and nine currents: enough windings at
// enough loads for the search to work them on several threads.
std::vector<engine::Secondary> ThirtySecondaries() {
  std::vector<engine::Secondary> secondaries;
  for (int k = 0; k < 30; ++k) secondaries.push_back({6 + 0.7 * k, 0.02 + 0.005 * (k % 9)});
  return secondaries;
}

engine::DesignRequest At400Hz(engine::DesignRequest request, std::optional<double> density = std::nullopt) {
  request.frequency = 400;
  request.currentDensity = density;
  return request;
}

// The steps as they were first worked out: for each winding and each size
// its wire passes, the least load whose wire is thicker, by halving the whole
// range on a logarithmic scale 80 times or to 1e-15. LoadSteps finds the
// crossing from the wire's formula but must give the same doubles, as the
// JSON prints them in full.
TEST(LoadStepsTest, TheSameDoublesAsHalvingTheRange) {
  const engine::DesignRequest cases[] = {
      Shares(1, {{12, 2}}), Shares(3, {{24, 1}, {6.3, 2}, {0.5, 0.01}}), At400Hz(Shares(1, {{12, 2}}), 7.5),
      Shares(2, {{230, 0.05}, {3.3, 4}})};
  for (const engine::DesignRequest& shares : cases) {
    const double sharePower = engine::TotalSecondaryPower(shares.secondaries);
    const double smallest = 1e-12;
    const double largest = 5000 / sharePower;
    std::vector<double> expected;
    for (const double power : engine::DesignFactorSteps()) expected.push_back(power / sharePower);
    for (std::size_t k = 0; k <= shares.secondaries.size(); ++k) {
      const auto wire = [&](double load) {
        engine::DesignInputs inputs = engine::DesignInputsOf(shares);
        inputs.totalSecondaryPower = sharePower * load;
        const engine::DesignFactors f = engine::ComputeDesignFactors(inputs);
        const double voltage = k == 0 ? shares.primaryVoltage : shares.secondaries[k - 1].voltage;
        const double current = k == 0 ? f.primaryCurrent : shares.secondaries[k - 1].current * load;
        return engine::ComputeWinding(voltage, current, shares.frequency, 1, f.Bm, f.currentDensity).wireDiameter;
      };
      for (const engine::EnamelledWire& size : engine::enamelledCopperWire) {
        if (size.nominal < wire(smallest) || size.nominal >= wire(largest)) continue;
        double low = smallest;
        double high = largest;
        for (int i = 0; i < 80 && high > low * (1 + 1e-15); ++i) {
          const double middle = std::sqrt(low * high);
          (wire(middle) > size.nominal ? high : low) = middle;
        }
        expected.push_back(high);
      }
    }
    std::sort(expected.begin(), expected.end());
    const std::vector<double> steps = engine::LoadSteps(shares, smallest, largest);
    ASSERT_EQ(steps.size(), expected.size());
    for (std::size_t i = 0; i < steps.size(); ++i) EXPECT_EQ(steps[i], expected[i]) << i;
  }
}

struct CapacityCase {
  const char* name;
  engine::Core core;
  engine::DesignRequest shares;
  std::optional<double> maxDrop;
  // A load that fails below the core check's capacity, and the passing
  // island above it where the capacity lies, VA.
  std::optional<double> failingPower, islandPower;
};

// Whether a load lies in one of the stretches, each widened by the search's
// tolerance; a stretch from 0 stands for every smaller load.
bool InStretches(const std::vector<engine::LoadInterval>& stretches, double load, double widening) {
  for (const engine::LoadInterval& stretch : stretches)
    if (load >= stretch.from * (1 - widening) && load <= stretch.to * (1 + widening)) return true;
  return false;
}

// Each limit against a scan of its loads up to 1.2 times the largest load
// the core check passes, every design worked through at each point: the
// loads that pass lie in the stretches found, those inside the stretches
// pass, the largest and the continuous load are where the scan puts them.
TEST(CapacityTest, AgreesWithAScanOfTheLoad) {
  const CapacityCase cases[] = {
      // Passes the core check up to 117.9 VA; the drops of 15 % fail first
      // at small loads, where the thinnest wires of a few turns drop most.
      {"window core", CatalogueCore("Ш20/40-20"), Shares(1, {{12, 2}}), 15, std::nullopt, std::nullopt},
      // At 10 VA the core check passes and the windings need 102 % of the
      // window.
      {"window core full before its product", CatalogueCore("ШЛ12/12.5-12"), Shares(1, {{10, 1}}), 60,
       std::nullopt, std::nullopt},
      {"ring core, two secondaries", CatalogueCore("ОЛ64/100-50"), Shares(3, {{12, 2}, {6.3, 1}}), 8,
       std::nullopt, std::nullopt},
      // Fails from 40.5 VA on, with the window fill factor 0.25; from 50 VA
      // the factor is 0.31 and the core passes again up to 50.2 VA.
      {"fails below the fill factor's step", CatalogueCore("Ш16/25-16"), Shares(1, {{12, 1}}),
       std::nullopt, 45, 50.1},
      // Fails from 16.6 VA on in band 2; band 3, above 16.85 VA, has the
      // higher flux density and passes again.
      {"ring failing below a band edge", CatalogueCore("ОЛ32/50-16"), Shares(1, {{12, 1}}),
       std::nullopt, 16.7, 16.85},
      // Fails from 192.8 VA, in band 5; band 6 from 192.93 VA passes again.
      {"window failing below a band edge", CatalogueCore("Ш25/50-25"), Shares(1, {{24, 1}, {12, 2}}),
       20, 192.9, 192.94},
      {"thirty secondaries", CatalogueCore("Ш40/100-40"), Shares(1, ThirtySecondaries()), 20, std::nullopt,
       std::nullopt},
      // At 400 Hz the largest core carries above 13 kVA: the search's bound
      // must lie beyond it.
      {"above a thousand VA", CatalogueCore("Ш40/100-40"), At400Hz(Shares(1, {{12, 2}})), std::nullopt,
       std::nullopt, std::nullopt},
      // A chosen 20 A/mm², above any band's, carries more than three times
      // as much: the bound takes the chosen density.
      {"a chosen current density", CatalogueCore("Ш40/100-40"), At400Hz(Shares(1, {{12, 2}}), 20.0),
       std::nullopt, std::nullopt, std::nullopt},
  };
  constexpr int kPoints = 6000;
  constexpr double kTolerance = 1e-4;
  for (const CapacityCase& c : cases) {
    SCOPED_TRACE(c.name);
    const engine::Capacity capacity = engine::ComputeCapacity(c.core, c.shares, c.maxDrop);
    ASSERT_EQ(capacity.limits.size(), c.maxDrop ? 3u : 2u);
    EXPECT_EQ(capacity.shortfall, CoreShortfall::None);
    const double sharePower = engine::TotalSecondaryPower(c.shares.secondaries);
    const double top = capacity.limits[0].loadFactor * 1.2;
    for (const engine::LimitLoad& limit : capacity.limits) {
      SCOPED_TRACE(static_cast<int>(limit.limit));
      const auto passes = [&](double load) { return Passes(c.core, c.shares, limit.limit, c.maxDrop, load); };
      ASSERT_FALSE(limit.passing.empty());
      EXPECT_EQ(limit.passing.back().to, limit.loadFactor);
      EXPECT_TRUE(passes(limit.loadFactor));
      double firstFailure = 0;
      for (int i = 1; i <= kPoints; ++i) {
        const double load = top * i / kPoints;
        const bool scanned = passes(load);
        if (!scanned && firstFailure == 0) firstFailure = load;
        if (scanned) {
          EXPECT_TRUE(InStretches(limit.passing, load, kTolerance)) << load;
        } else {
          EXPECT_FALSE(InStretches(limit.passing, load, -kTolerance)) << load;
        }
      }
      // The continuous load is the first failure's, the largest the last pass's.
      ASSERT_GT(firstFailure, 0);
      EXPECT_LT(limit.continuousFactor, firstFailure);
      EXPECT_GT(limit.continuousFactor, (firstFailure - top / kPoints) * (1 - kTolerance));
      bool failsJustAbove = false;
      for (int i = 1; i <= 200; ++i)
        failsJustAbove = failsJustAbove || !passes(limit.loadFactor * (1 + kTolerance * i / 200));
      EXPECT_TRUE(failsJustAbove);
      EXPECT_NEAR(limit.power, limit.loadFactor * sharePower, sharePower * limit.loadFactor * 1e-12);
      EXPECT_NEAR(limit.continuousPower, limit.continuousFactor * sharePower, sharePower * limit.loadFactor * 1e-12);
      for (std::size_t k = 0; k < limit.currents.size(); ++k)
        EXPECT_DOUBLE_EQ(limit.currents[k], c.shares.secondaries[k].current * limit.loadFactor);
    }
    // Each limit holds the ones before it; the least sets the capacity.
    for (std::size_t i = 1; i < capacity.limits.size(); ++i)
      EXPECT_LE(capacity.limits[i].loadFactor, capacity.limits[i - 1].loadFactor);
    for (std::size_t i = 0; i < capacity.limitedBy; ++i)
      EXPECT_GT(capacity.limits[i].loadFactor, capacity.limits[capacity.limitedBy].loadFactor);
    EXPECT_EQ(capacity.limits.back().loadFactor, capacity.limits[capacity.limitedBy].loadFactor);
    const engine::LimitLoad& core = capacity.limits[0];
    if (c.islandPower) {
      // The core fails between the two and its capacity lies on the island.
      EXPECT_FALSE(Passes(c.core, c.shares, LoadLimit::Core, std::nullopt, *c.failingPower / sharePower));
      EXPECT_TRUE(Passes(c.core, c.shares, LoadLimit::Core, std::nullopt, *c.islandPower / sharePower));
      EXPECT_LT(core.continuousPower, *c.failingPower);
      EXPECT_GT(core.power, *c.islandPower);
      ASSERT_GE(core.failingPower.size(), 1u);
      EXPECT_NEAR(core.failingPower[0].from, core.continuousPower, 1e-9 * core.power);
      EXPECT_LT(core.failingPower[0].to, *c.islandPower);
      EXPECT_GT(core.failingPower[0].to, *c.failingPower);
    } else {
      EXPECT_EQ(core.continuousFactor, core.loadFactor);
      EXPECT_TRUE(core.failingPower.empty());
    }
  }
}

// The core check's limits worked by hand from the required product
// 45P / (f·Bm·J·kf·ks) cm⁴ against the core's own, with ks = 0.85 for 0.2 mm
// plates and J = 118/19 − 2P/95 A/mm² between 10 and 200 VA:
// Ш16/25-16 (25.6 cm⁴), 12 V 1 A at 50 Hz, Э41: in band 3 (Bm 1.25) with
// kf 0.25, 45P = 340·J gives P = 40120/991 = 40.48436 VA; band 4 (Bm 1.30)
// from 46.196 VA still fails with kf 0.25 (28.7 cm⁴ at its start); kf 0.31
// from 50 VA passes up to 45P = 438.464·J, P = 32336720/643991 = 50.21300 VA.
// Ш40/100-40 (1600 cm⁴) at 400 Hz: band 7 (Bm 1.55), J 2, kf 0.36 carry
// P = 1600·400·1.55·2·0.36·0.85/45 = 13491.2 VA, every smaller load passing.
TEST(CapacityTest, TheCoreCheckAsWorkedByHand) {
  const struct {
    const char* name;
    engine::Core core;
    engine::DesignRequest shares;
    double continuousPower, largestPower;
    std::optional<double> passesAgainFrom;  // VA, the end of the stretch that fails
  } cases[] = {
      {"fails below the fill factor's step", CatalogueCore("Ш16/25-16"), Shares(1, {{12, 1}}), 40120.0 / 991,
       32336720.0 / 643991, 50},
      {"above a thousand VA", CatalogueCore("Ш40/100-40"), At400Hz(Shares(1, {{12, 2}})), 13491.2, 13491.2,
       std::nullopt},
  };
  constexpr double kTolerance = 1e-4;  // the search's: every end on its passing side
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const engine::LimitLoad core = engine::ComputeCapacity(c.core, c.shares, std::nullopt).limits[0];
    EXPECT_LE(core.continuousPower, c.continuousPower);
    EXPECT_GE(core.continuousPower, c.continuousPower * (1 - kTolerance));
    EXPECT_LE(core.power, c.largestPower);
    EXPECT_GE(core.power, c.largestPower * (1 - kTolerance));
    if (c.passesAgainFrom) {
      ASSERT_EQ(core.failingPower.size(), 1u);
      EXPECT_DOUBLE_EQ(core.failingPower[0].from, core.continuousPower);
      EXPECT_NEAR(core.failingPower[0].to, *c.passesAgainFrom, 1e-9);
    } else {
      EXPECT_TRUE(core.failingPower.empty());
    }
  }
}

// Ш 5x5 with a window of 20x60 mm, 12 V 0.3 A: the primary's copper drops
// more than its 220 V, so no number of turns gives 12 V at full load; wound
// with its own turns the secondary still fits.
TEST(CoreAdviceTest, FullLoadTurnsThatDoNotExist) {
  const engine::Core core = engine::CustomWindowCore("Ш", 5, 5, 20, 60);
  engine::DesignRequest request = Shares(1, {{12, 0.3}});
  EXPECT_EQ(engine::ShortfallOf(engine::WorkDesignOnCore(core, request), std::nullopt), CoreShortfall::None);
  request.fullLoadTurns = true;
  const engine::DesignOnCore rewound = engine::WorkDesignOnCore(core, request);
  EXPECT_FALSE(rewound.reachesVoltage);
  EXPECT_EQ(engine::ShortfallOf(rewound, std::nullopt), CoreShortfall::Voltage);
}

engine::DesignRequest WithSteel(engine::DesignRequest request) {
  request.steel = engine::SteelData{*engine::GradeLossPoint("M400-50A")};
  return request;
}

// The heat limit against a scan of the whole design at each load up to 1.2
// times the core check's capacity, as AgreesWithAScanOfTheLoad checks the
// others. The rise follows the copper loss, which steps down where a wire
// or a design factor steps, so a rise limit can fail below its capacity.
TEST(CapacityTest, HeatLimitAgreesWithAScanOfTheLoad) {
  const struct {
    const char* name;
    engine::Core core;
    engine::DesignRequest shares;
    std::optional<double> maxDrop;
    double maxRise;
    bool failsBelowItsCapacity;
  } cases[] = {
      // Rises 20 K near 21 VA and fails there, passing again up to 23.2 VA.
      {"window core", CatalogueCore("Ш20/40-20"), WithSteel(Shares(1, {{12, 2}})), std::nullopt, 20, true},
      // The drop limit of 15 % before it, with its own failing stretches.
      {"window core within a drop", CatalogueCore("Ш20/40-20"), WithSteel(Shares(1, {{12, 2}})), 15.0, 30,
       true},
      {"ring core, two secondaries", CatalogueCore("ОЛ64/100-50"), WithSteel(Shares(3, {{12, 2}, {6.3, 1}})),
       std::nullopt, 40, false},
  };
  constexpr int kPoints = 6000;
  constexpr double kTolerance = 1e-4;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const engine::Capacity capacity = engine::ComputeCapacity(c.core, c.shares, c.maxDrop, c.maxRise);
    ASSERT_EQ(capacity.limits.size(), c.maxDrop ? 4u : 3u);
    const engine::LimitLoad& heat = capacity.limits.back();
    ASSERT_EQ(heat.limit, LoadLimit::Heat);
    ASSERT_GT(heat.loadFactor, 0);
    const auto passes = [&](double load) { return PassesHeat(c.core, c.shares, c.maxDrop, c.maxRise, load); };
    EXPECT_TRUE(passes(heat.loadFactor));
    ASSERT_FALSE(heat.passing.empty());
    EXPECT_EQ(heat.passing.back().to, heat.loadFactor);
    const double top = capacity.limits[0].loadFactor * 1.2;
    double firstFailure = 0;
    double lastPass = 0;
    for (int i = 1; i <= kPoints; ++i) {
      const double load = top * i / kPoints;
      const bool scanned = passes(load);
      if (!scanned && firstFailure == 0) firstFailure = load;
      if (scanned) lastPass = load;
      if (scanned) {
        EXPECT_TRUE(InStretches(heat.passing, load, kTolerance)) << load;
      } else {
        EXPECT_FALSE(InStretches(heat.passing, load, -kTolerance)) << load;
      }
    }
    ASSERT_GT(firstFailure, 0);
    EXPECT_LT(heat.continuousFactor, firstFailure);
    EXPECT_GT(heat.continuousFactor, (firstFailure - top / kPoints) * (1 - kTolerance));
    EXPECT_GE(heat.loadFactor, lastPass * (1 - kTolerance));
    bool failsJustAbove = false;
    for (int i = 1; i <= 200; ++i)
      failsJustAbove = failsJustAbove || !passes(heat.loadFactor * (1 + kTolerance * i / 200));
    EXPECT_TRUE(failsJustAbove);
    EXPECT_EQ(!heat.failingPower.empty(), c.failsBelowItsCapacity);
    EXPECT_EQ(heat.continuousFactor < heat.loadFactor, c.failsBelowItsCapacity);
    // The rise at the capacity is the one of its own design, within the limit.
    ASSERT_TRUE(heat.heat && heat.heat->temperatureRise);
    EXPECT_LE(*heat.heat->temperatureRise, c.maxRise);
    EXPECT_EQ(capacity.limits[capacity.limitedBy].loadFactor, heat.loadFactor);
  }

  // Without steel data no rise is known, and no load passes the limit.
  const engine::Capacity none = engine::ComputeCapacity(CatalogueCore("Ш20/40-20"), Shares(1, {{12, 2}}),
                                                        std::nullopt, 1000.0);
  EXPECT_EQ(none.limits.back().loadFactor, 0);
  EXPECT_EQ(none.shortfall, CoreShortfall::Heat);
}

TEST(CapacityTest, CoresThatCarryNoLoad) {
  const struct {
    const char* name;
    engine::Core core;
    LoadLimit limitedBy;
    CoreShortfall why;
  } cases[] = {
      // A stack four times as thick as the limb is wide.
      {"proportions", engine::CustomWindowCore("Ш", 10, 40, 20, 50), LoadLimit::Core,
       CoreShortfall::Proportion},
      {"no cross-section", engine::CustomRingCore("ОЛ", 20, 20, 10), LoadLimit::Core,
       CoreShortfall::Product},
      // A window 6 mm high leaves the turns 2 mm of a layer beside the 1 mm
      // bobbin: 1008 primary turns of 0.061 mm wire, 25 a layer, build up
      // 40 layers of 0.161 mm, more than the window's 5 mm width.
      {"window too small for the turns", engine::CustomWindowCore("Ш", 20, 40, 5, 6), LoadLimit::Fill,
       CoreShortfall::Fill},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const engine::Capacity capacity = engine::ComputeCapacity(c.core, Shares(1, {{12, 2}}), 10.0);
    EXPECT_EQ(capacity.limits[capacity.limitedBy].limit, c.limitedBy);
    EXPECT_EQ(capacity.limits[capacity.limitedBy].loadFactor, 0);
    EXPECT_EQ(capacity.limits.back().loadFactor, 0);
    EXPECT_EQ(capacity.limits.back().power, 0);
    EXPECT_EQ(capacity.shortfall, c.why);
  }
}

}  // namespace
