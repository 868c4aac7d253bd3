#pragma once
// The shape menu and the catalogue pages.

#include "screens/design/cycle_offers.h"

void SelectCore();
// The same with the offered core highlighted on the shape menu and, for a
// shape of the same catalogue pages, on its page: its row, or the
// non-standard item, whose entry then offers the type name.
void SelectCoreOffering(const CycleOffers& offers);
void BuildShapeMenu();
void BuildCatalogueMenu(int firstRow, int lastRow);
