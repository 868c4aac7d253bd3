// Placeholder until this stage is built; replaced by its real code.
#include <cstdlib>
#include "ui/menu.h"

MenuData listMenu;
MenuData exitMenu;
int ListMenu(int, int, int, int, const std::string&) { std::abort(); }
int YesNoMenu(int, int, int, int, const std::string&) { std::abort(); }
void ConfirmExit() { std::abort(); }
void PrepareExitMenu() { std::abort(); }
