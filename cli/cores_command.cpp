#include "cli/cores_command.h"

#include <algorithm>
#include <array>
#include <ostream>
#include <vector>

#include "cli/design_loading.h"
#include "cli/design_file.h"
#include "cli/design_json.h"
#include "engine/catalogue.h"
#include "engine/core.h"
#include "engine/cp866.h"
#include "engine/number_format.h"

namespace {

using engine::CoreShortfall;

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

// Why a core does not carry the design, as the text listing says it.
// The largest drop and rise as the command line wrote them: a printed figure
// would show nothing for 0 or a number below its last decimal.
std::string Reason(CoreShortfall shortfall, const CoresOptions& options) {
  switch (shortfall) {
    case CoreShortfall::None:
      return "проходит";
    case CoreShortfall::Product:
      return "не проходит: мало произведение";
    case CoreShortfall::Proportion:
      return "не проходит: y1/y больше 3";
    case CoreShortfall::Fill:
      return "не проходит: обмотки не помещаются";
    case CoreShortfall::Voltage:
      return "не проходит: витков для полной нагрузки нет";
    case CoreShortfall::Drop:
      return "не проходит: спад больше " + options.maxDropText + " %";
    case CoreShortfall::Heat:
      return "не проходит: перегрев больше " + options.maxRiseText + " К";
  }
  return {};
}

// A column of the text listing: its heading, and each value right-aligned
// to the column's end, at least one blank after the column before it.
struct Column {
  const char* heading;
  std::size_t width;
};

constexpr std::size_t kDesignationColumns = 14;  // the longest designation and a blank
constexpr std::array<Column, 7> kColumns{{
    {"Произв.,см4", 12},
    {"Нужно,см4", 11},
    {"Заполн.,%", 11},
    {"Спад,%", 8},
    {"Потери,Вт", 11},
    // Only with the steel's data: the core loss and the temperature rise.
    {"Сталь,Вт", 10},
    {"Перегрев,К", 12},
}};
constexpr std::size_t kColumnsWithoutSteel = 5;

// As many cells as columns shown.
std::string ListingLine(const std::string& designation, const std::vector<std::string>& cells) {
  std::string line = designation;
  std::size_t shown = CharacterCount(line);
  std::size_t end = kDesignationColumns;
  if (shown < end) {
    line.append(end - shown, ' ');
    shown = end;
  }
  for (std::size_t c = 0; c < cells.size(); ++c) {
    end += kColumns[c].width;
    const std::size_t size = CharacterCount(cells[c]);
    const std::size_t start = std::max(end > size ? end - size : 0, shown + 1);
    line.append(start - shown, ' ');
    line += cells[c];
    shown = start + size;
  }
  return line;
}

std::string Figure(const std::optional<double>& value, int decimals) {
  return value ? cp866::ToUtf8(engine::FormatFixed(*value, 0, decimals)) : "-";
}

// The heat figure of a design, nothing where it has none.
std::optional<double> HeatFigure(const engine::DesignOnCore& d,
                                 std::optional<double> engine::HeatFigures::*figure) {
  return d.verdict.passes && d.heat ? (*d.heat).*figure : std::nullopt;
}

std::string VerdictLine(const AdvisedCore& core, const CoresOptions& options, bool steel) {
  const engine::DesignOnCore& d = core.design;
  const bool worked = d.verdict.passes;
  const std::optional<double> loss =
      d.windingData ? std::optional(d.windingData->copperLossTotal) : std::nullopt;
  std::vector<std::string> cells{Figure(d.verdict.coreProduct, 2), Figure(d.verdict.requiredCoreProduct, 2),
                                 worked ? Figure(d.fillPercent, 1) : "-",
                                 worked ? Figure(d.largestDropPercent, 1) : "-",
                                 worked ? Figure(loss, 2) : "-"};
  if (steel) {
    cells.push_back(Figure(HeatFigure(d, &engine::HeatFigures::coreLoss), 2));
    cells.push_back(Figure(HeatFigure(d, &engine::HeatFigures::temperatureRise), 2));
  }
  std::string line = ListingLine(core.designation, cells);
  if (options.all) line += "  " + Reason(core.shortfall, options);
  return line;
}

nlohmann::json OrNull(const std::optional<double>& value) {
  return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
}

nlohmann::json CoreJson(const AdvisedCore& core) {
  const engine::DesignOnCore& d = core.design;
  const bool worked = d.verdict.passes;
  nlohmann::json json{{"core", core.designation},
                      {"row", core.row},
                      {"core_product_cm4", d.verdict.coreProduct},
                      {"required_core_product_cm4", d.verdict.requiredCoreProduct},
                      {"passes", core.shortfall == CoreShortfall::None}};
  // Figured only for a core that passes the core check.
  json["fill_percent"] = worked ? OrNull(d.fillPercent) : nullptr;
  json["fits"] = worked ? nlohmann::json(d.fits) : nullptr;
  json["largest_drop_percent"] = worked ? OrNull(d.largestDropPercent) : nullptr;
  json["copper_loss_w"] =
      worked && d.windingData ? nlohmann::json(d.windingData->copperLossTotal) : nullptr;
  // Null without the steel's data too; the surface and the heat transfer
  // show the balance copper + core loss = S·h·ΔT.
  json["core_loss_w"] = OrNull(HeatFigure(d, &engine::HeatFigures::coreLoss));
  json["surface_cm2"] = OrNull(HeatFigure(d, &engine::HeatFigures::surface));
  json["heat_transfer_w_m2k"] = OrNull(HeatFigure(d, &engine::HeatFigures::heatTransfer));
  json["temperature_rise_k"] = OrNull(HeatFigure(d, &engine::HeatFigures::temperatureRise));
  if (core.shortfall != CoreShortfall::None) json["fault"] = ShortfallWord(core.shortfall);
  return json;
}

}  // namespace

std::vector<AdvisedCore> AdviseCatalogueCores(const DesignFile& file, CoreShapeFilter shape,
                                              std::optional<double> maxDropPercent,
                                              std::optional<double> maxRise, bool fullLoad) {
  engine::DesignRequest request = RequestOfFile(file);
  request.fullLoadTurns = fullLoad;
  std::vector<AdvisedCore> cores;
  for (int row = 1; row <= engine::kLastCatalogueRow; ++row) {
    if (!ShapeWanted(row, shape)) continue;
    const bool read = file.catalogueCores.size() == std::size_t{engine::kLastCatalogueRow};
    const engine::Core core = read ? file.catalogueCores[row - 1] : engine::CatalogueCore(row);
    AdvisedCore advised;
    advised.row = row;
    advised.designation = cp866::ToUtf8(engine::CoreDesignation(core));
    // The range check worked the designs with the file's own turns.
    const bool checked = !fullLoad && file.catalogueDesigns.size() == std::size_t{engine::kLastCatalogueRow};
    advised.design = checked ? file.catalogueDesigns[row - 1] : engine::WorkDesignOnCore(core, request);
    advised.shortfall = engine::ShortfallOf(advised.design, maxDropPercent, maxRise);
    cores.push_back(std::move(advised));
  }
  std::stable_sort(cores.begin(), cores.end(), [](const AdvisedCore& a, const AdvisedCore& b) {
    return a.design.verdict.coreProduct < b.design.verdict.coreProduct;
  });
  return cores;
}

int RunCores(const CoresOptions& options, std::istream* in, std::ostream& out, std::ostream& err) {
  const std::optional<DesignFile> file = LoadDesignFile(options.file, DesignFileUse::Cores, in, err);
  if (!file) return kExitBadInput;
  const bool steel = file->steelLoss.has_value();
  if (options.maxRise && !steel) {
    err << "vitkomer: --max-rise без данных стали: перегрев дает ключ loss или grade файла проекта; "
           "см. vitkomer --help\n";
    return kExitBadInput;
  }
  const std::vector<AdvisedCore> cores =
      AdviseCatalogueCores(*file, options.shape, options.maxDropPercent, options.maxRise, options.fullLoad);
  const bool anyPasses = std::any_of(cores.begin(), cores.end(), [](const AdvisedCore& c) {
    return c.shortfall == CoreShortfall::None;
  });

  if (options.json) {
    nlohmann::json listed = nlohmann::json::array();
    for (const AdvisedCore& core : cores)
      if (core.shortfall == CoreShortfall::None || options.all) listed.push_back(CoreJson(core));
    nlohmann::json inputs = InputsJson(*file, nullptr);
    inputs.erase("core");
    nlohmann::json document{{"inputs", inputs}, {"cores", listed}};
    if (options.maxDropPercent) document["max_drop_percent"] = *options.maxDropPercent;
    if (options.maxRise) document["max_rise_k"] = *options.maxRise;
    if (options.fullLoad) document["full_load"] = true;
    out << JsonText(document);
  } else {
    std::string text;
    if (anyPasses || options.all) {
      std::vector<std::string> headings;
      for (std::size_t c = 0; c < (steel ? kColumns.size() : kColumnsWithoutSteel); ++c)
        headings.emplace_back(kColumns[c].heading);
      text += ListingLine("Сердечник", headings) + (options.all ? "  Итог" : "") + "\n";
    }
    for (const AdvisedCore& core : cores)
      if (core.shortfall == CoreShortfall::None || options.all)
        text += VerdictLine(core, options, steel) + "\n";
    out << text;
  }
  if (anyPasses) return kExitSuccess;
  err << "vitkomer: ни один сердечник каталога не подходит для этих обмоток\n";
  return kExitCoreRejected;
}
