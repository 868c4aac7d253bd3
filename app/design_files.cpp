#include "app/design_files.h"

#include <string>
#include <string_view>

#include "cli/design_file_writer.h"
#include "screens/design/design_state.h"
#include "engine/catalogue.h"
#include "engine/core.h"
#include "engine/core_advice.h"
#include "engine/cp866.h"
#include "screens/report/report_file.h"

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
  s.windingCount = static_cast<int>(file.secondaries.size()) + 1;
  s.voltage[1] = file.primaryVoltage;
  for (std::size_t k = 0; k < file.secondaries.size(); ++k) {
    s.voltage[k + 2] = file.secondaries[k].voltage;
    s.current[k + 2] = file.secondaries[k].current;
    SetDcLoad(static_cast<int>(k) + 2, file.secondaries[k].dc);
  }
  s.diodeDrop = file.diodeDrop;
  s.bobbinThickness = file.bobbinThickness;
  s.layerInsulation = file.layerInsulation;
  s.windingInsulation = file.windingInsulation;
  for (std::size_t k = 0; k < file.realWireDiameters.size(); ++k)
    s.realWireDiameter[k + 1] = file.realWireDiameters[k];
}

CycleOffers OffersOfDesignFile(const DesignFile& file) {
  const engine::Core core = CoreOfFile(file);
  CycleOffers offers;
  offers.shape = core.shape;
  offers.catalogueRow = core.custom ? 0 : core.catalogueRow;
  offers.customCore = core.custom;
  offers.customCoreType = core.customType;
  offers.material = file.materialChoice;
  offers.realWireDiameters = file.realWireDiameters;
  return offers;
}

DesignFile DesignFileOfCurrentDesign() {
  const DesignState& s = designState;
  DesignFile file;
  if (!s.isCustomCore) {
    file.coreKind = CoreKind::Catalogue;
    file.catalogueRow = s.catalogueRow;
  } else {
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
    file.secondaries.push_back(load ? engine::DcSecondary(*load, s.frequency)
                                    : engine::Secondary(s.voltage[static_cast<std::size_t>(i)],
                                                        s.current[static_cast<std::size_t>(i)]));
  }
  file.diodeDrop = s.diodeDrop;
  file.placement = s.placementChecked;
  file.bobbinThickness = s.bobbinThickness;
  file.layerInsulation = s.layerInsulation;
  file.windingInsulation = s.windingInsulation;
  if (s.placementChecked)
    for (int i = 1; i <= s.windingCount; ++i)
      file.realWireDiameters.push_back(s.realWireDiameter[static_cast<std::size_t>(i)]);
  return file;
}

namespace {

// The reader's message in the screen's code page, which has no guillemets.
std::string ScreenText(std::string utf8) {
  for (const std::string_view mark : {"«", "»"})
    for (std::size_t at; (at = utf8.find(mark)) != std::string::npos;) utf8.replace(at, mark.size(), "\"");
  return cp866::FromUtf8(utf8);
}

}  // namespace

// The prompts keep each value in its range, but values together may make a
// figure the file's reader refuses, and a value typed may be longer as an
// offer than its field: such a file is not written, as vitkomer FILE would
// refuse it, and the box says why.
bool SaveCurrentDesignFile() {
  const std::vector<std::string> lines = DesignFileLines(DesignFileOfCurrentDesign());
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  const DesignFileResult readBack = ParseDesignFile(text, DesignFileUse::Screens);
  if (!readBack.file) {
    ShowDesignFileRefused(ScreenText(readBack.error.message));
    return false;
  }
  return SaveDesignFile(lines);
}
