#pragma once
// One design, from the core selection to the plain result screen.

// Repeated from the core selection while the core is rejected; returns once
// the plain result screen is shown.
void RunDesignCycle();
