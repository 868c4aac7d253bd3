#include "engine/wire_table.h"

#include <algorithm>

namespace engine {

// IEC 60317-0-1 (GOST R IEC 60317-0-1), round enamelled copper wire: nominal
// diameter, maximum overall diameter of grade 1 and of grade 2, in mm. Sizes
// whose maxima could not be confirmed (0.53 0.60 0.67 0.75 0.85 0.95 1.06
// 1.18 2.36) are left out, so a wire between them takes the next size up.
const std::array<EnamelledWire, 66> enamelledCopperWire{{
    {0.045, 0.055, 0.061},
    {0.048, 0.059, 0.064},
    {0.050, 0.060, 0.066},
    {0.053, 0.064, 0.070},
    {0.056, 0.067, 0.074},
    {0.060, 0.072, 0.079},
    {0.063, 0.076, 0.083},
    {0.067, 0.080, 0.088},
    {0.070, 0.083, 0.090},
    {0.071, 0.084, 0.091},
    {0.075, 0.089, 0.095},
    {0.080, 0.094, 0.101},
    {0.085, 0.100, 0.107},
    {0.090, 0.105, 0.113},
    {0.095, 0.111, 0.119},
    {0.100, 0.117, 0.125},
    {0.106, 0.123, 0.132},
    {0.110, 0.128, 0.137},
    {0.112, 0.130, 0.139},
    {0.118, 0.136, 0.145},
    {0.120, 0.138, 0.148},
    {0.125, 0.144, 0.154},
    {0.130, 0.150, 0.160},
    {0.132, 0.152, 0.162},
    {0.140, 0.160, 0.171},
    {0.150, 0.171, 0.182},
    {0.160, 0.182, 0.194},
    {0.170, 0.194, 0.205},
    {0.180, 0.204, 0.217},
    {0.190, 0.216, 0.228},
    {0.200, 0.226, 0.239},
    {0.212, 0.240, 0.254},
    {0.224, 0.252, 0.266},
    {0.236, 0.267, 0.283},
    {0.250, 0.281, 0.297},
    {0.265, 0.297, 0.314},
    {0.280, 0.312, 0.329},
    {0.300, 0.334, 0.352},
    {0.315, 0.349, 0.367},
    {0.335, 0.372, 0.391},
    {0.355, 0.392, 0.411},
    {0.375, 0.414, 0.434},
    {0.400, 0.439, 0.459},
    {0.425, 0.466, 0.488},
    {0.450, 0.491, 0.513},
    {0.475, 0.519, 0.541},
    {0.500, 0.544, 0.566},
    {0.560, 0.606, 0.630},
    {0.630, 0.679, 0.704},
    {0.710, 0.762, 0.789},
    {0.800, 0.855, 0.884},
    {0.900, 0.959, 0.989},
    {1.000, 1.062, 1.094},
    {1.120, 1.184, 1.217},
    {1.250, 1.316, 1.349},
    {1.320, 1.388, 1.422},
    {1.400, 1.468, 1.502},
    {1.500, 1.570, 1.606},
    {1.600, 1.670, 1.706},
    {1.700, 1.772, 1.809},
    {1.800, 1.872, 1.909},
    {1.900, 1.974, 2.012},
    {2.000, 2.074, 2.112},
    {2.120, 2.196, 2.235},
    {2.240, 2.316, 2.355},
    {2.500, 2.578, 2.618},
}};

std::size_t StandardWireRowFor(double diameter) {
  // The table is in ascending order of nominal diameter: the first size not
  // thinner, by halving without a branch to guess.
  const EnamelledWire* found = enamelledCopperWire.data();
  for (std::size_t size = enamelledCopperWire.size(); size > 1;) {
    const std::size_t half = size / 2;
    found += static_cast<std::size_t>(found[half - 1].nominal < diameter) * half;
    size -= half;
  }
  if (!(found->nominal >= diameter)) return enamelledCopperWire.size();  // above the thickest, NaN too
  return static_cast<std::size_t>(found - enamelledCopperWire.data());
}

bool IsStandardWireRowOf(std::size_t row, double diameter) {
  if (row >= enamelledCopperWire.size()) return !(enamelledCopperWire.back().nominal >= diameter);
  return enamelledCopperWire[row].nominal >= diameter && (row == 0 || enamelledCopperWire[row - 1].nominal < diameter);
}

std::optional<EnamelledWire> StandardWireFor(double diameter) {
  const std::size_t row = StandardWireRowFor(diameter);
  if (row == enamelledCopperWire.size()) return std::nullopt;
  return enamelledCopperWire[row];
}

double OverallMax(const EnamelledWire& wire, int enamelGrade) {
  return enamelGrade == 2 ? wire.grade2Max : wire.grade1Max;
}

std::optional<EnamelledWire> StandardWireWithin(double overallDiameter, int enamelGrade) {
  // The overall maxima grow with the nominal diameter, grade by grade.
  std::optional<EnamelledWire> found;
  for (const EnamelledWire& wire : enamelledCopperWire)
    if (OverallMax(wire, enamelGrade) <= overallDiameter) found = wire;
  return found;
}

}  // namespace engine
