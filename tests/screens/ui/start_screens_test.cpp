/*
 * Runs the start screens from a script of keys and checks what they show, what they leave in
 * lastKey and how they end. The title screen takes one key code and gives way to the choice
 * screen, from which Enter goes on, F1 opens the help and Esc asks whether to leave. F1 and Down
 * arrive as two codes, 0 and then a second one, and some expectations rest on which screen reads
 * which half. Expected screens are pictures with one string per row, paired with pictures of
 * letters for the colours.
 */
#include <source_location>
#include <cstdint>
#include <string>
#include <vector>

#include "console/console.h"
#include "engine/cp866.h"
#include "support/harness.h"
#include "screens/ui/start_screens.h"

namespace {

// Where the screens store every key they read, as the design cycle's last key.
std::uint8_t lastKey = 0;

using harness::Code;
using harness::Down;
using harness::Enter;
using harness::Esc;
using harness::F1;
using harness::Outcome;
using harness::Type;

// The title screen as a user sees it; the version the build gives stands at
// column 33 of row 11.
std::vector<std::string> TitleScreen(std::vector<std::string> rows) {
  const std::string version = "V " VITKOMER_VERSION " alpha";
  std::string& row = rows[10];
  // Column 33 is character 33; the frame's box characters take three bytes.
  std::size_t at = 0;
  // The row is UTF-8, so the column has to be turned into a byte offset. Columns 1 to 32 hold five
  // frame characters and 27 blanks: 5 * 3 + 27 = 42. Cyrillic letters, two bytes each, left of
  // column 33 would break the count.
  for (int column = 1; column < 33; ++column) at += (static_cast<unsigned char>(row[at]) >= 0x80) ? 3 : 1;
  // Replacing as many bytes as the version has keeps the frame to the right in place, as long as
  // the version is ASCII like the blanks it covers. There are 23 free columns before the frame at
  // column 56.
  row.replace(at, version.size(), version);
  return rows;
}

// Row 11 is blank inside its frame until TitleScreen fills it in. The empty 25th string stands for
// the row below the frame, which stays blank.
const std::vector<std::string> kTitleScreen = TitleScreen({
    "╔══════════════════════════════════════════════════════════════════════════════╗",
    "║                                                                              ║",
    "║    ╔════════════════════════════════════════════════════════════════════╗    ║",
    "║    ║                                                                    ║    ║",
    "║    ║    ╔══════════════════════════════════════════════════════════╗    ║    ║",
    "║    ║    ║                                                          ║    ║    ║",
    "║    ║    ║    ╔════════════════════════════════════════════════╗    ║    ║    ║",
    "║    ║    ║    ║                                                ║    ║    ║    ║",
    "║    ║    ║    ║      ╔════════════════════════════════╗        ║    ║    ║    ║",
    "║    ║    ║    ║      ║ -|- ВИТКОМЕР -|-               ║        ║    ║    ║    ║",
    "║    ║    ║    ║      ║                                ║        ║    ║    ║    ║",
    "║    ║    ║    ║      ╚════════════════════════════════╝        ║    ║    ║    ║",
    "║    ║    ║    ║     Расчет маломощных сетевых трансформаторов  ║    ║    ║    ║",
    "║    ║    ║    ║                  с одной первичной             ║    ║    ║    ║",
    "║    ║    ║    ║                                                ║    ║    ║    ║",
    "║    ║    ║    ║   и одной или несколькими вторичными обмотками ║    ║    ║    ║",
    "║    ║    ║    ║                     Учебный проект             ║    ║    ║    ║",
    "║    ║    ║    ╚════════════════════════════════════════════════╝    ║    ║    ║",
    "║    ║    ║                                                          ║    ║    ║",
    "║    ║    ╚══════════════════════════════════════════════════════════╝    ║    ║",
    "║    ║                                                                    ║    ║",
    "║    ╚════════════════════════════════════════════════════════════════════╝    ║",
    "║                                                                              ║",
    "╚══════════════════════════════════════════════════════════════════════════════╝",
    "",
});

// A row of black on cyan only.
const std::string kRings(80, 'k');

// Black rings on cyan, the title's frame light grey, title and version light
// green; the bottom row is left alone.
const std::vector<std::string> kTitleColours = {
    kRings, kRings, kRings, kRings, kRings, kRings, kRings, kRings,
    "kkkkkkkkkkkkkkkkkkkkkkggggggggggggggggggggggggggggggggggkkkkkkkkkkkkkkkkkkkkkkkk",
    "kkkkkkkkkkkkkkkkkkkkkkggGGGGGGGGGGGGGGGGggggggggggggggggkkkkkkkkkkkkkkkkkkkkkkkk",
    "kkkkkkkkkkkkkkkkkkkkkkggggggggggGGGGGGGGGGGGggggggggggggkkkkkkkkkkkkkkkkkkkkkkkk",
    "kkkkkkkkkkkkkkkkkkkkkkggggggggggggggggggggggggggggggggggkkkkkkkkkkkkkkkkkkkkkkkk",
    kRings, kRings, kRings, kRings, kRings, kRings, kRings, kRings,
    kRings, kRings, kRings, kRings,
    std::string(80, '.'),
};

// These are 24 rows, not 25: the help puts its prompt on row 25, and the choice screen is compared
// without that row.
const std::vector<std::string> kChoiceScreen = {
    "╔══════════════════════════════════════════════════════════════════════════════╗",
    "║                                                                              ║",
    "║                                                                              ║",
    "║                                                                              ║",
    "║                                                                              ║",
    "║                                                                              ║",
    "║                                                                              ║",
    "║                                                                              ║",
    "║                                                                              ║",
    "║                  ╔═══════════════════╗    ╔═══════════════════╗              ║",
    "║                  ║    [F1]-Помощь    ║    ║  [ENTER]-Вперед!  ║              ║",
    "║                  ╚═══════════════════╝    ╚═══════════════════╝              ║",
    "║                                                                              ║",
    "║                                                                              ║",
    "║                                                                              ║",
    "║                                                                              ║",
    "║                                                                              ║",
    "║                                                                              ║",
    "║                                                                              ║",
    "║                                                                              ║",
    "║                                                                              ║",
    "║                                                                              ║",
    "║                                                                              ║",
    "╚══════════════════════════════════════════════════════════════════════════════╝",
};

// Black frames on cyan, the two key hints light green.
const std::vector<std::string> kChoiceColours = {
    kRings, kRings, kRings, kRings, kRings, kRings, kRings, kRings,
    kRings, kRings,
    "kkkkkkkkkkkkkkkkkkkkkkkkGGGGGGGGGGGkkkkkkkkkkkkGGGGGGGGGGGGGGGkkkkkkkkkkkkkkkkkk",
    kRings, kRings, kRings, kRings, kRings, kRings, kRings, kRings,
    kRings, kRings, kRings, kRings, kRings,
};

// Ties the letters of the colour pictures to foreground and background; the dot is a cell the
// screens leave unpainted.
const std::vector<harness::Look> kStartLooks = {
    {'k', console::kBlack, console::kCyan},
    {'g', console::kLightGrey, console::kCyan},
    {'G', console::kLightGreen, console::kCyan},
    {'.', console::kLightGrey, console::kBlack},
};

class StartScreensTest : public harness::FileScreenTest {
 protected:
  // A help text of two pages and a bit, so that paging is real.
  void SetUp() override {
    FileScreenTest::SetUp();
    WriteFile("help.txt", harness::NumberedLines("help line", 1, 30));
  }

  // lastKey isn't reset here, so a test that must tell a new key from an old one clears it first.
  Outcome Start(std::initializer_list<harness::Keys> script) {
    StartAfresh(script);
    return Run([] { ShowStartScreens(lastKey); });
  }

  // The default argument is evaluated at the call, so ExpectRegion is handed the place in the
  // calling test; the two cursor checks report their own lines here.
  void ExpectChoiceScreen(std::source_location where = std::source_location::current()) const {
    ExpectRegion(1, 1, kChoiceScreen, kChoiceColours, kStartLooks, where);
    EXPECT_EQ(CursorColumn(), 40);
    EXPECT_EQ(CursorRow(), 25);
  }
};

TEST_F(StartScreensTest, TitleScreenTextsFramesAndColours) {
  EXPECT_EQ(Start({}), Outcome::ScriptEnded);
  ExpectRegion(1, 1, kTitleScreen, kTitleColours, kStartLooks);
  EXPECT_EQ(CursorColumn(), 40);
  EXPECT_EQ(CursorRow(), 25);
}

// The title reads the x, and the script ends before the choice screen gets a key, so x is still
// the last one stored.
TEST_F(StartScreensTest, AnyKeyOnTheTitleShowsTheChoiceScreen) {
  EXPECT_EQ(Start({Type("x")}), Outcome::ScriptEnded);
  ExpectChoiceScreen();
  EXPECT_EQ(lastKey, 'x');
}

// 13 is Enter, 27 is Esc and 80 the second code of Down. 59 is both the second code of F1 and the
// semicolon, which is why a semicolon opens the help. The choice screen takes one code at a time:
// a lone 0 is ignored and doesn't swallow the Enter after it. In the ДА case lastKey stays 27, so
// the keys read by the exit box aren't stored there.
TEST_F(StartScreensTest, WaysOnFromTheChoiceScreen) {
  struct Case {
    const char* what;
    std::initializer_list<harness::Keys> script;
    Outcome outcome;
    std::uint8_t lastKey;
  };
  // Keep this a plain array: the list behind each script then lives as long as the array does. In
  // a std::vector<Case> the copied scripts would refer to lists that are gone once the declaration
  // ends.
  const Case cases[] = {
      {"Enter goes on", {Type("x"), Enter}, Outcome::Returned, 13},
      {"other keys are ignored", {Type("x"), Type("a "), Down, Code(0), Enter}, Outcome::Returned, 13},
      {"Esc and НЕТ, then Enter", {Type("x"), Esc, Enter, Enter}, Outcome::Returned, 13},
      {"Esc and ДА end the program", {Type("x"), Esc, Down, Enter}, Outcome::ProgramEnded, 27},
      {"F1, paging to the end and a key at the last page go on",
       {Type("x"), F1, Down, Type("y")}, Outcome::Returned, 'y'},
      {"a semicolon acts as F1", {Type("x;"), Type("z"), Type("w")}, Outcome::Returned, 'w'},
      {"F1, Esc at the page prompt, then Enter", {Type("x"), F1, Esc, Enter}, Outcome::Returned, 13},
      {"F1, Esc at the last page's prompt, then Enter",
       {Type("x"), F1, Down, Esc, Enter}, Outcome::Returned, 13},
      {"F1 on the title opens the help at once", {F1, Down, Down}, Outcome::Returned, 80},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared so that a 13 from the case before can't pass for this one's.
    lastKey = 0;
    EXPECT_EQ(Start(c.script), c.outcome);
    EXPECT_EQ(lastKey, c.lastKey);
    EXPECT_EQ(keys.Left(), 0u);
  }
}

// The exit box has been on the screen by then, so the full comparison shows that НЕТ brings the
// whole choice screen back.
TEST_F(StartScreensTest, EscAndNoShowTheChoiceScreenAgain) {
  EXPECT_EQ(Start({Type("x"), Esc, Enter}), Outcome::ScriptEnded);
  ExpectChoiceScreen();
}

// The 27 was read at the help's prompt, so the help stores its keys in lastKey too.
TEST_F(StartScreensTest, EscAtTheFirstHelpPageShowsTheChoiceScreenAgain) {
  EXPECT_EQ(Start({Type("x"), F1, Esc}), Outcome::ScriptEnded);
  ExpectChoiceScreen();
  EXPECT_EQ(lastKey, 27);
}

TEST_F(StartScreensTest, F1OnTheTitleScreenLeavesTheHelpPromptWaiting) {
  // The title takes the 0 of F1; its 59 opens the help on the next screen.
  EXPECT_EQ(Start({F1}), Outcome::ScriptEnded);
  // One code went to the title and one to the choice screen: the help opened without a further
  // key.
  EXPECT_EQ(keys.reads, 2u);
  EXPECT_EQ(RowTrimmed(24), "help line 24");
  EXPECT_EQ(RowTrimmed(25), harness::kHelpPrompt);
  EXPECT_EQ(lastKey, 59);
}

// The last help page stays in view at its prompt, however short the text:
// the choice screen is drawn over it only after a key.
TEST_F(StartScreensTest, LastHelpPageWaitsBeforeTheStartScreensGoOn) {
  const char* const prompt = harness::kHelpPrompt;
  EXPECT_EQ(Start({Type("x"), F1, Down}), Outcome::ScriptEnded);
  std::vector<std::string> last;
  for (int i = 25; i <= 30; ++i) last.push_back("help line " + std::to_string(i));
  last.push_back(prompt);
  // The last page stands right above the prompt: six lines start at row 25 - 6 = 19, and the
  // single line of the next file at 25 - 1 = 24.
  ExpectRows(19, last);

  WriteFile("help.txt", "the only line\r\n");
  EXPECT_EQ(Start({Type("x"), F1}), Outcome::ScriptEnded);
  ExpectRows(24, {"the only line", prompt});
  // At the last page's prompt Esc leads back to the choice screen, while the y below leaves the
  // start screens.
  EXPECT_EQ(Start({Type("x"), F1, Esc}), Outcome::ScriptEnded);
  ExpectChoiceScreen();
  EXPECT_EQ(Start({Type("x"), F1, Type("y")}), Outcome::Returned);
}

}  // namespace
