#pragma once
// The winding data of the computed design in the JSON document of calc.
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/heat.h"
#include "engine/winding_data.h"

// Adds the figures of winding i to the i-th object of document["windings"]
// and the totals to the document; figures that cannot be formed (no data)
// are null.
void AddWindingDataJson(nlohmann::json& document, const std::optional<engine::WindingData>& data);
// Adds the core's mass and, null without the steel's data, its loss, the
// efficiency, the surface, the heat transfer, the rise and the windings'
// temperature.
void AddHeatJson(nlohmann::json& document, const engine::HeatFigures& heat, double ambient);
// Adds the whole layers of every winding to its object and, for the design,
// whether they fit, and a ring's free hole and its fill.
void AddLaidWindingsJson(nlohmann::json& document, const engine::LaidWindings& laid);
// The whole layers of one winding as JSON keys of its object.
void AddWholeLayersJson(nlohmann::json& winding, const engine::WholeLayers& layers);
