#pragma once
// "vitkomer sheet": the winding sheet of a design file, the page a winder
// takes to the bench.
#include <iosfwd>
#include <optional>
#include <string>

struct SheetOptions {
  std::string file;                // "" or "-": standard input
  std::optional<std::string> out;  // UTF-8 name of the CP866 file to write
  bool force = false;              // replace an existing file
  bool json = false;
};

// in: standard input, as LoadDesignFile reads it.
int RunSheet(const SheetOptions& options, std::istream* in, std::ostream& out, std::ostream& err);
