#pragma once
// What the commands share below them: the exit codes and the design file
// read and parsed, with the fault told on the error stream.
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "cli/design_file.h"

// Exit codes of the commands.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitWriteFailed = 1;
inline constexpr int kExitBadInput = 2;
inline constexpr int kExitCoreRejected = 3;
// calc: the placement check finds that the windings do not fit the window.
inline constexpr int kExitWindingsDoNotFit = 4;

// Reads and parses the design file at path: for "" or "-" standard input,
// in when given, else descriptor 0. A fault gets its "FILE:LINE: what is
// wrong" line on err and no result.
std::optional<DesignFile> LoadDesignFile(const std::string& path, DesignFileUse use,
                                         std::istream* in, std::ostream& err);

// What the file's design should make a user think twice about, though it
// reads well: UTF-8 texts, one line each, none for most files. At a
// frequency above the steel table's, its flux density.
std::vector<std::string> DesignWarnings(const DesignFile& file);
// Each warning on err as one line "vitkomer: предупреждение: ...".
void TellWarnings(const std::vector<std::string>& warnings, std::ostream& err);
