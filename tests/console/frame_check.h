#pragma once
// What the checks of the terminal's frames share: the screens of the program
// after some keys, the kinds of terminal tried, and a model of a terminal of
// the xterm kind that follows the frames and tells which cells each writes
// and how every cell then looks.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "screens/catalogue/core_selection.h"
#include "console/cell_style.h"
#include "console/console.h"
#include "screens/design/design_state.h"
#include "screens/design/electrical_inputs.h"
#include "engine/cp866.h"
#include "support/harness.h"
#include "screens/ui/menu.h"

namespace frame_check {

using Cells = std::set<std::pair<int, int>>;  // (column, row), from 1

// The screen a body of the program shows when the keys run out.
inline console::Screen ScreenAfter(const std::function<void()>& body, std::initializer_list<harness::Keys> keys) {
  designState = DesignState{};
  listMenu = MenuData{};
  exitMenu = MenuData{};
  console::TheScreen() = console::Screen();
  harness::ScriptedKeys script;
  for (const harness::Keys& k : keys) script.Add(k);
  console::AttachKeySource(&script);
  try {
    body();
  } catch (const harness::ScriptEnded&) {
  }
  console::AttachKeySource(nullptr);
  return console::TheScreen();
}

inline Cells Changed(const console::Screen& before, const console::Screen& after) {
  Cells cells;
  for (int row = 1; row <= console::kRows; ++row)
    for (int column = 1; column <= console::kColumns; ++column)
      if (!(before.At(column, row) == after.At(column, row))) cells.insert({column, row});
  return cells;
}

// The kinds of terminal the frames are tried on, and what the program learns
// of each from its description.
struct TerminalKind {
  const char* type;
  bool noColour;  // NO_COLOR set
  console::TerminalTraits traits;
  const char* locale = nullptr;  // LC_ALL, if not the test's own
};
inline const TerminalKind kKinds[] = {
    {"xterm-256color", false, {256, 65536, false, false}},
    {"xterm", false, {8, 64, false, false}},
    {"linux", false, {8, 64, false, false}},  // no repeat of a character
    {"screen", false, {8, 64, false, false}},  // nor erasing in a colour
    {"xterm-256color", true, {256, 65536, false, true}},
};

inline int Number(const std::string& parameters, int fallback) {
  return parameters.empty() ? fallback : std::atoi(parameters.c_str());
}

// How a cell looks on the terminal: its character (UTF-8) and its pen.
struct Look {
  std::string glyph = " ";
  int foreground = -1;  // terminal colour numbers; -1 the terminal's own
  int background = -1;
  bool bold = false;
  bool reverse = false;
  bool underline = false;
};

// Follows the frames as a terminal of the xterm kind (erasing in the
// background colour, or with erasesInPen false in its own colours, as a
// terminal without bce) does, from one to the next, and tells which cells
// each writes and how every cell then looks.
class CursorFollower {
 public:
  CursorFollower(int columns = console::kColumns, int rows = console::kRows, bool erasesInPen = true)
      : columns_(columns), rows_(rows), erasesInPen_(erasesInPen), looks_(static_cast<std::size_t>(columns * rows)) {}
  Cells Written(const std::string& frame);
  // The terminal made larger: the new cells in its own colours.
  void Grow(int columns, int rows) {
    std::vector<Look> looks(static_cast<std::size_t>(columns * rows));
    for (int row = 1; row <= rows_; ++row)
      for (int column = 1; column <= columns_; ++column) looks[(row - 1) * columns + column - 1] = At(column, row);
    columns_ = columns;
    rows_ = rows;
    looks_ = std::move(looks);
  }
  std::pair<int, int> Cursor() const { return {column_, row_}; }
  int Columns() const { return columns_; }
  int Rows() const { return rows_; }
  const Look& At(int column, int row) const { return looks_[(row - 1) * columns_ + column - 1]; }
  std::string unknown;  // final bytes of control sequences it cannot follow

 private:
  void Put(Cells& cells, int count, bool erase = false) {
    for (int i = 0; i < count && column_ <= columns_; ++i) {
      if (row_ >= 1 && row_ <= rows_ && column_ >= 1) {
        Look& look = looks_[(row_ - 1) * columns_ + column_ - 1];
        look = erase && !erasesInPen_ ? Look{} : pen_;
        look.glyph = erase ? " " : last_;
      }
      cells.insert({column_++, row_});
    }
  }
  void Sgr(const std::string& parameters);
  int columns_;
  int rows_;
  bool erasesInPen_;
  int column_ = 1;
  int row_ = 1;
  Look pen_;
  std::string last_ = " ";
  std::vector<Look> looks_;
};

inline void CursorFollower::Sgr(const std::string& parameters) {
  std::vector<int> codes;
  std::size_t from = 0;
  for (;;) {
    const std::size_t semicolon = parameters.find(';', from);
    codes.push_back(Number(parameters.substr(from, semicolon - from), 0));
    if (semicolon == std::string::npos) break;
    from = semicolon + 1;
  }
  for (std::size_t i = 0; i < codes.size(); ++i) {
    const int c = codes[i];
    if (c == 0) pen_ = Look{};
    else if (c == 1) pen_.bold = true;
    else if (c == 22) pen_.bold = false;
    else if (c == 7) pen_.reverse = true;
    else if (c == 27) pen_.reverse = false;
    else if (c == 4) pen_.underline = true;
    else if (c == 24) pen_.underline = false;
    else if (c >= 30 && c <= 37) pen_.foreground = c - 30;
    else if (c >= 90 && c <= 97) pen_.foreground = c - 90 + 8;
    else if (c >= 40 && c <= 47) pen_.background = c - 40;
    else if (c >= 100 && c <= 107) pen_.background = c - 100 + 8;
    else if (c == 39) pen_.foreground = -1;
    else if (c == 49) pen_.background = -1;
    else if ((c == 38 || c == 48) && i + 2 < codes.size() && codes[i + 1] == 5) {
      (c == 38 ? pen_.foreground : pen_.background) = codes[i + 2];
      i += 2;
    } else {
      unknown += "SGR " + std::to_string(c) + " ";
    }
  }
}

inline Cells CursorFollower::Written(const std::string& frame) {
  Cells cells;
  for (std::size_t i = 0; i < frame.size();) {
    const unsigned char c = static_cast<unsigned char>(frame[i]);
    if (c == 0x1b && i + 1 < frame.size() && frame[i + 1] == '[') {
      std::size_t end = i + 2;
      while (end < frame.size() && (frame[end] < 0x40 || frame[end] > 0x7e)) ++end;
      if (end >= frame.size()) break;
      const std::string parameters = frame.substr(i + 2, end - i - 2);
      const char final = frame[end];
      i = end + 1;
      if (!parameters.empty() && parameters[0] == '?') continue;  // modes
      const int n = Number(parameters, 1);
      const int column = column_;
      switch (final) {
        case 'm': Sgr(parameters); break;
        case 't': case 'r': case 'l': case 'h': break;  // window, modes
        case 'H': {
          const auto semicolon = parameters.find(';');
          row_ = Number(parameters.substr(0, semicolon), 1);
          column_ = semicolon == std::string::npos ? 1 : Number(parameters.substr(semicolon + 1), 1);
          break;
        }
        case 'A': row_ -= n; break;
        case 'B': row_ += n; break;
        case 'C': column_ += n; break;
        case 'D': column_ -= n; break;
        case 'G': column_ = n; break;
        case 'd': row_ = n; break;
        case 'X': Put(cells, n, true); column_ = column; break;
        case 'K': Put(cells, columns_, true); column_ = column; break;
        case 'b': Put(cells, n); break;  // repeats the last character
        case '@': {  // inserts blanks, the rest of the row moving right
          if (row_ >= 1 && row_ <= rows_ && column_ >= 1 && column_ <= columns_) {
            const auto start = looks_.begin() + (row_ - 1) * columns_ + column_ - 1;
            const auto end = looks_.begin() + row_ * columns_;
            const int moved = std::min(n, static_cast<int>(end - start));
            std::rotate(start, end - moved, end);
          }
          Put(cells, n, true);
          column_ = column;
          break;
        }
        case 'J': {
          const int row = row_;
          for (row_ = 1; row_ <= rows_; ++row_) {
            column_ = 1;
            Put(cells, columns_, true);
          }
          row_ = row;
          column_ = column;
          break;
        }
        default: unknown += final;
      }
      continue;
    }
    if (c == 0x1b) {  // ESC and one character: charsets, keypad
      i += (i + 1 < frame.size() && (frame[i + 1] == '(' || frame[i + 1] == ')')) ? 3 : 2;
      continue;
    }
    ++i;
    if (c == '\r') column_ = 1;
    else if (c == '\n') ++row_;
    else if (c == '\b') --column_;
    else if (c >= 0x20) {
      std::size_t length = 1;  // UTF-8 tails belong to their lead byte
      while (i - 1 + length < frame.size() && (static_cast<unsigned char>(frame[i - 1 + length]) & 0xC0) == 0x80)
        ++length;
      last_ = frame.substr(i - 1, length);
      i += length - 1;
      Put(cells, 1);
    }
  }
  return cells;
}

inline std::string Utf8(char32_t c) {
  std::string text;
  if (c < 0x80) {
    text += static_cast<char>(c);
  } else if (c < 0x800) {
    text += static_cast<char>(0xC0 | c >> 6);
    text += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    text += static_cast<char>(0xE0 | c >> 12);
    text += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    text += static_cast<char>(0x80 | (c & 0x3F));
  }
  return text;
}

// Every cell on the terminal looks as the screen has it: its character, and
// the colours of its pair and its attributes. On a colour terminal no cell is
// left in the terminal's own colours, which may be anything (black on white);
// a fixed pair 0 too has its colours set. A blank's foreground and bold
// cannot be seen.
inline std::string Mismatches(const CursorFollower& terminal, const console::Screen& screen,
                       const console::Palette& palette) {
  std::string found;
  for (int row = 1; row <= console::kRows; ++row)
    for (int column = 1; column <= console::kColumns; ++column) {
      const console::Cell& cell = screen.At(column, row);
      const console::CellStyle style = console::StyleOf(palette, cell.fg, cell.bg);
      int foreground = -1;
      int background = -1;
      for (const console::PairColours& p : console::PairsOf(palette))
        if (p.pair == style.pair)
          foreground = p.foreground, background = p.background;
      const std::string glyph = cell.ch < 0x20 || cell.ch == 0x7F ? " " : Utf8(cp866::ToUnicode(cell.ch));
      const Look& look = terminal.At(column, row);
      const bool blank = glyph == " ";
      if (look.glyph != glyph || look.background != background || look.reverse != style.reverse ||
          look.underline != style.underline ||
          (!blank && (look.foreground != foreground || look.bold != style.bold)))
        found += " (" + std::to_string(column) + "," + std::to_string(row) + ")" +
                 (found.empty() ? " shows \"" + look.glyph + "\" " + std::to_string(look.foreground) + "/" +
                                      std::to_string(look.background) + (look.bold ? " bold" : "") +
                                      (look.reverse ? " reverse" : "") + (look.underline ? " underline" : "") +
                                      ", not \"" + glyph + "\" " +
                                      std::to_string(foreground) + "/" + std::to_string(background) +
                                      (style.bold ? " bold" : "") + (style.reverse ? " reverse" : "") +
                                      (style.underline ? " underline" : "")
                                : "");
    }
  return found;
}

inline std::string Describe(const Cells& cells) {
  std::string text;
  for (const auto& [column, row] : cells) text += " (" + std::to_string(column) + "," + std::to_string(row) + ")";
  return text;
}

// The cells outside 80x25 on a larger terminal that are not in its own
// colours.
inline std::string ColouredOutside(const CursorFollower& terminal) {
  std::string found;
  int count = 0;
  for (int row = 1; row <= terminal.Rows(); ++row)
    for (int column = 1; column <= terminal.Columns(); ++column) {
      if (column <= console::kColumns && row <= console::kRows) continue;
      const Look& look = terminal.At(column, row);
      if (look.background == -1 && !look.reverse && !look.underline) continue;
      if (++count <= 5) found += " (" + std::to_string(column) + "," + std::to_string(row) + ")";
    }
  return count == 0 ? "" : std::to_string(count) + " cells:" + found;
}

}  // namespace frame_check
