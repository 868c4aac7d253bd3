#include "engine/capacity.h"

#include <algorithm>
#include <cmath>

#include "engine/steels.h"
#include "engine/wire_table.h"

namespace engine {

namespace {

// The answer's relative tolerance, well inside the 0.1 % a winder needs.
constexpr double kLoadTolerance = 1e-4;

// The largest flux density the design can take on this material, T.
double LargestFluxDensity(const DesignRequest& shares) {
  if (!IsSteel(shares.material)) return shares.Bm;
  const auto& row = inductionTable[static_cast<std::size_t>(shares.material)];
  return *std::max_element(row.begin() + 1, row.end());
}

// The computed wire diameter of winding k (0 the primary) at a load factor,
// with the design factors of that load's power; base holds the shares'
// design inputs.
double WireAt(const DesignRequest& shares, DesignInputs base, double sharePower, std::size_t k,
              double load) {
  base.totalSecondaryPower = sharePower * load;
  const DesignFactors factors = ComputeDesignFactors(base);
  const bool primary = k == 0;
  const double voltage = primary ? shares.primaryVoltage : shares.secondaries[k - 1].voltage;
  const double current = primary ? factors.primaryCurrent : shares.secondaries[k - 1].current * load;
  // The wire does not depend on the core's cross-section.
  return ComputeWinding(voltage, current, shares.frequency, 1, factors.Bm, factors.currentDensity)
      .wireDiameter;
}

LimitLoad AtLimit(LoadLimit limit, const DesignRequest& shares, const PassingLoads& loads) {
  LimitLoad result;
  result.limit = limit;
  result.loadFactor = loads.largest;
  const DesignRequest loaded = AtLoad(shares, loads.largest);
  result.power = TotalSecondaryPower(loaded.secondaries);
  for (const Secondary& secondary : loaded.secondaries) result.currents.push_back(secondary.current);
  result.continuousFactor = loads.continuous;
  result.continuousPower = TotalSecondaryPower(AtLoad(shares, loads.continuous).secondaries);
  result.passing = loads.passing;
  const auto power = [&shares](double load) { return TotalSecondaryPower(AtLoad(shares, load).secondaries); };
  double passedTo = 0;
  for (const LoadInterval& stretch : loads.passing) {
    if (stretch.from > passedTo) result.failingPower.push_back({power(passedTo), power(stretch.from)});
    passedTo = stretch.to;
  }
  return result;
}

// Within an interval between steps the core check and the fill only tighten
// as the load grows, so their failures lie above what passes; a drop grows
// with the load, so a voltage too far above the rated one fails below it.
// The rise grows with the copper loss, the core loss staying as it is.
LoadVerdict VerdictAt(LoadLimit limit, const Core& core, const DesignRequest& loaded,
                      std::optional<double> maxDropPercent, std::optional<double> maxRise) {
  if (limit == LoadLimit::Core)
    return CheckCore(core, ComputeDesignFactors(DesignInputsOf(loaded)).requiredCoreProduct).passes
               ? LoadVerdict::Passes
               : LoadVerdict::TooLarge;
  const bool drops = limit == LoadLimit::Drop || limit == LoadLimit::Heat;
  const DesignOnCore design = WorkDesignOnCore(core, loaded, drops ? WorkedTo::Drops : WorkedTo::Fill);
  const CoreShortfall shortfall = ShortfallOf(design, drops ? maxDropPercent : std::nullopt,
                                              limit == LoadLimit::Heat ? maxRise : std::nullopt);
  if (shortfall == CoreShortfall::None) return LoadVerdict::Passes;
  if (shortfall == CoreShortfall::Drop && *design.largestDropPercent < 0) return LoadVerdict::TooSmall;
  return LoadVerdict::TooLarge;
}

}  // namespace

std::vector<double> LoadSteps(const DesignRequest& shares, double smallest, double largest) {
  const double sharePower = TotalSecondaryPower(shares.secondaries);
  std::vector<double> steps;
  if (!(sharePower > 0)) return steps;
  for (const double power : DesignFactorSteps()) steps.push_back(power / sharePower);
  const DesignInputs base = DesignInputsOf(shares);
  for (std::size_t k = 0; k <= shares.secondaries.size(); ++k) {
    const auto wire = [&](double load) { return WireAt(shares, base, sharePower, k, load); };
    const double thinnest = wire(smallest);
    const double thickest = wire(largest);
    for (const EnamelledWire& size : enamelledCopperWire) {
      if (size.nominal < thinnest || size.nominal >= thickest) continue;
      // The least load whose wire is thicker than this size, halved for on
      // a logarithmic scale: the wire grows with the load.
      double low = smallest;
      double high = largest;
      for (int i = 0; i < 80 && high > low * (1 + 1e-15); ++i) {
        const double middle = std::sqrt(low * high);
        (wire(middle) > size.nominal ? high : low) = middle;
      }
      steps.push_back(high);
    }
  }
  std::sort(steps.begin(), steps.end());
  return steps;
}

double PowerBeyondEveryPass(double coreProduct, const DesignRequest& shares) {
  const double failing = LargestPowerOfCoreProduct(coreProduct, DesignInputsOf(shares), LargestFluxDensity(shares));
  return std::max(2 * failing, 1000.0);
}

Capacity ComputeCapacity(const Core& core, const DesignRequest& shares,
                         std::optional<double> maxDropPercent, std::optional<double> maxRise) {
  std::vector<LoadLimit> limits{LoadLimit::Core, LoadLimit::Fill};
  if (maxDropPercent) limits.push_back(LoadLimit::Drop);
  if (maxRise) limits.push_back(LoadLimit::Heat);
  Capacity capacity;
  const double sharePower = TotalSecondaryPower(shares.secondaries);
  if (!(sharePower > 0)) {
    for (const LoadLimit limit : limits) capacity.limits.push_back(AtLimit(limit, shares, {}));
    return capacity;
  }

  const double coreProduct = CheckCore(core, 0).coreProduct;
  const double largest = PowerBeyondEveryPass(coreProduct, shares) / sharePower;
  const std::vector<double> steps = LoadSteps(shares, largest * 1e-15, largest);
  // A pass at the smallest load stands for every smaller one: it lies in
  // the first interval between steps, far below its end.
  const LoadRange range{(steps.empty() ? largest : std::min(steps.front(), largest)) * 1e-6, largest,
                        kLoadTolerance};

  // Each limit holds the ones before it, so it is sought no further than
  // the largest load the one before it passed.
  LoadRange searched = range;
  for (const LoadLimit limit : limits) {
    const auto verdict = [&](double load) {
      return VerdictAt(limit, core, AtLoad(shares, load), maxDropPercent, maxRise);
    };
    const PassingLoads loads = searched.largest > 0 ? FindPassingLoads(verdict, steps, searched) : PassingLoads{};
    capacity.limits.push_back(AtLimit(limit, shares, loads));
    if (loads.largest > 0) capacity.limits.back().heat = WorkDesignOnCore(core, AtLoad(shares, loads.largest)).heat;
    searched.largest = loads.largest;
  }
  for (std::size_t i = 1; i < capacity.limits.size(); ++i)
    if (capacity.limits[i].loadFactor < capacity.limits[capacity.limitedBy].loadFactor)
      capacity.limitedBy = i;

  if (capacity.limits[capacity.limitedBy].loadFactor == 0) {
    const DesignOnCore smallest = WorkDesignOnCore(core, AtLoad(shares, range.smallest));
    switch (capacity.limits[capacity.limitedBy].limit) {
      case LoadLimit::Core:
        capacity.shortfall = ShortfallOf(smallest, std::nullopt);
        break;
      case LoadLimit::Fill: {
        // The fill, or for full load a secondary that no turns bring to its voltage.
        const CoreShortfall why = ShortfallOf(smallest, std::nullopt);
        capacity.shortfall = why == CoreShortfall::Voltage ? why : CoreShortfall::Fill;
        break;
      }
      case LoadLimit::Drop:
        capacity.shortfall = CoreShortfall::Drop;
        break;
      case LoadLimit::Heat:
        capacity.shortfall = CoreShortfall::Heat;
        break;
    }
  }
  return capacity;
}

}  // namespace engine
