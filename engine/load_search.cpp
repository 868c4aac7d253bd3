#include "engine/load_search.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

// How far from a step its intervals are tried, as a share of the tolerance:
// well inside it, well above the rounding with which steps are worked out.
constexpr double kNearStep = 1e-3;

// pass passes and fail fails, inside one interval between steps, where the
// loads that pass come first: halves the bracket until it is narrow enough.
double Bisect(const std::function<bool(double)>& passes, double pass, double fail,
              double tolerance) {
  while (fail - pass > tolerance * pass) {
    const double middle = pass + (fail - pass) / 2;
    if (middle <= pass || middle >= fail) break;
    (passes(middle) ? pass : fail) = middle;
  }
  return pass;
}

}  // namespace

double LargestPassingLoad(const std::function<bool(double)>& passes, std::span<const double> steps,
                          const LoadRange& range) {
  if (!passes(range.smallest)) return 0;
  std::vector<double> edges;
  for (const double step : steps)
    if (step > range.smallest && step < range.largest) edges.push_back(step);
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
  edges.push_back(range.largest);

  // Every load up to lastPass passes; it is a step or the smallest load.
  double lastPass = range.smallest;
  for (const double edge : edges) {
    const double near = range.relativeTolerance * kNearStep;
    const double above = lastPass + std::min(lastPass * near, (edge - lastPass) / 3);
    if (!passes(above)) return lastPass;
    const double below = edge - std::min(edge * near, (edge - lastPass) / 3);
    if (below > above && !passes(below)) return Bisect(passes, above, below, range.relativeTolerance);
    // The step itself may belong to either interval, so it is tried alone.
    if (!passes(edge)) return std::max(above, below);
    lastPass = edge;
  }
  return range.largest;
}

}  // namespace engine
