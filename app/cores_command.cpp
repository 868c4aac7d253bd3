/*
 * Checks the cores of the catalogue against the electrical inputs of one design file and lists
 * them by increasing core product. RunCores loads the file, CheckCatalogueCores puts each wanted
 * row through the shared design state and records a verdict, and the verdicts are then printed as
 * JSON or as aligned text lines. The design state is overwritten row by row, so whatever a verdict
 * needs is copied out before the next core is loaded.
 */
#include "app/cores_command.h"

#include <algorithm>
#include <ostream>

#include "app/command_line.h"
#include "app/design_file.h"
#include "app/design_json.h"
#include "app/design_state.h"
#include "catalogue/catalogue.h"
#include "console/cp866.h"
#include "catalogue/core_geometry.h"
#include "design/core_check.h"
#include "report/number_format.h"
#include "report/result_screens.h"

namespace {

// Divides the catalogue in two: rows below 153 count as cores with a window, rows from 153 on as
// rings. It has to move if rows are inserted before the rings.
constexpr int kFirstRingRow = 153;
// Wide enough for the longest designation of the catalogue.
constexpr std::size_t kDesignationColumns = 14;

bool ShapeWanted(int row, CoreShapeFilter shape) {
  switch (shape) {
    case CoreShapeFilter::All:
      return true;
    case CoreShapeFilter::Window:
      return row < kFirstRingRow;
    case CoreShapeFilter::Ring:
      return row >= kFirstRingRow;
  }
  return false;
}

// Counts characters, not bytes, by skipping UTF-8 continuation bytes (10xxxxxx). The letter Ш
// takes two bytes, 0xD0 0xA8, and counts as one, so Cyrillic designations still line up.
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

// The enum value is the index into the table, so the order of kFaultWords must follow the order of
// CoreFault.
const FaultWords& WordsOf(CoreFault fault) { return kFaultWords[static_cast<int>(fault)]; }

std::string VerdictLine(const CoreVerdict& verdict) {
  std::string line = verdict.designation;
  const std::size_t shown = CharacterCount(line);
  // A designation of 9 characters gets 5 spaces. The test also keeps the unsigned subtraction from
  // wrapping round when a designation is longer than the column.
  if (shown < kDesignationColumns) line.append(kDesignationColumns - shown, ' ');
  line += cp866::ToUtf8(FormatFixed(verdict.coreProduct, 10, 2));
  line += cp866::ToUtf8(FormatFixed(verdict.requiredCoreProduct, 10, 2));
  return line + WordsOf(verdict.fault).text;
}

}  // namespace

std::vector<CoreVerdict> CheckCatalogueCores(const DesignFile& file, CoreShapeFilter shape) {
  // Works on a copy, so the caller's file keeps its own core and placement inputs for the JSON
  // output.
  DesignFile design = file;
  design.coreKind = CoreKind::Catalogue;
  design.placement = false;
  std::vector<CoreVerdict> verdicts;
  bool designed = false;
  // Starts at 1 because row 0 is no core: elsewhere a catalogue row of 0 goes with a custom core.
  for (int row = 1; row < static_cast<int>(coreCatalogue.size()); ++row) {
    if (!ShapeWanted(row, shape)) continue;
    design.catalogueRow = row;
    // The electrical inputs and the product they need do not depend on the
    // core: like the design cycle after a rejected core, only the core changes.
    if (designed) {
      LoadCore(design);
    } else {
      LoadDesignUpToCoreCheck(design);
      designed = true;
    }
    CoreVerdict verdict;
    verdict.row = row;
    verdict.designation = cp866::ToUtf8(CoreDesignation());
    verdict.coreProduct = static_cast<double>(CoreProduct());
    verdict.requiredCoreProduct = designState.requiredCoreProduct;
    // The fault is set only for a rejected core. A core that is too thick in the stack is reported
    // as StackRatio even if its product is also too small, and a ring is never asked for its stack
    // ratio.
    if (!CorePasses())
      verdict.fault = designState.coreShape != kRingShape && StackTooThick() ? CoreFault::StackRatio
                                                                    : CoreFault::Product;
    verdicts.push_back(verdict);
  }
  // The sort is stable, so cores with equal products stay in catalogue order.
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
  // Looks at every verdict, printed or not, so the exit code does not depend on options.all. With
  // no verdicts it is false and the command ends with kExitCoreRejected.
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
    nlohmann::json inputs = InputsJson(*file);
    // The file's own core and placement inputs played no part in the check, so they are not
    // reported as inputs of it.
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
