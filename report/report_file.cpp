#include "report/report_file.h"

#include <cerrno>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "design/design_state.h"
#include "console/console.h"
#include "engine/cp866.h"
#include "console/text_file.h"
#include "report/result_screens.h"
#include "ui/answer_keys.h"
#include "ui/colours.h"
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

// What the dialog saves: the names it proposes, stem + number + ending, and
// how the saved message names what went into the file.
struct SavedKind {
  std::string_view stem;
  std::string_view ending;
  std::string_view saved;  // CP866, followed by the file's name
};

const SavedKind kReport{"ravol", ".txt", "Результаты расчета сохранены в файле "_cpv};
// A design file's own ending, so that no one takes it for a report.
const SavedKind kDesignFile{"trafo", ".vkm", "Расчет сохранен в файле "_cpv};

// The first free name counting from 1: an entry of that name, of whatever
// kind, takes the number, so that no file is ever proposed for replacing.
// Empty when every three-digit number is taken.
std::string ProposedName(const SavedKind& kind) {
  for (reportNumber = 1; reportNumber <= kLastReportNumber; ++reportNumber) {
    reportNumberText = std::to_string(reportNumber);
    const std::string name = std::string(kind.stem) + reportNumberText + std::string(kind.ending);
    if (!console::EntryExists(name)) return name;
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

namespace {

int WriteLines(const std::string& name, const std::vector<std::string>& lines,
               std::string_view lineEnd, console::IfExists ifExists) {
  console::TextFileWriter file;
  if (!file.Create(name, ifExists)) return file.Error();
  for (const std::string& line : lines) {
    file.Write(line);
    file.Write(lineEnd);
  }
  return file.Close() ? 0 : file.Error();
}

// Leaves in name a name that is free or that the user agreed to replace;
// true for the latter.
bool ChooseName(const SavedKind& kind, std::string& name) {
  for (;;) {
    const std::string proposal = ProposedName(kind);
    name = AskName(proposal);
    if (!console::EntryExists(name)) return false;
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
    int error = WriteLines(name, lines, lineEnd,
                           replace ? console::IfExists::Replace : console::IfExists::Refuse);
    if (error == EEXIST && !replace) {
      // Another program took the name since it was found free: the same
      // question as for a name taken before, and no means the name prompt.
      if (!UserAgreesToReplace(name)) continue;
      error = WriteLines(name, lines, lineEnd, console::IfExists::Replace);
    }
    if (error == 0) break;
    if (UserGivesUpAfterFailure(name, error)) return false;
  }
  AskText(15, 8, 0, "Запись в файл"_cp, std::string(kind.saved) + name, "");
  return true;
}

}  // namespace

int WriteReport(const std::string& name, const std::vector<std::string>& lines,
                console::IfExists ifExists) {
  return WriteLines(name, lines, "\r\n", ifExists);
}

std::string FileFailureCause(int error, FileUse use) {
  const bool reading = use == FileUse::Reading;
  switch (error) {
    case EISDIR:
      return "это каталог"_cp;
    case EACCES:
    case EPERM:
      return reading ? "нет прав на чтение"_cp : "нет прав на запись"_cp;
    case EROFS:
      if (!reading) return "файловая система только для чтения"_cp;
      break;
    case ENOSPC:
    case EDQUOT:
      if (!reading) return "нет места на диске"_cp;
      break;
    case ENOENT:
    case ENOTDIR:
      return reading ? "нет такого файла"_cp : "нет такого каталога"_cp;
    case EINVAL:
      if (!reading) return "недопустимое имя"_cp;
      break;
    case ENAMETOOLONG:
    case EILSEQ:
      return "недопустимое имя"_cp;
    case EFBIG:
      return "превышен предельный размер файла"_cp;
    case EIO:
      if (reading) return "ошибка ввода-вывода"_cp;
      break;
    case ELOOP:
      return "слишком много символических ссылок"_cp;
    default:
      break;
  }
  return "ошибка системы, код "_cp + std::to_string(error);
}

std::string WriteFailureCause(int error) { return FileFailureCause(error, FileUse::Writing); }

bool ChooseReportName() { return ChooseName(kReport, reportFileName); }

void ResetReportName() {
  reportFileName.clear();
  reportNumber = 0;
  reportNumberText.clear();
}

bool SaveReport() {
  return SaveWithDialog(kReport, reportFileName, ReportLines(CurrentResults()), "\r\n");
}

bool SaveDesignFile(const std::vector<std::string>& utf8Lines) {
  std::string name;
  return SaveWithDialog(kDesignFile, name, utf8Lines, "\n");
}
