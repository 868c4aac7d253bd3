#pragma once
// Case A, the worked design many tests start from: a Ш 20x40 catalogue core
// (row 34), steel Э41,Э43, 0.2 mm, 50 Hz, a 220 V primary and a 12 V, 2 A
// secondary. Free of the screens, so that the command line's tests take it
// too.
#include <string>
#include <vector>

namespace harness {

// Case A as a design file.
inline const std::string kCaseAFile = "core = Ш20/40-20\nsecondary = 12 2\n";

struct Winding {
  double voltage, current, turns, wireDiameter;
};

// The windings as the sizing leaves them: 968 and 52.8 turns of the wires
// 0.16388 and 0.66905 mm, 0.12 A in the primary.
inline const std::vector<Winding> kCaseAWindings{{220, 0.12, 968, 0.16388}, {12, 2, 52.8, 0.66905}};

}  // namespace harness
