#pragma once
// The sizing chain: core cross-section, primary current, flux density,
// current density, the core product the design needs, turns and wires.
#include <array>

// An item of the material menu: steels 1 to 3 take their flux density from
// inductionTable, the last one, "Другое...", has it typed in.
using MaterialCode = int;
constexpr MaterialCode kOtherMaterial = 4;

// Flux density in T by material 1..3 and power band 1..7; index 0 unused.
extern const std::array<std::array<double, 8>, 4> inductionTable;

void ReadCoreGeometry();
// The power of secondary designState.windingIndex, added to the total.
void AddWindingPower();
void ComputeDesignFactors();
void ComputeWindings();
