// The engine is reentrant: different designs run on 8 threads at once give
// the same records as one thread alone. Built with ThreadSanitizer too
// (make tsan), which reports any data the threads share unguarded.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core.h"
#include "engine/core_check.h"
#include "engine/cp866.h"
#include "engine/design.h"
#include "engine/placement.h"
#include "engine/winding_data.h"

namespace {

struct Inputs {
  engine::Core core;
  engine::MaterialCode material;
  double Bm;
  double lamination;
  double primary;
  std::vector<engine::Secondary> secondaries;
  bool placement;
};

// Every figure of one design from its inputs to its winding data, as exact
// bits, and its texts.
std::string DesignRecord(const Inputs& in) {
  std::string record;
  const auto add = [&record](double value) {
    record += std::to_string(std::bit_cast<std::uint64_t>(value)) + " ";
  };
  engine::DesignInputs inputs{in.material, in.Bm, 50, in.lamination, in.primary,
                              engine::TotalSecondaryPower(in.secondaries), 0, std::nullopt};
  const engine::DesignFactors f = engine::ComputeDesignFactors(inputs);
  for (const double value : {f.primaryCurrent, f.bandPower, f.Bm, f.currentDensity, f.windowFillFactor,
                             f.stackingFactor, f.requiredCoreProduct})
    add(value);
  record += std::to_string(f.powerBand) + " " + engine::CoreDesignation(in.core) + " ";
  const engine::CoreVerdict verdict = engine::CheckCore(in.core, f.requiredCoreProduct);
  add(verdict.coreProduct);
  record += verdict.passes ? "passes " : "fails ";
  for (const std::string& row : engine::FaultRows(verdict)) record += row + "|";

  engine::WindingDataInputs data{in.core, {}, std::nullopt};
  const auto winding = [&](double voltage, double current) {
    const engine::Winding w = engine::ComputeWinding(voltage, current, 50, in.core.area, f.Bm, f.currentDensity);
    add(w.turns);
    add(w.wireDiameter);
    data.windings.push_back({voltage, current, w.turns, w.wireDiameter});
  };
  winding(in.primary, f.primaryCurrent);
  for (const engine::Secondary& s : in.secondaries) winding(s.voltage, s.current);
  if (in.placement) {
    engine::PlacementInputs placement{in.core.h, in.core.b, 1.5, 0.1, 0.5, {}, {}};
    for (const engine::ComputedWinding& w : data.windings) {
      placement.turns.push_back(w.turns);
      placement.realWireDiameter.push_back(w.wireDiameter * 1.1);
    }
    const engine::WindowFill fill = engine::ComputeWindowFill(placement);
    engine::PlacedWindings placed{1.5, {}};
    for (const engine::WindingFill& w : fill.windings) {
      add(w.layerCount);
      add(w.fill);
      placed.buildUp.push_back(w.buildUp);
    }
    add(fill.totalFill);
    data.placement = placed;
  }
  const std::optional<engine::WindingData> figures = engine::ComputeWindingData(data);
  if (figures) {
    for (const engine::WindingFigures& w : figures->windings) {
      add(w.meanTurn);
      add(w.resistance75);
      add(w.copperLoss);
      if (w.fullLoadVoltage) add(*w.fullLoadVoltage);
    }
    add(figures->copperMassTotal);
  }
  return record;
}

std::vector<Inputs> Designs() {
  return {
      {engine::CatalogueCore(34), 1, engine::kStartBm, 0.2, 220, {{12, 2}}, true},        // Ш20/40-20
      {engine::CatalogueCore(193), 3, engine::kStartBm, 0.35, 220, {{12, 2}, {24, 1}}, false},  // ring
      {engine::CatalogueCore(100), 2, engine::kStartBm, 0.1, 127, {{6.3, 3}}, true},      // ШЛ
      {engine::CatalogueCore(1), 1, engine::kStartBm, 0.2, 220, {{12, 2}}, false},        // rejected
      {engine::CustomWindowCore("Ш"_cp, 20, 70, 20, 50), 4, 1.3, 0.2, 220, {{12, 2}}, false},  // ratio
      {engine::CustomWindowCore("ШЛМ"_cp, 25, 40, 15, 45), 4, 1.1, 0.5, 110, {{9, 4}, {0, 0}}, true},
      {engine::CustomRingCore("ОЛ"_cp, 40, 64, 25), 4, 1.2, 0.2, 220, {{6.3, 0.5}}, false},
      {engine::CustomRingCore("ОЛМ"_cp, 30, 28, 10), 2, engine::kStartBm, 0.2, 220, {{5, 1}}, false},
  };
}

TEST(EngineThreads, EightThreadsGiveTheRecordsOfOne) {
  const std::vector<Inputs> designs = Designs();
  std::vector<std::string> alone;
  for (const Inputs& design : designs) alone.push_back(DesignRecord(design));
  // The designs differ, so a record that leaked between them would show.
  for (std::size_t a = 0; a < alone.size(); ++a)
    for (std::size_t b = 0; b < a; ++b) ASSERT_NE(alone[a], alone[b]) << a << " " << b;

  constexpr int kThreads = 8;
  constexpr int kRounds = 200;
  std::vector<std::vector<std::string>> results(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&designs, &results, t] {
      // Each thread starts at another design, so that different designs run
      // at the same moment.
      for (int round = 0; round < kRounds; ++round) {
        const std::size_t k = static_cast<std::size_t>(t + round) % designs.size();
        results[static_cast<std::size_t>(t)].push_back(DesignRecord(designs[k]));
      }
    });
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < kThreads; ++t)
    for (int round = 0; round < kRounds; ++round) {
      const std::size_t k = static_cast<std::size_t>(t + round) % designs.size();
      ASSERT_EQ(results[static_cast<std::size_t>(t)][static_cast<std::size_t>(round)], alone[k])
          << "thread " << t << " round " << round;
    }
}

}  // namespace
