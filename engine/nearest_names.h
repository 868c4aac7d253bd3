#pragma once
// The names nearest to a mistyped one, for the "may be" after a refusal.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The fewest characters inserted, deleted or replaced that turn one UTF-8
// text into the other; a byte that is no part of a character counts as one.
std::size_t EditDistance(std::string_view a, std::string_view b);

// Of the names, those at the least edit distance from the text typed, in
// their order, at most `most` of them; none when even they are more than
// half the longer text's characters away: then it is another word, not a
// mistyped name.
std::vector<std::string> NearestNames(std::string_view typed, const std::vector<std::string>& names,
                                      std::size_t most = 3);

}  // namespace engine
