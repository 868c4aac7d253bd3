#include "engine/load_search.h"

#include <algorithm>
#include <optional>

namespace engine {

namespace {

// How far from a step its intervals are tried, as a share of the tolerance:
// well inside it, well above the rounding with which steps are worked out.
constexpr double kNearStep = 1e-3;

bool Narrow(double low, double high, double tolerance) {
  const double middle = low + (high - low) / 2;
  return high - low <= tolerance * low || middle <= low || middle >= high;
}

// pass passes and fail fails: halves the bracket until it is narrow enough
// and returns its passing end.
double Bisect(const std::function<LoadVerdict(double)>& verdict, double pass, double fail,
              double tolerance) {
  while (!Narrow(std::min(pass, fail), std::max(pass, fail), tolerance)) {
    const double middle = pass + (fail - pass) / 2;
    (verdict(middle) == LoadVerdict::Passes ? pass : fail) = middle;
  }
  return pass;
}

// A load that passes between low, too small, and high, too large; nothing
// when the bracket narrows without one.
std::optional<double> PassingBetween(const std::function<LoadVerdict(double)>& verdict, double low,
                                     double high, double tolerance) {
  while (!Narrow(low, high, tolerance)) {
    const double middle = low + (high - low) / 2;
    switch (verdict(middle)) {
      case LoadVerdict::Passes:
        return middle;
      case LoadVerdict::TooSmall:
        low = middle;
        break;
      case LoadVerdict::TooLarge:
        high = middle;
        break;
    }
  }
  return std::nullopt;
}

// The range's ends and the steps inside it, ascending, each once.
std::vector<double> Edges(std::span<const double> steps, const LoadRange& range) {
  std::vector<double> edges{range.smallest};
  for (const double step : steps)
    if (step > range.smallest && step < range.largest) edges.push_back(step);
  // Steps come sorted from the capacity search.
  if (!std::is_sorted(edges.begin(), edges.end())) std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
  edges.push_back(range.largest);
  return edges;
}

// The loads an interval is tried at first: just above its start and just
// below its end, the same load when the interval is too narrow for two.
struct IntervalEnds {
  double above, below;
};
IntervalEnds EndsOf(double start, double end, double tolerance) {
  const double near = tolerance * kNearStep;
  return {start + std::min(start * near, (end - start) / 3), end - std::min(end * near, (end - start) / 3)};
}

}  // namespace

std::vector<double> FirstTriedLoads(std::span<const double> steps, const LoadRange& range, bool withSteps) {
  const std::vector<double> edges = Edges(steps, range);
  std::vector<double> loads;
  for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
    if (withSteps) loads.push_back(edges[i]);
    const auto [above, below] = EndsOf(edges[i], edges[i + 1], range.relativeTolerance);
    loads.push_back(above);
    if (below > above) loads.push_back(below);
  }
  if (withSteps) loads.push_back(edges.back());
  return loads;
}

PassingLoads FindPassingLoads(const std::function<LoadVerdict(double)>& verdict,
                              std::span<const double> steps, const LoadRange& range) {
  const std::vector<double> edges = Edges(steps, range);
  const double tolerance = range.relativeTolerance;
  // A step's own verdict counts only where a stretch reaches it.
  std::vector<std::optional<bool>> edgeVerdicts(edges.size());
  const auto edgePasses = [&](std::size_t i) {
    if (!edgeVerdicts[i]) edgeVerdicts[i] = verdict(edges[i]) == LoadVerdict::Passes;
    return *edgeVerdicts[i];
  };

  PassingLoads loads;
  const auto add = [&loads](double from, double to) {
    if (!loads.passing.empty() && loads.passing.back().to == from) {
      loads.passing.back().to = to;
    } else {
      loads.passing.push_back({from, to});
    }
  };
  for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
    const double start = edges[i];
    const double end = edges[i + 1];
    const auto [above, below] = EndsOf(start, end, tolerance);
    const LoadVerdict first = verdict(above);
    const LoadVerdict last = below > above ? verdict(below) : first;
    double from = 0;
    double to = 0;
    if (first == LoadVerdict::Passes && last == LoadVerdict::Passes) {
      from = above;
      to = below;
    } else if (first == LoadVerdict::Passes) {
      from = above;
      to = Bisect(verdict, above, below, tolerance);
    } else if (last == LoadVerdict::Passes) {
      from = Bisect(verdict, below, above, tolerance);
      to = below;
    } else if (first == LoadVerdict::TooSmall && last == LoadVerdict::TooLarge) {
      // The stretch, if any, lies inside the interval.
      const std::optional<double> inside = PassingBetween(verdict, above, below, tolerance);
      if (!inside) continue;
      from = Bisect(verdict, *inside, above, tolerance);
      to = Bisect(verdict, *inside, below, tolerance);
    } else {
      continue;
    }
    // A stretch that reaches a step which passes takes it in.
    if (from == above && edgePasses(i)) from = i == 0 ? 0 : start;
    if (to == below && edgePasses(i + 1)) to = end;
    add(from, to);
  }
  if (!loads.passing.empty()) {
    loads.largest = loads.passing.back().to;
    if (loads.passing.front().from == 0) loads.continuous = loads.passing.front().to;
  }
  return loads;
}

}  // namespace engine
