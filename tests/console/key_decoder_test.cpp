#include "console/key_decoder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/console.h"
#include "engine/cp866.h"
#include "console/terminal.h"
#include "tests/console/built_locale.h"

namespace {

using console::KeyDecoder;
using Codes = std::vector<std::uint8_t>;

Codes Ext(std::uint8_t scan) { return {console::kKeyExtended, scan}; }

// Feeds the bytes at once and lets enough silence pass to settle them.
Codes Decode(std::string_view bytes) {
  KeyDecoder decoder;
  Codes out;
  decoder.Feed(bytes, out);
  decoder.Elapse(1000, out);
  return out;
}

struct Case {
  const char* name;
  std::string bytes;
  Codes codes;
};

// What real terminals send for the keys of the program. xterm: its terminfo
// entry (application cursor mode) and its normal cursor mode; tmux 3.3: bytes
// captured from a pane; Linux console and rxvt: their terminfo entries.
const std::vector<Case>& Corpus() {
  using namespace console;
  static const std::vector<Case> corpus = {
      {"xterm Up", "\x1bOA", Ext(kScanUp)},
      {"xterm Down", "\x1bOB", Ext(kScanDown)},
      {"xterm Right", "\x1bOC", Ext(kScanRight)},
      {"xterm Left", "\x1bOD", Ext(kScanLeft)},
      {"xterm Up (normal mode)", "\x1b[A", Ext(kScanUp)},
      {"xterm Left (normal mode)", "\x1b[D", Ext(kScanLeft)},
      {"xterm Home", "\x1bOH", Ext(kScanHome)},
      {"xterm End", "\x1bOF", Ext(kScanEnd)},
      {"xterm Home (normal mode)", "\x1b[H", Ext(kScanHome)},
      {"xterm End (normal mode)", "\x1b[F", Ext(kScanEnd)},
      {"xterm Ins", "\x1b[2~", Ext(kScanIns)},
      {"xterm Del", "\x1b[3~", Ext(kScanDel)},
      {"xterm PgUp", "\x1b[5~", Ext(kScanPgUp)},
      {"xterm PgDn", "\x1b[6~", Ext(kScanPgDn)},
      {"xterm F1", "\x1bOP", Ext(kScanF1)},
      {"xterm F2", "\x1bOQ", Ext(kScanF2)},
      {"xterm F3", "\x1bOR", Ext(kScanF3)},
      {"xterm F4", "\x1bOS", Ext(kScanF4)},
      {"xterm F5", "\x1b[15~", Ext(kScanF5)},
      {"xterm F6", "\x1b[17~", Ext(kScanF6)},
      {"xterm F7", "\x1b[18~", Ext(kScanF7)},
      {"xterm F8", "\x1b[19~", Ext(kScanF8)},
      {"xterm F9", "\x1b[20~", Ext(kScanF9)},
      {"xterm F10", "\x1b[21~", Ext(kScanF10)},
      {"xterm keypad Enter", "\x1bOM", {kKeyEnter}},
      {"xterm Backspace", "\x7f", {kKeyBackspace}},

      {"tmux Up", "\x1b[A", Ext(kScanUp)},
      {"tmux Down", "\x1b[B", Ext(kScanDown)},
      {"tmux Left", "\x1b[D", Ext(kScanLeft)},
      {"tmux Right", "\x1b[C", Ext(kScanRight)},
      {"tmux Home", "\x1b[1~", Ext(kScanHome)},
      {"tmux End", "\x1b[4~", Ext(kScanEnd)},
      {"tmux PgUp", "\x1b[5~", Ext(kScanPgUp)},
      {"tmux PgDn", "\x1b[6~", Ext(kScanPgDn)},
      {"tmux Ins", "\x1b[2~", Ext(kScanIns)},
      {"tmux Del", "\x1b[3~", Ext(kScanDel)},
      {"tmux F1", "\x1bOP", Ext(kScanF1)},
      {"tmux F4", "\x1bOS", Ext(kScanF4)},
      {"tmux F5", "\x1b[15~", Ext(kScanF5)},
      {"tmux F10", "\x1b[21~", Ext(kScanF10)},
      {"tmux Backspace", "\x7f", {kKeyBackspace}},
      {"tmux Enter", "\r", {kKeyEnter}},
      {"tmux Ctrl+Up", "\x1b[1;5A", Ext(kScanUp)},
      {"tmux Shift+Home", "\x1b[1;2H", Ext(kScanHome)},
      {"tmux Cyrillic", "\xd0\xb0\xd1\x91", {160, 241}},

      {"Linux console Up", "\x1b[A", Ext(kScanUp)},
      {"Linux console Down", "\x1b[B", Ext(kScanDown)},
      {"Linux console Right", "\x1b[C", Ext(kScanRight)},
      {"Linux console Left", "\x1b[D", Ext(kScanLeft)},
      {"Linux console Home", "\x1b[1~", Ext(kScanHome)},
      {"Linux console End", "\x1b[4~", Ext(kScanEnd)},
      {"Linux console F1", "\x1b[[A", Ext(kScanF1)},
      {"Linux console F2", "\x1b[[B", Ext(kScanF2)},
      {"Linux console F3", "\x1b[[C", Ext(kScanF3)},
      {"Linux console F4", "\x1b[[D", Ext(kScanF4)},
      {"Linux console F5", "\x1b[[E", Ext(kScanF5)},
      {"Linux console F6", "\x1b[17~", Ext(kScanF6)},
      {"Linux console F10", "\x1b[21~", Ext(kScanF10)},

      {"rxvt Home", "\x1b[7~", Ext(kScanHome)},
      {"rxvt End", "\x1b[8~", Ext(kScanEnd)},
      {"rxvt F1", "\x1b[11~", Ext(kScanF1)},
      {"rxvt F2", "\x1b[12~", Ext(kScanF2)},
      {"rxvt F3", "\x1b[13~", Ext(kScanF3)},
      {"rxvt F4", "\x1b[14~", Ext(kScanF4)},
      {"rxvt Shift+Up", "\x1b[a", Ext(kScanUp)},
      {"rxvt Ctrl+Down", "\x1bOb", Ext(kScanDown)},
      {"rxvt Ctrl+PgUp", "\x1b[5^", Ext(kScanPgUp)},
      {"rxvt Shift+Home", "\x1b[7$", Ext(kScanHome)},
      {"rxvt Alt+Left", "\x1b\x1b[D", Ext(kScanLeft)},
      // Alt before a key of the SS3 form: the plain key, never Esc and the key.
      {"rxvt Alt+F1, SS3 form", "\x1b\x1bOP", Ext(kScanF1)},
      {"rxvt Alt+Ctrl+Down", "\x1b\x1bOb", Ext(kScanDown)},

      // Alt with a character: no key of the program.
      {"xterm Alt+x", "\x1bx", {}},
      {"xterm Alt+Shift+P", "\x1bP", {}},
      {"tmux Alt+Shift+Q", "\x1bQ", {}},
      {"tmux Alt+5", "\x1b" "5", {}},
      {"tmux Alt+Cyrillic letter", "\x1b\xd1\x82", {}},
  };
  return corpus;
}

TEST(KeyDecoderTest, EveryTerminalSequenceGivesItsKey) {
  for (const Case& c : Corpus()) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Decode(c.bytes), c.codes);
  }
}

// Keys held down or typed fast arrive back to back in one read; a slow line
// may deliver a key's bytes one at a time.
TEST(KeyDecoderTest, SequencesDecodeBackToBackAndByteByByte) {
  std::string all;
  Codes expected;
  for (const Case& c : Corpus()) {
    all += c.bytes;
    expected.insert(expected.end(), c.codes.begin(), c.codes.end());
  }
  EXPECT_EQ(Decode(all), expected);

  KeyDecoder decoder;
  Codes out;
  for (const char byte : all) {
    decoder.Feed(std::string_view(&byte, 1), out);
    decoder.Elapse(1, out);
  }
  EXPECT_EQ(out, expected);
}

TEST(KeyDecoderTest, ModifiedKeysFoldToThePlainKey) {
  using namespace console;
  const std::vector<Case> cases = {
      {"xterm Ctrl+Right", "\x1b[1;5C", Ext(kScanRight)},
      {"xterm Alt+Down", "\x1b[1;3B", Ext(kScanDown)},
      {"xterm Shift+End", "\x1b[1;2F", Ext(kScanEnd)},
      {"xterm Ctrl+PgDn", "\x1b[6;5~", Ext(kScanPgDn)},
      {"xterm Shift+Del", "\x1b[3;2~", Ext(kScanDel)},
      {"xterm Shift+F1", "\x1b[1;2P", Ext(kScanF1)},
      {"xterm Ctrl+F4", "\x1b[1;5S", Ext(kScanF4)},
      {"xterm Shift+F5", "\x1b[15;2~", Ext(kScanF5)},
      {"xterm Ctrl+Shift+F10", "\x1b[21;6~", Ext(kScanF10)},
      {"old xterm Shift+F1", "\x1bO2P", Ext(kScanF1)},
      {"rxvt Ctrl+Shift+Del", "\x1b[3@", Ext(kScanDel)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Decode(c.bytes), c.codes);
  }
}

TEST(KeyDecoderTest, LoneEscIsAKeyOnlyAfterSilence) {
  KeyDecoder decoder;
  Codes out;
  EXPECT_EQ(decoder.MsUntilSettled(), -1);
  decoder.Feed("\x1b", out);
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(decoder.MsUntilSettled(), KeyDecoder::kEscWaitMs);
  decoder.Elapse(KeyDecoder::kEscWaitMs - 1, out);
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(decoder.MsUntilSettled(), 1);
  decoder.Elapse(1, out);
  EXPECT_EQ(out, Codes{console::kKeyEsc});
  EXPECT_EQ(decoder.MsUntilSettled(), -1);

  // Nothing is held after a plain key, so no wait is due.
  decoder.Feed("a", out);
  EXPECT_EQ(decoder.MsUntilSettled(), -1);
}

TEST(KeyDecoderTest, EscStartingASequenceIsNoKey) {
  KeyDecoder decoder;
  Codes out;
  decoder.Feed("\x1b", out);
  decoder.Elapse(KeyDecoder::kEscWaitMs - 5, out);
  decoder.Feed("[", out);
  decoder.Elapse(KeyDecoder::kEscWaitMs - 5, out);
  decoder.Feed("B", out);
  decoder.Elapse(1000, out);
  EXPECT_EQ(out, Ext(console::kScanDown));
}

TEST(KeyDecoderTest, EscBeforeOtherBytes) {
  using namespace console;
  const std::vector<Case> cases = {
      // Bytes that are no printable character: Esc, then a key of their own.
      {"Esc then Enter", "\x1b\r", {kKeyEsc, kKeyEnter}},
      {"Esc then Backspace", "\x1b\x7f", {kKeyEsc, kKeyBackspace}},
      {"Esc twice", "\x1b\x1b", {kKeyEsc, kKeyEsc}},
      {"Esc then a broken character", "\x1b\xd0" "a", {kKeyEsc, 'a'}},
      {"Esc then a stray continuation byte", "\x1b\x80" "a", {kKeyEsc, 'a'}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Decode(c.bytes), c.codes);
  }

  // The rest of a sequence after the wait is over: Esc, then plain keys.
  KeyDecoder decoder;
  Codes out;
  decoder.Feed("\x1b", out);
  decoder.Elapse(KeyDecoder::kEscWaitMs, out);
  decoder.Feed("[A", out);
  EXPECT_EQ(out, (Codes{kKeyEsc, '[', 'A'}));
}

// Terminals send Alt and a key as ESC and the key's character. The keyboard
// the program was made for gives none of the program's keys for them, so
// nothing comes of them: no Esc that would open the exit question, and no
// letter that would then answer it.
TEST(KeyDecoderTest, AltKeysGiveNothing) {
  using namespace console;
  const std::vector<Case> cases = {
      {"Alt+x", "\x1bx" "b", {'b'}},
      {"Alt+Shift+P", "\x1bP" "b", {'b'}},
      {"Alt+Shift+Q", "\x1bQ" "b", {'b'}},
      {"Alt+5", "\x1b" "5" "b", {'b'}},
      {"Alt+Space", "\x1b b", {'b'}},
      {"Alt+~", "\x1b~b", {'b'}},
      {"Alt+Cyrillic letter", "\x1b\xd0\xbd" "b", {'b'}},
      {"Alt+euro sign", "\x1b\xe2\x82\xac" "b", {'b'}},
      {"Esc, then Alt+n", "\x1b\x1bn" "b", {kKeyEsc, 'b'}},
      {"Alt+y twice", "\x1by\x1by", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Decode(c.bytes), c.codes);
  }
}

TEST(KeyDecoderTest, AltKeyIsTheCharacterWithinTheEscWait) {
  using namespace console;
  const int wait = KeyDecoder::kEscWaitMs;
  // Reads, each followed by that many milliseconds of silence.
  struct Timed {
    const char* name;
    std::vector<std::pair<std::string, int>> reads;
    Codes codes;
  };
  const std::vector<Timed> cases = {
      {"within the wait", {{"\x1b", wait - 1}, {"x", 1000}, {"b", 0}}, {'b'}},
      {"a Cyrillic letter split across reads", {{"\x1b\xd1", wait - 1}, {"\x82", 0}, {"b", 0}}, {'b'}},
      {"after the wait", {{"\x1b", wait}, {"x", 0}}, {kKeyEsc, 'x'}},
  };
  for (const Timed& c : cases) {
    SCOPED_TRACE(c.name);
    KeyDecoder decoder;
    Codes out;
    for (const auto& [bytes, silence] : c.reads) {
      decoder.Feed(bytes, out);
      decoder.Elapse(silence, out);
    }
    EXPECT_EQ(out, c.codes);
  }
}

TEST(KeyDecoderTest, PlainKeys) {
  using namespace console;
  const std::vector<Case> cases = {
      {"CR", "\r", {kKeyEnter}},
      {"LF", "\n", {kKeyEnter}},
      {"Backspace as 8", "\x08", {kKeyBackspace}},
      {"Backspace as 127", "\x7f", {kKeyBackspace}},
      {"ASCII", " 09.az~AZ", {' ', '0', '9', '.', 'a', 'z', '~', 'A', 'Z'}},
      // 0 would read as the start of an extended key.
      {"control bytes", std::string("\x00\x01\t\x1a", 4) + "x", {'x'}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Decode(c.bytes), c.codes);
  }
}

TEST(KeyDecoderTest, Utf8CharactersBecomeTheirCp866Codes) {
  const std::vector<Case> cases = {
      {"а", "а", {160}},   {"р", "р", {224}},   {"Ё", "Ё", {240}},
      {"ё", "ё", {241}},   {"А", "А", {128}},   {"я", "я", {239}},
      {"п", "п", {175}},   {"Я", "Я", {159}},   {"═", "═", {205}},
      {"№", "№", {252}},   {"no-break space", "\xc2\xa0", {255}},
      {"word", "Нет", {141, 165, 226}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Decode(c.bytes), c.codes);
  }
}

TEST(KeyDecoderTest, Utf8SplitAcrossFeedsStillDecodes) {
  const std::string text = "ё№x";  // two bytes, three bytes, one byte
  for (std::size_t split = 1; split < text.size(); ++split) {
    SCOPED_TRACE(split);
    KeyDecoder decoder;
    Codes out;
    decoder.Feed(std::string_view(text).substr(0, split), out);
    decoder.Elapse(2, out);
    decoder.Feed(std::string_view(text).substr(split), out);
    EXPECT_EQ(out, (Codes{241, 252, 'x'}));
  }
}

TEST(KeyDecoderTest, CharactersWithoutCp866CodeAreDroppedWhole) {
  const std::vector<Case> cases = {
      {"euro sign", "a\xe2\x82\xac" "b", {'a', 'b'}},
      {"emoji", "a\xf0\x9f\x98\x80" "b", {'a', 'b'}},
      {"Latin a with diaeresis", "\xc3\xa4" "b", {'b'}},
      // An overlong zero must not become the start of an extended key.
      {"overlong zero", "\xc0\x80" "b", {'b'}},
      {"overlong three bytes", "\xe0\x80\x80" "b", {'b'}},
      {"surrogate", "\xed\xa0\x80" "b", {'b'}},
      {"stray continuation byte", "\x80" "b", {'b'}},
      {"cut character", "\xd0" "b", {'b'}},
      {"cut character before a letter", "\xe2\x82\xd0\xb0", {160}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Decode(c.bytes), c.codes);
  }
}

TEST(KeyDecoderTest, UnknownSequencesAreDroppedWhole) {
  const std::vector<Case> cases = {
      {"keypad 5 (xterm)", "\x1b[Ex", {'x'}},
      {"keypad 5 (Linux console)", "\x1b[Gx", {'x'}},
      {"F11", "\x1b[23~x", {'x'}},
      {"F12 with Ctrl", "\x1b[24;5~x", {'x'}},
      {"paste start", "\x1b[200~x", {'x'}},
      {"mouse report", "\x1b[<0;10;5Mx", {'x'}},
      {"key with a modifier in CSI u form", "\x1b[13;5ux", {'x'}},
      {"focus in", "\x1b[Ix", {'x'}},
      {"unknown SS3", "\x1bOxx", {'x'}},
      {"Linux console unknown", "\x1b[[Zx", {'x'}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Decode(c.bytes), c.codes);
  }
}

TEST(KeyDecoderTest, BrokenSequences) {
  // Cut off by another byte: what came of it is dropped, the byte is a key.
  EXPECT_EQ(Decode("\x1b[1\r"), Codes{console::kKeyEnter});
  EXPECT_EQ(Decode("\x1b[\x1b[B"), Ext(console::kScanDown));
  // Endless parameters are skipped up to their final byte.
  EXPECT_EQ(Decode("\x1b[" + std::string(40, '1') + "Ax"), Codes{'x'});

  // Left unfinished by silence: dropped, and later bytes are plain keys.
  KeyDecoder decoder;
  Codes out;
  decoder.Feed("\x1b[1;", out);
  decoder.Elapse(KeyDecoder::kEscWaitMs, out);
  EXPECT_TRUE(out.empty());
  decoder.Feed("5A", out);
  EXPECT_EQ(out, (Codes{'5', 'A'}));

  // A cut character left by silence does not swallow the next key.
  KeyDecoder utf8;
  Codes letters;
  utf8.Feed("\xd1", letters);
  utf8.Elapse(KeyDecoder::kEscWaitMs, letters);
  utf8.Feed("\x91", letters);
  utf8.Feed("a", letters);
  EXPECT_EQ(letters, Codes{'a'});
}

// Text held by the program and typed keys read UTF-8 alike, malformed forms
// included: an overlong form never stands for NUL or any other character.
TEST(KeyDecoderTest, TypedAndStoredTextReadUtf8Alike) {
  const std::vector<std::string> texts = {
      "\xc0\x80",          "\xc1\xbf",          "\xe0\x80\x80",
      "\xe0\x9f\xbf",      "\xed\xa0\x80",      "\xf0\x80\x80\x80",
      "\xf4\x90\x80\x80", "\xf5\x80\x80\x80", "\xf8\x88\x80\x80\x80",
      "\xff",              "\x80\xbf",          "\xd0",
      "\xe2\x82",          "\xd0\xd0\xb0",      "Нет ═ №\xc2\xa0",
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(::testing::PrintToString(text));
    const std::string stored = cp866::FromUtf8(text + "b");
    EXPECT_EQ(Decode(text + "b"), Codes(stored.begin(), stored.end()));
  }
  EXPECT_EQ(cp866::FromUtf8("\xc0\x80" "b"), "b");
  EXPECT_EQ(cp866::FromUtf8("\xe0\x80\xae" "b"), "b");  // not a point
}

// A terminal in a locale of one byte a character (KOI8-R, CP1251) sends
// typed Cyrillic in that character set.
class LocaleCharactersTest : public ::testing::Test {
 protected:
  void TearDown() override { std::setlocale(LC_CTYPE, "C"); }

  // Builds the locale into a directory of the test's own; false, with the
  // test skipped, when the tools for it are not installed.
  bool UseLocale(const std::string& charmap, const std::string& name) { return locale_.Build(charmap, name); }

 private:
  BuiltLocale locale_;
};

TEST_F(LocaleCharactersTest, Koi8rTypedTextBecomesCp866) {
  if (!UseLocale("KOI8-R", "ru_RU.KOI8-R"))
    GTEST_SKIP() << "localedef or the KOI8-R charmap is not installed (package locales)";
  ASSERT_FALSE(HasFailure());
  const console::TypedCharacters characters = console::LocaleCharacters();
  ASSERT_TRUE(characters.singleByte);

  const std::vector<Case> cases = {
      // "ТЕСТ тест Ёё Нн ─√°" in KOI8-R.
      {"letters and signs", "\xf4\xe5\xf3\xf4 \xd4\xc5\xd3\xd4 \xb3\xa3 \xee\xce \x80\x96\x9c",
       [] {
         const std::string text = "ТЕСТ тест Ёё Нн ─√°"_cp;
         return Codes(text.begin(), text.end());
       }()},
      // ≤ ≥ ©: KOI8-R has them, CP866 does not.
      {"characters without a CP866 code", "a\x98\x99\xbf" "b", {'a', 'b'}},
      {"keys", "1.5\r\x7f\x1b[B", {'1', '.', '5', console::kKeyEnter, console::kKeyBackspace,
                                      console::kKeyExtended, console::kScanDown}},
      {"Alt+Cyrillic letter", "\x1b\xf4" "b", {'b'}},
      // UTF-8 no longer: the two bytes of "т" are two KOI8-R characters.
      {"bytes of UTF-8", "\xd1\x82", {0xEF, 0xDA}},  // я ┌
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KeyDecoder decoder(characters);
    Codes out;
    decoder.Feed(c.bytes, out);
    decoder.Elapse(1000, out);
    EXPECT_EQ(out, c.codes);
  }
}

TEST_F(LocaleCharactersTest, Utf8AndPlainLocalesReadUtf8) {
  for (const char* name : {"C.UTF-8", "C"}) {
    SCOPED_TRACE(name);
    if (std::setlocale(LC_CTYPE, name) == nullptr) continue;
    const console::TypedCharacters characters = console::LocaleCharacters();
    EXPECT_FALSE(characters.singleByte);
    KeyDecoder decoder(characters);
    Codes out;
    decoder.Feed("\xd1\x82", out);
    EXPECT_EQ(out, Codes{0xE2});
  }
}

// The real terminal, on a pseudo-terminal whose locale is KOI8-R: what the
// user types there reaches the program as CP866.
TEST_F(LocaleCharactersTest, TerminalReadsTypedTextInItsLocale) {
  if (!UseLocale("KOI8-R", "ru_RU.KOI8-R"))
    GTEST_SKIP() << "localedef or the KOI8-R charmap is not installed (package locales)";
  ASSERT_FALSE(HasFailure());
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  const std::string slaveName = ptsname(master);
  int results[2];
  ASSERT_EQ(pipe(results), 0);
  const std::string typed = "ТЕСТ"_cp;

  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The program's side: the pseudo-terminal is its controlling terminal.
    ::close(results[0]);
    ::setsid();
    const int slave = ::open(slaveName.c_str(), O_RDWR);
    if (slave < 0) ::_exit(2);
    ::ioctl(slave, TIOCSCTTY, 0);
    winsize size{};
    size.ws_row = console::kRows;
    size.ws_col = console::kColumns;
    ::ioctl(slave, TIOCSWINSZ, &size);
    ::dup2(slave, STDIN_FILENO);
    ::dup2(slave, STDOUT_FILENO);
    setenv("TERM", "xterm", 1);
    setenv("LC_ALL", "ru_RU.KOI8-R", 1);
    console::Terminal terminal;
    std::string reason;
    if (!terminal.Open(reason)) ::_exit(3);
    const console::Screen screen;
    std::string codes;
    while (codes.size() < typed.size()) codes += static_cast<char>(terminal.ReadKey(screen));
    terminal.Close();
    [[maybe_unused]] const ssize_t n = ::write(results[1], codes.data(), codes.size());
    ::_exit(0);
  }

  ::close(results[1]);
  // Types once the program shows its screen, and takes what the program
  // writes all the while, so that it never blocks on a full terminal.
  std::string shown, codes;
  bool typedYet = false, ended = false;
  for (int waited = 0; !ended && waited < 200; ++waited) {
    pollfd fds[2] = {{master, POLLIN, 0}, {results[0], POLLIN, 0}};
    ::poll(fds, 2, 50);
    char buffer[4096];
    if (fds[0].revents & POLLIN) {
      const ssize_t n = ::read(master, buffer, sizeof buffer);
      if (n > 0) shown.append(buffer, static_cast<std::size_t>(n));
    }
    if (fds[1].revents & (POLLIN | POLLHUP)) {
      const ssize_t n = ::read(results[0], buffer, sizeof buffer);
      if (n > 0) codes.append(buffer, static_cast<std::size_t>(n));
      if (n <= 0) ended = true;
    }
    if (!typedYet && shown.find("\x1b[?1049h") != std::string::npos) {
      // "ТЕСТ" in KOI8-R.
      ASSERT_EQ(::write(master, "\xf4\xe5\xf3\xf4", 4), 4);
      typedYet = true;
    }
  }
  if (!ended) ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  ::close(results[0]);
  ::close(master);
  EXPECT_TRUE(typedYet) << "the terminal was not taken over";
  EXPECT_TRUE(ended) << "the program did not read four keys";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  EXPECT_EQ(codes, typed);
}

}  // namespace
