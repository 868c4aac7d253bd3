#pragma once
// The winding sheet of the design on the screen (base/winding_sheet.h), in
// the colours of the result screens, and its saving.
#include <string>
#include <vector>

// The sheet of the design state: as placed when the placement check ran,
// else by the start values. CP866, without line ends.
std::vector<std::string> CurrentWindingSheetLines();
// Its pages: 24 rows of the sheet, then the row naming the page and the keys.
std::vector<std::vector<std::string>> WindingSheetPages();
// Shows the pages from the first; PgDn and PgUp page through them, Enter
// returns true (the user asks to save the sheet), any other key false,
// leaving the screen to the caller.
bool ShowWindingSheet();
