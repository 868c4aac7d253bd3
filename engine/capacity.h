#pragma once
// What a given core can deliver. The secondaries' currents give only the
// shares of the load: every one is multiplied by one load factor, and for
// each limit the largest factor is sought such that every load up to it
// passes. The flux density, the current density, the window fill factor and
// each winding's standard wire change in steps with the load, so a core may
// fail just below a step and pass above it: the first failure counts, never
// a passing island beyond it.
#include <optional>
#include <vector>

#include "engine/core.h"
#include "engine/core_advice.h"

namespace engine {

// Each limit holds the ones before it too.
enum class LoadLimit {
  Core,  // the core check
  Fill,  // the core check and the fill of the window or the hole
  Drop,  // both, and no secondary dropping more than the largest drop given
};

struct LimitLoad {
  LoadLimit limit = LoadLimit::Core;
  double loadFactor = 0;         // –, every load up to it passes; within 1e-4 below the true one
  double power = 0;              // VA, the secondaries' total at that load
  std::vector<double> currents;  // A, the secondaries in order
};

struct Capacity {
  std::vector<LimitLoad> limits;  // core, fill, then drop when a largest drop is given
  std::size_t limitedBy = 0;      // the first of the limits with the least load
  // Why the core carries no load at all; None when it carries some.
  CoreShortfall shortfall = CoreShortfall::None;
};

// The secondaries' shares must draw some power.
Capacity ComputeCapacity(const Core& core, const DesignRequest& shares,
                         std::optional<double> maxDropPercent);

// The load factors, between smallest and largest, at which a rule of the
// design may change its behaviour: the design factor steps and every
// winding's standard wire steps. Between two of them the core check, the
// fill and each drop change in one direction only.
std::vector<double> LoadSteps(const DesignRequest& shares, double smallest, double largest);

}  // namespace engine
