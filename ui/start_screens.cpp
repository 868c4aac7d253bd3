// Placeholder until this stage is built; replaced by its real code.
#include <cstdlib>
#include "ui/start_screens.h"

void ShowStartScreens() { std::abort(); }
