#pragma once
// The winding data as a text table: a row per winding, then the totals.
#include <optional>
#include <string>
#include <vector>

#include "engine/winding_data.h"

// The lines of the table, CP866, without line ends; a line saying why when
// the figures cannot be formed (no data).
std::vector<std::string> WindingTableLines(const std::optional<engine::WindingData>& data);
