/*
 * Turns a design record into the lines of a design file, building the whole list in memory and
 * returning it. The core comes first, then the material, the supply, the secondaries and the
 * optional inputs. Lines that depend on a choice, such as the diode drop, appear just when that
 * choice applies.
 */
#include "base/design_file_writer.h"

#include <charconv>
#include <initializer_list>
#include <system_error>

#include "engine/core.h"
#include "engine/cp866.h"
#include "engine/design.h"
#include "engine/placement.h"
#include "engine/steels.h"

namespace {

// The shortest plain decimal text that reads back as the same double, as
// the design file takes numbers: digits and one point, no exponent.
std::string NumberText(double value) {
  // Fixed notation spells out every zero: 1e300 takes 301 digits and the smallest doubles over 320
  // characters, so 400 holds any finite value.
  char text[400];
  const auto [end, error] =
      std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
  if (error != std::errc()) return "0";
  return std::string(text, end);
}

std::string Numbers(std::initializer_list<double> values) {
  std::string text;
  for (const double value : values) text += (text.empty() ? "" : " ") + NumberText(value);
  return text;
}

}  // namespace

std::vector<std::string> DesignFileLines(const DesignFile& file) {
  std::vector<std::string> lines{"# " + cp866::ToUtf8(engine::CoreDesignation(CoreOfFile(file)))};
  // The record keeps its texts in CP866 while the lines are UTF-8.
  const std::string type = cp866::ToUtf8(file.customCoreType);
  switch (file.coreKind) {
    case CoreKind::Catalogue:
      lines.push_back("core = " + DesignationOfCatalogueRow(file.catalogueRow));
      break;
    case CoreKind::Window:
      lines.push_back("window = " + type + " " + Numbers({file.y, file.y1, file.b, file.h}));
      break;
    case CoreKind::Ring:
      lines.push_back("ring = " + type + " " + Numbers({file.d, file.D, file.b}));
      break;
  }
  if (file.materialChoice == engine::kOtherMaterial) {
    lines.push_back("bm = " + NumberText(file.Bm));
  } else {
    lines.push_back("steel = " + SteelName(file.materialChoice));
  }
  lines.push_back("frequency = " + NumberText(file.frequency));
  lines.push_back("lamination = " + NumberText(file.laminationThickness));
  lines.push_back("primary = " + NumberText(file.primaryVoltage));
  // One diode drop serves all the rectifiers, so the loop just notes that there is one and a
  // single line follows it.
  bool rectifiers = false;
  for (const engine::Secondary& secondary : file.secondaries) {
    if (!secondary.dc) {
      lines.push_back("secondary = " + Numbers({secondary.voltage, secondary.current}));
      continue;
    }
    rectifiers = true;
    // A bridge at 12 V and 2 A without a capacitor gives "secondary = 12 2 bridge 0": the
    // capacitance is written even when it is 0.
    lines.push_back("secondary = " + Numbers({secondary.dc->voltage, secondary.dc->current}) + " " +
                    std::string(CircuitKeyword(secondary.dc->circuit)) + " " + NumberText(secondary.dc->capacitance));
  }
  if (rectifiers) lines.push_back("diode = " + NumberText(file.diodeDrop));
  if (file.placement) {
    lines.push_back("bobbin = " + NumberText(file.bobbinThickness));
    // An empty list means the diameters are left to the prompts' offers, so it gets no line.
    if (!file.realWireDiameters.empty()) {
      std::string wires;
      for (const double d : file.realWireDiameters)
        wires += (wires.empty() ? "" : " ") + NumberText(d);
      lines.push_back("wire = " + wires);
    }
    lines.push_back("layer = " + NumberText(file.layerInsulation));
    lines.push_back("insulation = " + NumberText(file.windingInsulation));
    // An absent key reads back as its first offer, so that grade needs no line.
    if (file.enamelGrade != engine::kStartEnamelGrade) lines.push_back("enamel = " + std::to_string(file.enamelGrade));
  }
  if (file.leads != engine::kStartLeadLength) lines.push_back("leads = " + NumberText(file.leads));
  return lines;
}
