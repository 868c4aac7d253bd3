#include "engine/load_regulation.h"

#include <cmath>

#include "engine/precision.h"

namespace engine {

namespace {

// Rated values are decimals that doubles hold only nearly, so a case that
// needs a whole number of turns exactly on paper may come out a hair above
// it; a relative 1e-9 is far below anything a winder can measure.
constexpr Extended kWholeTurnMargin = 1e-9L;

// The winding's own resistance per turn; a winding of no turns has no copper
// to drop a voltage across.
Extended OwnResistancePerTurn(const LoadedWinding& w) {
  return w.turns > 0 ? Extended{w.resistanceHot} / w.turns : 0;
}

}  // namespace

std::optional<SecondaryUnderLoad> VoltageUnderLoad(const LoadedWinding& primary,
                                                   const LoadedWinding& secondary) {
  if (primary.turns <= 0) return std::nullopt;
  const Extended ratio = Extended{secondary.turns} / primary.turns;
  SecondaryUnderLoad result;
  result.noLoadVoltage = static_cast<double>(primary.voltage * ratio);
  // Its own current across its own copper, and the whole primary current
  // across the primary's copper, seen through the turns ratio.
  const Extended drop = Extended{secondary.current} * secondary.resistanceHot +
                        Extended{primary.current} * primary.resistanceHot * ratio;
  result.drop = static_cast<double>(drop);
  const Extended fullLoad = primary.voltage * ratio - drop;
  result.fullLoadVoltage = static_cast<double>(fullLoad);
  if (secondary.voltage > 0) {
    result.dropPercent = static_cast<double>((secondary.voltage - fullLoad) / secondary.voltage * 100);
    result.noTurns = secondary.turns == 0;
    result.collapses = !result.noTurns && result.fullLoadVoltage <= 0;
  }
  if (result.fullLoadVoltage > 0)
    result.regulationPercent = static_cast<double>(drop / fullLoad * 100);
  return result;
}

std::optional<double> FullLoadTurns(const LoadedWinding& primary, const LoadedWinding& secondary) {
  if (primary.turns <= 0) return std::nullopt;
  if (!(secondary.voltage > 0)) return 0.0;
  // The full-load voltage of N turns is N times this: the volts per turn the
  // loaded primary induces, less the secondary's own drop per turn.
  const Extended perTurn =
      (Extended{primary.voltage} - Extended{primary.current} * primary.resistanceHot) /
          primary.turns -
      Extended{secondary.current} * OwnResistancePerTurn(secondary);
  if (perTurn <= 0) return std::nullopt;
  const Extended needed = secondary.voltage / perTurn;
  return static_cast<double>(std::ceil(needed * (1 - kWholeTurnMargin)));
}

std::optional<double> RingHoleFill(std::span<const RingWinding> windings, double innerDiameter) {
  if (innerDiameter <= 0) return std::nullopt;
  Extended wire = 0;
  for (const RingWinding& w : windings)
    wire += Extended{w.turns} * w.overallDiameter * w.overallDiameter;
  return static_cast<double>(wire / (Extended{innerDiameter} * innerDiameter) * 100);
}

bool RingHoleFits(double fillPercent) { return fillPercent <= kRingHoleFillLimit * (1 + 1e-9); }

}  // namespace engine
