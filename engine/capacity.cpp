#include "engine/capacity.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>
#include <new>
#include <optional>
#include <system_error>
#include <thread>
#include <unordered_map>

#include "engine/carried_windings.h"
#include "engine/steels.h"

namespace engine {

namespace {

// The answer's relative tolerance, well inside the 0.1 % a winder needs.
constexpr double kLoadTolerance = 1e-4;

// Windings' designs a thread of the search is given at least.
constexpr std::size_t kWindingsPerThread = 4000;
constexpr std::size_t kMostThreads = 8;

// The largest flux density the design can take on this material, T.
double LargestFluxDensity(const DesignRequest& shares) {
  if (!IsSteel(shares.material)) return shares.Bm;
  const auto& row = inductionTable[static_cast<std::size_t>(shares.material)];
  return *std::max_element(row.begin() + 1, row.end());
}

// The secondaries' total power at a load, VA: a DC secondary's is its DC
// power, V_DC·I_DC, whatever its winding's rating.
double LoadPower(const DesignRequest& loaded) {
  double total = 0;
  for (const Secondary& secondary : loaded.secondaries)
    total = secondary.dc ? AddPower(total, WindingPower(secondary.dc->voltage, secondary.dc->current))
                         : AddPower(total, WindingPower(secondary.voltage, secondary.current));
  return total;
}

LimitLoad AtLimit(LoadLimit limit, const DesignRequest& shares, const PassingLoads& loads) {
  LimitLoad result;
  result.limit = limit;
  result.loadFactor = loads.largest;
  const DesignRequest loaded = AtLoad(shares, loads.largest);
  result.power = LoadPower(loaded);
  for (const Secondary& secondary : loaded.secondaries)
    result.currents.push_back(secondary.dc ? secondary.dc->current : secondary.current);
  const auto power = [&shares](double load) { return LoadPower(AtLoad(shares, load)); };
  result.continuousFactor = loads.continuous;
  result.continuousPower = power(loads.continuous);
  result.passing = loads.passing;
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
LoadVerdict VerdictOf(const DesignOnCore& design, std::optional<double> maxDropPercent,
                      std::optional<double> maxRise) {
  const CoreShortfall shortfall = ShortfallOf(design, maxDropPercent, maxRise);
  if (shortfall == CoreShortfall::None) return LoadVerdict::Passes;
  if (shortfall == CoreShortfall::Drop && *design.largestDropPercent < 0) return LoadVerdict::TooSmall;
  return LoadVerdict::TooLarge;
}

// The drop and heat limits are searched at loads the fill limit was, so
// each load's design is kept: worked to its fill for the fill limit, and
// carried on to its drops only where a drop or heat verdict asks.
class Verdicts {
 public:
  Verdicts(const Core& core, const DesignRequest& shares, std::optional<double> maxDropPercent,
           std::optional<double> maxRise, const WorkedLoads& known, std::size_t processors)
      : core_(core), shares_(shares), maxDropPercent_(maxDropPercent), maxRise_(maxRise), known_(known),
        processors_(processors), loaded_(shares) {}

  LoadVerdict At(LoadLimit limit, double load) {
    if (limit == LoadLimit::Core) return CorePasses(load) ? LoadVerdict::Passes : LoadVerdict::TooLarge;
    const WorkedLoad& worked = Worked(load, limit != LoadLimit::Fill);
    if (limit == LoadLimit::Fill) return VerdictOf(worked.design, std::nullopt, std::nullopt);
    return limit == LoadLimit::Drop ? VerdictOf(worked.design, maxDropPercent_, std::nullopt)
                                    : VerdictOf(worked.design, maxDropPercent_, maxRise_);
  }

  // Works the designs at loads the search will ask for, several at once on
  // a large design: each load's design is its own, so the verdicts are
  // those the search would work one by one. With alsoDrops they are carried
  // on to their drops too when worked on threads, where it costs no time
  // and most will be asked for them.
  void Prefetch(const std::vector<double>& loads, bool toDrops, bool alsoDrops = false) {
    toDrops = toDrops || (alsoDrops && ThreadsFor(loads.size()) > 1);
    // Each job's place in worked_ is made first, so that the threads write
    // into places of their own and the table does not change under them.
    struct Job {
      double load;
      WorkedLoad* worked;
      bool fresh;
    };
    std::vector<double> wanted = loads;
    std::sort(wanted.begin(), wanted.end());
    wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
    std::vector<Job> jobs;
    for (const double load : wanted) {
      auto mine = worked_.designs.find(load);
      const auto known = known_.designs.find(load);
      const WorkedLoad* have = mine != worked_.designs.end() ? &mine->second
                               : known != known_.designs.end() ? &known->second
                                                               : nullptr;
      if (have && (have->toDrops || !toDrops)) continue;
      if (mine == worked_.designs.end()) mine = worked_.designs.emplace(load, have ? *have : WorkedLoad{}).first;
      jobs.push_back({load, &mine->second, have == nullptr});
    }
    Spread(jobs.size(), [&](std::size_t first, std::size_t stride) {
      DesignRequest loaded = shares_;
      // Each share a stretch of the loads, ascending, so that few windings
      // change from one to the next.
      CarriedWindings carried;
      for (std::size_t i = jobs.size() * first / stride; i < jobs.size() * (first + 1) / stride; ++i) {
        const Job& job = jobs[i];
        Rescale(loaded, job.load);
        if (job.fresh) *job.worked = WorkedLoad{FilledAt(loaded, job.load, carried)};
        if (toDrops) CarryOnToDrops(loaded, *job.worked, carried);
      }
    });
  }

  // The design factors at loads the core check will ask for, as Prefetch.
  void PrefetchFactors(const std::vector<double>& loads) {
    if (HasDcSecondaries(shares_)) return Prefetch(loads, false);
    std::vector<std::pair<double, DesignFactors>> jobs;
    for (const double load : loads)
      if (!KnownFactors(load)) jobs.push_back({load, {}});
    Spread(jobs.size(), [&](std::size_t first, std::size_t stride) {
      DesignRequest loaded = shares_;
      for (std::size_t i = first; i < jobs.size(); i += stride) {
        Rescale(loaded, jobs[i].first);
        jobs[i].second = FactorsOnCore(core_, loaded);
      }
    });
    for (const auto& [load, factors] : jobs) worked_.factors.emplace(load, factors);
  }

  // What was worked here besides what known held.
  WorkedLoads TakeWorked() { return std::move(worked_); }
  // The most threads started at once besides this one.
  std::size_t ThreadsStarted() const { return threadsStarted_; }

 private:
  bool CorePasses(double load) {
    // With DC secondaries the factors come from the design on the core: its verdict is the check's.
    if (HasDcSecondaries(shares_)) return Worked(load, false).design.verdict.passes;
    const DesignFactors* factors = KnownFactors(load);
    if (!factors)
      factors = &worked_.factors.emplace(load, FactorsOnCore(core_, Loaded(load))).first->second;
    return CheckCore(core_, factors->requiredCoreProduct).passes;
  }

  const DesignFactors* KnownFactors(double load) const {
    if (const auto known = known_.factors.find(load); known != known_.factors.end()) return &known->second;
    if (const auto mine = worked_.factors.find(load); mine != worked_.factors.end()) return &mine->second;
    return nullptr;
  }

  // The design at a load worked to its fill, with the factors the core check
  // worked there, from the windings carried from another load.
  DesignOnCore FilledAt(const DesignRequest& loaded, double load, CarriedWindings& carried) const {
    const DesignFactors* factors = KnownFactors(load);
    CarriedDesign worked = WorkVerdictOnCore(core_, loaded, factors ? *factors : FactorsOnCore(core_, loaded),
                                             WorkedTo::Fill, std::move(carried));
    carried = std::move(worked.carried);
    return std::move(worked.design);
  }

  // Threads for as many jobs, each a design of every winding: below some
  // thousands of windings threads cost more than they save.
  std::size_t ThreadsFor(std::size_t jobs) const {
    const std::size_t windings = jobs * (shares_.secondaries.size() + 1);
    return std::min<std::size_t>({processors_, kMostThreads, windings / kWindingsPerThread});
  }
  // work(first, stride) over the jobs, on as many threads, each its own share.
  // A share whose thread cannot start (too many processes, too little memory)
  // is worked on this thread, and so is one that failed beside the others
  // (out of memory) once they have ended: the jobs can be worked again.
  void Spread(std::size_t jobs, const std::function<void(std::size_t, std::size_t)>& work) {
    const std::size_t threads = ThreadsFor(jobs);
    if (threads < 2) return work(0, 1);
    std::vector<std::exception_ptr> faults(threads);
    const auto share = [&work, &faults, threads](std::size_t t) {
      try {
        work(t, threads);
      } catch (...) {
        faults[t] = std::current_exception();
      }
    };
    std::vector<std::thread> running;
    running.reserve(threads - 1);
    std::size_t started = 1;
    try {
      for (; started < threads; ++started) running.emplace_back(share, started);
    } catch (const std::system_error&) {
    } catch (const std::bad_alloc&) {
    }
    threadsStarted_ = std::max(threadsStarted_, running.size());
    share(0);
    for (std::size_t t = started; t < threads; ++t) share(t);
    for (std::thread& thread : running) thread.join();
    for (std::size_t t = 0; t < threads; ++t)
      if (faults[t]) work(t, threads);
  }

  const WorkedLoad& Worked(double load, bool toDrops) {
    auto mine = worked_.designs.find(load);
    if (mine == worked_.designs.end()) {
      const auto known = known_.designs.find(load);
      if (known != known_.designs.end() && (known->second.toDrops || !toDrops)) return known->second;
      mine = worked_.designs
                 .emplace(load, known != known_.designs.end()
                                    ? known->second
                                    : WorkedLoad{FilledAt(Loaded(load), load, carried_)})
                 .first;
    }
    if (toDrops) CarryOnToDrops(Loaded(load), mine->second, carried_);
    return mine->second;
  }

  // Worked again to its drops from the windings carried; left as it was when
  // that fails, so that it can be carried on again.
  void CarryOnToDrops(const DesignRequest& loaded, WorkedLoad& worked, CarriedWindings& carried) const {
    if (worked.toDrops) return;
    // A copy, so that one that fails is as it was.
    CarriedDesign drops = CarryVerdictOnToDrops(core_, loaded, worked.design, std::move(carried));
    carried = std::move(drops.carried);
    worked.design = std::move(drops.design);
    worked.toDrops = true;
  }

  // AtLoad(shares_, load), in a request kept for every load.
  void Rescale(DesignRequest& loaded, double load) const {
    for (std::size_t k = 0; k < shares_.secondaries.size(); ++k) {
      loaded.secondaries[k].current = shares_.secondaries[k].current * load;
      if (shares_.secondaries[k].dc) loaded.secondaries[k].dc->current = shares_.secondaries[k].dc->current * load;
    }
  }
  const DesignRequest& Loaded(double load) {
    Rescale(loaded_, load);
    return loaded_;
  }

  const Core& core_;
  const DesignRequest& shares_;
  std::optional<double> maxDropPercent_;
  std::optional<double> maxRise_;
  const WorkedLoads& known_;
  std::size_t processors_;
  std::size_t threadsStarted_ = 0;
  WorkedLoads worked_;
  DesignRequest loaded_;
  // What the designs worked on this thread carry from one load to the next.
  CarriedWindings carried_;
};

// The largest load at which no secondary's current is above the shares'
// largest current; nothing without one or without current.
std::optional<double> LoadOfLargestCurrent(const DesignRequest& shares) {
  if (!shares.largestCurrent) return std::nullopt;
  double share = 0;
  for (const Secondary& secondary : shares.secondaries) share = std::max(share, secondary.current);
  if (!(share > 0)) return std::nullopt;
  // As AtLoad multiplies: the quotient may give a current an ulp above.
  double load = *shares.largestCurrent / share;
  while (share * load > *shares.largestCurrent) load = std::nextafter(load, 0.0);
  return load;
}

SearchedSteps StepsToSearch(const DesignRequest& shares, double largest) {
  // A pass at the smallest load stands for every smaller one: it lies in
  // the first interval between steps, far below its end. Steps below it
  // play no part, so only the least of them is worked out.
  const std::vector<double> least = LoadSteps(shares, largest * 1e-15, largest, largest);
  const double smallest = (least.empty() ? largest : std::min(least.front(), largest)) * 1e-6;
  return {smallest, LoadSteps(shares, largest * 1e-15, largest, smallest)};
}

}  // namespace

double PowerBeyondEveryPass(double coreProduct, const DesignRequest& shares) {
  DesignInputs inputs = DesignInputsOf(shares);
  // Sized for a rise, a load may take the largest density the sizing allows.
  if (shares.rise) inputs.currentDensity = kMostRiseDensity;
  const double failing = LargestPowerOfCoreProduct(coreProduct, inputs, LargestFluxDensity(shares));
  return std::max(2 * failing, 1000.0);
}

Capacity ComputeCapacity(const Core& core, const DesignRequest& shares,
                         std::optional<double> maxDropPercent, std::optional<double> maxRise) {
  return SearchCapacity(core, shares, maxDropPercent, maxRise).capacity;
}

CapacitySearch SearchCapacity(const Core& core, const DesignRequest& shares, std::optional<double> maxDropPercent,
                              std::optional<double> maxRise, const WorkedLoads& known, std::size_t processors) {
  std::vector<LoadLimit> limits{LoadLimit::Core, LoadLimit::Fill};
  if (maxDropPercent) limits.push_back(LoadLimit::Drop);
  if (maxRise) limits.push_back(LoadLimit::Heat);
  Capacity capacity;
  const double sharePower = TotalSecondaryPower(shares.secondaries);
  if (!(sharePower > 0)) {
    for (const LoadLimit limit : limits) capacity.limits.push_back(AtLimit(limit, shares, {}));
    return {capacity, {}};
  }

  const double coreProduct = CheckCore(core, 0).coreProduct;
  const double beyondEveryPass = PowerBeyondEveryPass(coreProduct, shares) / sharePower;
  const std::optional<double> atLargestCurrent = LoadOfLargestCurrent(shares);
  const bool currentBounds = atLargestCurrent && *atLargestCurrent < beyondEveryPass;
  std::optional<SearchedSteps> workedSteps;
  if (!known.steps) workedSteps = StepsToSearch(shares, beyondEveryPass);
  const SearchedSteps& grid = known.steps ? *known.steps : *workedSteps;
  // Windings of one current share their steps: the search needs each once.
  std::vector<double> steps = grid.steps;
  steps.erase(std::unique(steps.begin(), steps.end()), steps.end());
  const LoadRange range{grid.smallest, beyondEveryPass, kLoadTolerance};
  // A load beyond the largest current fails unworked, as too large. The range
  // and its steps stay those without the bound, so that where the answer
  // lies below it the search tries the loads it always has.
  const auto beyondCurrent = [&](double load) { return currentBounds && load > *atLargestCurrent; };
  const auto withinCurrent = [&](std::vector<double> loads) {
    loads.erase(std::remove_if(loads.begin(), loads.end(), beyondCurrent), loads.end());
    return loads;
  };

  // Each limit holds the ones before it, so it is sought no further than
  // the largest load the one before it passed.
  LoadRange searched = range;
  Verdicts verdicts(core, shares, maxDropPercent, maxRise, known, processors);
  for (const LoadLimit limit : limits) {
    // The loads every search tries are worked first, together.
    if (limit == LoadLimit::Core) verdicts.PrefetchFactors(withinCurrent(FirstTriedLoads(steps, searched, true)));
    if (limit == LoadLimit::Fill)
      verdicts.Prefetch(withinCurrent(FirstTriedLoads(steps, searched, true)), false, maxDropPercent || maxRise);
    if (limit == LoadLimit::Drop || limit == LoadLimit::Heat)
      verdicts.Prefetch(withinCurrent(FirstTriedLoads(steps, searched, false)), true);
    const auto verdict = [&](double load) {
      return beyondCurrent(load) ? LoadVerdict::TooLarge : verdicts.At(limit, load);
    };
    const PassingLoads loads = searched.largest > 0 ? FindPassingLoads(verdict, steps, searched) : PassingLoads{};
    capacity.limits.push_back(AtLimit(limit, shares, loads));
    if (loads.largest > 0) capacity.limits.back().heat = WorkDesignOnCore(core, AtLoad(shares, loads.largest)).heat;
    searched.largest = loads.largest;
  }
  for (std::size_t i = 1; i < capacity.limits.size(); ++i)
    if (capacity.limits[i].loadFactor < capacity.limits[capacity.limitedBy].loadFactor)
      capacity.limitedBy = i;
  // The search ends within its tolerance below the bound when every limit
  // passes there.
  capacity.stoppedByCurrent = currentBounds && capacity.limits[capacity.limitedBy].loadFactor >=
                                                  *atLargestCurrent * (1 - kLoadTolerance);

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
  CapacitySearch search{capacity, verdicts.TakeWorked(), verdicts.ThreadsStarted()};
  search.worked.steps = std::move(workedSteps);
  return search;
}

}  // namespace engine
