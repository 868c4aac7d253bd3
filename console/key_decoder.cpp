#include "console/key_decoder.h"

#include <cstdlib>
#include <cwchar>

#include "console/console.h"
#include "engine/cp866.h"

namespace console {

namespace {

constexpr char kEscByte = '\x1b';

// One key as the terminals send it: the bytes after ESC in the folded form
// made by FoldSequence (modifier parameters removed), and the key code.
struct KeySequence {
  std::string_view sequence;
  std::uint8_t code;
  bool extended;
};

// Every sequence known for a key; a key with no entry here is dropped.
constexpr KeySequence kKeySequences[] = {
    // Arrows.
    {"[A", kScanUp, true},     // xterm, tmux, screen, rxvt, Linux console (normal cursor mode)
    {"OA", kScanUp, true},     // xterm, tmux, screen (application cursor mode)
    {"[a", kScanUp, true},     // rxvt: Shift+Up
    {"Oa", kScanUp, true},     // rxvt: Ctrl+Up
    {"[B", kScanDown, true},   // xterm, tmux, screen, rxvt, Linux console
    {"OB", kScanDown, true},   // xterm, tmux, screen (application cursor mode)
    {"[b", kScanDown, true},   // rxvt: Shift+Down
    {"Ob", kScanDown, true},   // rxvt: Ctrl+Down
    {"[D", kScanLeft, true},   // xterm, tmux, screen, rxvt, Linux console
    {"OD", kScanLeft, true},   // xterm, tmux, screen (application cursor mode)
    {"[d", kScanLeft, true},   // rxvt: Shift+Left
    {"Od", kScanLeft, true},   // rxvt: Ctrl+Left
    {"[C", kScanRight, true},  // xterm, tmux, screen, rxvt, Linux console
    {"OC", kScanRight, true},  // xterm, tmux, screen (application cursor mode)
    {"[c", kScanRight, true},  // rxvt: Shift+Right
    {"Oc", kScanRight, true},  // rxvt: Ctrl+Right
    // Home and End.
    {"[H", kScanHome, true},   // xterm (normal cursor mode)
    {"OH", kScanHome, true},   // xterm (application cursor mode)
    {"[1~", kScanHome, true},  // tmux, screen, Linux console
    {"[7~", kScanHome, true},  // rxvt
    {"[F", kScanEnd, true},    // xterm (normal cursor mode)
    {"OF", kScanEnd, true},    // xterm (application cursor mode)
    {"[4~", kScanEnd, true},   // tmux, screen, Linux console
    {"[8~", kScanEnd, true},   // rxvt
    // The editing block.
    {"[2~", kScanIns, true},   // all of them
    {"[3~", kScanDel, true},   // all of them
    {"[5~", kScanPgUp, true},  // all of them
    {"[6~", kScanPgDn, true},  // all of them
    // Function keys.
    {"OP", kScanF1, true},     // xterm, tmux, screen
    {"OQ", kScanF2, true},     // xterm, tmux, screen
    {"OR", kScanF3, true},     // xterm, tmux, screen
    {"OS", kScanF4, true},     // xterm, tmux, screen
    {"[P", kScanF1, true},     // xterm: F1 with a modifier (ESC [ 1 ; 2 P)
    {"[Q", kScanF2, true},     // xterm: F2 with a modifier
    {"[R", kScanF3, true},     // xterm: F3 with a modifier
    {"[S", kScanF4, true},     // xterm: F4 with a modifier
    {"[[A", kScanF1, true},    // Linux console
    {"[[B", kScanF2, true},    // Linux console
    {"[[C", kScanF3, true},    // Linux console
    {"[[D", kScanF4, true},    // Linux console
    {"[[E", kScanF5, true},    // Linux console
    {"[11~", kScanF1, true},   // rxvt, older xterm
    {"[12~", kScanF2, true},   // rxvt, older xterm
    {"[13~", kScanF3, true},   // rxvt, older xterm
    {"[14~", kScanF4, true},   // rxvt, older xterm
    {"[15~", kScanF5, true},   // xterm, tmux, screen, rxvt
    {"[17~", kScanF6, true},   // all of them
    {"[18~", kScanF7, true},   // all of them
    {"[19~", kScanF8, true},   // all of them
    {"[20~", kScanF9, true},   // all of them
    {"[21~", kScanF10, true},  // all of them
    // The keypad's Enter in application keypad mode.
    {"OM", kKeyEnter, false},  // xterm, vt100
};

// rxvt ends Shift+Home and the like in "$", which is no final byte of the
// standard form; no terminal sends "$" inside a key's sequence otherwise.
bool IsFinalByte(char c) { return (c >= 0x40 && c <= 0x7E) || c == '$'; }
bool IsParameterByte(char c) { return c >= 0x20 && c <= 0x3F && c != '$'; }

// The form of a sequence that the table holds: a key pressed with Shift,
// Ctrl or Alt is the plain key. xterm adds the modifier as a parameter after
// ";" (with a placeholder 1 before it for keys that have no number), rxvt
// ends the numbered keys in ^, $ or @ instead of ~.
std::string FoldSequence(char introducer, std::string_view parameters, char final) {
  if (introducer == 'O') return std::string{introducer, final};
  std::string_view number = parameters.substr(0, parameters.find(';'));
  if (final == '^' || final == '$' || final == '@') final = '~';
  if (final != '~' && number == "1") number = {};
  std::string folded(1, introducer);
  folded += number;
  folded += final;
  return folded;
}

void EmitSequence(std::string_view folded, std::vector<std::uint8_t>& out) {
  for (const KeySequence& key : kKeySequences) {
    if (key.sequence != folded) continue;
    if (key.extended) out.push_back(kKeyExtended);
    out.push_back(key.code);
    return;
  }
}

// Longer parameter lists come from no key; such a sequence is skipped.
constexpr std::size_t kMaxParameterBytes = 16;

}  // namespace

TypedCharacters LocaleCharacters() {
  TypedCharacters characters;
  // wchar_t holds Unicode code points where this is defined (glibc).
#if defined(__STDC_ISO_10646__)
  if (MB_CUR_MAX != 1) return characters;
  bool anyCode = false;
  for (std::size_t i = 0; i < characters.highHalf.size(); ++i) {
    const char byte = static_cast<char>(128 + i);
    std::mbstate_t state{};
    wchar_t wide = 0;
    int code = -1;
    if (std::mbrtowc(&wide, &byte, 1, &state) == 1) code = cp866::FromUnicode(static_cast<char32_t>(wide));
    // A byte above 127 never becomes a control code or the start of an
    // extended key.
    if (code < 0x80) code = -1;
    anyCode = anyCode || code >= 0;
    characters.highHalf[i] = static_cast<std::int16_t>(code);
  }
  // The plain C locale spells nothing above 127: its terminal is taken to
  // speak UTF-8, as the screen is then shown.
  characters.singleByte = anyCode;
#endif
  return characters;
}

void KeyDecoder::Feed(std::string_view bytes, std::vector<std::uint8_t>& out) {
  pending_ += bytes;
  silentMs_ = 0;
  while (!pending_.empty() && DecodeOne(out)) {
  }
}

void KeyDecoder::Elapse(int ms, std::vector<std::uint8_t>& out) {
  if (pending_.empty() && !skippingSequence_) return;
  silentMs_ += ms;
  if (silentMs_ < kEscWaitMs) return;
  // Only ESC bytes on their own are keys; anything else left unfinished is
  // the broken start of a sequence.
  if (pending_.find_first_not_of(kEscByte) == std::string::npos)
    out.insert(out.end(), pending_.size(), kKeyEsc);
  pending_.clear();
  skippingSequence_ = false;
  silentMs_ = 0;
}

int KeyDecoder::MsUntilSettled() const {
  if (pending_.empty() && !skippingSequence_) return -1;
  return silentMs_ >= kEscWaitMs ? 0 : kEscWaitMs - silentMs_;
}

bool KeyDecoder::DecodeOne(std::vector<std::uint8_t>& out) {
  const char byte = pending_[0];
  if (skippingSequence_) {
    if (IsParameterByte(byte)) {
      Consume(1);
    } else {
      if (IsFinalByte(byte)) Consume(1);
      skippingSequence_ = false;
    }
    return true;
  }
  if (byte == kEscByte) return DecodeEscape(out);
  const auto code = static_cast<std::uint8_t>(byte);
  if (code >= 0x80) return DecodeCharacter(out);
  Consume(1);
  if (code == '\r' || code == '\n') {
    out.push_back(kKeyEnter);
  } else if (code == 8 || code == 127) {
    out.push_back(kKeyBackspace);
  } else if (code >= 0x20) {
    out.push_back(code);
  }
  // Other control bytes (Tab, Ctrl+letters, and 0, which would read as the
  // start of an extended key) are no keys of the program.
  return true;
}

bool KeyDecoder::DecodeEscape(std::vector<std::uint8_t>& out) {
  if (pending_.size() < 2) return false;
  const char introducer = pending_[1];

  if (introducer == kEscByte) {
    // ESC before a whole sequence is Alt (rxvt, Linux console): the plain key.
    if (pending_.size() < 3) return false;
    if (pending_[2] != '[' && pending_[2] != 'O') out.push_back(kKeyEsc);
    Consume(1);
    return true;
  }
  if (introducer != '[' && introducer != 'O') {
    // ESC and a printable character at once is how terminals send Alt and
    // that key: dropped whole, as the program acts on no Alt key.
    const auto next = static_cast<std::uint8_t>(introducer);
    if (next >= 0x20 && next < 0x7F) {
      Consume(2);
      return true;
    }
    if (next >= 0x80) {
      const Character character = ReadCharacter(1);
      if (character.length == 0) return false;
      if (character.code != kNoCharacter) {
        Consume(1 + character.length);
        return true;
      }
    }
    // Otherwise the ESC was the Esc key and the next byte is a key of its own.
    out.push_back(kKeyEsc);
    Consume(1);
    return true;
  }

  if (introducer == '[' && pending_.size() >= 3 && pending_[2] == '[') {
    // The Linux console's F1..F5: ESC [ [ and one letter.
    if (pending_.size() < 4) return false;
    if (!IsFinalByte(pending_[3])) {
      Consume(3);
      return true;
    }
    EmitSequence(pending_.substr(1, 3), out);
    Consume(4);
    return true;
  }

  std::size_t end = 2;
  while (end < pending_.size() && IsParameterByte(pending_[end])) ++end;
  if (end - 2 > kMaxParameterBytes) {
    skippingSequence_ = true;
    Consume(end);
    return true;
  }
  if (end == pending_.size()) return false;
  const char final = pending_[end];
  if (!IsFinalByte(final)) {
    // A sequence broken off by another byte: drop what came of it.
    Consume(end);
    return true;
  }
  EmitSequence(FoldSequence(introducer, std::string_view(pending_).substr(2, end - 2), final), out);
  Consume(end + 1);
  return true;
}

KeyDecoder::Character KeyDecoder::ReadCharacter(std::size_t at) const {
  if (characters_.singleByte)
    return {1, characters_.highHalf[static_cast<std::uint8_t>(pending_[at]) - 128]};
  const cp866::Utf8Sequence sequence = cp866::ReadUtf8(std::string_view(pending_).substr(at));
  switch (sequence.kind) {
    case cp866::Utf8Sequence::kCut:
      return {0, -1};
    case cp866::Utf8Sequence::kMalformed:
      // Its first byte goes; the rest decodes on its own.
      return {1, kNoCharacter};
    case cp866::Utf8Sequence::kCharacter:
      break;
  }
  return {sequence.length, cp866::FromUnicode(sequence.cp)};
}

bool KeyDecoder::DecodeCharacter(std::vector<std::uint8_t>& out) {
  const Character character = ReadCharacter(0);
  if (character.length == 0) return false;
  Consume(character.length);
  if (character.code >= 0) out.push_back(static_cast<std::uint8_t>(character.code));
  return true;
}

}  // namespace console
