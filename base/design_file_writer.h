#pragma once
// A design as a design file: the text that ParseDesignFile reads back to the
// same inputs, for the screens to hand a design to the command line.
#include <string>
#include <vector>

#include "base/design_file.h"

// The lines of the file, UTF-8, without line ends: a comment naming the
// core, then the core, the steel or the flux density, frequency, lamination,
// primary, one line a secondary and, when the file asks for the placement
// check, its inputs. Every number is written so that it reads back exactly.
std::vector<std::string> DesignFileLines(const DesignFile& file);
