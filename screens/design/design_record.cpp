/*
 * Translates between the design file's record and the shared design state, in both directions, and
 * picks out what the sizing needs. Loading first resets the state to its defaults and then lays
 * the file's values over them. The two directions mirror each other, so a field or condition
 * changed in one needs the same change in the other.
 */
#include "screens/design/design_record.h"

#include <cstddef>

#include "screens/design/design_state.h"
#include "engine/core.h"
#include "engine/core_advice.h"

void TakeDesignFile(const DesignFile& file) {
  DesignState& s = designState;
  // Must come first, as it would overwrite the dimensions, voltages and rectifiers set below.
  SetDesignDefaults();
  const engine::Core core = CoreOfFile(file);
  s.coreShape = core.shape;
  s.isCustomCore = core.custom;
  s.catalogueRow = core.custom ? 0 : core.catalogueRow;
  s.customCoreType = core.customType;
  // Stores only the dimensions, their text and the cross-section; shape, custom flag, row and type
  // name are therefore set separately above.
  StoreCore(core);
  s.materialChoice = file.materialChoice;
  // For the other materials Bm stays at the default set above.
  if (file.materialChoice == engine::kOtherMaterial) s.Bm = file.Bm;
  s.frequency = file.frequency;
  s.laminationThickness = file.laminationThickness;
  s.windingCount = static_cast<int>(file.secondaries.size()) + 1;
  s.voltage[1] = file.primaryVoltage;
  for (std::size_t k = 0; k < file.secondaries.size(); ++k) {
    // The file counts secondaries from 0 and the state from winding 2: three secondaries make four
    // windings, and secondaries[0] goes to element 2.
    s.voltage[k + 2] = file.secondaries[k].voltage;
    s.current[k + 2] = file.secondaries[k].current;
    SetDcLoad(static_cast<int>(k) + 2, file.secondaries[k].dc);
  }
  // On a ring the bobbin of a file with placement keys is its wrap.
  if (core.shape == kRingShape && file.placement) {
    s.wrapThickness = file.bobbinThickness;
  } else {
    s.bobbinThickness = file.bobbinThickness;
  }
  s.enamelGrade = file.enamelGrade;
  s.leads = file.leads;
  s.diodeDrop = file.diodeDrop;
  s.layerInsulation = file.layerInsulation;
  s.windingInsulation = file.windingInsulation;
  for (std::size_t k = 0; k < file.realWireDiameters.size(); ++k)
    s.realWireDiameter[k + 1] = file.realWireDiameters[k];
}

DesignFile DesignFileOfCurrentDesign() {
  const DesignState& s = designState;
  DesignFile file;
  if (!s.isCustomCore) {
    file.coreKind = CoreKind::Catalogue;
    file.catalogueRow = s.catalogueRow;
  } else {
    // Any typed core that is not a ring is saved as a window core.
    file.coreKind = s.coreShape == kRingShape ? CoreKind::Ring : CoreKind::Window;
    file.customCoreType = s.customCoreType;
    file.y = s.y;
    file.y1 = s.y1;
    file.b = s.b;
    file.h = s.h;
    file.d = s.d;
    file.D = s.D;
  }
  file.materialChoice = s.materialChoice;
  file.Bm = s.Bm;
  file.frequency = s.frequency;
  file.laminationThickness = s.laminationThickness;
  file.primaryVoltage = s.voltage[1];
  for (int i = 2; i <= s.windingCount; ++i) {
    const std::optional<engine::DcLoad> load = DcLoadOf(i);
    // A rectifier winding is worked out afresh from its DC load, not from the AC figures in
    // voltage and current.
    file.secondaries.push_back(load ? engine::DcSecondary(*load, s.frequency)
                                    : engine::Secondary(s.voltage[static_cast<std::size_t>(i)],
                                                        s.current[static_cast<std::size_t>(i)]));
  }
  file.diodeDrop = s.diodeDrop;
  file.placement = s.placementChecked;
  // The same condition as in TakeDesignFile decides which thickness the one file field stands for;
  // if they differed, a reloaded ring would get its wrap as its bobbin.
  file.bobbinThickness = s.coreShape == kRingShape && s.placementChecked ? s.wrapThickness : s.bobbinThickness;
  file.enamelGrade = s.enamelGrade;
  file.leads = s.leads;
  file.layerInsulation = s.layerInsulation;
  file.windingInsulation = s.windingInsulation;
  if (s.placementChecked)
    for (int i = 1; i <= s.windingCount; ++i)
      file.realWireDiameters.push_back(s.realWireDiameter[static_cast<std::size_t>(i)]);
  return file;
}


engine::DesignInputs SizingInputsOf(const DesignState& s) {
  engine::DesignInputs inputs;
  inputs.material = s.materialChoice;
  inputs.Bm = s.Bm;
  inputs.frequency = s.frequency;
  inputs.laminationThickness = s.laminationThickness;
  inputs.primaryVoltage = s.voltage[1];
  inputs.totalSecondaryPower = s.totalSecondaryPower;
  inputs.powerBand = s.powerBand;
  return inputs;
}
