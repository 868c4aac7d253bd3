#pragma once
// Material, frequency, lamination thickness, and the windings.

void EnterCoreInputs();
void EnterWindingInputs();
void BuildMaterialMenu();
