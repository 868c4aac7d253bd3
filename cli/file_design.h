#pragma once
// The design of a design file as the commands work it from the file's inputs.
#include <optional>
#include <vector>

#include "base/design_file.h"
#include "base/report_text.h"
#include "engine/core.h"
#include "engine/core_advice.h"
#include "engine/core_check.h"
#include "engine/design.h"
#include "engine/heat.h"
#include "engine/placement.h"
#include "engine/winding_data.h"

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
  // The placement inputs laid on the core, window or ring: whole layers, and
  // a ring's fill of its hole.
  std::optional<engine::LaidWindings> laid;
  // For a core that passes: the design as the adviser works it on the core,
  // with its winding data (nothing without window height for the bobbin),
  // and the core's mass, with steel data its loss, the efficiency and the rise.
  engine::DesignOnCore worked;
  engine::HeatFigures heat;
};

// The design factors: no core changes them, but one sizes them for a rise.
engine::DesignFactors FactorsOfFile(const DesignFile& file);
FileDesign DesignOfFile(const DesignFile& file);
FileDesign DesignOfFile(const DesignFile& file, const engine::DesignFactors& factors);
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
// The core's mass, loss, efficiency and rise of a design whose core passed,
// as the adviser works them; the mass alone where the windings have no
// figures (no window height for the bobbin); with fullLoadTurns those of the
// secondaries wound with their turns for full load.
engine::HeatFigures HeatOf(const DesignFile& file, const FileDesign& design, bool fullLoadTurns = false);
