#include "screens/catalogue/core_selection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "screens/design/design_state.h"
#include "engine/catalogue.h"
#include "console/console.h"
#include "engine/cp866.h"
#include "support/harness.h"
#include "screens/ui/menu.h"

namespace {

using harness::Down;
using harness::Enter;
using harness::Outcome;
using harness::PgDn;
using harness::Up;

const char* kWindow = "═y═══╦══y1══╦══b═╦══h═══╦══L══╦═══H══╦══kk═";
const char* kRing1 = "═d═══╦═══D══╦══b═══╦═h══╦══L══╦═══H══╦══kk═";
const char* kRing2 = "═d═══╦═══D══╦══b═╦══h═══╦══L══╦═══H══╦══kk ";

// What each shape offers, told apart from the program's page table: the
// families whose rows it shows, and how many rows each of its pages holds.
struct ShapeOffer {
  int shape;
  std::vector<std::string> families;
  std::vector<int> rowsPerPage;
};

const ShapeOffer kOffers[] = {
    {1, {"ШВ", "ША", "Ш"}, {19, 18, 19}},
    {2, {"ШВ", "ША", "Ш"}, {19, 18, 19}},
    {3, {"ШЛ", "ШЛО", "ШЛМ"}, {19, 18, 18, 18, 18, 5}},
    {4, {"ОЛ"}, {19, 18, 4}},
};

bool OffersRow(const ShapeOffer& offer, int row) {
  const std::string family = cp866::ToUtf8(engine::familyOfRow(row));
  return std::find(offer.families.begin(), offer.families.end(), family) != offer.families.end();
}

// A catalogue page as the user finds it: its rows, its item count and the
// row offset that turns an item number into a catalogue row. Pages after the
// first start with the back item; every page ends with the next item or, on
// the last one, the non-standard item.
struct Page {
  int shape, page, firstRow, lastRow, count, offset;
  bool last;
  const char* header;
};

std::vector<Page> PagesOf(const ShapeOffer& offer) {
  int row = 1;
  while (!OffersRow(offer, row)) ++row;
  std::vector<Page> pages;
  const int total = static_cast<int>(offer.rowsPerPage.size());
  for (int page = 1; page <= total; ++page) {
    const int rows = offer.rowsPerPage[static_cast<std::size_t>(page - 1)];
    const int firstItem = page == 1 ? 1 : 2;
    // The ring rows up to 171 set b wider and h narrower than the later ones.
    const char* header = offer.shape != kRingShape ? kWindow : page == 1 ? kRing1 : kRing2;
    pages.push_back({offer.shape, page, row, row + rows - 1, firstItem + rows, row - firstItem,
                     page == total, header});
    row += rows;
  }
  return pages;
}

std::vector<Page> AllPages() {
  std::vector<Page> pages;
  for (const ShapeOffer& offer : kOffers)
    for (const Page& page : PagesOf(offer)) pages.push_back(page);
  return pages;
}

int PageCount(int shape) { return static_cast<int>(kOffers[shape - 1].rowsPerPage.size()); }

// Together the pages of a shape show every row of its families, each once,
// in catalogue order, and no other row.
TEST(CatalogueOffer, PagesCoverTheRowsOfTheShapesFamilies) {
  for (const ShapeOffer& offer : kOffers) {
    SCOPED_TRACE(offer.shape);
    const std::vector<Page> pages = PagesOf(offer);
    for (int row = 1; row <= 193; ++row) {
      int shown = 0;
      for (const Page& page : pages) shown += row >= page.firstRow && row <= page.lastRow;
      EXPECT_EQ(shown, OffersRow(offer, row) ? 1 : 0) << "row " << row;
    }
  }
}

const char* kBack = "  НАЗАД...  ║..  ║..    ║..   ║..    ║..   ";
const char* kNext = "  ДАЛЬШЕ...                                ";
const char* kCustom = "  НЕСТАНДАРТНЫЙ СЕРДЕЧНИК...               ";

std::string RowItem(int row) {
  std::string text;
  for (int f = 1; f <= 7; ++f)
    text += (f > 1 ? " ║ " : "") + cp866::ToUtf8(engine::coreCatalogue[static_cast<std::size_t>(row)].field(f));
  return text;
}

class CoreSelection : public harness::ScreenTest {
 protected:
  // Keys that choose the shape and step forward to the given page.
  void GoToPage(int shape, int page) {
    for (int i = 1; i < shape; ++i) Press({Down});
    Press({Enter});
    for (int i = 1; i < page; ++i) Press({PgDn, Enter});
  }

  std::string Item(int number) const { return Text(33, 2 + number, 43); }

  std::vector<console::Cell> AllCells() const {
    std::vector<console::Cell> cells;
    for (int r = 1; r <= 25; ++r)
      for (int c = 1; c <= 80; ++c) cells.push_back(CellAt(c, r));
    return cells;
  }
};

TEST_F(CoreSelection, ShapeMenuScreen) {
  console::SetBackground(console::kMagenta);
  console::ClearScreen();
  EXPECT_EQ(Run(SelectCore), Outcome::ScriptEnded);
  // The screen is cleared on black first, so the row below the frame is
  // black too; item 1 is highlighted.
  const std::string side = "║" + std::string(78, ' ') + "║";
  const std::string frame(80, 'r');
  ExpectRegion(1, 1,
               {
                   "╔══════════════════════════════════════════════════════════════════════════════╗",
                   side, side, side, side, side, side,
                   "║                       ╔═ Выберите форму сердечника ═╗                        ║",
                   "║                       ║          Ш-образный         ║                        ║",
                   "║                       ║  стержневой (Г-образный)    ║                        ║",
                   "║                       ║    броневой (ленточный)     ║                        ║",
                   "║                       ║   кольцевой (ленточный)     ║                        ║",
                   "║                       ╚═════════════════════════════╝                        ║",
                   side, side, side, side, side, side, side, side, side, side,
                   "╚══════════════════════════════════════════════════════════════════════════════╝",
                   "",
               },
               {
                   frame, frame, frame, frame, frame, frame, frame,
                   "rrrrrrrrrrrrrrrrrrrrrrrrfffffffffffffffffffffffffffffffrrrrrrrrrrrrrrrrrrrrrrrrr",
                   "rrrrrrrrrrrrrrrrrrrrrrrrffsssssssssssssssssssssssssssffrrrrrrrrrrrrrrrrrrrrrrrrr",
                   "rrrrrrrrrrrrrrrrrrrrrrrrffiiiiiiiiiiiiiiiiiiiiiiiiiiiffrrrrrrrrrrrrrrrrrrrrrrrrr",
                   "rrrrrrrrrrrrrrrrrrrrrrrrffiiiiiiiiiiiiiiiiiiiiiiiiiiiffrrrrrrrrrrrrrrrrrrrrrrrrr",
                   "rrrrrrrrrrrrrrrrrrrrrrrrffiiiiiiiiiiiiiiiiiiiiiiiiiiiffrrrrrrrrrrrrrrrrrrrrrrrrr",
                   "rrrrrrrrrrrrrrrrrrrrrrrrfffffffffffffffffffffffffffffffrrrrrrrrrrrrrrrrrrrrrrrrr",
                   frame, frame, frame, frame, frame, frame, frame, frame, frame, frame, frame,
                   std::string(80, '.'),
               },
               {
                   {'r', console::kLightRed, console::kBlack},   // the screen's frame
                   {'f', console::kWhite, console::kBlue},       // menu frame and title
                   {'i', console::kLightGrey, console::kBlue},   // items
                   {'s', console::kWhite, console::kCyan},       // the selected item
                   {'.', console::kLightGrey, console::kBlack},  // the cleared screen
               });
}

// The last page of the armoured cores: the legend beside the box, the back
// and non-standard items around the rows.
TEST_F(CoreSelection, PageScreen) {
  GoToPage(3, 6);
  EXPECT_EQ(Run(SelectCore), Outcome::ScriptEnded);
  // The frame and the legend in the colours the shape menu left in force; the
  // highlight bar ends with the first item's text; the row below the frame
  // stays as the shape menu's cleared screen left it.
  const std::string side = "║" + std::string(78, ' ') + "║";
  const std::string plain(80, 'p');
  const std::string box = "ppppppppppppppppppppppppppppppfffffffffffffffffffffffffffffffffffffffffffffffffp";
  const std::string item = "ppppppppppppppppppppppppppppppffiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiffffp";
  ExpectRegion(1, 1,
               {
                   "╔══════════════════════════════════════════════════════════════════════════════╗",
                   "║                             ╔══y═══╦══y1══╦══b═╦══h═══╦══L══╦═══H══╦══kk════╗║",
                   "║                             ║   НАЗАД...  ║..  ║..    ║..   ║..    ║..      ║║",
                   "║      [F1] - ПОМОЩЬ          ║ --20 ║   40 ║ 12 ║   36 ║  64 ║   56 ║ 12,7   ║║",
                   "║  ВЫБЕРИТЕ ЛИНЕЙНЫЕ РАЗМЕРЫ  ║ --25 ║   25 ║ 15 ║   45 ║  80 ║   70 ║   16   ║║",
                   "║      СЕРДЕЧНИКА ,где :      ║ --25 ║   32 ║ 15 ║   45 ║  80 ║   70 ║   16   ║║",
                   "║  y  - ширина активной       ║ --25 ║   40 ║ 15 ║   45 ║  80 ║   70 ║   16   ║║",
                   "║       части сердечника (мм) ║ --25 ║   50 ║ 15 ║   45 ║  80 ║   70 ║   16   ║║",
                   "║  H  - высота сердечника (мм)║   НЕСТАНДАРТНЫЙ СЕРДЕЧНИК...                  ║║",
                   "║  y1 - толщина сердечника(мм)╚═══════════════════════════════════════════════╝║",
                   "║  L  - ширина сердечника (мм)                                                 ║",
                   "║  h  - высота окна (мм)                                                       ║",
                   "║  b  - ширина окна (мм)                                                       ║",
                   "║  kk - средняя длина пути                                                     ║",
                   "║       магнитной линии (см)                                                   ║",
                   side, side, side, side, side, side, side, side,
                   "╚══════════════════════════════════════════════════════════════════════════════╝",
                   "",
               },
               {
                   plain,
                   box,
                   "ppppppppppppppppppppppppppppppffsssssssssssssssssssssssssssssssssssssssssssffffp",
                   item, item, item, item, item, item,
                   box,
                   plain, plain, plain, plain, plain, plain, plain, plain, plain, plain, plain, plain,
                   plain, plain,
                   std::string(80, '.'),
               },
               {
                   {'p', console::kLightGrey, console::kBlue},   // the screen's frame, the legend
                   {'f', console::kWhite, console::kBlue},       // menu frame and header
                   {'i', console::kLightGrey, console::kBlue},   // items
                   {'s', console::kWhite, console::kCyan},       // the selected item
                   {'.', console::kLightGrey, console::kBlack},  // the cleared screen
               });
}

TEST_F(CoreSelection, RingPageShowsTheRingLegend) {
  GoToPage(4, 1);
  EXPECT_EQ(Run(SelectCore), Outcome::ScriptEnded);
  ExpectRows(3, {
      "║                             ║ ОЛ10 ║   16 ║    4 ║    ║     ║      ║    4   ║║",
      "║     [F1] - ПОМОЩЬ           ║ --10 ║   16 ║    5 ║    ║     ║      ║    4   ║║",
      "║  ВЫБЕРИТЕ ЛИНЕЙНЫЕ РАЗМЕРЫ  ║ --10 ║   16 ║  6,5 ║    ║     ║      ║    4   ║║",
      "║      СЕРДЕЧНИКА ,где :      ║ --10 ║   16 ║    8 ║    ║     ║      ║    4   ║║",
      "║  d - внутренний диаметр(мм) ║ --12 ║   20 ║    5 ║    ║     ║      ║    5   ║║",
      "║  D - внешний диаметр (мм)   ║ --12 ║   20 ║  6,5 ║    ║     ║      ║    5   ║║",
      "║  b - высота кольца (мм)     ║ --12 ║   20 ║    8 ║    ║     ║      ║    5   ║║",
      "║  kk- средняя длина пути     ║ --12 ║   20 ║   10 ║    ║     ║      ║    5   ║║",
      "║      магнитной линии (см)   ║ --16 ║   26 ║  6,5 ║    ║     ║      ║  6,5   ║║",
      "║                             ║ --16 ║   26 ║    8 ║    ║     ║      ║  6,5   ║║",
  });
}

// Every page in the order the next items lead through: its items, its size,
// and the header whose ╦ stand exactly over the separators of its rows.
TEST_F(CoreSelection, EveryPageOfEveryShape) {
  for (const Page& p : AllPages()) {
    SetUp();
    GoToPage(p.shape, p.page);
    ASSERT_EQ(Run(SelectCore), Outcome::ScriptEnded);
    SCOPED_TRACE("shape " + std::to_string(p.shape) + " page " + std::to_string(p.page));

    const bool first = p.page == 1;
    const bool last = p.last;
    if (!first) {
      EXPECT_EQ(Item(1), kBack);
    }
    for (int row = p.firstRow; row <= p.lastRow; ++row)
      EXPECT_EQ(Item(row - p.offset), RowItem(row)) << "row " << row;
    EXPECT_EQ(Item(p.count), last ? kCustom : kNext);
    EXPECT_EQ(Text(31, 3 + p.count, 1), "╚") << "box ends below item " << p.count;

    const std::string header = Text(33, 2, 43);
    for (int number = 1; number <= p.count; ++number) {
      const std::string item = Item(number);
      if (item == kNext || item == kCustom) continue;
      // These rows carry wider b or h texts and stand out of the columns.
      const int row = number + p.offset;
      if (item != kBack && (row <= 2 || (row >= 105 && row <= 112) || (row >= 117 && row <= 120)))
        continue;
      for (int c = 0; c < 43; ++c) {
        const bool separator = Text(33 + c, 2 + number, 1) == "║";
        const bool tee = Text(33 + c, 2, 1) == "╦";
        if (item != kBack) {
          EXPECT_EQ(separator, tee) << "item " << number << " offset " << c;
        } else if (separator) {
          EXPECT_TRUE(tee) << "back item offset " << c;
        }
      }
    }
    EXPECT_EQ(header, p.header);
  }
}

// Choosing the first and the last row item of every page gives the row shown.
TEST_F(CoreSelection, ChosenItemGivesItsCatalogueRow) {
  for (const Page& p : AllPages()) {
    const int firstItem = p.page == 1 ? 1 : 2;
    for (const auto& [item, row] : {std::pair{firstItem, p.firstRow}, {p.count - 1, p.lastRow}}) {
      SetUp();
      GoToPage(p.shape, p.page);
      for (int i = 1; i < item; ++i) Press({Down});
      Press({Enter});
      ASSERT_EQ(Run(SelectCore), Outcome::Returned) << "shape " << p.shape << " page " << p.page;
      EXPECT_EQ(designState.catalogueRow, row) << "shape " << p.shape << " item " << item;
      EXPECT_EQ(designState.pageRowOffset, p.offset);
      EXPECT_EQ(designState.coreShape, p.shape);
      EXPECT_FALSE(designState.isCustomCore);
    }
  }
}

// From the last page, the back items lead page by page to the first one,
// each time with the highlight on the first item.
TEST_F(CoreSelection, BackLeadsToThePreviousPage) {
  for (int shape = 1; shape <= 4; ++shape) {
    SetUp();
    GoToPage(shape, PageCount(shape));
    for (int i = 1; i < PageCount(shape); ++i) Press({Enter});
    Press({Enter});
    ASSERT_EQ(Run(SelectCore), Outcome::Returned) << "shape " << shape;
    EXPECT_EQ(designState.catalogueRow, PagesOf(kOffers[shape - 1]).front().firstRow)
        << "shape " << shape;
  }
}

TEST_F(CoreSelection, BackFromPageTwoShowsPageOneAgain) {
  GoToPage(1, 2);
  Press({Enter});
  EXPECT_EQ(Run(SelectCore), Outcome::ScriptEnded);
  EXPECT_EQ(Item(1), RowItem(1));
  EXPECT_EQ(Item(20), kNext);
  // The highlight on the first row item again.
  ExpectRegion(31, 2,
               {
                   "╔══y═══╦══y1══╦══b═╦══h═══╦══L══╦═══H══╦══kk════╗",
                   "║ ШВ 3 ║    4 ║ 3.5 ║   8 ║  14 ║   12 ║  2.8   ║",
                   "║ -- 3 ║  6.3 ║ 3.5 ║   8 ║  14 ║   12 ║  2.8   ║",
               },
               {
                   "fffffffffffffffffffffffffffffffffffffffffffffffff",
                   "ffsssssssssssssssssssssssssssssssssssssssssssffff",
                   "ffiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiffff",
               },
               {
                   {'f', console::kWhite, console::kBlue},
                   {'i', console::kLightGrey, console::kBlue},
                   {'s', console::kWhite, console::kCyan},
               });
}

TEST_F(CoreSelection, ShapesOneAndTwoShowTheSamePages) {
  for (int page = 1; page <= 3; ++page) {
    SetUp();
    GoToPage(1, page);
    ASSERT_EQ(Run(SelectCore), Outcome::ScriptEnded);
    const auto shapeOne = AllCells();
    SetUp();
    GoToPage(2, page);
    ASSERT_EQ(Run(SelectCore), Outcome::ScriptEnded);
    EXPECT_TRUE(AllCells() == shapeOne) << "page " << page;
  }
  SetUp();
  GoToPage(2, 3);
  Press({PgDn, Up, Enter});
  ASSERT_EQ(Run(SelectCore), Outcome::Returned);
  EXPECT_EQ(designState.catalogueRow, 56);
  EXPECT_EQ(designState.coreShape, 2);
}

// The last item of each shape's last page leads to the entry of a core that
// is not in the catalogue: the window-core prompts for shapes 1 to 3, the
// ring prompts for shape 4.
TEST_F(CoreSelection, NonStandardItemOpensTheCustomCoreEntry) {
  struct Case { int shape; const char* label; } cases[] = {
      {1, "Введите тип нестандартного сердечника (Г,Ш,ШЛМ,...)"},
      {2, "Введите тип нестандартного сердечника (Г,Ш,ШЛМ,...)"},
      {3, "Введите тип нестандартного сердечника (Г,Ш,ШЛМ,...)"},
      {4, "Введите тип нестандартного сердечника (ОЛ,ОЛМ,...)"},
  };
  for (const auto& c : cases) {
    SetUp();
    GoToPage(c.shape, PageCount(c.shape));
    Press({PgDn, Enter});
    ASSERT_EQ(Run(SelectCore), Outcome::ScriptEnded);
    EXPECT_EQ(Text(12, 10, static_cast<int>(cp866::FromUtf8(c.label).size())), c.label)
        << "shape " << c.shape;
    EXPECT_TRUE(designState.isCustomCore);
  }
}

TEST_F(CoreSelection, NonStandardCoreCompletesTheSelection) {
  GoToPage(4, 3);
  Press({PgDn, Enter, Enter, harness::Type("20"), Enter, harness::Type("32"), Enter,
         harness::Type("10"), Enter});
  ASSERT_EQ(Run(SelectCore), Outcome::Returned);
  EXPECT_TRUE(designState.isCustomCore);
  EXPECT_EQ(designState.coreShape, 4);
  EXPECT_EQ(designState.d, 20);
  EXPECT_EQ(designState.D, 32);
  EXPECT_EQ(designState.b, 10);
}

class CatalogueMenu : public ::testing::Test {
 protected:
  void SetUp() override { listMenu = MenuData{}; }
};

TEST_F(CatalogueMenu, ItemsAreTheRowFieldsBetweenSeparators) {
  BuildCatalogueMenu(1, 19);
  EXPECT_EQ(cp866::ToUtf8(listMenu.items[14]), "Ш  9 ║    9 ║  9 ║ 22.5 ║  36 ║ 31.5 ║ 7.72");
  EXPECT_EQ(cp866::ToUtf8(listMenu.items[1]), "ШВ 3 ║    4 ║ 3.5 ║   8 ║  14 ║   12 ║  2.8");
  EXPECT_EQ(cp866::ToUtf8(listMenu.items[20]), kNext);
  for (int i = 1; i <= 20; ++i) EXPECT_EQ(listMenu.items[i].size(), 43u) << "item " << i;
  EXPECT_EQ(listMenu.width, 45);
  EXPECT_EQ(listMenu.highlightFg, console::kWhite);
  EXPECT_EQ(listMenu.normalFg, console::kLightGrey);
  EXPECT_EQ(listMenu.highlightBg, console::kCyan);
  EXPECT_EQ(listMenu.normalBg, console::kBlue);

  BuildCatalogueMenu(190, 193);
  EXPECT_EQ(cp866::ToUtf8(listMenu.items[1]), kBack);
  EXPECT_EQ(cp866::ToUtf8(listMenu.items[2]), "--80 ║  128 ║ 40 ║      ║     ║      ║ 32,6");
  EXPECT_EQ(cp866::ToUtf8(listMenu.items[6]), kCustom);
}

class ShapeMenu : public harness::ScreenTest {};

TEST_F(ShapeMenu, ClearsTheScreenAndFillsTheMenu) {
  console::SetBackground(console::kGreen);
  console::WriteText("old");
  BuildShapeMenu();
  // Cleared in the colours in force.
  ExpectRegion(1, 1, std::vector<std::string>(25, ""),
               std::vector<std::string>(25, std::string(80, 'g')),
               {{'g', console::kLightGrey, console::kGreen}});
  EXPECT_EQ(listMenu.width, 27);
  EXPECT_EQ(cp866::ToUtf8(listMenu.items[2]), " стержневой (Г-образный)   ");
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(listMenu.items[i].size(), 27u) << "item " << i;
  EXPECT_EQ(listMenu.normalBg, console::kBlue);
  EXPECT_EQ(listMenu.highlightBg, console::kCyan);
}

}  // namespace
