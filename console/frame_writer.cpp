#include "console/frame_writer.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace console {

namespace {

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

}  // namespace

bool WriterCanDrive(const TerminalCapabilities& c, const Palette& palette) {
  const bool colours = palette.model != ColourModel::kMonochrome;
  const bool needsBold = palette.model == ColourModel::kMonochrome || palette.model == ColourModel::kEightAndBold;
  return !c.sgr0.empty() && c.moveInStandout && !c.wrapsAtLastColumn && (!colours || c.setsColours) &&
         (!needsBold || !c.bold.empty()) && (colours || (!c.reverse.empty() && !c.underline.empty()));
}

FrameWriter::FrameWriter(TerminalCapabilities capabilities, const Palette& palette)
    : capabilities_(std::move(capabilities)), palette_(palette) {
  // A pair 0 of fixed colours is set as they are too, not left to the
  // terminal's own colours, which may be black on white.
  for (const PairColours& p : PairsOf(palette_)) {
    if (static_cast<std::size_t>(p.pair) >= pairPens_.size()) pairPens_.resize(static_cast<std::size_t>(p.pair) + 1);
    pairPens_[static_cast<std::size_t>(p.pair)] = {p.foreground, p.background, false, false};
  }
}

void FrameWriter::Forget() {
  penKnown_ = false;
  cursorRow_ = cursorColumn_ = -1;
}

FrameWriter::Pen FrameWriter::PenOf(const Cell& cell) const {
  const CellStyle style = StyleOf(palette_, cell.fg, cell.bg);
  Pen pen;
  if (static_cast<std::size_t>(style.pair) < pairPens_.size()) pen = pairPens_[static_cast<std::size_t>(style.pair)];
  pen.bold = style.bold;
  pen.reverse = style.reverse;
  pen.underline = style.underline;
  return pen;
}

void FrameWriter::SetPen(const Pen& pen) {
  if (penKnown_ && pen == pen_) return;
  std::string codes;
  Pen now = penKnown_ ? pen_ : Pen{};
  const bool toOwnColours = (now.foreground >= 0 && pen.foreground < 0) || (now.background >= 0 && pen.background < 0);
  if (!penKnown_ || (now.bold && !pen.bold) || (now.reverse && !pen.reverse) || (now.underline && !pen.underline) ||
      (toOwnColours && capabilities_.op.empty())) {
    // After sgr0 the colours are the terminal's own, as curses also takes it.
    if (!penKnown_) codes += capabilities_.op;
    codes += capabilities_.sgr0;
    now = Pen{};
  } else if (toOwnColours) {
    codes += capabilities_.op;
    now.foreground = now.background = -1;
  }
  if (pen.bold && !now.bold) codes += capabilities_.bold;
  if (pen.reverse && !now.reverse) codes += capabilities_.reverse;
  if (pen.underline && !now.underline) codes += capabilities_.underline;
  if (pen.foreground != now.foreground) codes += capabilities_.setaf(pen.foreground);
  if (pen.background != now.background) codes += capabilities_.setab(pen.background);
  out_ += MergedSgr(codes);
  pen_ = pen;
  penKnown_ = true;
}

void FrameWriter::MoveTo(int row, int column) {
  if (row == cursorRow_ && column == cursorColumn_) return;
  std::string best = capabilities_.cup(row, column);
  const auto consider = [&best](const std::string& move) {
    if (!move.empty() && move.size() < best.size()) best = move;
  };
  if (row == 0 && column == 0) consider(capabilities_.home);
  // Past the last column (kColumns) only moves to a given column are sure.
  if (row == cursorRow_ && cursorColumn_ >= 0) {
    consider(capabilities_.hpa(column));
    if (column > cursorColumn_ && cursorColumn_ < kColumns) consider(capabilities_.cuf(column - cursorColumn_));
    if (column == 0) consider(capabilities_.carriageReturn);
  }
  if (row == cursorRow_ + 1 && cursorRow_ >= 0 && column == 0 && !capabilities_.carriageReturn.empty() && !capabilities_.down.empty())
    consider(capabilities_.carriageReturn + capabilities_.down);
  out_ += best;
  cursorRow_ = row;
  cursorColumn_ = column;
}

void FrameWriter::WriteRun(const Screen& screen, int row, int column, int end, int columns) {
  while (column < end) {
    const Cell& cell = screen.At(column + 1, row + 1);
    const Pen pen = PenOf(cell);
    const std::string& glyph = capabilities_.glyphs[cell.ch];
    int count = 1;
    while (column + count < end) {
      const Cell& next = screen.At(column + count + 1, row + 1);
      if (capabilities_.glyphs[next.ch] != glyph || !(PenOf(next) == pen)) break;
      ++count;
    }
    MoveTo(row, column);
    SetPen(pen);
    const auto runLength = static_cast<std::size_t>(count);
    const std::string repeat = "\x1b[" + std::to_string(count - 1) + "b";
    // Only a plain ASCII character is repeated: terminal emulators that take
    // the repeat at all (tmux among them) drop it after a multibyte one, and
    // some after any byte past 127, as a box character of KOI8-R is.
    const bool repeats = capabilities_.rep && glyph.size() == 1 && static_cast<unsigned char>(glyph[0]) < 0x80 && count > 1 &&
                         repeat.size() < (runLength - 1) * glyph.size();
    const std::size_t writing = repeats ? glyph.size() + repeat.size() : runLength * glyph.size();
    if (Erasable(cell, pen)) {
      // Blanks erased in the pen's background; the cursor stays. To the end
      // of the line only where that is column 80.
      if (column + count == kColumns && columns == kColumns && !capabilities_.erase.empty() &&
          capabilities_.erase.size() < writing) {
        out_ += capabilities_.erase;
        column += count;
        continue;
      }
      const std::string erase = capabilities_.ech(count);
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

bool FrameWriter::Erasable(const Cell& cell, const Pen& pen) const {
  return capabilities_.glyphs[cell.ch] == " " && !pen.reverse && !pen.underline && (capabilities_.bce || pen.background < 0);
}

// curses clears the screen (and takes the terminal again after a stop), but
// where erasing does not fill with the pen's background it writes blanks in
// its own idea of pair 0, which may be fixed. So the screen is cleared again:
// where erasing fills with the pen's background and the terminal is no
// larger than 80x25, in the most common background of the blanks, which
// then need not be sent; otherwise in the terminal's own colours, which
// every cell outside 80x25 keeps.
void FrameWriter::ClearWholeScreen(const Screen& screen, int columns, int lines,
                                   std::array<bool, kColumns * kRows>& done) {
  if (capabilities_.clear.empty()) return;
  std::vector<std::pair<Pen, int>> counts;
  for (int row = 1; row <= kRows; ++row)
    for (int column = 1; column <= kColumns; ++column) {
      const Cell& cell = screen.At(column, row);
      const Pen pen = PenOf(cell);
      if (!Erasable(cell, pen)) continue;
      const auto same = std::find_if(counts.begin(), counts.end(),
                                     [&pen](const auto& c) { return c.first.background == pen.background; });
      if (same == counts.end()) counts.emplace_back(pen, 1);
      else ++same->second;
    }
  Pen background;
  if (!counts.empty() && columns == kColumns && lines == kRows)
    background =
        std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.second < b.second; })
            ->first;
  SetPen(background);
  out_ += capabilities_.clear;
  cursorRow_ = cursorColumn_ = 0;
  for (int row = 0; row < kRows; ++row)
    for (int column = 0; column < kColumns; ++column) {
      const Cell& cell = screen.At(column + 1, row + 1);
      const Pen pen = PenOf(cell);
      done[row * kColumns + column] = Erasable(cell, pen) && pen.background == background.background;
    }
}

std::string FrameWriter::Frame(const Screen* previous, const Screen& next, int columns, int lines) {
  std::array<bool, kColumns * kRows> done{};
  if (previous == nullptr) ClearWholeScreen(next, columns, lines, done);
  // Other output (a terminal's answer echoed, a message) may have moved it.
  if (cursorColumn_ >= kColumns) cursorRow_ = cursorColumn_ = -1;
  for (int row = 0; row < kRows; ++row) {
    const auto toSend = [&](int column) {
      return !done[row * kColumns + column] &&
             (previous == nullptr || !(next.At(column + 1, row + 1) == previous->At(column + 1, row + 1)));
    };
    for (int column = 0; column < kColumns;) {
      if (!toSend(column)) {
        ++column;
        continue;
      }
      int end = column + 1;
      while (end < kColumns && toSend(end)) ++end;
      WriteRun(next, row, column, end, columns);
      column = end;
    }
  }
  MoveTo(next.CursorRow() - 1, next.CursorColumn() - 1);
  return std::exchange(out_, std::string());
}

std::string FrameWriter::ClearInOwnColours(int row, int column) {
  if (capabilities_.clear.empty()) return {};
  out_ += MergedSgr(capabilities_.op + capabilities_.sgr0) + capabilities_.clear;
  penKnown_ = true;
  pen_ = Pen{};
  cursorRow_ = cursorColumn_ = -1;
  MoveTo(row, column);
  return std::exchange(out_, std::string());
}

std::string FrameWriter::HandBack(int row, int column) {
  if (penKnown_ && !(pen_ == Pen{})) {
    out_ += MergedSgr(capabilities_.op + capabilities_.sgr0);
    pen_ = Pen{};
  }
  MoveTo(row, column);
  return std::exchange(out_, std::string());
}

}  // namespace console
