#include "app/program_state.h"

#include "design/design_state.h"
#include "console/console.h"
#include "report/report_file.h"
#include "ui/menu.h"

void ResetProgramState() {
  designState = DesignState{};
  listMenu = MenuData{};
  exitMenu = MenuData{};
  ResetReportName();
  console::ResetConsole();
}
