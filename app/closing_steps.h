#pragma once
#include <vector>
// The questions after the results and the final screen.

// The wide result screen once the placement check has run, else the plain one.
void ShowCurrentResults();
void AskPlacementCheck();
// The same, the placement check offering these real wire diameters.
void AskPlacementCheckOffering(const std::vector<double>& realWireDiameters);
void AskSaveReport();
// The final screen: the results and its keys, F1 the help, F2 the winding
// data, F4 saves the design as a design file; returns when the user asks for
// a new design with F3.
void ShowFinalScreen();
