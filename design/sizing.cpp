// Placeholder until this stage is built; replaced by its real code.
#include <cstdlib>
#include "design/sizing.h"

const std::array<std::array<double, 8>, 4> inductionTable{};
void ReadCoreGeometry() { std::abort(); }
void AddWindingPower() { std::abort(); }
void ComputeDesignFactors() { std::abort(); }
void ComputeWindings() { std::abort(); }
