#pragma once
// The method for DC secondaries: a rectifier's winding is designed from its
// AC figures, then wound for the resistances the design gives, pass by pass.
#include "engine/core.h"
#include "engine/core_advice.h"

namespace engine {

// The method with DC secondaries: each pass designs with the DC secondaries'
// AC figures and winds them for the resistances it finds, until a pass winds
// them as the one before did. Where the passes cycle (a wire step of the
// primary can make 34 turns ask for 33 and 33 for 34), the pass of the most
// turns in the cycle is taken, with its wires. The request that was worked
// comes back in request.
DesignOnCore SolveDcSecondaries(const Core& core, DesignRequest& request);

}  // namespace engine
