#include "console/terminal.h"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <cwchar>
#include <vector>

#include "engine/cp866.h"

// Last: curses and terminfo define many short lower-case macros.
#define NCURSES_WIDECHAR 1
#define NCURSES_NOMACROS 1
#include <ncursesw/curses.h>
#include <ncursesw/term.h>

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
// The terminal opened once more, on its own, without blocking: the bytes
// that give it back are written through it with a time limit.
int restoreOutput = -1;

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

// Async-signal-safe. Without a descriptor of its own the shared one is made
// non-blocking for the while.
void WriteWithoutBlocking(const char* bytes, std::size_t length) {
  int fd = restoreOutput;
  int flags = -1;
  if (fd < 0) {
    fd = STDOUT_FILENO;
    flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
  }
  const long end = MonotonicMilliseconds() + kRestoreMilliseconds;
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

// Async-signal-safe: only write, poll, fcntl and tcsetattr. The modes come
// back even when the bytes cannot be sent.
void GiveTerminalBack() {
  if (terminalTaken == 0) return;
  terminalTaken = 0;
  const int savedErrno = errno;
  WriteWithoutBlocking(resetBytes, resetLength);
  ::tcsetattr(STDIN_FILENO, TCSANOW, &savedModes);
  errno = savedErrno;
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

void InstallHandlers() {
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

void RemoveHandlers() {
  for (int s = 1; s < NSIG; ++s) {
    if (!handlerInstalled[s]) continue;
    ::sigaction(s, &previousActions[s], nullptr);
    handlerInstalled[s] = false;
  }
}

// Terminfo strings hold delays as "$<5>"; a plain write cannot honour them.
std::string WithoutDelays(const char* text) {
  std::string plain;
  for (const char* p = text; *p != '\0'; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      const char* end = std::strchr(p, '>');
      if (end != nullptr) {
        p = end;
        continue;
      }
    }
    plain += *p;
  }
  return plain;
}

bool IsTerminfoString(const char* text) {
  return text != nullptr && text != reinterpret_cast<const char*>(-1);
}

std::string Capability(const char* name) {
  const char* text = tigetstr(name);
  return IsTerminfoString(text) ? WithoutDelays(text) : std::string();
}

std::string Capability(const char* name, int first, int second = 0) {
  const char* text = tigetstr(name);
  if (!IsTerminfoString(text)) return {};
  const char* filled = tiparm(text, first, second);
  return filled == nullptr ? std::string() : WithoutDelays(filled);
}

void AppendCapability(const char* name) {
  const std::string text = Capability(name);
  const std::size_t length = std::min(text.size(), sizeof resetBytes - resetLength);
  std::memcpy(resetBytes + resetLength, text.data(), length);
  resetLength += length;
}

void RecordResetBytes() {
  resetLength = 0;
  AppendCapability("op");
  AppendCapability("sgr0");
  AppendCapability("clear");
  AppendCapability("cnorm");
  AppendCapability("rmkx");
  AppendCapability("rmcup");
}

// No software flow control, and output going: Ctrl+S would stop every frame
// while the keys typed blind still act, and one typed before the start
// would hold the very first byte. Before anything is written.
void StopFlowControl() {
  struct termios modes = savedModes;
  modes.c_iflag &= ~static_cast<tcflag_t>(IXON);
  ::tcsetattr(STDIN_FILENO, TCSANOW, &modes);
  ::tcflow(STDOUT_FILENO, TCOON);
}

// The cause of a failed call, for the reasons below: the code, as the
// system's own texts are English.
std::string SystemErrorText(int error) { return " (ошибка системы, код " + std::to_string(error) + ")"; }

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

// The terminal of standard output once more, non-blocking on a description
// of its own (the shared one stays as the shell left it); none when it
// cannot be opened as the same device.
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

// Ends the program by a signal that came while it ran, the terminal given
// back without curses and within a short time, whatever the terminal does.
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

// While one lives the program writes to the terminal or waits on it (see
// outputBusy); a signal that came just before is acted on first.
class Writing {
 public:
  Writing() : previous_(outputBusy) {
    outputBusy = 1;
    if (pendingInterrupt != 0) EndBySignal(pendingInterrupt);
  }
  Writing(const Writing&) = delete;
  Writing& operator=(const Writing&) = delete;
  ~Writing() { outputBusy = previous_; }

 private:
  sig_atomic_t previous_;
};

// Every refresh of curses: it may wait on the terminal.
void Refresh() {
  Writing writing;
  wrefresh(stdscr);
}

// Control codes have no picture here; they show as blanks.
wchar_t PictureOf(std::uint8_t code) {
  return code < 0x20 || code == 0x7F ? L' ' : static_cast<wchar_t>(cp866::ToUnicode(code));
}

// "CSI params m" at `at`, with params of digits and semicolons only.
bool PlainSgrAt(const std::string& text, std::size_t at, std::size_t& end) {
  if (text.compare(at, 2, "\x1b[") != 0) return false;
  std::size_t i = at + 2;
  while (i < text.size() && (std::isdigit(static_cast<unsigned char>(text[i])) || text[i] == ';')) ++i;
  if (i >= text.size() || text[i] != 'm') return false;
  end = i + 1;
  return true;
}

// Neighbouring SGR sequences as one: "\e[1m\e[38;5;19m" is "\e[1;38;5;19m".
std::string MergedSgr(const std::string& text) {
  std::string merged;
  std::size_t lastSgr = std::string::npos;  // where the SGR merged ends with began
  for (std::size_t i = 0; i < text.size();) {
    std::size_t end = 0;
    if (!PlainSgrAt(text, i, end)) {
      merged += text[i++];
      lastSgr = std::string::npos;
      continue;
    }
    std::string parameters = text.substr(i + 2, end - i - 3);
    if (lastSgr == std::string::npos) {
      lastSgr = merged.size();
      merged += text.substr(i, end - i);
    } else {
      if (merged.size() - lastSgr == 3) merged.insert(merged.size() - 1, "0");  // "\e[m" is "\e[0m"
      merged.back() = ';';
      merged += (parameters.empty() ? std::string("0") : parameters) + 'm';
    }
    i = end;
  }
  return merged;
}

// Why curses found no description of the type; read only on this way out.
std::string UnknownTypeReason(const char* type) {
  int status = 0;
  if (setupterm(type, STDOUT_FILENO, &status) == OK) {
    del_curterm(cur_term);
    return "не удалось начать работу с терминалом «" + std::string(type) + "»";
  }
  return status == 0 ? "неизвестный тип терминала «" + std::string(type) + "»"
                     : "не найдено описание терминала «" + std::string(type) + "»";
}

// The user's character set; when none is set up at all (the plain C
// locale), UTF-8, which every terminal of today speaks.
void SetCharacterSet() {
  std::setlocale(LC_CTYPE, "");
  if (std::strcmp(nl_langinfo(CODESET), "ANSI_X3.4-1968") == 0)
    std::setlocale(LC_CTYPE, "C.UTF-8");
}

}  // namespace

// Sanitizer hooks: the terminal is given back before a report is printed,
// so that the report stays on the screen.
extern "C" void __sanitizer_set_death_callback(void (*callback)(void)) __attribute__((weak));
#if defined(__SANITIZE_ADDRESS__)
extern "C" void __asan_on_error() { GiveTerminalBack(); }
#endif

bool Terminal::Open(std::string& reason) {
  if (open_) return true;
  const char* type = nullptr;
  if (!CheckTerminal(type, reason) || !SaveModes(reason) || !OpenWakePipe(reason)) return false;
  SetCharacterSet();
  decoder_ = KeyDecoder(LocaleCharacters());
  pendingInterrupt = 0;
  pendingResize = 0;
  pendingStop = 0;
  // Before curses starts, so that it leaves these signals to us.
  InstallHandlers();
  OpenRestoreOutput();
  resetLength = 0;
  StopFlowControl();
  terminalTaken = 1;
  Writing writing;
  if (!StartCurses(type, reason)) {
    terminalTaken = 0;
    ::tcsetattr(STDIN_FILENO, TCSANOW, &savedModes);
    CloseRestoreOutput();
    RemoveHandlers();
    CloseWakePipe();
    return false;
  }
  open_ = true;
  RecordResetBytes();
  if (__sanitizer_set_death_callback != nullptr) __sanitizer_set_death_callback(OnSanitizerDeath);
  SetInputModes();
  SetUpColours();
  SetUpWriter();
  tooSmall_ = LINES < kRows || COLS < kColumns;
  frameValid_ = false;
  lastTick_ = std::chrono::steady_clock::now();
  return true;
}

// Reads the terminal description, once, and starts curses on it. curses
// writes through a copy of standard output, so that what it has prepared
// can be sent nowhere when the terminal is refused after all.
bool Terminal::StartCurses(const char* type, std::string& reason) {
  const int out = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
  std::FILE* stream = out < 0 ? nullptr : ::fdopen(out, "w");
  if (stream == nullptr) {
    if (out >= 0) ::close(out);
    reason = "не удалось писать в терминал" + SystemErrorText(errno);
    return false;
  }
  // Started from a screen of our own: newterm's own is lost when it fails.
  SCREEN* screen = newterm_sp(new_prescr(), type, stream, stdin);
  if (screen == nullptr) {
    std::fclose(stream);
    reason = UnknownTypeReason(type);
    return false;
  }
  set_term(screen);
  if (!IsTerminfoString(tigetstr("cup"))) {
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null >= 0) {
      ::dup2(null, out);
      ::close(null);
    }
    delscreen(screen);
    std::fclose(stream);
    ::tcsetattr(STDIN_FILENO, TCSANOW, &savedModes);
    reason = "терминал типа «" + std::string(type) + "» не может перемещать курсор";
    return false;
  }
  curses_ = screen;
  output_ = stream;
  return true;
}

void Terminal::SetInputModes() {
  cbreak();  // not raw: Ctrl+C still interrupts
  noecho();
  nonl();
  keypad(stdscr, FALSE);  // the keys are decoded here
  meta(stdscr, TRUE);     // all eight bits of every input byte
  intrflush(stdscr, FALSE);
  typeahead(-1);  // draw every frame whole even while keys wait
  curs_set(1);
  // curses takes these modes up again whenever it resumes.
  def_prog_mode();
}

void Terminal::SetUpColours() {
  TerminalTraits traits;
  const char* noColour = std::getenv("NO_COLOR");
  traits.noColour = noColour != nullptr && *noColour != '\0';
  if (!traits.noColour && has_colors() && start_color() == OK) {
    traits.colours = COLORS;
    traits.colourPairs = COLOR_PAIRS;
    traits.directColour = tigetflag("RGB") > 0 || COLORS >= (1 << 24);
  }
  palette_ = ChoosePalette(traits);
  if (palette_.model == ColourModel::kMonochrome) return;
  // curses returns to pair 0 after every update; as the terminal's own
  // colours that costs one short reset instead of two colour changes.
  const int defaults = palette_.pairZeroFree
                           ? use_default_colors()
                           : assume_default_colors(TerminalColour(palette_.model, kLightGrey),
                                                   TerminalColour(palette_.model, kBlack));
  if (defaults != OK) {
    palette_ = Palette{};
    return;
  }
  for (const PairColours& p : PairsOf(palette_))
    if (p.pair != 0)
      init_pair(static_cast<short>(p.pair), static_cast<short>(p.foreground), static_cast<short>(p.background));
}

// The own writer drives terminals that place the cursor and set colours and
// attributes by the usual capabilities, may move while the colours are set,
// and do not scroll when the last cell of the screen is written.
void Terminal::SetUpWriter() {
  sgr0_ = Capability("sgr0");
  op_ = Capability("op");
  bold_ = Capability("bold");
  reverse_ = Capability("rev");
  erase_ = Capability("el");
  clear_ = Capability("clear");
  return_ = Capability("cr");
  down_ = Capability("cud1");
  bce_ = tigetflag("bce") > 0;
  rep_ = Capability("rep", 'x', 3) == "x\x1b[2b";
  const bool colours = palette_.model != ColourModel::kMonochrome;
  const bool needsBold = palette_.model == ColourModel::kMonochrome || palette_.model == ColourModel::kEightAndBold;
  ownWriter_ = !sgr0_.empty() && tigetflag("msgr") > 0 && (tigetflag("am") <= 0 || tigetflag("xenl") > 0) &&
               (!colours || (IsTerminfoString(tigetstr("setaf")) && IsTerminfoString(tigetstr("setab")))) &&
               (!needsBold || !bold_.empty()) && (colours || !reverse_.empty());
  pairPens_.clear();
  // A pair 0 of fixed colours is set as they are too, not left to the
  // terminal's own colours, which may be black on white.
  for (const PairColours& p : PairsOf(palette_)) {
    if (static_cast<std::size_t>(p.pair) >= pairPens_.size()) pairPens_.resize(static_cast<std::size_t>(p.pair) + 1);
    pairPens_[static_cast<std::size_t>(p.pair)] = {p.foreground, p.background, false, false};
  }
  for (int code = 0; code < 256; ++code) {
    char bytes[MB_LEN_MAX];
    std::mbstate_t state{};
    const std::size_t n = std::wcrtomb(bytes, PictureOf(static_cast<std::uint8_t>(code)), &state);
    glyphs_[static_cast<std::size_t>(code)] = n == static_cast<std::size_t>(-1) ? std::string("?") : std::string(bytes, n);
  }
  penKnown_ = false;
  cursorRow_ = cursorColumn_ = -1;
  curscrStale_ = false;
  out_.clear();
}

void Terminal::Close() {
  if (!open_) return;
  open_ = false;
  if (__sanitizer_set_death_callback != nullptr) __sanitizer_set_death_callback(nullptr);
  {
    Writing writing;
    HandBackToCurses();
    ClearInOwnColours();
    endwin();
    delscreen(static_cast<SCREEN*>(curses_));
    curses_ = nullptr;
    std::fclose(output_);
    output_ = nullptr;
    ::tcsetattr(STDIN_FILENO, TCSADRAIN, &savedModes);
  }
  terminalTaken = 0;
  CloseRestoreOutput();
  RemoveHandlers();
  CloseWakePipe();
  keys_.clear();
  decoder_ = KeyDecoder{};
}

void Terminal::Show(const Screen& screen) {
  if (!open_) return;
  if (tooSmall_) {
    DrawNotice();
    return;
  }
  if (ownWriter_) ShowWritten(screen);
  else ShowThroughCurses(screen);
}

void Terminal::ShowThroughCurses(const Screen& screen) {
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      const Cell& cell = screen.At(column + 1, row + 1);
      Cell& shown = shown_[row * kColumns + column];
      if (frameValid_ && cell == shown) continue;
      shown = cell;

      const CellStyle style = StyleOf(palette_, cell.fg, cell.bg);
      attr_t attributes = A_NORMAL;
      if (style.bold) attributes |= A_BOLD;
      if (style.reverse) attributes |= A_REVERSE;
      const wchar_t glyph[2] = {PictureOf(cell.ch), L'\0'};
      cchar_t character;
      setcchar(&character, glyph, attributes, static_cast<short>(style.pair), nullptr);
      // Placed without moving the curses cursor, so the last cell of the
      // screen never scrolls it.
      mvwadd_wchnstr(stdscr, row, column, &character, 1);
    }
  }
  frameValid_ = true;
  wmove(stdscr, screen.CursorRow() - 1, screen.CursorColumn() - 1);
  Refresh();
}

Terminal::Pen Terminal::PenOf(const Cell& cell) const {
  const CellStyle style = StyleOf(palette_, cell.fg, cell.bg);
  Pen pen;
  if (static_cast<std::size_t>(style.pair) < pairPens_.size()) pen = pairPens_[static_cast<std::size_t>(style.pair)];
  pen.bold = style.bold;
  pen.reverse = style.reverse;
  return pen;
}

void Terminal::SetPen(const Pen& pen) {
  if (penKnown_ && pen == pen_) return;
  std::string codes;
  Pen now = penKnown_ ? pen_ : Pen{};
  const bool toOwnColours = (now.foreground >= 0 && pen.foreground < 0) || (now.background >= 0 && pen.background < 0);
  if (!penKnown_ || (now.bold && !pen.bold) || (now.reverse && !pen.reverse) || (toOwnColours && op_.empty())) {
    // After sgr0 the colours are the terminal's own, as curses also takes it.
    if (!penKnown_) codes += op_;
    codes += sgr0_;
    now = Pen{};
  } else if (toOwnColours) {
    codes += op_;
    now.foreground = now.background = -1;
  }
  if (pen.bold && !now.bold) codes += bold_;
  if (pen.reverse && !now.reverse) codes += reverse_;
  if (pen.foreground != now.foreground) codes += Capability("setaf", pen.foreground);
  if (pen.background != now.background) codes += Capability("setab", pen.background);
  out_ += MergedSgr(codes);
  pen_ = pen;
  penKnown_ = true;
}

void Terminal::MoveTo(int row, int column) {
  if (row == cursorRow_ && column == cursorColumn_) return;
  std::string best = Capability("cup", row, column);
  const auto consider = [&best](const std::string& move) {
    if (!move.empty() && move.size() < best.size()) best = move;
  };
  if (row == 0 && column == 0) consider(Capability("home"));
  // Past the last column (kColumns) only moves to a given column are sure.
  if (row == cursorRow_ && cursorColumn_ >= 0) {
    consider(Capability("hpa", column));
    if (column > cursorColumn_ && cursorColumn_ < kColumns) consider(Capability("cuf", column - cursorColumn_));
    if (column == 0) consider(return_);
  }
  if (row == cursorRow_ + 1 && cursorRow_ >= 0 && column == 0 && !return_.empty() && !down_.empty())
    consider(return_ + down_);
  out_ += best;
  cursorRow_ = row;
  cursorColumn_ = column;
}

void Terminal::WriteRun(const Screen& screen, int row, int column, int end) {
  while (column < end) {
    const Cell& cell = screen.At(column + 1, row + 1);
    const Pen pen = PenOf(cell);
    const std::string& glyph = glyphs_[cell.ch];
    int count = 1;
    while (column + count < end) {
      const Cell& next = screen.At(column + count + 1, row + 1);
      if (glyphs_[next.ch] != glyph || !(PenOf(next) == pen)) break;
      ++count;
    }
    MoveTo(row, column);
    SetPen(pen);
    const auto runLength = static_cast<std::size_t>(count);
    const std::string repeat = "\x1b[" + std::to_string(count - 1) + "b";
    // Only a plain ASCII character is repeated: terminal emulators that take
    // the repeat at all (tmux among them) drop it after a multibyte one, and
    // some after any byte past 127, as a box character of KOI8-R is.
    const bool repeats = rep_ && glyph.size() == 1 && static_cast<unsigned char>(glyph[0]) < 0x80 && count > 1 &&
                         repeat.size() < (runLength - 1) * glyph.size();
    const std::size_t writing = repeats ? glyph.size() + repeat.size() : runLength * glyph.size();
    if (glyph == " " && !pen.reverse && (bce_ || pen.background < 0)) {
      // Blanks erased in the pen's background; the cursor stays. To the end
      // of the line only where that is column 80.
      if (column + count == kColumns && COLS == kColumns && !erase_.empty() && erase_.size() < writing) {
        out_ += erase_;
        column += count;
        continue;
      }
      const std::string erase = Capability("ech", count);
      // The erase and a move past it, against the blanks themselves.
      if (!erase.empty() && erase.size() + 5 < writing) {
        out_ += erase;
        column += count;
        continue;
      }
    }
    out_ += glyph;
    if (repeats) out_ += repeat;
    else
      for (int i = 1; i < count; ++i) out_ += glyph;
    column += count;
    // Past the last column the terminal holds the cursor there, waiting.
    cursorColumn_ = column;
  }
}

// curses clears the screen (and takes the terminal again after a stop), but
// where erasing does not fill with the pen's background it writes blanks in
// its own idea of pair 0, which may be fixed. So the screen is cleared again:
// where erasing fills with the pen's background and the terminal is no
// larger than 80x25, in the most common background of the blanks, which
// then need not be sent; otherwise in the terminal's own colours, which
// every cell outside 80x25 keeps.
void Terminal::ClearWholeScreen(const Screen& screen, std::array<bool, kColumns * kRows>& done) {
  HandBackToCurses();
  werase(stdscr);
  clearok(curscr, TRUE);
  Refresh();
  curscrStale_ = true;
  penKnown_ = false;  // as curses left it
  cursorRow_ = cursorColumn_ = -1;
  if (clear_.empty()) return;

  const auto erasable = [this](const Cell& cell, const Pen& pen) {
    return glyphs_[cell.ch] == " " && !pen.reverse && (bce_ || pen.background < 0);
  };
  std::vector<std::pair<Pen, int>> counts;
  for (int row = 1; row <= kRows; ++row)
    for (int column = 1; column <= kColumns; ++column) {
      const Cell& cell = screen.At(column, row);
      const Pen pen = PenOf(cell);
      if (!erasable(cell, pen)) continue;
      const auto same = std::find_if(counts.begin(), counts.end(),
                                     [&pen](const auto& c) { return c.first.background == pen.background; });
      if (same == counts.end()) counts.emplace_back(pen, 1);
      else ++same->second;
    }
  Pen background;
  if (!counts.empty() && COLS == kColumns && LINES == kRows)
    background =
        std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.second < b.second; })
            ->first;
  SetPen(background);
  out_ += clear_;
  cursorRow_ = cursorColumn_ = 0;
  for (int row = 0; row < kRows; ++row)
    for (int column = 0; column < kColumns; ++column) {
      const Cell& cell = screen.At(column + 1, row + 1);
      const Pen pen = PenOf(cell);
      done[row * kColumns + column] = erasable(cell, pen) && pen.background == background.background;
    }
}

void Terminal::ShowWritten(const Screen& screen) {
  std::array<bool, kColumns * kRows> done{};
  if (!frameValid_) ClearWholeScreen(screen, done);
  // Other output (a terminal's answer echoed, a message) may have moved it.
  if (cursorColumn_ >= kColumns) cursorRow_ = cursorColumn_ = -1;
  for (int row = 0; row < kRows; ++row) {
    const auto toSend = [&](int column) {
      const int at = row * kColumns + column;
      return !done[at] && (!frameValid_ || !(screen.At(column + 1, row + 1) == shown_[at]));
    };
    for (int column = 0; column < kColumns;) {
      if (!toSend(column)) {
        ++column;
        continue;
      }
      int end = column + 1;
      while (end < kColumns && toSend(end)) ++end;
      WriteRun(screen, row, column, end);
      column = end;
    }
    for (int column = 0; column < kColumns; ++column) shown_[row * kColumns + column] = screen.At(column + 1, row + 1);
  }
  frameValid_ = true;
  MoveTo(screen.CursorRow() - 1, screen.CursorColumn() - 1);
  Flush();
}

void Terminal::Flush() {
  Writing writing;
  std::size_t done = 0;
  const int fd = ::fileno(output_);
  while (done < out_.size()) {
    const ssize_t n = ::write(fd, out_.data() + done, out_.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;  // the terminal has gone; the next read notices
    done += static_cast<std::size_t>(n);
  }
  out_.clear();
}

void Terminal::ClearInOwnColours() {
  if (clear_.empty()) return;
  out_ += MergedSgr(op_ + sgr0_) + clear_;
  penKnown_ = true;
  pen_ = Pen{};
  cursorRow_ = cursorColumn_ = -1;
  MoveTo(getcury(curscr), getcurx(curscr));
  Flush();
}

void Terminal::HandBackToCurses() {
  if (!ownWriter_ || !curscrStale_) return;
  if (penKnown_ && !(pen_ == Pen{})) {
    out_ += MergedSgr(op_ + sgr0_);
    pen_ = Pen{};
  }
  MoveTo(getcury(curscr), getcurx(curscr));
  Flush();
}

void Terminal::DrawNotice() {
  static constexpr wchar_t kNotice[] = L"Окно терминала меньше 80×25 — увеличьте его";
  const int length = static_cast<int>(std::wcslen(kNotice));
  if (curscrStale_) {
    HandBackToCurses();
    clearok(curscr, TRUE);
    curscrStale_ = false;
  }
  werase(stdscr);
  wattr_set(stdscr, A_NORMAL, 0, nullptr);
  const int shown = std::min(length, COLS);
  mvwaddnwstr(stdscr, LINES / 2, std::max(0, (COLS - shown) / 2), kNotice, shown);
  Refresh();
  frameValid_ = false;
}

void Terminal::Resize() {
  winsize size{};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
    resize_term(size.ws_row, size.ws_col);
  tooSmall_ = LINES < kRows || COLS < kColumns;
  // The terminal may have mangled what it showed: draw it all again.
  wclear(stdscr);
  frameValid_ = false;
}

void Terminal::HandleSignals(const Screen* screen) {
  if (pendingInterrupt != 0) EndBySignal(pendingInterrupt);
  if (pendingStop != 0) {
    pendingStop = 0;
    Suspend();
    if (screen != nullptr) Show(*screen);
  }
  if (pendingResize != 0) {
    pendingResize = 0;
    Resize();
    if (screen != nullptr) Show(*screen);
  }
}

void Terminal::Suspend() {
  {
    Writing writing;
    HandBackToCurses();
    ClearInOwnColours();
    endwin();
    ::tcsetattr(STDIN_FILENO, TCSADRAIN, &savedModes);
  }
  terminalTaken = 0;
  curscrStale_ = false;
  penKnown_ = false;
  struct sigaction standard {};
  standard.sa_handler = SIG_DFL;
  sigemptyset(&standard.sa_mask);
  struct sigaction ours {};
  ::sigaction(SIGTSTP, &standard, &ours);
  ::raise(SIGTSTP);
  // Resumed. The user may have changed the terminal's settings meanwhile:
  // those are the ones to give back at the end.
  ::sigaction(SIGTSTP, &ours, nullptr);
  ::tcgetattr(STDIN_FILENO, &savedModes);
  def_shell_mode();
  terminalTaken = 1;
  // The window may have changed too; the next frame is drawn whole.
  Resize();
}

bool Terminal::ReadInput() {
  pollfd input{STDIN_FILENO, POLLIN, 0};
  if (::poll(&input, 1, 0) <= 0) return true;
  char bytes[256];
  const ssize_t n = ::read(STDIN_FILENO, bytes, sizeof bytes);
  if (n < 0) return errno == EINTR || errno == EAGAIN;
  if (n == 0) return false;
  std::vector<std::uint8_t> codes;
  decoder_.Feed(std::string_view(bytes, static_cast<std::size_t>(n)), codes);
  lastTick_ = std::chrono::steady_clock::now();
  // Keys typed while the screen cannot be seen are not passed on.
  if (!tooSmall_) keys_.insert(keys_.end(), codes.begin(), codes.end());
  return true;
}

void Terminal::Settle() {
  const auto now = std::chrono::steady_clock::now();
  if (decoder_.MsUntilSettled() < 0) {
    lastTick_ = now;
    return;
  }
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now - lastTick_).count();
  if (ms <= 0) return;
  std::vector<std::uint8_t> codes;
  decoder_.Elapse(static_cast<int>(std::min<long long>(ms, 1000000)), codes);
  lastTick_ += std::chrono::milliseconds(ms);
  if (!tooSmall_) keys_.insert(keys_.end(), codes.begin(), codes.end());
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
    if (!ReadInput()) EndBySignal(SIGHUP);
    Settle();
    if (!keys_.empty()) {
      const std::uint8_t code = keys_.front();
      keys_.pop_front();
      return code;
    }
    pollfd waits[2] = {{STDIN_FILENO, POLLIN, 0}, {wakeRead, POLLIN, 0}};
    ::poll(waits, 2, decoder_.MsUntilSettled());
    if (waits[1].revents & POLLIN) {
      char drain[64];
      while (::read(wakeRead, drain, sizeof drain) > 0) {
      }
    }
  }
}

}  // namespace console
