#include "console/terminal_signals.h"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>

namespace console {

namespace {

// What the signal handlers share with the terminal. Only one terminal is
// open at a time.
volatile sig_atomic_t pendingInterrupt = 0;
volatile sig_atomic_t pendingResize = 0;
volatile sig_atomic_t pendingStop = 0;
volatile sig_atomic_t terminalTaken = 0;
// Set while the program writes to the terminal or waits for its output to
// drain: a signal that ends the program then ends it inside its handler,
// as the write may never return on a terminal that takes no output.
volatile sig_atomic_t outputBusy = 0;
int wakeRead = -1;
int wakeWrite = -1;
struct termios savedModes {};
// The terminal opened once more, on its own, without blocking: the own
// writer's frames go through it, and the bytes that give it back with a
// time limit.
int restoreOutput = -1;

// The output under way: a handler that gives the terminal back first sends
// the rest of the character it stopped in, so that no lone part of one
// comes before the bytes that give the terminal back. Set only while the
// signals of those handlers are held off.
const char* volatile flightBytes = nullptr;
volatile std::size_t flightLength = 0;
volatile std::size_t flightDone = 0;
volatile sig_atomic_t flightUtf8 = 0;

// The bytes that give the terminal back after a crash or a signal, where
// curses cannot run: attributes off, the screen cleared in the terminal's own
// colours (also where there is no alternate screen), normal cursor, keypad
// off, leave the alternate screen.
char resetBytes[512];
std::size_t resetLength = 0;

// Signals whose default ends the program and that may come at any moment:
// the program ends by them at its next key read, the terminal given back; or
// at once when it is writing to the terminal.
constexpr int kInterruptSignals[] = {
    SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGXCPU, SIGPIPE, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
};
// Signals raised by the instruction that runs: they end the program at once.
constexpr int kFatalSignals[] = {SIGTRAP, SIGSYS};
constexpr int kCrashSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
struct sigaction previousActions[NSIG];
bool handlerInstalled[NSIG];

// A stack for the crash handler, so that it also runs when the stack is
// exhausted.
alignas(16) char crashStack[64 * 1024];

// How long the bytes that give the terminal back may take when a signal
// ends the program: a terminal that takes nothing must not hold it.
constexpr int kRestoreMilliseconds = 250;

long MonotonicMilliseconds() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// Async-signal-safe; gives up at `end` (MonotonicMilliseconds). Without a
// descriptor of its own the shared one is made non-blocking for the while.
void WriteWithoutBlocking(const char* bytes, std::size_t length, long end) {
  int fd = restoreOutput;
  int flags = -1;
  if (fd < 0) {
    fd = STDOUT_FILENO;
    flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
  }
  std::size_t done = 0;
  while (done < length) {
    const ssize_t n = ::write(fd, bytes + done, length - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno != EAGAIN && errno != EINTR) break;
    const long left = end - MonotonicMilliseconds();
    if (left <= 0) break;
    pollfd writable{fd, POLLOUT, 0};
    ::poll(&writable, 1, static_cast<int>(left));
  }
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags);
}

// The rest of the UTF-8 character the output under way stopped in: the
// bytes from where it stopped that continue one, at most three.
std::size_t RestOfCharacter() {
  if (flightBytes == nullptr || flightUtf8 == 0) return 0;
  std::size_t rest = 0;
  while (rest < 3 && flightDone + rest < flightLength &&
         (static_cast<unsigned char>(flightBytes[flightDone + rest]) & 0xC0) == 0x80)
    ++rest;
  return rest;
}

// The signals whose handlers give the terminal back.
sigset_t GivingBackSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (const int s : kInterruptSignals) sigaddset(&set, s);
  for (const int s : kFatalSignals) sigaddset(&set, s);
  for (const int s : kCrashSignals) sigaddset(&set, s);
  return set;
}

// One write that returns at once, however little the terminal takes; the
// shared description is non-blocking only for the call.
ssize_t WriteAtOnce(int fd, const char* bytes, std::size_t length) {
  if (restoreOutput >= 0) return ::write(restoreOutput, bytes, length);
  const int flags = ::fcntl(fd, F_GETFL);
  const bool toggle = flags >= 0 && (flags & O_NONBLOCK) == 0;
  if (toggle) ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
  const ssize_t n = ::write(fd, bytes, length);
  const int error = errno;
  if (toggle) ::fcntl(fd, F_SETFL, flags);
  errno = error;
  return n;
}

void Wake() {
  const int savedErrno = errno;
  const char byte = 0;
  if (wakeWrite >= 0) {
    [[maybe_unused]] const ssize_t n = ::write(wakeWrite, &byte, 1);
  }
  errno = savedErrno;
}

void OnInterrupt(int signal) {
  if (pendingInterrupt != 0 || outputBusy != 0) {
    // A second one while the first still waits to be seen: the program is
    // busy, so it ends now. So it does while writing: the write may never
    // end.
    GiveTerminalBack();
    ::signal(signal, SIG_DFL);
    ::raise(signal);
    return;
  }
  pendingInterrupt = signal;
  Wake();
}

void OnResize(int) {
  pendingResize = 1;
  Wake();
}

void OnStop(int) {
  pendingStop = 1;
  Wake();
}

void OnFatal(int signal) {
  GiveTerminalBack();
  ::signal(signal, SIG_DFL);
  // Blocked while this handler runs: delivered, by default, as it returns.
  ::raise(signal);
}

void OnCrash(int signal, siginfo_t* info, void*) {
  GiveTerminalBack();
  // The handler found at start (the default, or a sanitizer's that reports
  // the crash) takes over: a fault happens again when the faulting
  // instruction reruns, a signal sent from outside is sent once more.
  ::sigaction(signal, &previousActions[signal], nullptr);
  if (info == nullptr || info->si_code <= 0) ::raise(signal);
}

void OnSanitizerDeath() { GiveTerminalBack(); }

// A signal ignored by whoever started the program stays ignored; with
// overDefaultOnly, so does one that a tool linked in (a profiler) handles.
void InstallHandler(int signal, struct sigaction& action, bool overDefaultOnly = false) {
  if (::sigaction(signal, nullptr, &previousActions[signal]) != 0) return;
  const struct sigaction& previous = previousActions[signal];
  const bool handled = (previous.sa_flags & SA_SIGINFO) != 0 || previous.sa_handler != SIG_DFL;
  if (!(previous.sa_flags & SA_SIGINFO) && previous.sa_handler == SIG_IGN) return;
  if (overDefaultOnly && handled) return;
  if (::sigaction(signal, &action, nullptr) == 0) handlerInstalled[signal] = true;
}

}  // namespace

// Sanitizer hooks: the terminal is given back before a report is printed,
// so that the report stays on the screen.
extern "C" void __sanitizer_set_death_callback(void (*callback)(void)) __attribute__((weak));
#if defined(__SANITIZE_ADDRESS__)
extern "C" void __asan_on_error() { GiveTerminalBack(); }
#endif

void GiveTerminalBack() {
  if (terminalTaken == 0) return;
  terminalTaken = 0;
  const int savedErrno = errno;
  const long end = MonotonicMilliseconds() + kRestoreMilliseconds;
  if (const std::size_t rest = RestOfCharacter(); rest > 0) WriteWithoutBlocking(flightBytes + flightDone, rest, end);
  flightBytes = nullptr;
  WriteWithoutBlocking(resetBytes, resetLength, end);
  ::tcsetattr(STDIN_FILENO, TCSANOW, &savedModes);
  errno = savedErrno;
}

void InstallSignalHandlers() {
  pendingInterrupt = 0;
  pendingResize = 0;
  pendingStop = 0;
  stack_t current{};
  if (::sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE)) {
    stack_t stack{};
    stack.ss_sp = crashStack;
    stack.ss_size = sizeof crashStack;
    ::sigaltstack(&stack, nullptr);
  }

  struct sigaction interrupt {};
  interrupt.sa_handler = OnInterrupt;
  sigemptyset(&interrupt.sa_mask);
  for (const int s : kInterruptSignals) sigaddset(&interrupt.sa_mask, s);
  for (const int s : kInterruptSignals) InstallHandler(s, interrupt, true);

  struct sigaction resize {};
  resize.sa_handler = OnResize;
  sigemptyset(&resize.sa_mask);
  resize.sa_flags = SA_RESTART;
  InstallHandler(SIGWINCH, resize);

  // Ctrl+Z is handled at the next key read, outside the handler, so curses
  // never runs inside a signal.
  struct sigaction stop {};
  stop.sa_handler = OnStop;
  sigemptyset(&stop.sa_mask);
  stop.sa_flags = SA_RESTART;
  InstallHandler(SIGTSTP, stop, true);

  // Past a file-size limit a write then fails with EFBIG, which the program
  // reports, instead of ending it.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  InstallHandler(SIGXFSZ, ignore);

  struct sigaction fatal {};
  fatal.sa_handler = OnFatal;
  sigemptyset(&fatal.sa_mask);
  fatal.sa_flags = SA_ONSTACK;
  for (const int s : kFatalSignals) InstallHandler(s, fatal, true);

  struct sigaction crash {};
  crash.sa_sigaction = OnCrash;
  sigemptyset(&crash.sa_mask);
  crash.sa_flags = SA_SIGINFO | SA_ONSTACK;
  for (const int s : kCrashSignals) InstallHandler(s, crash);
}

void RemoveSignalHandlers() {
  for (int s = 1; s < NSIG; ++s) {
    if (!handlerInstalled[s]) continue;
    ::sigaction(s, &previousActions[s], nullptr);
    handlerInstalled[s] = false;
  }
}

int PendingInterrupt() { return pendingInterrupt; }

bool TakePendingStop() {
  if (pendingStop == 0) return false;
  pendingStop = 0;
  return true;
}

bool TakePendingResize() {
  if (pendingResize == 0) return false;
  pendingResize = 0;
  return true;
}

const struct termios& SavedModes() { return savedModes; }

void ReplaceSavedModes(const struct termios& modes) { savedModes = modes; }

bool SameModes(const struct termios& a, const struct termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag &&
         std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

void StopFlowControl() {
  struct termios modes = savedModes;
  modes.c_iflag &= ~static_cast<tcflag_t>(IXON);
  ::tcsetattr(STDIN_FILENO, TCSANOW, &modes);
  ::tcflow(STDOUT_FILENO, TCOON);
}

std::string SystemErrorText(int error) { return " (ошибка системы, код " + std::to_string(error) + ")"; }

bool SaveModes(std::string& reason) {
  if (::tcgetattr(STDIN_FILENO, &savedModes) == 0) return true;
  reason = "не удалось прочитать настройки терминала" + SystemErrorText(errno);
  return false;
}

bool OpenWakePipe(std::string& reason) {
  int wake[2];
  if (::pipe2(wake, O_NONBLOCK | O_CLOEXEC) != 0) {
    reason = "не удалось создать канал" + SystemErrorText(errno);
    return false;
  }
  wakeRead = wake[0];
  wakeWrite = wake[1];
  return true;
}

void CloseWakePipe() {
  ::close(wakeRead);
  ::close(wakeWrite);
  wakeRead = wakeWrite = -1;
}

// The shared description stays as the shell left it; none when the
// terminal cannot be opened as the same device.
void OpenRestoreOutput() {
  const char* name = ::ttyname(STDOUT_FILENO);
  struct stat out {}, opened {};
  if (name == nullptr || ::fstat(STDOUT_FILENO, &out) != 0) return;
  const int fd = ::open(name, O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  if (::fstat(fd, &opened) != 0 || opened.st_rdev != out.st_rdev) {
    ::close(fd);
    return;
  }
  restoreOutput = fd;
}

void CloseRestoreOutput() {
  if (restoreOutput >= 0) ::close(restoreOutput);
  restoreOutput = -1;
}

bool WriteToTerminal(int fd, std::string_view bytes) {
  const sigset_t givingBack = GivingBackSignals();
  sigset_t previous;
  ::sigprocmask(SIG_BLOCK, &givingBack, &previous);
  const bool taken = terminalTaken != 0;
  flightLength = bytes.size();
  flightDone = 0;
  flightUtf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0 ? 1 : 0;
  flightBytes = bytes.data();
  bool sent = true;
  while (flightDone < bytes.size()) {
    const ssize_t n = WriteAtOnce(fd, bytes.data() + flightDone, bytes.size() - flightDone);
    if (n > 0) {
      flightDone = flightDone + static_cast<std::size_t>(n);
      continue;
    }
    if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
      sent = false;  // the terminal has gone
      break;
    }
    // The signals come while the terminal takes nothing, with the record
    // of how far the output got.
    pollfd writable{restoreOutput >= 0 ? restoreOutput : fd, POLLOUT, 0};
    ::ppoll(&writable, 1, nullptr, &previous);
    // A handler gave the terminal back: nothing more of the frame follows.
    if (taken && terminalTaken == 0) {
      sent = false;
      break;
    }
  }
  flightBytes = nullptr;
  ::sigprocmask(SIG_SETMASK, &previous, nullptr);
  return sent;
}

[[noreturn]] void EndBySignal(int signal) {
  GiveTerminalBack();
  struct sigaction standard {};
  standard.sa_handler = SIG_DFL;
  sigemptyset(&standard.sa_mask);
  ::sigaction(signal, &standard, nullptr);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal);
  ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
  ::raise(signal);
  ::_exit(128 + signal);
}

int WakeDescriptor() { return wakeRead; }

void SetResetBytes(const std::string& bytes) {
  resetLength = std::min(bytes.size(), sizeof resetBytes);
  std::memcpy(resetBytes, bytes.data(), resetLength);
}

void SetTerminalTaken(bool taken) { terminalTaken = taken ? 1 : 0; }

void GiveTerminalBackBeforeSanitizerReports(bool on) {
  if (__sanitizer_set_death_callback != nullptr) __sanitizer_set_death_callback(on ? OnSanitizerDeath : nullptr);
}

Writing::Writing() : previous_(outputBusy) {
  outputBusy = 1;
  if (pendingInterrupt != 0) EndBySignal(pendingInterrupt);
}

Writing::~Writing() { outputBusy = previous_; }

WhoeverHoldsTheTerminal::WhoeverHoldsTheTerminal() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTTOU);
  ::sigprocmask(SIG_BLOCK, &set, &previous_);
}

WhoeverHoldsTheTerminal::~WhoeverHoldsTheTerminal() { ::sigprocmask(SIG_SETMASK, &previous_, nullptr); }

}  // namespace console
