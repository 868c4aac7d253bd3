/*
 * Tests a number against one table entry and words that entry's range for messages; both treat an
 * allowed 0 apart, as it may lie below the low end.
 */
#include "engine/value_ranges.h"

#include <cmath>

#include "engine/cp866.h"
#include "engine/number_format.h"

namespace engine {

bool InRange(const ValueRange& range, double value) {
  return (value == 0 && range.zero) || (value >= range.low && value <= range.high);
}

std::string RangeText(const ValueRange& range) {
  // FormatReal writes no sign, and leaves 0 blank.
  const std::string low = range.low == 0 ? std::string("0")
                                         : (range.low < 0 ? "-" : "") + cp866::ToUtf8(FormatReal(std::fabs(range.low)));
  // An entry with an empty unit gets no trailing space.
  return std::string(range.zero ? "0 или " : "") + "от " + low + " до " + cp866::ToUtf8(FormatReal(range.high)) +
         (*range.unit ? " " : "") + range.unit;
}

}  // namespace engine
