/*
 * Holds the one design record shared by the stages, its starting values and the loop that keeps
 * its winding index in step.
 */
#include "app/design_state.h"

DesignState designState;

void SetDesignDefaults() {
  DesignState& s = designState;
  s.windingCount = 2;
  s.bobbinThickness = kStartBobbinThickness;
  s.layerInsulation = kStartLayerInsulation;
  s.windingInsulation = kStartWindingInsulation;
  s.y = s.y1 = s.b = s.h = s.d = s.D = 0;
  s.Bm = 1.5;
  s.frequency = 50;
  s.laminationThickness = 0.2;
  s.voltage[1] = 220;
  ForEachWinding(2, 99, [&s](int i) {
    s.voltage[i] = 0;
    s.current[i] = 0;
  });
}

// The shared windingIndex is itself the loop counter, so a body that changes it changes the loop.
// The last increment leaves it at last + 1, hence the final assignment.
void ForEachWinding(int first, int last, const std::function<void(int)>& body) {
  for (designState.windingIndex = first; designState.windingIndex <= last;
       ++designState.windingIndex)
    body(designState.windingIndex);
  designState.windingIndex = last;
}
