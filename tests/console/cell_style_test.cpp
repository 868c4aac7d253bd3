#include "console/cell_style.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "console/console.h"

namespace {

using console::CellStyle;
using console::ChoosePalette;
using console::ColourScheme;
using console::ColourModel;
using console::Palette;
using console::PairColours;
using console::StyleOf;
using console::TerminalColour;
using console::TerminalTraits;

// The terminal's own numbers of the 16 colours: its first eight count black,
// red, green, yellow (brown), blue, magenta, cyan, white.
constexpr int kAnsi[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
// The nearest of colours 16-255 to each VGA colour, worked out by hand from
// the cube levels 0, 95, 135, 175, 215, 255 and the greys 8, 18, ... 238.
constexpr int kFixed[16] = {16, 19, 34, 37, 124, 127, 130, 248, 240, 63, 83, 87, 203, 207, 227, 231};

struct Shown {
  int foreground, background;  // terminal colour numbers
  bool bold, reverse;
  bool underline = false;
};

// What a cell of the given colours looks like on the terminal: the colours
// of its pair (pair 0 is the fixed light grey on black, or the terminal's
// default), and its attributes.
Shown Show(const Palette& palette, int fg, int bg) {
  const CellStyle style = StyleOf(palette, fg, bg);
  std::map<int, PairColours> pairs;
  for (const PairColours& p : console::PairsOf(palette)) pairs.emplace(p.pair, p);
  Shown shown{-1, -1, style.bold, style.reverse, style.underline};
  const auto found = pairs.find(style.pair);
  if (found != pairs.end()) {
    shown.foreground = found->second.foreground;
    shown.background = found->second.background;
  }
  return shown;
}

struct Terminal {
  const char* name;
  TerminalTraits traits;
  ColourModel model;
};

const Terminal kTerminals[] = {
    {"256 colours, 65536 pairs", {256, 65536, false, false}, ColourModel::kFixed256},
    {"16 colours, 256 pairs", {16, 256, false, false}, ColourModel::kSixteen},
    {"8 colours, 64 pairs", {8, 64, false, false}, ColourModel::kEightAndBold},
    {"8 colours, 256 pairs", {8, 256, false, false}, ColourModel::kEightAndBold},
    {"16 colours but 64 pairs", {16, 64, false, false}, ColourModel::kEightAndBold},
    {"direct colour", {1 << 24, 65536, true, false}, ColourModel::kSixteen},
    {"no colours", {0, 0, false, false}, ColourModel::kMonochrome},
    {"256 colours and NO_COLOR", {256, 65536, false, true}, ColourModel::kMonochrome},
    {"8 colours and NO_COLOR", {8, 64, false, true}, ColourModel::kMonochrome},
};

TEST(CellStyle, EveryTerminalGetsTheModelItsMeansAllow) {
  for (const Terminal& t : kTerminals)
    EXPECT_EQ(ChoosePalette(t.traits).model, t.model) << t.name;
}

// The terminal's number of a colour in a scheme: on 256 colours the readable
// scheme's light grey is colour 252 (#D0D0D0), lighter than the PC's.
int Fixed(ColourScheme scheme, int colour) {
  return scheme == ColourScheme::kReadable && colour == console::kLightGrey ? 252 : kFixed[colour];
}

constexpr ColourScheme kSchemes[] = {ColourScheme::kReadable, ColourScheme::kClassic};

const char* NameOf(ColourScheme scheme) { return scheme == ColourScheme::kClassic ? "classic" : "readable"; }

TEST(CellStyle, TheSixteenColoursOnEachKindOfTerminal) {
  for (const ColourScheme scheme : kSchemes) {
    for (int c = 0; c < 16; ++c) {
      SCOPED_TRACE(std::string(NameOf(scheme)) + ", colour " + std::to_string(c));
      EXPECT_EQ(TerminalColour({ColourModel::kFixed256, true, scheme}, c), Fixed(scheme, c));
      EXPECT_EQ(TerminalColour({ColourModel::kSixteen, true, scheme}, c), kAnsi[c]);
      EXPECT_EQ(TerminalColour({ColourModel::kEightAndBold, false, scheme}, c), kAnsi[c]);
    }
  }
}

// In the classic scheme, where the terminal's own palette shows the colours,
// the foregrounds about as light as their background there are drawn in
// others: white on light grey black, light green and light cyan on light
// grey green and cyan, light green on cyan white. The readable scheme draws
// every cell in its own colours.
int Drawn(ColourScheme scheme, ColourModel model, int fg, int bg) {
  if (scheme == ColourScheme::kReadable) return fg;
  if (model != ColourModel::kEightAndBold && model != ColourModel::kSixteen) return fg;
  if (bg == console::kLightGrey && fg == console::kWhite) return console::kBlack;
  if (bg == console::kLightGrey && fg == console::kLightGreen) return console::kGreen;
  if (bg == console::kLightGrey && fg == console::kLightCyan) return console::kCyan;
  if (bg == console::kCyan && fg == console::kLightGreen) return console::kWhite;
  return fg;
}

// Every cell of every colour combination, on each terminal, in each scheme.
TEST(CellStyle, EachCellIsShownInItsColours) {
  for (const ColourScheme scheme : kSchemes) {
    for (Terminal t : kTerminals) {
      t.traits.scheme = scheme;
      const Palette palette = ChoosePalette(t.traits);
      std::set<int> used;
      for (int fg = 0; fg < 16; ++fg) {
        for (int bg = 0; bg < 8; ++bg) {
          SCOPED_TRACE(std::string(NameOf(scheme)) + ", " + t.name + ", colours " + std::to_string(fg) + " on " +
                       std::to_string(bg));
          const Shown shown = Show(palette, fg, bg);
          const CellStyle style = StyleOf(palette, fg, bg);
          const int drawn = Drawn(scheme, t.model, fg, bg);
          used.insert(style.pair);
          EXPECT_LT(style.pair, t.traits.colourPairs > 0 ? t.traits.colourPairs : 1);
          switch (t.model) {
            case ColourModel::kMonochrome:
              EXPECT_EQ(style.pair, 0);
              EXPECT_EQ(shown.reverse, bg != console::kBlack && bg != console::kBlue && bg != console::kRed);
              EXPECT_EQ(shown.underline, bg == console::kRed);
              EXPECT_EQ(shown.bold, fg >= 8);
              break;
            case ColourModel::kEightAndBold:
              EXPECT_EQ(shown.foreground, kAnsi[drawn & 7]);
              EXPECT_EQ(shown.background, kAnsi[bg]);
              EXPECT_EQ(shown.bold, drawn >= 8);
              EXPECT_FALSE(shown.reverse);
              EXPECT_FALSE(shown.underline);
              break;
            case ColourModel::kSixteen:
            case ColourModel::kFixed256: {
              const auto number = [&](int c) { return t.model == ColourModel::kFixed256 ? Fixed(scheme, c) : kAnsi[c]; };
              EXPECT_EQ(shown.foreground, number(drawn));
              EXPECT_EQ(shown.background, number(bg));
              EXPECT_FALSE(shown.bold);
              EXPECT_FALSE(shown.reverse);
              EXPECT_FALSE(shown.underline);
              break;
            }
          }
        }
      }
      // No two combinations share a pair, so none takes another's colours; but
      // for the four the classic scheme draws in other colours, on sixteen.
      const bool repainted = scheme == ColourScheme::kClassic;
      if (t.model == ColourModel::kEightAndBold) {
        EXPECT_EQ(used.size(), 64u) << t.name;
      } else if (t.model == ColourModel::kSixteen) {
        EXPECT_EQ(used.size(), repainted ? 124u : 128u) << t.name;
      } else if (t.model == ColourModel::kFixed256) {
        EXPECT_EQ(used.size(), 128u) << t.name;
      }
    }
  }
}

// The cells of white on light grey in the classic scheme (prompt box frames
// and titles, the result screens' questions, the chosen answer of the exit
// question) on each kind of terminal; the chosen answer stays unlike the
// other, light grey on red.
TEST(CellStyle, WhiteOnLightGreyStaysReadable) {
  struct Case {
    TerminalTraits traits;
    Shown shown;
  };
  const Case cases[] = {
      {{8, 64, false, false, ColourScheme::kClassic}, {0, 7, false, false}},
      {{8, 256, false, false, ColourScheme::kClassic}, {0, 7, false, false}},
      {{16, 256, false, false, ColourScheme::kClassic}, {0, 7, false, false}},
      {{1 << 24, 65536, true, false, ColourScheme::kClassic}, {0, 7, false, false}},
      {{256, 65536, false, false, ColourScheme::kClassic}, {231, 248, false, false}},  // #FFFFFF on #A8A8A8
      {{0, 0, false, false, ColourScheme::kClassic}, {-1, -1, true, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.traits.colours) + " colours, " + std::to_string(c.traits.colourPairs) + " pairs");
    const Palette palette = ChoosePalette(c.traits);
    const Shown chosen = Show(palette, console::kWhite, console::kLightGrey);
    EXPECT_EQ(chosen.foreground, c.shown.foreground);
    EXPECT_EQ(chosen.background, c.shown.background);
    EXPECT_EQ(chosen.bold, c.shown.bold);
    EXPECT_EQ(chosen.reverse, c.shown.reverse);
    const Shown other = Show(palette, console::kLightGrey, console::kRed);
    EXPECT_TRUE(other.background != chosen.background || other.reverse != chosen.reverse ||
                other.bold != chosen.bold)
        << "the chosen answer looks as the other";
  }
}

// xterm's own sixteen colours, in the terminal's numbering; a bold colour of
// the first eight shows as its bright one.
constexpr unsigned kXtermRgb[16] = {0x000000, 0xcd0000, 0x00cd00, 0xcdcd00, 0x0000ee, 0xcd00cd, 0x00cdcd, 0xe5e5e5,
                                    0x7f7f7f, 0xff0000, 0x00ff00, 0xffff00, 0x5c5cff, 0xff00ff, 0x00ffff, 0xffffff};

double Luminance(unsigned rgb) {
  double sum = 0;
  const double weights[3] = {0.2126, 0.7152, 0.0722};
  for (int i = 0; i < 3; ++i) {
    const double c = ((rgb >> (16 - 8 * i)) & 0xFF) / 255.0;
    sum += weights[i] * (c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
  }
  return sum;
}

double Contrast(unsigned a, unsigned b) {
  const double x = Luminance(a) + 0.05;
  const double y = Luminance(b) + 0.05;
  return x > y ? x / y : y / x;
}

// The fault screen's requirement and advice rows (light green, light cyan on
// light grey) and the start screen's title (light green on cyan) of the
// classic scheme in xterm's own palette, where bright and light grey are near
// one colour: readable, which as bright colours they are not (1.09, 1.00 and
// 1.44:1). On 256 colours they keep the fixed colours nearest the PC's.
TEST(CellStyle, BrightTextOnLightGroundsStaysReadableInTheTerminalsOwnPalette) {
  struct Case {
    int fg, bg;
  };
  const Case cases[] = {{console::kLightGreen, console::kLightGrey},
                        {console::kLightCyan, console::kLightGrey},
                        {console::kLightGreen, console::kCyan}};
  for (Terminal t : kTerminals) {
    t.traits.scheme = ColourScheme::kClassic;
    const Palette palette = ChoosePalette(t.traits);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(t.name) + ", colours " + std::to_string(c.fg) + " on " + std::to_string(c.bg));
      const Shown shown = Show(palette, c.fg, c.bg);
      if (t.model == ColourModel::kFixed256) {
        EXPECT_EQ(shown.foreground, kFixed[c.fg]);
        EXPECT_EQ(shown.background, kFixed[c.bg]);
      } else if (t.model != ColourModel::kMonochrome) {
        const int foreground = shown.foreground + (shown.bold && shown.foreground < 8 ? 8 : 0);
        EXPECT_GE(Contrast(kXtermRgb[foreground], kXtermRgb[shown.background]), 1.5)
            << "drawn in colour " << foreground << " on " << shown.background;
      }
    }
  }
}

// Without colours (NO_COLOR, or a terminal without them) the selected item
// of a list and the exit question's box must be told from what is around
// them by more than bold, which some terminals do not show and which the
// bright texts of every screen share: the selected item in reverse video on
// the menus' plain blue, the exit box underlined.
TEST(CellStyle, WithoutColoursTheSelectionAndTheExitBoxStandOut) {
  const auto look = [](const Palette& palette, int fg, int bg) {
    const Shown s = Show(palette, fg, bg);
    return std::make_pair(s.reverse, s.underline);
  };
  for (const TerminalTraits traits : {TerminalTraits{0, 0, false, false}, TerminalTraits{256, 65536, false, true}}) {
    SCOPED_TRACE(traits.noColour ? "NO_COLOR" : "no colours");
    const Palette palette = ChoosePalette(traits);
    // A list: the selected item, white on cyan, among items of light grey on blue.
    EXPECT_NE(look(palette, console::kWhite, console::kCyan), look(palette, console::kLightGrey, console::kBlue));
    // The exit question: its frame (white on red) and answer (light grey on
    // red) unlike any ground of the screens behind it (black, blue, cyan,
    // light grey), and the chosen answer (white on light grey) unlike the other.
    for (const int box : {console::kWhite, console::kLightGrey})
      for (const int ground : {console::kBlack, console::kBlue, console::kCyan, console::kLightGrey})
        for (const int fg : {console::kBlack, console::kLightGrey, console::kWhite, console::kLightRed})
          EXPECT_NE(look(palette, box, console::kRed), look(palette, fg, ground))
              << "the box's colour " << box << " looks as colour " << fg << " on " << ground;
    EXPECT_NE(look(palette, console::kWhite, console::kLightGrey), look(palette, console::kLightGrey, console::kRed));
  }
}

// Where pairs are scarce, pair 0 is the commonest cell, light grey on black;
// where they are plenty, pair 0 stays the terminal's own and no cell uses it.
TEST(CellStyle, PairZeroIsLightGreyOnBlackOnlyWherePairsAreScarce) {
  const Palette scarce = ChoosePalette({8, 64, false, false});
  EXPECT_FALSE(scarce.pairZeroFree);
  EXPECT_EQ(StyleOf(scarce, console::kLightGrey, console::kBlack).pair, 0);
  for (const TerminalTraits traits : {TerminalTraits{16, 256, false, false}, TerminalTraits{256, 65536, false, false},
                                      TerminalTraits{8, 256, false, false}}) {
    const Palette plenty = ChoosePalette(traits);
    EXPECT_TRUE(plenty.pairZeroFree) << traits.colours;
    for (int fg = 0; fg < 16; ++fg)
      for (int bg = 0; bg < 8; ++bg) EXPECT_NE(StyleOf(plenty, fg, bg).pair, 0) << traits.colours;
  }
}

}  // namespace
