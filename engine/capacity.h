#pragma once
// What a given core can deliver. The secondaries' currents give only the
// shares of the load: every one is multiplied by one load factor, and each
// load is a design of its own. For each limit two answers are sought: the
// largest factor whose design passes, and the largest one up to which every
// load passes. The flux density, the current density, the window fill
// factor and each winding's standard wire change in steps with the load, so
// a core may fail just below a step and pass above it: the stretches that
// pass show where.
#include <cstddef>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core.h"
#include "engine/core_advice.h"
#include "engine/load_search.h"
#include "engine/load_steps.h"

namespace engine {

// Each limit holds the ones before it too.
enum class LoadLimit {
  Core,  // the core check
  Fill,  // the core check and the fill of the window or the hole
  Drop,  // both, and every secondary within the largest drop given of its voltage, either way
  Heat,  // those before it, and a temperature rise at most the largest given
};

struct LimitLoad {
  LoadLimit limit = LoadLimit::Core;
  double loadFactor = 0;         // –, the largest whose design passes; within 1e-4 below the true one
  double power = 0;              // VA, the secondaries' total at that load
  std::vector<double> currents;  // A, the secondaries in order
  double continuousFactor = 0;   // –, every load up to it passes
  double continuousPower = 0;    // VA
  // Load factors, ascending: the stretches that pass, the last ending at
  // loadFactor; the first from 0 when the smallest loads pass.
  std::vector<LoadInterval> passing;
  // VA: the stretches below loadFactor whose designs fail, between those.
  std::vector<LoadInterval> failingPower;
  // The design's heat at loadFactor: with steel data its losses and rise;
  // nothing at no load or without winding data.
  std::optional<HeatFigures> heat;
};

struct Capacity {
  // core, fill, then drop when a largest drop is given, heat when a largest rise is
  std::vector<LimitLoad> limits;
  std::size_t limitedBy = 0;      // the first of the limits with the least load factor
  // Why the core carries no load at all; None when it carries some.
  CoreShortfall shortfall = CoreShortfall::None;
  // The shares' largest current (DesignRequest::largestCurrent) stopped the
  // search: the least limit reaches the load where a secondary's current
  // does, and the core may carry more.
  bool stoppedByCurrent = false;
};

// The secondaries' shares must draw some power. Worked on the calling thread.
// A largest rise, K, needs the shares' steel data: without it no load passes.
Capacity ComputeCapacity(const Core& core, const DesignRequest& shares,
                         std::optional<double> maxDropPercent, std::optional<double> maxRise = std::nullopt);

// A design a search worked at one load, as far as the verdicts read it
// (WorkVerdictOnCore): to its fill, or on to its drops and heat.
struct WorkedLoad {
  DesignOnCore design;
  bool toDrops = false;
};
struct SearchedSteps {
  double smallest = 0;        // the least load tried
  std::vector<double> steps;  // LoadSteps from it
};
// What a search worked, by load factor. The design factors the core check
// asked for and the steps hold for the same core and shares whatever the
// limits, and for the turns for full load too; the designs only for the
// same turns.
struct WorkedLoads {
  std::unordered_map<double, WorkedLoad> designs;
  std::unordered_map<double, DesignFactors> factors;
  std::optional<SearchedSteps> steps;
};

struct CapacitySearch {
  Capacity capacity;
  WorkedLoads worked;  // what this search worked besides what it was given
  // The most threads it worked on at once besides the calling one: none
  // when it may use one processor, or its designs are too small to share.
  std::size_t threadsStarted = 0;
};

// ComputeCapacity, taking the designs at the loads known from a search of the
// same core and shares (with any limits) instead of working them again, on
// up to as many threads as processors (the process's own, which the engine
// cannot ask for: the caller tells).
CapacitySearch SearchCapacity(const Core& core, const DesignRequest& shares, std::optional<double> maxDropPercent,
                              std::optional<double> maxRise, const WorkedLoads& known = {},
                              std::size_t processors = 1);

// A power, VA, above which the core check of the shares fails whatever the
// load: the required product with the current density, the window fill
// factor and the stacking factor at their largest and the material's
// largest flux density reaches the core's product at half of it; 1000 VA at
// least, above every design factor step.
double PowerBeyondEveryPass(double coreProduct, const DesignRequest& shares);

}  // namespace engine
