#include "cli/cores_command.h"

#include <algorithm>
#include <ostream>

#include "cli/command_line.h"
#include "cli/design_file.h"
#include "cli/design_json.h"
#include "engine/catalogue.h"
#include "engine/core.h"
#include "engine/core_check.h"
#include "engine/cp866.h"
#include "engine/number_format.h"

namespace {

// Wide enough for the longest designation of the catalogue.
constexpr std::size_t kDesignationColumns = 14;

bool ShapeWanted(int row, CoreShapeFilter shape) {
  switch (shape) {
    case CoreShapeFilter::All:
      return true;
    case CoreShapeFilter::Window:
      return !engine::IsRingRow(row);
    case CoreShapeFilter::Ring:
      return engine::IsRingRow(row);
  }
  return false;
}

std::size_t CharacterCount(const std::string& utf8) {
  std::size_t count = 0;
  for (const char c : utf8)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  return count;
}

struct FaultWords {
  const char* json;  // the "fault" member of the JSON
  const char* text;  // appended to the line of the text listing
};

// By CoreFault: none, product, stack ratio.
constexpr FaultWords kFaultWords[] = {
    {"", ""},
    {"product", "  не проходит: мало произведение"},
    {"ratio", "  не проходит: y1/y больше 3"},
};

const FaultWords& WordsOf(CoreFault fault) { return kFaultWords[static_cast<int>(fault)]; }

std::string VerdictLine(const CoreVerdict& verdict) {
  std::string line = verdict.designation;
  const std::size_t shown = CharacterCount(line);
  if (shown < kDesignationColumns) line.append(kDesignationColumns - shown, ' ');
  line += cp866::ToUtf8(FormatFixed(verdict.coreProduct, 10, 2));
  line += cp866::ToUtf8(FormatFixed(verdict.requiredCoreProduct, 10, 2));
  return line + WordsOf(verdict.fault).text;
}

}  // namespace

std::vector<CoreVerdict> CheckCatalogueCores(const DesignFile& file, CoreShapeFilter shape) {
  // The electrical inputs and the product they need do not depend on the
  // core: like the design cycle after a rejected core, only the core changes.
  const engine::DesignFactors factors = FactorsOfFile(file);
  std::vector<CoreVerdict> verdicts;
  for (int row = 1; row <= engine::kLastCatalogueRow; ++row) {
    if (!ShapeWanted(row, shape)) continue;
    const engine::Core core = engine::CatalogueCore(row);
    const engine::CoreVerdict check = engine::CheckCore(core, factors.requiredCoreProduct);
    CoreVerdict verdict;
    verdict.row = row;
    verdict.designation = cp866::ToUtf8(engine::CoreDesignation(core));
    verdict.coreProduct = check.coreProduct;
    verdict.requiredCoreProduct = check.requiredCoreProduct;
    if (!check.passes)
      verdict.fault = check.fault == engine::CoreFault::StackRatio ? CoreFault::StackRatio : CoreFault::Product;
    verdicts.push_back(verdict);
  }
  std::stable_sort(verdicts.begin(), verdicts.end(),
                   [](const CoreVerdict& a, const CoreVerdict& b) {
                     return a.coreProduct < b.coreProduct;
                   });
  return verdicts;
}

int RunCores(const CoresOptions& options, std::istream* in, std::ostream& out, std::ostream& err) {
  const std::optional<DesignFile> file = LoadDesignFile(options.file, DesignFileUse::Cores, in, err);
  if (!file) return kExitBadInput;
  const std::vector<CoreVerdict> verdicts = CheckCatalogueCores(*file, options.shape);
  const bool anyPasses = std::any_of(verdicts.begin(), verdicts.end(), [](const CoreVerdict& v) {
    return v.fault == CoreFault::None;
  });

  if (options.json) {
    nlohmann::json cores = nlohmann::json::array();
    for (const CoreVerdict& verdict : verdicts) {
      if (verdict.fault != CoreFault::None && !options.all) continue;
      nlohmann::json core{{"core", verdict.designation},
                          {"row", verdict.row},
                          {"core_product_cm4", verdict.coreProduct},
                          {"required_core_product_cm4", verdict.requiredCoreProduct},
                          {"passes", verdict.fault == CoreFault::None}};
      if (verdict.fault != CoreFault::None) core["fault"] = WordsOf(verdict.fault).json;
      cores.push_back(core);
    }
    nlohmann::json inputs = InputsJson(*file, nullptr);
    inputs.erase("core");
    inputs.erase("placement");
    out << JsonText({{"inputs", inputs}, {"cores", cores}});
  } else {
    std::string text;
    for (const CoreVerdict& verdict : verdicts)
      if (verdict.fault == CoreFault::None || options.all) text += VerdictLine(verdict) + "\n";
    out << text;
  }
  return anyPasses ? kExitSuccess : kExitCoreRejected;
}
