#include "console/key_decoder.h"

#include "console/console.h"
#include "console/cp866.h"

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
  if (code >= 0x80) return DecodeUtf8(out);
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
    // Not a sequence: the ESC was the Esc key and the next byte is a key of
    // its own.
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

bool KeyDecoder::DecodeUtf8(std::vector<std::uint8_t>& out) {
  const auto lead = static_cast<std::uint8_t>(pending_[0]);
  const std::size_t length = lead >= 0xC2 && lead <= 0xDF ? 2
                           : lead >= 0xE0 && lead <= 0xEF ? 3
                           : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
  if (length == 0) {
    Consume(1);
    return true;
  }
  char32_t cp = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if (i >= pending_.size()) return false;
    const auto next = static_cast<std::uint8_t>(pending_[i]);
    if ((next & 0xC0) != 0x80) {
      // A broken character: drop its lead byte, the rest decodes on its own.
      Consume(1);
      return true;
    }
    cp = (cp << 6) | (next & 0x3F);
  }
  Consume(length);
  const bool overlong = (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000);
  if (overlong || (cp >= 0xD800 && cp <= 0xDFFF)) return true;
  const int code = cp866::FromUnicode(cp);
  if (code >= 0) out.push_back(static_cast<std::uint8_t>(code));
  return true;
}

}  // namespace console
