#include "engine/nearest_names.h"

#include <algorithm>
#include <limits>
#include <numeric>

#include "engine/cp866.h"

namespace engine {
namespace {

// A byte that is no part of a character stands for itself, beyond every
// code point, so that two such bytes differ as their values do.
constexpr char32_t kLoneByte = 0x110000;

std::u32string Characters(std::string_view utf8) {
  std::u32string characters;
  for (std::size_t at = 0; at < utf8.size();) {
    const cp866::Utf8Sequence sequence = cp866::ReadUtf8(utf8.substr(at));
    if (sequence.kind == cp866::Utf8Sequence::kCharacter) {
      characters += sequence.cp;
      at += sequence.length;
    } else {
      characters += kLoneByte + static_cast<unsigned char>(utf8[at]);
      ++at;
    }
  }
  return characters;
}

}  // namespace

std::size_t EditDistance(std::string_view a, std::string_view b) {
  const std::u32string from = Characters(a);
  const std::u32string to = Characters(b);
  // One row of the table at a time: row[j] is the distance from the first i
  // characters of `from` to the first j of `to`.
  std::vector<std::size_t> row(to.size() + 1);
  std::iota(row.begin(), row.end(), std::size_t{0});
  for (std::size_t i = 1; i <= from.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= to.size(); ++j) {
      const std::size_t above = row[j];
      row[j] = std::min({above + 1, row[j - 1] + 1, diagonal + (from[i - 1] == to[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[to.size()];
}

std::vector<std::string> NearestNames(std::string_view typed, const std::vector<std::string>& names,
                                      std::size_t most) {
  const std::size_t typedLength = Characters(typed).size();
  std::size_t least = std::numeric_limits<std::size_t>::max();
  std::vector<std::string> nearest;
  for (const std::string& name : names) {
    const std::size_t distance = EditDistance(typed, name);
    if (2 * distance > std::max(typedLength, Characters(name).size()) || distance > least) continue;
    if (distance < least) {
      least = distance;
      nearest.clear();
    }
    if (nearest.size() < most) nearest.push_back(name);
  }
  return nearest;
}

}  // namespace engine
