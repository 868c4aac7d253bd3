#pragma once
// What a secondary gives under full load, how many turns it needs to give its
// rated voltage there, and how full the hole of a ring core is wound. A first
// estimate: the windings' resistance only, no leakage reactance, no
// magnetising current. The turns are those of one winding as its figures
// stand; SettleFullLoadTurns (engine/winding_data.h) winds every secondary
// with its own until they hold.
#include <optional>
#include <span>

namespace engine {

// A winding as the design leaves it: rated voltage and current, whole turns
// and resistance when warm.
struct LoadedWinding {
  double voltage = 0;        // V
  double current = 0;        // A
  double turns = 0;          // whole turns
  double resistanceHot = 0;  // Ω at the windings' temperature
};

struct SecondaryUnderLoad {
  double noLoadVoltage = 0;    // V
  double drop = 0;             // V, across both windings' resistance
  double fullLoadVoltage = 0;  // V
  // How far below its rated voltage U the winding is at full load, whole
  // turns included, (U - U_full) / U in %: negative when the turns give more
  // than U. None for 0 V.
  std::optional<double> dropPercent;
  // (U0 - U_full) / U_full in %, as data sheets state regulation; none when
  // the winding gives nothing at full load.
  std::optional<double> regulationPercent;
  // Rated above 0 V and wound with 0 whole turns: the voltage is too small
  // for this core's turns, so it gives 0 V and drops 100 %.
  bool noTurns = false;
  // Rated above 0 V, wound with turns and giving 0 V or less at full load:
  // the windings' resistance is too high for this core.
  bool collapses = false;
};

// The secondary at full load with the whole primary current flowing; nothing
// for a primary of no turns.
std::optional<SecondaryUnderLoad> VoltageUnderLoad(const LoadedWinding& primary,
                                                   const LoadedWinding& secondary);

// The fewest whole turns that give the secondary at least its rated voltage
// at full load, its mean turn and wire unchanged; 0 for a winding rated 0 V;
// nothing when no number of turns does, or for a primary of no turns.
std::optional<double> FullLoadTurns(const LoadedWinding& primary, const LoadedWinding& secondary);

// A winding through the hole of a ring core.
struct RingWinding {
  double turns = 0;            // whole turns
  double overallDiameter = 0;  // mm, enamel included
};

// The share of the ring's hole that the wire's cross-sections take, in %:
// Σ N·dk² / d² × 100. Nothing for a ring of no hole.
std::optional<double> RingHoleFill(std::span<const RingWinding> windings, double innerDiameter);

// The most of the hole the windings may take: the rest is the room the
// shuttle needs to pass the wire through.
inline constexpr double kRingHoleFillLimit = 40;
// True when a hole fill leaves that room; a fill of 40 % on paper may come
// out a hair above after rounding, so the limit has a relative margin of 1e-9.
bool RingHoleFits(double fillPercent);

}  // namespace engine
