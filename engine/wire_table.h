#pragma once
// Standard round enamelled copper winding wire: the sizes a designer can buy.
#include <array>
#include <cstddef>
#include <optional>

namespace engine {

// One size, in mm: the nominal conductor diameter and the largest overall
// diameter the enamel may give, for the thin grade 1 and the thicker grade 2.
struct EnamelledWire {
  double nominal;
  double grade1Max;
  double grade2Max;
};

// The sizes from 0.045 to 2.5 mm, thinnest first.
extern const std::array<EnamelledWire, 66> enamelledCopperWire;

// The thinnest size whose nominal diameter is at least the given one;
// nothing above the thickest size.
std::optional<EnamelledWire> StandardWireFor(double diameter);
// That size's row in the table, the table's size above the thickest; and
// whether a row is the one of a diameter, with two comparisons where a
// search at many loads has the row of a near one.
std::size_t StandardWireRowFor(double diameter);
bool IsStandardWireRowOf(std::size_t row, double diameter);

// The largest maximum overall diameter of a size for an enamel grade, 1 or 2.
double OverallMax(const EnamelledWire& wire, int enamelGrade);
// The size of the largest nominal diameter whose maximum overall diameter
// of that grade is at most the given one: the wire that lies within a real
// diameter; nothing below the thinnest size.
std::optional<EnamelledWire> StandardWireWithin(double overallDiameter, int enamelGrade);

}  // namespace engine
