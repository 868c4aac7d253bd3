#pragma once
// Saving the results as a CP866 text report.
#include <string>

// Asks for a name, writes the report and says where it went; a report that
// could not be written is said so and the name is asked again.
void SaveReport();
// Leaves in reportFileName a name that is free or that the user agreed to
// replace.
void ChooseReportName();

// The name proposed, then typed: CP866, at most 12 characters.
extern std::string reportFileName;
