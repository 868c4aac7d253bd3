#pragma once
// The load factors at which a capacity search's designs may change: the
// design factor steps and every winding's standard wire steps.
#include <vector>

#include "engine/core_advice.h"

namespace engine {

// The load factors, between smallest and largest, at which a rule of the
// design may change its behaviour: the design factor steps and every
// winding's standard wire steps. Between two of them the core check, the
// fill and each drop change in one direction only. Wire steps below from
// are left out, but for each winding's least.
std::vector<double> LoadSteps(const DesignRequest& shares, double smallest, double largest, double from = 0);

}  // namespace engine
