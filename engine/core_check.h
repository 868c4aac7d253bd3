#pragma once
// Whether the chosen core can carry the design, and the words and figures
// that say why not.
#include <array>
#include <string>

#include "engine/core.h"

namespace engine {

// What a rejected core's screen speaks of: the core product, a window core's
// stack ratio, a ring whose outer diameter is below the inner one, or a core
// without cross-section.
enum class CoreFault { Product, StackRatio, Diameters, NoCrossSection };

struct CoreVerdict {
  // The core product against the required one, then the proportions; equality
  // passes both. A core with no cross-section (a ring with D = d) carries no
  // flux whatever it is asked for and would give infinite turns, so it is
  // refused too, as a core without cross-section.
  bool passes = false;
  bool ring = false;               // –, a ring core: its product and diameters
  // The message a fault screen shows for this core: the proportions when
  // they are wrong, else a missing cross-section, else the product (even
  // when the core passes).
  CoreFault fault = CoreFault::Product;
  double crossSection = 0;         // cm², the core's area
  double coreProduct = 0;          // cm⁴, y·y1·b·h or (D − d)·d·d·b/3
  double requiredCoreProduct = 0;  // cm⁴
  double stackRatio = 0;           // –, y1/y (window cores)
  double diameterDifference = 0;   // mm, D − d (rings)
};

// The proportion and product checks of a core; requiredCoreProduct in cm⁴.
CoreVerdict CheckCore(const Core& core, double requiredCoreProduct);

// The texts (CP866) of a fault screen, drawn from column 5: row 2 the heading
// followed by the figure, row 3 the note when there is one, then the
// requirement (row 3, or row 4 under a note).
struct CoreFaultText {
  std::string heading;
  std::string figure;
  std::string note;
  std::string requirement;
  std::string advice1;  // rows 8 and 9: what the user can do
  std::string advice2;
};
CoreFaultText FaultTextOf(const CoreVerdict& verdict);

// True when every row of the fault screen ends inside its frame; a longer
// figure runs on into the next row, as FaultRows shows.
bool FaultRowsFit(const CoreVerdict& verdict);

// Rows 2 and 3 of the fault screen inside its frame (columns 2..79),
// trimmed, CP866: the screen's own words for why the core is rejected, as
// the screen shows them even when a long figure runs on into the next row.
std::array<std::string, 2> FaultRows(const CoreVerdict& verdict);

}  // namespace engine
