#include "screens/report/report_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "screens/design/design_state.h"
#include "console/console.h"
#include "engine/cp866.h"
#include "base/report_writing.h"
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

// What the dialog saves: the names it proposes and how the saved message
// names what went into the file.
struct SavedKind {
  SavedFileNames names;
  std::string_view saved;  // CP866, followed by the file's name
};

const SavedKind kReport{kReportNames, "Результаты расчета сохранены в файле "_cpv};
const SavedKind kDesignFile{kDesignFileNames, "Расчет сохранен в файле "_cpv};
const SavedKind kWindingSheet{kWindingSheetNames, "Карта намотки сохранена в файле "_cpv};

// The first free name counting from 1: an entry of that name, of whatever
// kind, takes the number, so that no file is ever proposed for replacing.
// Empty when every three-digit number is taken.
std::string ProposedName(const SavedKind& kind) {
  for (reportNumber = 1; reportNumber <= kLastReportNumber; ++reportNumber) {
    reportNumberText = std::to_string(reportNumber);
    const std::string name = NumberedName(kind.names, reportNumber);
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

// The box of the report dialog: light grey frame on red, and the colour of
// its text.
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

// The box's rows from column 17, one blank from either side of the frame.
constexpr std::size_t kBoxTextWidth = 47;

// The text broken at blanks into rows of the box; a word wider than a row is
// cut at its edge.
std::vector<std::string> BoxRows(std::string_view text) {
  std::vector<std::string> rows;
  std::string row;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = std::min(text.find(' ', at), text.size());
    const std::string_view word = text.substr(at, end - at);
    at = end + 1;
    if (word.empty()) continue;
    if (!row.empty() && row.size() + 1 + word.size() > kBoxTextWidth) rows.push_back(std::exchange(row, {}));
    if (!row.empty()) row += ' ';
    row += word;
    while (row.size() > kBoxTextWidth) {
      rows.push_back(row.substr(0, kBoxTextWidth));
      row.erase(0, kBoxTextWidth);
    }
  }
  if (!row.empty()) rows.push_back(row);
  return rows;
}

// Leaves in name a name that is free or that the user agreed to replace;
// true for the latter.
bool ChooseName(const SavedKind& kind, std::string& name) {
  for (;;) {
    const std::string proposal = ProposedName(kind);
    name = AskName(proposal);
    if (!base::EntryExists(name)) return false;
    if (UserAgreesToReplace(name)) return true;
  }
}

// The dialog of the save question: a name, the file written whole under it,
// and the message where it went. After a failed write the box names the
// cause; Esc there gives up: false.
bool SaveWithDialog(const SavedKind& kind, std::string& name, const std::vector<std::string>& lines,
                    std::string_view lineEnd) {
  for (;;) {
    const bool replace = ChooseName(kind, name);
    int error = WriteTextLines(name, lines, lineEnd,
                               replace ? base::IfExists::Replace : base::IfExists::Refuse);
    if (error == EEXIST && !replace) {
      // Another program took the name since it was found free: the same
      // question as for a name taken before, and no means the name prompt.
      if (!UserAgreesToReplace(name)) continue;
      error = WriteTextLines(name, lines, lineEnd, base::IfExists::Replace);
    }
    if (error == 0) break;
    if (UserGivesUpAfterFailure(name, error)) return false;
  }
  AskText(15, 8, 0, "Запись в файл"_cp, std::string(kind.saved) + name, "");
  return true;
}

}  // namespace

bool ChooseReportName() { return ChooseName(kReport, reportFileName); }

void ResetReportName() {
  reportFileName.clear();
  reportNumber = 0;
  reportNumberText.clear();
}

bool SaveReport() {
  return SaveWithDialog(kReport, reportFileName, ReportLines(CurrentResults()), "\r\n");
}

void ShowDesignFileRefused(const std::string& reason) {
  // Row 25 stays clear of the box.
  constexpr std::size_t kMostRows = 14;
  std::vector<std::string> rows = BoxRows(reason);
  if (rows.size() > kMostRows) rows.resize(kMostRows);
  const int last = 9 + static_cast<int>(rows.size());
  UseColours(ColourRole::ReportBox);
  DrawFrame(15, 7, 65, last + 1);
  UseColours(ColourRole::ReportText);
  console::MoveCursor(25, 8);
  console::WriteText("Не удалось записать файл проекта:"_cp);
  for (std::size_t k = 0; k < rows.size(); ++k) {
    console::MoveCursor(17, 9 + static_cast<int>(k));
    console::WriteText(rows[k]);
  }
  console::MoveCursor(17, last);
  console::WriteText("Любая клавиша - возврат"_cp);
  console::MoveCursor(80, 25);
  if (console::ReadKeyCode() == console::kKeyExtended) console::ReadKeyCode();
}

bool SaveDesignFile(const std::vector<std::string>& utf8Lines) {
  std::string name;
  return SaveWithDialog(kDesignFile, name, utf8Lines, "\n");
}

bool SaveWindingSheet(const std::vector<std::string>& lines) {
  std::string name;
  return SaveWithDialog(kWindingSheet, name, lines, "\r\n");
}
