#pragma once
// Every variable that lives as long as the program, and where it is defined:
//
//   designState                   screens/design/design_state.cpp
//   listMenu, exitMenu            screens/ui/menu.cpp
//   reportFileName, reportNumber, screens/report/report_file.cpp
//   reportNumberText
//   the screen (TheScreen), the   console/console.cpp
//   key source, the write
//   observer
//
// They are the one design; the menu records a builder fills before each
// menu; the report name proposed or typed and the number proposed; the
// virtual 80x25 screen, where keys come from and the write hook of the tests.
//
// The signal handlers' flags and saved terminal modes (console/terminal.cpp)
// belong to the one open terminal, which sets and clears them itself, so they
// are not reset here. The catalogue, the legends and the flux density table
// are constant data, no state.

// Gives every variable above its value at start-up, before the first screen:
// a cleared design (the defaults are set by the program itself), empty menu
// records, no report name, a blank screen with no keyboard and no observer.
// The tests call it before each case, the bench before each session.
void ResetProgramState();
