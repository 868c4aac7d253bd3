#pragma once
// The plain and the wide result screens, and the text naming the core.
#include <string>

std::string CoreDesignation();
void ShowResults();
void ShowPlacementResults();
