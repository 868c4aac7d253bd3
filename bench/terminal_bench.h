#pragma once
// Runs a program in an 80x25 pseudo-terminal through a few keys and measures
// what a user and the terminal see: the program itself and dialog, the peer
// it is compared with, on the same terminal setup.
#include <cstddef>
#include <string>

// The bytes one step sent and the cells they changed on the terminal; of
// them, the line-drawing cells and the bytes that drew them (VtScreen's).
struct StepBytes {
  std::size_t bytes = 0;
  int changedCells = 0;
  std::size_t lineBytes = 0;
  int lineCells = 0;
};

// One run; a figure the run does not take stays negative.
struct TerminalFigures {
  double firstFrameMs = -1;
  StepBytes firstFrame;
  StepBytes down;
  StepBytes digit;
  double escToAnswerMs = -1;
  // The program's peak resident memory by its first frame.
  long peakRssKb = -1;
  // Empty when the run went as planned, else what went wrong.
  std::string failure;
};

// The program: title screen, shape menu (one Down, Esc to the exit
// question), frequency prompt (one digit), then ДА.
TerminalFigures MeasureProgram(const std::string& binary, const std::string& directory);
// `dialog --menu` with the program's shape items: one Down, then Esc, which
// ends it. An empty escDelay leaves ncurses its default wait after Esc.
TerminalFigures MeasureDialogMenu(const std::string& directory, const std::string& escDelay);
// `dialog --inputbox` with the program's frequency question: one digit, Esc.
TerminalFigures MeasureDialogInputbox(const std::string& directory);
