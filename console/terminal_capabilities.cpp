/*
 * Reads the current terminal's terminfo entry into plain strings, flags and fill-in functions, so
 * that frames can be composed without calling curses for output. Every lookup goes through the
 * terminal that terminfo holds as current, so curses or setupterm must have set one up first.
 * CapabilitiesOfType does that for a named type and then puts the earlier terminal back.
 */
#include "console/terminal_capabilities.h"

#include <fcntl.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <cwchar>

#include "console/cell_style.h"

// Last: curses and terminfo define many short lower-case macros.
#define NCURSES_WIDECHAR 1
#define NCURSES_NOMACROS 1
#include <ncursesw/curses.h>
#include <ncursesw/term.h>

namespace console {

namespace {

// Terminfo strings hold delays as "$<5>"; a plain write cannot honour them.
std::string WithoutDelays(const char* text) {
  std::string plain;
  for (const char* p = text; *p != '\0'; ++p) {
    // "ab$<5>c" gives "abc": p lands on '>' and the loop steps past it. A "$<" with no '>' after
    // it is kept as text.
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

// tigetstr gives null for an absent capability and -1 for a name that is no string capability;
// neither may be read.
bool IsTerminfoString(const char* text) {
  return text != nullptr && text != reinterpret_cast<const char*>(-1);
}

std::string Capability(const char* name) {
  const char* text = tigetstr(name);
  return IsTerminfoString(text) ? WithoutDelays(text) : std::string();
}

std::string Filled(const std::string& text, int first, int second) {
  if (text.empty()) return {};
  const char* filled = tiparm(text.c_str(), first, second);
  return filled == nullptr ? std::string() : WithoutDelays(filled);
}

// A capability with parameters, filled in when asked; empty where the
// terminal has none.
std::function<std::string(int, int)> Parametrised(const char* name) {
  const char* text = tigetstr(name);
  // Copied, because the text belongs to the terminal entry, which CapabilitiesOfType frees while
  // the returned functions live on.
  std::string kept = IsTerminfoString(text) ? std::string(text) : std::string();
  return [kept](int first, int second) { return Filled(kept, first, second); };
}

std::function<std::string(int)> WithOneParameter(const char* name) {
  const std::function<std::string(int, int)> two = Parametrised(name);
  return [two](int first) { return two(first, 0); };
}

}  // namespace

TerminalCapabilities CurrentCapabilities() {
  TerminalCapabilities c;
  c.sgr0 = Capability("sgr0");
  c.op = Capability("op");
  c.bold = Capability("bold");
  c.reverse = Capability("rev");
  c.underline = Capability("smul");
  c.erase = Capability("el");
  c.clear = Capability("clear");
  c.carriageReturn = Capability("cr");
  c.down = Capability("cud1");
  c.home = Capability("home");
  c.cup = Parametrised("cup");
  c.hpa = WithOneParameter("hpa");
  c.cuf = WithOneParameter("cuf");
  c.ech = WithOneParameter("ech");
  c.setaf = WithOneParameter("setaf");
  c.setab = WithOneParameter("setab");
  c.bce = tigetflag("bce") > 0;
  // Three x's must come out as one x and "repeat the last character 2 times"; any other form, or
  // none, counts as no rep.
  c.rep = Parametrised("rep")('x', 3) == "x\x1b[2b";
  c.moveInStandout = tigetflag("msgr") > 0;
  c.wrapsAtLastColumn = tigetflag("am") > 0 && tigetflag("xenl") <= 0;
  c.setsColours = IsTerminfoString(tigetstr("setaf")) && IsTerminfoString(tigetstr("setab"));
  for (int code = 0; code < 256; ++code) {
    char bytes[MB_LEN_MAX];
    std::mbstate_t state{};
    // Encoded by the current LC_CTYPE locale, so Terminal::Open sets the character set before this
    // runs.
    const std::size_t n = std::wcrtomb(bytes, PictureOf(static_cast<std::uint8_t>(code)), &state);
    c.glyphs[static_cast<std::size_t>(code)] =
        n == static_cast<std::size_t>(-1) ? std::string("?") : std::string(bytes, n);
  }
  return c;
}

bool CapabilitiesOfType(const char* type, TerminalCapabilities& capabilities) {
  TERMINAL* const before = cur_term;
  const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  int status = 0;
  const bool found = setupterm(type, null, &status) == OK;
  if (found) {
    capabilities = CurrentCapabilities();
    del_curterm(cur_term);
  }
  // Restored on failure too; on failure `capabilities` is left as it was.
  set_curterm(before);
  if (null >= 0) ::close(null);
  return found;
}

std::string ResetBytes() {
  // Colours and attributes are reset before the clear, which on some terminals fills with the
  // current background.
  return Capability("op") + Capability("sgr0") + Capability("clear") + Capability("cnorm") + Capability("rmkx") +
         Capability("rmcup");
}

bool CanPlaceCursor() { return IsTerminfoString(tigetstr("cup")); }

}  // namespace console
