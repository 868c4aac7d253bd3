#pragma once
// The screens that say why a core was refused. Both draw from the design
// state and return without reading a key; the cursor is left at (80, 25), the
// text colour cyan.

// The proportion message when the stack is too thick, else the product message.
void ShowWindowCoreFault();
// The diameter message when the outer diameter is the smaller, else the
// product message.
void ShowRingCoreFault();
