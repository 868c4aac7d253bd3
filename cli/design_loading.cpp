#include "cli/design_loading.h"

#include <unistd.h>

#include <cerrno>
#include <istream>
#include <ostream>
#include <string>
#include <utility>

#include "base/descriptors.h"
#include "base/report_writing.h"
#include "cli/message_text.h"
#include "engine/cp866.h"
#include "engine/number_format.h"
#include "engine/steels.h"

namespace {

// A design file is a few hundred bytes; anything far larger is no design.
constexpr std::size_t kLargestDesignFile = 1 << 20;

// Text and fault can both be set, since what was read before a failure stays in text: test fault
// first.
struct ReadResult {
  std::string text;
  std::string fault;  // UTF-8; empty when the text was read
};

std::string ReadFault(int error) { return cp866::ToUtf8(FileFailureCause(error, FileUse::Reading)); }

ReadResult FromDescriptor(const base::DescriptorText& read) {
  ReadResult result{read.text, {}};
  if (read.error != 0) result.fault = ReadFault(read.error);
  // Comes after the error test, so when both hold the size is what the user is told.
  if (read.tooLarge) result.fault = "файл слишком велик для файла проекта";
  return result;
}

// Refuses a FIFO or a device named by mistake instead of hanging the command,
// and says where a pipe's text is read: standard input, "-", for the
// commands; the screens have the terminal there.
ReadResult ReadNamedFile(const std::string& path, DesignFileUse use) {
  const base::OpenedFile opened = base::OpenRegularFileForReading(path);
  if (opened.error != 0) return {{}, ReadFault(opened.error)};
  // Not an open failure: error is 0 here, so this needs a test of its own before the descriptor is
  // read.
  if (opened.notRegular)
    return {{}, use == DesignFileUse::Screens
                    ? "это не обычный файл (стандартный ввод с «-» читают только calc, cores и capacity)"
                    : "это не обычный файл (стандартный ввод читается с «-»)"};
  const ReadResult result = FromDescriptor(base::ReadDescriptor(opened.fd, kLargestDesignFile));
  ::close(opened.fd);
  return result;
}

ReadResult ReadStream(std::istream& in) {
  ReadResult result;
  char buffer[8192];
  // A short last block makes read fail yet leaves bytes in the buffer, which gcount tells. Of
  // 10000 bytes the first pass takes 8192, the second fails but appends 1808, and the third gets 0
  // and ends the loop.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    result.text.append(buffer, static_cast<std::size_t>(in.gcount()));
    // Exactly 1048576 bytes still pass; an endless stream stops at most one block of 8192 bytes
    // beyond that.
    if (result.text.size() > kLargestDesignFile) {
      result.fault = "файл слишком велик для файла проекта";
      break;
    }
  }
  // The end of input sets eofbit and failbit but not badbit, so only a real failure gets here. A
  // stream keeps no errno, hence the general EIO.
  if (in.bad()) result.fault = ReadFault(EIO);
  return result;
}

// The process's standard input: a pipe, a terminal or a file alike.
ReadResult ReadStandardInput() {
  return FromDescriptor(base::ReadDescriptor(STDIN_FILENO, kLargestDesignFile));
}

bool StandardInputNamed(const std::string& path) { return path.empty() || path == "-"; }

// The file's name as its messages write it.
std::string NameInMessages(const std::string& path) {
  return StandardInputNamed(path) ? "<stdin>" : EscapeControls(path);
}

// The message quotes the file's own words.
void TellFault(const std::string& path, const DesignFileError& error, std::ostream& err) {
  err << NameInMessages(path) << ":" << error.line << ": " << EscapeControls(error.message) << "\n";
}

}  // namespace

std::optional<DesignFile> LoadDesignFile(const std::string& path, DesignFileUse use,
                                         std::istream* in, std::ostream& err) {
  const bool standardInput = StandardInputNamed(path);
  const std::string name = NameInMessages(path);
  const ReadResult read = !standardInput ? ReadNamedFile(path, use)
                          : in != nullptr ? ReadStream(*in)
                                          : ReadStandardInput();
  if (!read.fault.empty()) {
    err << name << ":0: не удается прочитать: " << read.fault << "\n";
    return std::nullopt;
  }
  DesignFileResult parsed = ParseDesignFile(read.text, use);
  if (!parsed.file) {
    TellFault(path, parsed.error, err);
    return std::nullopt;
  }
  // parsed.file is a member, not a local variable, so a plain return would copy the design.
  return std::move(parsed.file);
}

bool CheckFigures(const std::string& path, const DesignFile& file, DesignFileUse use, CheckedFigures& worked,
                  std::ostream& err) {
  // The check fills worked as it goes and empties it when a figure is not printable. A primary
  // without a whole turn is a fault that leaves worked filled, so go by the returned value.
  const std::optional<DesignFileError> fault = FiguresFault(file, use, &worked);
  if (fault) TellFault(path, *fault, err);
  return !fault;
}

std::vector<std::string> DesignWarnings(const DesignFile& file) {
  std::vector<std::string> warnings;
  if (engine::TableFluxDensityAboveItsFrequency(file.materialChoice, file.frequency)) {
    const auto hertz = [](double f) { return cp866::ToUtf8(engine::FormatReal(f)); };
    warnings.push_back("индукция стали " + SteelName(file.materialChoice) + " взята из таблицы для " +
                       hertz(engine::kInductionTableLowestFrequency) + "–" +
                       hertz(engine::kInductionTableHighestFrequency) + " Гц, а частота " + hertz(file.frequency) +
                       " Гц; другую индукцию задает ключ bm");
  }
  return warnings;
}

void TellWarnings(const std::vector<std::string>& warnings, std::ostream& err) {
  for (const std::string& warning : warnings) err << "vitkomer: предупреждение: " << warning << "\n";
}
