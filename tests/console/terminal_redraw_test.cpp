// The real terminal on a pseudo-terminal: the frames it sends as the
// terminal's size changes, and the way out, closed or ended by a signal. What
// the own frame writer sends for each change is checked without a terminal
// in frame_writer_test.cpp.
#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "console/cell_style.h"
#include "console/console.h"
#include "console/terminal.h"
#include "support/harness.h"
#include "tests/console/frame_check.h"

namespace {

using namespace frame_check;

// Written after each frame, so that the frames can be told apart.
constexpr char kMark[] = "\x1b]vitkomer-frame\x07";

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
    // The terminal draws in the scheme of the run.
    console::TerminalTraits traits = kind.traits;
    traits.scheme = console::CurrentColourScheme();
    const console::Palette palette = console::ChoosePalette(traits);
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
// is): the screen left behind is cleared after the colours are reset, and
// the cursor is home, as after `clear`.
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
          if (look.background != -1 || look.reverse || look.underline || look.glyph != " ")
            coloured += " (" + std::to_string(column) + "," + std::to_string(row) + ")";
        }
      EXPECT_EQ(coloured.substr(0, 100), "") << "cells left in other colours or not blank";
      const std::string& end = frames.back();
      EXPECT_EQ(terminal.Cursor(), std::make_pair(1, 1))
          << "the cursor is left at column " << terminal.Cursor().first << ", row " << terminal.Cursor().second
          << " by " << ::testing::PrintToString(end.substr(end.size() > 120 ? end.size() - 120 : 0));
    }
  }
}

}  // namespace
