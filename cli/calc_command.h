#pragma once
// "vitkomer calc": one design from a design file, printed as its report.
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

struct CalcOptions {
  std::string file;                   // "" or "-": standard input
  std::optional<std::string> report;  // UTF-8 name of a report file to write
  bool force = false;                 // replace an existing report file
  bool json = false;
  bool windings = false;              // the winding data table after the report
  // The winding data and the fill of the secondaries wound with their turns
  // for full load; the report keeps the design's own turns.
  bool fullLoad = false;
};

// in: standard input, as LoadDesignFile reads it.
int RunCalc(const CalcOptions& options, std::istream* in, std::ostream& out, std::ostream& err);
