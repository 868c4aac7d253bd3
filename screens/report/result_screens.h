#pragma once
// The plain and the wide result screens, drawn from the design state in the
// words of report/report_text.h.
#include <string>

#include "base/report_text.h"

// The design state's core as the result screen names it.
std::string CoreDesignation();
// The design state's results as the result screens and the report show them.
Results CurrentResults();

void ShowResults();
void ShowPlacementResults();
// The keys of the final screen on row 25, in the result screens' colours,
// when the results leave that row blank; the cursor is left where it was.
void ShowFinalScreenKeys();
