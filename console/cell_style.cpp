#include "console/cell_style.h"

#include <array>

#include "console/console.h"
#include "engine/cp866.h"

namespace console {

namespace {

// The terminals number their first eight colours with red and blue, and
// cyan and brown, the other way round.
constexpr int kAnsiColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// The 16 colours of the PC text screen, as its VGA card shows them.
constexpr std::array<unsigned, 16> kVgaRgb = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// Colours 16-255 of a 256-colour terminal: a 6x6x6 cube and 24 greys, which
// no colour theme changes.
unsigned RgbOfFixedColour(int index) {
  if (index >= 232) {
    const unsigned grey = 8 + 10 * static_cast<unsigned>(index - 232);
    return grey << 16 | grey << 8 | grey;
  }
  static constexpr unsigned kLevel[6] = {0, 95, 135, 175, 215, 255};
  const int cube = index - 16;
  return kLevel[cube / 36] << 16 | kLevel[cube / 6 % 6] << 8 | kLevel[cube % 6];
}

long Distance(unsigned a, unsigned b) {
  long sum = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const long d = static_cast<long>((a >> shift) & 0xFF) - static_cast<long>((b >> shift) & 0xFF);
    sum += d * d;
  }
  return sum;
}

int NearestFixedColour(unsigned rgb) {
  int best = 16;
  for (int index = 17; index < 256; ++index)
    if (Distance(RgbOfFixedColour(index), rgb) < Distance(RgbOfFixedColour(best), rgb)) best = index;
  return best;
}

// Where the terminal's own palette shows the colours (fewer than 256), its
// bright colours are about as light as its light grey: in xterm's, white on
// light grey is 1.26:1, light green 1.09:1, light cyan 1.00:1, and light
// green on cyan 1.44:1. Text in those colours is drawn in others.
struct Repainted {
  int foreground;
  int background;
  int drawn;
};
constexpr Repainted kOwnPaletteRepainted[] = {
    {kWhite, kLightGrey, kBlack},
    {kLightGreen, kLightGrey, kGreen},  // 1.71:1 in xterm's palette, 2.42:1 in Tango's
    {kLightCyan, kLightGrey, kCyan},    // 1.57:1 and 2.41:1
    {kLightGreen, kCyan, kWhite},       // 1.98:1 and 3.03:1; green on cyan would be 1.09:1
};

// Colour 252 of the grey ramp, #D0D0D0.
constexpr int kReadableLightGrey = 252;

int ForegroundCount(ColourModel model) { return model == ColourModel::kEightAndBold ? 8 : 16; }

}  // namespace

Palette ChoosePalette(const TerminalTraits& traits) {
  Palette palette;
  palette.scheme = traits.scheme;
  if (traits.noColour || traits.colours < 8 || traits.colourPairs < 64) return palette;
  if (traits.colours < 16 || traits.colourPairs < 128)
    palette.model = ColourModel::kEightAndBold;
  else if (traits.colours >= 256 && !traits.directColour)
    palette.model = ColourModel::kFixed256;
  else
    palette.model = ColourModel::kSixteen;
  palette.pairZeroFree = traits.colourPairs > ForegroundCount(palette.model) * 8;
  return palette;
}

int TerminalColour(const Palette& palette, int colour) {
  colour &= 15;
  if (palette.model == ColourModel::kFixed256) {
    static const std::array<int, 16> kNearest = [] {
      std::array<int, 16> nearest{};
      for (int c = 0; c < 16; ++c) nearest[c] = NearestFixedColour(kVgaRgb[c]);
      return nearest;
    }();
    // The readable scheme's light grey is lighter than the PC's (#D0D0D0 for
    // #AAAAAA), so that red and light grey on each other reach 4.5:1.
    if (palette.scheme == ColourScheme::kReadable && colour == kLightGrey) return kReadableLightGrey;
    return kNearest[colour];
  }
  return kAnsiColour[colour & 7] + ((colour & 8) != 0 ? 8 : 0);
}

namespace {

// Pairs 1.. in order of foreground and background; where pair 0 is fixed,
// the numbers are permuted so that light grey on black is pair 0.
int PairNumber(const Palette& palette, int foreground, int background) {
  const int index = foreground * 8 + background;
  if (palette.pairZeroFree) return index + 1;
  return index ^ (kLightGrey * 8 + kBlack);
}

}  // namespace

CellStyle StyleOf(const Palette& palette, int foreground, int background) {
  foreground &= 15;
  background &= 7;
  // The readable scheme has no such pairs; the classic one keeps the mends.
  const bool ownPalette = palette.model == ColourModel::kEightAndBold || palette.model == ColourModel::kSixteen;
  if (ownPalette && palette.scheme == ColourScheme::kClassic)
    for (const Repainted& r : kOwnPaletteRepainted)
      if (r.foreground == foreground && r.background == background) foreground = r.drawn;
  CellStyle style;
  if (palette.model == ColourModel::kMonochrome) {
    // Without colours the boxes on red (the exit question, the report
    // messages) are underlined instead of reversed, unlike every screen
    // behind them; the menus' blue is drawn as the black, so that their
    // selected item, on cyan, is the one bar in reverse video.
    style.reverse = background != kBlack && background != kBlue && background != kRed;
    style.underline = background == kRed;
    style.bold = foreground >= 8;
  } else if (palette.model == ColourModel::kEightAndBold) {
    style.pair = PairNumber(palette, foreground & 7, background);
    style.bold = foreground >= 8;
  } else {
    style.pair = PairNumber(palette, foreground, background);
  }
  return style;
}

wchar_t PictureOf(std::uint8_t code) {
  return code < 0x20 || code == 0x7F ? L' ' : static_cast<wchar_t>(cp866::ToUnicode(code));
}

std::vector<PairColours> PairsOf(const Palette& palette) {
  std::vector<PairColours> pairs;
  if (palette.model == ColourModel::kMonochrome) return pairs;
  for (int fg = 0; fg < ForegroundCount(palette.model); ++fg)
    for (int bg = 0; bg < 8; ++bg)
      pairs.push_back({PairNumber(palette, fg, bg), TerminalColour(palette, fg), TerminalColour(palette, bg)});
  return pairs;
}

}  // namespace console
