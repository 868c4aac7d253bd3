#pragma once
// A long table shown a screen at a time: the bottom row of every page and
// the paging with PgDn and PgUp, as the winding data and the winding sheet
// show them.
#include <string>
#include <string_view>
#include <vector>

// Ends each page at the screen's last row but one, with a bottom row that
// names the page (when there are several) and the keys, keys last; CP866.
void EndPages(std::vector<std::vector<std::string>>& pages, std::string_view keys);

// Shows the pages from the first; PgDn and PgUp page through them. True when
// an ordinary key ends it, false for another extended one; the key is left
// in designState.lastKey.
bool TurnPages(const std::vector<std::vector<std::string>>& pages);
