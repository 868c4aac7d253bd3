/*
 * Turns a design's core, steel and losses into its mass, efficiency and working temperature.
 * ComputeHeat is the hub: core dimensions give steel volume and mass, the mass times the steel's
 * scaled loss gives the core loss, and that plus the copper loss is balanced against what the
 * outer surface sheds. WorkingWindingTemperature wraps it in a loop, since the copper loss itself
 * depends on the temperature found. The functions keep no state between calls; lengths come in mm
 * and are converted where an area, volume or heat coefficient needs it.
 */
#include "engine/heat.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/catalogue.h"
#include "engine/number_format.h"

namespace engine {

namespace {

constexpr double kNonOrientedFluxDensity = 1.5;    // T, the A grades' test point
constexpr double kGrainOrientedFluxDensity = 1.7;  // T, the P and S grades'

// A catalogue dimension field as a number, 0 where it holds none.
double CatalogueField(const Core& core, int field) { return CatalogueReadingOfRow(core.catalogueRow).number(field); }

// A core that is not custom but whose row is not a catalogue row also falls back to its typed
// dimensions.
bool FromCatalogue(const Core& core) { return !core.custom && IsCatalogueRow(core.catalogueRow); }

// The digits of text from at, between least and most of them; nothing else.
std::optional<int> Digits(std::string_view text, std::size_t& at, std::size_t least, std::size_t most) {
  const std::size_t start = at;
  int value = 0;
  while (at < text.size() && at - start < most && IsDigit(text[at])) value = value * 10 + (text[at++] - '0');
  // The position has moved past the digits read even when they are too few, so a caller must give
  // up on nothing, not parse on from there.
  if (at - start < least) return std::nullopt;
  return value;
}

}  // namespace

std::optional<SteelLossPoint> GradeLossPoint(std::string_view name) {
  std::size_t at = 0;
  if (name.empty() || name[at++] != 'M') return std::nullopt;
  // At most 4 digits are taken, so a fifth is left standing where the "-" must be and the name is
  // refused.
  const std::optional<int> loss = Digits(name, at, 3, 4);
  if (!loss || *loss == 0 || at >= name.size() || name[at++] != '-') return std::nullopt;
  // The thickness is checked for form and then dropped. Exactly one character may remain after it,
  // the kind.
  if (!Digits(name, at, 2, 3) || at + 1 != name.size()) return std::nullopt;
  const char kind = name[at];
  if (kind != 'A' && kind != 'P' && kind != 'S') return std::nullopt;
  // "M400-50A" gives 400 / 100 = 4 W/kg at 1.5 T.
  return SteelLossPoint{*loss / 100.0, kind == 'A' ? kNonOrientedFluxDensity : kGrainOrientedFluxDensity,
                        kDataSheetFrequency};
}

double SpecificLoss(const SteelData& steel, double Bm, double frequency) {
  const SteelLossPoint& p = steel.point;
  // With 4 W/kg at 1.5 T and 50 Hz and exponents 2 and 1.5, a design at 1.2 T and 60 Hz gets 4 ·
  // 0.64 · 1.315 ≈ 3.37 W/kg.
  return p.specificLoss * std::pow(Bm / p.fluxDensity, steel.fluxDensityExponent) *
         std::pow(frequency / p.frequency, steel.frequencyExponent);
}

double WindowCoreLength(const Core& core) {
  return FromCatalogue(core) ? CatalogueField(core, 5) : 2 * (core.y + core.b);
}

double WindowCoreHeight(const Core& core) {
  return FromCatalogue(core) ? CatalogueField(core, 6) : core.h + core.y;
}

double CoreSteelVolume(const Core& core, double stackingFactor) {
  // mm³ to cm³.
  if (IsRing(core))
    return std::numbers::pi / 4 * (core.D * core.D - core.d * core.d) * core.b * stackingFactor / 1000;
  // The outer rectangle less two windows of b × h: y 20, b 10, h 30 give 60 · 50 − 600 = 2400 mm².
  const double face = WindowCoreLength(core) * WindowCoreHeight(core) - 2 * core.b * core.h;
  return face * core.y1 * stackingFactor / 1000;
}

double CoreMass(const Core& core, double stackingFactor) {
  return CoreSteelVolume(core, stackingFactor) * kSteelDensity / 1000;
}

std::optional<double> Efficiency(double outputPower, double copperLoss, double coreLoss) {
  const double input = outputPower + copperLoss + coreLoss;
  // Written as a negation so that a NaN input gives nothing too.
  if (!(input > 0)) return std::nullopt;
  return outputPower / input * 100;
}

double WindowCoilBuildUp(const PlacedWindings& placed) {
  double buildUp = placed.bobbinThickness;
  for (const double own : placed.buildUp) buildUp += own;
  return buildUp;
}

double WindowCoreSurface(const Core& core, double coilBuildUp) {
  const double L = WindowCoreLength(core);
  const double H = WindowCoreHeight(core);
  // The coil stands out on both faces of the stack, hence twice the build-up.
  const double T = core.y1 + 2 * coilBuildUp;
  return 2 * (L * H + L * T + H * T) / 100;
}

double RingBuildUp(std::span<const RingWinding> windings, double innerDiameter) {
  double area = 0;
  // Each turn takes the square round its wire, not the circle, which allows for the gaps between
  // round wires.
  for (const RingWinding& w : windings) area += w.turns * w.overallDiameter * w.overallDiameter;
  const double d = innerDiameter;
  // π·c·(d − c) = A has its smaller root below d/2 while A fits the hole.
  const double left = d * d - 4 * area / std::numbers::pi;
  // The windings fill the hole or more; the root of a negative number would be NaN. Otherwise, 300
  // turns of 1 mm in a 40 mm hole leave 1600 − 382 = 1218, so the build-up is (40 − 34.9) / 2 =
  // 2.55 mm.
  if (left <= 0) return d / 2;
  return (d - std::sqrt(left)) / 2;
}

double WoundRingSurface(const Core& core, double buildUp) {
  const double outer = core.D + 2 * buildUp;
  // Held at 0 because a negative diameter would take area off the inner cylinder and, squared, off
  // the faces as well.
  const double inner = std::max(core.d - 2 * buildUp, 0.0);
  const double height = core.b + 2 * buildUp;
  const double pi = std::numbers::pi;
  return (pi * outer * height + pi * inner * height + 2 * pi / 4 * (outer * outer - inner * inner)) / 100;
}

double TransformerHeight(const Core& core, double buildUp) {
  return IsRing(core) ? core.b + 2 * buildUp : WindowCoreHeight(core);
}

double HeatTransfer(double rise, double heightMetres, double ambient) {
  // Needs a rise of 0 or more and a height above 0. At a rise of 0 this term vanishes and
  // radiation alone remains, about 5.4 W/(m²·K) at 25 °C.
  const double convection = kConvectionFactor * std::pow(rise / heightMetres, 0.25);
  const double Ta = ambient + kZeroCelsius;
  const double Ts = Ta + rise;
  // (Ts⁴ − Ta⁴)/(Ts − Ta) factored: no cancellation near a rise of 0, and
  // defined at 0 itself.
  const double radiation = kEmissivity * kStefanBoltzmann * (Ts * Ts + Ta * Ta) * (Ts + Ta);
  return convection + radiation;
}

std::optional<double> TemperatureRise(double loss, double surface, double heightMillimetres,
                                      double ambient) {
  if (!std::isfinite(loss) || !(surface > 0) || !(heightMillimetres > 0)) return std::nullopt;
  if (loss <= 0) return 0.0;
  const double area = surface / 1e4;
  const double height = heightMillimetres / 1000;
  // Carried away grows with the rise from 0 at 0 without bound.
  const auto excess = [&](double rise) { return area * HeatTransfer(rise, height, ambient) * rise - loss; };
  double low = 0;
  double high = 1;
  // Doubles until the bracket holds the root: low sheds too little heat, high enough. A rise of 37
  // K ends with 32 and 64.
  while (excess(high) < 0) {
    low = high;
    high *= 2;
    if (!std::isfinite(high)) return std::nullopt;
  }
  for (;;) {
    const double middle = low + (high - low) / 2;
    // No double lies strictly between the ends any more, so halving further could not move them
    // and the loop would never end.
    if (middle <= low || middle >= high) break;
    (excess(middle) < 0 ? low : high) = middle;
  }
  const double rise = std::fabs(excess(low)) <= std::fabs(excess(high)) ? low : high;
  if (!std::isfinite(rise)) return std::nullopt;
  return rise;
}

HeatFigures ComputeHeat(const HeatInputs& in) {
  HeatFigures heat;
  heat.coreMass = CoreMass(in.core, in.stackingFactor);
  if (!in.steel) return heat;
  heat.coreLoss = in.steel->buildingFactor * heat.coreMass * SpecificLoss(*in.steel, in.Bm, in.frequency);
  heat.efficiency = Efficiency(in.outputPower, in.copperLoss, *heat.coreLoss);
  const bool ring = IsRing(in.core);
  heat.surface = ring ? WoundRingSurface(in.core, in.coilBuildUp) : WindowCoreSurface(in.core, in.coilBuildUp);
  const double height = TransformerHeight(in.core, in.coilBuildUp);
  heat.temperatureRise = TemperatureRise(*heat.coreLoss + in.copperLoss, *heat.surface, height, in.ambient);
  if (heat.temperatureRise) {
    // The same height in metres as the balance used, so this coefficient is the one at which the
    // rise was found.
    heat.heatTransfer = HeatTransfer(*heat.temperatureRise, height / 1000, in.ambient);
    heat.windingTemperature = in.ambient + *heat.temperatureRise;
  }
  return heat;
}

std::optional<double> WorkingWindingTemperature(HeatInputs in, double copperLoss20) {
  if (!in.steel) return std::nullopt;
  // The balance's rise grows with the copper loss far slower than the
  // copper's resistance grows with the heat, so the rounds close in from the
  // ambient upwards, each a few times nearer than the one before.
  constexpr double kSettled = 1e-6;  // K, far inside the 0.001 K asked
  constexpr int kMostRounds = 10000;
  double temperature = in.ambient;
  for (int round = 0; round < kMostRounds; ++round) {
    // The inputs are a copy, so overwriting their copper loss each round leaves the caller's
    // untouched.
    in.copperLoss = CopperResistanceAt(copperLoss20, temperature);
    const HeatFigures heat = ComputeHeat(in);
    if (!heat.temperatureRise) return std::nullopt;
    const double next = in.ambient + *heat.temperatureRise;
    if (!std::isfinite(next)) return std::nullopt;
    // As the steps shrink by a few times each round, what is still to come is smaller than this
    // last step.
    if (std::fabs(next - temperature) <= kSettled) return next;
    temperature = next;
  }
  return std::nullopt;
}

bool RiseAtMost(const HeatFigures& heat, double maxRise) {
  // An unknown rise counts as over the limit, so a design without steel data does not pass.
  return heat.temperatureRise && *heat.temperatureRise <= maxRise;
}

}  // namespace engine
