#pragma once
// The program's exit codes, one table for the commands and the screens alike
// (the README's and both manual pages' lists of exit statuses follow it). A
// signal that ends the program gives 128 + its number, as the shell counts.
inline constexpr int kExitSuccess = 0;
// A report file refused or not written, standard output not written, or
// memory run out in a command, which then prints nothing.
inline constexpr int kExitWriteFailed = 1;
// A usage error or a bad design file, told as FILE:LINE: what is wrong.
inline constexpr int kExitBadInput = 2;
inline constexpr int kExitCoreRejected = 3;
// calc: the placement check finds that the windings do not fit the window.
inline constexpr int kExitWindingsDoNotFit = 4;
// The screens find no terminal they can run on.
inline constexpr int kExitNoTerminal = 5;
// The screens fail by a fault of the program itself or run out of memory,
// told on standard error once the terminal is given back.
inline constexpr int kExitProgramFault = 6;
