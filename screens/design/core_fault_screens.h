#pragma once
// The screens that say why a core was refused, in the engine's words
// (engine/core_check.h). They return without reading a key; the cursor is
// left at (80, 25), the text colour cyan.
#include "engine/core_check.h"

void ShowCoreFault(const engine::CoreVerdict& verdict);

// The design state's core: the proportion message when the stack is too
// thick, else the product message.
void ShowWindowCoreFault();
// The diameter message when the outer diameter is the smaller, else the
// product message.
void ShowRingCoreFault();
