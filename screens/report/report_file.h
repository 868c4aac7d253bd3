#pragma once
// Saving the results as a CP866 text report, and the design as a design
// file, through one dialog.
#include <string>
#include <vector>

#include "base/report_writing.h"

// Asks for a name, writes the report and says where it went. After a failed
// write the box names the cause; the user then gives another name or, with
// Esc, gives up: false, and nothing was saved.
bool SaveReport();
// Leaves in reportFileName a name that is free or that the user agreed to
// replace; true for the latter.
bool ChooseReportName();
// Saves the lines of a design file (UTF-8, each ended by LF) through the same
// dialog, proposing the first free "trafoN.vkm"; false when the user gave up.
bool SaveDesignFile(const std::vector<std::string>& utf8Lines);
// Saves the lines of a winding sheet (CP866, each ended by CR LF, as a
// report) through the same dialog, proposing the first free "kartaN.txt";
// false when the user gave up.
bool SaveWindingSheet(const std::vector<std::string>& lines);
// The failure box of the same dialog for a design file that would not read
// back: the reason (CP866) on as many rows as it needs, then one whole key.
void ShowDesignFileRefused(const std::string& reason);

// The name proposed, then typed: CP866, at most 12 characters.
extern std::string reportFileName;

// Forgets the name and the number last proposed, as at start-up.
void ResetReportName();
