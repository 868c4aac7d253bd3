/*
 * Runs the list menu and the exit confirmation on scripted keys and checks the choice, the way the
 * run ended and the picture left on the screen. A script that runs out while a box waits for a key
 * ends the run as ScriptEnded and leaves the screen as it stood at that wait, so the picture tests
 * stop short of the final Enter. The key queue, the screen and the menu records are shared between
 * runs, so a test that runs several scripts resets whichever of them its next check depends on.
 */
#include <source_location>
#include <string>
#include <vector>

#include "screens/design/design_state.h"
#include "console/console.h"
#include "engine/cp866.h"
#include "support/harness.h"
#include "screens/ui/menu.h"

namespace {

using harness::Code;
using harness::Down;
using harness::Enter;
using harness::Esc;
using harness::F1;
using harness::Keys;
using harness::Outcome;
using harness::PgDn;
using harness::PgUp;
using harness::Type;
using harness::Up;

// Five items of nine characters, the way the builders pad them.
void FillListMenu() {
  // All five are padded to nine characters because the selection bar covers exactly the item's
  // text; a shorter one would give a shorter bar.
  const char* texts[] = {"Первый   ", "Второй   ", "Третий   ", "Четвертый", "Пятый    "};
  // Items count from 1, so item 1 takes texts[0]. After conversion to CP866 a character is one
  // byte, which makes the width of 9 right for bytes and characters alike.
  for (int i = 1; i <= 5; ++i) listMenu.items[i] = cp866::FromUtf8(texts[i - 1]);
  listMenu.width = 9;
  listMenu.highlightFg = console::kWhite;
  listMenu.normalFg = console::kLightGrey;
  listMenu.highlightBg = console::kCyan;
  listMenu.normalBg = console::kBlue;
}

// The list menu: frame and title, items, the selected item.
const std::vector<harness::Look> kListMenuLooks = {
    {'f', console::kWhite, console::kBlue},
    {'i', console::kLightGrey, console::kBlue},
    {'s', console::kWhite, console::kCyan},
};

// The exit confirmation in capitals, the list menu in small letters, and the
// screen no box has touched.
const std::vector<harness::Look> kBothMenuLooks = {
    {'f', console::kWhite, console::kBlue},   {'i', console::kLightGrey, console::kBlue},
    {'s', console::kWhite, console::kCyan},   {'E', console::kWhite, console::kRed},
    {'I', console::kLightGrey, console::kRed}, {'S', console::kWhite, console::kLightGrey},
    {'.', console::kLightGrey, console::kBlack},
};

class MenuTest : public harness::FileScreenTest {
 protected:
  // The three help lines plus the prompt fill rows 22 to 25 in the help test below.
  void SetUp() override {
    FileScreenTest::SetUp();
    FillListMenu();
    // A help text of its own, so that F1 does not depend on an installed one.
    WriteFile("help.txt", "abc\r\ndef\r\nghi\r\n");
  }

  // Returns 0 when the menu never returned, since the assignment inside the lambda is then
  // skipped; outcome tells how the run ended. The 5 is the number of items and the 3 the title's
  // distance from the left edge, so with x = 10 the title starts in column 13. Neither the keys
  // nor the screen is reset here.
  int RunMenu(int x = 10, int y = 5) {
    int chosen = 0;
    outcome = Run([&] { chosen = ListMenu(x, y, 5, 3, "Меню"_cp); });
    return chosen;
  }

  // The box of the five items with its top-left corner at (x, y): frame,
  // title and the blanks inside the frame in the frame's colours, the bar over
  // the selected item's text and nothing more.
  void ExpectMenuBox(int x, int y, int selected,
                     std::source_location where = std::source_location::current()) const {
    // Thirteen columns: nine of text, with a blank and a frame character on each side.
    std::vector<std::string> colours = {"fffffffffffff"};
    // The pair of f on each side stands for the frame character and the blank next to it, so a bar
    // one column too wide fails.
    for (int i = 1; i <= 5; ++i) colours.push_back(i == selected ? "ffsssssssssff" : "ffiiiiiiiiiff");
    colours.push_back("fffffffffffff");
    // The caller's location is handed on, so a failure points at the test rather than at this
    // helper.
    ExpectRegion(x, y,
                 {
                     "╔══Меню═════╗",
                     "║ Первый    ║",
                     "║ Второй    ║",
                     "║ Третий    ║",
                     "║ Четвертый ║",
                     "║ Пятый     ║",
                     "╚═══════════╝",
                 },
                 colours, kListMenuLooks, where);
  }

  Outcome outcome = Outcome::Returned;
};

TEST_F(MenuTest, KeyScriptsChooseTheItem) {
  struct Case {
    const char* what;
    std::vector<Keys> script;
    int chosen;
  };
  // The capitals work because they equal the second codes of the extended keys: P is 80 like Down,
  // H 72 like Up, Q 81 like PgDn and I 73 like PgUp. In the small letters case Down selects item
  // 2, p, h, i and q change nothing, the semicolon opens the help, x answers its prompt, and Enter
  // chooses 2.
  const std::vector<Case> cases = {
      {"Enter at once", {Enter}, 1},
      {"Down twice", {Down, Down, Enter}, 3},
      {"Up on the first wraps to the last", {Up, Enter}, 5},
      {"Down on the last wraps to the first", {PgDn, Down, Enter}, 1},
      {"PgDn goes to the last", {Down, PgDn, Enter}, 5},
      {"PgUp goes to the first", {Down, Down, Down, PgUp, Enter}, 1},
      {"capital P moves down", {Type("PP"), Enter}, 3},
      {"capital H moves up", {Down, Down, Type("H"), Enter}, 2},
      {"capital Q goes to the last", {Type("Q"), Enter}, 5},
      {"capital I goes to the first", {Type("QI"), Enter}, 1},
      {"small letters do nothing", {Down, Type("phiq;"), Type("x"), Enter}, 2},  // ";" is F1
      {"other keys do nothing", {Down, harness::Left, harness::Right, harness::Del, Type("x 1"),
                                 Code(console::kKeyBackspace), Enter}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Keys are appended without a reset, which works as long as the case before has used up its
    // own.
    for (const Keys& k : c.script) keys.Add(k);
    EXPECT_EQ(RunMenu(), c.chosen);
    EXPECT_EQ(outcome, Outcome::Returned);
    // Nothing left over means that the menu read the whole script and that the last Enter, not an
    // earlier key, ended it.
    EXPECT_EQ(keys.Left(), 0u);
  }
}

TEST_F(MenuTest, BoxTitleAndItemsInTheirColours) {
  Press({Down});
  // With no Enter in the script the menu is still waiting, so no item number comes back.
  EXPECT_EQ(RunMenu(), 0);
  EXPECT_EQ(outcome, Outcome::ScriptEnded);
  ExpectRows(4, {
                    "",
                    "         ╔══Меню═════╗",
                    "         ║ Первый    ║",
                    "         ║ Второй    ║",
                    "         ║ Третий    ║",
                    "         ║ Четвертый ║",
                    "         ║ Пятый     ║",
                    "         ╚═══════════╝",
                    "",
                });
  ExpectMenuBox(10, 5, 2);
  // The menu parks the cursor in the last cell while it waits, and help opened from it starts from
  // there.
  EXPECT_EQ(CursorColumn(), 80);
  EXPECT_EQ(CursorRow(), 25);
}

TEST_F(MenuTest, EscAndNoRedrawsTheMenuWithTheSameSelection) {
  // The box at (25, 7) spans columns 25 to 37, under the left part of the
  // confirmation box (30, 9)-(52, 12).
  Press({Down, Down, Esc});
  // The script runs out inside the confirmation. The 28 columns read from column 25 are five of
  // the menu and all 23 of the box on top of it.
  RunMenu(25, 7);
  EXPECT_EQ(Text(25, 9, 28), "║ Вто╔═Выйти из программы?═╗");

  // A fresh screen makes sure that the remains of the confirmation seen below come from the second
  // run.
  keys = harness::ScriptedKeys();
  console::TheScreen() = console::Screen();
  // Enter answers the confirmation with НЕТ and is used up there; the menu then waits for a key of
  // its own. Its box covers columns 25 to 37, so columns 38 to 52 of the confirmation stay
  // visible.
  Press({Down, Down, Esc, Enter});
  RunMenu(25, 7);
  EXPECT_EQ(outcome, Outcome::ScriptEnded);
  // The menu repaints its whole box, frame and title included; the rest of
  // the confirmation box shows around it.
  ExpectRows(7, {
                    "                        ╔══Меню═════╗",
                    "                        ║ Первый    ║",
                    "                        ║ Второй    ║из программы?═╗",
                    "                        ║ Третий    ║  НЕТ         ║",
                    "                        ║ Четвертый ║  ДА          ║",
                    "                        ║ Пятый     ║══════════════╝",
                    "                        ╚═══════════╝",
                });
  // Third item selected; the rest of the НЕТ bar right of the box.
  ExpectRegion(25, 7,
               {
                   "╔══Меню═════╗",
                   "║ Первый    ║",
                   "║ Второй    ║из программы?═╗",
                   "║ Третий    ║  НЕТ         ║",
                   "║ Четвертый ║  ДА          ║",
                   "║ Пятый     ║══════════════╝",
                   "╚═══════════╝",
               },
               {
                   "fffffffffffff...............",
                   "ffiiiiiiiiiff...............",
                   "ffiiiiiiiiiffEEEEEEEEEEEEEEE",
                   "ffsssssssssffSSSSSSSSSSSSSEE",
                   "ffiiiiiiiiiffIIIIIIIIIIIIIEE",
                   "ffiiiiiiiiiffEEEEEEEEEEEEEEE",
                   "fffffffffffff...............",
               },
               kBothMenuLooks);

  keys = harness::ScriptedKeys();
  // The first Enter closes the confirmation, the second chooses in the menu. Item 3 shows that the
  // selection made before Esc survived.
  Press({Down, Down, Esc, Enter, Enter});
  EXPECT_EQ(RunMenu(25, 7), 3);
}

TEST_F(MenuTest, EscAndYesEndsTheProgram) {
  // Esc opens the confirmation on НЕТ, Down moves to ДА and Enter ends the program from inside the
  // menu, so RunMenu's result means nothing here.
  Press({Esc, Down, Enter});
  RunMenu();
  EXPECT_EQ(outcome, Outcome::ProgramEnded);
  EXPECT_EQ(exitCode, 0);
}

TEST_F(MenuTest, HelpThenTheSameSelectionOverTheLastHelpPage) {
  // A semicolon is code 59, the same as the second code of F1, and the menu takes either for help.
  for (const Keys& key : {F1, Code(';')}) {
    SCOPED_TRACE(key.codes.size() == 2 ? "F1" : "semicolon");
    keys = harness::ScriptedKeys();
    console::TheScreen() = console::Screen();
    // Three times Down selects item 4, the key opens the help, and x is taken by the help prompt,
    // not by the menu.
    Press({Down, Down, Down, key, Type("x")});
    // From row 2 the box reaches down to row 8, well clear of the help in rows 22 to 25, so both
    // can be checked in full.
    RunMenu(10, 2);
    EXPECT_EQ(outcome, Outcome::ScriptEnded);
    // The help rose from (80, 25) on rows of its own: the cursor in the last
    // column gave a line break first, so no line is split across two rows.
    // Its prompt took a key before the menu came back.
    const std::string helpRow(80, 'h');
    ExpectRegion(1, 22, {"abc", "def", "ghi", harness::kHelpPrompt},
                 {helpRow, helpRow, helpRow, helpRow},
                 {{'h', console::kWhite, console::kBlue}});
    // The menu box is back at its place, with the fourth item selected; the
    // box scrolled up with the help text shows above it no more.
    ExpectMenuBox(10, 2, 4);
  }
}

class ExitConfirmationTest : public harness::FileScreenTest {
 protected:
  void SetUp() override {
    FileScreenTest::SetUp();
    WriteFile("help.txt", "one line of help\r\n");
  }
  // Clears the keys but not the screen, so a test that compares pictures after an earlier run has
  // to reset the screen itself. Returned stands for the answer НЕТ, ProgramEnded for ДА.
  Outcome Confirm(std::initializer_list<Keys> script) {
    keys = harness::ScriptedKeys();
    Press(script);
    return Run(ConfirmExit);
  }
  // The box at its place, НЕТ selected.
  void ExpectTheBox(std::source_location where = std::source_location::current()) const {
    // The box spans columns 30 to 52 and rows 9 to 12. The bar is 23 - 4 = 19 wide, the width of
    // the padded items.
    ExpectRegion(30, 9,
                 {
                     "╔═Выйти из программы?═╗",
                     "║         НЕТ         ║",
                     "║         ДА          ║",
                     "╚═════════════════════╝",
                 },
                 {
                     "EEEEEEEEEEEEEEEEEEEEEEE",
                     "EESSSSSSSSSSSSSSSSSSSEE",
                     "EEIIIIIIIIIIIIIIIIIIIEE",
                     "EEEEEEEEEEEEEEEEEEEEEEE",
                 },
                 kBothMenuLooks, where);
  }
};

TEST_F(ExitConfirmationTest, BoxAtItsPlaceWithNoSelected) {
  EXPECT_EQ(Confirm({}), Outcome::ScriptEnded);
  ExpectRows(8, {
                    "",
                    "                             ╔═Выйти из программы?═╗",
                    "                             ║         НЕТ         ║",
                    "                             ║         ДА          ║",
                    "                             ╚═════════════════════╝",
                    "",
                });
  ExpectTheBox();
  EXPECT_EQ(CursorColumn(), 80);
  EXPECT_EQ(CursorRow(), 25);
}

TEST_F(ExitConfirmationTest, KeysOfTheConfirmation) {
  struct Case {
    const char* what;
    std::initializer_list<Keys> script;
    Outcome outcome;
  };
  // With only two items, Up and Down both switch to the other one. Help differs from Esc: after
  // Down, F1 and x the box starts again on НЕТ, so Enter returns, whereas after Down and Esc it
  // stays on ДА and Enter ends the program.
  const Case cases[] = {
      {"Enter on НЕТ stays", {Enter}, Outcome::Returned},
      {"Down then Enter ends", {Down, Enter}, Outcome::ProgramEnded},
      {"Up wraps to ДА", {Up, Enter}, Outcome::ProgramEnded},
      {"Down twice wraps to НЕТ", {Down, Down, Enter}, Outcome::Returned},
      {"PgDn goes to ДА", {PgDn, Enter}, Outcome::ProgramEnded},
      {"PgUp goes back to НЕТ", {PgDn, PgUp, Enter}, Outcome::Returned},
      {"capital P moves down", {Type("P"), Enter}, Outcome::ProgramEnded},
      {"Esc only redraws", {Esc, Esc, Enter}, Outcome::Returned},
      {"Esc keeps the selection", {Down, Esc, Enter}, Outcome::ProgramEnded},
      {"F1 resets the selection to НЕТ", {Down, F1, Type("x"), Enter}, Outcome::Returned},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Confirm(c.script), c.outcome);
    EXPECT_EQ(keys.Left(), 0u);
  }
}

TEST_F(ExitConfirmationTest, NoLeavesTheBoxAndYesLeavesAClearedScreen) {
  EXPECT_EQ(Confirm({Enter}), Outcome::Returned);
  // The confirmation does not restore what it covered; a caller that goes on after НЕТ has to
  // repaint its own screen.
  EXPECT_EQ(Text(30, 10, 23), "║         НЕТ         ║");

  EXPECT_EQ(Confirm({Down, Enter}), Outcome::ProgramEnded);
  EXPECT_EQ(exitCode, 0);
  // The box from both runs lay on this screen, so the sweep also proves that no part of it
  // outlives the exit.
  for (int r = 1; r <= 25; ++r)
    for (int c = 1; c <= 80; ++c)
      ASSERT_EQ(CellAt(c, r), (console::Cell{' ', console::kLightGrey, console::kBlack}))
          << c << "," << r;
}

TEST_F(ExitConfirmationTest, HelpFromTheConfirmationThenTheBoxAgain) {
  // The script stops at the help prompt, before the box is drawn again.
  EXPECT_EQ(Confirm({Down, F1}), Outcome::ScriptEnded);
  EXPECT_EQ(RowTrimmed(24), "one line of help");
  EXPECT_EQ(RowTrimmed(25), harness::kHelpPrompt);
  console::TheScreen() = console::Screen();
  // Esc is spent on the help prompt and does not reach the box, which then waits with НЕТ selected
  // although Down had moved to ДА.
  EXPECT_EQ(Confirm({Down, F1, Esc}), Outcome::ScriptEnded);
  // The help scrolled the screen by two rows, one for the line break from column 80 and one after
  // its line, so row 23 is the former bottom row, still empty.
  EXPECT_EQ(RowTrimmed(23), "");
  EXPECT_EQ(RowTrimmed(24), "one line of help");
  ExpectTheBox();
}

TEST_F(ExitConfirmationTest, EveryCallFillsTheRecordAfresh) {
  EXPECT_EQ(Confirm({Down, Down, Enter}), Outcome::Returned);
  // The record outlives the call, so it is spoiled on purpose: were a field filled only once, the
  // old text, the narrow bar or the blue ground would show in the next box.
  exitMenu.items[1] = "stale";
  exitMenu.width = 3;
  exitMenu.normalBg = console::kBlue;
  console::TheScreen() = console::Screen();
  EXPECT_EQ(Confirm({}), Outcome::ScriptEnded);
  ExpectTheBox();
  EXPECT_EQ(exitMenu.width, 19);
  // The refilled record must also work for choosing: Enter on the first item still means НЕТ.
  EXPECT_EQ(Confirm({Enter}), Outcome::Returned);
}

}  // namespace
