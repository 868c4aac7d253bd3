#pragma once
// The plain and the wide result screens, and the text naming the core.
#include <array>
#include <string>

std::string CoreDesignation();
void ShowResults();
void ShowPlacementResults();

// The pieces the screens and the report share, so that the two never show
// different tables. All texts are CP866.

// The three summary lines without their left margin (the screen indents
// them by two spaces, the report by one).
std::array<std::string, 3> SummaryLines();
// The header lines of the five-column and the nine-column table.
std::array<std::string, 4> PlainTableHeader();
std::array<std::string, 5> WideTableHeader();
// The table row of winding i.
std::string PlainWindingRow(int i);
std::string WideWindingRow(int i);
// The total fill line without its leading spaces (eight on the screen,
// fourteen in the report).
std::string TotalFillLine();
