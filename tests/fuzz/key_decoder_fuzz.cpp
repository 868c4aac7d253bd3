// Feeds arbitrary terminal input to the key decoder. Besides crashes it checks
// that every extended key carries a scan code the program knows, that no other
// control code comes out, and that the keys do not depend on how the bytes
// were split into reads. The first byte of an input picks the split and the
// character set; tests/fuzz/corpus holds the inputs to start from.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/key_decoder.h"

namespace {

bool KnownScan(std::uint8_t scan) {
  using namespace console;
  return (scan >= kScanF1 && scan <= kScanF10) || scan == kScanHome || scan == kScanUp ||
         scan == kScanPgUp || scan == kScanLeft || scan == kScanRight || scan == kScanEnd ||
         scan == kScanDown || scan == kScanPgDn || scan == kScanIns || scan == kScanDel;
}

bool PlainKey(std::uint8_t code) {
  return code >= 0x20 || code == console::kKeyBackspace || code == console::kKeyEnter ||
         code == console::kKeyEsc;
}

// A character set of one byte a character, as a KOI8-R or CP1251 locale
// gives: here every byte from 128 up is its own CP866 code but a few.
console::TypedCharacters SingleByteCharacters() {
  console::TypedCharacters characters;
  characters.singleByte = true;
  for (std::size_t i = 0; i < characters.highHalf.size(); ++i)
    characters.highHalf[i] = static_cast<std::int16_t>(i % 16 == 5 ? -1 : 128 + i);
  return characters;
}

std::vector<std::uint8_t> DecodeWhole(const console::TypedCharacters& characters, std::string_view bytes) {
  console::KeyDecoder decoder(characters);
  std::vector<std::uint8_t> keys;
  decoder.Feed(bytes, keys);
  decoder.Elapse(1000, keys);
  return keys;
}

std::vector<std::uint8_t> DecodeSplit(const console::TypedCharacters& characters, std::string_view bytes,
                                      std::size_t step) {
  console::KeyDecoder decoder(characters);
  std::vector<std::uint8_t> keys;
  for (std::size_t at = 0; at < bytes.size(); at += step)
    decoder.Feed(bytes.substr(at, step), keys);
  decoder.Elapse(1000, keys);
  return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t step = 1 + data[0] % 7;
  const console::TypedCharacters characters =
      (data[0] / 7) % 2 == 0 ? console::TypedCharacters{} : SingleByteCharacters();
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  const auto whole = DecodeWhole(characters, bytes);
  for (std::size_t i = 0; i < whole.size(); ++i) {
    if (whole[i] != console::kKeyExtended) {
      if (!PlainKey(whole[i])) std::abort();
      continue;
    }
    if (i + 1 == whole.size() || !KnownScan(whole[i + 1])) std::abort();
    ++i;
  }
  if (DecodeSplit(characters, bytes, step) != whole) std::abort();
  return 0;
}
