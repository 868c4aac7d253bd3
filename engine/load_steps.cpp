#include "engine/load_steps.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "engine/design.h"
#include "engine/wire_table.h"

namespace engine {

namespace {

// The computed wire diameter of winding k (0 the primary) at a load factor,
// with the current density of that load's power; base holds the shares'
// design inputs.
struct WireFigures {
  double diameter;
  double currentDensity;
};

WireFigures WireAt(const DesignRequest& shares, DesignInputs base, double sharePower, std::size_t k,
                   double load) {
  base.totalSecondaryPower = sharePower * load;
  const DesignFactors factors = ComputeDesignFactors(base);
  const bool primary = k == 0;
  const double voltage = primary ? shares.primaryVoltage : shares.secondaries[k - 1].voltage;
  const double current = primary ? factors.primaryCurrent : shares.secondaries[k - 1].current * load;
  // The wire does not depend on the core's cross-section.
  return {ComputeWinding(voltage, current, shares.frequency, 1, factors.Bm, factors.currentDensity).wireDiameter,
          factors.currentDensity};
}

// Within an interval between design factor steps the current is c·x and the
// current density a straight line J = α + βx, so d² = K·x / J with
// K = d²·J / x read off one load: d reaches d_n at x = d_n²·α / (K − d_n²·β).
struct WireLine {
  double alpha, beta, k;
  double LoadAt(double nominal) const {
    const double square = nominal * nominal;
    return square * alpha / (k - square * beta);
  }
};

WireLine WireLineOf(const std::function<WireFigures(double)>& wire, double low, double high) {
  const double first = low + (high - low) / 3;
  const double second = low + 2 * (high - low) / 3;
  const WireFigures one = wire(first);
  const WireFigures two = wire(second);
  const double beta = (two.currentDensity - one.currentDensity) / (second - first);
  const WireFigures top = wire(high);
  return {one.currentDensity - beta * first, beta, top.diameter * top.diameter * top.currentDensity / high};
}

// The least load in (low, high] whose wire is thicker than nominal, when
// wire(low) <= nominal < wire(high) and no design factor step lies between,
// from the line's load; nothing when the wire does not settle within a few
// ulps of it.
std::optional<double> LeastLoadAbove(const std::function<WireFigures(double)>& wire, double nominal, double x,
                                     double low, double high) {
  if (!(x > low && x <= high)) x = x > low ? high : std::nextafter(low, high);
  // The last loads asked, so that the final check asks the wire no load twice.
  std::array<std::pair<double, bool>, 4> asked{};
  std::size_t count = 0;
  const auto thicker = [&](double load) {
    for (std::size_t i = 0; i < std::min(count, asked.size()); ++i)
      if (asked[i].first == load) return asked[i].second;
    const bool answer = wire(load).diameter > nominal;
    asked[count++ % asked.size()] = {load, answer};
    return answer;
  };
  for (int i = 0; i < 64 && !thicker(x) && x < high; ++i) x = std::nextafter(x, high);
  for (int i = 0; i < 64 && x > low && thicker(std::nextafter(x, low)); ++i) x = std::nextafter(x, low);
  if (thicker(x) && !(x > low && thicker(std::nextafter(x, low)))) return x;
  return std::nullopt;
}

// The step of a size: the load where the wire passes it, found by halving
// [smallest, largest] on a logarithmic scale to 1e-15, so that the steps stay
// the doubles they have always been. Knowing the least load that passes,
// each halving is a comparison; only near it is the wire itself asked.
double WireStep(const std::function<WireFigures(double)>& wire, double nominal, std::optional<double> least,
                double low, double high) {
  const double ulps = least ? 64 * (std::nextafter(*least, high) - *least) : 0;
  const double below = least ? *least - ulps : high;
  const double above = least ? *least + ulps : low;
  const auto thicker = [&](double load) {
    if (least && (load < below || load > above)) return load > *least;
    return wire(load).diameter > nominal;
  };
  for (int i = 0; i < 80 && high > low * (1 + 1e-15); ++i) {
    const double middle = std::sqrt(low * high);
    (thicker(middle) ? high : low) = middle;
  }
  return high;
}

}  // namespace

std::vector<double> LoadSteps(const DesignRequest& shares, double smallest, double largest, double from) {
  const double sharePower = TotalSecondaryPower(shares.secondaries);
  std::vector<double> steps;
  if (!(sharePower > 0)) return steps;
  for (const double power : DesignFactorSteps()) steps.push_back(power / sharePower);
  // Sized for a rise, the density follows the heat on the core, so where
  // the wires step is not known ahead.
  if (shares.rise) {
    std::sort(steps.begin(), steps.end());
    return steps;
  }
  const DesignInputs base = DesignInputsOf(shares);
  // The design factor steps inside the range cut it into the intervals
  // where the current density is one straight line.
  std::vector<double> edges{smallest};
  for (const double step : steps)
    if (step > smallest && step < largest) edges.push_back(step);
  std::sort(edges.begin(), edges.end());
  edges.push_back(largest);
  // A secondary's wire follows its current alone, so secondaries of one
  // share current have the same steps: they are worked out once.
  struct Worked {
    double current;
    std::size_t from, to;  // its steps within steps
  };
  std::vector<Worked> worked;
  for (std::size_t k = 0; k <= shares.secondaries.size(); ++k) {
    if (k > 0) {
      const double current = shares.secondaries[k - 1].current;
      const auto same = std::find_if(worked.begin(), worked.end(),
                                     [current](const Worked& w) { return w.current == current; });
      if (same != worked.end()) {
        for (std::size_t i = same->from; i < same->to; ++i) {
          const double step = steps[i];
          steps.push_back(step);
        }
        continue;
      }
      worked.push_back({current, steps.size(), 0});
    }
    const std::function<WireFigures(double)> wire = [&](double load) {
      return WireAt(shares, base, sharePower, k, load);
    };
    std::vector<double> edgeWires;
    for (const double edge : edges) edgeWires.push_back(wire(edge).diameter);
    std::vector<std::optional<WireLine>> lines(edges.size() - 1);
    bool first = true;
    for (const EnamelledWire& size : enamelledCopperWire) {
      if (size.nominal < edgeWires.front() || size.nominal >= edgeWires.back()) continue;
      // The wire grows with the load: the interval where it passes this size.
      std::size_t i = 0;
      while (i + 2 < edges.size() && !(edgeWires[i + 1] > size.nominal)) ++i;
      if (!lines[i]) lines[i] = WireLineOf(wire, edges[i], edges[i + 1]);
      const double estimate = lines[i]->LoadAt(size.nominal);
      // The line's load lies within far less than a millionth of the step.
      if (!first && estimate < from * (1 - 1e-6)) continue;
      first = false;
      const std::optional<double> least = LeastLoadAbove(wire, size.nominal, estimate, edges[i], edges[i + 1]);
      steps.push_back(WireStep(wire, size.nominal, least, smallest, largest));
    }
    if (k > 0) worked.back().to = steps.size();
  }
  std::sort(steps.begin(), steps.end());
  return steps;
}

}  // namespace engine
