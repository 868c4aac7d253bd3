/*
 * Copies the electrical, placement and steel inputs of a design file into the request the engine
 * works on, leaving the core out.
 */
#include "cli/design_request.h"

engine::DesignRequest RequestOfFile(const DesignFile& file) {
  engine::DesignRequest request;
  request.material = file.materialChoice;
  request.Bm = file.Bm;
  request.frequency = file.frequency;
  request.laminationThickness = file.laminationThickness;
  request.primaryVoltage = file.primaryVoltage;
  request.currentDensity = file.currentDensity;
  for (const Secondary& secondary : file.secondaries)
    request.secondaries.push_back({secondary.voltage, secondary.current});
  // Without placement inputs the request's placement stays empty, which is different from a
  // placement whose list of wire diameters is empty.
  if (file.placement)
    request.placement = engine::GivenPlacement{file.bobbinThickness, file.layerInsulation,
                                               file.windingInsulation, file.realWireDiameters};
  request.steel = SteelDataOf(file);
  request.ambient = file.ambient;
  return request;
}
