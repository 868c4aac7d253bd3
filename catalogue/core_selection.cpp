#include "catalogue/core_selection.h"

#include <array>
#include <string>
#include <string_view>

#include "app/design_state.h"
#include "catalogue/catalogue.h"
#include "catalogue/custom_core.h"
#include "console/console.h"
#include "console/cp866.h"
#include "ui/frame.h"
#include "ui/menu.h"

namespace {

constexpr std::array<std::string_view, 4> kShapeItems{
    "         Ш-образный        "_cpv,
    " стержневой (Г-образный)   "_cpv,
    "   броневой (ленточный)    "_cpv,
    "  кольцевой (ленточный)    "_cpv,
};

// Navigation items are as long as a row item; the back item repeats the
// column separators so the columns stay visible on its line.
constexpr std::string_view kBackItem = "  НАЗАД...  ║..  ║..    ║..   ║..    ║..   "_cpv;
constexpr std::string_view kNextItem = "  ДАЛЬШЕ...                                "_cpv;
constexpr std::string_view kCustomItem = "  НЕСТАНДАРТНЫЙ СЕРДЕЧНИК...               "_cpv;

// Column headers, written over the top edge of a page so that each ╦ meets a
// separator of the rows below. The ring rows up to 171 are laid out wider in
// b and narrower in h than the later ones.
constexpr std::string_view kWindowHeader = "═y═══╦══y1══╦══b═╦══h═══╦══L══╦═══H══╦══kk"_cpv;
constexpr std::string_view kRingHeader1 = "═d═══╦═══D══╦══b═══╦═h══╦══L══╦═══H══╦══kk"_cpv;
constexpr std::string_view kRingHeader2 = "═d═══╦═══D══╦══b═╦══h═══╦══L══╦═══H══╦══kk "_cpv;

struct CataloguePage {
  int shapes;  // 1 for shapes 1 and 2, 3 for the armoured, 4 for the ring shape
  int firstRow;
  int lastRow;
  int itemCount;
  std::string_view header;
  int rowOffset;  // item number + rowOffset = catalogue row of a row item
};

constexpr std::array<CataloguePage, 12> kPages{{
    {1, 1, 19, 20, kWindowHeader, 0},
    {1, 20, 37, 20, kWindowHeader, 18},
    {1, 38, 56, 21, kWindowHeader, 36},
    {3, 57, 75, 20, kWindowHeader, 56},
    {3, 76, 93, 20, kWindowHeader, 74},
    {3, 94, 111, 20, kWindowHeader, 92},
    {3, 112, 129, 20, kWindowHeader, 110},
    {3, 130, 147, 20, kWindowHeader, 128},
    {3, 148, 152, 7, kWindowHeader, 146},
    {4, 153, 171, 20, kRingHeader1, 152},
    {4, 172, 189, 20, kRingHeader2, 170},
    {4, 190, 193, 6, kRingHeader2, 188},
}};

constexpr bool IsFirstPageOfShape(int firstRow) {
  return firstRow == 1 || firstRow == 57 || firstRow == 153;
}

constexpr bool IsLastPageOfShape(int firstRow) {
  return firstRow == 38 || firstRow == 148 || firstRow == 190;
}

// The table must agree with what BuildCatalogueMenu puts on each page.
constexpr bool PagesAreConsistent() {
  for (std::size_t i = 0; i < kPages.size(); ++i) {
    const CataloguePage& p = kPages[i];
    const int back = IsFirstPageOfShape(p.firstRow) ? 0 : 1;
    if (p.itemCount != back + (p.lastRow - p.firstRow + 1) + 1) return false;
    if (p.itemCount > 21) return false;
    if (back + 1 + p.rowOffset != p.firstRow) return false;  // first row item
    if (i + 1 < kPages.size() && kPages[i + 1].firstRow != p.lastRow + 1) return false;
  }
  return true;
}
static_assert(PagesAreConsistent());

std::size_t FirstPageIndex(int shape) {
  const int shapes = shape <= 2 ? 1 : shape;
  std::size_t i = 0;
  while (kPages[i].shapes != shapes) ++i;
  return i;
}

}  // namespace

void BuildShapeMenu() {
  console::ClearScreen();
  for (std::size_t i = 0; i < kShapeItems.size(); ++i)
    listMenu.items[i + 1] = std::string(kShapeItems[i]);
  listMenu.width = static_cast<int>(kShapeItems[0].size());
  SetListMenuColours();
}

void BuildCatalogueMenu(int firstRow, int lastRow) {
  int n = 0;
  if (!IsFirstPageOfShape(firstRow)) listMenu.items[++n] = std::string(kBackItem);
  for (int row = firstRow; row <= lastRow; ++row) {
    const CatalogueEntry& entry = coreCatalogue[row];
    std::string item(entry.field(1));
    for (int f = 2; f <= 7; ++f) item += " ║ "_cp + std::string(entry.field(f));
    listMenu.items[++n] = item;
  }
  listMenu.items[n + 1] =
      std::string(IsLastPageOfShape(firstRow) ? kCustomItem : kNextItem);
  listMenu.width = 45;
  SetListMenuColours();
}

void SelectCore() {
  console::SetBackground(console::kBlack);
  BuildShapeMenu();
  console::SetForeground(console::kLightRed);
  console::SetBackground(console::kBlack);
  DrawFrame(1, 1, 80, 24);
  const int shape = ListMenu(25, 8, 4, 2, " Выберите форму сердечника "_cp);
  designState.coreShape = shape;

  std::size_t page = FirstPageIndex(shape);
  for (;;) {
    const CataloguePage& p = kPages[page];
    BuildCatalogueMenu(p.firstRow, p.lastRow);
    // The frame and legend take the colours the previous menu left in force.
    DrawFrame(1, 1, 80, 24);
    if (shape == 4)
      DrawRingCoreLegend(4, 4);
    else
      DrawWindowCoreLegend(4, 4);
    const int item = ListMenu(31, 2, p.itemCount, 2, std::string(p.header));
    designState.catalogueRow = item;
    designState.pageRowOffset = p.rowOffset;

    if (item == p.itemCount && !IsLastPageOfShape(p.firstRow)) {
      ++page;
      continue;
    }
    if (item == 1 && !IsFirstPageOfShape(p.firstRow)) {
      --page;
      continue;
    }
    if (item == p.itemCount) {
      if (shape == 4)
        EnterCustomRingCore();
      else
        EnterCustomCore();
    }
    break;
  }
  designState.catalogueRow += designState.pageRowOffset;
}
