/*
 * Assigns default-constructed records to the design and menu variables and leaves the rest to
 * their owners' reset functions.
 */
#include "app/program_state.h"

#include "screens/design/design_state.h"
#include "console/console.h"
#include "screens/report/report_file.h"
#include "screens/ui/menu.h"

void ResetProgramState() {
  designState = DesignState{};
  listMenu = MenuData{};
  exitMenu = MenuData{};
  ResetReportName();
  console::ResetConsole();
}
