/*
 * Turns one design file into a winding sheet. The file is loaded, its figures are checked, and the
 * design worked by that check is reused for the sheet. The sheet's CP866 lines are composed once
 * and serve both the optional output file and the screen; JSON is built from the sheet's own
 * numbers instead. A core that fails its verdict ends the run before any sheet is made, and the
 * exit code tells apart bad input, a rejected core, a failed write and windings that do not fit.
 */
#include "cli/sheet_command.h"

#include <ostream>

#include <nlohmann/json.hpp>

#include "base/winding_sheet.h"
#include "cli/calc_command.h"
#include "cli/design_json.h"
#include "cli/design_loading.h"
#include "cli/winding_json.h"
#include "base/core_fault_text.h"
#include "engine/core_check.h"
#include "engine/cp866.h"

namespace {

// An absent value becomes null, so a reader can tell it from a real 0.
nlohmann::json OrNull(const std::optional<double>& value) {
  return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
}

// Without a sheet the document keeps its inputs, core and leads, and windings is null; the keys of
// the sheet are then left out altogether.
nlohmann::json SheetJson(const DesignFile& file, const FileDesign& design, const std::optional<WindingSheet>& sheet) {
  nlohmann::json document{{"inputs", InputsJson(file, &design)},
                          {"core", cp866::ToUtf8(engine::CoreDesignation(design.core))},
                          {"leads_mm", file.leads}};
  if (!sheet) {
    document["windings"] = nullptr;
    return document;
  }
  document["placement_checked"] = sheet->placementGiven;
  document["bobbin_mm"] = sheet->bobbinThickness;
  document["enamel"] = sheet->enamelGrade;
  nlohmann::json windings = nlohmann::json::array();
  for (std::size_t k = 0; k < sheet->windings.size(); ++k) {
    const SheetWinding& w = sheet->windings[k];
    // Windings are numbered from 1, so k = 0 is written as 1. The casts make the number and the
    // turns JSON integers, 120 and not 120.0.
    nlohmann::json winding{{"winding", static_cast<int>(k + 1)},
                           {"turns", static_cast<long long>(w.turns)},
                           {"full_load_turns", OrNull(w.fullLoadTurns)},
                           {"wire_to_buy_mm", OrNull(w.wire ? std::optional(w.wire->nominal) : std::nullopt)},
                           {"wire_overall_max_mm", OrNull(w.overallMax)},
                           {"conductor_mm", w.conductorDiameter},
                           {"real_wire_diameter_mm", w.realWireDiameter},
                           {"layer_insulation_mm", w.layerInsulation},
                           {"winding_insulation_mm", w.windingInsulation},
                           {"build_after_mm", w.buildAfter},
                           {"remaining_mm", w.remaining},
                           {"mean_turn_mm", w.meanTurn},
                           {"length_m", w.length},
                           {"length_with_leads_m", w.lengthWithLeads},
                           {"copper_g", w.copperMass}};
    AddWholeLayersJson(winding, w.layers);
    windings.push_back(winding);
  }
  document["windings"] = windings;
  document["length_with_leads_m_total"] = sheet->lengthWithLeadsTotal;
  document["copper_g_total"] = sheet->copperMassTotal;
  document["fits_whole_layers"] = sheet->fits;
  document["whole_layer_fill_percent"] = sheet->wholeLayerFill;
  // Only a ring has the hole's keys; its hole_fill_percent repeats the value of
  // whole_layer_fill_percent.
  if (sheet->ring) {
    document["hole_free_mm"] = sheet->holeFree;
    document["hole_fill_percent"] = sheet->wholeLayerFill;
  }
  return document;
}

}  // namespace

int RunSheet(const SheetOptions& options, std::istream* in, std::ostream& out, std::ostream& err) {
  const std::optional<DesignFile> file = LoadDesignFile(options.file, DesignFileUse::Calc, in, err);
  if (!file) return kExitBadInput;
  CheckedFigures checked;
  if (!CheckFigures(options.file, *file, DesignFileUse::Calc, checked, err)) return kExitBadInput;
  TellWarnings(DesignWarnings(*file), err);
  // Needs checked.design to hold a value. The move empties what checked held, so the code below
  // reads design alone.
  const FileDesign design = std::move(*checked.design);
  // The fault rows go to out as text even when JSON is asked for, and the return comes before any
  // file is written.
  if (!design.verdict.passes) {
    for (const std::string& row : base::FaultRows(design.verdict)) out << cp866::ToUtf8(row) << "\n";
    return kExitCoreRejected;
  }
  const std::optional<WindingSheet> sheet =
      WindingSheetOf(design.core, design.windings, RequestOfFile(*file).secondaries, RequestOfFile(*file).placement,
                     file->leads);
  const std::vector<std::string> lines =
      sheet ? WindingSheetLines(*sheet) : NoWindingSheetLines(engine::CoreDesignation(design.core));
  if (options.out) {
    // Written before anything is printed, so that a failed write returns its own code with no
    // sheet on out.
    const int written = WriteCp866File(*options.out, options.force, lines, "карты намотки", err);
    if (written != kExitSuccess) return written;
  }
  if (options.json) {
    out << JsonText(SheetJson(*file, design, sheet));
  } else {
    for (const std::string& line : lines) out << cp866::ToUtf8(line) << "\n";
  }
  // As calc tells a placement given that does not fit, in whole layers here.
  if (!sheet || !sheet->placementGiven || sheet->fits) return kExitSuccess;
  // The sheet is already out by now, in full; this message goes to err, so JSON on out stays
  // parseable.
  err << (sheet->ring ? "ОБМОТКИ НЕ ПОМЕЩАЮТСЯ В ОТВЕРСТИИ КОЛЬЦА!\n" : "ОБМОТКИ НЕ ПОМЕЩАЮТСЯ В ОКНЕ!\n");
  return kExitWindingsDoNotFit;
}
