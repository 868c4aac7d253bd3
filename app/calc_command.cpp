/*
 * Carries out one calculation from a design file and turns its outcome into text or JSON on out
 * and an exit code. RunCalc fills the shared design state as far as the core check; a rejected
 * core ends the run with the fault text, while an accepted one is completed, optionally written to
 * a report file and then printed. The steps hand their values on through the design state and the
 * console screen, not through return values, so their order matters.
 */
#include "app/calc_command.h"

#include <cerrno>
#include <ostream>

#include "app/command_line.h"
#include "app/design_json.h"
#include "app/design_state.h"
#include "app/winding_json.h"
#include "console/console.h"
#include "console/cp866.h"
#include "console/text_file.h"
#include "catalogue/core_geometry.h"
#include "design/core_check.h"
#include "design/core_fault_screens.h"
#include "placement/winding_table.h"
#include "report/report_file.h"
#include "report/result_screens.h"

namespace {

// A row of the screen inside the frame, trimmed, in UTF-8.
std::string TextInsideFrame(int row) {
  std::string text;
  // Column 1 and the last column are left out because the frame occupies them; the characters are
  // still CP866 here and are converted only after trimming.
  for (int column = 2; column < console::kColumns; ++column)
    text.push_back(static_cast<char>(console::TheScreen().At(column, row).ch));
  const std::size_t first = text.find_first_not_of(' ');
  // A blank row gives an empty string; without this return, substr would be called with npos and
  // throw.
  if (first == std::string::npos) return {};
  return cp866::ToUtf8(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// The UTF-8 name in CP866, or nothing when it has a character CP866 lacks.
std::optional<std::string> Cp866Name(const std::string& utf8) {
  const std::string name = cp866::FromUtf8(utf8);
  // The round trip detects any loss: if converting back does not give the same bytes, some
  // character had no CP866 equivalent.
  if (cp866::ToUtf8(name) != utf8) return std::nullopt;
  return name;
}

// Refuses to replace an existing file unless asked to, then writes the
// report the way the save question does.
int WriteReportFile(const CalcOptions& options, std::ostream& err) {
  // options.report must hold a value here; RunCalc calls this only after testing it.
  const std::string& utf8Name = *options.report;
  const std::optional<std::string> name = Cp866Name(utf8Name);
  if (!name) {
    err << "vitkomer: имя файла отчета «" << utf8Name << "» не записать в CP866\n";
    return kExitWriteFailed;
  }
  int error =
      WriteReport(*name, options.force ? console::IfExists::Replace : console::IfExists::Refuse);
  // Taken before the write or while it lasted: --force is offered only for
  // what it can replace, and anything else is refused for its real cause.
  if (error == EEXIST && !options.force) {
    // A result of 0 means the file could be replaced, so --force is suggested. Any other value
    // takes the place of EEXIST and is reported below as the cause.
    error = console::ReplaceRefusal(*name);
    if (error == 0) {
      err << "vitkomer: файл «" << utf8Name << "» уже существует; --force заменит его\n";
      return kExitWriteFailed;
    }
  }
  if (error != 0) {
    err << "vitkomer: не удалось записать файл отчета «" << utf8Name
        << "»: " << cp866::ToUtf8(WriteFailureCause(error)) << "\n";
    return kExitWriteFailed;
  }
  return kExitSuccess;
}

}  // namespace

// The fault screens only draw, so the matching one is drawn into the console screen and its text
// is read back from rows 2 and 3. The previous screen contents are lost.
std::vector<std::string> CoreFaultRows() {
  if (designState.coreShape == kRingShape) {
    ShowRingCoreFault();
  } else {
    ShowWindowCoreFault();
  }
  return {TextInsideFrame(2), TextInsideFrame(3)};
}

int RunCalc(const CalcOptions& options, std::istream* in, std::ostream& out, std::ostream& err) {
  const std::optional<DesignFile> file = LoadDesignFile(options.file, DesignFileUse::Calc, in, err);
  if (!file) return kExitBadInput;
  LoadDesignUpToCoreCheck(*file);

  if (!CorePasses()) {
    const std::vector<std::string> rows = CoreFaultRows();
    if (options.json) {
      nlohmann::json document{{"inputs", InputsJson(*file)},
                              {"core", cp866::ToUtf8(CoreDesignation())},
                              {"passes", false},
                              {"core_product_cm4", static_cast<double>(CoreProduct())},
                              {"required_core_product_cm4", designState.requiredCoreProduct},
                              {"fault", rows}};
      out << JsonText(document);
    } else {
      for (const std::string& row : rows) out << row << "\n";
    }
    return kExitCoreRejected;
  }

  CompleteDesign(*file);
  // The report comes before any output, so a failed write returns its own exit code with nothing
  // printed to out.
  if (options.report) {
    const int written = WriteReportFile(options, err);
    if (written != kExitSuccess) return written;
  }
  if (options.json) {
    nlohmann::json document = ResultsJson();
    // Taken after CompleteDesign, because InputsJson reports the wire diameters held in the design
    // state once the placement check has run.
    document["inputs"] = InputsJson(*file);
    AddWindingDataJson(document);
    out << JsonText(document);
  } else {
    for (const std::string& line : ReportLines()) out << cp866::ToUtf8(line) << "\n";
    if (options.windings) {
      out << "\n";
      for (const std::string& line : WindingTableLines()) out << cp866::ToUtf8(line) << "\n";
    }
  }
  return kExitSuccess;
}
