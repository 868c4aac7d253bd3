#pragma once
// Non-standard cores described by their type name and dimensions.

void EnterCustomCore();
void EnterCustomRingCore();
