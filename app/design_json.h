#pragma once
// The design as one JSON document: the inputs as understood and every
// quantity the result screens show. Texts are UTF-8.
#include <string>

#include <nlohmann/json.hpp>

#include "app/design_file.h"

// The file's inputs; with placement inputs, the wire diameters the placement
// check of the design state used, when it has run.
nlohmann::json InputsJson(const DesignFile& file);
// Winding i of the design state; with the placement figures once the
// placement check has run.
nlohmann::json WindingJson(int i);
// The computed design in the design state, a core that passed.
nlohmann::json ResultsJson();
// The document as printed, indented by two; a text that is no UTF-8, which
// none of the program's should be, is printed with replacement characters
// instead of ending the command.
std::string JsonText(const nlohmann::json& document);
