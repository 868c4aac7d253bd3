#include "screens/design/sizing.h"

#include "console/console.h"
#include "screens/design/design_record.h"
#include "screens/design/design_state.h"
#include "engine/core.h"
#include "engine/core_advice.h"
#include "engine/design.h"

void ReadCoreGeometry() {
  engine::Core core = CurrentCore();
  // A custom core keeps the dimensions it has; either way they must be complete before the area is
  // computed from them.
  if (!core.custom) core = engine::ReadCatalogueRow(core);
  core.area = engine::CoreArea(core);
  StoreCore(core);
}

void AddWindingPower() {
  DesignState& s = designState;
  // The winding comes from the shared index, not from an argument, so call this while windingIndex
  // names the secondary just entered.
  const int i = s.windingIndex;
  s.windingPower[i] = engine::WindingPower(s.voltage[i], s.current[i]);
  s.totalSecondaryPower = engine::AddPower(s.totalSecondaryPower, s.windingPower[i]);
}

namespace {

// The design with its DC secondaries as the engine takes it, from the one
// record of the inputs: the method works their AC figures on the chosen core.
engine::DesignRequest CurrentRequest() { return RequestOfFile(DesignFileOfCurrentDesign()); }

}  // namespace

std::vector<engine::RectifierOutcome> CurrentRectifiers() {
  if (!HasDcSecondaries()) return {};
  return engine::WorkDesignOnCore(CurrentCore(), CurrentRequest()).rectifiers;
}

namespace {

// The method's passes for the DC secondaries, their AC figures and turns
// stored, and the design factors they give.
engine::DesignFactors SolveDcSecondaries() {
  DesignState& s = designState;
  const engine::DesignOnCore worked = engine::WorkDesignOnCore(CurrentCore(), CurrentRequest());
  std::vector<engine::Secondary> wound;
  for (int i = 2; i <= s.windingCount; ++i) {
    const auto k = static_cast<std::size_t>(i);
    if (worked.windings.size() == static_cast<std::size_t>(s.windingCount) &&
        s.rectifierCircuit[k] != kNoRectifier) {
      s.voltage[k] = worked.windings[k - 1].voltage;
      s.current[k] = worked.windings[k - 1].current;
    }
    s.rectifierTurns[k] = 0;
    wound.emplace_back(s.voltage[k], s.current[k]);
  }
  for (const engine::RectifierOutcome& rectifier : worked.rectifiers)
    s.rectifierTurns[rectifier.secondary + 2] = rectifier.turns.value_or(0);
  s.totalSecondaryPower = engine::TotalSecondaryPower(wound);
  return worked.factors;
}

}  // namespace

void ComputeDesignFactors() {
  DesignState& s = designState;
  const engine::DesignFactors f =
      HasDcSecondaries() ? SolveDcSecondaries() : engine::ComputeDesignFactors(SizingInputsOf(s));
  s.current[1] = f.primaryCurrent;
  s.bandPower = f.bandPower;
  s.powerBand = f.powerBand;
  s.Bm = f.Bm;
  s.currentDensity = f.currentDensity;
  s.windowFillFactor = f.windowFillFactor;
  s.stackingFactor = f.stackingFactor;
  s.requiredCoreProduct = f.requiredCoreProduct;
  console::ClearScreen();
}

void ComputeWindings() {
  DesignState& s = designState;
  ForEachWinding(1, s.windingCount, [&](int i) {
    const engine::Winding w = engine::ComputeWinding(s.voltage[i], s.current[i], s.frequency,
                                                     s.coreArea, s.Bm, s.currentDensity);
    s.turns[i] = w.turns;
    s.wireDiameter[i] = w.wireDiameter;
    // A DC secondary's turns are the method's: 2N for the centre tap.
    if (const std::optional<engine::DcLoad> load = DcLoadOf(i))
      s.turns[i] = (load->circuit == engine::RectifierCircuit::CentreTap ? 2 : 1) * s.rectifierTurns[i];
  });
}
