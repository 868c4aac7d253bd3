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

// Writes lines as the save question writes a report (CP866, CR LF) under a
// UTF-8 name, an existing file replaced only with force; what names the file
// in the messages ("отчета"). kExitSuccess or kExitWriteFailed, told on err.
int WriteCp866File(const std::string& utf8Name, bool force, const std::vector<std::string>& lines,
                   const std::string& what, std::ostream& err);
