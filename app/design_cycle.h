#pragma once
// The program's control flow: start-up, the design cycle and its closing
// questions.
#include <cstdint>

// Start screens, defaults, then design cycles until the program ends.
void RunProgram();
// Steps 1 to 11 of one design, repeated from the core selection while the
// core is rejected; returns once the plain result screen is shown.
void RunDesignCycle();

void ShowCurrentResults();
void AskPlacementCheck();
void AskSaveReport();
[[noreturn]] void ShowFinalScreen();

bool IsYesKey(std::uint8_t code);
bool IsNoKey(std::uint8_t code);
