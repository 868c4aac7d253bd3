/*
 * Builds a table line from left to right, padding each cell up to its column's end.
 */
#include "base/text_columns.h"

#include <algorithm>
#include <cstddef>

namespace base {

std::string RightAlignedLine(std::span<const int> widths, std::span<const std::string> cells) {
  std::string line;
  std::size_t end = 0;
  for (std::size_t c = 0; c < widths.size() && c < cells.size(); ++c) {
    end += static_cast<std::size_t>(widths[c]);
    const std::string& cell = cells[c];
    if (cell.empty()) continue;
    const std::size_t least = line.empty() ? 0 : line.size() + 1;
    // Widths 4 and 4 with "ab" and "123456": the second cell would start at 2, but least is 5.
    const std::size_t start = std::max(end > cell.size() ? end - cell.size() : 0, least);
    line.append(start - line.size(), ' ');
    line += cell;
  }
  return line;
}

}  // namespace base
