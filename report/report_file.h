#pragma once
// Saving the results as a CP866 text report.
#include <string>

void SaveReport();
void ChooseReportName();
