#pragma once
// The terminal's signals and its way back: the handlers, what they share with
// the terminal, and the bytes and modes that give the terminal back inside a
// handler or after a crash, where curses cannot run. Only one terminal is
// open at a time.
#include <signal.h>
#include <termios.h>

#include <string>
#include <string_view>

namespace console {

// Installs the handlers, with no signal pending yet; before curses starts,
// so that it leaves these signals to us. A signal ignored by whoever started
// the program stays ignored.
void InstallSignalHandlers();
void RemoveSignalHandlers();

// The signal that asks the program to end, 0 while none came.
int PendingInterrupt();
// Whether Ctrl+Z, or a change of the terminal's size, came since last asked.
bool TakePendingStop();
bool TakePendingResize();

// The terminal's modes as they were found, to be given back.
bool SaveModes(std::string& reason);
const struct termios& SavedModes();
void ReplaceSavedModes(const struct termios& modes);
bool SameModes(const struct termios& a, const struct termios& b);
// No software flow control, and output going: Ctrl+S would stop every frame
// while the keys typed blind still act, and one typed before the start
// would hold the very first byte. Before anything is written.
void StopFlowControl();

// The pipe a handler wakes the wait for a key through.
bool OpenWakePipe(std::string& reason);
void CloseWakePipe();
int WakeDescriptor();

// The terminal of standard output once more, non-blocking on a description
// of its own, for the frames and the bytes that give it back.
void OpenRestoreOutput();
void CloseRestoreOutput();
// Those bytes: attributes off, the screen cleared in the terminal's own
// colours, normal cursor, keypad off, the alternate screen left.
void SetResetBytes(const std::string& bytes);
// While the terminal is taken a signal or a crash gives it back.
void SetTerminalTaken(bool taken);
// Async-signal-safe: only write, poll, fcntl and tcsetattr. The modes come
// back even when the bytes cannot be sent.
void GiveTerminalBack();
// Sends all of `bytes` to the terminal whose output is `fd`, waiting as long
// as it takes; false when the terminal has gone, or has been given back
// meanwhile. A signal that gives the terminal back comes only between
// writes, and first sends the rest of the UTF-8 character the output
// stopped in: a terminal never gets a lone part of one.
bool WriteToTerminal(int fd, std::string_view bytes);
// A sanitizer's report of a fault comes after the terminal is given back.
void GiveTerminalBackBeforeSanitizerReports(bool on);

// Ends the program by a signal that came while it ran, the terminal given
// back without curses and within a short time, whatever the terminal does.
[[noreturn]] void EndBySignal(int signal);

// The cause of a failed call, for the reasons the terminal gives: the code,
// as the system's own texts are English.
std::string SystemErrorText(int error);

// While one lives the program writes to the terminal or waits on it: a
// signal that ends the program then ends it inside its handler, as the write
// may never return on a terminal that takes no output. A signal that came
// just before is acted on first.
class Writing {
 public:
  Writing();
  Writing(const Writing&) = delete;
  Writing& operator=(const Writing&) = delete;
  ~Writing();

 private:
  sig_atomic_t previous_;
};

// While one lives the terminal's modes are set and written to even from a
// process group that does not hold it, instead of stopping by SIGTTOU.
class WhoeverHoldsTheTerminal {
 public:
  WhoeverHoldsTheTerminal();
  WhoeverHoldsTheTerminal(const WhoeverHoldsTheTerminal&) = delete;
  WhoeverHoldsTheTerminal& operator=(const WhoeverHoldsTheTerminal&) = delete;
  ~WhoeverHoldsTheTerminal();

 private:
  sigset_t previous_;
};

}  // namespace console
