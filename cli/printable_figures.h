#pragma once
// Whether a command can print every figure of a design file's design: each a
// finite number, a rejected core's rows inside the fault screen's frame and
// calc's lines of a width a terminal can show. Each command checks what it
// prints before it prints any of it.
#include <optional>
#include <vector>

#include "base/design_file.h"
#include "cli/file_design.h"
#include "engine/capacity.h"
#include "engine/core_advice.h"

// What the check worked on the way, so that a command works it once: the
// file's own design (nothing without a core), for cores the design on every
// catalogue core, row 1 first, and for capacity the designs its search
// worked by load, with the file's own turns.
struct CheckedFigures {
  std::optional<FileDesign> design;
  std::vector<engine::DesignOnCore> catalogue;
  engine::WorkedLoads loads;
};

// Nothing when the command of use can print every figure of the file, with
// what it worked in worked when given; else the line whose value makes a
// figure beyond the bounds, and why. A primary of no whole turn is refused
// at the core's line.
std::optional<DesignFileError> FiguresFault(const DesignFile& file, DesignFileUse use,
                                            CheckedFigures* worked = nullptr);
