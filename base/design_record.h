#pragma once
// The one record of a design's inputs: what the design file holds, what F4
// writes and what the screens' design state is built from and back into;
// the engine takes it as its request and core.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/core.h"
#include "engine/core_advice.h"
#include "engine/design.h"
#include "engine/heat.h"
#include "engine/placement.h"

enum class CoreKind { Catalogue, Window, Ring };

// The keys of the file, in the order of their table.
enum class DesignKey {
  Core, Window, Ring, Steel, Bm, Frequency, Lamination, Primary, Secondary,
  Bobbin, Wire, Layer, Insulation, CurrentDensity,
  Loss, Grade, LossExponents, BuildingFactor, Ambient, Rise, Enamel, Leads, Diode,
};

// One line of a value as written.
struct DesignFileLine {
  int line = 0;
  DesignKey key = DesignKey::Core;
  std::string name;           // of the key
  std::string value;          // as written
  std::size_t secondary = 0;  // the secondary's place among them, for a secondary
};

// The inputs as the file gives them, absent keys already replaced by the
// first offer of their prompt. Texts are CP866.
struct DesignFile {
  CoreKind coreKind = CoreKind::Catalogue;
  int catalogueRow = 0;
  std::string customCoreType;
  double y = 0, y1 = 0, b = 0, h = 0;  // window core, mm
  double d = 0, D = 0;                 // ring core, mm; b is its height
  int materialChoice = 1;              // 4: the flux density is given
  double Bm = 0;
  double frequency = 0;
  double laminationThickness = 0;
  double primaryVoltage = 0;
  std::vector<engine::Secondary> secondaries;
  std::optional<double> currentDensity;  // A/mm², for every winding instead of the power's
  // K: the current density instead sized for this rise over the ambient on the core.
  std::optional<double> rise;
  // With any placement key the placement check runs; realWireDiameters is
  // empty when the file leaves them to the offers of the prompts. On a ring
  // bobbinThickness is the wrap round the core.
  bool placement = false;
  double bobbinThickness = 0;
  std::vector<double> realWireDiameters;
  double layerInsulation = 0;
  double windingInsulation = 0;
  int enamelGrade = engine::kStartEnamelGrade;  // of the real diameters
  // mm, each end's lead of a winding, for the winding sheet's wire lengths.
  double leads = engine::kStartLeadLength;
  // The steel's loss at one point, from loss or grade; without it the design
  // has no core loss, efficiency or temperature rise.
  std::optional<engine::SteelLossPoint> steelLoss;
  std::string grade;  // as written, when grade gave the point
  double frequencyExponent = engine::kStartFrequencyExponent;
  double fluxDensityExponent = engine::kStartFluxDensityExponent;
  double buildingFactor = engine::kStartBuildingFactor;
  double ambient = engine::kStartAmbient;  // °C
  // V, one conducting diode's forward drop, for every secondary that feeds
  // a rectifier (engine::Secondary::dc).
  double diodeDrop = engine::kStartDiodeDrop;
  // Where each value was written, in the file's order, for the messages
  // about it; the line of the core, 0 without one.
  std::vector<DesignFileLine> lines;
  int coreLine = 0;
};

// A design file as the engine's request: everything of the design but its
// core, for the commands that try the windings on other cores or loads. With
// the file's placement inputs when it gives any; a wire diameter left out is
// the offer of its prompt.
engine::DesignRequest RequestOfFile(const DesignFile& file);
engine::Core CoreOfFile(const DesignFile& file);
// The steel data of the file, nothing without loss or grade.
std::optional<engine::SteelData> SteelDataOf(const DesignFile& file);
// The inputs of a file that gives no key but its secondaries: the first
// offer of every prompt.
DesignFile DesignFileOfOffers();
