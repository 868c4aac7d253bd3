// Placeholder until this stage is built; replaced by its real code.
#include <cstdlib>
#include "design/electrical_inputs.h"

void EnterCoreInputs() { std::abort(); }
void EnterWindingInputs() { std::abort(); }
void BuildMaterialMenu() { std::abort(); }
