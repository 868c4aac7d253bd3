#include "screens/report/report_file.h"

#include <cerrno>
#include <cstdint>
#include <string>
#include <vector>

#include "screens/design/design_state.h"
#include "console/console.h"
#include "engine/cp866.h"
#include "base/text_file.h"
#include "screens/report/result_screens.h"
#include "screens/ui/answer_keys.h"
#include "screens/ui/colours.h"
#include "screens/ui/frame.h"
#include "screens/ui/menu.h"
#include "screens/ui/prompt.h"

std::string reportFileName;

namespace {

constexpr std::size_t kNameLength = 12;
// The number text has room for three digits.
constexpr int kLastReportNumber = 999;

int reportNumber = 0;
std::string reportNumberText;

// The first free "ravolN.txt" counting from 1: an entry of that name, of
// whatever kind, takes the number, so that no file is ever proposed for
// replacing. Empty when every three-digit number is taken.
std::string ProposedName() {
  for (reportNumber = 1; reportNumber <= kLastReportNumber; ++reportNumber) {
    reportNumberText = std::to_string(reportNumber);
    const std::string name = "ravol" + reportNumberText + ".txt";
    if (!base::EntryExists(name)) return name;
  }
  reportNumberText.clear();
  return {};
}

std::string AskName(const std::string& proposal) {
  for (;;) {
    std::string name = AskText(22, 8, 12, "Запись в файл"_cp, "Введите имя файла"_cp, proposal);
    if (name.size() > kNameLength) name.resize(kNameLength);
    if (name == "exit") {
      ConfirmExit();
      continue;
    }
    if (!name.empty()) return name;
  }
}

// The box of the report dialog: light grey frame on red, black text.
void DrawReportBox() {
  UseColours(ColourRole::ReportBox);
  DrawFrame(15, 7, 65, 11);
  UseColours(ColourRole::ReportText);
}

bool UserAgreesToReplace(const std::string& name) {
  DrawReportBox();
  console::MoveCursor(25, 8);
  console::WriteText("Файл "_cp + name + " уже существует,"_cp);
  console::MoveCursor(25, 9);
  console::WriteText("заменить его?  "_cp);
  UseColours(ColourRole::ReportAnswerKeys);
  console::WriteText("(Y-Да/N-Нет)"_cp);
  console::MoveCursor(80, 25);
  designState.lastKey = console::ReadKeyCode();
  return IsYesKey(designState.lastKey);
}

// Names the cause and waits for one whole key, so that the second code of an
// extended key does not reach the name prompt as a typed letter. True when
// the user gives up saving.
bool UserGivesUpAfterFailure(const std::string& name, int error) {
  DrawReportBox();
  console::MoveCursor(25, 8);
  console::WriteText("Не удалось записать файл "_cp + name + ":");
  console::MoveCursor(25, 9);
  console::WriteText(WriteFailureCause(error));
  console::MoveCursor(17, 10);
  console::WriteText("Esc - не сохранять, другая клавиша - новое имя"_cp);
  console::MoveCursor(80, 25);
  const std::uint8_t key = console::ReadKeyCode();
  if (key == console::kKeyExtended) console::ReadKeyCode();
  return key == console::kKeyEsc;
}

}  // namespace

bool ChooseReportName() {
  for (;;) {
    const std::string proposal = ProposedName();
    reportFileName = AskName(proposal);
    if (!base::EntryExists(reportFileName)) return false;
    if (UserAgreesToReplace(reportFileName)) return true;
  }
}

void ResetReportName() {
  reportFileName.clear();
  reportNumber = 0;
  reportNumberText.clear();
}

bool SaveReport() {
  for (;;) {
    const bool replace = ChooseReportName();
    const std::vector<std::string> lines = ReportLines(CurrentResults());
    int error = WriteReport(reportFileName, lines,
                            replace ? base::IfExists::Replace : base::IfExists::Refuse);
    if (error == EEXIST && !replace) {
      // Another program took the name since it was found free: the same
      // question as for a name taken before, and no means the name prompt.
      if (!UserAgreesToReplace(reportFileName)) continue;
      error = WriteReport(reportFileName, lines, base::IfExists::Replace);
    }
    if (error == 0) break;
    if (UserGivesUpAfterFailure(reportFileName, error)) return false;
  }
  AskText(15, 8, 0, "Запись в файл"_cp, "Результаты расчета сохранены в файле "_cp + reportFileName, "");
  return true;
}
