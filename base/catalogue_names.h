#pragma once
// The names a design file writes in UTF-8 for what the program holds in
// CP866: the catalogue's designations and the steels.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/steels.h"

// The steel names in UTF-8, as the material menu writes them; element 0 is unused.
const std::array<std::string, engine::kSteelCount + 1>& SteelNames();
// The CP866 form of a UTF-8 text, or nothing when a character has no code.
std::optional<std::string> ToCp866(std::string_view utf8);

// The catalogue row whose designation, as the result screen writes it, is
// the given UTF-8 text; 0 when there is none.
int CatalogueRowOfDesignation(std::string_view utf8Designation);
// The UTF-8 designation of catalogue row 1..193, as the result screen
// writes it; empty for any other row.
std::string DesignationOfCatalogueRow(int row);
// The UTF-8 name of steel 1..3 as the material menu writes it.
const std::string& SteelName(int materialChoice);
