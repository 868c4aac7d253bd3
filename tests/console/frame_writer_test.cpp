// The own frame writer, without a terminal: from the cells a terminal of a
// kind shows to the next screen's, the bytes it sends, followed by a model
// of the terminal.
#include "console/frame_writer.h"

#include <gtest/gtest.h>

#include <cctype>
#include <clocale>
#include <string>
#include <vector>

#include "console/cell_style.h"
#include "console/console.h"
#include "console/terminal_capabilities.h"
#include "support/harness.h"
#include "tests/console/built_locale.h"
#include "tests/console/frame_check.h"

namespace {

using namespace frame_check;

// The locale's character set for the glyphs while one lives: the kind's, or
// UTF-8 as the tests' own may have none.
class CharacterSet {
 public:
  explicit CharacterSet(const char* locale) : before_(std::setlocale(LC_CTYPE, nullptr)) {
    if (locale == nullptr) std::setlocale(LC_CTYPE, "C.UTF-8");
  }
  CharacterSet(const CharacterSet&) = delete;
  CharacterSet& operator=(const CharacterSet&) = delete;
  ~CharacterSet() { std::setlocale(LC_CTYPE, before_.c_str()); }

 private:
  std::string before_;
};

// The frames the writer sends for the screens in turn on a terminal of the
// kind, `columns` x `lines`, the first on a screen curses has just cleared;
// with `bce`, whether the kind's erasing fills with the pen's background.
std::vector<std::string> Frames(const std::vector<console::Screen>& screens, const TerminalKind& kind,
                                int columns = console::kColumns, int lines = console::kRows,
                                bool* bce = nullptr) {
  console::TerminalCapabilities capabilities;
  {
    const CharacterSet characters(kind.locale);
    if (!console::CapabilitiesOfType(kind.type, capabilities)) {
      ADD_FAILURE() << "no description of " << kind.type;
      return {};
    }
  }
  const console::Palette palette = console::ChoosePalette(kind.traits);
  EXPECT_TRUE(console::WriterCanDrive(capabilities, palette)) << kind.type;
  if (bce != nullptr) *bce = capabilities.bce;
  console::FrameWriter writer(capabilities, palette);
  std::vector<std::string> frames;
  for (std::size_t i = 0; i < screens.size(); ++i)
    frames.push_back(writer.Frame(i == 0 ? nullptr : &screens[i - 1], screens[i], columns, lines));
  return frames;
}

TEST(FrameWriter, SendsOnlyTheCellsThatChanged) {
  using harness::Down;
  using harness::Enter;
  const console::Screen shapes = ScreenAfter(SelectCore, {});
  const console::Screen shapesDown = ScreenAfter(SelectCore, {Down});
  const console::Screen frequency = ScreenAfter(EnterCoreInputs, {Enter});
  const console::Screen frequencyTyped = ScreenAfter(EnterCoreInputs, {Enter, harness::Type("5")});
  const Cells down = Changed(shapes, shapesDown);
  const Cells digit = Changed(frequency, frequencyTyped);
  ASSERT_FALSE(down.empty());
  ASSERT_FALSE(digit.empty());

  for (const TerminalKind& kind : kKinds) {
    SCOPED_TRACE(std::string(kind.type) + (kind.noColour ? " with NO_COLOR" : ""));
    const console::Palette palette = console::ChoosePalette(kind.traits);
    const std::vector<std::string> frames = Frames({shapes, shapesDown, shapesDown, frequency, frequencyTyped}, kind);
    ASSERT_EQ(frames.size(), 5u);
    CursorFollower terminal;
    terminal.Written(frames[0]);
    EXPECT_EQ(Mismatches(terminal, shapes, palette), "") << "the first frame shows other cells";
    const Cells downWritten = terminal.Written(frames[1]);
    EXPECT_EQ(Mismatches(terminal, shapesDown, palette), "") << "after one Down";
    EXPECT_EQ(downWritten, down) << "changed:" << Describe(down) << "\nwritten:" << Describe(downWritten);
    EXPECT_EQ(frames[2], "") << "an unchanged screen is sent again";
    terminal.Written(frames[3]);
    EXPECT_EQ(Mismatches(terminal, frequency, palette), "") << "the frequency prompt";
    const Cells digitWritten = terminal.Written(frames[4]);
    EXPECT_EQ(digitWritten, digit) << "changed:" << Describe(digit) << "\nwritten:" << Describe(digitWritten);
    EXPECT_EQ(Mismatches(terminal, frequencyTyped, palette), "") << "after one digit";
    // The digit in its colours, and the cursor already after it: what the
    // terminal gets from curses alone is 36 bytes.
    if (&kind == &kKinds[0]) {
      EXPECT_LE(frames[4].size(), 20u) << frames[4];
    }
    EXPECT_EQ(terminal.unknown, "") << "control sequences the check cannot follow";
  }
}

// A terminal without bce erases in its own colours: the writer must send
// every blank of another background, from the first frame's clear on.
TEST(FrameWriter, ErasesOnlyWhereTheTerminalKeepsTheBackground) {
  const console::Screen shapes = ScreenAfter(SelectCore, {});
  const console::Screen frequency = ScreenAfter(EnterCoreInputs, {harness::Enter});
  int withoutBce = 0;
  for (const TerminalKind& kind : kKinds) {
    bool bce = true;
    const std::vector<std::string> frames = Frames({shapes, frequency}, kind, console::kColumns, console::kRows, &bce);
    if (bce) continue;
    ++withoutBce;
    SCOPED_TRACE(std::string(kind.type) + (kind.noColour ? " with NO_COLOR" : ""));
    const console::Palette palette = console::ChoosePalette(kind.traits);
    ASSERT_EQ(frames.size(), 2u);
    CursorFollower terminal(console::kColumns, console::kRows, false);
    terminal.Written(frames[0]);
    EXPECT_EQ(Mismatches(terminal, shapes, palette), "") << "the first frame";
    terminal.Written(frames[1]);
    EXPECT_EQ(Mismatches(terminal, frequency, palette), "") << "the frequency prompt";
    EXPECT_EQ(terminal.unknown, "") << "control sequences the check cannot follow";
  }
  EXPECT_GT(withoutBce, 0) << "no kind of terminal tried erases in its own colours";
}

// In a locale of one byte a character the box characters are single bytes
// past 127 (KOI8-R: ═ is 0xA0); some terminals repeat only ASCII right, so
// those go out one by one.
TEST(FrameWriter, RepeatsOnlyAsciiCharacters) {
  BuiltLocale locale;
  if (!locale.Build("KOI8-R", "ru_RU.KOI8-R"))
    GTEST_SKIP() << "localedef or the KOI8-R charmap is not installed (package locales)";
  ASSERT_FALSE(HasFailure());
  const console::Screen shapes = ScreenAfter(SelectCore, {});
  const TerminalKind kind{"xterm-256color", false, {256, 65536, false, false}, "ru_RU.KOI8-R"};
  const std::vector<std::string> frames = Frames({shapes}, kind);
  ASSERT_EQ(frames.size(), 1u);
  const std::string& frame = frames[0];
  EXPECT_NE(frame.find(std::string(78, '\xA0')), std::string::npos) << "the top edge is not 78 bytes of ═";
  for (std::size_t at = 0; (at = frame.find("\x1b[", at)) != std::string::npos; at += 2) {
    std::size_t end = at + 2;
    while (end < frame.size() && std::isdigit(static_cast<unsigned char>(frame[end]))) ++end;
    if (end < frame.size() && frame[end] == 'b' && end > at + 2) {
      ASSERT_GT(at, 0u);
      EXPECT_LT(static_cast<unsigned char>(frame[at - 1]), 0x80u)
          << "a repeat of byte " << static_cast<int>(static_cast<unsigned char>(frame[at - 1]));
    }
  }
}


// On a terminal larger than 80x25 the cells outside keep the terminal's own
// colours, inside every cell is as the screen has it.
TEST(FrameWriter, CellsOutsideTheScreenKeepTheTerminalsColours) {
  const console::Screen shapes = ScreenAfter(SelectCore, {});
  const console::Screen frequency = ScreenAfter(EnterCoreInputs, {harness::Enter});
  for (const TerminalKind& kind : kKinds) {
    SCOPED_TRACE(std::string(kind.type) + (kind.noColour ? " with NO_COLOR" : ""));
    const console::Palette palette = console::ChoosePalette(kind.traits);
    const std::vector<std::string> frames = Frames({shapes, frequency}, kind, 100, 30);
    ASSERT_EQ(frames.size(), 2u);
    CursorFollower terminal(100, 30);
    terminal.Written(frames[0]);
    EXPECT_EQ(ColouredOutside(terminal), "");
    EXPECT_EQ(Mismatches(terminal, shapes, palette), "");
    terminal.Written(frames[1]);
    EXPECT_EQ(ColouredOutside(terminal), "");
    EXPECT_EQ(Mismatches(terminal, frequency, palette), "");
    EXPECT_EQ(terminal.unknown, "") << "control sequences the check cannot follow";
  }
}

}  // namespace
