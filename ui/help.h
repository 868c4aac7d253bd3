#pragma once
// Pages through help.txt from wherever the caller left the cursor, storing
// every key it reads in designState.lastKey.
void ShowHelp();
