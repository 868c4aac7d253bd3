// The real terminal on a pseudo-terminal whose output does not move: a signal
// that ends the program still ends it within a second and the terminal's
// modes come back, after no lone part of a character; output stopped by
// Ctrl+S before the start is restarted.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>

#include "console/console.h"
#include "console/terminal.h"
#include "support/pty_read.h"

namespace {

using Clock = std::chrono::steady_clock;

// Written on every screen the program shows; without blanks, which need not
// be sent.
constexpr char kText[] = "ScreenOfAKey";

// A pseudo-terminal of 80x25 with the program's side open too, as a user's
// terminal has it, so that its modes and flow can be set and read.
struct Pty {
  int master = -1;
  int slave = -1;
  std::string slaveName;

  Pty() {
    master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) return;
    slaveName = ::ptsname(master);
    slave = ::open(slaveName.c_str(), O_RDWR | O_NOCTTY);
    winsize size{};
    size.ws_row = console::kRows;
    size.ws_col = console::kColumns;
    ::ioctl(master, TIOCSWINSZ, &size);
  }
  ~Pty() {
    if (slave >= 0) ::close(slave);
    if (master >= 0) ::close(master);
  }

  // What the program sent, until `text` has come or `limit` has passed.
  std::string ReadUntil(const std::string& text, std::chrono::milliseconds limit) const {
    return harness::ReadUntil(master, text, limit);
  }
};

// What the program's screens hold beyond the text, and how it reaches the
// terminal.
struct Screens {
  // The text and `dots` dots followed by box characters, three bytes each
  // in UTF-8, the lines of one key double and of the next single.
  bool boxes = false;
  int dots = 0;
  // The terminal cannot be opened once more by its name, as one owned by
  // another user: the program writes through the description it was given.
  bool givenDescriptionOnly = false;
};

// The program's side: takes the terminal over and, at every key, shows a
// screen that differs from the last, so that every key costs output.
[[noreturn]] void RunProgram(const Pty& pty, const Screens& screens = {}) {
  ::setsid();
  const int slave = ::open(pty.slaveName.c_str(), O_RDWR);
  if (slave < 0) ::_exit(3);
  ::dup2(slave, STDIN_FILENO);
  ::dup2(slave, STDOUT_FILENO);
  if (screens.givenDescriptionOnly) {
    ::fchmod(slave, S_IRUSR);
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(5);
  }
  // A sanitizer's report of the crash signals goes nowhere, and no core file
  // is written.
  const int null = ::open("/dev/null", O_WRONLY);
  ::dup2(null, STDERR_FILENO);
  const rlimit noCore{0, 0};
  ::setrlimit(RLIMIT_CORE, &noCore);
  // Without a sanitizer's crash report, whose symbolizing can take more than
  // the second under a loaded machine: the program's own handler is timed.
  for (const int crash : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) ::signal(crash, SIG_DFL);
  ::setenv("TERM", "xterm-256color", 1);
  ::unsetenv("NO_COLOR");
  console::Terminal terminal;
  std::string reason;
  if (!terminal.Open(reason)) ::_exit(4);
  console::Screen screen;
  for (int colour = 0;; colour = (colour + 1) % 8) {
    screen.SetBackground(colour);
    screen.Clear();
    screen.Write(kText);
    if (screens.boxes) {
      const std::size_t text = std::strlen(kText) + static_cast<std::size_t>(screens.dots);
      screen.Write(std::string(static_cast<std::size_t>(screens.dots), '.'));
      screen.Write(std::string(console::kColumns * console::kRows - 1 - text, colour % 2 == 0 ? '\xcd' : '\xc4'));  // ═, ─
    }
    terminal.ReadKey(screen);
  }
}

// Everything the program sends until it has ended and sent nothing for a
// moment, or `limit` has passed.
std::string ReadUntilEnded(int master, pid_t child, int& status, std::chrono::milliseconds limit) {
  std::string bytes;
  bool ended = false;
  for (const Clock::time_point end = Clock::now() + limit; Clock::now() < end;) {
    pollfd fd{master, POLLIN, 0};
    if (::poll(&fd, 1, 100) > 0) {
      char buffer[4096];
      const ssize_t n = ::read(master, buffer, sizeof buffer);
      if (n <= 0) break;
      bytes.append(buffer, static_cast<std::size_t>(n));
    } else if (ended) {
      return bytes;
    }
    ended = ended || ::waitpid(child, &status, WNOHANG) == child;
  }
  if (!ended) {
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
  }
  return bytes;
}

// Where `bytes` first hold a byte that is no part of a whole UTF-8
// character; npos when there is none.
std::size_t FirstBrokenCharacter(const std::string& bytes) {
  for (std::size_t at = 0; at < bytes.size();) {
    const auto lead = static_cast<unsigned char>(bytes[at]);
    const std::size_t length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3
                               : (lead & 0xF8) == 0xF0                ? 4
                                                                       : 0;
    if (length == 0 || at + length > bytes.size()) return at;
    for (std::size_t i = 1; i < length; ++i)
      if ((static_cast<unsigned char>(bytes[at + i]) & 0xC0) != 0x80) return at;
    at += length;
  }
  return std::string::npos;
}

// Waits up to `limit` for the child to end; SIGKILL after that.
bool EndsWithin(pid_t child, std::chrono::milliseconds limit, int& status) {
  const Clock::time_point end = Clock::now() + limit;
  while (Clock::now() < end) {
    if (::waitpid(child, &status, WNOHANG) == child) return true;
    ::usleep(5000);
  }
  ::kill(child, SIGKILL);
  ::waitpid(child, &status, 0);
  return false;
}

bool SameModes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag;
}

TEST(TerminalStoppedOutput, SignalEndsTheProgramWithinASecond) {
  struct Case {
    int signal;
    bool crash;       // a sanitizer may end the program in its own way
    bool whileWriting;  // the program is blocked writing a frame, else it waits for a key
  };
  const Case cases[] = {
      {SIGTERM, false, true},  {SIGINT, false, true},  {SIGHUP, false, true}, {SIGQUIT, false, true},
      {SIGSEGV, true, true},   {SIGABRT, true, true},  {SIGTERM, false, false}, {SIGHUP, false, false},
      {SIGSEGV, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(::strsignal(c.signal)) + (c.whileWriting ? ", writing a frame" : ", waiting for a key"));
    const Pty pty;
    ASSERT_GE(pty.slave, 0) << "no pseudo-terminal";
    termios before{};
    ASSERT_EQ(::tcgetattr(pty.slave, &before), 0);
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) RunProgram(pty);

    const std::string first = pty.ReadUntil(kText, std::chrono::seconds(5));
    ASSERT_NE(first.find(kText), std::string::npos) << "no first frame: " << ::testing::PrintToString(first.substr(0, 300));
    ASSERT_EQ(::tcflow(pty.slave, TCOOFF), 0);
    if (c.whileWriting) {
      ASSERT_EQ(::write(pty.master, "x", 1), 1);
    }
    ::usleep(200 * 1000);  // the frame is on its way, and the output stopped

    ASSERT_EQ(::kill(child, c.signal), 0);
    const Clock::time_point sent = Clock::now();
    int status = 0;
    const bool ended = EndsWithin(child, std::chrono::seconds(1), status);
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - sent).count();
    ::tcflow(pty.slave, TCOON);
    EXPECT_TRUE(ended) << "still running after " << took << " ms";
    if (ended && !c.crash) {
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << "status " << status;
    } else if (ended) {
      EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    }
    termios after{};
    ASSERT_EQ(::tcgetattr(pty.slave, &after), 0);
    EXPECT_TRUE(SameModes(before, after)) << "the terminal's modes were not set back";
  }
}

// The terminal takes no more in the middle of a frame of box characters,
// and a signal ends the program: the bytes that give the terminal back come
// after whole characters only, and nothing of the frame follows them,
// whether the program writes through a description of its own or only
// through the one it was given. Where the terminal's room runs out is the
// terminal's own; the dots before the boxes move the characters against
// that place from one case to the next.
TEST(TerminalStoppedOutput, SignalInTheMiddleOfAFrameSendsNoPartOfACharacter) {
  int cutShort = 0;  // the cases whose last frame ended before its last cell
  for (int dots = 0; dots < 6; ++dots) {
    const Screens screens{true, dots, dots % 2 == 1};
    SCOPED_TRACE(testing::Message() << dots << " dots before the boxes"
                                    << (screens.givenDescriptionOnly ? ", the given description only" : ""));
    const Pty pty;
    ASSERT_GE(pty.slave, 0) << "no pseudo-terminal";
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) RunProgram(pty, screens);

    const std::string first = pty.ReadUntil("\xe2\x95\x90", std::chrono::seconds(5));  // ═
    ASSERT_NE(first.find(kText), std::string::npos) << "no first frame";
    pty.ReadUntil("no such text", std::chrono::milliseconds(200));  // the rest of the first frame
    // The terminal filled up to the last byte it takes; a key, and room
    // made for part of the next frame.
    const int flags = ::fcntl(pty.slave, F_GETFL);
    ASSERT_EQ(::fcntl(pty.slave, F_SETFL, flags | O_NONBLOCK), 0);
    const std::string filler(256, '-');
    while (::write(pty.slave, filler.data(), filler.size()) > 0) {
    }
    ASSERT_EQ(errno, EAGAIN);
    ASSERT_EQ(::write(pty.master, "x", 1), 1);
    ::usleep(100 * 1000);
    std::string sent;
    while (sent.size() < 4096) {
      char buffer[4096];
      const ssize_t n = ::read(pty.master, buffer, 4096 - sent.size());
      ASSERT_GT(n, 0);
      sent.append(buffer, static_cast<std::size_t>(n));
    }
    ::usleep(200 * 1000);

    ASSERT_EQ(::kill(child, SIGTERM), 0);
    int status = 0;
    sent += ReadUntilEnded(pty.master, child, status, std::chrono::seconds(5));
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << "status " << status;
    // Leaving the alternate screen is the last of the bytes that give the
    // terminal back, with no box character after it.
    const std::size_t leave = sent.rfind("\x1b[?1049l");
    ASSERT_NE(leave, std::string::npos) << "the terminal was not given back";
    EXPECT_TRUE(std::all_of(sent.begin() + static_cast<std::ptrdiff_t>(leave), sent.end(),
                            [](char b) { return static_cast<unsigned char>(b) < 0x80; }))
        << "frame bytes after the terminal was given back: " << ::testing::PrintToString(sent.substr(leave));
    const std::size_t broken = FirstBrokenCharacter(sent);
    EXPECT_EQ(broken, std::string::npos) << "a lone part of a character: "
                                         << ::testing::PrintToString(sent.substr(broken - std::min<std::size_t>(broken, 12), 40));
    // A whole frame ends in its last cell, a blank, after the boxes.
    const std::size_t lastBox = sent.find_last_of("\x80\x90\x94\x95\xe2");  // the bytes of ═ and ─
    if (lastBox != std::string::npos && lastBox + 1 < sent.size() && sent[lastBox + 1] != ' ') ++cutShort;
  }
  EXPECT_GT(cutShort, 0) << "no frame was cut short: the cases show nothing";
}

TEST(TerminalStoppedOutput, CtrlSTypedBeforeTheStartStopsNothing) {
  const Pty pty;
  ASSERT_GE(pty.slave, 0) << "no pseudo-terminal";
  termios modes{};
  ASSERT_EQ(::tcgetattr(pty.slave, &modes), 0);
  ASSERT_NE(modes.c_iflag & IXON, 0u) << "the pseudo-terminal starts without flow control";
  // Ctrl+S typed at the shell: the terminal's output stops at once.
  ASSERT_EQ(::write(pty.master, "\x13", 1), 1);
  ::usleep(100 * 1000);
  std::fflush(nullptr);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) RunProgram(pty);

  const std::string shown = pty.ReadUntil(kText, std::chrono::seconds(5));
  EXPECT_NE(shown.find(kText), std::string::npos) << "the first frame did not come";
  // And the program reads keys: one more frame.
  ASSERT_EQ(::write(pty.master, "x", 1), 1);
  const std::string next = pty.ReadUntil(kText, std::chrono::seconds(5));
  EXPECT_NE(next.find(kText), std::string::npos) << "no frame after a key";
  ::kill(child, SIGTERM);
  int status = 0;
  ::tcflow(pty.slave, TCOON);
  EXPECT_TRUE(EndsWithin(child, std::chrono::seconds(3), status));
}

}  // namespace
