/*
 * Builds the JSON documents of the commands from two sources: InputsJson describes the design
 * file, ResultsJson and WindingJson describe the computed design state. InputsJson also looks into
 * the design state for the wire diameters of a finished placement check, so it should be called
 * after that check if they are to appear. JsonText turns a finished document into the printed
 * text.
 */
#include "app/design_json.h"

#include <cmath>
#include <string>
#include <vector>

#include "app/design_state.h"
#include "console/cp866.h"
#include "catalogue/core_geometry.h"
#include "design/sizing.h"
#include "report/number_format.h"
#include "report/result_screens.h"

namespace {

nlohmann::json CoreInputJson(const DesignFile& file) {
  switch (file.coreKind) {
    case CoreKind::Catalogue:
      return {{"kind", "catalogue"},
              {"row", file.catalogueRow},
              {"designation", DesignationOfCatalogueRow(file.catalogueRow)}};
    case CoreKind::Window:
      return {{"kind", "window"}, {"type", cp866::ToUtf8(file.customCoreType)},
              {"y", file.y}, {"y1", file.y1}, {"b", file.b}, {"h", file.h}};
    case CoreKind::Ring:
      return {{"kind", "ring"}, {"type", cp866::ToUtf8(file.customCoreType)},
              {"d", file.d}, {"D", file.D}, {"b", file.b}};
  }
  // Reached only with a value outside the enum; the core is then printed as null.
  return nullptr;
}

// The whole turns a winding is shown with, as a JSON number: an integer
// while a double holds every whole number exactly, the double beyond.
nlohmann::json WholeTurnsJson(double turns) {
  constexpr double kLargestExactWhole = 9007199254740992.0;  // 2^53
  const double whole = WholeTurns(turns);
  // As an integer, 123 turns print as 123, where a double would print as 123.0. A NaN fails this
  // comparison and is returned as a double, so it is never cast to an integer, which would be
  // undefined.
  if (std::fabs(whole) <= kLargestExactWhole) return static_cast<long long>(whole);
  return whole;
}

}  // namespace

nlohmann::json InputsJson(const DesignFile& file) {
  nlohmann::json inputs;
  inputs["core"] = CoreInputJson(file);
  inputs["material"] = file.materialChoice;
  // SteelName is asked only about a listed steel; kOtherMaterial is named "bm", and its flux
  // density follows in a member of its own.
  inputs["material_name"] =
      file.materialChoice == kOtherMaterial ? std::string("bm") : SteelName(file.materialChoice);
  if (file.materialChoice == kOtherMaterial) inputs["bm"] = file.Bm;
  inputs["frequency"] = file.frequency;
  inputs["lamination"] = file.laminationThickness;
  inputs["primary"] = file.primaryVoltage;
  // Created as an array explicitly, so that an empty list prints as [] and not as null.
  nlohmann::json secondaries = nlohmann::json::array();
  for (const Secondary& secondary : file.secondaries)
    secondaries.push_back({{"voltage", secondary.voltage}, {"current", secondary.current}});
  inputs["secondaries"] = secondaries;
  if (file.placement) {
    nlohmann::json placement{{"bobbin", file.bobbinThickness},
                             {"layer", file.layerInsulation},
                             {"insulation", file.windingInsulation}};
    // Once the check has run, the diameters it used: the offers of the
    // prompts where the file gave none.
    if (designState.placementChecked) {
      std::vector<double> used;
      for (int i = 1; i <= designState.windingCount; ++i)
        used.push_back(designState.realWireDiameter[static_cast<std::size_t>(i)]);
      placement["wire"] = used;
    } else if (!file.realWireDiameters.empty()) {
      placement["wire"] = file.realWireDiameters;
    }
    inputs["placement"] = placement;
  }
  return inputs;
}

// i counts from 1, the primary, to windingCount; it is used as the array index without a check.
nlohmann::json WindingJson(int i) {
  const DesignState& s = designState;
  const auto at = static_cast<std::size_t>(i);
  nlohmann::json winding{
      {"winding", i},
      {"voltage_v", s.voltage[at]},
      {"current_a", s.current[at]},
      // As the table shows it, and as computed.
      {"turns", WholeTurnsJson(s.turns[at])},
      {"exact_turns", s.turns[at]},
      {"wire_diameter_mm", s.wireDiameter[at]},
  };
  // The placement arrays are filled only by the check, so without it these members are omitted and
  // not printed as zeros or old values. The layer count is held as a double and prints as one,
  // such as 3.0.
  if (s.placementChecked) {
    winding["real_wire_diameter_mm"] = s.realWireDiameter[at];
    winding["layer_count"] = s.layerCount[at];
    winding["fill_percent"] = s.windingFill[at];
  }
  return winding;
}

// "passes" is a constant here, so this must be called only after CorePasses has accepted the core
// and the windings have been computed.
nlohmann::json ResultsJson() {
  const DesignState& s = designState;
  nlohmann::json results{
      {"core", cp866::ToUtf8(CoreDesignation())},
      {"passes", true},
      {"bm_t", s.Bm},
      {"current_density_a_mm2", s.currentDensity},
      {"core_product_cm4", static_cast<double>(CoreProduct())},
      {"required_core_product_cm4", s.requiredCoreProduct},
  };
  nlohmann::json windings = nlohmann::json::array();
  for (int i = 1; i <= s.windingCount; ++i) windings.push_back(WindingJson(i));
  results["windings"] = windings;
  if (s.placementChecked) results["total_fill_percent"] = s.totalFill;
  return results;
}

std::string JsonText(const nlohmann::json& document) {
  return document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}
