/*
 * Builds the Russian tail that offers near names after a refusal; its literals carry no _cp, so
 * they are not converted to CP866 as the tables' are.
 */
#include "base/did_you_mean.h"

#include "engine/nearest_names.h"

std::string DidYouMean(std::string_view typed, const std::vector<std::string>& names) {
  return MayBe(engine::NearestNames(typed, names));
}

std::string MayBe(const std::vector<std::string>& nearest) {
  if (nearest.empty()) return {};
  std::string text = "; может быть, ";
  for (std::size_t i = 0; i < nearest.size(); ++i) {
    if (i > 0) text += i + 1 == nearest.size() ? " или " : ", ";
    text += "«" + nearest[i] + "»";
  }
  return text + "?";
}
