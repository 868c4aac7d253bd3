// The engine is reentrant: different designs run on 8 threads at once give
// the same records as one thread alone. Built with ThreadSanitizer too
// (make tsan), which reports any data the threads share unguarded.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/capacity.h"
#include "engine/catalogue.h"
#include "engine/core.h"
#include "engine/core_advice.h"
#include "engine/core_check.h"
#include "engine/cp866.h"
#include "engine/design.h"
#include "engine/load_regulation.h"
#include "engine/load_search.h"
#include "engine/number_format.h"
#include "engine/placement.h"
#include "engine/winding_data.h"
#include "engine/wire_table.h"

namespace {

// One design as both record functions take it: DesignRecord feeds the fields to the engine's
// functions one by one, RequestOf packs them into a DesignRequest. The frequency is not a field;
// both paths write 50 themselves.
struct Inputs {
  engine::Core core;
  engine::MaterialCode material;
  double Bm;
  double lamination;
  double primary;
  std::vector<engine::Secondary> secondaries;
  // True gives the windings the fixed placement figures 1.5, 0.1 and 0.5. False leaves a window
  // core to AssumedPlacement in DesignRecord, and leaves the request's placement unset in
  // RequestOf.
  bool placement;
};

// A record of figures as exact bits and of texts.
class Record {
 public:
  // The bits are written as an integer, so a difference in the last place shows. std::to_string on
  // the double itself would keep six decimals and hide it.
  void Add(double value) { text_ += std::to_string(std::bit_cast<std::uint64_t>(value)) + " "; }
  // An absent value still takes its place in the record, so a figure that is missing in one run
  // cannot pass for the one after it.
  void Add(std::optional<double> value) {
    if (value) Add(*value);
    else text_ += "none ";
  }
  // %La takes a long double, so Extended has to be that type. The hexadecimal form loses no bits,
  // and a separate name keeps such a value from meeting the other overloads, where its conversion
  // would be ambiguous.
  void AddExtended(engine::Extended value) {
    char exact[64];
    std::snprintf(exact, sizeof exact, "%La ", value);
    text_ += exact;
  }
  // Texts must reach Add as std::string: a bare string literal converts to bool before it converts
  // to std::string, and would be recorded as "yes".
  void Add(bool value) { text_ += value ? "yes " : "no "; }
  void Add(int value) { text_ += std::to_string(value) + " "; }
  // The closing bar keeps neighbouring texts apart: "ab" then "c" gives a different record from
  // "a" then "bc".
  void Add(const std::string& text) { text_ += text + "|"; }
  std::string Text() const { return text_; }

 private:
  std::string text_;
};

// The core's figures and texts apart from a design: its dimensions read
// again, its products, the checks of its dimensions and its name.
void AddCoreFigures(Record& r, const engine::Core& core) {
  r.Add(engine::IsRing(core));
  r.Add(engine::CoreArea(core));
  r.AddExtended(engine::CoreProduct(core));
  // The product is taken again straight from the formula of the core's own shape, beside the one
  // CoreProduct chooses. Only the branch for that shape runs.
  r.AddExtended(engine::IsRing(core) ? engine::RingCoreProduct(core) : engine::WindowCoreProduct(core));
  if (engine::IsRing(core)) r.AddExtended(engine::TripleRingProduct(core));
  r.Add(engine::CustomDimensionAccepted(core.b));
  r.Add(engine::StackTooThick(core.y, core.y1));
  r.Add(engine::OuterDiameterBelowInner(core.D, core.d));
  const std::string name = engine::CoreDesignation(core);
  r.Add(cp866::ToUtf8(name));
  // Records whether the name survives the way to UTF-8 and back. The answer is compared between
  // runs, not asserted.
  r.Add(cp866::FromUtf8(cp866::ToUtf8(name)) == name);
  // The lookups below index the catalogue by catalogueRow, so typed cores stay out.
  // ReadCatalogueRow gets a core with only its shape and row filled in, so the dimensions recorded
  // next come from the catalogue and not from the core passed in.
  if (!core.custom) {
    const engine::Core again = engine::ReadCatalogueRow(
        engine::Core{core.shape, false, core.catalogueRow, {}, {}, 0, 0, 0, 0, 0, 0, 0});
    r.Add(again.y);
    r.Add(again.area);
    r.Add(engine::familyOfRow(core.catalogueRow));
    r.Add(engine::ShapeOfRow(core.catalogueRow));
    r.Add(engine::IsRingRow(core.catalogueRow));
    r.Add(engine::KeepDigitsAndPoint(engine::coreCatalogue[static_cast<std::size_t>(core.catalogueRow)].field(1)));
    r.Add(engine::WithDecimalPoint(engine::coreCatalogue[static_cast<std::size_t>(core.catalogueRow)].field(2)));
  }
  // The bobbin checks work on the window height h, so rings skip them. 1.5 is the bobbin thickness
  // used for the placements too.
  if (!engine::IsRing(core)) {
    r.Add(engine::UsableHeight(core.h, 1.5));
    r.Add(engine::BobbinLeavesHeight(core.h, 1.5));
    r.Add(engine::WindowTakesABobbin(core.h));
    r.Add(engine::BobbinThicknessFits(core.h, 1.5));
  }
}

// The texts a figure is shown with, and a shown figure read back.
void AddFigureTexts(Record& r, double value) {
  const std::string real = engine::FormatReal(value);
  r.Add(real);
  r.Add(engine::ParseDecimal(real));
  r.Add(engine::RoundToDecimals(value, 3));
  r.Add(engine::FormatFixed(value, 8, 2));
  r.Add(engine::WholeTurns(value));
  r.Add(engine::FormatTurns(value, 6));
  // The cast drops the fraction, 12.9 going in as 12. It is undefined for a value outside the
  // range of long long, so the function should be given figures of ordinary size, such as the
  // turns it gets from DesignRecord.
  r.Add(engine::FormatInteger(static_cast<long long>(value), 6));
  // front() and back() are undefined on an empty string, so a blank stands in for the character if
  // the text is empty.
  r.Add(engine::IsDigit(real.empty() ? ' ' : real.front()));
  r.Add(engine::IsNumberCharacter(real.empty() ? ' ' : real.back()));
}

// Every figure of one design from its inputs to its winding data, as exact
// bits, and its texts.
std::string DesignRecord(const Inputs& in) {
  Record r;
  const auto add = [&r](double value) { r.Add(value); };
  AddCoreFigures(r, in.core);
  r.Add(engine::FluxDensityAccepted(in.Bm));
  r.Add(engine::FrequencyAccepted(50));
  r.Add(engine::LaminationThicknessAccepted(in.lamination));
  r.Add(engine::WindingCountAccepted(static_cast<int>(in.secondaries.size()) + 1));
  r.Add(engine::PrimaryVoltageAccepted(in.primary));
  double total = 0;
  for (const engine::Secondary& s : in.secondaries)
    total = engine::AddPower(total, engine::WindingPower(s.voltage, s.current));
  add(total);
  engine::DesignInputs inputs{in.material, in.Bm, 50, in.lamination, in.primary,
                              engine::TotalSecondaryPower(in.secondaries), 0, std::nullopt};
  const engine::DesignFactors f = engine::ComputeDesignFactors(inputs);
  for (const double value : {f.primaryCurrent, f.bandPower, f.Bm, f.currentDensity, f.windowFillFactor,
                             f.stackingFactor, f.requiredCoreProduct})
    add(value);
  r.Add(engine::PowerBandOf(f.bandPower, 0));
  add(engine::StackingFactorOf(in.lamination));
  for (const double step : engine::DesignFactorSteps()) add(step);
  r.Add(f.powerBand);
  const engine::CoreVerdict verdict = engine::CheckCore(in.core, f.requiredCoreProduct);
  add(verdict.coreProduct);
  r.Add(verdict.passes);
  r.Add(verdict.ring);
  r.Add(static_cast<int>(verdict.fault));
  for (const double value : {verdict.crossSection, verdict.requiredCoreProduct, verdict.stackRatio,
                             verdict.diameterDifference})
    add(value);

  engine::WindingDataInputs data{in.core, {}, std::nullopt};
  const auto winding = [&](double voltage, double current) {
    const engine::Winding w = engine::ComputeWinding(voltage, current, 50, in.core.area, f.Bm, f.currentDensity);
    add(w.turns);
    add(w.wireDiameter);
    AddFigureTexts(r, w.turns);
    const std::optional<engine::EnamelledWire> wire = engine::StandardWireFor(w.wireDiameter);
    r.Add(wire ? std::optional<double>(wire->grade2Max) : std::nullopt);
    add(engine::AssumedOverallDiameter(w.wireDiameter));
    data.windings.push_back({voltage, current, w.turns, w.wireDiameter});
    r.Add(engine::TurnsPerVolt(data.windings.back()));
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
    engine::PlacedWindings placed;
    placed.bobbinThickness = 1.5;
    for (const engine::WindingFill& w : fill.windings) {
      add(w.layerCount);
      add(w.fill);
      placed.buildUp.push_back(w.buildUp);
    }
    add(fill.totalFill);
    r.Add(engine::WindingsOverfillWindow(fill.totalFill));
    r.Add(engine::PlacementThicknessAccepted(placement.layerInsulation));
    data.placement = placed;
    const engine::PlacedWindings again = engine::PlacedWindingsOf(1.5, fill);
    r.Add(again.buildUp == placed.buildUp);
  } else if (!engine::IsRing(in.core)) {
    const std::optional<engine::PlacementInputs> assumed = engine::AssumedPlacement(in.core, data.windings);
    if (assumed)
      for (const double diameter : assumed->realWireDiameter) add(diameter);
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
    // The first secondary under load and its turns for full load, worked
    // out once more from the figures.
    if (figures->windings.size() > 1) {
      const auto loaded = [&](std::size_t k) {
        const engine::ComputedWinding& w = data.windings[k];
        return engine::LoadedWinding{w.voltage, w.current, engine::WholeTurns(w.turns),
                                     figures->windings[k].resistanceHot};
      };
      const std::optional<engine::SecondaryUnderLoad> under = engine::VoltageUnderLoad(loaded(0), loaded(1));
      if (under) {
        add(under->fullLoadVoltage);
        r.Add(under->dropPercent);
        r.Add(under->collapses);
      }
      r.Add(engine::FullLoadTurns(loaded(0), loaded(1)));
    }
  }
  if (engine::IsRing(in.core)) {
    std::vector<engine::RingWinding> ring;
    for (const engine::ComputedWinding& w : data.windings)
      ring.push_back({engine::WholeTurns(w.turns), engine::AssumedOverallDiameter(w.wireDiameter)});
    const std::optional<double> hole = engine::RingHoleFill(ring, in.core.d);
    r.Add(hole);
    if (hole) r.Add(engine::RingHoleFits(*hole));
  }
  return r.Text();
}

// The design as the command line asks for it.
engine::DesignRequest RequestOf(const Inputs& in) {
  engine::DesignRequest request;
  request.material = in.material;
  request.Bm = in.Bm;
  request.frequency = 50;
  request.laminationThickness = in.lamination;
  request.primaryVoltage = in.primary;
  request.secondaries = in.secondaries;
  if (in.placement) request.placement = engine::GivenPlacement{1.5, 0.1, 0.5, {}, engine::kStartEnamelGrade};
  return request;
}

// Also called for a core that failed its check, so nothing here may assume a pass. The winding
// data are read only when present.
void AddDesignOnCore(Record& r, const engine::DesignOnCore& design) {
  r.Add(design.factors.requiredCoreProduct);
  r.Add(design.verdict.passes);
  r.Add(design.verdict.coreProduct);
  for (const engine::ComputedWinding& w : design.windings) {
    r.Add(w.current);
    r.Add(w.turns);
    r.Add(w.wireDiameter);
  }
  r.Add(design.fillPercent);
  r.Add(design.fits);
  if (design.windingData) {
    for (const engine::WindingFigures& w : design.windingData->windings) {
      r.Add(w.length);
      r.Add(w.copperLoss);
      r.Add(w.dropPercent);
      r.Add(w.fullLoadTurns);
    }
    r.Add(design.windingData->copperLossTotal);
  }
  r.Add(design.largestDropPercent);
}

// What the command line's questions work out for one design: the design on
// its own core and on every catalogue core, as the adviser runs it, the
// load search of the core check, and the largest load the core carries.
std::string QuestionRecord(const Inputs& in) {
  Record r;
  const engine::DesignRequest request = RequestOf(in);
  const engine::DesignInputs inputs = engine::DesignInputsOf(request);
  r.Add(inputs.Bm);
  r.Add(inputs.totalSecondaryPower);
  const engine::DesignRequest half = engine::AtLoad(request, 0.5);
  for (const engine::ComputedWinding& w :
       engine::ComputeWindings(in.core, half, engine::ComputeDesignFactors(engine::DesignInputsOf(half))))
    r.Add(w.turns);
  for (int row = 1; row <= engine::kLastCatalogueRow; ++row) {
    const engine::DesignOnCore design = engine::WorkDesignOnCore(engine::CatalogueCore(row), request);
    r.Add(static_cast<int>(engine::ShortfallOf(design, 10.0)));
    if (design.verdict.passes) AddDesignOnCore(r, design);
  }
  AddDesignOnCore(r, engine::WorkDesignOnCore(in.core, request));

  const std::vector<double> steps = engine::LoadSteps(request, 1e-3, 1e3);
  for (const double step : steps) r.Add(step);
  const std::function<engine::LoadVerdict(double)> coreCarries = [&](double load) {
    const engine::DesignRequest loaded = engine::AtLoad(request, load);
    return engine::CheckCore(in.core, engine::ComputeDesignFactors(engine::DesignInputsOf(loaded)).requiredCoreProduct)
                   .passes
               ? engine::LoadVerdict::Passes
               : engine::LoadVerdict::TooLarge;
  };
  r.Add(engine::FindPassingLoads(coreCarries, steps, {1e-3, 1e3, 1e-4}).continuous);

  // On threads of its own, as on a machine of four processors.
  const engine::Capacity capacity = engine::SearchCapacity(in.core, request, 10.0, std::nullopt, {}, 4).capacity;
  for (const engine::LimitLoad& limit : capacity.limits) {
    r.Add(static_cast<int>(limit.limit));
    r.Add(limit.loadFactor);
    r.Add(limit.power);
    for (const double current : limit.currents) r.Add(current);
  }
  r.Add(static_cast<int>(capacity.limitedBy));
  r.Add(static_cast<int>(capacity.shortfall));
  return r.Text();
}

// Enough windings for the capacity search to work its loads on threads of
// its own, inside each of the test's.
std::vector<engine::Secondary> ThirtySecondaries() {
  std::vector<engine::Secondary> secondaries;
  // Voltages rise from 6 to 26.3, so no two windings are alike, though the currents run from 0.02
  // to 0.06 and start over every nine windings.
  for (int k = 0; k < 30; ++k) secondaries.push_back({6 + 0.7 * k, 0.02 + 0.005 * (k % 9)});
  return secondaries;
}

// The list mixes window cores and rings, catalogue and typed ones, and cores that cannot pass: a
// stack of 70 on a limb of 20 is 3.5 limbs thick, and a ring of 30 outside and 28 inside goes in
// with its diameters swapped. A design added here must give a record unlike the others, or the
// check before the threads start fails.
std::vector<Inputs> Designs() {
  return {
      {engine::CatalogueCore(34), 1, engine::kStartBm, 0.2, 220, ThirtySecondaries(), true},  // Ш20/40-20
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

// Runs record on every design on 8 threads at once, rounds times on each,
// and compares each result with the record of the design worked alone.
void ExpectTheRecordsOfOneThread(const std::function<std::string(const Inputs&)>& record, int rounds) {
  // The expected records are made before any thread starts. The threads then only read designs and
  // call record, which must itself be callable from several threads at once.
  const std::vector<Inputs> designs = Designs();
  std::vector<std::string> alone;
  for (const Inputs& design : designs) alone.push_back(record(design));
  // The designs differ, so a record that leaked between them would show.
  for (std::size_t a = 0; a < alone.size(); ++a)
    for (std::size_t b = 0; b < a; ++b) ASSERT_NE(alone[a], alone[b]) << a << " " << b;

  constexpr int kThreads = 8;
  // One list per thread, all made beforehand. A thread appends only to its own list and the outer
  // vector no longer changes, so no lock is needed.
  std::vector<std::vector<std::string>> results(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&designs, &results, &record, rounds, t] {
      // Each thread starts at another design, so that different designs run
      // at the same moment.
      for (int round = 0; round < rounds; ++round) {
        // With nine designs, thread 3 in round 7 takes design 10 % 9 = 1. In the same round the
        // eight threads hold eight different designs.
        const std::size_t k = static_cast<std::size_t>(t + round) % designs.size();
        results[static_cast<std::size_t>(t)].push_back(record(designs[k]));
      }
    });
  // The results may be read only after every join, which also makes the threads' writes visible
  // here.
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < kThreads; ++t)
    for (int round = 0; round < rounds; ++round) {
      // Must stay the same formula as in the threads, or results would be compared with another
      // design's record. The assertions run on the test's own thread and stop at the first
      // mismatch.
      const std::size_t k = static_cast<std::size_t>(t + round) % designs.size();
      ASSERT_EQ(results[static_cast<std::size_t>(t)][static_cast<std::size_t>(round)], alone[k])
          << "thread " << t << " round " << round;
    }
}

// 200 rounds take each thread through the nine designs 22 times, with two rounds over.
TEST(EngineThreads, EightThreadsGiveTheRecordsOfOne) { ExpectTheRecordsOfOneThread(DesignRecord, 200); }

// The adviser and the capacity search take far longer than one design, so
// each thread works every design twice.
TEST(EngineThreads, CommandLineQuestionsOnEightThreadsGiveTheRecordsOfOne) {
  // With nine designs, 16 rounds give each thread one full pass and then seven of the designs
  // again.
  ExpectTheRecordsOfOneThread(QuestionRecord, 16);
}

// The questions above do start the capacity search's own threads, which
// carry their windings from load to load each on its own.
TEST(EngineThreads, TheCapacitySearchStartsThreadsOfItsOwn) {
  const Inputs thirty = Designs().front();
  EXPECT_GT(engine::SearchCapacity(thirty.core, RequestOf(thirty), 10.0, std::nullopt, {}, 4).threadsStarted, 0u);
}

}  // namespace
