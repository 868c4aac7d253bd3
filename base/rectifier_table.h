#pragma once
// The rectifier table of the winding data: what each DC secondary gives at
// full load, for calc --windings and the screens' winding data alike.
#include <string>
#include <vector>

#include "engine/core_advice.h"

// The lines, CP866, after an empty one: a row per DC secondary with its
// figures at full load, then the notes; nothing without DC secondaries.
std::vector<std::string> RectifierTableLines(const std::vector<engine::RectifierOutcome>& rectifiers);
