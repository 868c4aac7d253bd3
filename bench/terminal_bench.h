#pragma once
#include <cstddef>
#include <string>

struct TerminalFigures {
  std::size_t firstFrameBytes = 0;
  std::size_t downBytes = 0;
  std::size_t digitBytes = 0;
  double firstFrameMs = 0;
  double escToConfirmationMs = 0;
  long peakRssKb = 0;
  int exitCode = -1;
};

// Runs the binary in an 80x25 pseudo-terminal through one short session.
bool MeasureTerminal(const std::string& binary, const std::string& directory, TerminalFigures& out);
