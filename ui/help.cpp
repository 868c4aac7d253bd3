// Placeholder until this stage is built; replaced by its real code.
#include <cstdlib>
#include "ui/help.h"

void ShowHelp() { std::abort(); }
