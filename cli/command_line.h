#pragma once
// The program started with arguments: the options and the commands that run
// a design from a file, with no terminal involved. Output is UTF-8 with LF.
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

// args are the arguments after the program name, at least one. The design
// file of standard input is read from in.
int RunCommandLine(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                   std::ostream& err);
// The same as the process runs it, first thing in the process (it opens the
// standard descriptors that are closed): standard input read from descriptor 0, so
// a read error is not taken for the end of the file, what is printed written
// to descriptor 1, a failed write being a failed command, and faults written
// to descriptor 2 as they come.
int RunCommandLine(const std::vector<std::string>& args);

// Reads and parses the design file at path: for "" or "-" standard input,
// in when given, else descriptor 0. A fault gets its "FILE:LINE: what is
// wrong" line on err and no result.
std::optional<DesignFile> LoadDesignFile(const std::string& path, DesignFileUse use,
                                         std::istream* in, std::ostream& err);
