#include "screens/design/sizing.h"

#include "console/console.h"
#include "screens/design/design_record.h"
#include "screens/design/design_state.h"
#include "engine/core.h"
#include "engine/design.h"

void ReadCoreGeometry() {
  engine::Core core = CurrentCore();
  if (!core.custom) core = engine::ReadCatalogueRow(core);
  core.area = engine::CoreArea(core);
  StoreCore(core);
}

void AddWindingPower() {
  DesignState& s = designState;
  const int i = s.windingIndex;
  s.windingPower[i] = engine::WindingPower(s.voltage[i], s.current[i]);
  s.totalSecondaryPower = engine::AddPower(s.totalSecondaryPower, s.windingPower[i]);
}

void ComputeDesignFactors() {
  DesignState& s = designState;
  const engine::DesignFactors f = engine::ComputeDesignFactors(SizingInputsOf(s));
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
  });
}
