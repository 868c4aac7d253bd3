/*
 * Finds how much load the core of a design file can carry and prints it as text or JSON.
 * RunCapacity loads and checks the file, turns it into a core and a request whose secondary
 * currents count as shares, and passes both to the search with what the check has already worked
 * out. The search answers with a list of limits and the index of the one that decides. Both
 * outputs read the capacity from that entry, and its load factor also chooses the exit code.
 */
#include "cli/capacity_command.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "cli/design_loading.h"
#include "base/design_file.h"
#include "cli/design_json.h"
#include "base/processors.h"
#include "engine/capacity.h"
#include "engine/core.h"
#include "engine/cp866.h"
#include "engine/number_format.h"

namespace {

using engine::CoreShortfall;
using engine::LoadLimit;

// Words of the JSON output; the text listing takes its phrases from LimitPhrase instead.
const char* LimitWord(LoadLimit limit) {
  switch (limit) {
    case LoadLimit::Core:
      return "core";
    case LoadLimit::Fill:
      return "fill";
    case LoadLimit::Drop:
      return "drop";
    case LoadLimit::Heat:
      return "heat";
  }
  return "";
}

std::string Utf8(const std::string& cp866Text) { return cp866::ToUtf8(cp866Text); }

// As the command line wrote them: a printed figure would show nothing for 0
// or a number below its last decimal.
std::string DropText(const CapacityOptions& options) { return options.maxDropText + " %"; }
std::string RiseText(const CapacityOptions& options) { return options.maxRiseText + " К"; }

// What a limit checks; each row of the listing holds the ones above it too,
// so the rows after the first begin with "и".
std::string LimitPhrase(LoadLimit limit, bool ring, const CapacityOptions& options) {
  switch (limit) {
    case LoadLimit::Core:
      return "проверка сердечника";
    case LoadLimit::Fill:
      return ring ? "заполнение отверстия" : "заполнение окна";
    case LoadLimit::Drop:
      return "спад до " + DropText(options);
    case LoadLimit::Heat:
      return "перегрев до " + RiseText(options);
  }
  return {};
}

// Finishes the sentence printed when the deciding load is 0. None has no reason to tell and gives
// an empty string.
std::string WhyNoLoad(CoreShortfall shortfall, const CapacityOptions& options) {
  switch (shortfall) {
    case CoreShortfall::Product:
      return "нет сечения";
    case CoreShortfall::Proportion:
      return "y1/y больше 3";
    case CoreShortfall::Fill:
      return "обмотки не помещаются";
    case CoreShortfall::Voltage:
      return "витков для полной нагрузки нет";
    case CoreShortfall::Drop:
      return "спад больше " + DropText(options);
    case CoreShortfall::Heat:
      return "перегрев больше " + RiseText(options);
    case CoreShortfall::None:
      break;
  }
  return {};
}

// A limit's figures are cut at their last decimal, never rounded up: a
// file of the currents printed, or a load of the power printed, passes the
// limit as the one found does.
std::string LimitFigure(double value, int decimals) { return Utf8(engine::FormatFixedTowardZero(value, 0, decimals)); }

// The load factor to four significant digits, more decimals for small ones.
std::string LoadText(double load) {
  if (load <= 0) return "0";
  // The power of ten sets the decimals: 0.83725 lies at -1, giving 3 + 1 = 4 decimals and 0.8372;
  // 12.345 lies at 1, giving 2 decimals and 12.34. Loads of 1000 and above get none, tiny ones at
  // most 10. Zero has returned already, as log10 has no finite value there.
  const int decimals = std::clamp(3 - static_cast<int>(std::floor(std::log10(load))), 0, 10);
  return LimitFigure(load, decimals);
}

// A stretch of loads in VA, from and to: three significant digits, one
// decimal at least, and as many more as show that it is a stretch, where
// those would write both ends alike.
std::string StretchText(const engine::LoadInterval& stretch) {
  constexpr int kMostDecimals = 17;
  const auto decimalsOf = [](double power) {
    // For 0.05 the floor of log10 is -2, so 4 decimals; for 123.4 it is 2, and the lower bound
    // lifts 0 to 1.
    return power > 0 ? std::clamp(2 - static_cast<int>(std::floor(std::log10(power))), 1, 10) : 1;
  };
  int fromDecimals = decimalsOf(stretch.from);
  int toDecimals = decimalsOf(stretch.to);
  std::string from = Utf8(engine::FormatFixed(stretch.from, 0, fromDecimals));
  std::string to = Utf8(engine::FormatFixed(stretch.to, 0, toDecimals));
  // 120.01 and 120.04 both print as 120.0 at one decimal; the loop starts at two, where they
  // differ, and stops. Both ends then have the same number of decimals. Ends that agree even at
  // the last step are printed alike.
  for (int decimals = std::max(fromDecimals, toDecimals) + 1; from == to && decimals <= kMostDecimals; ++decimals) {
    from = Utf8(engine::FormatFixed(stretch.from, 0, decimals));
    to = Utf8(engine::FormatFixed(stretch.to, 0, decimals));
  }
  return "от " + from + " до " + to + " ВА";
}

// Pads by bytes, which equal columns for the figures it is given. A text as wide as the column or
// wider still gets one space, so that neighbours do not run together.
std::string Right(const std::string& text, std::size_t width) {
  return text.size() >= width ? " " + text : std::string(width - text.size(), ' ') + text;
}

// Counts characters by leaving out UTF-8 continuation bytes (10xxxxxx), since a Cyrillic letter
// takes two bytes and size() would pad too little. "и заполнение окна" has 17 characters and gets
// 7 spaces in a column of 24.
std::string Left(const std::string& utf8, std::size_t width) {
  std::size_t shown = 0;
  for (const char c : utf8)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++shown;
  return shown >= width ? utf8 + " " : utf8 + std::string(width - shown, ' ');
}

// Wide enough for "и заполнение отверстия", 22 characters, with two spaces after it.
constexpr std::size_t kNameColumns = 24;

std::string Text(const engine::Core& core, const engine::Capacity& capacity, const CapacityOptions& options,
                 std::optional<double> largestCurrent) {
  std::string text = "Сердечник: " + Utf8(engine::CoreDesignation(core)) + "\n";
  // The figure columns below are 13, 14 and 15 wide, the lengths of these titles counting the two
  // spaces before the second and third.
  text += Left("Предел", kNameColumns) + "Доля нагрузки  Мощность, ВА  Сплошь до, ВА  Токи вторичных, А\n";
  const bool ring = engine::IsRing(core);
  for (const engine::LimitLoad& limit : capacity.limits) {
    std::string currents;
    for (const double current : limit.currents) currents += " " + LimitFigure(current, 3);
    const std::string phrase = LimitPhrase(limit.limit, ring, options);
    // The row without "и" is told by its kind, the core check, and not by its place in the list.
    text += Left(limit.limit == LoadLimit::Core ? phrase : "и " + phrase, kNameColumns) +
            Right(LoadText(limit.loadFactor), 13) + Right(LimitFigure(limit.power, 2), 14) +
            Right(LimitFigure(limit.continuousPower, 2), 15) + " " + currents + "\n";
    // Where a load below the largest fails, in one line.
    std::string failing;
    for (const engine::LoadInterval& stretch : limit.failingPower)
      failing += std::string(failing.empty() ? "  не проходит " : ", ") + StretchText(stretch);
    if (!failing.empty()) text += failing + "\n";
  }
  // limitedBy is an index into limits, so the list must not be empty.
  const engine::LimitLoad& least = capacity.limits[capacity.limitedBy];
  // With no load there is no power or heat to tell, so the reason closes the text.
  if (least.loadFactor == 0)
    return text + "Сердечник не отдает мощности ни при какой нагрузке: " +
           WhyNoLoad(capacity.shortfall, options) + ".\n";
  if (capacity.stoppedByCurrent) {
    // The search ended at the current bound and not at a limit, so largestCurrent must hold a
    // value whenever stoppedByCurrent is set.
    text += "Наибольшая мощность " + LimitFigure(least.power, 2) +
            " ВА; ее ограничивает ток вторичной обмотки: " + Utf8(engine::FormatReal(*largestCurrent)) +
            " А,\nнаибольший ток файла проекта (дальше поиск не идет).\n";
  } else {
    text += "Наибольшая мощность " + LimitFigure(least.power, 2) +
            " ВА; ее ограничивает " + LimitPhrase(least.limit, ring, options) + ".\n";
  }
  // With the steel's data, how hot the core runs at it.
  if (least.heat && least.heat->temperatureRise && least.heat->coreLoss) {
    text += "При ней потери в стали " + Utf8(engine::FormatFixed(*least.heat->coreLoss, 0, 2)) + " Вт, перегрев " +
            Utf8(engine::FormatFixed(*least.heat->temperatureRise, 0, 2)) + " К.\n";
  }
  return text;
}

// A heat figure of a limit's design, null where it has none.
nlohmann::json HeatFigure(const engine::LimitLoad& limit, std::optional<double> engine::HeatFigures::*figure) {
  // The member pointer picks the figure, so one function serves both loss and rise; a limit
  // without heat and a heat without that figure give the same null.
  const std::optional<double> value = limit.heat ? (*limit.heat).*figure : std::nullopt;
  return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
}

nlohmann::json Json(const DesignFile& file, const engine::Core& core, const engine::Capacity& capacity,
                    const CapacityOptions& options, std::optional<double> largestCurrent) {
  nlohmann::json limits = nlohmann::json::array();
  for (const engine::LimitLoad& limit : capacity.limits)
  {
    nlohmann::json passing = nlohmann::json::array();
    // Two numbers in braces make a JSON array, so each stretch becomes [from, to].
    for (const engine::LoadInterval& stretch : limit.passing) passing.push_back({stretch.from, stretch.to});
    limits.push_back({{"limit", LimitWord(limit.limit)},
                      {"load_factor", limit.loadFactor},
                      {"power_va", limit.power},
                      {"currents_a", limit.currents},
                      {"continuous_factor", limit.continuousFactor},
                      {"continuous_power_va", limit.continuousPower},
                      {"passing", passing},
                      {"core_loss_w", HeatFigure(limit, &engine::HeatFigures::coreLoss)},
                      {"temperature_rise_k", HeatFigure(limit, &engine::HeatFigures::temperatureRise)}});
  }
  const engine::LimitLoad& least = capacity.limits[capacity.limitedBy];
  nlohmann::json document{{"inputs", InputsJson(file, nullptr)},
                          {"core", Utf8(engine::CoreDesignation(core))},
                          {"limits", limits},
                          {"capacity_va", least.power},
                          {"limited_by", capacity.stoppedByCurrent ? "current" : LimitWord(least.limit)}};
  // This key and those after it are left out where they do not apply, unlike the heat figures of
  // the limits above, which turn null.
  if (capacity.stoppedByCurrent) document["largest_current_a"] = *largestCurrent;
  if (options.maxDropPercent) document["max_drop_percent"] = *options.maxDropPercent;
  if (options.maxRise) document["max_rise_k"] = *options.maxRise;
  if (options.fullLoad) document["full_load"] = true;
  if (capacity.shortfall != CoreShortfall::None) document["fault"] = ShortfallWord(capacity.shortfall);
  return document;
}

}  // namespace

int RunCapacity(const CapacityOptions& options, std::istream* in, std::ostream& out,
                std::ostream& err) {
  const std::optional<DesignFile> file = LoadDesignFile(options.file, DesignFileUse::Capacity, in, err);
  if (!file) return kExitBadInput;
  CheckedFigures checked;
  if (!CheckFigures(options.file, *file, DesignFileUse::Capacity, checked, err)) return kExitBadInput;
  // A rise can be worked out only with steel data, so the option is refused here before the search
  // starts.
  if (options.maxRise && !file->steelLoss) {
    err << "vitkomer: --max-rise без данных стали: перегрев дает ключ loss или grade файла проекта; "
           "см. vitkomer --help\n";
    return kExitBadInput;
  }
  const std::vector<std::string> warnings = DesignWarnings(*file);
  TellWarnings(warnings, err);
  const engine::Core core = CoreOfFile(*file);
  engine::DesignRequest shares = RequestOfFile(*file);
  shares.fullLoadTurns = options.fullLoad;
  // The range check searched the file's core with its own turns: for full
  // load only its steps and design factors hold.
  engine::WorkedLoads forFullLoad;
  // The other members stay as constructed, so results for the file's own turns do not reach the
  // search.
  if (options.fullLoad) {
    forFullLoad.steps = checked.loads.steps;
    forFullLoad.factors = checked.loads.factors;
  }
  const engine::Capacity capacity =
      engine::SearchCapacity(core, shares, options.maxDropPercent, options.maxRise,
                             options.fullLoad ? forFullLoad : checked.loads, base::UsableProcessors())
          .capacity;
  if (options.json) {
    nlohmann::json document = Json(*file, core, capacity, options, shares.largestCurrent);
    if (!warnings.empty()) document["warnings"] = warnings;
    out << JsonText(document);
  } else {
    out << Text(core, capacity, options, shares.largestCurrent);
  }
  // A deciding load of 0 gives the exit code of a rejected core, although the result has been
  // printed in full.
  return capacity.limits[capacity.limitedBy].loadFactor == 0 ? kExitCoreRejected : kExitSuccess;
}
