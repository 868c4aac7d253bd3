/*
 * Copies the inputs of a design file into the shared design state. The defaults are set first and
 * the file's values stored over them, so whatever the file leaves out keeps its default.
 */
#include "app/design_file_start.h"

#include "design/design_state.h"
#include "engine/catalogue.h"
#include "engine/core.h"

void TakeDesignFile(const DesignFile& file) {
  DesignState& s = designState;
  SetDesignDefaults();
  const engine::Core core = CoreOfFile(file);
  s.coreShape = core.shape;
  s.isCustomCore = core.custom;
  s.catalogueRow = core.custom ? 0 : core.catalogueRow;
  s.customCoreType = core.customType;
  StoreCore(core);
  s.materialChoice = file.materialChoice;
  if (file.materialChoice == engine::kOtherMaterial) s.Bm = file.Bm;
  s.frequency = file.frequency;
  s.laminationThickness = file.laminationThickness;
  // The primary is winding 1 and is not among the secondaries: two secondaries give three
  // windings, with secondaries[0] stored as winding 2.
  s.windingCount = static_cast<int>(file.secondaries.size()) + 1;
  s.voltage[1] = file.primaryVoltage;
  for (std::size_t k = 0; k < file.secondaries.size(); ++k) {
    s.voltage[k + 2] = file.secondaries[k].voltage;
    s.current[k + 2] = file.secondaries[k].current;
  }
  s.bobbinThickness = file.bobbinThickness;
  s.layerInsulation = file.layerInsulation;
  s.windingInsulation = file.windingInsulation;
  for (std::size_t k = 0; k < file.realWireDiameters.size(); ++k)
    s.realWireDiameter[k + 1] = file.realWireDiameters[k];
}
