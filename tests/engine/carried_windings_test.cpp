// A design worked at one load from the windings carried from others gives the
// verdict's figures of a design worked whole there, bit for bit: the fill,
// the largest drop and the heat. The loads run up and down across wire steps
// and design factor steps, the primary's among them: with a placement each
// winding's build-up follows its own wire, its mean turn the build-ups below,
// and every drop the primary's current and copper.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/carried_windings.h"
#include "engine/catalogue.h"
#include "engine/core.h"
#include "engine/core_advice.h"
#include "engine/heat.h"
#include "engine/cp866.h"
#include "engine/steels.h"
#include "engine/wire_table.h"

namespace {

using engine::CarriedDesign;
using engine::CarriedWindings;
using engine::DesignOnCore;
using engine::DesignRequest;
using engine::WorkedTo;

std::uint64_t Bits(double x) { return std::bit_cast<std::uint64_t>(x); }

void ExpectSameBits(const std::optional<double>& whole, const std::optional<double>& carried, const char* what) {
  ASSERT_EQ(whole.has_value(), carried.has_value()) << what;
  if (whole) {
    EXPECT_EQ(Bits(*whole), Bits(*carried)) << what << ": " << *whole << " and " << *carried;
  }
}

// What ShortfallOf and the search read, and the windings a fill keeps.
void ExpectSameVerdictFigures(const DesignOnCore& whole, const DesignOnCore& carried, WorkedTo worked) {
  EXPECT_EQ(Bits(whole.factors.requiredCoreProduct), Bits(carried.factors.requiredCoreProduct));
  EXPECT_EQ(whole.verdict.passes, carried.verdict.passes);
  EXPECT_EQ(whole.reachesVoltage, carried.reachesVoltage);
  ExpectSameBits(whole.fillPercent, carried.fillPercent, "fill");
  EXPECT_EQ(whole.fits, carried.fits);
  ExpectSameBits(whole.largestDropPercent, carried.largestDropPercent, "largest drop");
  ASSERT_EQ(whole.heat.has_value(), carried.heat.has_value());
  if (whole.heat) {
    EXPECT_EQ(Bits(whole.heat->coreMass), Bits(carried.heat->coreMass));
    ExpectSameBits(whole.heat->coreLoss, carried.heat->coreLoss, "core loss");
    ExpectSameBits(whole.heat->efficiency, carried.heat->efficiency, "efficiency");
    ExpectSameBits(whole.heat->surface, carried.heat->surface, "surface");
    ExpectSameBits(whole.heat->heatTransfer, carried.heat->heatTransfer, "heat transfer");
    ExpectSameBits(whole.heat->temperatureRise, carried.heat->temperatureRise, "rise");
    ExpectSameBits(whole.heat->windingTemperature, carried.heat->windingTemperature, "winding temperature");
  }
  if (worked != WorkedTo::Fill) return;
  ASSERT_EQ(whole.windings.size(), carried.windings.size());
  for (std::size_t k = 0; k < whole.windings.size(); ++k) {
    EXPECT_EQ(Bits(whole.windings[k].turns), Bits(carried.windings[k].turns)) << k;
    EXPECT_EQ(Bits(whole.windings[k].wireDiameter), Bits(carried.windings[k].wireDiameter)) << k;
  }
  ASSERT_EQ(whole.placedWindings.has_value(), carried.placedWindings.has_value());
  if (!whole.placedWindings) return;
  ASSERT_EQ(whole.placedWindings->buildUp.size(), carried.placedWindings->buildUp.size());
  for (std::size_t k = 0; k < whole.placedWindings->buildUp.size(); ++k)
    EXPECT_EQ(Bits(whole.placedWindings->buildUp[k]), Bits(carried.placedWindings->buildUp[k])) << k;
}

engine::Core Catalogue(const char* utf8Designation) {
  for (int row = 1; row <= engine::kLastCatalogueRow; ++row) {
    const engine::Core core = engine::CatalogueCore(row);
    if (cp866::ToUtf8(engine::CoreDesignation(core)) == utf8Designation) return core;
  }
  ADD_FAILURE() << "no core " << utf8Designation;
  return {};
}

DesignRequest Shares(std::vector<engine::Secondary> secondaries) {
  DesignRequest request;
  request.material = 1;
  request.frequency = 50;
  request.laminationThickness = 0.35;
  request.primaryVoltage = 220;
  request.secondaries = std::move(secondaries);
  return request;
}

// Secondaries of many currents, so that some wire steps at almost every load.
std::vector<engine::Secondary> ManyCurrents(int count) {
  std::vector<engine::Secondary> secondaries;
  for (int k = 0; k < count; ++k) secondaries.push_back({3 + 0.4 * k, 0.05 + 0.013 * k});
  return secondaries;
}

struct Case {
  std::string name;
  engine::Core core;
  DesignRequest shares;
};

std::vector<Case> Cases() {
  const engine::GivenPlacement offered{1, 0.01, 0.05, {}};
  std::vector<Case> cases;
  cases.push_back({"assumed placement", Catalogue("Ш40/100-40"), Shares(ManyCurrents(12))});
  DesignRequest placed = Shares(ManyCurrents(20));
  placed.placement = offered;
  cases.push_back({"placement with the offered diameters", Catalogue("Ш40/100-40"), placed});
  DesignRequest real = Shares({{12, 2}, {6.3, 0.5}});
  real.placement = engine::GivenPlacement{1, 0.02, 0.1, {0.5, 1.2, 0.6}};
  cases.push_back({"placement with real diameters", Catalogue("Ш40/100-40"), real});
  DesignRequest steel = Shares(ManyCurrents(8));
  steel.placement = offered;
  steel.steel = engine::SteelData{*engine::GradeLossPoint("M400-50A")};
  cases.push_back({"steel data: the copper at its working temperature", Catalogue("Ш40/100-40"), steel});
  DesignRequest density = Shares(ManyCurrents(6));
  density.currentDensity = 3.5;
  density.placement = offered;
  cases.push_back({"a chosen current density", Catalogue("Ш20/40-20"), density});
  DesignRequest rise = steel;
  rise.rise = 40;
  cases.push_back({"sized for a rise", Catalogue("Ш40/100-40"), rise});
  DesignRequest tall = Shares({{12, 2}});
  tall.placement = engine::GivenPlacement{30, 0.01, 0.05, {}};
  cases.push_back({"a bobbin that leaves no window height", Catalogue("Ш40/100-40"), tall});
  cases.push_back({"a ring", engine::CustomRingCore("ОЛ"_cp, 40, 64, 25), Shares(ManyCurrents(4))});
  DesignRequest fullLoad = Shares(ManyCurrents(4));
  fullLoad.fullLoadTurns = true;
  cases.push_back({"turns for full load", Catalogue("Ш40/100-40"), fullLoad});
  return cases;
}

// Up across the range and down again, with jumps, from a few mA to far
// beyond what the core carries.
std::vector<double> Loads() {
  std::vector<double> loads;
  for (int i = 0; i <= 200; ++i) loads.push_back(0.02 * std::pow(1.06, i));
  for (int i = 200; i >= 0; i -= 7) loads.push_back(0.021 * std::pow(1.06, i));
  for (const double load : {3.0, 0.05, 40.0, 3.0000001, 3.0})
    loads.push_back(load);
  return loads;
}

TEST(CarriedWindingsTest, EveryLoadGivesTheFiguresOfTheWholeDesign) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    for (const WorkedTo worked : {WorkedTo::Fill, WorkedTo::Drops}) {
      CarriedWindings carried;
      int passing = 0;
      for (const double load : Loads()) {
        SCOPED_TRACE(load);
        const DesignRequest loaded = engine::AtLoad(c.shares, load);
        const engine::DesignFactors factors = engine::FactorsOnCore(c.core, loaded);
        CarriedDesign design = engine::WorkVerdictOnCore(c.core, loaded, factors, worked, std::move(carried));
        carried = std::move(design.carried);
        ExpectSameVerdictFigures(engine::WorkDesignOnCore(c.core, loaded, factors, worked), design.design, worked);
        if (worked == WorkedTo::Fill) {
          // And carried on from its fill, as the search does.
          CarriedDesign drops = engine::CarryVerdictOnToDrops(c.core, loaded, design.design, std::move(carried));
          carried = std::move(drops.carried);
          ExpectSameVerdictFigures(engine::WorkDesignOnCore(c.core, loaded, factors), drops.design, WorkedTo::Drops);
        }
        if (design.design.verdict.passes) ++passing;
        if (HasFatalFailure() || HasFailure()) return;
      }
      // The loads reach both sides of the core check.
      EXPECT_GT(passing, 0);
      EXPECT_LT(passing, static_cast<int>(Loads().size()));
    }
  }
}

// The loads step the primary's wire, and between two of them only some
// secondaries' wires: the case the carried windings are for.
TEST(CarriedWindingsTest, TheLoadsStepThePrimaryAndSomeSecondaries) {
  const DesignRequest shares = Shares(ManyCurrents(20));
  const engine::Core core = Catalogue("Ш40/100-40");
  int primarySteps = 0;
  int partialSteps = 0;
  std::vector<double> last;
  for (const double load : Loads()) {
    const DesignOnCore design = engine::WorkDesignOnCore(core, engine::AtLoad(shares, load), WorkedTo::Fill);
    if (!design.verdict.passes) continue;
    std::vector<double> rows;
    for (const engine::ComputedWinding& w : design.windings)
      rows.push_back(static_cast<double>(engine::StandardWireRowFor(w.wireDiameter)));
    if (last.size() == rows.size()) {
      int changed = 0;
      for (std::size_t k = 0; k < rows.size(); ++k) changed += rows[k] != last[k];
      primarySteps += rows[0] != last[0];
      partialSteps += changed > 0 && changed < static_cast<int>(rows.size());
    }
    last = rows;
  }
  EXPECT_GT(primarySteps, 3);
  EXPECT_GT(partialSteps, 10);
}

// A carried state from another core's windings of as many is the caller's
// fault, but one of another count is worked afresh.
TEST(CarriedWindingsTest, AnotherCountOfWindingsIsWorkedAfresh) {
  const engine::Core core = Catalogue("Ш40/100-40");
  DesignRequest few = Shares(ManyCurrents(3));
  few.placement = engine::GivenPlacement{1, 0.01, 0.05, {}};
  DesignRequest many = few;
  many.secondaries = ManyCurrents(9);
  const auto factors = [&](const DesignRequest& r) { return engine::FactorsOnCore(core, r); };
  CarriedDesign first = engine::WorkVerdictOnCore(core, few, factors(few), WorkedTo::Drops, {});
  CarriedDesign second =
      engine::WorkVerdictOnCore(core, many, factors(many), WorkedTo::Drops, std::move(first.carried));
  ExpectSameVerdictFigures(engine::WorkDesignOnCore(core, many, factors(many)), second.design, WorkedTo::Drops);
  EXPECT_EQ(second.carried.windings.size(), 10u);
}

}  // namespace
