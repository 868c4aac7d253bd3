#pragma once
// Figures of the chosen core drawn from its dimensions in the design state,
// shared by the core entry and the core check.

// True when the stack of a window core is more than three times as thick
// as its limb is wide (designState.y1 against designState.y).
bool StackTooThick();

// True when a ring's outer diameter is smaller than its inner one
// (designState.D against designState.d); equal diameters pass.
bool OuterDiameterBelowInner();

// Core products in cm⁴, in extended precision so that a product equal to the
// required one compares equal.
// A window core: cross-section times window area, y·y1·b·h.
long double WindowCoreProduct();
// A ring core: (D − d)·d·d·b, three times its product; comparing it with three
// times the required product spares the rounding of a third.
long double TripleRingProduct();
// A ring core's product as its fault screen shows it, (D − d)·d·d·b/3.
long double RingCoreProduct();
// The product of the design state's core, window or ring by its shape.
long double CoreProduct();
