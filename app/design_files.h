#pragma once
// Design files on the screens: a file's values become the design state's
// (screens/design/design_record.h), so that every prompt of the first design
// cycle offers them, and a finished design is saved as a file that the
// command line reads.
#include <vector>

#include "base/design_file.h"
#include "screens/design/cycle_offers.h"

// What the first design cycle offers of the file beyond the design state: the
// core and the material highlighted, a typed core's type name, the real wire
// diameters.
CycleOffers OffersOfDesignFile(const DesignFile& file);

// The design on the screen saved as a design file through the report's
// dialog; false when the user gave up, or when the file would not read back
// for the screens: then nothing is written and the dialog's failure box
// gives the reader's message.
bool SaveCurrentDesignFile();
