/*
 * Passes finished lines to a TextFileWriter and words errno values as Russian causes. Writing a
 * line only collects text in memory, so a full disk shows up in Close, which also puts the file
 * under its name. The code returned can go straight to WriteFailureCause.
 */
#include "base/report_writing.h"

#include <cerrno>
#include <string>
#include <string_view>
#include <vector>

#include "base/text_file.h"
#include "engine/cp866.h"

std::string NumberedName(const SavedFileNames& names, int number) {
  return std::string(names.stem) + std::to_string(number) + std::string(names.ending);
}

int WriteTextLines(const std::string& name, const std::vector<std::string>& lines,
                   std::string_view lineEnd, base::IfExists ifExists) {
  base::TextFileWriter file;
  if (!file.Create(name, ifExists)) return file.Error();
  for (const std::string& line : lines) {
    file.Write(line);
    file.Write(lineEnd);
  }
  return file.Close() ? 0 : file.Error();
}

int WriteReport(const std::string& name, const std::vector<std::string>& lines,
                base::IfExists ifExists) {
  return WriteTextLines(name, lines, "\r\n", ifExists);
}

// The same code can need different words: ENOENT means a missing file when reading, but a missing
// directory when writing, as the file itself would be created. A case that does not fit the use
// breaks out, so ENOSPC while reading gets the general text with its number.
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
