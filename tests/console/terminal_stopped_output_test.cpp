// The real terminal on a pseudo-terminal whose output does not move: a signal
// that ends the program still ends it within a second and the terminal's
// modes come back; output stopped by Ctrl+S before the start is restarted.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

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

// The program's side: takes the terminal over and, at every key, shows a
// screen that differs from the last, so that every key costs output.
[[noreturn]] void RunProgram(const Pty& pty) {
  ::setsid();
  const int slave = ::open(pty.slaveName.c_str(), O_RDWR);
  if (slave < 0) ::_exit(3);
  ::dup2(slave, STDIN_FILENO);
  ::dup2(slave, STDOUT_FILENO);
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
    terminal.ReadKey(screen);
  }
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
