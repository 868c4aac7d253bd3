#pragma once
// The title screen and the F1/Enter screen; returns when the user goes on.
void ShowStartScreens();
