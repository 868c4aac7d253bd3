#pragma once
// The winding data as a text table: a row per winding, then the totals.
#include <string>
#include <vector>

// The lines of the table for the computed design in the design state, CP866,
// without line ends; a line saying why when the figures cannot be formed.
std::vector<std::string> WindingTableLines();
