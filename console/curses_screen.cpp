#include "console/curses_screen.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cwchar>

#include "console/terminal_capabilities.h"
#include "console/terminal_signals.h"

// Last: curses and terminfo define many short lower-case macros.
#define NCURSES_WIDECHAR 1
#define NCURSES_NOMACROS 1
#include <ncursesw/curses.h>
#include <ncursesw/term.h>

namespace console {

namespace {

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

// Every refresh of curses: it may wait on the terminal.
void Refresh() {
  Writing writing;
  wrefresh(stdscr);
}

}  // namespace

bool CursesScreen::Start(const char* type, std::string& reason) {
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
  if (!CanPlaceCursor()) {
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null >= 0) {
      ::dup2(null, out);
      ::close(null);
    }
    delscreen(screen);
    std::fclose(stream);
    ::tcsetattr(STDIN_FILENO, TCSANOW, &SavedModes());
    reason = "терминал типа «" + std::string(type) + "» не может перемещать курсор";
    return false;
  }
  screen_ = screen;
  output_ = stream;
  return true;
}

void CursesScreen::SetInputModes() {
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

Palette CursesScreen::SetUpColours() {
  TerminalTraits traits;
  const char* noColour = std::getenv("NO_COLOR");
  traits.noColour = noColour != nullptr && *noColour != '\0';
  traits.scheme = CurrentColourScheme();
  if (!traits.noColour && has_colors() && start_color() == OK) {
    traits.colours = COLORS;
    traits.colourPairs = COLOR_PAIRS;
    traits.directColour = tigetflag("RGB") > 0 || COLORS >= (1 << 24);
  }
  const Palette palette = ChoosePalette(traits);
  if (palette.model == ColourModel::kMonochrome) return palette;
  // curses returns to pair 0 after every update; as the terminal's own
  // colours that costs one short reset instead of two colour changes.
  const int defaults = palette.pairZeroFree
                           ? use_default_colors()
                           : assume_default_colors(TerminalColour(palette, kLightGrey), TerminalColour(palette, kBlack));
  if (defaults != OK) return Palette{};
  for (const PairColours& p : PairsOf(palette))
    if (p.pair != 0)
      init_pair(static_cast<short>(p.pair), static_cast<short>(p.foreground), static_cast<short>(p.background));
  return palette;
}

int CursesScreen::OutputDescriptor() const { return ::fileno(output_); }
int CursesScreen::Lines() const { return LINES; }
int CursesScreen::Columns() const { return COLS; }
int CursesScreen::CursorRow() const { return getcury(curscr); }
int CursesScreen::CursorColumn() const { return getcurx(curscr); }

void CursesScreen::Show(const Screen& screen, const Screen* shown, const Palette& palette) {
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      const Cell& cell = screen.At(column + 1, row + 1);
      if (shown != nullptr && cell == shown->At(column + 1, row + 1)) continue;

      const CellStyle style = StyleOf(palette, cell.fg, cell.bg);
      attr_t attributes = A_NORMAL;
      if (style.bold) attributes |= A_BOLD;
      if (style.reverse) attributes |= A_REVERSE;
      if (style.underline) attributes |= A_UNDERLINE;
      const wchar_t glyph[2] = {PictureOf(cell.ch), L'\0'};
      cchar_t character;
      setcchar(&character, glyph, attributes, static_cast<short>(style.pair), nullptr);
      // Placed without moving the curses cursor, so the last cell of the
      // screen never scrolls it.
      mvwadd_wchnstr(stdscr, row, column, &character, 1);
    }
  }
  wmove(stdscr, screen.CursorRow() - 1, screen.CursorColumn() - 1);
  Refresh();
}

void CursesScreen::Clear() {
  werase(stdscr);
  clearok(curscr, TRUE);
  Refresh();
}

void CursesScreen::ForgetShown() { clearok(curscr, TRUE); }

void CursesScreen::ShowTooSmallNotice() {
  static constexpr wchar_t kNotice[] = L"Окно терминала меньше 80×25 — увеличьте его";
  const int length = static_cast<int>(std::wcslen(kNotice));
  werase(stdscr);
  wattr_set(stdscr, A_NORMAL, 0, nullptr);
  const int shown = std::min(length, COLS);
  mvwaddnwstr(stdscr, LINES / 2, std::max(0, (COLS - shown) / 2), kNotice, shown);
  Refresh();
}

void CursesScreen::Resize() {
  winsize size{};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
    resize_term(size.ws_row, size.ws_col);
  // The terminal may have mangled what it showed: draw it all again.
  wclear(stdscr);
}

// curses ends with the cursor on its bottom row; where the terminal keeps no
// alternate screen (GNU screen by default, the Linux console) the shell's
// prompt would start there, low on the cleared screen. So curses is told
// the screen is one row high as it ends, which puts the cursor home before
// it leaves the alternate screen; a terminal that has one then forgets it.
void CursesScreen::End() {
  const int height = LINES;
  const int width = COLS;
  resize_term(1, width);
  endwin();
  resize_term(height, width);
}

void CursesScreen::Resume() { def_shell_mode(); }

void CursesScreen::Delete() {
  delscreen(static_cast<SCREEN*>(screen_));
  screen_ = nullptr;
  std::fclose(output_);
  output_ = nullptr;
}

}  // namespace console
