// Programs in a pseudo-terminal: the bytes they send, how many cells those
// bytes change, how soon they show their first frame and answer Esc, and
// their peak memory.
#include "bench/terminal_bench.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/process_memory.h"
#include "bench/vt_screen.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// One program on its own pseudo-terminal, with a model of the screen that
// follows every byte it sends.
class PtySession {
 public:
  // Every peer gets the same terminal type and character set; escDelay, when
  // not empty, is put in ESCDELAY and otherwise removed from the environment.
  PtySession(const std::vector<std::string>& argv, const std::string& directory,
             const std::string& escDelay) {
    winsize size{};
    size.ws_col = VtScreen::kColumns;
    size.ws_row = VtScreen::kRows;
    start_ = Clock::now();
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ == 0) {
      if (chdir(directory.c_str()) != 0) _exit(127);
      setenv("TERM", "xterm-256color", 1);
      setenv("LC_ALL", "C.UTF-8", 1);
      setenv("DIALOGRC", (directory + "/no-dialogrc").c_str(), 1);
      unsetenv("NO_COLOR");
      if (escDelay.empty()) unsetenv("ESCDELAY");
      else setenv("ESCDELAY", escDelay.c_str(), 1);
      std::vector<char*> args;
      for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
      args.push_back(nullptr);
      execvp(args[0], args.data());
      _exit(127);
    }
  }
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;
  ~PtySession() {
    if (pid_ > 0 && !reaped_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
  }

  bool started() const { return pid_ > 0; }
  // The program's own peak memory so far, in KB; -1 once it has ended.
  long PeakKb() const { return PeakResidentKb(pid_); }
  const VtScreen& screen() const { return screen_; }
  Clock::time_point start() const { return start_; }
  Clock::time_point lastByte() const { return last_; }

  // Sends keys, then reads until `needle` (or, when empty, any byte) has
  // come and then nothing more for quietMs, or until timeoutMs.
  StepBytes Step(const std::string& keys, const std::string& needle, int quietMs = 100,
                 int timeoutMs = 3000) {
    const VtScreen before = screen_;
    if (!keys.empty() && write(master_, keys.data(), keys.size()) < 0) std::perror("write");
    const std::string bytes = ReadUntilQuiet(needle, quietMs, timeoutMs);
    screen_.Feed(bytes);
    seenNeedle_ = needle.empty() ? !bytes.empty() : bytes.find(needle) != std::string::npos;
    return {bytes.size(), screen_.ChangedCells(before), screen_.LineBytes() - before.LineBytes(),
            screen_.ChangedLineCells(before)};
  }
  bool sawNeedle() const { return seenNeedle_; }

  // Waits up to timeoutMs for the program to end; false when it had to be
  // killed.
  bool Reap(int timeoutMs = 2000) {
    int status = 0;
    for (int waited = 0; waited < timeoutMs; waited += 20) {
      if (waitpid(pid_, &status, WNOHANG) == pid_) return reaped_ = true;
      usleep(20000);
    }
    return false;
  }

 private:
  std::string ReadUntilQuiet(const std::string& needle, int quietMs, int timeoutMs) {
    std::string bytes;
    const auto begin = Clock::now();
    bool seen = false;
    for (;;) {
      pollfd p{master_, POLLIN, 0};
      const int ready = poll(&p, 1, seen ? quietMs : 20);
      if (ready > 0) {
        char buffer[4096];
        const ssize_t n = read(master_, buffer, sizeof buffer);
        if (n <= 0) break;  // the program has ended and closed the terminal
        last_ = Clock::now();
        bytes.append(buffer, static_cast<std::size_t>(n));
        if (!seen) seen = needle.empty() || bytes.find(needle) != std::string::npos;
      } else if (seen) {
        break;
      }
      if (Clock::now() - begin > std::chrono::milliseconds(timeoutMs)) break;
    }
    return bytes;
  }

  pid_t pid_ = -1;
  int master_ = -1;
  bool reaped_ = false;
  bool seenNeedle_ = false;
  Clock::time_point start_;
  Clock::time_point last_;
  VtScreen screen_;
};

// The first frame: its bytes, the cells it painted, when it was complete and
// the program's peak memory by then, read while it waits for a key, as every
// peer outlives its first frame but not all outlive their last key.
bool FirstFrame(PtySession& session, const std::string& needle, TerminalFigures& out) {
  out.firstFrame = session.Step("", needle, 150);
  if (!session.sawNeedle()) {
    out.failure = "no first frame with \"" + needle + "\"";
    return false;
  }
  out.firstFrameMs = Ms(session.lastByte() - session.start());
  out.peakRssKb = session.PeakKb();
  if (out.peakRssKb < 0) {
    out.failure = "no peak memory to read at the first frame";
    return false;
  }
  return true;
}

// Esc and the time until the answer is complete: the program's exit question,
// dialog's end (the terminal closes when it has given the screen back).
void EscToAnswer(PtySession& session, const std::string& needle, TerminalFigures& out) {
  const auto escAt = Clock::now();
  session.Step("\x1b", needle, 100);
  if (session.sawNeedle()) out.escToAnswerMs = Ms(session.lastByte() - escAt);
  else out.failure = "no answer to Esc";
}

// Down as a terminal in application cursor mode sends it, the mode both
// programs switch on.
const char kDown[] = "\x1bOB";

}  // namespace

TerminalFigures MeasureProgram(const std::string& binary, const std::string& directory) {
  TerminalFigures out;
  PtySession session({binary}, directory, "");
  if (!session.started()) return out.failure = "cannot start", out;
  if (!FirstFrame(session, "alpha", out)) return out;
  if (!session.screen().Shows("V " VITKOMER_VERSION " alpha")) return out.failure = "the screen model lost the title", out;

  session.Step("\r", "ENTER");
  session.Step("\r", "Выберите форму");
  out.down = session.Step(kDown, "");
  EscToAnswer(session, "Выйти", out);
  if (!out.failure.empty()) return out;

  session.Step("\r", "");  // НЕТ: back to the shape menu
  session.Step("\r", "");  // a shape
  session.Step("\r", "");  // the first catalogue row
  session.Step("\r", "Введите частоту");  // the first material
  out.digit = session.Step("5", "");
  session.Step("\x1b", "Выйти");
  session.Step(std::string(kDown) + "\r", "", 200);  // ДА
  if (!session.Reap()) out.failure = "did not end after ДА";
  return out;
}

TerminalFigures MeasureDialogMenu(const std::string& directory, const std::string& escDelay) {
  TerminalFigures out;
  PtySession session({"dialog", "--menu", "Выберите форму сердечника", "12", "40", "4", "1",
                      "Ш-образный", "2", "стержневой (Г-образный)", "3", "броневой (ленточный)",
                      "4", "кольцевой (ленточный)"},
                     directory, escDelay);
  if (!session.started()) return out.failure = "cannot start", out;
  if (!FirstFrame(session, "ancel", out)) return out;
  if (!session.screen().Shows("кольцевой (ленточный)"))
    return out.failure = "the screen model lost the menu", out;
  out.down = session.Step(kDown, "");
  EscToAnswer(session, "", out);
  if (!session.Reap() && out.failure.empty()) out.failure = "did not end after Esc";
  return out;
}

TerminalFigures MeasureDialogInputbox(const std::string& directory) {
  TerminalFigures out;
  PtySession session({"dialog", "--inputbox", "Введите частоту питающей сети (Гц)", "8", "44", "50"},
                     directory, "");
  if (!session.started()) return out.failure = "cannot start", out;
  if (!FirstFrame(session, "ancel", out)) return out;
  out.digit = session.Step("5", "");
  EscToAnswer(session, "", out);
  if (!session.Reap() && out.failure.empty()) out.failure = "did not end after Esc";
  return out;
}
