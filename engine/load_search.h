#pragma once
// The largest load a design carries when its limits change in steps with the
// load: between two steps a limit, once failed, stays failed as the load
// grows, but across a step it may pass again. Every load up to the answer
// passes; a passing island beyond the first failure does not count.
#include <functional>
#include <span>

namespace engine {

struct LoadRange {
  double smallest = 1e-9;  // a pass here stands for every smaller load
  double largest = 1e9;    // no load above it is tried
  // The answer lies within this share of the true largest load, below it.
  double relativeTolerance = 1e-4;
};

// The largest load factor x in the range such that passes(t) holds for every
// t in (0, x]; 0 when the smallest load already fails, range.largest when
// every load up to it passes. steps are the load factors where passes may
// change its behaviour, in any order; those outside the range are ignored.
// Between two steps the loads that fail must form one stretch at one end of
// the interval, or none: a limit that only tightens, or only eases, as the
// load grows. Each interval is tried just above its start and just below
// its end, each step by itself, and the first interval that fails at its
// end is halved. The answer is always a load found to pass (or 0).
double LargestPassingLoad(const std::function<bool(double)>& passes, std::span<const double> steps,
                          const LoadRange& range = {});

}  // namespace engine
