#pragma once
// The loads a design carries when its limits change in steps with the load:
// between two steps the loads that pass form one stretch, but across a step
// a limit may fail and pass again. Both answers a winder asks for: the
// largest load that passes, and the largest one up to which every load
// passes, with the stretches that pass in between.
#include <functional>
#include <span>
#include <vector>

namespace engine {

struct LoadRange {
  double smallest = 1e-9;  // a pass here stands for every smaller load
  double largest = 1e9;    // no load above it is tried
  // Each end found lies within this share of the true one, on its passing side.
  double relativeTolerance = 1e-4;
};

// How a load fares, inside one interval between steps: a load that fails
// below the loads that pass there is too small, one above them too large.
enum class LoadVerdict { Passes, TooSmall, TooLarge };

struct LoadInterval {
  double from = 0;  // 0 when the smallest load passes
  double to = 0;
};

struct PassingLoads {
  std::vector<LoadInterval> passing;  // ascending, apart from each other
  double largest = 0;     // the end of the last stretch; 0 when none passes
  double continuous = 0;  // every load up to it passes: the end of a stretch from 0, else 0
};

// The stretches of the range that pass. steps are the load factors where
// the verdict may change its behaviour, in any order; those outside the
// range are ignored. Between two steps the loads that pass must form one
// stretch, or none, and a load that fails must say on which side of it it
// lies. Each interval is tried just above its start and just below its end,
// each step by itself, and an interval is halved for the ends of its
// stretch. A stretch touching a step that passes reaches it; a step that
// passes alone, between intervals that fail there, is left out. Every end
// given is a load found to pass.
PassingLoads FindPassingLoads(const std::function<LoadVerdict(double)>& verdict,
                              std::span<const double> steps, const LoadRange& range = {});

// The loads FindPassingLoads tries whatever the verdicts: in each interval
// between steps one just above its start and one just below its end; with
// withSteps the range's ends and the steps inside it too, which it tries
// where a stretch reaches them.
std::vector<double> FirstTriedLoads(std::span<const double> steps, const LoadRange& range, bool withSteps);

}  // namespace engine
