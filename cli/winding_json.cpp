/*
 * Writes computed winding, heat and layer figures into a JSON document that the caller has begun.
 * The winding functions match their data by position to the objects already in
 * document["windings"], so that array must be filled first; without it they would add only the
 * totals. A figure that cannot be formed is mostly written as null, while keys that apply only to
 * some designs are left out. The whole layers of a single winding have a function of their own,
 * which the sheet's JSON uses as well.
 */
#include "cli/winding_json.h"

#include <cmath>
#include <optional>


namespace {

using engine::EnamelledWire;
using engine::WindingFigures;

nlohmann::json OrNull(const std::optional<double>& value) {
  return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
}

// A whole number as a JSON integer while a double holds every whole number
// exactly, the double beyond.
nlohmann::json WholeNumberOrNull(const std::optional<double>& value) {
  constexpr double kLargestExactWhole = 9007199254740992.0;  // 2^53
  if (!value) return nullptr;
  // The cast cuts a fraction, so callers pass whole values: 120.0 gives 120. Testing the magnitude
  // first keeps the cast within the range of long long; an infinity or a NaN fails the test and is
  // passed on as a double.
  if (std::fabs(*value) <= kLargestExactWhole) return static_cast<long long>(*value);
  return *value;
}

// The figures of one winding, each null where w is: the window leaves no
// height for the bobbin the build-ups assume.
void AddFigures(nlohmann::json& winding, const WindingFigures* w, bool estimated, bool secondary) {
  // Reads a member through a pointer to it, or gives nothing when w is null, so that each key
  // below is written in one way with data or without.
  const auto field = [w](double WindingFigures::*figure) {
    return w ? std::optional(w->*figure) : std::nullopt;
  };
  // Empty without figures and also when the winding has no standard wire; in the second case only
  // the three wire sizes become null.
  const std::optional<EnamelledWire> wire = w ? w->standardWire : std::nullopt;
  const auto wireField = [&wire](double EnamelledWire::*size) {
    return wire ? std::optional(*wire.*size) : std::nullopt;
  };
  winding["standard_wire_mm"] = OrNull(wireField(&EnamelledWire::nominal));
  winding["overall_grade1_mm"] = OrNull(wireField(&EnamelledWire::grade1Max));
  winding["overall_grade2_mm"] = OrNull(wireField(&EnamelledWire::grade2Max));
  // Chosen within a real diameter: the grade wound, and how hard a thinner
  // wire is run.
  if (w && w->withinRealDiameter) {
    // These three keys are absent, not null, for a winding whose wire was chosen otherwise.
    winding["wire_overall_max_mm"] = OrNull(w->overallDiameter);
    winding["thinner_than_computed"] = w->thinnerThanComputed;
    winding["current_density_a_mm2"] = w->currentDensity;
  }
  winding["mean_turn_mm"] = OrNull(field(&WindingFigures::meanTurn));
  // Null without figures, since false would claim a mean turn that was not estimated.
  winding["mean_turn_estimated"] = w ? nlohmann::json(estimated) : nlohmann::json(nullptr);
  winding["length_m"] = OrNull(field(&WindingFigures::length));
  winding["resistance_20c_ohm"] = OrNull(field(&WindingFigures::resistance20));
  winding["resistance_75c_ohm"] = OrNull(field(&WindingFigures::resistance75));
  winding["resistance_hot_ohm"] = OrNull(field(&WindingFigures::resistanceHot));
  winding["copper_g"] = OrNull(field(&WindingFigures::copperMass));
  winding["loss_w"] = OrNull(field(&WindingFigures::copperLoss));
  // The primary's object ends here; the keys below describe the voltage a secondary gives and the
  // turns it needs.
  if (!secondary) return;
  winding["whole_turns"] = WholeNumberOrNull(w ? std::optional(w->wholeTurns) : std::nullopt);
  winding["no_load_v"] = OrNull(w ? w->noLoadVoltage : std::nullopt);
  winding["full_load_v"] = OrNull(w ? w->fullLoadVoltage : std::nullopt);
  winding["drop_percent"] = OrNull(w ? w->dropPercent : std::nullopt);
  winding["regulation_percent"] = OrNull(w ? w->regulationPercent : std::nullopt);
  winding["full_load_turns"] = WholeNumberOrNull(w ? w->fullLoadTurns : std::nullopt);
}

}  // namespace

// When data is given it must hold a winding for every object in document["windings"], as the index
// is not checked. Index 0 is the primary, the others are secondaries.
void AddWindingDataJson(nlohmann::json& document, const std::optional<engine::WindingData>& data) {
  nlohmann::json& windings = document["windings"];
  for (std::size_t k = 0; k < windings.size(); ++k) {
    AddFigures(windings[k], data ? &data->windings[k] : nullptr, data && data->meanTurnEstimated,
               k > 0);
  }
  document["copper_g_total"] = OrNull(data ? std::optional(data->copperMassTotal) : std::nullopt);
  document["loss_w_total"] = OrNull(data ? std::optional(data->copperLossTotal) : std::nullopt);
  // The key states the opposite of the flag: unsettled false is written as settled true.
  document["full_load_turns_settled"] = data ? nlohmann::json(!data->fullLoadTurnsUnsettled) : nlohmann::json(nullptr);
}

void AddHeatJson(nlohmann::json& document, const engine::HeatFigures& heat, double ambient) {
  document["core_mass_kg"] = heat.coreMass;
  document["core_loss_w"] = OrNull(heat.coreLoss);
  document["efficiency_percent"] = OrNull(heat.efficiency);
  document["surface_cm2"] = OrNull(heat.surface);
  document["heat_transfer_w_m2k"] = OrNull(heat.heatTransfer);
  document["temperature_rise_k"] = OrNull(heat.temperatureRise);
  document["winding_temperature_c"] = OrNull(heat.windingTemperature);
  document["ambient_c"] = ambient;
}

namespace {

// A window winding's layers are listed while so many; beyond, null.
constexpr double kMostListedLayers = 100000;

}  // namespace

// Counts are written as integers where they are exact; the object must belong to the winding whose
// layers are given.
void AddWholeLayersJson(nlohmann::json& winding, const engine::WholeLayers& layers) {
  winding["turns_per_layer"] = WholeNumberOrNull(layers.turnsPerLayer);
  winding["whole_layers"] = WholeNumberOrNull(layers.wholeLayers);
  winding["last_layer_turns"] = WholeNumberOrNull(layers.lastLayerTurns);
  // 100000 layers are still listed, 100001 give null. This bounds the length of the array, and
  // whole_layers carries the count either way.
  if (layers.wholeLayers <= kMostListedLayers) {
    nlohmann::json turns = nlohmann::json::array();
    for (const double t : engine::LayerTurns(layers)) turns.push_back(WholeNumberOrNull(t));
    winding["layer_turns"] = turns;
  } else {
    winding["layer_turns"] = nullptr;
  }
  winding["whole_layer_build_mm"] = layers.build;
  winding["every_turn_laid"] = layers.everyTurnLaid;
}

void AddLaidWindingsJson(nlohmann::json& document, const engine::LaidWindings& laid) {
  nlohmann::json& windings = document["windings"];
  // Stops at the shorter of the two lists, so an object without layers of its own gets no such
  // keys.
  for (std::size_t k = 0; k < windings.size() && k < laid.wholeLayers.size(); ++k)
    AddWholeLayersJson(windings[k], laid.wholeLayers[k]);
  document["fits_whole_layers"] = laid.fitsWholeLayers;
  document["whole_layer_fill_percent"] = laid.wholeLayerFill;
  // Present only for a ring; other designs have neither key.
  if (laid.hole) {
    document["hole_free_mm"] = laid.hole->holeFree;
    document["hole_fill_percent"] = laid.hole->holeFill;
  }
}
