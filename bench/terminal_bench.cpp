// The release binary in a pseudo-terminal: bytes it sends, how soon it shows
// its first frame and the exit confirmation, and its peak memory.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/terminal_bench.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Pty {
  pid_t pid = -1;
  int master = -1;
};

Pty Spawn(const std::string& binary, const std::string& directory) {
  Pty pty;
  winsize size{};
  size.ws_col = 80;
  size.ws_row = 25;
  pty.pid = forkpty(&pty.master, nullptr, nullptr, &size);
  if (pty.pid == 0) {
    if (chdir(directory.c_str()) != 0) _exit(127);
    setenv("TERM", "xterm-256color", 1);
    execl(binary.c_str(), binary.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  return pty;
}

// Reads until `needle` has been seen and then nothing came for quietMs, or
// until timeoutMs. Returns the bytes; `last` is when the last byte came.
std::string ReadUntilQuiet(int fd, const std::string& needle, int quietMs, Clock::time_point& last,
                           int timeoutMs = 3000) {
  std::string bytes;
  const auto start = Clock::now();
  bool seen = needle.empty();
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    const int wait = seen ? quietMs : 20;
    const int ready = poll(&p, 1, wait);
    if (ready > 0) {
      char buffer[4096];
      const ssize_t n = read(fd, buffer, sizeof buffer);
      if (n <= 0) break;
      last = Clock::now();
      bytes.append(buffer, static_cast<std::size_t>(n));
      if (!seen && bytes.find(needle) != std::string::npos) seen = true;
    } else if (seen) {
      break;
    }
    if (Clock::now() - start > std::chrono::milliseconds(timeoutMs)) break;
  }
  return bytes;
}

void Send(int fd, const std::string& bytes) {
  if (write(fd, bytes.data(), bytes.size()) < 0) std::perror("write");
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

}  // namespace

bool MeasureTerminal(const std::string& binary, const std::string& directory, TerminalFigures& out) {
  Clock::time_point last;
  const auto start = Clock::now();
  Pty pty = Spawn(binary, directory);
  if (pty.pid < 0) return false;

  const std::string first = ReadUntilQuiet(pty.master, "alpha", 150, last);
  if (first.find("alpha") == std::string::npos) {
    kill(pty.pid, SIGKILL);
    waitpid(pty.pid, nullptr, 0);
    close(pty.master);
    return false;
  }
  out.firstFrameBytes = first.size();
  out.firstFrameMs = Ms(last - start);

  Send(pty.master, "\r");
  ReadUntilQuiet(pty.master, "ENTER", 100, last);
  Send(pty.master, "\r");
  ReadUntilQuiet(pty.master, "Выберите форму", 100, last);

  Send(pty.master, "\x1b[B");
  out.downBytes = ReadUntilQuiet(pty.master, "", 100, last).size();

  const auto escAt = Clock::now();
  Send(pty.master, "\x1b");
  const std::string confirmation = ReadUntilQuiet(pty.master, "Выйти", 100, last);
  out.escToConfirmationMs = Ms(last - escAt);
  if (confirmation.find("Выйти") == std::string::npos) out.escToConfirmationMs = -1;

  Send(pty.master, "\r");  // НЕТ: back to the shape menu
  ReadUntilQuiet(pty.master, "", 100, last);
  Send(pty.master, "\r");  // a shape
  ReadUntilQuiet(pty.master, "", 100, last);
  Send(pty.master, "\r");  // the first catalogue row
  ReadUntilQuiet(pty.master, "", 100, last);
  Send(pty.master, "\r");  // the first material: the frequency prompt follows
  ReadUntilQuiet(pty.master, "", 100, last);
  Send(pty.master, "5");
  out.digitBytes = ReadUntilQuiet(pty.master, "", 100, last).size();

  Send(pty.master, "\x1b");
  ReadUntilQuiet(pty.master, "Выйти", 100, last);
  Send(pty.master, "\x1b[B\r");  // ДА
  ReadUntilQuiet(pty.master, "", 200, last);

  int status = 0;
  rusage usage{};
  for (int i = 0; i < 100 && wait4(pty.pid, &status, WNOHANG, &usage) == 0; ++i) usleep(20000);
  if (wait4(pty.pid, &status, WNOHANG, &usage) == 0) {
    kill(pty.pid, SIGKILL);
    wait4(pty.pid, &status, 0, &usage);
    close(pty.master);
    return false;
  }
  out.peakRssKb = usage.ru_maxrss;
  out.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  close(pty.master);
  return true;
}
