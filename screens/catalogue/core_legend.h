#pragma once
// The legends beside the catalogue pages: what each column of a window core
// and of a ring core stands for.
#include <array>
#include <string_view>

// Lines 1..12 and 1..8 at indices 0..11 and 0..7.
extern const std::array<std::string_view, 12> windowCoreLegend;
extern const std::array<std::string_view, 8> ringCoreLegend;

// Writes the legend lines at (x, y), (x, y + 1), ... in the colours in force.
void DrawWindowCoreLegend(int x, int y);
void DrawRingCoreLegend(int x, int y);
