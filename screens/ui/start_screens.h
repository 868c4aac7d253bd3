#pragma once
// The title screen and the F1/Enter screen; returns when the user goes on.
// Every key read is stored in lastKey, the design cycle's last key.
#include <cstdint>

void ShowStartScreens(std::uint8_t& lastKey);
