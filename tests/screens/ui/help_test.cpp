#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <cstdint>
#include <string>
#include <vector>

#include "console/console.h"
#include "engine/cp866.h"
#include "base/text_file.h"
#include "support/harness.h"
#include "screens/ui/help.h"
#include "screens/ui/menu.h"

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

const char* const kPrompt = harness::kHelpPrompt;

std::string Lines(int first, int last) { return harness::NumberedLines("Строка", first, last); }

std::string LineText(int i) { return "Строка " + std::to_string(i); }

class HelpTest : public harness::FileScreenTest {
 protected:
  // Starts the viewer with the cursor in the bottom row, at its beginning
  // unless told otherwise.
  Outcome Show(std::initializer_list<harness::Keys> script, int column = 1) {
    StartAfresh(script);
    console::SetForeground(console::kYellow);
    console::SetBackground(console::kGreen);
    console::MoveCursor(column, 25);
    return Run([] { ShowHelp(lastKey); });
  }

  // True when no help text can be found from this directory, the
  // installed one included.
  static bool NoHelpAnywhere() {
    for (const std::string& name : HelpFileCandidates())
      if (std::filesystem::exists(cp866::ToUtf8(name))) return false;
    return true;
  }
};

TEST_F(HelpTest, LooksInTheCurrentDirectoryFirst) {
  const std::vector<std::string> names = HelpFileCandidates();
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(names.front(), "help.txt");
  for (const std::string& name : names) EXPECT_TRUE(name.ends_with("help.txt")) << name;

  // The next candidate is read when the first is missing, and only then.
  std::filesystem::create_directory(directory / "share");
  WriteFile("share/help.txt", "installed\r\n");
  console::MoveCursor(1, 25);
  EXPECT_EQ(Run([] { ShowHelpFrom({"help.txt", "share/help.txt"}, lastKey); }), Outcome::ScriptEnded);
  EXPECT_EQ(RowTrimmed(24), "installed");
  WriteFile("help.txt", "local\r\n");
  EXPECT_EQ(Run([] { ShowHelpFrom({"help.txt", "share/help.txt"}, lastKey); }), Outcome::ScriptEnded);
  EXPECT_EQ(RowTrimmed(24), "local");
}

TEST_F(HelpTest, MissingFileBoxInTheCallersColours) {
  const auto show = [] {
    if (NoHelpAnywhere()) {
      ShowHelp(lastKey);
    } else {
      ShowHelpFrom({"help.txt"}, lastKey);  // an installed copy would be found
    }
  };
  std::filesystem::create_directory(directory / "help.txt");  // a directory is no file
  console::SetForeground(console::kLightGrey);
  console::SetBackground(console::kBlue);
  console::MoveCursor(80, 25);
  EXPECT_EQ(Run(show), Outcome::ScriptEnded);
  ExpectRows(9, {
                    "",
                    "              ╔═════════════════════════════════════════════════╗",
                    "              ║         ФАЙЛ  HELP.TXT  НЕ  НАЙДЕН ...          ║",
                    "              ╚═════════════════════════════════════════════════╝",
                    "",
                });
  ExpectRegion(15, 10,
               {
                   "╔═════════════════════════════════════════════════╗",
                   "║         ФАЙЛ  HELP.TXT  НЕ  НАЙДЕН ...          ║",
                   "╚═════════════════════════════════════════════════╝",
               },
               {
                   "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
                   "bbbbbbbbbbmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmbbbbbbbbbbb",
                   "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
               },
               {{'b', console::kLightGrey, console::kBlue}, {'m', console::kLightMagenta, console::kBlue}});
  EXPECT_EQ(CursorColumn(), 80);
  EXPECT_EQ(CursorRow(), 25);

  // One code, whatever it is, closes the box; an extended key leaves its
  // second code unread.
  for (const auto& [key, last, left] :
       {std::tuple{Type("x"), 'x', 0}, {Esc, 27, 0}, {Down, 0, 1}}) {
    keys = harness::ScriptedKeys();
    keys.Add(key);
    EXPECT_EQ(Run(show), Outcome::Returned);
    EXPECT_EQ(lastKey, last);
    EXPECT_EQ(keys.Left(), static_cast<std::size_t>(left));
  }
}

TEST_F(HelpTest, MissingFileFromAListMenu) {
  if (!NoHelpAnywhere()) GTEST_SKIP() << "an installed help text is found";
  listMenu.items[1] = "abc";
  listMenu.items[2] = "def";
  listMenu.width = 3;
  listMenu.highlightFg = console::kWhite;
  listMenu.normalFg = console::kLightGrey;
  listMenu.highlightBg = console::kCyan;
  listMenu.normalBg = console::kBlue;
  Press({Down, F1, Type("x")});
  EXPECT_EQ(Run([] { ListMenu(30, 9, 2, 1, "T"); }), Outcome::ScriptEnded);
  // The menu is back over the middle of the message box, which was drawn in
  // the menu's item colours; the second item is still selected.
  ExpectRows(9, {
                    "                             ╔T════╗",
                    "              ╔══════════════║ abc ║════════════════════════════╗",
                    "              ║         ФАЙЛ ║ def ║XT  НЕ  НАЙДЕН ...          ║",
                    "              ╚══════════════╚═════╝════════════════════════════╝",
                });
  ExpectRegion(15, 9,
               {
                   "               ╔T════╗",
                   "╔══════════════║ abc ║════════════════════════════╗",
                   "║         ФАЙЛ ║ def ║XT  НЕ  НАЙДЕН ...          ║",
                   "╚══════════════╚═════╝════════════════════════════╝",
               },
               {
                   "...............fffffff.............................",
                   "bbbbbbbbbbbbbbbffiiiffbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
                   "bbbbbbbbbbmmmmmffsssffmmmmmmmmmmmmmmmmmmbbbbbbbbbbb",
                   "bbbbbbbbbbbbbbbfffffffbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
               },
               {
                   {'b', console::kLightGrey, console::kBlue},     // the message box
                   {'m', console::kLightMagenta, console::kBlue},  // its message
                   {'f', console::kWhite, console::kBlue},         // menu frame and title
                   {'i', console::kLightGrey, console::kBlue},     // menu item
                   {'s', console::kWhite, console::kCyan},         // the selected item
                   {'.', console::kLightGrey, console::kBlack},    // the screen untouched
               });
}

// A file shorter than a page, even an empty one, waits at the prompt below
// its lines: the caller repaints its screen as soon as the viewer returns.
TEST_F(HelpTest, ShortOrEmptyFileWaitsAtThePrompt) {
  // Mixed line ends and no line end after the last line.
  WriteFile("help.txt", "abc\r\ndef\nghi");
  lastKey = 99;
  EXPECT_EQ(Show({}), Outcome::ScriptEnded);
  EXPECT_EQ(lastKey, 99);
  // Rows scrolled in are blanked in blue; the first line went onto the old
  // bottom row, and the prompt waits on the new one.
  const std::string help(80, 'h');
  ExpectRegion(1, 21, {"", "abc", "def", "ghi", kPrompt},
               {std::string(80, '.'), "hhh" + std::string(77, '.'), help, help, help},
               {{'h', console::kWhite, console::kBlue}, {'.', console::kLightGrey, console::kBlack}});
  EXPECT_EQ(CursorRow(), 25);
  EXPECT_EQ(CursorColumn(), 56);

  // Whatever the key, the viewer then returns, and it is the last key.
  for (const auto& [key, last] : {std::pair{Esc, 27}, {Type("x"), 'x'}, {Down, 80}}) {
    EXPECT_EQ(Show({key}), Outcome::Returned);
    EXPECT_EQ(lastKey, last);
    EXPECT_EQ(keys.Left(), 0u);
    EXPECT_EQ(RowTrimmed(24), "ghi");
    EXPECT_EQ(RowTrimmed(25), kPrompt);
  }

  WriteFile("help.txt", "");
  lastKey = 99;
  EXPECT_EQ(Show({}), Outcome::ScriptEnded);
  for (int r = 1; r <= 24; ++r) EXPECT_EQ(RowTrimmed(r), "") << r;
  EXPECT_EQ(RowTrimmed(25), kPrompt);
  EXPECT_EQ(Show({Esc}), Outcome::Returned);
  EXPECT_EQ(lastKey, 27);
}

TEST_F(HelpTest, ExactlyOnePageShowsThePromptOnce) {
  WriteFile("help.txt", Lines(1, 24));
  EXPECT_EQ(Show({}), Outcome::ScriptEnded);
  std::vector<std::string> page;
  for (int i = 1; i <= 24; ++i) page.push_back(LineText(i));
  page.push_back(kPrompt);
  // The first line went onto the old bottom row; every row below it has
  // scrolled in since, the prompt's row included.
  std::vector<std::string> colours(25, std::string(80, 'h'));
  colours[0] = "hhhhhhhh" + std::string(72, '.');
  ExpectRegion(1, 1, page, colours,
               {{'h', console::kWhite, console::kBlue}, {'.', console::kLightGrey, console::kBlack}});

  for (const auto& [key, last] : {std::pair{Esc, 27}, {Type("x"), 'x'}, {Down, 80}}) {
    EXPECT_EQ(Show({key}), Outcome::Returned);
    EXPECT_EQ(lastKey, last);
    EXPECT_EQ(keys.Left(), 0u);
  }
}

TEST_F(HelpTest, PagingThroughALongerFile) {
  WriteFile("help.txt", Lines(1, 50));

  // Esc at the first prompt ends at once.
  EXPECT_EQ(Show({Esc}), Outcome::Returned);
  EXPECT_EQ(lastKey, 27);
  EXPECT_EQ(RowTrimmed(24), LineText(24));
  EXPECT_EQ(RowTrimmed(25), kPrompt);

  // An arrow key shows the next page; the viewer waits at the second prompt.
  EXPECT_EQ(Show({Down}), Outcome::ScriptEnded);
  std::vector<std::string> page;
  for (int i = 25; i <= 48; ++i) page.push_back(LineText(i));
  page.push_back(kPrompt);
  ExpectRows(1, page);
  EXPECT_EQ(lastKey, 80);

  // An extended key whose second code is 27 still turns the page; the
  // shorter third page waits at a prompt of its own for one key more.
  EXPECT_EQ(Show({Code(0), Code(27), Type("n")}), Outcome::ScriptEnded);
  EXPECT_EQ(lastKey, 'n');
  ExpectRows(21, {LineText(48), kPrompt, LineText(49), LineText(50), kPrompt});
  EXPECT_EQ(Show({Code(0), Code(27), Type("n"), Type("m")}), Outcome::Returned);
  EXPECT_EQ(lastKey, 'm');
  ExpectRows(21, {LineText(48), kPrompt, LineText(49), LineText(50), kPrompt});

  EXPECT_EQ(Show({Type("a"), Esc}), Outcome::Returned);
  EXPECT_EQ(lastKey, 27);
  EXPECT_EQ(RowTrimmed(24), LineText(48));
}

// The page prompt waits on the bottom row: the 24 lines of its page fill
// the rows above it, and the next page starts below it, never on its row.
TEST_F(HelpTest, EveryLineOfAPageIsOnTheScreenAtItsPrompt) {
  WriteFile("help.txt", Lines(1, 60));
  // From the start of the bottom row, from its middle, where the second
  // start screen leaves the cursor, and from its last column, where a menu
  // leaves it: a cursor in mid-row first gets a line break of its own.
  for (const int column : {1, 40, 80}) {
    SCOPED_TRACE(column);
    std::vector<std::string> first{LineText(1)};
    for (int i = 2; i <= 24; ++i) first.push_back(LineText(i));
    first.push_back(kPrompt);
    EXPECT_EQ(Show({}, column), Outcome::ScriptEnded);
    ExpectRows(1, first);

    std::vector<std::string> second;
    for (int i = 25; i <= 48; ++i) second.push_back(LineText(i));
    second.push_back(kPrompt);
    EXPECT_EQ(Show({Type("x")}, column), Outcome::ScriptEnded);
    ExpectRows(1, second);

    // The last, shorter page waits at its prompt with its lines in view.
    std::vector<std::string> last{kPrompt};
    for (int i = 49; i <= 60; ++i) last.push_back(LineText(i));
    last.push_back(kPrompt);
    EXPECT_EQ(Show({Type("x"), Down}, column), Outcome::ScriptEnded);
    ExpectRows(12, last);
    EXPECT_EQ(Show({Type("x"), Down, Type("y")}, column), Outcome::Returned);
    ExpectRows(12, last);
    EXPECT_EQ(keys.reads, 4u);
  }
}

// Anything but a regular file is no help text: the viewer neither waits for
// a FIFO's writer nor reads a device without end.
TEST_F(HelpTest, OnlyARegularFileIsHelp) {
  struct Case {
    const char* what;
    std::function<void()> make;
  };
  const Case cases[] = {
      {"FIFO", [] { ASSERT_EQ(::mkfifo("help.txt", 0644), 0); }},
      {"link to an endless device", [] { std::filesystem::create_symlink("/dev/zero", "help.txt"); }},
      {"link to a directory", [] { std::filesystem::create_directory_symlink("/", "help.txt"); }},
  };
  const auto show = [] { ShowHelpFrom({"help.txt"}, lastKey); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove("help.txt");
    c.make();
    // First in a child process that a stuck viewer cannot take along.
    ASSERT_EXIT(
        {
          ::alarm(5);
          keys.Add(Type("x"));
          std::_Exit(Run(show) == Outcome::Returned ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    console::TheScreen() = console::Screen();
    keys = harness::ScriptedKeys();
    keys.Add(Type("x"));
    EXPECT_EQ(Run(show), Outcome::Returned);
    EXPECT_EQ(Text(25, 11, 30), "ФАЙЛ  HELP.TXT  НЕ  НАЙДЕН ...");
    EXPECT_EQ(lastKey, 'x');
  }

  // Root reads any file whatever its mode.
  const auto check = [&]() -> std::string {
    std::ofstream("help.txt") << "secret\r\n";
    std::filesystem::permissions("help.txt", std::filesystem::perms::none);
    ::alarm(5);
    console::TheScreen() = console::Screen();
    keys = harness::ScriptedKeys();
    keys.Add(Type("x"));
    if (Run(show) != Outcome::Returned) return "a file nobody may read kept the viewer waiting";
    const std::string box = Text(25, 11, 30);
    if (box != "ФАЙЛ  HELP.TXT  НЕ  НАЙДЕН ...") return "the box reads \"" + box + "\"";
    return "";
  };
  EXPECT_EQ(harness::AsOrdinaryUser(check), "");
}

TEST_F(HelpTest, LongLineIsCutAt255AndCountsAsOne) {
  WriteFile("help.txt", std::string(255, 'a') + std::string(45, 'b') + "\r\nnext\r\n");
  EXPECT_EQ(Show({}), Outcome::ScriptEnded);
  ExpectRows(20, {std::string(80, 'a'), std::string(80, 'a'), std::string(80, 'a'),
                  std::string(15, 'a'), "next", kPrompt});
  EXPECT_EQ(RowTrimmed(19), "");

  // With 23 more lines the long one completes a page.
  WriteFile("help.txt", std::string(300, 'a') + "\r\n" + Lines(2, 24) + Lines(25, 25));
  EXPECT_EQ(Show({}), Outcome::ScriptEnded);
  EXPECT_EQ(RowTrimmed(24), LineText(24));
  EXPECT_EQ(RowTrimmed(25), kPrompt);
}

}  // namespace

namespace {

std::filesystem::path ShippedHelpPath() {
  return harness::SourceFile("help.txt");
}

// The help text shipped with the program: CP866 lines with CR LF ends that
// fit the screen and fill more than one page.
TEST(ShippedHelpText, FitsTheScreenAndPages) {
  const auto path = ShippedHelpPath();
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << path;
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_TRUE(bytes.ends_with("\r\n"));
  int lines = 0;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", start);
    ASSERT_NE(end, std::string::npos);
    const std::string line = bytes.substr(start, end - start);
    ++lines;
    EXPECT_LE(line.size(), 79u) << "line " << lines;
    for (const char c : line)
      EXPECT_GE(static_cast<unsigned char>(c), 32) << "control code in line " << lines;
    start = end + 2;
  }
  EXPECT_GE(lines, 60);
  // It reads in Russian: CP866 Cyrillic letters, not UTF-8 sequences.
  EXPECT_NE(bytes.find(cp866::FromUtf8("КЛАВИШИ")), std::string::npos);
}

// What it says of the number fields: every kind of character they take, the
// comma among them, and that a value out of range is asked again; the design
// file has the name the command line gives it.
TEST(ShippedHelpText, SaysWhatTheFieldsTakeAndNamesTheDesignFile) {
  std::ifstream in(ShippedHelpPath(), std::ios::binary);
  const std::string text =
      cp866::ToUtf8(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
  const std::size_t numbers = text.find("В числа вводятся");
  ASSERT_NE(numbers, std::string::npos);
  const std::string paragraph = text.substr(numbers, text.find("В имена", numbers) - numbers);
  for (const char* words : {"цифры", "точка", "запятая", "вне допустимого диапазона"})
    EXPECT_NE(paragraph.find(words), std::string::npos) << words << " in: " << paragraph;
  EXPECT_EQ(paragraph.find("только цифры и точка"), std::string::npos) << paragraph;
  EXPECT_NE(text.find("файла проекта"), std::string::npos);
  for (const char* other : {"файл расчета", "файла расчета", "файле расчета"})
    EXPECT_EQ(text.find(other), std::string::npos) << other;
}

}  // namespace

namespace {

// Its first page, heading included, is whole on the screen at the prompt,
// whether F1 came from a menu (cursor in the last column) or from the second
// start screen (cursor in the middle of the bottom row).
TEST_F(HelpTest, ShippedFirstPageIsWholeFromEveryCaller) {
  std::filesystem::copy_file(ShippedHelpPath(), directory / "help.txt");
  base::TextFileReader reader;
  ASSERT_TRUE(reader.Open("help.txt"));
  std::vector<std::string> page;
  while (page.size() < 24 && !reader.AtEnd()) page.push_back(cp866::ToUtf8(reader.ReadLine()));
  ASSERT_EQ(page.size(), 24u);
  EXPECT_NE(page[0].find("ВИТКОМЕР - СПРАВКА"), std::string::npos);
  for (const int column : {80, 40}) {
    SCOPED_TRACE(column);
    EXPECT_EQ(Show({}, column), Outcome::ScriptEnded);
    for (int i = 0; i < 24; ++i) {
      const std::string line = page[static_cast<std::size_t>(i)];
      const std::string text = line.substr(std::min(line.find_first_not_of(' '), line.size()));
      EXPECT_NE(Row(i + 1).find(text), std::string::npos) << "line " << i + 1 << ": " << line;
    }
    EXPECT_EQ(RowTrimmed(25), kPrompt);
  }
}

}  // namespace
