#include "app/design_files.h"

#include <string>
#include <string_view>

#include "base/design_file_writer.h"
#include "cli/printable_figures.h"
#include "screens/design/design_record.h"
#include "engine/catalogue.h"
#include "engine/core.h"
#include "engine/cp866.h"
#include "screens/report/report_file.h"

// Reads the file alone and not the design state, so it may be called before or after
// TakeDesignFile.
CycleOffers OffersOfDesignFile(const DesignFile& file) {
  const engine::Core core = CoreOfFile(file);
  CycleOffers offers;
  offers.shape = core.shape;
  offers.catalogueRow = core.custom ? 0 : core.catalogueRow;
  offers.customCore = core.custom;
  offers.customCoreType = core.customType;
  offers.material = file.materialChoice;
  offers.realWireDiameters = file.realWireDiameters;
  return offers;
}

namespace {

// The reader's message in the screen's code page, which has no guillemets.
std::string ScreenText(std::string utf8) {
  // Each pass replaces one mark and searches again from the start; the loop ends because the
  // replacement contains neither mark.
  for (const std::string_view mark : {"«", "»"})
    for (std::size_t at; (at = utf8.find(mark)) != std::string::npos;) utf8.replace(at, mark.size(), "\"");
  return cp866::FromUtf8(utf8);
}

}  // namespace

// The prompts keep each value in its range, but values together may make a
// figure the file's reader refuses, and a value typed may be longer as an
// offer than its field: such a file is not written, as vitkomer FILE would
// refuse it, and the box says why.
bool SaveCurrentDesignFile() {
  const std::vector<std::string> lines = DesignFileLines(DesignFileOfCurrentDesign());
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  const DesignFileResult readBack = ParseDesignFile(text, DesignFileUse::Screens);
  std::optional<DesignFileError> fault;
  if (!readBack.file) {
    fault = readBack.error;
  } else {
    fault = FiguresFault(*readBack.file, DesignFileUse::Screens);
  }
  if (fault) {
    ShowDesignFileRefused(ScreenText(fault->message));
    return false;
  }
  return SaveDesignFile(lines);
}
