#include "screens/report/winding_sheet_screen.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

#include "base/winding_sheet.h"
#include "console/console.h"
#include "engine/cp866.h"
#include "screens/design/design_state.h"
#include "screens/report/result_screens.h"
#include "screens/report/winding_data_screen.h"
#include "screens/ui/colours.h"

std::vector<std::string> CurrentWindingSheetLines() {
  const DesignState& s = designState;
  const std::optional<engine::GivenPlacement> given =
      s.placementChecked ? std::optional(CurrentGivenPlacement()) : std::nullopt;
  std::vector<engine::Secondary> secondaries;
  for (int i = 2; i <= s.windingCount; ++i) {
    secondaries.emplace_back();
    secondaries.back().dc = DcLoadOf(i);
  }
  const std::optional<WindingSheet> sheet =
      WindingSheetOf(CurrentCore(), CurrentComputedWindings(), secondaries, given, s.leads);
  return sheet ? WindingSheetLines(*sheet) : NoWindingSheetLines(CoreDesignation());
}

std::vector<std::vector<std::string>> WindingSheetPages() {
  const std::vector<std::string> lines = CurrentWindingSheetLines();
  const auto perPage = static_cast<std::size_t>(console::kRows - 1);
  std::vector<std::vector<std::string>> pages;
  for (std::size_t first = 0; first < lines.size(); first += perPage)
    pages.emplace_back(lines.begin() + static_cast<std::ptrdiff_t>(first),
                       lines.begin() + static_cast<std::ptrdiff_t>(std::min(first + perPage, lines.size())));
  // The bottom row ends before the last column, where a character would
  // scroll the screen.
  for (std::size_t p = 0; p < pages.size(); ++p) {
    pages[p].resize(perPage);
    const std::string where = pages.size() == 1 ? std::string()
                                                : "Стр. "_cp + std::to_string(p + 1) + " из "_cp +
                                                      std::to_string(pages.size()) + "   PgDn-дальше  PgUp-назад  "_cp;
    pages[p].push_back("  " + where + "Enter-записать в файл  Esc-возврат"_cp);
  }
  return pages;
}

bool ShowWindingSheet() {
  const std::vector<std::vector<std::string>> pages = WindingSheetPages();
  std::size_t page = 0;
  for (;;) {
    UseColours(ColourRole::ResultScreen);
    console::ClearScreen();
    for (std::size_t r = 0; r < pages[page].size(); ++r) {
      console::MoveCursor(1, static_cast<int>(r) + 1);
      console::WriteText(std::string_view(pages[page][r]).substr(0, console::kColumns - 1));
    }
    console::MoveCursor(80, 25);
    std::uint8_t& key = designState.lastKey;
    key = console::ReadKeyCode();
    if (key == console::kKeyEnter) return true;
    if (key != console::kKeyExtended) return false;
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
