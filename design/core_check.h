#pragma once
// Whether the chosen core can carry the design, and the fault screens.

// True when the core passes. On a fault it shows the fault screen and reads a
// key: Esc ends the program, any other key returns false so that the design
// cycle starts over.
bool CheckCoreAdequacy();

// True when the stack of a window core is more than three times as thick
// as its limb is wide (designState.y1 against designState.y).
bool StackTooThick();

// Draw the fault screens from the design state and return without reading a
// key; the cursor is left at (80, 25), the text colour cyan.
void ShowWindowCoreFault();
void ShowRingCoreFault();
