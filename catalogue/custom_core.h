#pragma once
// Non-standard cores described by their type name and dimensions.
#include <string_view>

#include "engine/core.h"

void EnterCustomCore();
void EnterCustomRingCore();
// The same, offering the type name given instead of the usual "Ш" or "ОЛ"
// when it is not empty.
void EnterCustomCoreOffering(std::string_view typeOffer);
void EnterCustomRingCoreOffering(std::string_view typeOffer);

// The type name fields: 4 characters for a core with a window, 5 for a ring.
inline constexpr int kWindowTypeNameWidth = 4;
inline constexpr int kRingTypeNameWidth = 5;

// The rules of the entry screens. A type name (CP866) is not empty, not
// "exit", fits its field and holds only name characters; a dimension is above
// 0 (engine/core.h); the ring's diameters are checked by OuterDiameterBelowInner.
bool CustomTypeNameAccepted(std::string_view name, int width);
using engine::CustomDimensionAccepted;
