#include "console/terminal.h"

#include <fcntl.h>
#include <langinfo.h>
#include <signal.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "console/terminal_capabilities.h"
#include "console/terminal_signals.h"

namespace console {

namespace {

// Standard input and output are a terminal of a known kind. The reasons are
// Russian, in UTF-8, as every message on standard error.
bool CheckTerminal(const char*& type, std::string& reason) {
  if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) {
    reason = "стандартные ввод и вывод должны быть терминалом";
    return false;
  }
  type = std::getenv("TERM");
  if (type == nullptr || *type == '\0') {
    reason = "переменная TERM не задана, тип терминала неизвестен";
    return false;
  }
  if (std::strcmp(type, "dumb") == 0) {
    reason = "терминал типа «dumb» не может показать весь экран";
    return false;
  }
  return true;
}

// The user's character set; when none is set up at all (the plain C
// locale), UTF-8, which every terminal of today speaks.
void SetCharacterSet() {
  std::setlocale(LC_CTYPE, "");
  if (std::strcmp(nl_langinfo(CODESET), "ANSI_X3.4-1968") == 0)
    std::setlocale(LC_CTYPE, "C.UTF-8");
}

}  // namespace


bool Terminal::Open(std::string& reason) {
  if (open_) return true;
  const char* type = nullptr;
  if (!CheckTerminal(type, reason) || !SaveModes(reason) || !OpenWakePipe(reason)) return false;
  SetCharacterSet();
  input_.Start();
  // Before curses starts, so that it leaves these signals to us.
  InstallSignalHandlers();
  OpenRestoreOutput();
  SetResetBytes({});
  StopFlowControl();
  SetTerminalTaken(true);
  Writing writing;
  if (!curses_.Start(type, reason)) {
    SetTerminalTaken(false);
    ::tcsetattr(STDIN_FILENO, TCSANOW, &SavedModes());
    CloseRestoreOutput();
    RemoveSignalHandlers();
    CloseWakePipe();
    return false;
  }
  open_ = true;
  SetResetBytes(ResetBytes());
  GiveTerminalBackBeforeSanitizerReports(true);
  curses_.SetInputModes();
  ::tcgetattr(STDIN_FILENO, &programModes_);
  palette_ = curses_.SetUpColours();
  TerminalCapabilities capabilities = CurrentCapabilities();
  ownWriter_ = WriterCanDrive(capabilities, palette_);
  writer_ = FrameWriter(std::move(capabilities), palette_);
  curscrStale_ = false;
  out_.clear();
  tooSmall_ = curses_.Lines() < kRows || curses_.Columns() < kColumns;
  frameValid_ = false;
  return true;
}

void Terminal::Close() {
  if (!open_) return;
  open_ = false;
  GiveTerminalBackBeforeSanitizerReports(false);
  {
    Writing writing;
    HandBackToCurses();
    ClearInOwnColours();
    curses_.End();
    curses_.Delete();
    ::tcsetattr(STDIN_FILENO, TCSADRAIN, &SavedModes());
  }
  SetTerminalTaken(false);
  CloseRestoreOutput();
  RemoveSignalHandlers();
  CloseWakePipe();
  input_.Stop();
}

void Terminal::Show(const Screen& screen) {
  if (!open_) return;
  if (tooSmall_) {
    DrawNotice();
    return;
  }
  if (ownWriter_) ShowWritten(screen);
  else curses_.Show(screen, frameValid_ ? &shown_ : nullptr, palette_);
  shown_ = screen;
  frameValid_ = true;
}

void Terminal::ShowWritten(const Screen& screen) {
  if (!frameValid_) {
    // curses clears the screen first (and takes the terminal again after a
    // stop); the writer then clears it once more in its own way.
    HandBackToCurses();
    curses_.Clear();
    curscrStale_ = true;
    writer_.Forget();
  }
  out_ += writer_.Frame(frameValid_ ? &shown_ : nullptr, screen, curses_.Columns(), curses_.Lines());
  Flush();
}

void Terminal::Flush() {
  Writing writing;
  // A terminal that has gone is noticed at the next read.
  WriteToTerminal(curses_.OutputDescriptor(), out_);
  out_.clear();
}

void Terminal::ClearInOwnColours() {
  out_ += writer_.ClearInOwnColours(curses_.CursorRow(), curses_.CursorColumn());
  Flush();
}

void Terminal::HandBackToCurses() {
  if (!ownWriter_ || !curscrStale_) return;
  out_ += writer_.HandBack(curses_.CursorRow(), curses_.CursorColumn());
  Flush();
}

void Terminal::DrawNotice() {
  if (curscrStale_) {
    HandBackToCurses();
    curses_.ForgetShown();
    curscrStale_ = false;
  }
  curses_.ShowTooSmallNotice();
  frameValid_ = false;
}

void Terminal::Resize() {
  curses_.Resize();
  tooSmall_ = curses_.Lines() < kRows || curses_.Columns() < kColumns;
  frameValid_ = false;
}

void Terminal::HandleSignals(const Screen* screen) {
  if (PendingInterrupt() != 0) EndBySignal(PendingInterrupt());
  if (TakePendingStop()) {
    Suspend();
    if (screen != nullptr) Show(*screen);
  }
  if (TakePendingResize()) {
    Resize();
    if (screen != nullptr) Show(*screen);
  }
}

void Terminal::Suspend() {
  {
    // Under make, make stops first and the shell takes the terminal back
    // before this runs: the terminal is given back all the same.
    WhoeverHoldsTheTerminal anyway;
    Writing writing;
    HandBackToCurses();
    ClearInOwnColours();
    curses_.End();
    ::tcsetattr(STDIN_FILENO, TCSADRAIN, &SavedModes());
  }
  SetTerminalTaken(false);
  curscrStale_ = false;
  writer_.Forget();
  struct sigaction standard {};
  standard.sa_handler = SIG_DFL;
  sigemptyset(&standard.sa_mask);
  struct sigaction ours {};
  ::sigaction(SIGTSTP, &standard, &ours);
  ::raise(SIGTSTP);
  // Resumed. The user may have changed the terminal's settings meanwhile:
  // those are the ones to give back at the end. A shell that saw make stop
  // puts back the modes the program had then, not the user's: those are the
  // user's only when they are not our own.
  ::sigaction(SIGTSTP, &ours, nullptr);
  struct termios found {};
  if (::tcgetattr(STDIN_FILENO, &found) == 0 && !SameModes(found, programModes_)) ReplaceSavedModes(found);
  curses_.Resume();
  SetTerminalTaken(true);
  // The window may have changed too; the next frame is drawn whole.
  Resize();
}

std::uint8_t Terminal::ReadKey(const Screen& screen) {
  if (!open_) {
    std::fputs("vitkomer: the terminal is not open\n", stderr);
    std::abort();
  }
  HandleSignals(nullptr);
  Show(screen);
  for (;;) {
    HandleSignals(&screen);
    // Keys typed while the screen cannot be seen are not passed on.
    if (!input_.Read(!tooSmall_)) EndBySignal(SIGHUP);
    input_.Settle(!tooSmall_);
    std::uint8_t code = 0;
    if (input_.Next(code)) return code;
    input_.Wait(WakeDescriptor());
  }
}

}  // namespace console
