#pragma once
// Material, frequency, lamination thickness, and the windings.
#include "engine/design.h"


void EnterCoreInputs();
// The same with the material menu's highlight on the material offered.
void EnterCoreInputsOffering(int material);
void EnterWindingInputs();
// Secondary i's voltage and current; F5 at its voltage prompt opens the
// dialog that makes it feed a rectifier (or an AC winding again).
void EnterSecondary(int i);
void BuildMaterialMenu();

// What the prompts take: the engine's rules.
using engine::FluxDensityAccepted;
using engine::FrequencyAccepted;
using engine::LaminationThicknessAccepted;
using engine::WindingCountAccepted;
using engine::PrimaryVoltageAccepted;
