#pragma once
// Writing a report file and the causes of a failed read or write, as the
// save dialog and the command line tell them.
#include <string>
#include <string_view>
#include <vector>

#include "base/text_file.h"

// The names a save proposes: stem + number + ending.
struct SavedFileNames {
  std::string_view stem;
  std::string_view ending;
};
inline constexpr SavedFileNames kReportNames{"ravol", ".txt"};
// A design file's own ending, so that no one takes it for a report.
inline constexpr SavedFileNames kDesignFileNames{"trafo", ".vkm"};
// A winding sheet, CP866 text like a report.
inline constexpr SavedFileNames kWindingSheetNames{"karta", ".txt"};
// "ravol7.txt" for the report's names and 7.
std::string NumberedName(const SavedFileNames& names, int number);

// Writes the lines, each followed by lineEnd, as WriteReport does: whole or
// not at all, by the same IfExists rule; 0 or the system's error code.
int WriteTextLines(const std::string& name, const std::vector<std::string>& lines,
                   std::string_view lineEnd, base::IfExists ifExists);
// Writes the lines of a report (ReportLines of base/report_text.h), each
// ended by CR LF, under the CP866 name, whole or not at all; an entry of that
// name is replaced only with Replace, and with Refuse the write fails with
// EEXIST, also when the name is taken while the report is written. No screen
// is touched. 0 when the report reached the disk, otherwise the system's
// error code (errno).
int WriteReport(const std::string& name, const std::vector<std::string>& lines,
                base::IfExists ifExists);
// What was being done with a file when the system refused.
enum class FileUse { Reading, Writing };
// The cause of a failed read or write in plain Russian (CP866), for the
// system's error code (errno).
std::string FileFailureCause(int error, FileUse use);
// The cause of a failed write, for the error code WriteReport gave.
std::string WriteFailureCause(int error);
