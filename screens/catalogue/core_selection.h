#pragma once
// The shape menu and the catalogue pages.

void SelectCore();
void BuildShapeMenu();
void BuildCatalogueMenu(int firstRow, int lastRow);
