#include "engine/rectifier.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>

#include "engine/precision.h"

namespace engine {

namespace {

constexpr Extended kPi = std::numbers::pi_v<Extended>;

bool FiniteAbove0(double x) { return std::isfinite(x) && x > 0; }

// A root of f in [lo, hi], where f(lo) and f(hi) have opposite signs (or one
// is 0), by false position with the Illinois halving, until the bracket
// cannot be split further.
template <class F>
Extended Root(F f, Extended lo, Extended flo, Extended hi, Extended fhi) {
  if (flo == 0) return lo;
  if (fhi == 0) return hi;
  int side = 0;
  Extended width = hi - lo;
  for (int i = 0; i < 400; ++i) {
    Extended x = (lo * fhi - hi * flo) / (fhi - flo);
    // Halve the bracket when false position has not halved it in two steps.
    if (i % 2 == 0) {
      if (hi - lo > width / 2) x = lo + (hi - lo) / 2;
      width = hi - lo;
    }
    if (!(x > lo && x < hi)) x = lo + (hi - lo) / 2;
    if (!(x > lo && x < hi)) break;
    const Extended fx = f(x);
    if (fx == 0) return x;
    if ((fx > 0) == (flo > 0)) {
      lo = x;
      flo = fx;
      if (side == -1) fhi /= 2;
      side = -1;
    } else {
      hi = x;
      fhi = fx;
      if (side == 1) flo /= 2;
      side = 1;
    }
  }
  return std::fabs(flo) < std::fabs(fhi) ? lo : hi;
}

// c0 + cs·sin θ + cc·cos θ + A·exp(−(θ − θ0)/b): the capacitor's voltage, the
// diodes' current times R_s and the voltage's slope while the diodes conduct.
struct Wave {
  Extended c0 = 0, cs = 0, cc = 0, A = 0;
  Extended start = 0;  // θ0
  Extended b = 1;

  Extended Exp(Extended theta) const { return std::exp(-(theta - start) / b); }
  Extended operator()(Extended theta) const {
    return c0 + cs * std::sin(theta) + cc * std::cos(theta) + A * Exp(theta);
  }
  // ∫ from t1 to t2.
  Extended Integral(Extended t1, Extended t2) const {
    return c0 * (t2 - t1) + cs * (std::cos(t1) - std::cos(t2)) + cc * (std::sin(t2) - std::sin(t1)) +
           A * b * (Exp(t1) - Exp(t2));
  }
  // ∫ of the square from t1 to t2.
  Extended SquareIntegral(Extended t1, Extended t2) const {
    const Extended d = t2 - t1;
    const Extended s1 = std::sin(t1), s2 = std::sin(t2), k1 = std::cos(t1), k2 = std::cos(t2);
    const Extended e1 = Exp(t1), e2 = Exp(t2);
    const Extended sin2 = (s2 * k2 - s1 * k1) / 2;  // (sin 2θ2 − sin 2θ1)/4
    const Extended sinSq = d / 2 - sin2, cosSq = d / 2 + sin2, sinCos = (s2 * s2 - s1 * s1) / 2;
    const Extended trig = c0 * c0 * d + cs * cs * sinSq + cc * cc * cosSq +
                          2 * c0 * cs * (k1 - k2) + 2 * c0 * cc * (s2 - s1) + 2 * cs * cc * sinCos;
    // ∫E·sin θ = [−b·E·(sin θ + b·cos θ)/(1 + b²)], ∫E·cos θ = [b·E·(b·sin θ − cos θ)/(1 + b²)].
    const Extended q = b / (1 + b * b);
    const Extended expSin = -q * (e2 * (s2 + b * k2) - e1 * (s1 + b * k1));
    const Extended expCos = q * (e2 * (b * s2 - k2) - e1 * (b * s1 - k1));
    const Extended cross = c0 * b * (e1 - e2) + cs * expSin + cc * expCos;
    const Extended expSq = b / 2 * (e1 * e1 - e2 * e2);
    return trig + 2 * A * cross + A * A * expSq;
  }
};

// The circuit in the phase θ = ωt.
struct Circuit {
  Extended peak = 0;    // √2·U0
  Extended drop = 0;    // V_d
  Extended a = 0;       // ωR_L·C, the blocking time constant in radians
  Extended b = 0;       // ω·C·R_s∥R_L, the conducting one
  Extended k = 0;       // R_L/(R_s + R_L)
  Extended period = 0;  // π full-wave, 2π half-wave

  // The rectified source less the drop, on [0, π].
  Extended Source(Extended theta) const { return peak * std::sin(theta) - drop; }

  // The conducting capacitor's voltage from v at θ0: the source seen through
  // R_s ∥ R_L, k·(√2·U0·sin θ − V_d), with the lag of b.
  Wave Charging(Extended theta0, Extended v0) const {
    Wave w;
    w.start = theta0;
    w.b = b;
    w.c0 = -k * drop;
    w.cs = k * peak / (1 + b * b);
    w.cc = -k * peak * b / (1 + b * b);
    w.A = 0;
    w.A = v0 - w(theta0);
    return w;
  }
};

// The capacitor's voltage over one period, from v0 at the rectified source's
// zero, blocking until on, conducting until off, blocking to the period's end.
struct Period {
  bool conducts = false;
  Extended on = 0, off = 0;
  Wave charging;
  Extended offVoltage = 0;
  Extended endVoltage = 0;
};

Period RunPeriod(const Circuit& c, Extended v0) {
  Period p;
  // Blocking from 0: the diodes' forward voltage s(θ) − v0·exp(−θ/a) is
  // concave on [0, π]; they conduct from its first root, if its top is above 0.
  auto forward = [&](Extended t) { return c.Source(t) - v0 * std::exp(-t / c.a); };
  auto forwardSlope = [&](Extended t) { return c.peak * std::cos(t) + v0 / c.a * std::exp(-t / c.a); };
  Extended top = kPi;
  const Extended slopeAtEnd = forwardSlope(kPi);
  if (slopeAtEnd < 0) top = Root(forwardSlope, 0, forwardSlope(0), kPi, slopeAtEnd);
  const Extended atTop = forward(top);
  if (!(atTop > 0)) {
    p.endVoltage = v0 * std::exp(-c.period / c.a);
    return p;
  }
  p.conducts = true;
  const Extended atZero = forward(0);
  p.on = atZero >= 0 ? 0 : Root(forward, 0, atZero, top, atTop);
  p.charging = c.Charging(p.on, v0 * std::exp(-p.on / c.a));
  // They stop where the current (s − v)/R_s falls back to 0: it is positive
  // from on to that root and negative after it up to where s falls to 0.
  const Wave& v = p.charging;
  auto current = [&](Extended t) { return c.Source(t) - v(t); };
  Extended lo = p.on, hi = kPi - std::asin(std::min<Extended>(1, c.drop / c.peak));
  Extended atHi = current(hi);
  if (!(atHi < 0)) {
    hi = kPi;
    atHi = current(hi);
  }
  Extended atLo = 0;
  for (int i = 0; i < 200 && !(atLo > 0); ++i) {
    const Extended mid = lo + (hi - lo) / 2;
    if (!(mid > lo && mid < hi)) break;
    const Extended atMid = current(mid);
    if (atMid > 0) {
      lo = mid;
      atLo = atMid;
    } else {
      hi = mid;
      atHi = atMid;
    }
  }
  p.off = atLo > 0 ? Root(current, lo, atLo, hi, atHi) : lo;
  p.offVoltage = v(p.off);
  p.endVoltage = p.offVoltage * std::exp(-(c.period - p.off) / c.a);
  return p;
}

// The peak of a smooth function on [lo, hi] that has one there: the best of
// a few samples, then golden sections round it.
template <class F>
Extended Peak(F f, Extended lo, Extended hi) {
  constexpr int kSamples = 32;
  int best = 0;
  Extended bestValue = f(lo);
  for (int i = 1; i <= kSamples; ++i) {
    const Extended value = f(lo + (hi - lo) * i / kSamples);
    if (value > bestValue) {
      best = i;
      bestValue = value;
    }
  }
  Extended a = lo + (hi - lo) * std::max(0, best - 1) / kSamples;
  Extended d = lo + (hi - lo) * std::min(kSamples, best + 1) / kSamples;
  const Extended ratio = (std::sqrt(Extended{5}) - 1) / 2;
  Extended x1 = d - ratio * (d - a), x2 = a + ratio * (d - a);
  Extended f1 = f(x1), f2 = f(x2);
  for (int i = 0; i < 200 && x1 < x2; ++i) {
    if (f1 < f2) {
      a = x1;
      x1 = x2;
      f1 = f2;
      x2 = a + ratio * (d - a);
      f2 = f(x2);
    } else {
      d = x2;
      x2 = x1;
      f2 = f1;
      x1 = d - ratio * (d - a);
      f1 = f(x1);
    }
  }
  return std::max({bestValue, f1, f2});
}

RectifierFigures NoCurrent(const RectifierInputs& in, Extended dcVoltage) {
  RectifierFigures r;
  const Extended peak = std::numbers::sqrt2_v<Extended> * in.noLoadVoltage;
  r.dcVoltage = static_cast<double>(dcVoltage);
  r.noLoadDcVoltage = static_cast<double>(std::max<Extended>(0, peak - PathDrop(in.circuit, in.diodeDrop)));
  r.diodeReverseVoltage = static_cast<double>(in.circuit == RectifierCircuit::Bridge ? peak : 2 * peak);
  return r;
}

}  // namespace

double PathDrop(RectifierCircuit circuit, double diodeDrop) {
  return circuit == RectifierCircuit::Bridge ? 2 * diodeDrop : diodeDrop;
}

double LoadResistance(double dcVoltage, double dcCurrent) {
  return dcCurrent > 0 ? dcVoltage / dcCurrent : std::numeric_limits<double>::infinity();
}

std::optional<RectifierFigures> SolveRectifier(const RectifierInputs& in) {
  if (!std::isfinite(in.noLoadVoltage) || in.noLoadVoltage < 0) return std::nullopt;
  if (!FiniteAbove0(in.sourceResistance) || !FiniteAbove0(in.frequency) || !FiniteAbove0(in.capacitance))
    return std::nullopt;
  if (!std::isfinite(in.diodeDrop) || in.diodeDrop < 0) return std::nullopt;
  if (!(in.loadResistance > 0)) return std::nullopt;

  const RectifierFigures idle = NoCurrent(in, 0);
  if (!(idle.noLoadDcVoltage > 0)) return idle;
  // No load: the capacitor holds the source's peak less the drop.
  if (std::isinf(in.loadResistance)) return NoCurrent(in, idle.noLoadDcVoltage);

  Circuit c;
  const Extended omega = 2 * kPi * Extended{in.frequency};
  const Extended farads = Extended{in.capacitance} * 1e-6L;
  const Extended rs = in.sourceResistance, rl = in.loadResistance;
  c.peak = std::numbers::sqrt2_v<Extended> * in.noLoadVoltage;
  c.drop = PathDrop(in.circuit, in.diodeDrop);
  c.a = omega * rl * farads;
  c.b = omega * farads * rs * rl / (rs + rl);
  c.k = rl / (rs + rl);
  c.period = in.circuit == RectifierCircuit::HalfWave ? 2 * kPi : kPi;

  // One period's map P(v) rises with v at a slope in (0, 1), so P(v) − v
  // falls through one root between 0 and the peak less the drop, and is
  // within the bracket's width of 0 anywhere in it.
  auto change = [&](Extended v) { return RunPeriod(c, v).endVoltage - v; };
  const Extended top = c.peak - c.drop;
  // A capacitor that empties between pulses starts each period at 0.
  const Extended v0 = Root(change, 0, std::max<Extended>(0, change(0)), top, change(top));
  const Period p = RunPeriod(c, v0);
  if (!p.conducts) return idle;

  const Wave& v = p.charging;
  // The current times R_s, and the voltage's slope dv/dθ, while conducting.
  Wave current = v;
  current.c0 = -c.drop - v.c0;
  current.cs = c.peak - v.cs;
  current.cc = -v.cc;
  current.A = -v.A;
  Wave slope = v;
  slope.c0 = 0;
  slope.cs = -v.cc;
  slope.cc = v.cs;
  slope.A = -v.A / v.b;

  // Blocking from the period's start to on, and from off to its end.
  const Extended onVoltage = v(p.on);
  auto decayIntegral = [&](Extended from, Extended span) { return -c.a * from * std::expm1(-span / c.a); };
  auto decaySquareIntegral = [&](Extended from, Extended span) {
    return -c.a / 2 * from * from * std::expm1(-2 * span / c.a);
  };
  const Extended afterOff = c.period - p.off;
  const Extended voltageIntegral =
      decayIntegral(v0, p.on) + v.Integral(p.on, p.off) + decayIntegral(p.offVoltage, afterOff);
  const Extended blockingSquare = decaySquareIntegral(v0, p.on) + decaySquareIntegral(p.offVoltage, afterOff);
  const Extended slopeSquareIntegral = blockingSquare / (c.a * c.a) + slope.SquareIntegral(p.on, p.off);
  const Extended pulseSquare = current.SquareIntegral(p.on, p.off) / (rs * rs);

  // The voltage is lowest and highest where the capacitor's current turns,
  // within the pulse: the slope can turn up only before the source's peak
  // and down only after it.
  Extended lowest = onVoltage, highest = p.offVoltage;
  const Extended quarter = kPi / 2;
  if (p.on < quarter) {
    const Extended end = std::min(quarter, p.off);
    const Extended atEnd = slope(end);
    if (atEnd > 0) lowest = std::min(lowest, v(Root(slope, p.on, slope(p.on), end, atEnd)));
  }
  if (p.off > quarter) {
    const Extended start = std::max(quarter, p.on);
    const Extended atStart = slope(start);
    if (atStart > 0) highest = std::max(highest, v(Root(slope, start, atStart, p.off, slope(p.off))));
  }

  RectifierFigures r = idle;
  r.dcVoltage = static_cast<double>(voltageIntegral / c.period);
  r.dcCurrent = static_cast<double>(current.Integral(p.on, p.off) / rs / c.period);
  r.ripple = static_cast<double>(highest - lowest);
  // The bridge's winding carries every pulse, one way and then the other;
  // a centre tap's half and a half-wave winding one pulse a mains period.
  const Extended pulsesPeriod = in.circuit == RectifierCircuit::Bridge ? kPi : 2 * kPi;
  const Extended rms = std::sqrt(pulseSquare / pulsesPeriod);
  r.rmsCurrent = static_cast<double>(rms);
  r.peakCurrent = static_cast<double>(Peak(current, p.on, p.off) / rs);
  r.conductionAngle = static_cast<double>((p.off - p.on) * 180 / kPi);
  r.rating = static_cast<double>((in.circuit == RectifierCircuit::CentreTap ? 2 : 1) *
                                 Extended{in.noLoadVoltage} * rms);
  r.capacitorRippleCurrent = static_cast<double>(omega * farads * std::sqrt(slopeSquareIntegral / c.period));
  return r;
}

double SourceResistance(const SourceResistanceModel& model, double turns) {
  return static_cast<double>(Extended{model.fixed} + Extended{model.perTurn} * turns +
                             Extended{model.perTurnSquared} * turns * turns);
}

RectifierInputs RectifierInputsAtTurns(const RectifierWinding& w, double turns) {
  return {w.circuit,
          w.voltsPerTurn * turns,
          SourceResistance(w.sourceResistance, turns),
          w.frequency,
          w.capacitance,
          w.diodeDrop,
          LoadResistance(w.dcVoltage, w.dcCurrent)};
}

std::optional<double> RectifierTurns(const RectifierWinding& w) {
  const SourceResistanceModel& m = w.sourceResistance;
  if (!FiniteAbove0(w.voltsPerTurn)) return std::nullopt;
  for (double coefficient : {m.fixed, m.perTurn, m.perTurnSquared})
    if (!std::isfinite(coefficient) || coefficient < 0) return std::nullopt;
  if (!std::isfinite(w.dcVoltage) || w.dcVoltage < 0 || !std::isfinite(w.dcCurrent) || w.dcCurrent < 0)
    return std::nullopt;
  // The inputs of one turn, with no load when none is asked.
  RectifierInputs oneTurn = RectifierInputsAtTurns(w, 1);
  if (!(w.dcVoltage > 0)) oneTurn.loadResistance = std::numeric_limits<double>::infinity();
  if (!SolveRectifier(oneTurn)) return std::nullopt;
  if (!(w.dcVoltage > 0)) return 0.0;

  const double asked = w.dcVoltage;
  std::map<double, double> known;
  auto dcVoltage = [&](double turns) {
    if (turns <= 0) return 0.0;
    auto [at, fresh] = known.try_emplace(turns, 0.0);
    if (fresh) at->second = SolveRectifier(RectifierInputsAtTurns(w, turns))->dcVoltage;
    return at->second;
  };

  // V_DC < R_L·(mean rectified source)/R_s for every N: the pulses' mean
  // current is below the source's over R_s. Past a bound on N it is below
  // the asked voltage when R_s grows with N², and everywhere when R_s grows
  // with N at most as fast as the bound allows.
  const double loadResistance = LoadResistance(w.dcVoltage, w.dcCurrent);
  const double meanOfPeak = (w.circuit == RectifierCircuit::HalfWave ? 1 : 2) / std::numbers::pi;
  const double k = loadResistance * meanOfPeak * std::numbers::sqrt2 * w.voltsPerTurn;
  double most = kMostRectifierTurns;
  if (std::isfinite(k)) {
    if (m.perTurnSquared > 0)
      most = std::min(most, std::floor(k / (m.perTurnSquared * asked)));
    else if (m.perTurn > 0 && k / m.perTurn <= asked)
      return std::nullopt;
  }

  // Fewer turns than the no-load bound √2·U0 − V_d ≥ V_DC never reach.
  const double noLoadTurns = (asked + PathDrop(w.circuit, w.diodeDrop)) / (std::numbers::sqrt2 * w.voltsPerTurn);
  double failing = std::max(0.0, std::floor(noLoadTurns) - 1);
  double beforeFailing = failing;
  auto fewestFrom = [&](double fails, double passes) {
    while (passes - fails > 1) {
      const double mid = std::floor(fails + (passes - fails) / 2);
      if (dcVoltage(mid) >= asked)
        passes = mid;
      else
        fails = mid;
    }
    return passes;
  };
  double turns = failing;
  for (double step = 1;; step *= 2) {
    turns = std::min(failing + step, most);
    if (turns <= failing) break;
    if (dcVoltage(turns) >= asked) return fewestFrom(failing, turns);
    // Past the peak, or at the last turns that may reach.
    if (dcVoltage(turns) <= dcVoltage(failing) || turns >= most) break;
    beforeFailing = failing;
    failing = turns;
  }
  // The peak lies between beforeFailing and turns: find it by thirds.
  double lo = beforeFailing, hi = std::max(turns, failing);
  while (hi - lo > 2) {
    const double third = std::floor((hi - lo) / 3);
    const double m1 = lo + third, m2 = hi - third;
    if (dcVoltage(m1) < dcVoltage(m2))
      lo = m1 + 1;
    else
      hi = m2 - 1;
  }
  double best = lo;
  for (double n = lo + 1; n <= hi; ++n)
    if (dcVoltage(n) > dcVoltage(best)) best = n;
  if (dcVoltage(best) < asked) return std::nullopt;
  return fewestFrom(beforeFailing, best);
}

}  // namespace engine
