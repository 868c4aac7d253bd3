#pragma once
// Saving the results as a CP866 text report.
#include <string>
#include <vector>

#include "console/text_file.h"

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

// Writes the lines of a report (ReportLines of report/report_text.h), each
// ended by CR LF, under the CP866 name, whole or not at all; an entry of that
// name is replaced only with Replace, and with Refuse the write fails with
// EEXIST, also when the name is taken while the report is written. No screen
// is touched. 0 when the report reached the disk, otherwise the system's
// error code (errno).
int WriteReport(const std::string& name, const std::vector<std::string>& lines,
                console::IfExists ifExists);
// What was being done with a file when the system refused.
enum class FileUse { Reading, Writing };
// The cause of a failed read or write in plain Russian (CP866), for the
// system's error code (errno).
std::string FileFailureCause(int error, FileUse use);
// The cause of a failed write, for the error code WriteReport gave.
std::string WriteFailureCause(int error);

// The name proposed, then typed: CP866, at most 12 characters.
extern std::string reportFileName;

// Forgets the name and the number last proposed, as at start-up.
void ResetReportName();
