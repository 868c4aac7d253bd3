#pragma once
// What must hold for any bytes given as a design file: the parser either
// accepts them with values every prompt would take, or names one line and
// what is wrong with it; an accepted design runs to its report with finite
// figures; and parsing leaves the program's design state as it was.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

#include "cli/design_file.h"
#include "design/design_state.h"
#include "engine/cp866.h"
#include "engine/steels.h"
#include "report/report_text.h"

namespace fuzz {

inline void Require(bool condition) {
  if (!condition) std::abort();
}

inline int LineCount(std::string_view text) {
  int lines = 0;
  for (const char c : text) lines += c == '\n';
  return lines + (text.empty() || text.back() == '\n' ? 0 : 1);
}

inline void CheckParsed(std::string_view text, DesignFileUse use) {
  designState = DesignState{};
  designState.frequency = 12345;
  const DesignFileResult result = ParseDesignFile(text, use);
  Require(designState.frequency == 12345);
  if (!result.file) {
    Require(result.error.line >= 0 && result.error.line <= std::max(LineCount(text), 1));
    Require(!result.error.message.empty());
    Require(result.error.message.find('\n') == std::string::npos);
    for (std::size_t at = 0; at < result.error.message.size();)
      Require(cp866::DecodeUtf8(result.error.message, at) != cp866::kInvalid);
    return;
  }
  const DesignFile& file = *result.file;
  Require(!file.secondaries.empty() && file.secondaries.size() <= 98);
  Require(file.frequency > 0 && file.laminationThickness > 0 && file.primaryVoltage > 0);
  Require(file.materialChoice >= 1 && file.materialChoice <= engine::kOtherMaterial);
  if (file.materialChoice == engine::kOtherMaterial) Require(file.Bm > 0);
  for (const Secondary& secondary : file.secondaries)
    Require(secondary.voltage >= 0 && secondary.current >= 0);
  if (use == DesignFileUse::Cores) return;
  if (file.coreKind == CoreKind::Catalogue) Require(file.catalogueRow >= 1 && file.catalogueRow <= 193);
  if (file.coreKind == CoreKind::Window) Require(file.y > 0 && file.y1 > 0 && file.b > 0 && file.h > 0);
  if (file.coreKind == CoreKind::Ring) Require(file.d > 0 && file.D >= file.d && file.b > 0);
  if (file.placement) Require(file.coreKind != CoreKind::Ring);

  const FileDesign design = DesignOfFile(file);
  Require(std::isfinite(design.factors.requiredCoreProduct));
  if (!design.verdict.passes) return;
  Require(design.windings.size() == file.secondaries.size() + 1);
  for (const engine::ComputedWinding& winding : design.windings) Require(std::isfinite(winding.turns));
  Require(design.fill.has_value() == file.placement);
  if (design.fill) Require(std::isfinite(design.fill->totalFill));
  Require(ReportLines(ResultsOf(design)).size() ==
          design.windings.size() + (file.placement ? 9 : 7));
}

inline void CheckDesignFileInput(std::string_view text) {
  CheckParsed(text, DesignFileUse::Calc);
  CheckParsed(text, DesignFileUse::Cores);
}

}  // namespace fuzz
