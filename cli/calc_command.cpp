/*
 * Takes one design file from loading to a printed result. The file is loaded and its figures
 * checked, and a core that fails its check ends the run with the fault rows alone. Otherwise the
 * report lines are made first, written to a file if one was asked for, and then either the lines
 * with their tables or a JSON document is printed. The lines are built in CP866: the report file
 * takes them unchanged, while the output stream gets them as UTF-8.
 */
#include "cli/calc_command.h"

#include <cerrno>
#include <ostream>
#include <string>
#include <vector>

#include "base/rectifier_table.h"
#include "cli/design_loading.h"
#include "base/design_file.h"
#include "cli/design_json.h"
#include "cli/message_text.h"
#include "cli/winding_json.h"
#include "cli/winding_table.h"
#include "base/core_fault_text.h"
#include "base/text_file.h"
#include "engine/core.h"
#include "engine/core_advice.h"
#include "engine/core_check.h"
#include "engine/cp866.h"
#include "engine/placement.h"
#include "engine/winding_data.h"
#include "base/report_writing.h"
#include "base/report_text.h"
#include "base/layer_table.h"

namespace {

// The UTF-8 name in CP866, or nothing when it has a character CP866 lacks.
std::optional<std::string> Cp866Name(const std::string& utf8) {
  const std::string name = cp866::FromUtf8(utf8);
  // A character that CP866 lacks does not come back the same, so comparing the round trip with the
  // given name finds it.
  if (cp866::ToUtf8(name) != utf8) return std::nullopt;
  return name;
}

}  // namespace

// Refuses to replace an existing file unless asked to, then writes the
// report the way the save question does.
int WriteCp866File(const std::string& utf8Name, bool force, const std::vector<std::string>& lines,
                   const std::string& what, std::ostream& err) {
  const std::string shownName = EscapeControls(utf8Name);
  const std::optional<std::string> name = Cp866Name(utf8Name);
  if (!name) {
    err << "vitkomer: имя файла " << what << " «" << shownName << "» не записать в CP866\n";
    return kExitWriteFailed;
  }
  int error = WriteReport(*name, lines, force ? base::IfExists::Replace : base::IfExists::Refuse);
  // Taken before the write or while it lasted: --force is offered only for
  // what it can replace, and anything else is refused for its real cause.
  if (error == EEXIST && !force) {
    // Replaces EEXIST with what would stop a replacement: 0 means that --force would work, any
    // other value falls through to the general failure message below.
    error = base::ReplaceRefusal(*name);
    if (error == 0) {
      err << "vitkomer: файл «" << shownName << "» уже существует; --force заменит его\n";
      return kExitWriteFailed;
    }
  }
  if (error != 0) {
    err << "vitkomer: не удалось записать файл " << what << " «" << shownName
        << "»: " << cp866::ToUtf8(WriteFailureCause(error)) << "\n";
    return kExitWriteFailed;
  }
  return kExitSuccess;
}

int RunCalc(const CalcOptions& options, std::istream* in, std::ostream& out, std::ostream& err) {
  const std::optional<DesignFile> file = LoadDesignFile(options.file, DesignFileUse::Calc, in, err);
  if (!file) return kExitBadInput;
  CheckedFigures checked;
  if (!CheckFigures(options.file, *file, DesignFileUse::Calc, checked, err)) return kExitBadInput;
  const std::vector<std::string> warnings = DesignWarnings(*file);
  TellWarnings(warnings, err);
  // Holds a value once CheckFigures has returned true; it is moved out, so checked.design is not
  // to be read after this line.
  const FileDesign design = std::move(*checked.design);

  // A rejected core returns before the report is made, so --report writes no file for it.
  if (!design.verdict.passes) {
    std::vector<std::string> rows;
    // Converted once here, so that the JSON fault list and the printed rows hold the same text.
    for (const std::string& row : base::FaultRows(design.verdict)) rows.push_back(cp866::ToUtf8(row));
    if (options.json) {
      nlohmann::json document{{"inputs", InputsJson(*file, nullptr)},
                              {"core", cp866::ToUtf8(engine::CoreDesignation(design.core))},
                              {"passes", false},
                              {"core_product_cm4", design.verdict.coreProduct},
                              {"required_core_product_cm4", design.factors.requiredCoreProduct},
                              {"fault", rows}};
      // Sized for a rise, the density that asks for the product.
      if (design.factors.sizedForRise) {
        document["current_density_a_mm2"] = design.factors.currentDensity;
        document["current_density_bound"] = DensityBoundJson(design.factors.densityBound);
      }
      if (!warnings.empty()) document["warnings"] = warnings;
      out << JsonText(document);
    } else {
      for (const std::string& row : rows) out << row << "\n";
    }
    return kExitCoreRejected;
  }

  // Made from the design's own figures before full load is looked at, which keeps --full-load out
  // of the report.
  const std::vector<std::string> lines = ReportLines(ResultsOf(design));
  // A design without a placement counts as fitting, so false here means that design.laid is set;
  // the warning at the end relies on that.
  const bool fits = !design.laid || design.laid->fits;
  if (options.report) {
    // Written before anything goes to out: a report that cannot be saved ends the run with no
    // result printed.
    const int written = WriteCp866File(*options.report, options.force, lines, "отчета", err);
    if (written != kExitSuccess) return written;
  }
  std::optional<engine::WindingData> windingData = design.worked.windingData;
  std::optional<FullLoadWinding> fullLoad;
  engine::HeatFigures heat = design.heat;
  if (options.fullLoad) {
    // Winding data and heat come from the same rewound design, so the losses in both belong to one
    // set of turns.
    const engine::DesignOnCore wound = FullLoadDesignOf(*file, design);
    windingData = wound.windingData;
    fullLoad = FullLoadWinding{wound.reachesVoltage, engine::IsRing(design.core), wound.fillPercent,
                               wound.fits};
    heat = HeatOfWorked(wound, design);
  }
  const WindingTableHeading heading{SecondaryPowerOf(design),
                                    engine::TurnsPerVolt(design.windings.front())};
  if (options.json) {
    nlohmann::json document = ResultsJson(design);
    document["inputs"] = InputsJson(*file, &design);
    document["power_va"] = heading.secondaryPower;
    document["turns_per_volt"] = heading.turnsPerVolt ? nlohmann::json(*heading.turnsPerVolt) : nullptr;
    AddWindingDataJson(document, windingData);
    AddHeatJson(document, heat, file->ambient);
    if (fullLoad) {
      const auto orNull = [](const auto& value) { return value ? nlohmann::json(*value) : nlohmann::json(nullptr); };
      // Where the voltage is not reached, fill and verdict are both null; a reached voltage
      // without a fill gives a null verdict too.
      document["full_load"] = {{"reaches_voltage", fullLoad->reachesVoltage},
                               {"fill_percent", fullLoad->reachesVoltage ? orNull(fullLoad->fillPercent) : nullptr},
                               {"fits", fullLoad->reachesVoltage && fullLoad->fillPercent
                                            ? nlohmann::json(fullLoad->fits) : nlohmann::json(nullptr)}};
    }
    // null for a design without a placement, where fits is true only by default.
    document["fits"] = design.laid ? nlohmann::json(fits) : nullptr;
    if (design.laid) AddLaidWindingsJson(document, *design.laid);
    if (!warnings.empty()) document["warnings"] = warnings;
    out << JsonText(document);
  } else {
    for (const std::string& line : lines) out << cp866::ToUtf8(line) << "\n";
    if (file->rise) out << RiseSizingLine(design.factors, *file->rise, design.heat.temperatureRise) << "\n";
    if (options.windings) {
      out << "\n";
      for (const std::string& line : WindingTableLines(heading, windingData, fullLoad))
        out << cp866::ToUtf8(line) << "\n";
      if (design.laid) {
        out << "\n";
        for (const std::string& line : LayerTableLines(design.core, *design.laid)) out << cp866::ToUtf8(line) << "\n";
      }
      for (const std::string& line : RectifierTableLines(design.worked.rectifiers))
        out << cp866::ToUtf8(line) << "\n";
      // Without winding data the copper loss is passed as 0.
      for (const std::string& line : HeatLines(heat, windingData ? windingData->copperLossTotal : 0,
                                               file->ambient, file->steelLoss.has_value()))
        out << cp866::ToUtf8(line) << "\n";
    }
  }
  // Reached after the result has been printed, so the exit code for windings that do not fit comes
  // with complete output.
  if (fits) return kExitSuccess;
  // The placement screen's warning; the report stays as the screens save it.
  err << (design.laid->ring ? "ОБМОТКИ НЕ ПОМЕЩАЮТСЯ В ОТВЕРСТИИ КОЛЬЦА!\n" : "ОБМОТКИ НЕ ПОМЕЩАЮТСЯ В ОКНЕ!\n");
  return kExitWindingsDoNotFit;
}
