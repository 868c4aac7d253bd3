#include "cli/printable_figures.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "cli/winding_table.h"
#include "base/core_fault_text.h"
#include "base/rectifier_table.h"
#include "base/processors.h"
#include "engine/capacity.h"
#include "engine/catalogue.h"
#include "engine/core_advice.h"
#include "engine/cp866.h"
#include "engine/design.h"
#include "engine/heat.h"
#include "engine/number_format.h"
#include "engine/placement.h"

namespace {

using Key = DesignKey;

// Values each inside its range may still together give a figure beyond a
// double or a fault row beyond the frame: 100 kV at 1 kA on 1 Hz.
std::string BeyondTogether(std::string_view key, std::string_view value) {
  return std::string(key) + ": с остальными значениями файла расчет выходит за допустимые пределы: «" +
         std::string(value) + "»";
}

// CP866 characters of a line of calc's report or winding data.
constexpr std::size_t kWidestPrintedLine = 120;

bool AllFinite(std::initializer_list<double> figures) {
  return std::all_of(figures.begin(), figures.end(), [](double x) { return std::isfinite(x); });
}

bool WindingDataFinite(const engine::WindingData& data) {
  for (const engine::WindingFigures& w : data.windings)
    if (!AllFinite({w.meanTurn, w.length, w.crossSection, w.resistance20, w.resistance75, w.copperMass,
                    w.copperLoss, w.noLoadVoltage.value_or(0), w.fullLoadVoltage.value_or(0),
                    w.dropPercent.value_or(0), w.regulationPercent.value_or(0),
                    w.fullLoadTurns.value_or(0)}))
      return false;
  return AllFinite({data.copperMassTotal, data.copperLossTotal});
}

// The core's mass, and with steel data its loss, the efficiency, the surface
// and a rise that the balance finds.
bool HeatFinite(const engine::HeatFigures& heat) {
  return AllFinite({heat.coreMass, heat.coreLoss.value_or(0), heat.efficiency.value_or(0),
                    heat.surface.value_or(0), heat.heatTransfer.value_or(0),
                    heat.temperatureRise.value_or(0), heat.windingTemperature.value_or(0)}) &&
         !(heat.coreLoss && !heat.temperatureRise);
}

// Every figure the core adviser prints or writes of the design on one core.
bool DesignOnCoreFinite(const engine::DesignOnCore& d) {
  if (!AllFinite({d.verdict.coreProduct, d.verdict.requiredCoreProduct, d.fillPercent.value_or(0),
                  d.largestDropPercent.value_or(0)}))
    return false;
  for (const engine::ComputedWinding& w : d.windings)
    if (!AllFinite({w.voltage, w.current, w.turns, w.wireDiameter})) return false;
  if (d.heat && !HeatFinite(*d.heat)) return false;
  return !d.windingData || WindingDataFinite(*d.windingData);
}

// Of cores: every catalogue core's figures.
bool CatalogueFiguresPrintable(const DesignFile& file, std::vector<engine::DesignOnCore>* worked) {
  const engine::DesignRequest request = RequestOfFile(file);
  // The factors are the request's, the same on every core.
  const engine::DesignFactors factors = engine::ComputeDesignFactors(engine::DesignInputsOf(request));
  std::vector<engine::DesignOnCore> designs;
  designs.reserve(engine::kLastCatalogueRow);
  for (int row = 1; row <= engine::kLastCatalogueRow; ++row) {
    designs.push_back(engine::WorkDesignOnCore(engine::CatalogueCore(row), request, factors));
    if (!DesignOnCoreFinite(designs.back())) return false;
  }
  if (worked) *worked = std::move(designs);
  return true;
}

// Of capacity: the load, power and currents of every limit the search
// reaches, the drop limit included, and with the steel's data the rise
// limit and the heat at each limit's load.
bool CapacityFiguresPrintable(const DesignFile& file, engine::WorkedLoads* worked) {
  constexpr double kSomeDropPercent = 10;
  constexpr double kSomeRise = 40;  // K, searched only with the steel's data
  engine::CapacitySearch search =
      engine::SearchCapacity(CoreOfFile(file), RequestOfFile(file), kSomeDropPercent,
                             file.steelLoss ? std::optional(kSomeRise) : std::nullopt, {},
                             base::UsableProcessors());
  const engine::Capacity& capacity = search.capacity;
  for (const engine::LimitLoad& limit : capacity.limits) {
    if (limit.heat && !HeatFinite(*limit.heat)) return false;
    if (!AllFinite({limit.loadFactor, limit.power, limit.continuousFactor, limit.continuousPower})) return false;
    for (const double current : limit.currents)
      if (!std::isfinite(current)) return false;
    for (const engine::LoadInterval& stretch : limit.passing)
      if (!AllFinite({stretch.from, stretch.to})) return false;
    for (const engine::LoadInterval& stretch : limit.failingPower)
      if (!AllFinite({stretch.from, stretch.to})) return false;
  }
  if (worked) *worked = std::move(search.worked);
  return true;
}

// True when every figure the command prints or writes for the file's design
// (its text, its report and its JSON alike) is a finite number, a rejected
// core's rows end inside the fault screen's frame and calc's lines are of a
// width a terminal can show; without a core, the figures that need none.
// cores works the design on every catalogue core and capacity on the file's
// own at many loads: their figures too.
bool FiguresPrintable(const DesignFile& file, bool withCore, DesignFileUse use,
                      std::optional<FileDesign>* worked = nullptr,
                      std::vector<engine::DesignOnCore>* catalogue = nullptr,
                      engine::WorkedLoads* loads = nullptr) {
  const engine::DesignFactors f = FactorsOfFile(file);
  if (!AllFinite({f.primaryCurrent, f.bandPower, f.Bm, f.currentDensity, f.windowFillFactor,
                  f.stackingFactor, f.requiredCoreProduct}))
    return false;
  // Finite too for the heaviest catalogue core, far below 10⁴ kg with its
  // building factor, which cores tries without a core line.
  if (const std::optional<engine::SteelData> steel = SteelDataOf(file))
    if (!std::isfinite(engine::SpecificLoss(*steel, f.Bm, file.frequency) * 1e4)) return false;
  if (use == DesignFileUse::Cores && !CatalogueFiguresPrintable(file, catalogue)) return false;
  if (!withCore) return true;
  // The search tries loads below the file's on a core that rejects it, too.
  if (use == DesignFileUse::Capacity && !CapacityFiguresPrintable(file, loads)) return false;
  const FileDesign& design = worked ? worked->emplace(DesignOfFile(file, f)) : DesignOfFile(file, f);
  const engine::CoreVerdict& verdict = design.verdict;
  if (!AllFinite({verdict.coreProduct, verdict.crossSection})) return false;
  if (!verdict.passes) return base::FaultRowsFit(verdict);
  for (const engine::ComputedWinding& w : design.windings)
    if (!AllFinite({w.voltage, w.current, w.turns, w.wireDiameter})) return false;
  if (!AllFinite({engine::TurnsPerVolt(design.windings.front()).value_or(0)})) return false;
  if (design.fill) {
    for (const engine::WindingFill& w : design.fill->windings)
      if (!AllFinite({w.turnsPerLayer, w.layerCount, w.buildUp, w.fill})) return false;
    if (!AllFinite({design.fill->totalBuildUp, design.fill->totalFill})) return false;
  }
  if (!HeatFinite(design.heat)) return false;
  const std::optional<engine::WindingData>& data = design.worked.windingData;
  if (data && !WindingDataFinite(*data)) return false;
  for (const engine::RectifierOutcome& r : design.worked.rectifiers) {
    const engine::RectifierFigures& rf = r.figures;
    if (!AllFinite({r.inputs.noLoadVoltage, r.inputs.sourceResistance, rf.dcVoltage, rf.ripple, rf.rmsCurrent,
                    rf.peakCurrent, rf.conductionAngle, rf.rating, rf.diodeReverseVoltage, rf.capacitorRippleCurrent,
                    rf.noLoadDcVoltage}))
      return false;
  }
  if (use != DesignFileUse::Calc && use != DesignFileUse::Screens) return true;
  // calc prints the report and the winding data: no line of them runs wide.
  const auto narrow = [](const std::vector<std::string>& lines) {
    return std::all_of(lines.begin(), lines.end(),
                       [](const std::string& line) { return line.size() <= kWidestPrintedLine; });
  };
  // The first line names the core, whose type is short.
  return narrow(ReportLines(ResultsOf(design))) && narrow(RectifierTableLines(design.worked.rectifiers)) &&
         narrow(WindingTableLines({SecondaryPowerOf(design),
                                   engine::TurnsPerVolt(design.windings.front())},
                                  data));
}

// A primary of no whole turn carries nothing: every winding's voltage and
// the load figures come from its turns. Told at the core's line.
std::optional<DesignFileError> PrimaryTurnsFault(const DesignFile& file, const std::optional<FileDesign>& design) {
  if (!design || !design->verdict.passes || design->windings.empty()) return std::nullopt;
  if (engine::WholeTurns(design->windings.front().turns) != 0) return std::nullopt;
  return DesignFileError{file.coreLine,
                         "первичной обмотке не достается ни одного целого витка: слишком мало витков на вольт "
                         "для этого сердечника и частоты " + cp866::ToUtf8(engine::FormatReal(file.frequency)) + " Гц"};
}

// The file with the value of one line put back to what the key takes when
// left out, or for what has no such value, an ordinary one: a secondary of
// nothing, Ш20/40-20 for the core.
DesignFile WithOrdinaryValue(const DesignFile& file, const DesignFileLine& step) {
  const DesignFile start = DesignFileOfOffers();
  DesignFile f = file;
  switch (step.key) {
    case Key::Core:
    case Key::Window:
    case Key::Ring:
      f.coreKind = CoreKind::Catalogue;
      f.catalogueRow = CatalogueRowOfDesignation("Ш20/40-20");
      break;
    case Key::Steel:
    case Key::Bm:
      f.materialChoice = start.materialChoice;
      f.Bm = start.Bm;
      break;
    case Key::Frequency:
      f.frequency = start.frequency;
      break;
    case Key::Lamination:
      f.laminationThickness = start.laminationThickness;
      break;
    case Key::Primary:
      f.primaryVoltage = start.primaryVoltage;
      break;
    case Key::CurrentDensity:
      f.currentDensity.reset();
      break;
    case Key::Rise:
      f.rise.reset();
      break;
    case Key::Secondary:
      f.secondaries[step.secondary] = engine::Secondary(0, 0);
      break;
    case Key::Bobbin: {
      // Only where the bobbin or wrap left out fits the window or hole.
      if (file.coreLine == 0) break;
      const engine::Core core = CoreOfFile(f);
      if (engine::IsRing(core) && engine::WrapThicknessFits(core.d, engine::kStartWrapThickness))
        f.bobbinThickness = engine::kStartWrapThickness;
      else if (!engine::IsRing(core) && engine::BobbinThicknessFits(core.h, start.bobbinThickness))
        f.bobbinThickness = start.bobbinThickness;
      break;
    }
    case Key::Wire:
      f.realWireDiameters.clear();
      break;
    case Key::Layer:
      f.layerInsulation = start.layerInsulation;
      break;
    case Key::Insulation:
      f.windingInsulation = start.windingInsulation;
      break;
    case Key::Loss:
    case Key::Grade:
      f.steelLoss.reset();
      break;
    case Key::LossExponents:
      f.frequencyExponent = start.frequencyExponent;
      f.fluxDensityExponent = start.fluxDensityExponent;
      break;
    case Key::BuildingFactor:
      f.buildingFactor = start.buildingFactor;
      break;
    case Key::Ambient:
      f.ambient = start.ambient;
      break;
    case Key::Enamel:
      f.enamelGrade = start.enamelGrade;
      break;
    case Key::Leads:
      f.leads = start.leads;
      break;
    case Key::Diode:
      f.diodeDrop = start.diodeDrop;
      for (engine::Secondary& secondary : f.secondaries)
        if (secondary.dc) {
          secondary.dc->diodeDrop = f.diodeDrop;
          secondary = engine::DcSecondary(*secondary.dc, f.frequency);
        }
      break;
  }
  return f;
}

// How many powers of ten the line's numbers lie from 1 at most; 0 for none.
double DistanceFromOrdinary(const DesignFileLine& step) {
  double distance = 0;
  for (const std::string& word : ValueWords(step.value)) {
    const std::optional<double> value = engine::ParseDecimal(word);
    if (value && *value > 0) distance = std::max(distance, std::fabs(std::log10(*value)));
  }
  return distance;  }

}  // namespace

// Which value makes a figure infinite or no number: of the lines that
// alone, given an ordinary value, would bring every figure back, the one
// farthest from ordinary magnitudes (the first of equals). When it takes
// more than one line, the farthest of all.
std::optional<DesignFileError> FiguresFault(const DesignFile& file, DesignFileUse use, CheckedFigures* worked) {
  const bool haveCore = file.coreLine != 0;
  CheckedFigures own;
  CheckedFigures& checked = worked != nullptr ? *worked : own;
  if (FiguresPrintable(file, haveCore, use, &checked.design, &checked.catalogue, &checked.loads))
    return PrimaryTurnsFault(file, checked.design);
  checked = CheckedFigures();
  const DesignFileLine* culprit = nullptr;
  double farthest = -1;
  for (const bool alone : {true, false}) {
    for (const DesignFileLine& step : file.lines) {
      if (alone && !FiguresPrintable(WithOrdinaryValue(file, step), haveCore, use)) continue;
      const double distance = DistanceFromOrdinary(step);
      if (distance > farthest) {
        farthest = distance;
        culprit = &step;
      }
    }
    if (culprit != nullptr) break;
  }
  return DesignFileError{culprit->line, BeyondTogether(culprit->name, culprit->value)};
}
