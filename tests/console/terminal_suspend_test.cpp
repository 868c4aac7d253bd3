// Ctrl+Z and `fg` on the real terminal, with a small job-control shell of
// our own on a pseudo-terminal: the program stops and comes back redrawn
// also when its parent (as make does) stopped first and the shell took the
// terminal back before the program gave it up.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>

#include "console/console.h"
#include "console/terminal.h"
#include "support/pty_read.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr char kText[] = "ScreenOfAKey";

using harness::ReadUntil;

// The program in a process group of its own, as a job.
[[noreturn]] void RunProgram() {
  ::setpgid(0, 0);
  ::signal(SIGTTOU, SIG_DFL);
  ::signal(SIGTSTP, SIG_DFL);
  ::setenv("TERM", "xterm-256color", 1);
  ::unsetenv("NO_COLOR");
  console::Terminal terminal;
  std::string reason;
  if (!terminal.Open(reason)) ::_exit(4);
  console::Screen screen;
  screen.Write(kText);
  for (;;) terminal.ReadKey(screen);
}

// How the job stopped, within `limit`: the signal that stopped it, 0 when
// it did not stop, -1 when it ended.
int StopSignal(pid_t job, std::chrono::milliseconds limit) {
  const Clock::time_point end = Clock::now() + limit;
  while (Clock::now() < end) {
    int status = 0;
    const pid_t got = ::waitpid(job, &status, WNOHANG | WUNTRACED);
    if (got == job && WIFSTOPPED(status)) return WSTOPSIG(status);
    if (got == job) return -1;
    ::usleep(5000);
  }
  return 0;
}

bool SameModes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag;
}

// The shell, in a child of the test: leads the terminal's session, runs the
// program as a job, suspends it (taking the terminal first when
// `shellTakesTerminalFirst`), with `bgFirst` lets it go on in the background
// (where it stops again as it takes the terminal), and brings it back as
// `fg` does, putting back the modes the terminal had when the job stopped,
// as bash does. Returns what went wrong, empty when nothing did.
std::string RunShell(int master, const std::string& slaveName, bool shellTakesTerminalFirst, bool bgFirst) {
  ::setsid();
  const int slave = ::open(slaveName.c_str(), O_RDWR);
  if (slave < 0) return "the shell cannot open the terminal";
  ::signal(SIGTTOU, SIG_IGN);  // a shell sets the terminal's group from the background
  termios userModes{};
  ::tcgetattr(slave, &userModes);
  const pid_t job = ::fork();
  if (job == 0) {
    ::dup2(slave, STDIN_FILENO);
    ::dup2(slave, STDOUT_FILENO);
    RunProgram();
  }
  ::setpgid(job, job);
  ::tcsetpgrp(slave, job);
  std::string wrong;
  const auto end = [&](const std::string& what) {
    ::kill(job, SIGKILL);
    ::kill(job, SIGCONT);
    ::waitpid(job, nullptr, 0);
    return what;
  };
  if (ReadUntil(master, kText, std::chrono::seconds(5)).find(kText) == std::string::npos)
    return end("no first frame");

  termios atStop{};
  if (shellTakesTerminalFirst) {
    // make has stopped: the shell saves the terminal's modes and takes it.
    ::tcgetattr(slave, &atStop);
    ::tcsetpgrp(slave, ::getpgrp());
  }
  ::kill(job, SIGTSTP);
  const int stopped = StopSignal(job, std::chrono::seconds(3));
  if (stopped != SIGTSTP)
    return end("the program stopped by " + std::string(stopped > 0 ? ::strsignal(stopped) : "nothing") +
               ", not by its own SIGTSTP after giving the terminal back");
  if (!shellTakesTerminalFirst) {
    ::tcgetattr(slave, &atStop);
    ::tcsetpgrp(slave, ::getpgrp());
  }
  termios shellModes{};
  ::tcgetattr(slave, &shellModes);
  if (!SameModes(shellModes, userModes)) wrong += "the stopped program left the terminal in its own modes; ";
  ReadUntil(master, "\x01", std::chrono::milliseconds(100));  // what the stop sent

  if (bgFirst) {
    ::kill(-job, SIGCONT);
    const int again = StopSignal(job, std::chrono::seconds(3));
    if (again != SIGTTOU)
      return end(wrong + "in the background the program stopped by " +
                 (again > 0 ? std::string(::strsignal(again)) : std::string("nothing")) + ", not as it took the terminal");
    if (ReadUntil(master, kText, std::chrono::milliseconds(100)).find(kText) != std::string::npos)
      wrong += "the program drew in the background; ";
  }

  // fg
  ::tcsetattr(slave, TCSADRAIN, &atStop);
  ::tcsetpgrp(slave, job);
  ::kill(-job, SIGCONT);
  const std::string again = ReadUntil(master, kText, std::chrono::seconds(3));
  if (again.find(kText) == std::string::npos) {
    const int now = StopSignal(job, std::chrono::milliseconds(100));
    return end(wrong + "no frame after fg" + (now > 0 ? ", stopped again by " + std::string(::strsignal(now)) : ""));
  }
  // The program still reads keys, and at its end gives back the user's modes.
  ::kill(job, SIGTERM);
  int status = 0;
  ::waitpid(job, &status, 0);
  if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGTERM) wrong += "status " + std::to_string(status) + "; ";
  termios after{};
  ::tcgetattr(slave, &after);
  if (!SameModes(after, userModes)) wrong += "the terminal's modes at the end are not the user's; ";
  return wrong;
}

TEST(TerminalSuspend, FgBringsTheProgramBackWhoeverTookTheTerminal) {
  struct Case {
    bool shellFirst;
    bool bgFirst;
    const char* what;
  };
  const Case cases[] = {{false, false, "run directly"},
                        {true, false, "the shell took the terminal first, as under make"},
                        {true, true, "under make, bg before fg"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    const std::string slaveName = ::ptsname(master);
    winsize size{};
    size.ws_row = console::kRows;
    size.ws_col = console::kColumns;
    ::ioctl(master, TIOCSWINSZ, &size);
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    std::fflush(nullptr);
    const pid_t shell = ::fork();
    ASSERT_GE(shell, 0);
    if (shell == 0) {
      ::close(report[0]);
      const std::string wrong = RunShell(master, slaveName, c.shellFirst, c.bgFirst);
      [[maybe_unused]] const ssize_t n = ::write(report[1], wrong.data(), wrong.size());
      ::_exit(0);
    }
    ::close(report[1]);
    std::string wrong;
    char buffer[512];
    for (ssize_t n; (n = ::read(report[0], buffer, sizeof buffer)) > 0;) wrong.append(buffer, static_cast<std::size_t>(n));
    ::close(report[0]);
    int status = 0;
    ::waitpid(shell, &status, 0);
    ::close(master);
    EXPECT_TRUE(WIFEXITED(status)) << "the shell: status " << status;
    EXPECT_EQ(wrong, "");
  }
}

}  // namespace
