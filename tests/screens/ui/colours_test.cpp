#include "screens/ui/colours.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "console/cell_style.h"
#include "console/console.h"
#include "engine/core.h"
#include "base/core_fault_text.h"
#include "engine/core_check.h"
#include "engine/cp866.h"
#include "screens/catalogue/core_selection.h"
#include "screens/design/core_fault_screens.h"
#include "screens/ui/help.h"
#include "screens/ui/prompt.h"
#include "support/harness.h"

namespace {

using console::ColourScheme;

class ColourRoles : public harness::ScreenTest {};

// A role that names only one colour leaves the other as the last screen set
// it: the label and field of a prompt, the ground a menu screen is cleared to.
TEST_F(ColourRoles, RoleSetsOnlyTheColoursItNames) {
  struct Case {
    const char* what;
    ColourRole role;
    int fg, bg;
  };
  const Case cases[] = {
      {"both", ColourRole::ExitBox, console::kWhite, console::kRed},
      {"foreground only", ColourRole::PromptLabel, console::kDarkGrey, console::kGreen},
      {"foreground only", ColourRole::FaultWaiting, console::kCyan, console::kGreen},
      {"background only", ColourRole::PromptField, console::kYellow, console::kCyan},
      {"background only", ColourRole::SelectionGround, console::kYellow, console::kBlack},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    console::SetForeground(console::kYellow);
    console::SetBackground(console::kGreen);
    UseColours(c.role);
    EXPECT_EQ(int{console::TheScreen().Foreground()}, c.fg);
    EXPECT_EQ(int{console::TheScreen().Background()}, c.bg);
  }
}

// VITKOMER_COLOURS=classic, and nothing else, asks for the classic scheme.
TEST(ColourScheme, OnlyClassicNamesTheClassicScheme) {
  EXPECT_EQ(console::ColourSchemeNamed("classic"), ColourScheme::kClassic);
  for (const char* other : {"", "Classic", "classic ", "readable", "default"})
    EXPECT_EQ(console::ColourSchemeNamed(other), ColourScheme::kReadable) << "«" << other << "»";
  EXPECT_EQ(console::ColourSchemeNamed(nullptr), ColourScheme::kReadable);
}

constexpr std::nullopt_t kKeep = std::nullopt;

// The classic scheme is the PC's colours as the screens have always drawn them.
TEST(ColourScheme, TheClassicSchemeIsThePcsColours) {
  using namespace console;
  struct Row {
    ColourRole role;
    std::optional<int> fg, bg;
  };
  const Row rows[] = {
      {ColourRole::StartScreen, kBlack, kCyan},          {ColourRole::StartTitleFrame, kLightGrey, kKeep},
      {ColourRole::StartTitle, kLightGreen, kKeep},      {ColourRole::StartText, kBlack, kKeep},
      {ColourRole::SelectionGround, kKeep, kBlack},      {ColourRole::SelectionFrame, kLightRed, kBlack},
      {ColourRole::ListMenuFrame, kWhite, kBlue},        {ColourRole::ListMenuItem, kLightGrey, kBlue},
      {ColourRole::ListMenuSelected, kWhite, kCyan},     {ColourRole::ExitBox, kWhite, kRed},
      {ColourRole::ExitItem, kLightGrey, kRed},          {ColourRole::ExitSelected, kWhite, kLightGrey},
      {ColourRole::PromptScreen, kLightGrey, kBlue},     {ColourRole::PromptBox, kWhite, kLightGrey},
      {ColourRole::PromptLabel, kDarkGrey, kKeep},       {ColourRole::PromptField, kKeep, kCyan},
      {ColourRole::BlankGround, kKeep, kBlack},          {ColourRole::HelpText, kWhite, kBlue},
      {ColourRole::MissingHelpBox, kKeep, kKeep},        {ColourRole::MissingHelp, kLightMagenta, kKeep},
      {ColourRole::ResultScreen, kBlack, kLightGrey},    {ColourRole::ResultText, kBlack, kKeep},
      {ColourRole::Question, kWhite, kKeep},             {ColourRole::OverflowWarning, kMagenta, kKeep},
      {ColourRole::FaultScreen, kKeep, kLightGrey},      {ColourRole::FaultHeading, kLightRed, kKeep},
      {ColourRole::FaultFigure, kRed, kKeep},            {ColourRole::FaultRequirement, kLightGreen, kKeep},
      {ColourRole::FaultAdvice, kLightCyan, kKeep},      {ColourRole::FaultExitHint, kBlack, kKeep},
      {ColourRole::FaultWaiting, kCyan, kKeep},          {ColourRole::ReportBox, kLightGrey, kRed},
      {ColourRole::ReportText, kBlack, kKeep},           {ColourRole::ReportAnswerKeys, kWhite, kKeep},
      {ColourRole::ProgramEnd, kLightGrey, kBlack},
  };
  std::set<ColourRole> seen;
  for (const Row& r : rows) {
    SCOPED_TRACE("role " + std::to_string(static_cast<int>(r.role)));
    seen.insert(r.role);
    const RoleColours& colours = ColoursOf(r.role, ColourScheme::kClassic);
    EXPECT_EQ(colours.foreground ? std::optional<int>(*colours.foreground) : std::nullopt, r.fg);
    EXPECT_EQ(colours.background ? std::optional<int>(*colours.background) : std::nullopt, r.bg);
  }
  EXPECT_EQ(seen.size(), static_cast<std::size_t>(ColourRole::ProgramEnd) + 1) << "a role is missing here";
}

// The palettes contrast is measured in, in the terminal's numbering (black,
// red, green, yellow, blue, magenta, cyan, white, then the bright ones).
// xterm's standard sixteen colours, its default resources color0-color15.
constexpr unsigned kXtermRgb[16] = {0x000000, 0xcd0000, 0x00cd00, 0xcdcd00, 0x0000ee, 0xcd00cd, 0x00cdcd, 0xe5e5e5,
                                    0x7f7f7f, 0xff0000, 0x00ff00, 0xffff00, 0x5c5cff, 0xff00ff, 0x00ffff, 0xffffff};
// The VGA card's text-mode palette, the PC's own sixteen colours (its
// "yellow" of the first eight is brown).
constexpr unsigned kVgaRgb[16] = {0x000000, 0xaa0000, 0x00aa00, 0xaa5500, 0x0000aa, 0xaa00aa, 0x00aaaa, 0xaaaaaa,
                                  0x555555, 0xff5555, 0x55ff55, 0xffff55, 0x5555ff, 0xff55ff, 0x55ffff, 0xffffff};

// xterm's 256 colours: 0-15 its sixteen, 16-231 the 6x6x6 cube of levels
// 0, 95, 135, 175, 215, 255, and 232-255 the greys 8, 18, ... 238.
unsigned Xterm256Rgb(int index) {
  if (index < 16) return kXtermRgb[index];
  if (index >= 232) {
    const unsigned grey = 8 + 10 * static_cast<unsigned>(index - 232);
    return grey << 16 | grey << 8 | grey;
  }
  const unsigned level[6] = {0, 95, 135, 175, 215, 255};
  const int cube = index - 16;
  return level[cube / 36] << 16 | level[cube / 6 % 6] << 8 | level[cube % 6];
}

// Relative luminance and contrast ratio as WCAG 2 defines them.
double Luminance(unsigned rgb) {
  const double weights[3] = {0.2126, 0.7152, 0.0722};
  double sum = 0;
  for (int i = 0; i < 3; ++i) {
    const double c = ((rgb >> (16 - 8 * i)) & 0xFF) / 255.0;
    sum += weights[i] * (c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
  }
  return sum;
}

double Contrast(unsigned a, unsigned b) {
  const double x = Luminance(a) + 0.05;
  const double y = Luminance(b) + 0.05;
  return x > y ? x / y : y / x;
}

TEST(Contrast, MatchesKnownRatios) {
  EXPECT_NEAR(Contrast(0xffffff, 0x000000), 21.0, 1e-9);
  EXPECT_NEAR(Contrast(0x777777, 0xffffff), 4.48, 0.01);
  // White on xterm's colour 37 (#00AFAF), the classic selected item: 2.71:1.
  EXPECT_NEAR(Contrast(0xffffff, Xterm256Rgb(37)), 2.71, 0.01);
  EXPECT_EQ(Xterm256Rgb(248), 0xa8a8a8u);
  EXPECT_EQ(Xterm256Rgb(203), 0xff5f5fu);
}

// A text and the ground it is drawn on: the ground role gives the background
// when the text's role leaves it as it is.
struct Text {
  const char* what;
  ColourRole text;
  ColourRole ground;
};

const Text kTexts[] = {
    {"start screens' frames", ColourRole::StartScreen, ColourRole::StartScreen},
    {"title's frame", ColourRole::StartTitleFrame, ColourRole::StartScreen},
    {"title", ColourRole::StartTitle, ColourRole::StartScreen},
    {"credits", ColourRole::StartText, ColourRole::StartScreen},
    {"selection screen's frame", ColourRole::SelectionFrame, ColourRole::SelectionFrame},
    {"list menu's frame", ColourRole::ListMenuFrame, ColourRole::ListMenuFrame},
    {"list menu's items", ColourRole::ListMenuItem, ColourRole::ListMenuItem},
    {"list menu's selected item", ColourRole::ListMenuSelected, ColourRole::ListMenuSelected},
    {"exit question", ColourRole::ExitBox, ColourRole::ExitBox},
    {"exit answer", ColourRole::ExitItem, ColourRole::ExitItem},
    {"selected exit answer", ColourRole::ExitSelected, ColourRole::ExitSelected},
    {"prompt screen's frame", ColourRole::PromptScreen, ColourRole::PromptScreen},
    {"prompt's title", ColourRole::PromptBox, ColourRole::PromptBox},
    {"prompt's label", ColourRole::PromptLabel, ColourRole::PromptBox},
    {"edit field", ColourRole::PromptLabel, ColourRole::PromptField},
    {"frame on a blank screen", ColourRole::BlankGround, ColourRole::BlankGround},
    {"help text", ColourRole::HelpText, ColourRole::HelpText},
    {"missing help's box", ColourRole::MissingHelpBox, ColourRole::MissingHelpBox},
    {"missing help", ColourRole::MissingHelp, ColourRole::MissingHelpBox},
    {"result table", ColourRole::ResultScreen, ColourRole::ResultScreen},
    {"result text", ColourRole::ResultText, ColourRole::ResultScreen},
    {"question", ColourRole::Question, ColourRole::ResultScreen},
    {"overflow warning", ColourRole::OverflowWarning, ColourRole::ResultScreen},
    {"fault screen's frame", ColourRole::FaultScreen, ColourRole::FaultScreen},
    {"fault heading", ColourRole::FaultHeading, ColourRole::FaultScreen},
    {"fault figure", ColourRole::FaultFigure, ColourRole::FaultScreen},
    {"fault requirement", ColourRole::FaultRequirement, ColourRole::FaultScreen},
    {"fault advice", ColourRole::FaultAdvice, ColourRole::FaultScreen},
    {"fault exit hint", ColourRole::FaultExitHint, ColourRole::FaultScreen},
    {"fault screen waiting", ColourRole::FaultWaiting, ColourRole::FaultScreen},
    {"report box", ColourRole::ReportBox, ColourRole::ReportBox},
    {"report text", ColourRole::ReportText, ColourRole::ReportBox},
    {"report answer keys", ColourRole::ReportAnswerKeys, ColourRole::ReportBox},
    {"screen left at the end", ColourRole::ProgramEnd, ColourRole::ProgramEnd},
};

struct Kind {
  const char* name;
  console::TerminalTraits traits;
  const char* palette;
  unsigned (*rgb)(int);
  double least;
};

// Eight colours show a bold colour of the first eight as its bright one, as
// xterm and the Linux console do.
const Kind kKinds[] = {
    {"256 colours", {256, 65536}, "xterm's", Xterm256Rgb, 4.5},
    {"16 colours", {16, 256}, "xterm's", [](int i) { return kXtermRgb[i]; }, 3.0},
    {"16 colours", {16, 256}, "the VGA", [](int i) { return kVgaRgb[i]; }, 3.0},
    {"8 colours", {8, 64}, "xterm's", [](int i) { return kXtermRgb[i]; }, 3.0},
    {"8 colours", {8, 64}, "the VGA", [](int i) { return kVgaRgb[i]; }, 3.0},
};

struct Drawn {
  int fg, bg;  // terminal colour numbers
};

Drawn DrawnOn(const console::Palette& palette, int fg, int bg) {
  const console::CellStyle style = console::StyleOf(palette, fg, bg);
  for (const console::PairColours& p : console::PairsOf(palette)) {
    if (p.pair != style.pair) continue;
    const int foreground = style.bold && p.foreground < 8 ? p.foreground + 8 : p.foreground;
    return {foreground, p.background};
  }
  ADD_FAILURE() << "no pair " << style.pair;
  return {0, 0};
}

// The lowest contrast of every text of the screens, in the given scheme, on
// every kind of terminal; the texts that fall below their kind's least.
std::vector<std::string> TextsBelow(ColourScheme scheme) {
  std::vector<std::string> below;
  for (const Kind& kind : kKinds) {
    console::TerminalTraits traits = kind.traits;
    traits.scheme = scheme;
    const console::Palette palette = console::ChoosePalette(traits);
    for (const Text& t : kTexts) {
      const RoleColours& text = ColoursOf(t.text, scheme);
      const RoleColours& ground = ColoursOf(t.ground, scheme);
      const std::optional<console::Colour> fg = text.foreground ? text.foreground : ground.foreground;
      const std::optional<console::Colour> bg = text.background ? text.background : ground.background;
      if (!fg || !bg) {
        below.push_back(std::string(t.what) + ": no colours");
        continue;
      }
      const Drawn drawn = DrawnOn(palette, *fg, *bg);
      const double contrast = Contrast(kind.rgb(drawn.fg), kind.rgb(drawn.bg));
      if (contrast < kind.least)
        below.push_back(std::string(t.what) + " on " + kind.name + " in " + kind.palette + " palette: " +
                        std::to_string(contrast));
    }
  }
  return below;
}

// By default every text stands out from its ground: 4.5:1 on 256 colours,
// 3:1 on the terminal's own 8 or 16 colours in xterm's and the VGA palette.
TEST(ColourScheme, EveryTextOfTheReadableSchemeStandsOutFromItsGround) {
  for (const std::string& text : TextsBelow(ColourScheme::kReadable)) ADD_FAILURE() << text;
}

// Every role with a foreground is one of the texts measured.
TEST(ColourScheme, EveryTextRoleIsMeasured) {
  std::set<ColourRole> measured;
  for (const Text& t : kTexts) measured.insert(t.text);
  for (int r = 0; r <= static_cast<int>(ColourRole::ProgramEnd); ++r) {
    const auto role = static_cast<ColourRole>(r);
    if (ColoursOf(role, ColourScheme::kReadable).foreground) {
      EXPECT_TRUE(measured.contains(role)) << "role " << r << " is not measured";
    }
  }
}

// The readable scheme keeps the hue of the texts that have one where their
// ground allows it: the fault screen's rows keep red, green and cyan on its
// black ground, the exit and report boxes stay red, the menus' bar cyan.
TEST(ColourScheme, TheReadableSchemeKeepsTheHues) {
  const ColourRole kept[] = {ColourRole::FaultHeading,   ColourRole::FaultRequirement, ColourRole::FaultAdvice,
                             ColourRole::FaultWaiting,   ColourRole::SelectionFrame,   ColourRole::MissingHelp,
                             ColourRole::ListMenuFrame,  ColourRole::ExitBox,          ColourRole::ReportBox,
                             ColourRole::HelpText,       ColourRole::PromptScreen,     ColourRole::PromptField};
  for (const ColourRole role : kept) {
    const RoleColours& readable = ColoursOf(role, ColourScheme::kReadable);
    const RoleColours& classic = ColoursOf(role, ColourScheme::kClassic);
    EXPECT_TRUE((readable.foreground == classic.foreground || !classic.foreground) &&
                (readable.background == classic.background || !classic.background))
        << "role " << static_cast<int>(role);
  }
  // The light red figure is the red hue made light enough for black.
  EXPECT_EQ(*ColoursOf(ColourRole::FaultFigure, ColourScheme::kReadable).foreground,
            *ColoursOf(ColourRole::FaultFigure, ColourScheme::kClassic).foreground | 8);
  EXPECT_EQ(*ColoursOf(ColourRole::ListMenuSelected, ColourScheme::kReadable).background, console::kCyan);
}

class SchemeScreens : public harness::ScreenTest {
 protected:
  void TearDown() override {
    console::SetColourScheme(ColourScheme::kClassic);
    ScreenTest::TearDown();
  }
};

// The scheme of the run is the one the screens draw in.
TEST_F(SchemeScreens, TheScreensDrawInTheSchemeOfTheRun) {
  for (const ColourScheme scheme : {ColourScheme::kReadable, ColourScheme::kClassic}) {
    SCOPED_TRACE(scheme == ColourScheme::kClassic ? "classic" : "readable");
    console::SetColourScheme(scheme);
    StartAfresh({harness::Down});
    Run([] { SelectCore(); });
    const RoleColours& selected = ColoursOf(ColourRole::ListMenuSelected, scheme);
    bool found = false;
    for (int row = 1; row <= console::kRows; ++row)
      for (int column = 1; column <= console::kColumns; ++column) {
        const console::Cell& cell = CellAt(column, row);
        found = found || (cell.fg == *selected.foreground && cell.bg == *selected.background);
      }
    EXPECT_TRUE(found) << "no cell in the selected item's colours";
  }
}

// The characters of the screen shown that fall below their kind's least
// contrast, as "(column, row) on kind".
std::vector<std::string> CellsBelow(const console::Screen& screen) {
  std::vector<std::string> below;
  for (const Kind& kind : kKinds) {
    console::TerminalTraits traits = kind.traits;
    traits.scheme = console::CurrentColourScheme();
    const console::Palette palette = console::ChoosePalette(traits);
    for (int row = 1; row <= console::kRows; ++row)
      for (int column = 1; column <= console::kColumns; ++column) {
        const console::Cell& cell = screen.At(column, row);
        if (cell.ch == ' ') continue;
        const Drawn drawn = DrawnOn(palette, cell.fg, cell.bg);
        if (Contrast(kind.rgb(drawn.fg), kind.rgb(drawn.bg)) < kind.least)
          below.push_back("(" + std::to_string(column) + ", " + std::to_string(row) + ") on " + kind.name + " in " +
                          kind.palette + " palette");
      }
  }
  return below;
}

// The screens whose texts take the ground of what was drawn before them: a
// fault screen after a prompt, the missing help's box over a catalogue page.
// By default every character of them stands out.
TEST_F(SchemeScreens, TheScreensOverOthersStandOutFromTheirGround) {
  console::SetColourScheme(ColourScheme::kReadable);
  const engine::CoreVerdict verdicts[] = {
      engine::CheckCore(engine::CatalogueCore(1), 14.25),
      engine::CheckCore(engine::CustomRingCore("ОЛ"_cp, 40, 30, 25), 1),
  };
  for (const engine::CoreVerdict& verdict : verdicts) {
    SCOPED_TRACE(cp866::ToUtf8(base::FaultRows(verdict)[0]));
    StartAfresh({harness::Enter});
    Run([] { NumberPromptBox(10, 8, 8, "Выбор частоты"_cp, "Введите частоту (Гц)"_cp, "50"); });
    ShowCoreFault(verdict);
    EXPECT_EQ(CellAt(40, 12).bg, console::kBlack);
    const std::vector<std::string> below = CellsBelow(console::TheScreen());
    EXPECT_TRUE(below.empty()) << below.size() << " characters below, first " << below.front();
  }
  StartAfresh({harness::Enter, harness::Down, harness::Down});
  Run([] { SelectCore(); });
  std::uint8_t key = 0;
  keys = harness::ScriptedKeys();  // the page stays on the screen
  Script({{harness::Enter}});
  Run([&] { ShowHelpFrom({"no such help file"}, key); });
  EXPECT_NE(RowTrimmed(11).find("HELP.TXT"), std::string::npos) << RowTrimmed(11);
  const std::vector<std::string> below = CellsBelow(console::TheScreen());
  EXPECT_TRUE(below.empty()) << below.size() << " characters below, first " << below.front();
}

// Without colours (NO_COLOR, or a terminal without them) a menu's selected
// item is the one bar in reverse video, in either scheme: on the shape menu
// and a catalogue page, the whole screen, and in the exit question, its box.
TEST_F(SchemeScreens, WithoutColoursTheSelectedItemAloneIsReversed) {
  const console::Palette palettes[] = {console::ChoosePalette({0, 0}),
                                       console::ChoosePalette({256, 65536, false, true})};
  struct Case {
    const char* what;
    std::vector<harness::Keys> keys;
    ColourRole bar;  // the selected item's role
    int left, top, right, bottom;
  };
  const Case cases[] = {
      {"shape menu", {harness::Down}, ColourRole::ListMenuSelected, 1, 1, 80, 25},
      {"catalogue page", {harness::Enter, harness::Down, harness::Down}, ColourRole::ListMenuSelected, 1, 1, 80, 25},
      {"exit question", {harness::Enter, harness::Down, harness::Esc}, ColourRole::ExitSelected, 30, 9, 52, 12},
  };
  for (const ColourScheme scheme : {ColourScheme::kReadable, ColourScheme::kClassic}) {
    console::SetColourScheme(scheme);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (scheme == ColourScheme::kClassic ? ", classic" : ", readable"));
      keys = harness::ScriptedKeys();
      console::TheScreen() = console::Screen();
      Script({c.keys});
      Run([] { SelectCore(); });
      const RoleColours& bar = ColoursOf(c.bar, scheme);
      const auto onBar = [&](const console::Cell& cell) {
        return cell.fg == *bar.foreground && cell.bg == *bar.background;
      };
      std::set<int> barRows;
      for (int row = c.top; row <= c.bottom; ++row)
        for (int column = c.left; column <= c.right; ++column)
          if (onBar(CellAt(column, row))) barRows.insert(row);
      ASSERT_EQ(barRows.size(), 1u) << "the selected item is not one row";
      for (const console::Palette& palette : palettes) {
        std::vector<std::string> wrong;
        for (int row = c.top; row <= c.bottom; ++row)
          for (int column = c.left; column <= c.right; ++column) {
            const console::Cell& cell = CellAt(column, row);
            if (console::StyleOf(palette, cell.fg, cell.bg).reverse != onBar(cell))
              wrong.push_back("(" + std::to_string(column) + ", " + std::to_string(row) + ")");
          }
        EXPECT_TRUE(wrong.empty()) << wrong.size() << " cells reversed off the bar or plain on it, first "
                                   << wrong.front() << "; bar on row " << *barRows.begin();
      }
    }
  }
}

}  // namespace
