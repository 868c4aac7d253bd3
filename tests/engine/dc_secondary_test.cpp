// The method with secondaries that feed a rectifier: each DC secondary wound
// with the fewest turns that reach its DC voltage on the resistances of the
// design it is part of, and that design sized for its AC figures.
#include "engine/core_advice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "engine/catalogue.h"
#include "engine/core.h"
#include "engine/cp866.h"
#include "engine/number_format.h"
#include "engine/rectifier.h"
#include "engine/winding_data.h"

namespace {

using engine::Core;
using engine::DcLoad;
using engine::DesignOnCore;
using engine::DesignRequest;
using engine::RectifierCircuit;

Core NamedCore(const char* utf8Designation) {
  for (int row = 1; row <= engine::kLastCatalogueRow; ++row) {
    const Core core = engine::CatalogueCore(row);
    if (cp866::ToUtf8(engine::CoreDesignation(core)) == utf8Designation) return core;
  }
  ADD_FAILURE() << "no core " << utf8Designation;
  return {};
}

DesignRequest Request(const std::vector<engine::Secondary>& secondaries) {
  DesignRequest r;
  r.material = 1;
  r.frequency = 50;
  r.laminationThickness = 0.2;
  r.primaryVoltage = 220;
  r.secondaries = secondaries;
  return r;
}

engine::Secondary Dc(RectifierCircuit circuit, double voltage, double current, double capacitance,
                     double diode = engine::kStartDiodeDrop) {
  DcLoad load;
  load.circuit = circuit;
  load.voltage = voltage;
  load.current = current;
  load.capacitance = capacitance;
  load.diodeDrop = diode;
  return engine::DcSecondary(load, 50);
}

// The DC secondary k as the returned design's own resistances wind it,
// written here from the winding data: U₁/N₁ a turn, the winding's copper per
// turn and the primary's seen through the turns.
engine::RectifierWinding WindingOf(const DesignRequest& request, const DesignOnCore& design, std::size_t k) {
  const double n1 = engine::WholeTurns(design.windings[0].turns);
  const engine::WindingFigures& own = design.windingData->windings[k + 1];
  const DcLoad& load = *request.secondaries[k].dc;
  engine::RectifierWinding w;
  w.circuit = load.circuit;
  w.voltsPerTurn = request.primaryVoltage / n1;
  w.sourceResistance = {0, own.resistance75 / own.wholeTurns, design.windingData->windings[0].resistance75 / (n1 * n1)};
  w.frequency = request.frequency;
  w.capacitance = load.capacitance;
  w.diodeDrop = load.diodeDrop;
  w.dcVoltage = load.voltage;
  w.dcCurrent = load.current;
  return w;
}

double DcVoltageAt(const engine::RectifierWinding& w, double turns) {
  return engine::SolveRectifier(engine::RectifierInputsAtTurns(w, turns))->dcVoltage;
}

struct Case {
  const char* name;
  const char* core;
  std::vector<engine::Secondary> secondaries;
};

// Every DC secondary: its winding has the whole turns 2N (centre tap) or N,
// the AC voltage and current of the rectifier at N, and N is the fewest
// turns that reach the DC voltage on the design's resistances; the design
// factors follow the secondaries' power with those AC figures.
TEST(DcSecondaryTest, WoundWithTheFewestTurnsOnTheDesignsOwnResistances) {
  const std::vector<Case> cases{
      {"bridge", "Ш20/40-20", {Dc(RectifierCircuit::Bridge, 15, 1.5, 4700)}},
      {"centre tap", "Ш20/40-20", {Dc(RectifierCircuit::CentreTap, 15, 1.5, 4700)}},
      {"half-wave", "Ш20/40-20", {Dc(RectifierCircuit::HalfWave, 15, 1.5, 4700)}},
      {"beside an AC secondary, no diode drop", "ШЛ25/50-25",
       {{6.3, 2}, Dc(RectifierCircuit::Bridge, 300, 0.1, 100, 0)}},
      {"three circuits on a ring", "ОЛ80/128-80",
       {Dc(RectifierCircuit::Bridge, 24, 2, 10000), Dc(RectifierCircuit::CentreTap, 12, 1, 2200, 0.5),
        Dc(RectifierCircuit::HalfWave, 5, 0.2, 470)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Core core = NamedCore(c.core);
    const DesignRequest request = Request(c.secondaries);
    const DesignOnCore design = engine::WorkDesignOnCore(core, request);
    ASSERT_TRUE(design.verdict.passes);
    ASSERT_TRUE(design.windingData);
    EXPECT_TRUE(design.reachesVoltage);
    std::vector<engine::Secondary> wound;
    std::size_t rectifier = 0;
    for (std::size_t k = 0; k < request.secondaries.size(); ++k) {
      const engine::ComputedWinding& w = design.windings[k + 1];
      wound.emplace_back(w.voltage, w.current);
      if (!request.secondaries[k].dc) {
        EXPECT_EQ(w.voltage, request.secondaries[k].voltage);
        continue;
      }
      ASSERT_LT(rectifier, design.rectifiers.size());
      const engine::RectifierOutcome& out = design.rectifiers[rectifier++];
      EXPECT_EQ(out.secondary, k);
      ASSERT_TRUE(out.turns);
      const double n = *out.turns;
      const double halves = out.load.circuit == RectifierCircuit::CentreTap ? 2 : 1;
      EXPECT_EQ(w.turns, halves * n);
      EXPECT_DOUBLE_EQ(w.voltage, halves * out.inputs.noLoadVoltage);
      EXPECT_DOUBLE_EQ(w.current, out.figures.rmsCurrent);
      EXPECT_GE(out.figures.dcVoltage, out.load.voltage);

      const engine::RectifierWinding model = WindingOf(request, design, k);
      EXPECT_NEAR(out.inputs.sourceResistance, engine::SourceResistance(model.sourceResistance, n),
                  1e-12 * out.inputs.sourceResistance);
      EXPECT_GE(DcVoltageAt(model, n), out.load.voltage);
      EXPECT_LT(DcVoltageAt(model, n - 1), out.load.voltage);
    }
    EXPECT_EQ(rectifier, design.rectifiers.size());
    engine::DesignInputs inputs = engine::DesignInputsOf(request);
    inputs.totalSecondaryPower = engine::TotalSecondaryPower(wound);
    EXPECT_EQ(design.factors.requiredCoreProduct, engine::ComputeDesignFactors(inputs).requiredCoreProduct);
    EXPECT_EQ(design.windings[0].current, engine::ComputeDesignFactors(inputs).primaryCurrent);
  }
}

// Over many cores and loads the passes end where a further pass winds no
// fewer turns: at the turns the design's resistances ask for, or, where the
// passes cycle, at the most turns of the cycle.
TEST(DcSecondaryTest, EndsAtAFixedPointOrTheMostTurnsOfACycle) {
  int checked = 0;
  for (int row = 1; row <= engine::kLastCatalogueRow; row += 3) {
    for (const engine::Secondary& dc :
         {Dc(RectifierCircuit::Bridge, 12, 0.5, 2200), Dc(RectifierCircuit::HalfWave, 9, 0.1, 1000)}) {
      const DesignRequest request = Request({dc});
      const DesignOnCore design = engine::WorkDesignOnCore(engine::CatalogueCore(row), request);
      if (!design.verdict.passes || !design.windingData || !design.reachesVoltage) continue;
      SCOPED_TRACE(testing::Message() << "row " << row);
      const std::optional<double> again = engine::RectifierTurns(WindingOf(request, design, 0));
      ASSERT_TRUE(again);
      EXPECT_LE(*again, *design.rectifiers[0].turns);
      ++checked;
    }
  }
  EXPECT_GT(checked, 60);
}

// No number of turns gives 0.5 V into 0.05 Ω after a half-wave rectifier
// through the copper of this core: the winding has none, the design says so,
// and the adviser's verdict is the voltage.
TEST(DcSecondaryTest, AVoltageNoTurnsReachHasNoTurns) {
  const DesignRequest request = Request({Dc(RectifierCircuit::HalfWave, 0.5, 10, 1000)});
  const DesignOnCore design = engine::WorkDesignOnCore(NamedCore("Ш20/40-20"), request);
  ASSERT_TRUE(design.verdict.passes);
  EXPECT_FALSE(design.reachesVoltage);
  ASSERT_EQ(design.rectifiers.size(), 1u);
  EXPECT_FALSE(design.rectifiers[0].turns);
  EXPECT_EQ(design.windings[1].turns, 0);
  EXPECT_EQ(engine::ShortfallOf(design, std::nullopt), engine::CoreShortfall::Voltage);
}

// A load factor scales the DC current asked, and the design's AC current with it.
TEST(DcSecondaryTest, ALoadScalesTheDcCurrent) {
  const DesignRequest shares = Request({Dc(RectifierCircuit::Bridge, 15, 1, 4700), {6.3, 1}});
  const DesignRequest loaded = engine::AtLoad(shares, 1.5);
  EXPECT_EQ(loaded.secondaries[0].dc->current, 1.5);
  EXPECT_EQ(loaded.secondaries[1].current, 1.5);
  const Core core = NamedCore("Ш32/64-32");
  EXPECT_GT(engine::WorkDesignOnCore(core, loaded).windings[1].current,
            engine::WorkDesignOnCore(core, shares).windings[1].current);
}

}  // namespace
