/*
 * Converts the design record into what the engine takes: a request, a core and optional steel
 * data, each built afresh from the record without changing it. The core stays out of the request,
 * so one request can be tried on several cores.
 */
#include "base/design_record.h"

#include "engine/catalogue.h"
#include "engine/value_ranges.h"

engine::DesignRequest RequestOfFile(const DesignFile& file) {
  engine::DesignRequest request;
  request.material = file.materialChoice;
  request.Bm = file.Bm;
  request.frequency = file.frequency;
  request.laminationThickness = file.laminationThickness;
  request.primaryVoltage = file.primaryVoltage;
  request.currentDensity = file.currentDensity;
  request.rise = file.rise;
  request.secondaries = file.secondaries;
  // The values go in by position and the first three are all doubles, so a swapped pair would
  // still compile. Without the flag the request carries no placement, whatever the fields hold.
  if (file.placement)
    request.placement = engine::GivenPlacement{file.bobbinThickness, file.layerInsulation,
                                               file.windingInsulation, file.realWireDiameters,
                                               file.enamelGrade};
  request.steel = SteelDataOf(file);
  request.ambient = file.ambient;
  // A load beyond it has currents no design file holds.
  request.largestCurrent = engine::RangeOf(engine::RangedValue::SecondaryCurrent).high;
  return request;
}

engine::Core CoreOfFile(const DesignFile& file) {
  switch (file.coreKind) {
    case CoreKind::Window:
      return engine::CustomWindowCore(file.customCoreType, file.y, file.y1, file.b, file.h);
    case CoreKind::Ring:
      return engine::CustomRingCore(file.customCoreType, file.d, file.D, file.b);
    case CoreKind::Catalogue:
      break;
  }
  return engine::CatalogueCore(file.catalogueRow);
}

std::optional<engine::SteelData> SteelDataOf(const DesignFile& file) {
  // The loss point decides: without it the exponents and building factor are dropped, though they
  // always hold values.
  if (!file.steelLoss) return std::nullopt;
  return engine::SteelData{*file.steelLoss, file.frequencyExponent, file.fluxDensityExponent,
                           file.buildingFactor};
}

// Sets just the fields whose initializers are 0 but whose prompts offer something else; the others
// already start at their offers. The placement flag stays false and the secondaries empty, for the
// caller to fill.
DesignFile DesignFileOfOffers() {
  DesignFile file;
  file.frequency = engine::kStartFrequency;
  file.laminationThickness = engine::kStartLaminationThickness;
  file.primaryVoltage = engine::kStartPrimaryVoltage;
  file.bobbinThickness = engine::kStartBobbinThickness;
  file.layerInsulation = engine::kStartLayerInsulation;
  file.windingInsulation = engine::kStartWindingInsulation;
  return file;
}
