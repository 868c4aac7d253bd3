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
  ForEachWinding(2, engine::kMostWindings, [&](int i) {
    s.voltage[i] = 0;
    s.current[i] = 0;
  });
}

void ForEachWinding(int first, int last, const std::function<void(int)>& body) {
  for (designState.windingIndex = first; designState.windingIndex <= last;
       ++designState.windingIndex)
    body(designState.windingIndex);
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
