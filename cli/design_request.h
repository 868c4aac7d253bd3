#pragma once
// A design file as the engine's request: everything of the design but its
// core, for the commands that try the windings on other cores or loads.
#include "cli/design_file.h"
#include "engine/core_advice.h"

// With the file's placement inputs when it gives any; a wire diameter left
// out is the offer of its prompt.
engine::DesignRequest RequestOfFile(const DesignFile& file);
