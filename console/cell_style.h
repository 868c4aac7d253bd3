#pragma once
// How a cell of the virtual screen is shown on a terminal of given means: its
// colour pair, bold and reverse video, and the terminal's colours of every
// pair. Kept free of curses, so that any kind of terminal can be tried.
#include <cstdint>
#include <vector>

#include "console/console.h"

namespace console {

// What the terminal offers, as its description (and the user) say.
struct TerminalTraits {
  int colours = 0;            // 0: no colours at all
  int colourPairs = 0;
  bool directColour = false;  // colour numbers are RGB values, not a palette
  bool noColour = false;      // the user asked for no colours (NO_COLOR)
  ColourScheme scheme = ColourScheme::kReadable;
};

enum class ColourModel {
  kMonochrome,    // a light background in reverse video, bright in bold; the
                  // boxes on red underlined, the menus' blue as the black
  kEightAndBold,  // eight colours; the bright foregrounds in bold
  kSixteen,       // the terminal's own sixteen colours
  kFixed256,      // the nearest colours of the fixed 256-colour cube and greys
};

struct Palette {
  ColourModel model = ColourModel::kMonochrome;
  // Where pairs are plenty, pair 0 is left to the terminal's own colours and
  // every cell has a pair of its own; otherwise pair 0 is light grey on black.
  bool pairZeroFree = false;
  ColourScheme scheme = ColourScheme::kReadable;
};

Palette ChoosePalette(const TerminalTraits& traits);

// The terminal's number of one of the 16 colours of the screen model.
int TerminalColour(const Palette& palette, int colour);

struct CellStyle {
  int pair = 0;
  bool bold = false;
  bool reverse = false;
  bool underline = false;
  friend bool operator==(const CellStyle&, const CellStyle&) = default;
};

// In the classic scheme, where the terminal's own palette shows the colours,
// white on light grey is drawn black on light grey.
CellStyle StyleOf(const Palette& palette, int foreground, int background);

struct PairColours {
  int pair;
  int foreground;  // terminal colour numbers
  int background;
};

// The character a code page byte shows as; control codes have no picture
// here, they show as blanks.
wchar_t PictureOf(std::uint8_t code);

// Every pair StyleOf hands out, with its colours. Pair 0 is among them when
// the palette fixes its colours.
std::vector<PairColours> PairsOf(const Palette& palette);

}  // namespace console
