// Feeds arbitrary bytes to the design file parser and runs what it accepts
// through the design; see design_file_property.h for what is checked.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/design_file_property.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::CheckDesignFileInput(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
