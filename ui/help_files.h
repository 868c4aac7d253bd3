#pragma once
// Where the help viewer looks for its text; ShowHelp pages the first of
// these that opens.
#include <string>
#include <vector>

// "help.txt" in the current directory, then the installed copy, if any.
std::vector<std::string> HelpFileCandidates();
// ShowHelp on the given CP866 file names, tried in order.
void ShowHelpFrom(const std::vector<std::string>& candidates);
