#pragma once
// The questions after the results and the final screen.

// The wide result screen once the placement check has run, else the plain one.
void ShowCurrentResults();
void AskPlacementCheck();
void AskSaveReport();
[[noreturn]] void ShowFinalScreen();
