/*
 * Builds the winding sheet from the design state, cuts it into pages and shows them. The three
 * functions are layered, each calling the one before, and the state is read anew on each call.
 * Writing the file is left to the caller.
 */
#include "screens/report/winding_sheet_screen.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "base/winding_sheet.h"
#include "console/console.h"
#include "engine/cp866.h"
#include "screens/design/design_state.h"
#include "screens/report/result_screens.h"
#include "screens/report/screen_pages.h"
#include "screens/report/winding_data_screen.h"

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
  // One row less than the screen, because EndPages cuts a page there and adds the key row.
  const auto perPage = static_cast<std::size_t>(console::kRows - 1);
  std::vector<std::vector<std::string>> pages;
  for (std::size_t first = 0; first < lines.size(); first += perPage)
    pages.emplace_back(lines.begin() + static_cast<std::ptrdiff_t>(first),
                       lines.begin() + static_cast<std::ptrdiff_t>(std::min(first + perPage, lines.size())));
  EndPages(pages, "Enter-записать в файл  Esc-возврат"_cpv);
  return pages;
}

bool ShowWindingSheet() {
  // TurnPages must run first, as it sets lastKey; its false for an extended key keeps a scan code
  // from being taken for Enter.
  return TurnPages(WindingSheetPages()) && designState.lastKey == console::kKeyEnter;
}
