/*
 * Turns a parsed design file and its worked design into JSON objects and short UTF-8 texts. One
 * path writes back the inputs, taking from the design only the wire diameters its check used; the
 * other writes the results, building one object per winding and nesting a rectifier's figures in
 * the winding that feeds it. Engine texts arrive as CP866 and are converted before they enter the
 * JSON. A figure that could not be worked is written as null or its key is left out, and the
 * finished document is serialised in a single place, which fixes layout and encoding.
 */
#include "cli/design_json.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core.h"
#include "engine/cp866.h"
#include "engine/number_format.h"
#include "engine/steels.h"

namespace {

// The "kind" value tells a reader which other keys to expect: a row and designation for a
// catalogue core, a type and its dimensions for the other two. In a ring, "b" is the height, not a
// window dimension.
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
  // Reached only if coreKind holds a value outside the enum; the core is then JSON null.
  return nullptr;
}

// The whole turns a winding is shown with, as a JSON number: an integer
// while a double holds every whole number exactly, the double beyond.
nlohmann::json WholeTurnsJson(double turns) {
  constexpr double kLargestExactWhole = 9007199254740992.0;  // 2^53
  const double whole = engine::WholeTurns(turns);
  // The range test comes before the cast, since converting a double too large for long long is
  // undefined. A whole value of 120.0 becomes the integer 120 in the output, while 1e17 stays a
  // double. NaN fails the comparison and also stays a double, which the library dumps as null.
  if (std::fabs(whole) <= kLargestExactWhole) return static_cast<long long>(whole);
  return whole;
}

// The figures of a DC secondary at its turns, null without turns.
nlohmann::json RectifierJson(const engine::RectifierOutcome& rectifier) {
  const engine::DcLoad& load = rectifier.load;
  // Figures that depend on the turns go through this helper, so without turns they come out as
  // null and cannot be mistaken for computed values. The keys stay present either way.
  const auto figure = [&rectifier](double value) {
    return rectifier.turns ? nlohmann::json(value) : nlohmann::json(nullptr);
  };
  const engine::RectifierFigures& f = rectifier.figures;
  // The load's own values are written directly because they are known even when no turns reach the
  // voltage; "reaches_voltage" tells the two cases apart.
  return {{"circuit", std::string(CircuitKeyword(load.circuit))},
          {"capacitor_uf", load.capacitance},
          {"diode_v", load.diodeDrop},
          {"dc_voltage_v", load.voltage},
          {"dc_current_a", load.current},
          {"reaches_voltage", rectifier.turns.has_value()},
          {"dc_through_core", load.circuit == engine::RectifierCircuit::HalfWave},
          {"vdc_full_load_v", figure(f.dcVoltage)},
          {"vdc_no_load_v", figure(f.noLoadDcVoltage)},
          {"ripple_v", figure(f.ripple)},
          {"source_resistance_ohm", figure(rectifier.inputs.sourceResistance)},
          {"no_load_rms_v", figure(rectifier.inputs.noLoadVoltage)},
          {"rms_current_a", figure(f.rmsCurrent)},
          {"peak_current_a", figure(f.peakCurrent)},
          {"conduction_deg", figure(f.conductionAngle)},
          {"rating_va", figure(f.rating)},
          {"diode_reverse_v", figure(f.diodeReverseVoltage)},
          {"capacitor_ripple_a", figure(f.capacitorRippleCurrent)}};
}

}  // namespace

// The design may be null; then the inputs come from the file alone. Optional inputs such as "bm",
// "rise" or "diode" get a key only when they apply, so a missing key means the input was not used.
nlohmann::json InputsJson(const DesignFile& file, const FileDesign* design) {
  nlohmann::json inputs;
  inputs["core"] = CoreInputJson(file);
  inputs["material"] = file.materialChoice;
  // SteelName covers steels 1 to 3 only, so the choice with a given flux density must be caught
  // before the call.
  inputs["material_name"] =
      file.materialChoice == engine::kOtherMaterial ? std::string("bm") : SteelName(file.materialChoice);
  if (file.materialChoice == engine::kOtherMaterial) inputs["bm"] = file.Bm;
  inputs["frequency"] = file.frequency;
  inputs["lamination"] = file.laminationThickness;
  inputs["primary"] = file.primaryVoltage;
  if (file.currentDensity) inputs["current_density"] = *file.currentDensity;
  if (file.rise) inputs["rise"] = *file.rise;
  nlohmann::json secondaries = nlohmann::json::array();
  bool rectifiers = false;
  for (const engine::Secondary& secondary : file.secondaries) {
    if (!secondary.dc) {
      secondaries.push_back({{"voltage", secondary.voltage}, {"current", secondary.current}});
      continue;
    }
    // As the file gives it: the DC voltage and current.
    rectifiers = true;
    secondaries.push_back({{"voltage", secondary.dc->voltage},
                           {"current", secondary.dc->current},
                           {"circuit", std::string(CircuitKeyword(secondary.dc->circuit))},
                           {"capacitor_uf", secondary.dc->capacitance}});
  }
  inputs["secondaries"] = secondaries;
  // The file has one diode drop for all its rectifiers, so it is written once beside the
  // secondaries, and only if at least one of them is DC.
  if (rectifiers) inputs["diode"] = file.diodeDrop;
  if (file.placement) {
    nlohmann::json placement{{"bobbin", file.bobbinThickness},
                             {"layer", file.layerInsulation},
                             {"insulation", file.windingInsulation}};
    // Once the check has run, the diameters it used: the offers of the
    // prompts where the file gave none.
    if (file.enamelGrade != engine::kStartEnamelGrade) placement["enamel"] = file.enamelGrade;
    if (design != nullptr && design->laid) {
      placement["wire"] = design->laid->given.realWireDiameters;
    } else if (!file.realWireDiameters.empty()) {
      placement["wire"] = file.realWireDiameters;
    }
    inputs["placement"] = placement;
  }
  // The steel's data, as the file gives it (a grade also by its point).
  if (file.steelLoss) {
    // The two exponents form a JSON array, frequency first and flux density second, because a
    // braced pair that does not start with a string is not read as a key and value.
    nlohmann::json steel{{"loss_w_kg", file.steelLoss->specificLoss},
                         {"b_t", file.steelLoss->fluxDensity},
                         {"f_hz", file.steelLoss->frequency},
                         {"loss_exponents", {file.frequencyExponent, file.fluxDensityExponent}},
                         {"building_factor", file.buildingFactor}};
    if (!file.grade.empty()) steel["grade"] = file.grade;
    inputs["steel_loss"] = steel;
  }
  inputs["ambient"] = file.ambient;
  return inputs;
}

// The index k counts from 0 with the primary first and must be below the number of windings, as it
// is not checked here. The "winding" number written is k + 1.
nlohmann::json WindingJson(const FileDesign& design, std::size_t k) {
  const engine::ComputedWinding& w = design.windings[k];
  nlohmann::json winding{
      {"winding", static_cast<int>(k + 1)},
      {"voltage_v", w.voltage},
      {"current_a", w.current},
      // As the table shows it, and as computed.
      {"turns", WholeTurnsJson(w.turns)},
      {"exact_turns", w.turns},
      {"wire_diameter_mm", w.wireDiameter},
  };
  // Rectifiers count secondaries from 0, while windings start with the primary, hence the + 1:
  // secondary 0 is windings[1], shown as winding 2. The primary never matches.
  for (const engine::RectifierOutcome& rectifier : design.worked.rectifiers)
    if (rectifier.secondary + 1 == k) {
      if (rectifier.load.circuit == engine::RectifierCircuit::CentreTap && rectifier.turns)
        winding["tap"] = WholeTurnsJson(*rectifier.turns);
      winding["rectifier"] = RectifierJson(rectifier);
    }
  if (design.fill) {
    // Relies on placement being set whenever fill is, and on both holding an entry for each
    // winding.
    winding["real_wire_diameter_mm"] = design.placement->realWireDiameter[k];
    winding["layer_count"] = design.fill->windings[k].layerCount;
    winding["fill_percent"] = design.fill->windings[k].fill;
  } else if (design.laid && design.laid->hole) {
    // A ring's layers are whole, its fill the share of the hole.
    winding["real_wire_diameter_mm"] = design.laid->given.realWireDiameters[k];
    winding["layer_count"] = design.laid->hole->windings[k].layers.wholeLayers;
    winding["fill_percent"] = design.laid->hole->windings[k].holeShare;
  }
  return winding;
}

// Writes "passes" as true without consulting the verdict, so call it only for a design whose core
// passed.
nlohmann::json ResultsJson(const FileDesign& design) {
  nlohmann::json results{
      {"core", cp866::ToUtf8(engine::CoreDesignation(design.core))},
      {"passes", true},
      {"bm_t", design.factors.Bm},
      {"current_density_a_mm2", design.factors.currentDensity},
      {"core_product_cm4", design.verdict.coreProduct},
      {"required_core_product_cm4", design.factors.requiredCoreProduct},
  };
  nlohmann::json windings = nlohmann::json::array();
  for (std::size_t k = 0; k < design.windings.size(); ++k) windings.push_back(WindingJson(design, k));
  results["windings"] = windings;
  // The key appears only when the density was sized for a rise; null then means that neither limit
  // was hit.
  if (design.factors.sizedForRise) results["current_density_bound"] = DensityBoundJson(design.factors.densityBound);
  if (design.fill) results["total_fill_percent"] = design.fill->totalFill;
  if (design.laid && design.laid->hole) results["total_fill_percent"] = design.laid->hole->holeFill;
  return results;
}

nlohmann::json DensityBoundJson(engine::DensityBound bound) {
  switch (bound) {
    case engine::DensityBound::Low:
      return "low";
    case engine::DensityBound::High:
      return "high";
    case engine::DensityBound::None:
      break;
  }
  return nullptr;
}

// Gives one of two sentences: the density found for the wanted rise, or the limit taken because no
// density in the range reaches it. Pass riseFound empty when no rise was worked.
std::string RiseSizingLine(const engine::DesignFactors& factors, double rise, std::optional<double> riseFound) {
  const auto real = [](double x) { return cp866::ToUtf8(engine::FormatReal(x)); };
  const std::string density = cp866::ToUtf8(engine::FormatFixed(factors.currentDensity, 0, 3));
  // Carries its own leading comma, so either sentence stays well formed when this part is empty.
  const std::string found =
      riseFound ? ", перегрев " + cp866::ToUtf8(engine::FormatFixed(*riseFound, 0, 2)) + " К" : std::string();
  switch (factors.densityBound) {
    case engine::DensityBound::None:
      break;
    case engine::DensityBound::Low:
    case engine::DensityBound::High:
      return "Перегрев " + real(rise) + " К не достигается при плотности тока от " + real(engine::kLeastRiseDensity) +
             " до " + real(engine::kMostRiseDensity) + " А/мм²: взята граница " + density + " А/мм²" + found + ".";
  }
  return "Плотность тока " + density + " А/мм² подобрана для перегрева " + real(rise) + " К" + found + ".";
}

std::string JsonText(const nlohmann::json& document) {
  // Indents by two spaces and keeps Cyrillic as it is instead of escaping it. With the replace
  // handler, invalid UTF-8 becomes the replacement character, where the default handler would
  // throw.
  return document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

std::string PercentText(double percent) {
  // FormatReal leaves 0 blank, as the prompts do.
  return percent == 0 ? std::string("0") : cp866::ToUtf8(engine::FormatReal(percent));
}

// These words differ from the enumerator names in places, as Proportion gives "ratio". The
// pointers are to string literals, so callers may keep them without copying; no shortfall gives an
// empty string, not null.
const char* ShortfallWord(engine::CoreShortfall shortfall) {
  switch (shortfall) {
    case engine::CoreShortfall::None:
      return "";
    case engine::CoreShortfall::Product:
      return "product";
    case engine::CoreShortfall::Proportion:
      return "ratio";
    case engine::CoreShortfall::Fill:
      return "fill";
    case engine::CoreShortfall::Voltage:
      return "voltage";
    case engine::CoreShortfall::Drop:
      return "drop";
    case engine::CoreShortfall::Heat:
      return "heat";
  }
  return "";
}
