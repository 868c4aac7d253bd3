#include "report/report_file.h"

#include <string>
#include <vector>

#include "app/design_cycle.h"
#include "app/design_state.h"
#include "console/console.h"
#include "console/cp866.h"
#include "console/text_file.h"
#include "report/result_screens.h"
#include "ui/frame.h"
#include "ui/menu.h"
#include "ui/prompt.h"

std::string reportFileName;

namespace {

constexpr std::size_t kNameLength = 12;
// The number text has room for three digits.
constexpr int kLastReportNumber = 999;

int reportNumber = 0;
std::string reportNumberText;

bool FileOpens(const std::string& name) {
  console::TextFileReader reader;
  const bool opens = reader.Open(name);
  reader.Close();
  return opens;
}

// The first free "ravolN.txt" counting from 1; anything that does not open
// counts as free. Empty when every three-digit number is taken.
std::string ProposedName() {
  for (reportNumber = 1; reportNumber <= kLastReportNumber; ++reportNumber) {
    reportNumberText = std::to_string(reportNumber);
    const std::string name = "ravol" + reportNumberText + ".txt";
    if (!FileOpens(name)) return name;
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
  console::SetBackground(console::kRed);
  console::SetForeground(console::kLightGrey);
  DrawFrame(15, 7, 65, 11);
  console::SetForeground(console::kBlack);
}

bool UserAgreesToReplace(const std::string& name) {
  DrawReportBox();
  console::MoveCursor(25, 8);
  console::WriteText("Файл "_cp + name + " уже существует,"_cp);
  console::MoveCursor(25, 9);
  console::WriteText("заменить его?  "_cp);
  console::SetForeground(console::kWhite);
  console::WriteText("(Y-Да/N-Нет)"_cp);
  console::MoveCursor(80, 25);
  designState.lastKey = console::ReadKeyCode();
  return IsYesKey(designState.lastKey);
}

// Waits for one whole key, so that the second code of an extended key does
// not reach the name prompt as a typed letter.
void ShowWriteFailure(const std::string& name) {
  DrawReportBox();
  console::MoveCursor(25, 8);
  console::WriteText("Не удалось записать файл "_cp + name);
  console::MoveCursor(25, 9);
  console::WriteText("Нажмите любую клавишу"_cp);
  console::MoveCursor(80, 25);
  if (console::ReadKeyCode() == console::kKeyExtended) console::ReadKeyCode();
}

std::vector<std::string> ReportLines() {
  DesignState& s = designState;
  std::vector<std::string> lines;
  for (const std::string& line : SummaryLines()) lines.push_back(" " + line);
  if (s.placementChecked) {
    for (const std::string& line : WideTableHeader()) lines.push_back(line);
    for (s.windingIndex = 1; s.windingIndex <= s.windingCount; ++s.windingIndex)
      lines.push_back(WideWindingRow(s.windingIndex));
    lines.push_back(std::string(14, ' ') + TotalFillLine());
  } else {
    for (const std::string& line : PlainTableHeader()) lines.push_back(line);
    for (s.windingIndex = 1; s.windingIndex <= s.windingCount; ++s.windingIndex)
      lines.push_back(PlainWindingRow(s.windingIndex));
  }
  s.windingIndex = s.windingCount;
  return lines;
}

// True only when the whole report reached the disk; a replaced report is
// either the new one or the old one untouched.
bool WriteReport(const std::string& name) {
  console::TextFileWriter file;
  if (!file.Create(name)) return false;
  for (const std::string& line : ReportLines()) {
    file.Write(line);
    file.EndLine();
  }
  return file.Close();
}

}  // namespace

void ChooseReportName() {
  for (;;) {
    const std::string proposal = ProposedName();
    reportFileName = AskName(proposal);
    if (!FileOpens(reportFileName)) return;
    if (UserAgreesToReplace(reportFileName)) return;
  }
}

void SaveReport() {
  for (;;) {
    ChooseReportName();
    if (WriteReport(reportFileName)) break;
    ShowWriteFailure(reportFileName);
  }
  AskText(15, 8, 0, "Запись в файл"_cp, "Результаты расчета сохранены в файле "_cp + reportFileName, "");
}
