#pragma once
// The text console every screen draws on: an 80x25 grid of CP866 cells with a
// cursor and current colours, and a keyboard that gives one key code a read.
// Nothing outside this directory talks to the terminal; the screens only
// change this model, and whoever supplies the keys decides how it is shown.
#include <array>
#include <cstdint>
#include <string_view>

namespace console {

inline constexpr int kColumns = 80;
inline constexpr int kRows = 25;

enum Colour : std::uint8_t {
  kBlack = 0, kBlue = 1, kGreen = 2, kCyan = 3, kRed = 4, kMagenta = 5,
  kBrown = 6, kLightGrey = 7, kDarkGrey = 8, kLightBlue = 9, kLightGreen = 10,
  kLightCyan = 11, kLightRed = 12, kLightMagenta = 13, kYellow = 14, kWhite = 15,
};

// Key codes: a plain key reads as its CP866 code; an extended key reads as 0
// and then its scan code.
inline constexpr std::uint8_t kKeyExtended = 0;
inline constexpr std::uint8_t kKeyBackspace = 8;
inline constexpr std::uint8_t kKeyEnter = 13;
inline constexpr std::uint8_t kKeyEsc = 27;

enum ScanCode : std::uint8_t {
  kScanF1 = 59, kScanF2 = 60, kScanF3 = 61, kScanF4 = 62, kScanF5 = 63,
  kScanF6 = 64, kScanF7 = 65, kScanF8 = 66, kScanF9 = 67, kScanF10 = 68,
  kScanHome = 71, kScanUp = 72, kScanPgUp = 73, kScanLeft = 75,
  kScanRight = 77, kScanEnd = 79, kScanDown = 80, kScanPgDn = 81,
  kScanIns = 82, kScanDel = 83,
};

// Which colours the screens draw in: by default a scheme whose texts stand
// out from their grounds on the terminals' own palettes; the classic one is
// the PC's colours as they always were (VITKOMER_COLOURS=classic).
enum class ColourScheme : std::uint8_t { kReadable, kClassic };

// The scheme VITKOMER_COLOURS names: "classic", or else the readable one.
ColourScheme ColourSchemeNamed(const char* value);
// The scheme of this run, the readable one until the program sets another.
ColourScheme CurrentColourScheme();
void SetColourScheme(ColourScheme scheme);

struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t fg = kLightGrey;
  std::uint8_t bg = kBlack;
  friend bool operator==(const Cell&, const Cell&) = default;
};

class Screen {
 public:
  Screen();

  // Positions outside the screen are ignored.
  void MoveCursor(int column, int row);
  int CursorColumn() const { return column_; }
  int CursorRow() const { return row_; }
  void SetForeground(int colour) { fg_ = static_cast<std::uint8_t>(colour & 15); }
  void SetBackground(int colour) { bg_ = static_cast<std::uint8_t>(colour & 7); }
  std::uint8_t Foreground() const { return fg_; }
  std::uint8_t Background() const { return bg_; }

  // Blanks every cell in the current background; cursor to (1, 1).
  void Clear();
  // Writes CP866 text at the cursor in the current colours. The cursor
  // wraps after column 80; a character written at column 80 of row 25
  // scrolls the screen up one row.
  void Write(std::string_view text);
  // A line break: column 1 of the next row, scrolling on row 25.
  void EndLine();

  const Cell& At(int column, int row) const {
    return cells_[(row - 1) * kColumns + (column - 1)];
  }

 private:
  void ScrollUp();

  std::array<Cell, kColumns * kRows> cells_;
  int column_ = 1;
  int row_ = 1;
  std::uint8_t fg_ = kLightGrey;
  std::uint8_t bg_ = kBlack;
};

// Where the keys come from: the real terminal or a test's script. A source
// that waits for the user shows the screen first.
class KeySource {
 public:
  virtual ~KeySource() = default;
  virtual std::uint8_t ReadKey(const Screen& screen) = 0;
};

// The one screen of the program and the keyboard attached to it.
Screen& TheScreen();
void AttachKeySource(KeySource* source);

// The operations the screens use.
void MoveCursor(int column, int row);
int CursorColumn();
int CursorRow();
void SetForeground(int colour);
void SetBackground(int colour);
void ClearScreen();
void WriteText(std::string_view text);
void EndLine();
std::uint8_t ReadKeyCode();

// Called after every write to the screen; a test uses it to catch a loop
// that draws without ever waiting for a key.
using WriteObserver = void (*)();
void SetWriteObserver(WriteObserver observer);

// A blank screen in the start-up colours, no keyboard and no write observer.
void ResetConsole();

}  // namespace console
