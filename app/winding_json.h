#pragma once
// The winding data of the computed design in the JSON document of calc.
#include <nlohmann/json.hpp>

// Adds the figures of winding i to the i-th object of document["windings"]
// and the totals to the document; figures that cannot be formed are null.
void AddWindingDataJson(nlohmann::json& document);
