#pragma once
// Double-line boxes, and the one way the program ends.

// Thrown by QuitProgram and caught in main, which restores the terminal and
// returns the code; tests catch it to look at the screen left behind. Not
// derived from std::exception so that no handler swallows it by accident.
struct ProgramEnd {
  int exitCode = 0;
};

// Draws a box from the top-left (x1, y1) to the bottom-right (x2, y2) corner,
// inclusive, in the current colours, blanking its inside. The cursor is left
// just after the bottom-right corner.
void DrawFrame(int x1, int y1, int x2, int y2);

// Clears the screen to light grey on black and ends the program with code 0.
[[noreturn]] void QuitProgram();
