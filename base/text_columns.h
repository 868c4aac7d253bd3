#pragma once
// The columns of the program's text tables, on the screens and on the
// command line alike: one rule for where a cell goes.
#include <span>
#include <string>

namespace base {

// The cells as one line, each right-aligned to the end of its column (the
// widths in order, in characters); an empty cell leaves its column blank, and
// a cell too long for its column moves right to keep one blank after the
// cell before it. Nothing is cut.
std::string RightAlignedLine(std::span<const int> widths, std::span<const std::string> cells);

}  // namespace base
