#pragma once
// The words and the layout of a rejected core's fault screen, from the core
// check's verdict: the screen draws them, and the command line prints the
// rows the screen shows. All texts are CP866.
#include <array>
#include <string>

#include "engine/core_check.h"

namespace base {

// The texts (CP866) of a fault screen, drawn from column 5: row 2 the heading
// followed by the figure, row 3 the note when there is one, then the
// requirement (row 3, or row 4 under a note).
struct CoreFaultText {
  std::string heading;
  std::string figure;
  std::string note;
  std::string requirement;
  std::string advice1;  // rows 8 and 9: what the user can do
  std::string advice2;
};
CoreFaultText FaultTextOf(const engine::CoreVerdict& verdict);

// True when every row of the fault screen ends inside its frame; a longer
// figure runs on into the next row, as FaultRows shows.
bool FaultRowsFit(const engine::CoreVerdict& verdict);

// Rows 2 and 3 of the fault screen inside its frame (columns 2..79),
// trimmed, CP866: the screen's own words for why the core is rejected, as
// the screen shows them even when a long figure runs on into the next row.
std::array<std::string, 2> FaultRows(const engine::CoreVerdict& verdict);

}  // namespace base
