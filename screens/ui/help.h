#pragma once
// Pages through help.txt from wherever the caller left the cursor, storing
// every key it reads in lastKey (the design cycle's last key, or a caller's
// own).
#include <cstdint>
#include <string>
#include <vector>

void ShowHelp(std::uint8_t& lastKey);

// Where the help viewer looks for its text; ShowHelp pages the first of
// these that opens.
// "help.txt" in the current directory, then the installed copy, if any.
std::vector<std::string> HelpFileCandidates();
// ShowHelp on the given CP866 file names, tried in order.
void ShowHelpFrom(const std::vector<std::string>& candidates, std::uint8_t& lastKey);
