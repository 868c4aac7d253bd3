#include "base/catalogue_names.h"

#include <cstddef>

#include "engine/catalogue.h"
#include "engine/core.h"
#include "engine/cp866.h"

// The steel names in UTF-8, as the material menu writes them.
const std::array<std::string, engine::kSteelCount + 1>& SteelNames() {
  static const std::array<std::string, engine::kSteelCount + 1> names = [] {
    std::array<std::string, engine::kSteelCount + 1> texts;
    for (std::size_t i = 1; i < texts.size(); ++i) texts[i] = cp866::ToUtf8(engine::steelNames[i]);
    return texts;
  }();
  return names;
}

// The CP866 form of a UTF-8 text, or nothing when a character has no code.
std::optional<std::string> ToCp866(std::string_view utf8) {
  std::string out;
  std::size_t at = 0;
  while (at < utf8.size()) {
    const int code = cp866::FromUnicode(cp866::DecodeUtf8(utf8, at));
    if (code < 0) return std::nullopt;
    out.push_back(static_cast<char>(code));
  }
  return out;
}

// Compared in CP866, where each text stands for one UTF-8 text only: a
// text with a character CP866 lacks names no row.
int CatalogueRowOfDesignation(std::string_view utf8Designation) {
  const std::optional<std::string> designation = ToCp866(utf8Designation);
  if (!designation) return 0;
  for (int row = 1; row <= engine::kLastCatalogueRow; ++row)
    if (engine::CatalogueDesignation(row) == *designation) return row;
  return 0;
}

std::string DesignationOfCatalogueRow(int row) {
  return engine::IsCatalogueRow(row) ? cp866::ToUtf8(engine::CatalogueDesignation(row)) : std::string();
}

const std::string& SteelName(int materialChoice) {
  return SteelNames()[static_cast<std::size_t>(materialChoice)];
}
