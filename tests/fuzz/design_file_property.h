#pragma once
// What must hold for any bytes given as a design file: the parser either
// accepts them with values every prompt would take, or names one line and
// what is wrong with it; of an accepted design every figure the commands
// print or write is a finite number (the report, the winding data, the JSON,
// the cores listing, the capacity), no line of the report or the winding
// data is wider than a wide terminal, and a rejected core's rows are
// printed whole. Read for the screens, every value a prompt offers lies in
// its range and its text fits the prompt's field. (The parser cannot reach
// the screens' design record: the command line does not link it.)
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/core_fault_text.h"
#include "base/rectifier_table.h"
#include "cli/cores_command.h"
#include "cli/file_design.h"
#include "cli/printable_figures.h"
#include "cli/design_json.h"
#include "cli/winding_json.h"
#include "cli/winding_table.h"
#include "engine/capacity.h"
#include "engine/core_check.h"
#include "engine/design.h"
#include "engine/winding_data.h"
#include "engine/cp866.h"
#include "engine/steels.h"
#include "engine/number_format.h"
#include "engine/value_ranges.h"
#include "base/report_text.h"
#include "support/text_lines.h"

namespace fuzz {

// CP866 characters: the widest a line of the report or the winding data may
// grow for values in their ranges.
constexpr std::size_t kWidestLine = 120;

inline void Require(bool condition) {
  if (!condition) std::abort();
}

inline int LineCount(std::string_view text) {
  int lines = 0;
  for (const char c : text) lines += c == '\n';
  return lines + (text.empty() || text.back() == '\n' ? 0 : 1);
}

// Every number in the document, however deep.
inline void RequireFiniteNumbers(const nlohmann::json& document) {
  if (document.is_number_float()) Require(std::isfinite(document.get<double>()));
  if (document.is_structured())
    for (const nlohmann::json& member : document) RequireFiniteNumbers(member);
}

// A text line of figures holds none written as "inf" or "nan".
inline void RequireNoEndlessFigure(const std::string& line) {
  Require(line.find("inf") == std::string::npos && line.find("nan") == std::string::npos);
}

using harness::Trimmed;

// A value the screens' prompt offers: inside its range, its text no wider
// than the field.
inline void RequireOffered(double value, engine::RangedValue which) {
  const engine::ValueRange& range = engine::RangeOf(which);
  Require(engine::InRange(range, value));
  Require(engine::FormatReal(value).size() <= static_cast<std::size_t>(range.field));
}

inline void RequireOffersFit(const DesignFile& file) {
  using engine::RangedValue;
  if (file.materialChoice == engine::kOtherMaterial) RequireOffered(file.Bm, RangedValue::FluxDensity);
  RequireOffered(file.frequency, RangedValue::Frequency);
  RequireOffered(file.laminationThickness, RangedValue::Lamination);
  RequireOffered(file.primaryVoltage, RangedValue::PrimaryVoltage);
  for (const engine::Secondary& secondary : file.secondaries) {
    // A DC secondary's prompts offer its DC figures and its capacitor.
    if (secondary.dc) {
      RequireOffered(secondary.dc->voltage, RangedValue::DcVoltage);
      RequireOffered(secondary.dc->current, RangedValue::SecondaryCurrent);
      RequireOffered(secondary.dc->capacitance, RangedValue::Capacitance);
      continue;
    }
    RequireOffered(secondary.voltage, RangedValue::SecondaryVoltage);
    RequireOffered(secondary.current, RangedValue::SecondaryCurrent);
  }
  if (file.coreKind == CoreKind::Window)
    for (const double size : {file.y, file.y1, file.b, file.h}) RequireOffered(size, RangedValue::Dimension);
  if (file.coreKind == CoreKind::Ring)
    for (const double size : {file.d, file.D, file.b}) RequireOffered(size, RangedValue::Dimension);
  RequireOffered(file.bobbinThickness, RangedValue::Bobbin);
  RequireOffered(file.layerInsulation, RangedValue::LayerInsulation);
  RequireOffered(file.windingInsulation, RangedValue::WindingInsulation);
  for (const double wire : file.realWireDiameters) RequireOffered(wire, RangedValue::Wire);
}

// A refusal names a line of the file in one line of UTF-8.
inline void CheckRefusal(std::string_view text, const DesignFileError& error) {
  Require(error.line >= 0 && error.line <= std::max(LineCount(text), 1));
  Require(!error.message.empty());
  Require(error.message.find('\n') == std::string::npos);
  for (std::size_t at = 0; at < error.message.size();)
    Require(cp866::DecodeUtf8(error.message, at) != cp866::kInvalid);
}

// What a command takes, read and its figures checked, it can print.
inline void CheckParsed(std::string_view text, DesignFileUse use) {
  const DesignFileResult result = ParseDesignFile(text, use);
  if (!result.file) {
    CheckRefusal(text, result.error);
    return;
  }
  if (const std::optional<DesignFileError> fault = FiguresFault(*result.file, use)) {
    CheckRefusal(text, *fault);
    return;
  }
  const DesignFile& file = *result.file;
  Require(!file.secondaries.empty() && file.secondaries.size() <= engine::kMostSecondaries);
  Require(file.frequency > 0 && file.laminationThickness > 0 && file.primaryVoltage > 0);
  Require(file.materialChoice >= 1 && file.materialChoice <= engine::kOtherMaterial);
  if (file.materialChoice == engine::kOtherMaterial) Require(file.Bm > 0);
  for (const engine::Secondary& secondary : file.secondaries)
    Require(secondary.voltage >= 0 && secondary.current >= 0);
  if (use == DesignFileUse::Cores) {
    for (const AdvisedCore& core : AdviseCatalogueCores(file, CoreShapeFilter::All, 10.0)) {
      const engine::DesignOnCore& d = core.design;
      Require(std::isfinite(d.verdict.coreProduct) && std::isfinite(d.verdict.requiredCoreProduct));
      for (const std::optional<double>& figure : {d.fillPercent, d.largestDropPercent})
        Require(!figure || std::isfinite(*figure));
      Require(!d.windingData || std::isfinite(d.windingData->copperLossTotal));
      if (d.heat) {
        Require(std::isfinite(d.heat->coreMass));
        for (const std::optional<double>& figure : {d.heat->coreLoss, d.heat->efficiency, d.heat->surface,
                                                    d.heat->heatTransfer, d.heat->temperatureRise})
          Require(!figure || std::isfinite(*figure));
        // With steel data every heat figure is there.
        Require(d.heat->coreLoss.has_value() == d.heat->temperatureRise.has_value());
      }
    }
    RequireFiniteNumbers(InputsJson(file, nullptr));
    return;
  }
  if (use == DesignFileUse::Capacity) {
    const engine::Capacity capacity = engine::ComputeCapacity(CoreOfFile(file), RequestOfFile(file), 10.0);
    Require(capacity.limitedBy < capacity.limits.size());
    for (const engine::LimitLoad& limit : capacity.limits) {
      Require(std::isfinite(limit.loadFactor) && limit.loadFactor >= 0 && std::isfinite(limit.power));
      for (const double current : limit.currents) Require(std::isfinite(current));
    }
    return;
  }
  if (use == DesignFileUse::Screens) {
    // The screens size by the method's own current density.
    Require(!file.currentDensity);
    RequireOffersFit(file);
  }
  if (file.coreKind == CoreKind::Catalogue) Require(file.catalogueRow >= 1 && file.catalogueRow <= 193);
  if (file.coreKind == CoreKind::Window) Require(file.y > 0 && file.y1 > 0 && file.b > 0 && file.h > 0);
  if (file.coreKind == CoreKind::Ring) Require(file.d > 0 && file.D >= file.d && file.b > 0);
  if (file.placement) Require(file.coreKind != CoreKind::Ring);

  const FileDesign design = DesignOfFile(file);
  Require(std::isfinite(design.factors.requiredCoreProduct));
  RequireFiniteNumbers(InputsJson(file, &design));
  if (!design.verdict.passes) {
    Require(std::isfinite(design.verdict.coreProduct));
    // Nothing of the rows runs on past the frame.
    const base::CoreFaultText words = base::FaultTextOf(design.verdict);
    const std::array<std::string, 2> rows = base::FaultRows(design.verdict);
    Require(rows[0] == Trimmed(words.heading + words.figure));
    Require(rows[1] == Trimmed(words.note.empty() ? words.requirement : words.note));
    for (const std::string& row : rows) RequireNoEndlessFigure(row);
    return;
  }
  Require(design.windings.size() == file.secondaries.size() + 1);
  Require(design.fill.has_value() == file.placement);
  const std::optional<engine::WindingData> data = engine::ComputeWindingData(WindingDataInputsOf(design));
  nlohmann::json document = ResultsJson(design);
  AddWindingDataJson(document, data);
  const engine::HeatFigures heat = HeatOf(file, design);
  AddHeatJson(document, heat, file.ambient);
  RequireFiniteNumbers(document);
  for (const std::string& line :
       HeatLines(heat, data ? data->copperLossTotal : 0, file.ambient, file.steelLoss.has_value()))
    RequireNoEndlessFigure(line);
  const std::vector<std::string> lines = ReportLines(ResultsOf(design));
  // A line under the table for each DC secondary.
  const auto rectifiers = static_cast<std::size_t>(std::count_if(
      file.secondaries.begin(), file.secondaries.end(), [](const engine::Secondary& s) { return s.dc.has_value(); }));
  Require(design.worked.rectifiers.size() == rectifiers);
  Require(lines.size() == design.windings.size() + rectifiers + (file.placement ? 9 : 7));
  for (const std::string& line : RectifierTableLines(design.worked.rectifiers)) {
    RequireNoEndlessFigure(line);
    Require(line.size() <= kWidestLine);
  }
  // The first line names the core, whose type may be any word.
  for (std::size_t i = 1; i < lines.size(); ++i) {
    RequireNoEndlessFigure(lines[i]);
    Require(lines[i].size() <= kWidestLine);
  }
  const std::optional<double> turnsPerVolt = engine::TurnsPerVolt(design.windings.front());
  Require(!turnsPerVolt || std::isfinite(*turnsPerVolt));
  for (const std::string& line : WindingTableLines(
           {engine::TotalSecondaryPower(RequestOfFile(file).secondaries), turnsPerVolt}, data)) {
    RequireNoEndlessFigure(line);
    Require(line.size() <= kWidestLine);
  }
}

inline void CheckDesignFileInput(std::string_view text) {
  CheckParsed(text, DesignFileUse::Calc);
  CheckParsed(text, DesignFileUse::Cores);
  CheckParsed(text, DesignFileUse::Capacity);
  CheckParsed(text, DesignFileUse::Screens);
}

}  // namespace fuzz
