#include "cli/cores_command.h"

#include <algorithm>
#include <array>
#include <ostream>
#include <vector>

#include "cli/design_loading.h"
#include "base/design_file.h"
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

std::size_t CharacterCount(std::string_view utf8) {
  std::size_t count = 0;
  for (const char c : utf8)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  return count;
}

// Why a core does not carry the design, as the text listing says it, after
// the line. The largest drop and rise as the command line wrote them: a
// printed figure would show nothing for 0 or a number below its last decimal.
void AppendReason(std::string& line, CoreShortfall shortfall, const CoresOptions& options) {
  switch (shortfall) {
    case CoreShortfall::None:
      line += "проходит";
      return;
    case CoreShortfall::Product:
      line += "не проходит: мало произведение";
      return;
    case CoreShortfall::Proportion:
      line += "не проходит: y1/y больше 3";
      return;
    case CoreShortfall::Fill:
      line += "не проходит: обмотки не помещаются";
      return;
    case CoreShortfall::Voltage:
      line += "не проходит: витков для полной нагрузки нет";
      return;
    case CoreShortfall::Drop:
      line.append("не проходит: спад больше ").append(options.maxDropText).append(" %");
      return;
    case CoreShortfall::Heat:
      line.append("не проходит: перегрев больше ").append(options.maxRiseText).append(" К");
      return;
  }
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

// A line of the text listing being written: the designation, then each
// cell right-aligned to its column's end.
class ListingLine {
 public:
  ListingLine(std::string& text, std::string_view designation) : text_(text) {
    text_ += designation;
    const std::size_t shown = CharacterCount(designation);
    if (shown < end_) text_.append(end_ - shown, ' ');
    shown_ = std::max(shown, end_);
  }
  // The next column's cell, UTF-8.
  void Cell(std::string_view cell) {
    end_ += kColumns[column_++].width;
    const std::size_t size = CharacterCount(cell);
    const std::size_t start = std::max(end_ > size ? end_ - size : 0, shown_ + 1);
    text_.append(start - shown_, ' ');
    text_ += cell;
    shown_ = start + size;
  }
  // A figure to its decimals, "-" where there is none. Its text is ASCII,
  // the same in CP866 and UTF-8.
  void Figure(const std::optional<double>& value, int decimals) {
    if (value)
      Cell(engine::FormatFixed(*value, 0, decimals));
    else
      Cell("-");
  }

 private:
  std::string& text_;
  std::size_t end_ = kDesignationColumns;
  std::size_t shown_ = 0;
  std::size_t column_ = 0;
};

// The heat figure of a design, nothing where it has none.
std::optional<double> HeatFigure(const engine::DesignOnCore& d,
                                 std::optional<double> engine::HeatFigures::*figure) {
  return d.verdict.passes && d.heat ? (*d.heat).*figure : std::nullopt;
}

// A core of the listing by its row; its design is kept with the others'.
struct ListedCore {
  int row = 0;
  CoreShortfall shortfall = CoreShortfall::None;
};

// The designs on rows 1..193, a core of a shape not asked for left unworked,
// and the cores of the shapes asked for, sorted by core product (catalogue
// order on ties).
struct Listing {
  std::vector<engine::DesignOnCore> designs;
  std::vector<ListedCore> cores;
  const engine::DesignOnCore& DesignOf(const ListedCore& core) const {
    return designs[static_cast<std::size_t>(core.row - 1)];
  }
};

void AppendVerdictLine(std::string& text, const Listing& listing, const ListedCore& core,
                       const CoresOptions& options, bool steel) {
  const engine::DesignOnCore& d = listing.DesignOf(core);
  const bool worked = d.verdict.passes;
  const std::optional<double> loss =
      d.windingData ? std::optional(d.windingData->copperLossTotal) : std::nullopt;
  ListingLine line(text, DesignationOfCatalogueRow(core.row));
  line.Figure(d.verdict.coreProduct, 2);
  line.Figure(d.verdict.requiredCoreProduct, 2);
  line.Figure(worked ? d.fillPercent : std::nullopt, 1);
  line.Figure(worked ? d.largestDropPercent : std::nullopt, 1);
  line.Figure(worked ? loss : std::nullopt, 2);
  if (steel) {
    line.Figure(HeatFigure(d, &engine::HeatFigures::coreLoss), 2);
    line.Figure(HeatFigure(d, &engine::HeatFigures::temperatureRise), 2);
  }
  if (options.all) {
    text += "  ";
    AppendReason(text, core.shortfall, options);
  }
  text += '\n';
}

nlohmann::json OrNull(const std::optional<double>& value) {
  return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
}

nlohmann::json CoreJson(const Listing& listing, const ListedCore& core) {
  const engine::DesignOnCore& d = listing.DesignOf(core);
  const bool worked = d.verdict.passes;
  nlohmann::json json{{"core", DesignationOfCatalogueRow(core.row)},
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
  // Sized for a rise, each core has a current density of its own.
  if (d.factors.sizedForRise) {
    json["current_density_a_mm2"] = d.factors.currentDensity;
    json["current_density_bound"] = DensityBoundJson(d.factors.densityBound);
  }
  if (core.shortfall != CoreShortfall::None) json["fault"] = ShortfallWord(core.shortfall);
  return json;
}

// checked: the designs of rows 1..193 the range check worked with the
// file's own turns, or none.
Listing ListCores(const DesignFile& file, std::vector<engine::DesignOnCore> checked, CoreShapeFilter shape,
                  std::optional<double> maxDropPercent, std::optional<double> maxRise, bool fullLoad) {
  Listing listing;
  if (!fullLoad && checked.size() == std::size_t{engine::kLastCatalogueRow}) {
    listing.designs = std::move(checked);
  } else {
    engine::DesignRequest request = RequestOfFile(file);
    request.fullLoadTurns = fullLoad;
    const engine::DesignFactors factors = engine::ComputeDesignFactors(engine::DesignInputsOf(request));
    listing.designs.reserve(engine::kLastCatalogueRow);
    for (int row = 1; row <= engine::kLastCatalogueRow; ++row)
      listing.designs.push_back(ShapeWanted(row, shape)
                                    ? engine::WorkDesignOnCore(engine::CatalogueCore(row), request, factors)
                                    : engine::DesignOnCore());
  }
  for (int row = 1; row <= engine::kLastCatalogueRow; ++row)
    if (ShapeWanted(row, shape)) listing.cores.push_back({row, CoreShortfall::None});
  std::stable_sort(listing.cores.begin(), listing.cores.end(), [&listing](const ListedCore& a, const ListedCore& b) {
    return listing.DesignOf(a).verdict.coreProduct < listing.DesignOf(b).verdict.coreProduct;
  });
  for (ListedCore& core : listing.cores)
    core.shortfall = engine::ShortfallOf(listing.DesignOf(core), maxDropPercent, maxRise);
  return listing;
}

}  // namespace

std::vector<AdvisedCore> AdviseCatalogueCores(const DesignFile& file, CoreShapeFilter shape,
                                              std::optional<double> maxDropPercent,
                                              std::optional<double> maxRise, bool fullLoad) {
  Listing listing = ListCores(file, {}, shape, maxDropPercent, maxRise, fullLoad);
  std::vector<AdvisedCore> cores;
  cores.reserve(listing.cores.size());
  for (const ListedCore& core : listing.cores)
    cores.push_back({core.row, DesignationOfCatalogueRow(core.row),
                     std::move(listing.designs[static_cast<std::size_t>(core.row - 1)]), core.shortfall});
  return cores;
}

int RunCores(const CoresOptions& options, std::istream* in, std::ostream& out, std::ostream& err) {
  std::optional<DesignFile> file = LoadDesignFile(options.file, DesignFileUse::Cores, in, err);
  if (!file) return kExitBadInput;
  CheckedFigures checkedFigures;
  if (!CheckFigures(options.file, *file, DesignFileUse::Cores, checkedFigures, err)) return kExitBadInput;
  const bool steel = file->steelLoss.has_value();
  const std::vector<std::string> warnings = DesignWarnings(*file);
  if (options.maxRise && !steel) {
    err << "vitkomer: --max-rise без данных стали: перегрев дает ключ loss или grade файла проекта; "
           "см. vitkomer --help\n";
    return kExitBadInput;
  }
  TellWarnings(warnings, err);
  // The checked designs move into the listing.
  std::vector<engine::DesignOnCore> checked;
  if (!options.fullLoad) checked = std::move(checkedFigures.catalogue);
  const Listing listing = ListCores(*file, std::move(checked), options.shape, options.maxDropPercent,
                                    options.maxRise, options.fullLoad);
  const std::vector<ListedCore>& cores = listing.cores;
  const bool anyPasses = std::any_of(cores.begin(), cores.end(), [](const ListedCore& c) {
    return c.shortfall == CoreShortfall::None;
  });

  if (options.json) {
    nlohmann::json listed = nlohmann::json::array();
    for (const ListedCore& core : cores)
      if (core.shortfall == CoreShortfall::None || options.all) listed.push_back(CoreJson(listing, core));
    nlohmann::json inputs = InputsJson(*file, nullptr);
    inputs.erase("core");
    nlohmann::json document{{"inputs", inputs}, {"cores", listed}};
    if (options.maxDropPercent) document["max_drop_percent"] = *options.maxDropPercent;
    if (options.maxRise) document["max_rise_k"] = *options.maxRise;
    if (options.fullLoad) document["full_load"] = true;
    if (!warnings.empty()) document["warnings"] = warnings;
    out << JsonText(document);
  } else {
    // A line is about a hundred bytes in UTF-8, the longest reason included.
    constexpr std::size_t kLineBytes = 160;
    std::string text;
    text.reserve((cores.size() + 1) * kLineBytes);
    if (anyPasses || options.all) {
      ListingLine headings(text, "Сердечник");
      for (std::size_t c = 0; c < (steel ? kColumns.size() : kColumnsWithoutSteel); ++c)
        headings.Cell(kColumns[c].heading);
      text += options.all ? "  Итог\n" : "\n";
    }
    for (const ListedCore& core : cores)
      if (core.shortfall == CoreShortfall::None || options.all) AppendVerdictLine(text, listing, core, options, steel);
    out << text;
  }
  if (anyPasses) return kExitSuccess;
  err << "vitkomer: ни один сердечник каталога не подходит для этих обмоток\n";
  return kExitCoreRejected;
}
