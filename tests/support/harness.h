#pragma once
// Runs the program's screens on the virtual console with scripted keys. When
// the script runs out the run stops, and the test looks at the screen as the
// user would then see it.
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"

namespace harness {

// Thrown by the scripted keyboard when it has no key left.
struct ScriptEnded {};

// A piece of a key script: one or more key codes.
struct Keys {
  std::vector<std::uint8_t> codes;
};

// The CP866 codes of a UTF-8 text, one key each.
Keys Type(std::string_view utf8);
Keys Code(std::uint8_t code);
Keys Extended(std::uint8_t scan);

// Inline so that a test file's own namespace-scope scripts, built after this
// header, already see them filled.
inline const Keys Enter{{console::kKeyEnter}};
inline const Keys Esc{{console::kKeyEsc}};
inline const Keys Backspace{{console::kKeyBackspace}};
inline const Keys Up{{0, console::kScanUp}};
inline const Keys Down{{0, console::kScanDown}};
inline const Keys Left{{0, console::kScanLeft}};
inline const Keys Right{{0, console::kScanRight}};
inline const Keys PgUp{{0, console::kScanPgUp}};
inline const Keys PgDn{{0, console::kScanPgDn}};
inline const Keys Home{{0, console::kScanHome}};
inline const Keys End{{0, console::kScanEnd}};
inline const Keys Ins{{0, console::kScanIns}};
inline const Keys Del{{0, console::kScanDel}};
inline const Keys F1{{0, console::kScanF1}};

// Empties any field of the design's prompts (the cursor starts after the
// text, and no field is wider than 8).
Keys Clear();
// Types a value over the starting text and confirms it.
std::vector<Keys> Value(const char* text);
// The same key a number of times.
std::vector<Keys> Repeated(const Keys& key, int count);
std::vector<Keys> Downs(int count);
// Shape 1 from the shape menu, then a row of its catalogue pages: page 1
// item 18 is Ш 12×16, page 2 item 16 is Ш 20×40; the last item of page 3 is
// the non-standard core.
std::vector<std::vector<Keys>> Core12x16();
std::vector<std::vector<Keys>> Core20x40();
std::vector<Keys> CustomWindowCore();

// The help viewer's prompt at the foot of each page.
inline constexpr const char* kHelpPrompt = "Для выхода - [ESC], другая клавиша - следующая страница";
// A help text of the numbered lines "word first" .. "word last", each ended
// by CR LF, in CP866.
std::string NumberedLines(std::string_view word, int first, int last);

class ScriptedKeys : public console::KeySource {
 public:
  void Add(const Keys& keys);
  std::uint8_t ReadKey(const console::Screen& screen) override;
  std::size_t Left() const { return codes_.size(); }
  std::size_t reads = 0;

 private:
  std::deque<std::uint8_t> codes_;
};

enum class Outcome { Returned, ScriptEnded, ProgramEnded };

// The colours a letter stands for in the colour rows of a region.
struct Look {
  char letter;
  int fg;
  int bg;
};

// Base of every test that drives screens: the whole program state as at
// start-up, and a scripted keyboard.
class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  void Press(std::initializer_list<Keys> keys);
  // A blank screen as at start-up and a new script of these keys, for a test
  // that starts a screen again.
  void StartAfresh(std::initializer_list<Keys> keys);
  // The pieces of a script, each a list of keys, in order.
  void Script(const std::vector<std::vector<Keys>>& pieces);
  // Runs body until it returns, the script ends or the program ends.
  Outcome Run(const std::function<void()>& body);
  // The design cycle's steps for catalogue row row with these core inputs and
  // secondaries (voltage, current), up to the interactive core check, a key
  // ready for its fault screen: true when the check accepts the core.
  bool CheckCatalogueCoreOnScreens(int row, int material, double lamination,
                                   const std::vector<std::pair<double, double>>& secondaries);

  // Row text in UTF-8, all 80 columns; RowTrimmed drops trailing blanks.
  std::string Row(int row) const;
  std::string RowTrimmed(int row) const;
  // length cells from (column, row), in UTF-8.
  std::string Text(int column, int row, int length) const;
  const console::Cell& CellAt(int column, int row) const;
  // The field of the prompt whose label the given row shows: the text between
  // the label and the box's right edge, without blanks around it.
  std::string FieldAfter(const std::string& label, int row = 10) const;
  // The text on the row under that label, inside the same box, without
  // blanks around it: where a prompt shows the range of a refused value.
  std::string NoteUnder(const std::string& label, int row = 10) const;
  int CursorColumn() const;
  int CursorRow() const;

  // Compares rows first..first+expected.size()-1 with the expected texts
  // (trailing blanks ignored), reporting every differing row.
  void ExpectRows(int first, const std::vector<std::string>& expected) const;
  // Compares the region whose top-left cell is (column, row) with the text
  // rows (UTF-8; blanks count, a shorter row ends in blanks) and with the
  // colour rows beside them, one letter of the legend per cell. A difference
  // prints the expected and the actual region.
  void ExpectRegion(int column, int row, const std::vector<std::string>& text,
                    const std::vector<std::string>& colours, const std::vector<Look>& legend,
                    std::source_location where = std::source_location::current()) const;

  ScriptedKeys keys;
  int exitCode = -1;
};

// A test that works with files gets a temporary working directory of its own.
class FileScreenTest : public ScreenTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Writes bytes to a file in the working directory.
  void WriteFile(const std::string& name, std::string_view bytes) const;
  std::string ReadFile(const std::string& name) const;
  bool Exists(const std::string& name) const;
  // Every name in the working directory, sorted.
  std::vector<std::string> Files() const;

  std::filesystem::path directory;
  std::filesystem::path previous;

 private:
  // Back to the directory the test started in, and its own one removed.
  void LeaveDirectory();
};

// A file of the source tree, by its path from the top of it.
std::filesystem::path SourceFile(std::string_view relative);

// Root reads and writes any file whatever its mode, so a check of what an
// ordinary user meets runs, when the tests run as root, as uid and gid 65534.
// It runs in a child process, in a fresh directory under /tmp of its own
// user, and gives back what went wrong, empty when nothing did (the child
// sends it through a pipe; a child that dies says how).
std::string AsOrdinaryUser(const std::function<std::string()>& check);

}  // namespace harness
