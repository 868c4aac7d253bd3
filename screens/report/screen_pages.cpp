#include "screens/report/screen_pages.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "console/console.h"
#include "engine/cp866.h"
#include "screens/design/design_state.h"
#include "screens/ui/colours.h"

void EndPages(std::vector<std::vector<std::string>>& pages, std::string_view keys) {
  // The bottom row names the page and the keys; it ends before the last
  // column, where a character would scroll the screen.
  for (std::size_t p = 0; p < pages.size(); ++p) {
    pages[p].resize(console::kRows - 1);
    const std::string where = pages.size() == 1 ? std::string()
                                                : "Стр. "_cp + std::to_string(p + 1) + " из "_cp +
                                                      std::to_string(pages.size()) + "   PgDn-дальше  PgUp-назад  "_cp;
    pages[p].push_back("  " + where + std::string(keys));
  }
}

bool TurnPages(const std::vector<std::vector<std::string>>& pages) {
  std::size_t page = 0;
  for (;;) {
    UseColours(ColourRole::ResultScreen);
    console::ClearScreen();
    for (std::size_t r = 0; r < pages[page].size(); ++r) {
      console::MoveCursor(1, static_cast<int>(r) + 1);
      // A row cut at the screen's width, so that none wraps onto the next.
      console::WriteText(std::string_view(pages[page][r]).substr(0, console::kColumns - 1));
    }
    console::MoveCursor(80, 25);
    std::uint8_t& key = designState.lastKey;
    key = console::ReadKeyCode();
    if (key != console::kKeyExtended) return true;
    key = console::ReadKeyCode();
    if (key == console::kScanPgDn) {
      page = std::min(page + 1, pages.size() - 1);
    } else if (key == console::kScanPgUp) {
      page = page == 0 ? 0 : page - 1;
    } else {
      return false;
    }
  }
}
