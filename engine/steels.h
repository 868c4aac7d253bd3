#pragma once
// The core steels the design knows, and the flux density each is worked at.
#include <array>
#include <string_view>

namespace engine {

// An item of the material menu: steels 1 to 3 take their flux density from
// inductionTable, the last one, "Другое...", has it typed in.
using MaterialCode = int;
constexpr MaterialCode kOtherMaterial = 4;
constexpr int kSteelCount = 3;

// The names of steels 1..3 (CP866), as the material menu shows them and the
// design file names them; index 0 unused.
extern const std::array<std::string_view, kSteelCount + 1> steelNames;
// The menu's last item, the flux density typed in.
extern const std::string_view otherMaterialName;

// Flux density in T by material 1..3 and power band 1..7; index 0 unused.
extern const std::array<std::array<double, 8>, kSteelCount + 1> inductionTable;

// True for a material whose flux density the table gives.
constexpr bool IsSteel(MaterialCode material) { return material >= 1 && material < kOtherMaterial; }

// The mains frequencies the table's flux densities hold for, Hz: at a higher
// one the core loss grows with the frequency, and the steel is worked at a
// lower flux density than the table's.
constexpr double kInductionTableLowestFrequency = 50;
constexpr double kInductionTableHighestFrequency = 60;
// True when the design takes the table's flux density at a frequency above
// those it holds for.
constexpr bool TableFluxDensityAboveItsFrequency(MaterialCode material, double frequency) {
  return IsSteel(material) && frequency > kInductionTableHighestFrequency;
}

}  // namespace engine
