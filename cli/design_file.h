#pragma once
// The design file: one "key = value" a line, UTF-8, "#" starts a comment.
// It holds what the prompts of one design cycle would ask, and a value is
// taken only when its prompt would take it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core.h"
#include "engine/core_advice.h"
#include "engine/core_check.h"
#include "engine/design.h"
#include "engine/heat.h"
#include "engine/capacity.h"
#include "engine/placement.h"
#include "engine/winding_data.h"
#include "base/report_text.h"

enum class CoreKind { Catalogue, Window, Ring };

// The engine's records of the file's design, as a design cycle with these
// inputs would compute them: the core, the design factors and the core's
// verdict; for a core that passes, the windings (primary first) and, when the
// file asks for it, the placement inputs and the window fill.
struct FileDesign {
  engine::Core core;
  engine::DesignFactors factors;
  engine::CoreVerdict verdict;
  std::vector<engine::ComputedWinding> windings;
  std::optional<engine::PlacementInputs> placement;
  std::optional<engine::WindowFill> fill;
  // For a core that passes: the design as the adviser works it on the core,
  // with its winding data (nothing without window height for the bobbin),
  // and the core's mass, with steel data its loss, the efficiency and the rise.
  engine::DesignOnCore worked;
  engine::HeatFigures heat;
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
  // empty when the file leaves them to the offers of the prompts.
  bool placement = false;
  double bobbinThickness = 0;
  std::vector<double> realWireDiameters;
  double layerInsulation = 0;
  double windingInsulation = 0;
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
  // The design of the file's core as the range check worked it, so that a
  // command works it once; nothing without a core.
  std::optional<FileDesign> design;
  // For cores: the design on every catalogue core, row 1 first, with the
  // file's own turns, as the range check worked it; empty when it did not.
  std::vector<engine::DesignOnCore> catalogueDesigns;
  // For capacity: the designs the range check's search worked, by load, with
  // the file's own turns; a search of the file's core with other limits
  // works none of them again.
  engine::WorkedLoads capacityLoads;
};

// All read every line by the same rules; they differ only in the core and
// in what the secondaries mean.
enum class DesignFileUse {
  Calc,      // one core is required and checked
  Cores,     // every catalogue core is tried: a core line may be left out, and one given is
             // checked like calc's and then left aside
  Capacity,  // as calc; the secondaries give the shares of the load, so they need power
  Screens,   // as calc, for the prompts' offers; current_density and rise are refused, for the screens
             // size by the method's own current density and no prompt takes another
};

struct DesignFileError {
  int line = 0;  // 0 when the file as a whole is at fault
  std::string message;  // UTF-8
};

struct DesignFileResult {
  std::optional<DesignFile> file;
  DesignFileError error;  // meaningful when file is empty
};

DesignFileResult ParseDesignFile(std::string_view utf8Text, DesignFileUse use);

// The catalogue row whose designation, as the result screen writes it, is
// the given UTF-8 text; 0 when there is none.
int CatalogueRowOfDesignation(std::string_view utf8Designation);
// The UTF-8 designation of catalogue row 1..193, as the result screen
// writes it; empty for any other row.
std::string DesignationOfCatalogueRow(int row);
// The design file's name of a rectifier circuit: bridge, centretap or halfwave.
std::string_view CircuitKeyword(engine::RectifierCircuit circuit);
// The UTF-8 name of steel 1..3 as the material menu writes it.
const std::string& SteelName(int materialChoice);

// A design file as the engine's request: everything of the design but its
// core, for the commands that try the windings on other cores or loads. With
// the file's placement inputs when it gives any; a wire diameter left out is
// the offer of its prompt.
engine::DesignRequest RequestOfFile(const DesignFile& file);
engine::Core CoreOfFile(const DesignFile& file);
// The design factors: no core changes them, but one sizes them for a rise.
engine::DesignFactors FactorsOfFile(const DesignFile& file);
FileDesign DesignOfFile(const DesignFile& file);
FileDesign DesignOfFile(const DesignFile& file, const engine::DesignFactors& factors);
// The design the range check handed on with the file, else worked now.
FileDesign CheckedDesignOf(const DesignFile& file);
// The secondaries' total power as the design wound them, VA: a DC
// secondary's is its winding's rating, U0·I_rms.
double SecondaryPowerOf(const FileDesign& design);
// The results as the result screens and the report show them.
Results ResultsOf(const FileDesign& design);
// The design rewound with its turns for full load.
engine::DesignOnCore FullLoadDesignOf(const DesignFile& file, const FileDesign& design);
// The heat figures of a design worked on its core: the mass alone where it has none.
engine::HeatFigures HeatOfWorked(const engine::DesignOnCore& worked, const FileDesign& design);
// What the winding data needs of a design whose core passed, the copper at
// the temperature the design's winding data took it at.
engine::WindingDataInputs WindingDataInputsOf(const FileDesign& design);
// The steel data of the file, nothing without loss or grade.
std::optional<engine::SteelData> SteelDataOf(const DesignFile& file);
// The core's mass, loss, efficiency and rise of a design whose core passed,
// as the adviser works them; the mass alone where the windings have no
// figures (no window height for the bobbin); with fullLoadTurns those of the
// secondaries wound with their turns for full load.
engine::HeatFigures HeatOf(const DesignFile& file, const FileDesign& design, bool fullLoadTurns = false);
