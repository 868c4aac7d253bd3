// Placeholder until this stage is built; replaced by its real code.
#include <cstdlib>
#include "report/report_file.h"

void SaveReport() { std::abort(); }
void ChooseReportName() { std::abort(); }
