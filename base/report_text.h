#pragma once
// The text of a design's results, as the result screens show it and the
// report file holds it: one copy of the rules, from a record of the results,
// so that the screens, the save question and the command line never write
// different tables. All texts are CP866.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/rectifier.h"

// One winding's row.
struct ResultRow {
  double voltage = 0;           // V
  double current = 0;           // A
  double turns = 0;             // –, shown as whole turns
  double wireDiameter = 0;      // mm, computed
  double realWireDiameter = 0;  // mm, after the placement check
  double layerCount = 0;        // –, after the placement check
  double fill = 0;              // %, after the placement check
};

// A secondary that feeds a rectifier, named on a line under the table: the
// table holds its AC figures.
struct RectifierNote {
  int winding = 0;  // 2 the first secondary
  engine::DcLoad load;
  // N, where the centre tap's 2N turns take their tap; nothing when no
  // number of turns reaches the DC voltage.
  std::optional<double> turns;
};

struct Results {
  std::string coreDesignation;
  double Bm = 0;              // T
  double currentDensity = 0;  // A/mm²
  std::vector<ResultRow> windings;  // winding 1, the primary, first
  bool placementChecked = false;    // the wide table, with the fill
  // A ring's placement: the fill is of the hole, the layers are whole.
  bool ringHole = false;
  double totalFill = 0;             // %
  std::vector<RectifierNote> rectifiers;  // none for a design of AC secondaries alone
};

// The three summary lines without their left margin (the screen indents
// them by two spaces, the report by one).
std::array<std::string, 3> SummaryLines(const Results& results);
// The header lines of the five-column and the nine-column table.
std::array<std::string, 4> PlainTableHeader();
std::array<std::string, 5> WideTableHeader();
// The table row of winding i (1 the primary).
std::string PlainWindingRow(int i, const ResultRow& row);
std::string WideWindingRow(int i, const ResultRow& row);
// The total fill line without its leading spaces (eight on the screen,
// fourteen in the report).
std::string TotalFillLine(double totalFill);
// A ring's: the total fill of its hole and its limit.
std::string HoleFillLine(double holeFill);
// The total line of the wide table, of the window or the hole.
std::string TotalLine(const Results& results);

// The line under the table for a DC secondary, without its leading space.
std::string RectifierNoteLine(const RectifierNote& note);

// The lines of the report file, without line ends.
std::vector<std::string> ReportLines(const Results& results);
