#pragma once
// Non-standard cores described by their type name and dimensions.
#include <string_view>

#include "engine/core.h"
#include "engine/type_name.h"

void EnterCustomCore();
void EnterCustomRingCore();
// The same, offering the type name given instead of the usual "Ш" or "ОЛ"
// when it is not empty.
void EnterCustomCoreOffering(std::string_view typeOffer);
void EnterCustomRingCoreOffering(std::string_view typeOffer);

// The rules of the entry screens: a type name by engine/type_name.h, a
// dimension above 0 (engine/core.h); the ring's diameters are checked by
// OuterDiameterBelowInner.
using engine::CustomTypeNameAccepted;
using engine::kRingTypeNameWidth;
using engine::kWindowTypeNameWidth;
using engine::CustomDimensionAccepted;
