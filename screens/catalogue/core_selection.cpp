#include "screens/catalogue/core_selection.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "screens/catalogue/core_legend.h"
#include "screens/catalogue/custom_core.h"
#include "console/console.h"
#include "screens/design/design_state.h"
#include "engine/catalogue.h"
#include "engine/cp866.h"
#include "screens/ui/colours.h"
#include "screens/ui/frame.h"
#include "screens/ui/menu.h"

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

// The shapes that share catalogue pages: the Ш-shaped and the rod cores are
// both made of the laminated Ш plates.
enum class ShapeGroup { kLaminated, kArmoured, kRing };

constexpr ShapeGroup GroupOfShape(ShapeCode shape) {
  if (shape == kArmouredShape) return ShapeGroup::kArmoured;
  if (shape == kRingShape) return ShapeGroup::kRing;
  return ShapeGroup::kLaminated;  // kLaminatedShape, kRodShape
}

struct CataloguePage {
  ShapeGroup group;
  int firstRow;
  int lastRow;
  int itemCount;
  std::string_view header;
  int rowOffset;  // item number + rowOffset = catalogue row of a row item
};

using enum ShapeGroup;

// The pages of each group in the order the next items lead through them.
constexpr std::array<CataloguePage, 12> kPages{{
    {kLaminated, 1, 19, 20, kWindowHeader, 0},
    {kLaminated, 20, 37, 20, kWindowHeader, 18},
    {kLaminated, 38, 56, 21, kWindowHeader, 36},
    {kArmoured, 57, 75, 20, kWindowHeader, 56},
    {kArmoured, 76, 93, 20, kWindowHeader, 74},
    {kArmoured, 94, 111, 20, kWindowHeader, 92},
    {kArmoured, 112, 129, 20, kWindowHeader, 110},
    {kArmoured, 130, 147, 20, kWindowHeader, 128},
    {kArmoured, 148, 152, 7, kWindowHeader, 146},
    {kRing, 153, 171, 20, kRingHeader1, 152},
    {kRing, 172, 189, 20, kRingHeader2, 170},
    {kRing, 190, 193, 6, kRingHeader2, 188},
}};

// The index in kPages of the page that starts at firstRow, or kPages.size().
constexpr std::size_t PageStartingAt(int firstRow) {
  std::size_t i = 0;
  while (i < kPages.size() && kPages[i].firstRow != firstRow) ++i;
  return i;
}

// A group's first page has no back item, its last one the non-standard item
// instead of the next one.
constexpr bool IsFirstPageOfShape(int firstRow) {
  const std::size_t i = PageStartingAt(firstRow);
  return i < kPages.size() && (i == 0 || kPages[i - 1].group != kPages[i].group);
}

constexpr bool IsLastPageOfShape(int firstRow) {
  const std::size_t i = PageStartingAt(firstRow);
  return i < kPages.size() && (i + 1 == kPages.size() || kPages[i + 1].group != kPages[i].group);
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

// The ring pages are the catalogue's ring rows, which the engine names.
constexpr bool RingPagesAreTheRingRows() {
  for (const CataloguePage& p : kPages)
    if ((p.group == kRing) != engine::IsRingRow(p.firstRow) ||
        (p.group == kRing) != engine::IsRingRow(p.lastRow))
      return false;
  return true;
}
static_assert(RingPagesAreTheRingRows());

std::size_t FirstPageIndex(ShapeCode shape) {
  std::size_t i = 0;
  while (kPages[i].group != GroupOfShape(shape)) ++i;
  return i;
}

// The page and the item of the offered core among the pages of shape, or
// nothing when it is not on them.
struct PageItem {
  std::size_t page;
  int item;
};

std::optional<PageItem> OfferedItem(const CycleOffers* offers, ShapeCode shape) {
  if (offers == nullptr || offers->shape < 1 || GroupOfShape(offers->shape) != GroupOfShape(shape))
    return std::nullopt;
  const ShapeGroup group = GroupOfShape(shape);
  for (std::size_t i = FirstPageIndex(shape); i < kPages.size() && kPages[i].group == group; ++i) {
    const CataloguePage& p = kPages[i];
    if (offers->customCore) {
      if (IsLastPageOfShape(p.firstRow)) return PageItem{i, p.itemCount};
    } else if (offers->catalogueRow >= p.firstRow && offers->catalogueRow <= p.lastRow) {
      return PageItem{i, offers->catalogueRow - p.rowOffset};
    }
  }
  return std::nullopt;
}

void SelectCoreWith(const CycleOffers* offers);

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
    const engine::CatalogueEntry& entry = engine::coreCatalogue[static_cast<std::size_t>(row)];
    std::string item(entry.field(1));
    for (int f = 2; f <= 7; ++f) item += " ║ "_cp + std::string(entry.field(f));
    listMenu.items[++n] = item;
  }
  listMenu.items[n + 1] =
      std::string(IsLastPageOfShape(firstRow) ? kCustomItem : kNextItem);
  listMenu.width = 45;
  SetListMenuColours();
}

void SelectCore() { SelectCoreWith(nullptr); }

void SelectCoreOffering(const CycleOffers& offers) { SelectCoreWith(&offers); }

namespace {

void SelectCoreWith(const CycleOffers* offers) {
  UseColours(ColourRole::SelectionGround);
  BuildShapeMenu();
  UseColours(ColourRole::SelectionFrame);
  DrawFrame(1, 1, 80, 24);
  const ShapeCode shape = ListMenu(25, 8, 4, 2, " Выберите форму сердечника "_cp,
                                   offers != nullptr ? offers->shape : 1);
  designState.coreShape = shape;

  // Only the first page shown starts on the offered item; a page shown again
  // after paging starts on its first item, as always.
  const std::optional<PageItem> offered = OfferedItem(offers, shape);
  std::size_t page = offered ? offered->page : FirstPageIndex(shape);
  int firstItem = offered ? offered->item : 1;
  for (;;) {
    const CataloguePage& p = kPages[page];
    BuildCatalogueMenu(p.firstRow, p.lastRow);
    // The frame and legend take the colours the previous menu left in force.
    DrawFrame(1, 1, 80, 24);
    if (shape == kRingShape)
      DrawRingCoreLegend(4, 4);
    else
      DrawWindowCoreLegend(4, 4);
    const int item = ListMenu(31, 2, p.itemCount, 2, std::string(p.header), firstItem);
    firstItem = 1;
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
      const std::string typeOffer =
          offers != nullptr && offers->customCore ? offers->customCoreType : std::string();
      if (shape == kRingShape)
        EnterCustomRingCoreOffering(typeOffer);
      else
        EnterCustomCoreOffering(typeOffer);
    }
    break;
  }
  designState.catalogueRow += designState.pageRowOffset;
}

}  // namespace
