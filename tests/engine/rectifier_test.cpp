// The rectifier's steady state against a plain time-stepped simulation of
// the same circuit written here, its limits, and the turns chosen for a DC
// voltage.
#include "engine/rectifier.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <vector>

namespace {

using engine::RectifierCircuit;
using engine::RectifierFigures;
using engine::RectifierInputs;

constexpr double kPi = std::numbers::pi;
constexpr double kInf = std::numeric_limits<double>::infinity();

const char* Name(RectifierCircuit c) {
  switch (c) {
    case RectifierCircuit::Bridge: return "bridge";
    case RectifierCircuit::CentreTap: return "centre tap";
    case RectifierCircuit::HalfWave: return "half-wave";
  }
  return "?";
}

struct Simulated {
  double dcVoltage = 0, ripple = 0, rmsCurrent = 0, peakCurrent = 0, conductionAngle = 0, capacitorCurrent = 0;
};

// Each diode on its own: it conducts (its anode's source − its drops − v)/R_s
// when that is above 0. The capacitor's voltage is stepped by classical
// Runge–Kutta, 4000 steps a mains period, from the no-load voltage until a
// period changes it by less than 1e-10 of the peak, and the figures are
// summed over one more period.
Simulated Simulate(const RectifierInputs& in) {
  constexpr int kSteps = 4000;
  const double peak = std::sqrt(2.0) * in.noLoadVoltage;
  const double rs = in.sourceResistance, rl = in.loadResistance, c = in.capacitance * 1e-6;
  const double vf = in.diodeDrop;
  const double h = 1 / in.frequency / kSteps;
  // The winding's current (one half's for the centre tap) and what the
  // diodes give the capacitor, at source voltage e and capacitor voltage v.
  struct Currents {
    double winding, rectified;
  };
  auto currents = [&](double e, double v) -> Currents {
    auto diode = [&](double forward) { return std::max(0.0, forward - v) / rs; };
    switch (in.circuit) {
      case RectifierCircuit::Bridge: {
        const double plus = diode(e - 2 * vf), minus = diode(-e - 2 * vf);
        return {plus - minus, plus + minus};
      }
      case RectifierCircuit::CentreTap: {
        const double upper = diode(e - vf), lower = diode(-e - vf);
        return {upper, upper + lower};
      }
      case RectifierCircuit::HalfWave: {
        const double only = diode(e - vf);
        return {only, only};
      }
    }
    return {0, 0};
  };
  // The source at every half step of a period.
  std::vector<double> source(2 * kSteps + 1);
  for (int i = 0; i <= 2 * kSteps; ++i) source[i] = peak * std::sin(kPi * i / kSteps);
  auto slope = [&](int halfStep, double v) { return (currents(source[halfStep], v).rectified - v / rl) / c; };
  auto step = [&](int i, double v) {
    const double k1 = slope(2 * i, v), k2 = slope(2 * i + 1, v + h / 2 * k1);
    const double k3 = slope(2 * i + 1, v + h / 2 * k2), k4 = slope(2 * i + 2, v + h * k3);
    return v + h / 6 * (k1 + 2 * k2 + 2 * k3 + k4);
  };
  double v = std::max(0.0, peak - engine::PathDrop(in.circuit, vf));
  for (int period = 0; period < 20000; ++period) {
    const double start = v;
    for (int i = 0; i < kSteps; ++i) v = step(i, v);
    if (period > 2 && std::fabs(v - start) < 1e-10 * peak) break;
  }
  Simulated s;
  double lowest = v, highest = v, squares = 0, capacitorSquares = 0;
  int conducting = 0;
  for (int i = 0; i < kSteps; ++i) {
    const Currents now = currents(source[2 * i], v);
    s.dcVoltage += v / kSteps;
    squares += now.winding * now.winding / kSteps;
    capacitorSquares += std::pow(now.rectified - v / rl, 2) / kSteps;
    s.peakCurrent = std::max(s.peakCurrent, now.rectified);
    if (now.winding != 0) ++conducting;
    v = step(i, v);
    lowest = std::min(lowest, v);
    highest = std::max(highest, v);
  }
  s.ripple = highest - lowest;
  s.rmsCurrent = std::sqrt(squares);
  s.capacitorCurrent = std::sqrt(capacitorSquares);
  // The bridge's winding carries both pulses of a period.
  const int pulses = in.circuit == RectifierCircuit::Bridge ? 2 : 1;
  s.conductionAngle = 360.0 * conducting / kSteps / pulses;
  return s;
}

RectifierFigures Solve(const RectifierInputs& in) {
  const std::optional<RectifierFigures> r = engine::SolveRectifier(in);
  EXPECT_TRUE(r.has_value());
  return r.value_or(RectifierFigures{});
}

TEST(RectifierTest, AgreesWithATimeSteppedSimulation) {
  using enum RectifierCircuit;
  const RectifierInputs cases[] = {
      // circuit, U0 V, R_s Ω, f Hz, C µF, V_F V, R_L Ω
      {Bridge, 15, 0.5, 50, 4700, 0.8, 10},
      {Bridge, 12, 2.0, 50, 1000, 0.8, 47},
      {Bridge, 230, 20, 50, 100, 1.0, 2200},
      {Bridge, 6.3, 0.1, 60, 22000, 0.7, 3.3},
      {Bridge, 30, 1.5, 400, 220, 0.8, 30},
      {Bridge, 9, 1.0, 50, 10, 0, 100},
      // Light loads on large capacitors: a period changes the voltage by
      // little, so a loosely found steady state misses the charge balance.
      {Bridge, 230, 20, 50, 1000, 1.0, 10000},
      {HalfWave, 12, 0.05, 50, 100000, 0.7, 5000},
      {CentreTap, 15, 0.5, 50, 4700, 0.8, 10},
      {CentreTap, 24, 3.0, 50, 470, 1.5, 100},
      {CentreTap, 5, 0.02, 60, 47000, 0.4, 1},
      {HalfWave, 15, 0.5, 50, 4700, 0.8, 10},
      {HalfWave, 48, 5.0, 50, 220, 1.0, 470},
      {HalfWave, 12, 0.3, 400, 1000, 0.6, 15},
  };
  for (const RectifierInputs& in : cases) {
    SCOPED_TRACE(testing::Message() << Name(in.circuit) << " U0 " << in.noLoadVoltage << " R_s "
                                    << in.sourceResistance << " f " << in.frequency << " C "
                                    << in.capacitance << " R_L " << in.loadResistance);
    const RectifierFigures r = Solve(in);
    const Simulated s = Simulate(in);
    EXPECT_NEAR(r.dcVoltage, s.dcVoltage, 2e-3 * s.dcVoltage);
    EXPECT_NEAR(r.rmsCurrent, s.rmsCurrent, 2e-3 * s.rmsCurrent);
    EXPECT_NEAR(r.ripple, s.ripple, 5e-3 * s.ripple);
    EXPECT_NEAR(r.peakCurrent, s.peakCurrent, 5e-3 * s.peakCurrent);
    EXPECT_NEAR(r.capacitorRippleCurrent, s.capacitorCurrent, 5e-3 * s.capacitorCurrent);
    // The simulation counts whole steps of 0.09°.
    EXPECT_NEAR(r.conductionAngle, s.conductionAngle, 0.2);
    // A steady state: the diodes give the capacitor, over a period, the
    // charge the load takes.
    EXPECT_NEAR(r.dcCurrent, r.dcVoltage / in.loadResistance, 1e-9 * r.dcCurrent);
  }
}

TEST(RectifierTest, StiffSourceAndLargeCapacitorGiveThePeakLessTheDrops) {
  // R_s → 0 together with C → ∞: V_DC nears √2·U0 less the path's drops and
  // the ripple vanishes, each step closer than the last.
  for (RectifierCircuit circuit : {RectifierCircuit::Bridge, RectifierCircuit::CentreTap, RectifierCircuit::HalfWave}) {
    SCOPED_TRACE(Name(circuit));
    const double u0 = 20, vf = 0.8;
    const double limit = std::sqrt(2.0) * u0 - engine::PathDrop(circuit, vf);
    double lastGap = kInf, lastRipple = kInf;
    for (double scale : {1.0, 10.0, 100.0, 1000.0}) {
      const RectifierFigures r = Solve({circuit, u0, 1.0 / scale, 50, 1000 * scale, vf, 100});
      const double gap = limit - r.dcVoltage;
      EXPECT_GT(gap, 0);
      EXPECT_LT(gap, lastGap);
      EXPECT_LT(r.ripple, lastRipple);
      lastGap = gap;
      lastRipple = r.ripple;
    }
    EXPECT_LT(lastGap, 2e-3 * limit);
    EXPECT_LT(lastRipple, 1e-3 * limit);
    EXPECT_DOUBLE_EQ(Solve({circuit, u0, 1, 50, 1000, vf, 100}).noLoadDcVoltage, limit);
  }
}

TEST(RectifierTest, TinyCapacitorGivesTheResistiveLoadFactors) {
  // A resistive load through ideal diodes: the rectified sine's mean and the
  // winding's RMS current, U0·√2·(2/π) and U0/R over the bridge, half of them
  // for a centre tap's half, U0·√2/π and U0/(√2·R) for the half-wave.
  const struct {
    RectifierCircuit circuit;
    double meanOfPeak;  // V_DC / (√2·U0)
    double factor;      // I_rms / I_DC
  } cases[] = {
      {RectifierCircuit::Bridge, 2 / kPi, kPi / (2 * std::sqrt(2.0))},
      {RectifierCircuit::CentreTap, 2 / kPi, kPi / 4},
      {RectifierCircuit::HalfWave, 1 / kPi, kPi / 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Name(c.circuit));
    const double u0 = 10, rs = 0.01, rl = 100;
    const RectifierFigures r = Solve({c.circuit, u0, rs, 50, 1e-3, 0, rl});
    EXPECT_NEAR(r.dcVoltage, std::sqrt(2.0) * u0 * c.meanOfPeak * rl / (rs + rl), 1e-3 * r.dcVoltage);
    EXPECT_NEAR(r.rmsCurrent / r.dcCurrent, c.factor, 1e-3 * c.factor);
    EXPECT_NEAR(r.conductionAngle, 180, 0.5);
  }
}

TEST(RectifierTest, BridgeAtATypicalDesignPointNeedsThePublishedRmsFactor) {
  const double rl = 10;
  for (double sourceShare : {0.02, 0.05, 0.1})
    for (double omegaRC : {30.0, 100.0, 1000.0}) {
      SCOPED_TRACE(testing::Message() << "R_s/R_L " << sourceShare << " ωR_L·C " << omegaRC);
      const double microfarads = omegaRC / (2 * kPi * 50 * rl) * 1e6;
      const RectifierFigures r = Solve({RectifierCircuit::Bridge, 15, sourceShare * rl, 50, microfarads, 0.8, rl});
      const double factor = r.rmsCurrent / r.dcCurrent;
      EXPECT_GE(factor, 1.5);
      EXPECT_LE(factor, 2.3);
    }
}

TEST(RectifierTest, EachCircuitsRatingAndReverseVoltage) {
  const struct {
    RectifierCircuit circuit;
    double windings;       // rating / (U0·I_rms)
    double reversePerPeak; // diode reverse voltage / (√2·U0)
  } cases[] = {
      {RectifierCircuit::Bridge, 1, 1},
      {RectifierCircuit::CentreTap, 2, 2},
      {RectifierCircuit::HalfWave, 1, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Name(c.circuit));
    const RectifierFigures r = Solve({c.circuit, 18, 0.8, 50, 3300, 0.8, 12});
    EXPECT_NEAR(r.rating, c.windings * 18 * r.rmsCurrent, 1e-12 * r.rating);
    EXPECT_NEAR(r.diodeReverseVoltage, c.reversePerPeak * std::sqrt(2.0) * 18, 1e-12);
  }
}

TEST(RectifierTest, NoCurrentBelowTheDropsOrWithoutALoad) {
  // A peak not above the path's drop: nothing conducts.
  for (RectifierCircuit circuit : {RectifierCircuit::Bridge, RectifierCircuit::HalfWave}) {
    SCOPED_TRACE(Name(circuit));
    const double drop = engine::PathDrop(circuit, 0.8);
    const RectifierFigures r = Solve({circuit, drop / std::sqrt(2.0), 1, 50, 1000, 0.8, 10});
    EXPECT_EQ(r.dcVoltage, 0);
    EXPECT_EQ(r.rmsCurrent, 0);
    EXPECT_EQ(r.conductionAngle, 0);
    EXPECT_EQ(r.noLoadDcVoltage, 0);
    // Just above it, a little.
    const RectifierFigures above = Solve({circuit, drop / std::sqrt(2.0) + 0.01, 1, 50, 1000, 0.8, 10});
    EXPECT_GT(above.dcVoltage, 0);
    EXPECT_LT(above.dcVoltage, above.noLoadDcVoltage);
  }
  const RectifierFigures open = Solve({RectifierCircuit::Bridge, 15, 1, 50, 1000, 0.8, kInf});
  EXPECT_DOUBLE_EQ(open.dcVoltage, std::sqrt(2.0) * 15 - 1.6);
  EXPECT_EQ(open.ripple, 0);
  EXPECT_EQ(open.rmsCurrent, 0);
}

TEST(RectifierTest, RefusesInputsOutsideTheModel) {
  const RectifierInputs good{RectifierCircuit::Bridge, 15, 1, 50, 1000, 0.8, 10};
  ASSERT_TRUE(engine::SolveRectifier(good));
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    const char* what;
    double RectifierInputs::*field;
    double value;
  } cases[] = {
      {"negative U0", &RectifierInputs::noLoadVoltage, -1},
      {"infinite U0", &RectifierInputs::noLoadVoltage, kInf},
      {"no source resistance", &RectifierInputs::sourceResistance, 0},
      {"no frequency", &RectifierInputs::frequency, 0},
      {"no capacitor", &RectifierInputs::capacitance, 0},
      {"infinite capacitor", &RectifierInputs::capacitance, kInf},
      {"negative drop", &RectifierInputs::diodeDrop, -0.1},
      {"NaN drop", &RectifierInputs::diodeDrop, nan},
      {"no load resistance", &RectifierInputs::loadResistance, 0},
      {"NaN load", &RectifierInputs::loadResistance, nan},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RectifierInputs in = good;
    in.*c.field = c.value;
    EXPECT_FALSE(engine::SolveRectifier(in));
  }
}

double DcVoltageAt(const engine::RectifierWinding& w, double turns) {
  return Solve(engine::RectifierInputsAtTurns(w, turns)).dcVoltage;
}

TEST(RectifierTurnsTest, FewestTurnsThatReachTheAskedVoltage) {
  using enum RectifierCircuit;
  const engine::RectifierWinding cases[] = {
      // circuit, V/turn, {R_0, Ω/turn, Ω/turn²}, f, C µF, V_F, V_DC, I_DC
      {Bridge, 0.25, {0, 0.01, 2e-5}, 50, 4700, 0.8, 15, 1.5},
      {Bridge, 0.05, {0.2, 0.002, 1e-6}, 50, 1000, 0.8, 24, 0.3},
      {Bridge, 1.2, {0, 0.05, 0}, 400, 220, 0.8, 300, 0.1},
      {CentreTap, 0.25, {0, 0.005, 1e-5}, 50, 10000, 0.8, 5, 3},
      {HalfWave, 0.5, {0.1, 0.02, 1e-4}, 50, 2200, 1.0, 12, 0.5},
      // No load: the no-load voltage.
      {Bridge, 0.25, {0, 0.01, 2e-5}, 50, 4700, 0.8, 15, 0},
  };
  for (const engine::RectifierWinding& w : cases) {
    SCOPED_TRACE(testing::Message() << Name(w.circuit) << " " << w.dcVoltage << " V " << w.dcCurrent << " A");
    const std::optional<double> turns = engine::RectifierTurns(w);
    ASSERT_TRUE(turns);
    EXPECT_EQ(*turns, std::floor(*turns));
    EXPECT_GE(DcVoltageAt(w, *turns), w.dcVoltage);
    EXPECT_LT(DcVoltageAt(w, *turns - 1), w.dcVoltage);
  }
}

TEST(RectifierTurnsTest, ANarrowReachPastWhichTheResistanceWins) {
  // R_s growing with N² makes V_DC(N) rise to a peak and fall again: the
  // search must find what a scan of every N finds, the fewest turns of a
  // window a few turns wide near the peak, and none above it.
  engine::RectifierWinding w{RectifierCircuit::Bridge, 0.25, {0, 0.01, 1e-3}, 50, 4700, 0.8, 0, 1.5};
  for (double asked : {1.0, 4.0, 6.0, 6.65, 6.655, 6.66, 8.0}) {
    SCOPED_TRACE(testing::Message() << "asked " << asked << " V");
    w.dcVoltage = asked;
    std::optional<double> fewest;
    int reaching = 0;
    for (int n = 1; n <= 300; ++n) {
      if (DcVoltageAt(w, n) < asked) continue;
      ++reaching;
      if (!fewest) fewest = n;
    }
    // The window at 6.655 V is the one to hit: 3 turns, 64 to 66.
    if (asked == 6.655) {
      EXPECT_LE(reaching, 5);
    }
    EXPECT_EQ(engine::RectifierTurns(w), fewest);
  }
}

TEST(RectifierTurnsTest, NoneWhenNoTurnsReach) {
  // R_s growing with N: V_DC < R_L·(2/π)·√2·(V/turn)/(Ω/turn) for every N,
  // here 1.80·R_L = 1.80·V_DC/I_DC, below V_DC for I_DC above 1.80 A.
  engine::RectifierWinding linear{RectifierCircuit::Bridge, 0.1, {0, 0.05, 0}, 50, 4700, 0.8, 12, 10};
  EXPECT_EQ(engine::RectifierTurns(linear), std::nullopt);
  linear.dcCurrent = 1.9;
  EXPECT_EQ(engine::RectifierTurns(linear), std::nullopt);
  linear.dcCurrent = 1;
  EXPECT_TRUE(engine::RectifierTurns(linear));

  engine::RectifierWinding w{RectifierCircuit::HalfWave, 0.25, {0, 0.01, 3e-3}, 50, 4700, 0.8, 15, 1.5};
  EXPECT_EQ(engine::RectifierTurns(w), std::nullopt);
  w.dcVoltage = 0;
  EXPECT_EQ(engine::RectifierTurns(w), 0.0);
  w.dcVoltage = 15;
  w.voltsPerTurn = 0;
  EXPECT_EQ(engine::RectifierTurns(w), std::nullopt);
}

}  // namespace
