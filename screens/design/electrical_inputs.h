#pragma once
// Material, frequency, lamination thickness, and the windings.
#include "engine/design.h"


void EnterCoreInputs();
void EnterWindingInputs();
void BuildMaterialMenu();

// What the prompts take: the engine's rules.
using engine::FluxDensityAccepted;
using engine::FrequencyAccepted;
using engine::LaminationThicknessAccepted;
using engine::WindingCountAccepted;
using engine::PrimaryVoltageAccepted;
