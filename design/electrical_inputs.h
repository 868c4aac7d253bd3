#pragma once
// Material, frequency, lamination thickness, and the windings.

void EnterCoreInputs();
void EnterWindingInputs();
void BuildMaterialMenu();

// What the prompts take beyond a number not below 0; the secondary voltages
// and currents take any such number, 0 included.
bool FluxDensityAccepted(double Bm);
bool FrequencyAccepted(double frequency);
bool LaminationThicknessAccepted(double thickness);
bool WindingCountAccepted(int count);
bool PrimaryVoltageAccepted(double voltage);
