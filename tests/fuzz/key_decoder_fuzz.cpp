// Feeds arbitrary terminal input to the key decoder. Besides crashes it checks
// that every extended key carries a scan code the program knows, and that the
// keys do not depend on how the bytes were split into reads.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "console/key_decoder.h"

namespace {

bool KnownScan(std::uint8_t scan) {
  return (scan >= 59 && scan <= 68) || scan == 71 || scan == 72 || scan == 73 || scan == 75 ||
         scan == 77 || scan == 79 || scan == 80 || scan == 81 || scan == 82 || scan == 83;
}

std::vector<std::uint8_t> DecodeWhole(std::string_view bytes) {
  console::KeyDecoder decoder;
  std::vector<std::uint8_t> keys;
  decoder.Feed(bytes, keys);
  decoder.Elapse(1000, keys);
  return keys;
}

std::vector<std::uint8_t> DecodeSplit(std::string_view bytes, std::size_t step) {
  console::KeyDecoder decoder;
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
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  const auto whole = DecodeWhole(bytes);
  for (std::size_t i = 0; i < whole.size(); ++i) {
    if (whole[i] != 0) continue;
    if (i + 1 == whole.size() || !KnownScan(whole[i + 1])) std::abort();
    ++i;
  }
  if (DecodeSplit(bytes, step) != whole) std::abort();
  return 0;
}
