#pragma once
// What the commands share below them: the exit codes (base/exit_codes.h)
// and the design file read and parsed, with the fault told on the error stream.
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "base/design_file.h"
#include "base/exit_codes.h"
#include "cli/printable_figures.h"


// Reads and parses the design file at path: for "" or "-" standard input,
// in when given, else descriptor 0. A fault gets its "FILE:LINE: what is
// wrong" line on err and no result.
std::optional<DesignFile> LoadDesignFile(const std::string& path, DesignFileUse use,
                                         std::istream* in, std::ostream& err);

// After LoadDesignFile, before the command prints anything: whether it can
// print every figure of the file read from path, with what the check worked
// in worked. A fault gets its "FILE:LINE: what is wrong" line on err, as
// LoadDesignFile's faults do.
bool CheckFigures(const std::string& path, const DesignFile& file, DesignFileUse use, CheckedFigures& worked,
                  std::ostream& err);

// What the file's design should make a user think twice about, though it
// reads well: UTF-8 texts, one line each, none for most files. At a
// frequency above the steel table's, its flux density.
std::vector<std::string> DesignWarnings(const DesignFile& file);
// Each warning on err as one line "vitkomer: предупреждение: ...".
void TellWarnings(const std::vector<std::string>& warnings, std::ostream& err);
