#pragma once
// The program started with arguments: the options and the commands that run
// a design from a file, with no terminal involved. Output is UTF-8 with LF.
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/design_file.h"

// What a command, the design file's reading or the screens say when memory
// runs out, exit code 1.
inline constexpr std::string_view kOutOfMemory = "vitkomer: не хватает памяти\n";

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

// True when the arguments are one design file to open on the screens: a
// single argument that is neither a command nor an option.
bool OpensDesignFileOnScreens(const std::vector<std::string>& args);
// That design file, read and parsed as calc reads it but for current_density,
// which no prompt takes, first thing in the process as RunCommandLine; a
// fault is told on descriptor 2 as "FILE:LINE: what is wrong" and gives no
// result.
std::optional<DesignFile> LoadDesignFileForScreens(const std::string& path);

