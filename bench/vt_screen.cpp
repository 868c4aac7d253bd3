/*
 * Replays a terminal byte stream onto a grid of cells, so that two states of the screen can be
 * compared cell by cell. Feed passes bytes one at a time to the state machine in Byte, whose state
 * outlives the call, so a character or escape sequence may be split between two Feeds. Finished
 * characters go to Print, control codes to Control and sequences to Escape or Csi, which share the
 * cursor, the current look and the scroll region. The comparisons need a copy of the screen taken
 * before the bytes were fed.
 */
#include "bench/vt_screen.h"

#include <algorithm>
#include <string>

#include "engine/cp866.h"

namespace {

// Line-drawing characters keep their own identity when a charset switch
// selects them, so that the same letter in the two charsets differs.
constexpr char32_t kLineDrawing = 0x10000000;

}  // namespace

VtScreen::VtScreen() { Clear(); }

// The foreground and flags stay at their defaults, so cells erased under different text colours
// still compare equal.
VtScreen::Cell VtScreen::Blank() const {
  Cell cell;
  // Erasing paints the current background, as on an xterm.
  cell.look.bg = look_.bg;
  return cell;
}

// Fills with default cells rather than Blank(), so the current background plays no part; the
// cursor and the look stay as they are.
void VtScreen::Clear() { cells_.fill(Cell{}); }

void VtScreen::Feed(std::string_view bytes) {
  for (const char c : bytes) Byte(static_cast<std::uint8_t>(c));
}

int VtScreen::ChangedCells(const VtScreen& before) const {
  int changed = 0;
  for (std::size_t i = 0; i < cells_.size(); ++i)
    if (!(cells_[i] == before.cells_[i])) ++changed;
  return changed;
}

// Only the present character is tested: a line cell overwritten by a letter is not counted, a
// letter overwritten by a line is.
int VtScreen::ChangedLineCells(const VtScreen& before) const {
  int changed = 0;
  for (std::size_t i = 0; i < cells_.size(); ++i)
    if (!(cells_[i] == before.cells_[i]) && IsLineDrawing(cells_[i].ch)) ++changed;
  return changed;
}

// The tag bit lies above the last Unicode code point, 0x10FFFF, so a tagged character cannot be
// mistaken for a real one.
bool VtScreen::IsLineDrawing(char32_t ch) {
  return (ch & kLineDrawing) != 0 || (ch >= 0x2500 && ch <= 0x259F);
}

// Must be called after the switch has taken effect, with the state from before it. Designating '0'
// a second time changes nothing and adds no bytes.
void VtScreen::CharsetSwitched(bool wasLineDrawing, int bytes) {
  if (wasLineDrawing != LineDrawingActive()) lineBytes_ += static_cast<std::size_t>(bytes);
}

// Each row is searched by itself, so text that wraps onto the next row is not found. The tag is
// stripped first, so a line-drawing cell matches as its plain letter.
bool VtScreen::Shows(std::string_view utf8) const {
  std::u32string text;
  // The loop has no step of its own and relies on DecodeUtf8 to advance pos.
  for (std::size_t pos = 0; pos < utf8.size();) text += cp866::DecodeUtf8(utf8, pos);
  for (int r = 0; r < kRows; ++r) {
    std::u32string row;
    for (int c = 0; c < kColumns; ++c) row += cells_[r * kColumns + c].ch & ~kLineDrawing;
    if (row.find(text) != std::u32string::npos) return true;
  }
  return false;
}

void VtScreen::Byte(std::uint8_t byte) {
  switch (state_) {
    case State::kGround:
      // Each continuation byte adds six bits. For D0 A8 the lead leaves 0x10 with one byte to
      // come, then 0x10 << 6 | 0x28 gives 0x428, printed as a character of 2 bytes.
      if (utf8Left_ > 0 && (byte & 0xC0) == 0x80) {
        utf8_ = (utf8_ << 6) | (byte & 0x3F);
        if (--utf8Left_ == 0) Print(utf8_, utf8Length_);
        return;
      }
      // A byte that does not continue the character drops the unfinished one unprinted and is then
      // handled in its own right.
      utf8Left_ = 0;
      if (byte == 0x1B) {
        state_ = State::kEscape;
        sequenceBytes_ = 1;
      } else if (byte < 0x20 || byte == 0x7F) {
        Control(byte);
      } else if (byte < 0x80) {
        Print(byte, 1);
      } else if ((byte & 0xE0) == 0xC0) {
        utf8_ = byte & 0x1F;
        utf8Left_ = 1;
      } else if ((byte & 0xF0) == 0xE0) {
        utf8_ = byte & 0x0F;
        utf8Left_ = 2;
      } else if ((byte & 0xF8) == 0xF0) {
        utf8_ = byte & 0x07;
        utf8Left_ = 3;
      }
      utf8Length_ = utf8Left_ + 1;
      return;
    case State::kEscape:
      ++sequenceBytes_;
      Escape(byte);
      return;
    case State::kCharset: {
      ++sequenceBytes_;
      // Read before the assignment below, since CharsetSwitched compares the old state with the
      // new. For ESC ( 0 the count passed is 3.
      const bool wasLineDrawing = LineDrawingActive();
      charset_[designating_ == ')' ? 1 : 0] = static_cast<char>(byte);
      CharsetSwitched(wasLineDrawing, sequenceBytes_);
      state_ = State::kGround;
      return;
    }
    case State::kCsi:
      ++sequenceBytes_;
      if (byte >= '0' && byte <= '9') {
        // The first digit opens a new parameter and later ones extend it, so "12;5" becomes 12 and
        // 5.
        if (!paramStarted_) {
          paramStarted_ = true;
          if (paramCount_ < static_cast<int>(params_.size())) params_[paramCount_++] = 0;
        }
        if (paramCount_ > 0) params_[paramCount_ - 1] = params_[paramCount_ - 1] * 10 + (byte - '0');
      } else if (byte == ';' || byte == ':') {
        // An omitted parameter is stored as -1 to hold its place: in ESC [ ; 5 H the 5 stays the
        // column. Param turns -1 into the fallback, Sgr into 0.
        if (!paramStarted_ && paramCount_ < static_cast<int>(params_.size())) params_[paramCount_++] = -1;
        paramStarted_ = false;
      } else if (byte >= 0x3C && byte <= 0x3F) {
        privateMode_ = true;
      } else if (byte >= 0x40 && byte <= 0x7E) {
        Csi(static_cast<char>(byte));
        state_ = State::kGround;
      }
      return;
    case State::kOsc:
      if (byte == 0x07) state_ = State::kGround;
      else if (byte == 0x1B) state_ = State::kOscEscape;
      return;
    case State::kOscEscape:
      state_ = byte == '\\' ? State::kGround : State::kOsc;
      return;
  }
}

void VtScreen::Print(char32_t ch, int bytes) {
  // Filling the last column leaves the cursor there, and the wrap happens only when another
  // character arrives. Without the delay, painting the bottom right cell would scroll the screen.
  if (wrapPending_) {
    column_ = 0;
    LineFeed();
    wrapPending_ = false;
  }
  if (LineDrawingActive() && ch >= 0x60 && ch <= 0x7E) ch |= kLineDrawing;
  if (IsLineDrawing(ch)) lineBytes_ += static_cast<std::size_t>(bytes);
  Cell& cell = At(row_, column_);
  cell.ch = ch;
  cell.look = look_;
  // Kept without the tag, because a repeat goes through Print again, which applies the charset
  // itself.
  lastPrinted_ = ch & ~kLineDrawing;
  lastPrintedLine_ = IsLineDrawing(ch);
  if (column_ == kColumns - 1) wrapPending_ = true;
  else ++column_;
}

void VtScreen::Control(std::uint8_t byte) {
  switch (byte) {
    case '\r': column_ = 0; wrapPending_ = false; break;
    case '\n': case 0x0B: case 0x0C: LineFeed(); break;
    case '\b': if (column_ > 0) --column_; wrapPending_ = false; break;
    // Tab stops lie every 8 columns: from column 10 to 16, while from 72 onwards the result 80 is
    // held at 79.
    case '\t': column_ = std::min(kColumns - 1, (column_ / 8 + 1) * 8); break;
    case 0x0E: case 0x0F: {
      const bool wasLineDrawing = LineDrawingActive();
      shift_ = byte == 0x0E ? 1 : 0;
      CharsetSwitched(wasLineDrawing, 1);
      break;
    }
    default: break;
  }
}

void VtScreen::Escape(std::uint8_t byte) {
  // Two-byte sequences end here; the cases that expect more bytes set their own state over this.
  state_ = State::kGround;
  switch (byte) {
    case '[':
      state_ = State::kCsi;
      paramCount_ = 0;
      paramStarted_ = false;
      privateMode_ = false;
      break;
    case ']': state_ = State::kOsc; break;
    case '(': case ')': case '*': case '+':
      designating_ = static_cast<char>(byte);
      state_ = State::kCharset;
      break;
    case '7': savedRow_ = row_; savedColumn_ = column_; savedLook_ = look_; break;
    case '8': row_ = savedRow_; column_ = savedColumn_; look_ = savedLook_; wrapPending_ = false; break;
    case 'D': LineFeed(); break;
    case 'E': column_ = 0; LineFeed(); break;
    case 'M':
      if (row_ == top_) ScrollDown(top_, bottom_, 1);
      else if (row_ > 0) --row_;
      break;
    case 'c': {
      // A reset clears the screen, not the count of what was sent to it.
      const std::size_t lineBytes = lineBytes_;
      *this = VtScreen();
      lineBytes_ = lineBytes;
      break;
    }
    default: break;
  }
}

// Missing, omitted and zero parameters all give the fallback, so ESC [ 0 A moves up one row just
// as ESC [ A does.
int VtScreen::Param(int index, int fallback) const {
  if (index >= paramCount_ || params_[index] <= 0) return fallback;
  return params_[index];
}

void VtScreen::Csi(char final) {
  if (privateMode_) {
    // Entering the alternate screen shows a blank one.
    if (final == 'h')
      for (int i = 0; i < paramCount_; ++i)
        if (params_[i] == 1049 || params_[i] == 1047 || params_[i] == 47) Clear();
    return;
  }
  const int n = Param(0, 1);
  // A colour change between the 80th and 81st character must not lose the wrap, and a repeat has
  // to carry on from it.
  if (final != 'm' && final != 'b') wrapPending_ = false;
  switch (final) {
    case 'H': case 'f':
      row_ = std::clamp(Param(0, 1) - 1, 0, kRows - 1);
      column_ = std::clamp(Param(1, 1) - 1, 0, kColumns - 1);
      break;
    case 'A': row_ = std::max(row_ - n, 0); break;
    case 'B': row_ = std::min(row_ + n, kRows - 1); break;
    case 'C': column_ = std::min(column_ + n, kColumns - 1); break;
    case 'D': column_ = std::max(column_ - n, 0); break;
    case 'E': row_ = std::min(row_ + n, kRows - 1); column_ = 0; break;
    case 'F': row_ = std::max(row_ - n, 0); column_ = 0; break;
    case 'G': case '`': column_ = std::clamp(n - 1, 0, kColumns - 1); break;
    case 'd': row_ = std::clamp(n - 1, 0, kRows - 1); break;
    case 'J': {
      // Here the fallback is 0, not the 1 used for counts, since a bare J or K erases from the
      // cursor onwards.
      const int mode = Param(0, 0);
      if (mode == 0) {
        EraseCells(row_, column_, kColumns);
        for (int r = row_ + 1; r < kRows; ++r) EraseCells(r, 0, kColumns);
      } else if (mode == 1) {
        for (int r = 0; r < row_; ++r) EraseCells(r, 0, kColumns);
        EraseCells(row_, 0, column_ + 1);
      } else {
        for (int r = 0; r < kRows; ++r) EraseCells(r, 0, kColumns);
      }
      break;
    }
    case 'K': {
      const int mode = Param(0, 0);
      if (mode == 0) EraseCells(row_, column_, kColumns);
      else if (mode == 1) EraseCells(row_, 0, column_ + 1);
      else EraseCells(row_, 0, kColumns);
      break;
    }
    case 'X': EraseCells(row_, column_, std::min(column_ + n, kColumns)); break;
    case 'P': {
      const int count = std::min(n, kColumns - column_);
      // Copies from left to right, so each source cell is read before it is overwritten; the
      // insertion below runs the other way for the same reason.
      for (int c = column_; c < kColumns - count; ++c) At(row_, c) = At(row_, c + count);
      EraseCells(row_, kColumns - count, kColumns);
      break;
    }
    case '@': {
      const int count = std::min(n, kColumns - column_);
      for (int c = kColumns - 1; c >= column_ + count; --c) At(row_, c) = At(row_, c - count);
      EraseCells(row_, column_, column_ + count);
      break;
    }
    case 'L': if (row_ >= top_ && row_ <= bottom_) ScrollDown(row_, bottom_, n); break;
    case 'M': if (row_ >= top_ && row_ <= bottom_) ScrollUp(row_, bottom_, n); break;
    case 'S': ScrollUp(top_, bottom_, n); break;
    case 'T': ScrollDown(top_, bottom_, n); break;
    case 'r':
      // Parameters count from 1 and the margins from 0, both inclusive: 5;20 gives rows 4 to 19,
      // and no parameters give the whole screen. The bottom is never above the top, as the
      // scrolling relies on.
      top_ = std::clamp(Param(0, 1) - 1, 0, kRows - 1);
      bottom_ = std::clamp(Param(1, kRows) - 1, top_, kRows - 1);
      row_ = 0;
      column_ = 0;
      break;
    case 'b':
      // The sequence is counted once, whatever the repeat count, and each Print below adds 0
      // bytes.
      if (lastPrintedLine_) lineBytes_ += static_cast<std::size_t>(sequenceBytes_);
      for (int i = 0; i < n; ++i) Print(lastPrinted_, 0);
      break;
    case 'm': Sgr(); break;
    default: break;
  }
}

void VtScreen::Sgr() {
  if (paramCount_ == 0) {
    look_ = Look{};
    return;
  }
  for (int i = 0; i < paramCount_; ++i) {
    const int p = params_[i] < 0 ? 0 : params_[i];
    if (p == 0) look_ = Look{};
    else if (p >= 1 && p <= 9) look_.flags |= 1u << p;
    else if (p == 22) look_.flags &= ~((1u << 1) | (1u << 2));  // neither bold nor dim
    else if (p >= 23 && p <= 29) look_.flags &= ~(1u << (p - 20));
    else if (p >= 30 && p <= 37) look_.fg = p - 30;
    else if (p == 39) look_.fg = -1;
    else if (p >= 40 && p <= 47) look_.bg = p - 40;
    else if (p == 49) look_.bg = -1;
    else if (p >= 90 && p <= 97) look_.fg = p - 90 + 8;
    else if (p >= 100 && p <= 107) look_.bg = p - 100 + 8;
    else if ((p == 38 || p == 48) && i + 1 < paramCount_) {
      int colour = -1;
      if (params_[i + 1] == 5 && i + 2 < paramCount_) {
        colour = params_[i + 2];
        // Skips the parameters just used; otherwise the 1 of 38;5;1 would be read again as an
        // attribute.
        i += 2;
      } else if (params_[i + 1] == 2 && i + 4 < paramCount_) {
        // The offset of 256 keeps direct colours apart from the palette numbers 0 to 255: direct
        // black is 256, not 0.
        colour = 256 + (params_[i + 2] << 16) + (params_[i + 3] << 8) + params_[i + 4];
        i += 4;
      }
      (p == 38 ? look_.fg : look_.bg) = colour;
    }
  }
}

// Scrolls only when the cursor is on the bottom margin. Below the region it moves down and stops
// at the last row; the column is kept.
void VtScreen::LineFeed() {
  if (row_ == bottom_) ScrollUp(top_, bottom_, 1);
  else if (row_ < kRows - 1) ++row_;
}

void VtScreen::ScrollUp(int top, int bottom, int count) {
  // A count larger than the region erases all of it: with 5 rows and a count of 9, nothing is
  // copied and 5 rows are blanked.
  count = std::min(count, bottom - top + 1);
  for (int r = top; r + count <= bottom; ++r)
    for (int c = 0; c < kColumns; ++c) At(r, c) = At(r + count, c);
  for (int r = bottom - count + 1; r <= bottom; ++r) EraseCells(r, 0, kColumns);
}

void VtScreen::ScrollDown(int top, int bottom, int count) {
  count = std::min(count, bottom - top + 1);
  // Runs from the bottom up, so that a row is copied before it is overwritten.
  for (int r = bottom; r - count >= top; --r)
    for (int c = 0; c < kColumns; ++c) At(r, c) = At(r - count, c);
  for (int r = top; r < top + count; ++r) EraseCells(r, 0, kColumns);
}

// The end column is exclusive, and the range is clipped to the row.
void VtScreen::EraseCells(int row, int from, int to) {
  for (int c = std::max(from, 0); c < std::min(to, kColumns); ++c) At(row, c) = Blank();
}
