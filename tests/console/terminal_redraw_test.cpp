// The real terminal on a pseudo-terminal: a redraw sends only the cells that
// changed since the last frame.
#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "screens/design/design_state.h"
#include "screens/catalogue/core_selection.h"
#include "console/cell_style.h"
#include "console/console.h"
#include "engine/cp866.h"
#include "console/terminal.h"
#include "screens/design/electrical_inputs.h"
#include "support/harness.h"
#include "tests/console/built_locale.h"
#include "screens/ui/menu.h"

namespace {

using Cells = std::set<std::pair<int, int>>;  // (column, row), from 1

// Written after each frame, so that the frames can be told apart.
constexpr char kMark[] = "\x1b]vitkomer-frame\x07";

// The screen a body of the program shows when the keys run out.
console::Screen ScreenAfter(const std::function<void()>& body, std::initializer_list<harness::Keys> keys) {
  designState = DesignState{};
  listMenu = MenuData{};
  exitMenu = MenuData{};
  console::TheScreen() = console::Screen();
  harness::ScriptedKeys script;
  for (const harness::Keys& k : keys) script.Add(k);
  console::AttachKeySource(&script);
  try {
    body();
  } catch (const harness::ScriptEnded&) {
  }
  console::AttachKeySource(nullptr);
  return console::TheScreen();
}

Cells Changed(const console::Screen& before, const console::Screen& after) {
  Cells cells;
  for (int row = 1; row <= console::kRows; ++row)
    for (int column = 1; column <= console::kColumns; ++column)
      if (!(before.At(column, row) == after.At(column, row))) cells.insert({column, row});
  return cells;
}

// The kinds of terminal the frames are tried on, and what the program learns
// of each from its description.
struct TerminalKind {
  const char* type;
  bool noColour;  // NO_COLOR set
  console::TerminalTraits traits;
  const char* locale = nullptr;  // LC_ALL, if not the test's own
};
const TerminalKind kKinds[] = {
    {"xterm-256color", false, {256, 65536, false, false}},
    {"xterm", false, {8, 64, false, false}},
    {"linux", false, {8, 64, false, false}},  // no repeat of a character
    {"screen", false, {8, 64, false, false}},  // nor erasing in a colour
    {"xterm-256color", true, {256, 65536, false, true}},
};

// Shows each screen in turn on the real terminal, over a pseudo-terminal of
// 80x25, and returns the bytes of each frame, and last those with which the
// program gives the terminal back: by Close, or with `signal` by dying of it
// at the next key read. With `sizes`, the terminal has
// the size sizes[i] (columns, rows) for screen i; a change of size comes
// with a key, which the program reads as the screen is shown.
using Size = std::pair<int, int>;
std::vector<std::string> Frames(const std::vector<console::Screen>& screens, const TerminalKind& kind,
                                const std::vector<Size>& sizes = {}, int signal = 0) {
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) {
    ADD_FAILURE() << "no pseudo-terminal";
    return {};
  }
  const std::string slaveName = ::ptsname(master);
  winsize size{};
  size.ws_row = static_cast<unsigned short>(sizes.empty() ? console::kRows : sizes[0].second);
  size.ws_col = static_cast<unsigned short>(sizes.empty() ? console::kColumns : sizes[0].first);
  ::ioctl(master, TIOCSWINSZ, &size);
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    ::setsid();
    const int slave = ::open(slaveName.c_str(), O_RDWR);
    if (slave < 0) ::_exit(3);
    ::dup2(slave, STDIN_FILENO);
    ::dup2(slave, STDOUT_FILENO);
    ::close(slave);
    ::setenv("TERM", kind.type, 1);
    if (kind.noColour) ::setenv("NO_COLOR", "1", 1);
    else ::unsetenv("NO_COLOR");
    if (kind.locale != nullptr) ::setenv("LC_ALL", kind.locale, 1);
    console::Terminal terminal;
    std::string reason;
    if (!terminal.Open(reason)) ::_exit(4);
    for (std::size_t i = 0; i < screens.size(); ++i) {
      winsize now{};
      ::ioctl(STDOUT_FILENO, TIOCGWINSZ, &now);
      if (i < sizes.size() && (now.ws_col != sizes[i].first || now.ws_row != sizes[i].second)) {
        now.ws_col = static_cast<unsigned short>(sizes[i].first);
        now.ws_row = static_cast<unsigned short>(sizes[i].second);
        ::ioctl(STDOUT_FILENO, TIOCSWINSZ, &now);
        if (::write(master, " ", 1) != 1) ::_exit(6);
        terminal.ReadKey(screens[i]);
      } else {
        terminal.Show(screens[i]);
      }
      if (::write(STDOUT_FILENO, kMark, sizeof kMark - 1) < 0) ::_exit(5);
    }
    if (signal != 0) {
      ::kill(::getpid(), signal);
      terminal.ReadKey(screens.back());
    }
    terminal.Close();
    ::_exit(0);
  }
  std::string bytes;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(master, buffer, sizeof buffer);
    if (n <= 0) break;  // EIO once the child has closed the terminal
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ::close(master);
  if (signal == 0) {
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  } else {
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "status " << status;
  }
  std::vector<std::string> frames;
  std::size_t from = 0;
  for (std::size_t at; (at = bytes.find(kMark, from)) != std::string::npos; from = at + sizeof kMark - 1)
    frames.push_back(bytes.substr(from, at - from));
  EXPECT_EQ(frames.size(), screens.size());
  frames.push_back(bytes.substr(from));
  return frames;
}

int Number(const std::string& parameters, int fallback) {
  return parameters.empty() ? fallback : std::atoi(parameters.c_str());
}

// How a cell looks on the terminal: its character (UTF-8) and its pen.
struct Look {
  std::string glyph = " ";
  int foreground = -1;  // terminal colour numbers; -1 the terminal's own
  int background = -1;
  bool bold = false;
  bool reverse = false;
};

// Follows the frames as a terminal of the xterm kind (erasing in the
// background colour) does, from one to the next, and tells which cells each
// writes and how every cell then looks.
class CursorFollower {
 public:
  CursorFollower(int columns = console::kColumns, int rows = console::kRows)
      : columns_(columns), rows_(rows), looks_(static_cast<std::size_t>(columns * rows)) {}
  Cells Written(const std::string& frame);
  // The terminal made larger: the new cells in its own colours.
  void Grow(int columns, int rows) {
    std::vector<Look> looks(static_cast<std::size_t>(columns * rows));
    for (int row = 1; row <= rows_; ++row)
      for (int column = 1; column <= columns_; ++column) looks[(row - 1) * columns + column - 1] = At(column, row);
    columns_ = columns;
    rows_ = rows;
    looks_ = std::move(looks);
  }
  int Columns() const { return columns_; }
  int Rows() const { return rows_; }
  const Look& At(int column, int row) const { return looks_[(row - 1) * columns_ + column - 1]; }
  std::string unknown;  // final bytes of control sequences it cannot follow

 private:
  void Put(Cells& cells, int count, bool erase = false) {
    for (int i = 0; i < count && column_ <= columns_; ++i) {
      if (row_ >= 1 && row_ <= rows_ && column_ >= 1) {
        Look& look = looks_[(row_ - 1) * columns_ + column_ - 1];
        look = pen_;
        look.glyph = erase ? " " : last_;
      }
      cells.insert({column_++, row_});
    }
  }
  void Sgr(const std::string& parameters);
  int columns_;
  int rows_;
  int column_ = 1;
  int row_ = 1;
  Look pen_;
  std::string last_ = " ";
  std::vector<Look> looks_;
};

void CursorFollower::Sgr(const std::string& parameters) {
  std::vector<int> codes;
  std::size_t from = 0;
  for (;;) {
    const std::size_t semicolon = parameters.find(';', from);
    codes.push_back(Number(parameters.substr(from, semicolon - from), 0));
    if (semicolon == std::string::npos) break;
    from = semicolon + 1;
  }
  for (std::size_t i = 0; i < codes.size(); ++i) {
    const int c = codes[i];
    if (c == 0) pen_ = Look{};
    else if (c == 1) pen_.bold = true;
    else if (c == 22) pen_.bold = false;
    else if (c == 7) pen_.reverse = true;
    else if (c == 27) pen_.reverse = false;
    else if (c >= 30 && c <= 37) pen_.foreground = c - 30;
    else if (c >= 90 && c <= 97) pen_.foreground = c - 90 + 8;
    else if (c >= 40 && c <= 47) pen_.background = c - 40;
    else if (c >= 100 && c <= 107) pen_.background = c - 100 + 8;
    else if (c == 39) pen_.foreground = -1;
    else if (c == 49) pen_.background = -1;
    else if ((c == 38 || c == 48) && i + 2 < codes.size() && codes[i + 1] == 5) {
      (c == 38 ? pen_.foreground : pen_.background) = codes[i + 2];
      i += 2;
    } else {
      unknown += "SGR " + std::to_string(c) + " ";
    }
  }
}

Cells CursorFollower::Written(const std::string& frame) {
  Cells cells;
  for (std::size_t i = 0; i < frame.size();) {
    const unsigned char c = static_cast<unsigned char>(frame[i]);
    if (c == 0x1b && i + 1 < frame.size() && frame[i + 1] == '[') {
      std::size_t end = i + 2;
      while (end < frame.size() && (frame[end] < 0x40 || frame[end] > 0x7e)) ++end;
      if (end >= frame.size()) break;
      const std::string parameters = frame.substr(i + 2, end - i - 2);
      const char final = frame[end];
      i = end + 1;
      if (!parameters.empty() && parameters[0] == '?') continue;  // modes
      const int n = Number(parameters, 1);
      const int column = column_;
      switch (final) {
        case 'm': Sgr(parameters); break;
        case 't': case 'r': case 'l': case 'h': break;  // window, modes
        case 'H': {
          const auto semicolon = parameters.find(';');
          row_ = Number(parameters.substr(0, semicolon), 1);
          column_ = semicolon == std::string::npos ? 1 : Number(parameters.substr(semicolon + 1), 1);
          break;
        }
        case 'A': row_ -= n; break;
        case 'B': row_ += n; break;
        case 'C': column_ += n; break;
        case 'D': column_ -= n; break;
        case 'G': column_ = n; break;
        case 'd': row_ = n; break;
        case 'X': Put(cells, n, true); column_ = column; break;
        case 'K': Put(cells, columns_, true); column_ = column; break;
        case 'b': Put(cells, n); break;  // repeats the last character
        case '@': {  // inserts blanks, the rest of the row moving right
          if (row_ >= 1 && row_ <= rows_ && column_ >= 1 && column_ <= columns_) {
            const auto start = looks_.begin() + (row_ - 1) * columns_ + column_ - 1;
            const auto end = looks_.begin() + row_ * columns_;
            const int moved = std::min(n, static_cast<int>(end - start));
            std::rotate(start, end - moved, end);
          }
          Put(cells, n, true);
          column_ = column;
          break;
        }
        case 'J': {
          const int row = row_;
          for (row_ = 1; row_ <= rows_; ++row_) {
            column_ = 1;
            Put(cells, columns_, true);
          }
          row_ = row;
          column_ = column;
          break;
        }
        default: unknown += final;
      }
      continue;
    }
    if (c == 0x1b) {  // ESC and one character: charsets, keypad
      i += (i + 1 < frame.size() && (frame[i + 1] == '(' || frame[i + 1] == ')')) ? 3 : 2;
      continue;
    }
    ++i;
    if (c == '\r') column_ = 1;
    else if (c == '\n') ++row_;
    else if (c == '\b') --column_;
    else if (c >= 0x20) {
      std::size_t length = 1;  // UTF-8 tails belong to their lead byte
      while (i - 1 + length < frame.size() && (static_cast<unsigned char>(frame[i - 1 + length]) & 0xC0) == 0x80)
        ++length;
      last_ = frame.substr(i - 1, length);
      i += length - 1;
      Put(cells, 1);
    }
  }
  return cells;
}

std::string Utf8(char32_t c) {
  std::string text;
  if (c < 0x80) {
    text += static_cast<char>(c);
  } else if (c < 0x800) {
    text += static_cast<char>(0xC0 | c >> 6);
    text += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    text += static_cast<char>(0xE0 | c >> 12);
    text += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    text += static_cast<char>(0x80 | (c & 0x3F));
  }
  return text;
}

// Every cell on the terminal looks as the screen has it: its character, and
// the colours of its pair and its attributes. On a colour terminal no cell is
// left in the terminal's own colours, which may be anything (black on white);
// a fixed pair 0 too has its colours set. A blank's foreground and bold
// cannot be seen.
std::string Mismatches(const CursorFollower& terminal, const console::Screen& screen,
                       const console::Palette& palette) {
  std::string found;
  for (int row = 1; row <= console::kRows; ++row)
    for (int column = 1; column <= console::kColumns; ++column) {
      const console::Cell& cell = screen.At(column, row);
      const console::CellStyle style = console::StyleOf(palette, cell.fg, cell.bg);
      int foreground = -1;
      int background = -1;
      for (const console::PairColours& p : console::PairsOf(palette))
        if (p.pair == style.pair)
          foreground = p.foreground, background = p.background;
      const std::string glyph = cell.ch < 0x20 || cell.ch == 0x7F ? " " : Utf8(cp866::ToUnicode(cell.ch));
      const Look& look = terminal.At(column, row);
      const bool blank = glyph == " ";
      if (look.glyph != glyph || look.background != background || look.reverse != style.reverse ||
          (!blank && (look.foreground != foreground || look.bold != style.bold)))
        found += " (" + std::to_string(column) + "," + std::to_string(row) + ")" +
                 (found.empty() ? " shows \"" + look.glyph + "\" " + std::to_string(look.foreground) + "/" +
                                      std::to_string(look.background) + (look.bold ? " bold" : "") +
                                      (look.reverse ? " reverse" : "") + ", not \"" + glyph + "\" " +
                                      std::to_string(foreground) + "/" + std::to_string(background) +
                                      (style.bold ? " bold" : "") + (style.reverse ? " reverse" : "")
                                : "");
    }
  return found;
}

std::string Describe(const Cells& cells) {
  std::string text;
  for (const auto& [column, row] : cells) text += " (" + std::to_string(column) + "," + std::to_string(row) + ")";
  return text;
}

TEST(TerminalRedraw, SendsOnlyTheCellsThatChanged) {
  using harness::Down;
  using harness::Enter;
  const console::Screen shapes = ScreenAfter(SelectCore, {});
  const console::Screen shapesDown = ScreenAfter(SelectCore, {Down});
  const console::Screen frequency = ScreenAfter(EnterCoreInputs, {Enter});
  const console::Screen frequencyTyped = ScreenAfter(EnterCoreInputs, {Enter, harness::Type("5")});
  const Cells down = Changed(shapes, shapesDown);
  const Cells digit = Changed(frequency, frequencyTyped);
  ASSERT_FALSE(down.empty());
  ASSERT_FALSE(digit.empty());

  for (const TerminalKind& kind : kKinds) {
    SCOPED_TRACE(std::string(kind.type) + (kind.noColour ? " with NO_COLOR" : ""));
    const console::Palette palette = console::ChoosePalette(kind.traits);
    const std::vector<std::string> frames = Frames({shapes, shapesDown, shapesDown, frequency, frequencyTyped}, kind);
    ASSERT_EQ(frames.size(), 6u);
    CursorFollower terminal;
    terminal.Written(frames[0]);
    EXPECT_EQ(Mismatches(terminal, shapes, palette), "") << "the first frame shows other cells";
    const Cells downWritten = terminal.Written(frames[1]);
    EXPECT_EQ(Mismatches(terminal, shapesDown, palette), "") << "after one Down";
    EXPECT_EQ(downWritten, down) << "changed:" << Describe(down) << "\nwritten:" << Describe(downWritten);
    EXPECT_EQ(frames[2], "") << "an unchanged screen is sent again";
    terminal.Written(frames[3]);
    EXPECT_EQ(Mismatches(terminal, frequency, palette), "") << "the frequency prompt";
    const Cells digitWritten = terminal.Written(frames[4]);
    EXPECT_EQ(digitWritten, digit) << "changed:" << Describe(digit) << "\nwritten:" << Describe(digitWritten);
    EXPECT_EQ(Mismatches(terminal, frequencyTyped, palette), "") << "after one digit";
    // The digit in its colours, and the cursor already after it: what the
    // terminal gets from curses alone is 36 bytes.
    if (&kind == &kKinds[0]) {
      EXPECT_LE(frames[4].size(), 20u) << frames[4];
    }
    EXPECT_EQ(terminal.unknown, "") << "control sequences the check cannot follow";
  }
}


// In a locale of one byte a character the box characters are single bytes
// past 127 (KOI8-R: ═ is 0xA0); some terminals repeat only ASCII right, so
// those go out one by one.
TEST(TerminalRedraw, RepeatsOnlyAsciiCharacters) {
  BuiltLocale locale;
  if (!locale.Build("KOI8-R", "ru_RU.KOI8-R"))
    GTEST_SKIP() << "localedef or the KOI8-R charmap is not installed (package locales)";
  ASSERT_FALSE(HasFailure());
  const console::Screen shapes = ScreenAfter(SelectCore, {});
  const TerminalKind kind{"xterm-256color", false, {256, 65536, false, false}, "ru_RU.KOI8-R"};
  const std::vector<std::string> frames = Frames({shapes}, kind);
  ASSERT_EQ(frames.size(), 2u);
  const std::string& frame = frames[0];
  EXPECT_NE(frame.find(std::string(78, '\xA0')), std::string::npos) << "the top edge is not 78 bytes of ═";
  for (std::size_t at = 0; (at = frame.find("\x1b[", at)) != std::string::npos; at += 2) {
    std::size_t end = at + 2;
    while (end < frame.size() && std::isdigit(static_cast<unsigned char>(frame[end]))) ++end;
    if (end < frame.size() && frame[end] == 'b' && end > at + 2) {
      ASSERT_GT(at, 0u);
      EXPECT_LT(static_cast<unsigned char>(frame[at - 1]), 0x80u)
          << "a repeat of byte " << static_cast<int>(static_cast<unsigned char>(frame[at - 1]));
    }
  }
}


// The cells outside 80x25 on a larger terminal that are not in its own
// colours.
std::string ColouredOutside(const CursorFollower& terminal) {
  std::string found;
  int count = 0;
  for (int row = 1; row <= terminal.Rows(); ++row)
    for (int column = 1; column <= terminal.Columns(); ++column) {
      if (column <= console::kColumns && row <= console::kRows) continue;
      const Look& look = terminal.At(column, row);
      if (look.background == -1 && !look.reverse) continue;
      if (++count <= 5) found += " (" + std::to_string(column) + "," + std::to_string(row) + ")";
    }
  return count == 0 ? "" : std::to_string(count) + " cells:" + found;
}

// A terminal larger than 80x25, or one made larger: the cells outside stay in
// the terminal's own colours on every screen, inside every cell as the screen
// has it.
TEST(TerminalRedraw, CellsOutsideTheScreenKeepTheTerminalsColours) {
  const console::Screen shapes = ScreenAfter(SelectCore, {});
  const console::Screen shapesDown = ScreenAfter(SelectCore, {harness::Down});
  const console::Screen frequency = ScreenAfter(EnterCoreInputs, {harness::Enter});
  const std::vector<console::Screen> screens = {shapes, shapesDown, frequency, shapes};
  const std::vector<Size> sizes = {{100, 30}, {100, 30}, {120, 32}, {120, 32}};
  for (const TerminalKind& kind : kKinds) {
    SCOPED_TRACE(std::string(kind.type) + (kind.noColour ? " with NO_COLOR" : ""));
    const console::Palette palette = console::ChoosePalette(kind.traits);
    const std::vector<std::string> frames = Frames(screens, kind, sizes);
    ASSERT_EQ(frames.size(), screens.size() + 1);
    CursorFollower terminal(sizes[0].first, sizes[0].second);
    for (std::size_t i = 0; i < screens.size(); ++i) {
      SCOPED_TRACE("frame " + std::to_string(i + 1) + " at " + std::to_string(sizes[i].first) + "x" +
                   std::to_string(sizes[i].second));
      terminal.Grow(sizes[i].first, sizes[i].second);
      terminal.Written(frames[i]);
      EXPECT_EQ(ColouredOutside(terminal), "");
      EXPECT_EQ(Mismatches(terminal, screens[i], palette), "");
    }
    EXPECT_EQ(terminal.unknown, "") << "control sequences the check cannot follow";
  }
}


// The way out leaves every row in the terminal's own colours, also on one
// without an alternate screen (as GNU screen is by default, and as the model
// is): the screen left behind is cleared after the colours are reset.
TEST(TerminalRedraw, TheWayOutLeavesTheTerminalsOwnColours) {
  const console::Screen frequency = ScreenAfter(EnterCoreInputs, {harness::Enter});
  // The screen that the end of the program shows last: cleared light grey on black.
  console::Screen last;
  last.SetForeground(console::kLightGrey);
  last.SetBackground(console::kBlack);
  last.Clear();
  for (const int signal : {0, SIGTERM}) {
    for (const TerminalKind& kind : kKinds) {
      SCOPED_TRACE(std::string(kind.type) + (kind.noColour ? " with NO_COLOR" : "") +
                   (signal != 0 ? ", ended by SIGTERM" : ", closed"));
      const std::vector<std::string> frames = Frames({frequency, last}, kind, {}, signal);
      ASSERT_EQ(frames.size(), 3u);
      CursorFollower terminal;
      for (const std::string& frame : frames) terminal.Written(frame);
      std::string coloured;
      for (int row = 1; row <= console::kRows; ++row)
        for (int column = 1; column <= console::kColumns; ++column) {
          const Look& look = terminal.At(column, row);
          if (look.background != -1 || look.reverse || look.glyph != " ")
            coloured += " (" + std::to_string(column) + "," + std::to_string(row) + ")";
        }
      EXPECT_EQ(coloured.substr(0, 100), "") << "cells left in other colours or not blank";
    }
  }
}

}  // namespace
