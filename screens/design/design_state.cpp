/*
 * Holds the program's one design state and the helpers that reset it, loop over its windings and
 * convert its core and DC loads to and from the engine's records. Apart from the reset, they copy
 * selected fields only, so callers must set the rest themselves.
 */
#include "screens/design/design_state.h"

#include "engine/placement.h"

DesignState designState;

void SetDesignDefaults() {
  DesignState& s = designState;
  s.windingCount = engine::kStartWindingCount;
  s.bobbinThickness = kStartBobbinThickness;
  s.layerInsulation = kStartLayerInsulation;
  s.windingInsulation = kStartWindingInsulation;
  s.wrapThickness = engine::kStartWrapThickness;
  s.enamelGrade = engine::kStartEnamelGrade;
  s.leads = engine::kStartLeadLength;
  s.y = s.y1 = s.b = s.h = s.d = s.D = 0;
  s.Bm = engine::kStartBm;
  s.frequency = engine::kStartFrequency;
  s.laminationThickness = engine::kStartLaminationThickness;
  s.voltage[1] = engine::kStartPrimaryVoltage;
  // Clears up to the most windings possible, not just the current count, so that a winding added
  // later starts from 0.
  ForEachWinding(2, engine::kMostWindings, [&](int i) {
    s.voltage[i] = 0;
    s.current[i] = 0;
  });
  s.rectifierCircuit.fill(kNoRectifier);
  s.capacitance.fill(engine::kStartCapacitance);
  s.diodeDrop = engine::kStartDiodeDrop;
}

std::optional<engine::DcLoad> DcLoadOf(int i) {
  const DesignState& s = designState;
  const auto k = static_cast<std::size_t>(i);
  if (s.rectifierCircuit[k] == kNoRectifier) return std::nullopt;
  engine::DcLoad load;
  // The stored circuit is one above the engine's value, which keeps 0 free for an AC winding: a
  // stored 2 becomes circuit 1.
  load.circuit = static_cast<engine::RectifierCircuit>(s.rectifierCircuit[k] - 1);
  load.voltage = s.dcVoltage[k];
  load.current = s.dcCurrent[k];
  load.capacitance = s.capacitance[k];
  load.diodeDrop = s.diodeDrop;
  return load;
}

void SetDcLoad(int i, const std::optional<engine::DcLoad>& load) {
  DesignState& s = designState;
  const auto k = static_cast<std::size_t>(i);
  if (!load) {
    // Only the circuit is cleared; the DC figures stay and DcLoadOf ignores them.
    s.rectifierCircuit[k] = kNoRectifier;
    return;
  }
  // The load's diode drop is not stored here, since one value in the state serves every rectifier.
  s.rectifierCircuit[k] = static_cast<int>(load->circuit) + 1;
  s.dcVoltage[k] = load->voltage;
  s.dcCurrent[k] = load->current;
  s.capacitance[k] = load->capacitance;
}

bool HasDcSecondaries() {
  const DesignState& s = designState;
  for (int i = 2; i <= s.windingCount; ++i)
    if (s.rectifierCircuit[static_cast<std::size_t>(i)] != kNoRectifier) return true;
  return false;
}

void ForEachWinding(int first, int last, const std::function<void(int)>& body) {
  // The shared field is the loop counter itself, so a body that runs another ForEachWinding would
  // disturb this loop.
  for (designState.windingIndex = first; designState.windingIndex <= last;
       ++designState.windingIndex)
    body(designState.windingIndex);
  // After a run from 2 to 4 the counter stands at 5 and is put back to 4.
  designState.windingIndex = last;
}

engine::Core CurrentCore() {
  const DesignState& s = designState;
  engine::Core core;
  core.shape = static_cast<ShapeCode>(s.coreShape);
  core.custom = s.isCustomCore;
  core.catalogueRow = s.catalogueRow;
  core.customType = s.customCoreType;
  core.firstDimensionText = s.firstDimensionText;
  core.y = s.y;
  core.y1 = s.y1;
  core.b = s.b;
  core.h = s.h;
  core.D = s.D;
  core.d = s.d;
  // The area is copied as last stored, not worked out from the dimensions.
  core.area = s.coreArea;
  return core;
}

void StoreCore(const engine::Core& core) {
  DesignState& s = designState;
  s.firstDimensionText = core.firstDimensionText;
  s.y = core.y;
  s.y1 = core.y1;
  s.b = core.b;
  s.h = core.h;
  s.D = core.D;
  s.d = core.d;
  s.coreArea = core.area;
}
