#pragma once
// A small model of the terminal at the far end of the pseudo-terminal: the
// 80x25 cells that the bytes a program sends would leave on an xterm, enough
// to count how many cells a key press really changed.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

class VtScreen {
 public:
  static constexpr int kColumns = 80;
  static constexpr int kRows = 25;

  VtScreen();
  void Feed(std::string_view bytes);
  // The cells whose character or look differ between the two screens.
  int ChangedCells(const VtScreen& before) const;
  // Of those, the cells that now show a line-drawing character: one of the
  // terminal's line-drawing set, or of Unicode's box drawing and blocks.
  int ChangedLineCells(const VtScreen& before) const;
  // The bytes fed so far that drew line-drawing characters: their glyphs,
  // repeats of them, and the switches into and out of the line-drawing set.
  std::size_t LineBytes() const { return lineBytes_; }
  // Whether some row holds the text (UTF-8); a check that the model follows
  // what the program drew.
  bool Shows(std::string_view utf8) const;

 private:
  struct Look {
    int fg = -1;
    int bg = -1;
    unsigned flags = 0;
    friend bool operator==(const Look&, const Look&) = default;
  };
  struct Cell {
    char32_t ch = U' ';
    Look look;
    friend bool operator==(const Cell&, const Cell&) = default;
  };
  enum class State { kGround, kEscape, kCharset, kCsi, kOsc, kOscEscape };

  void Byte(std::uint8_t byte);
  // ch, sent in `bytes` bytes of its own (0 for a repeat).
  void Print(char32_t ch, int bytes);
  // A shift or designation of `bytes` bytes has been obeyed; the bytes count
  // as line drawing when it went into or out of the line-drawing set.
  void CharsetSwitched(bool wasLineDrawing, int bytes);
  bool LineDrawingActive() const { return charset_[shift_] == '0'; }
  static bool IsLineDrawing(char32_t ch);
  void Control(std::uint8_t byte);
  void Escape(std::uint8_t byte);
  void Csi(char final);
  void Sgr();
  void LineFeed();
  void ScrollUp(int top, int bottom, int count);
  void ScrollDown(int top, int bottom, int count);
  void EraseCells(int row, int from, int to);
  void Clear();
  int Param(int index, int fallback) const;
  Cell Blank() const;
  Cell& At(int row, int column) { return cells_[row * kColumns + column]; }

  std::array<Cell, kColumns * kRows> cells_;
  int row_ = 0;
  int column_ = 0;
  bool wrapPending_ = false;
  int top_ = 0;
  int bottom_ = kRows - 1;
  Look look_;
  int savedRow_ = 0;
  int savedColumn_ = 0;
  Look savedLook_;
  char charset_[2] = {'B', 'B'};
  int shift_ = 0;
  char designating_ = 0;
  char32_t lastPrinted_ = U' ';
  bool lastPrintedLine_ = false;
  std::size_t lineBytes_ = 0;

  State state_ = State::kGround;
  char32_t utf8_ = 0;
  int utf8Left_ = 0;
  int utf8Length_ = 0;
  // The bytes of the escape sequence being read, ESC included.
  int sequenceBytes_ = 0;
  std::array<int, 16> params_{};
  int paramCount_ = 0;
  bool paramStarted_ = false;
  bool privateMode_ = false;
};
