/*
 * Reads the program's arguments and runs the command they name. The first argument picks a reader
 * for that command, which fills an options struct, tests combinations once all arguments are in,
 * and calls the command. The readers share one loop that offers an argument to the command's own
 * callback first and to the common arguments second. The RunCommandLine without streams keeps the
 * output in memory until the command has ended and writes it out whole, so its exit code also
 * covers a failed write. Errors go out at once through an unbuffered stream on the descriptor.
 */
#include "cli/command_line.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <istream>
#include <iterator>
#include <new>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string_view>

#include "cli/calc_command.h"
#include "cli/capacity_command.h"
#include "cli/cores_command.h"
#include "cli/sheet_command.h"
#include "cli/design_loading.h"
#include "cli/message_text.h"
#include "base/did_you_mean.h"
#include "base/descriptors.h"
#include "base/report_writing.h"
#include "engine/cp866.h"
#include "engine/nearest_names.h"
#include "engine/number_format.h"

namespace {

// The text of --help. It repeats by hand the options that the readers below accept and the exit
// codes the commands return, so a change to either needs a change here, and a new option also
// belongs in its reader's list of known names.
constexpr std::string_view kUsage =
    "Использование:\n"
    "  vitkomer                  расчет трансформатора на экране 80x25\n"
    "  vitkomer ФАЙЛ             то же, значения файла проекта предлагаются на\n"
    "                            экранах (ключи current_density и rise - только\n"
    "                            для calc, cores, capacity);\n"
    "                            F4 после расчета записывает файл проекта\n"
    "                            (trafoN.vkm) для calc, cores, capacity\n"
    "  vitkomer calc [ФАЙЛ]      расчет по файлу проекта (без ФАЙЛА или с «-» -\n"
    "                            со стандартного ввода); печатает текст отчета\n"
    "      --report ИМЯ          записать и файл отчета (CP866, строки CR LF)\n"
    "      --force               заменить уже существующий файл отчета\n"
    "      --json                вывести результат в JSON\n"
    "      --windings            и данные обмоток: провод, длина, сопротивление,\n"
    "                            медь, потери, напряжение под нагрузкой, спад\n"
    "                            от номинала (с целыми витками), число витков\n"
    "                            для полной нагрузки, мощность, витков на вольт;\n"
    "                            масса сердечника, потери в стали (с loss или\n"
    "                            grade), КПД, поверхность и перегрев\n"
    "      --full-load           данные обмоток и заполнение для вторичных,\n"
    "                            намотанных витками для полной нагрузки (с\n"
    "                            --windings или --json; отчет - с витками расчета)\n"
    "  vitkomer cores [ФАЙЛ]     сердечники каталога, которые проходят проверку\n"
    "                            и в окно (отверстие) которых помещаются обмотки\n"
    "                            проекта (строка core не нужна): заполнение,\n"
    "                            наибольший спад, потери в меди; с loss или\n"
    "                            grade - и потери в стали, перегрев\n"
    "      --shape window|ring   только сердечники с окном или только кольцевые\n"
    "      --max-drop P          только те, где напряжение каждой вторичной под\n"
    "                            нагрузкой не дальше P % от номинала, ниже или выше\n"
    "      --max-rise K          только с перегревом не больше K кельвинов\n"
    "                            (нужен loss или grade)\n"
    "      --full-load           вторичные витками для полной нагрузки: только\n"
    "                            сердечники, в которые такие обмотки помещаются\n"
    "      --all                 все сердечники, с причиной, если не подходит\n"
    "      --json                вывести результат в JSON\n"
    "  vitkomer capacity [ФАЙЛ]  какую мощность отдаст сердечник проекта: токи\n"
    "                            вторичных обмоток задают только доли нагрузки;\n"
    "                            для каждого предела - наибольшая проходящая\n"
    "                            нагрузка, мощность, до которой проходит любая,\n"
    "                            и где ниже наибольшей не проходит\n"
    "      --max-drop P          и напряжения не дальше P % от номинала\n"
    "      --max-rise K          и перегрев не больше K кельвинов (нужен loss\n"
    "                            или grade)\n"
    "      --full-load           вторичные витками для полной нагрузки\n"
    "      --json                вывести результат в JSON\n"
    "  vitkomer sheet [ФАЙЛ]     карта намотки: по каждой обмотке провод (по меди\n"
    "                            и в изоляции), витки в слое, слои, изоляция,\n"
    "                            толщина, средний виток, провод с выводами, медь\n"
    "      --out ИМЯ             записать и файл карты (CP866, строки CR LF)\n"
    "      --force               заменить уже существующий файл\n"
    "      --json                вывести результат в JSON\n"
    "  vitkomer --help, -h       эта справка\n"
    "  vitkomer --version, -V    версия программы\n"
    "\n"
    "Файл проекта: по строке «ключ = значение», # начинает комментарий.\n"
    "Ключи: core | window | ring, steel | bm, frequency, lamination, primary,\n"
    "secondary (одна строка на обмотку), current_density (А/мм2 для всех\n"
    "обмоток вместо плотности по мощности, от 0.1 до 20), bobbin, wire,\n"
    "layer, insulation (у кольца bobbin - изоляция кольца), enamel (марка эмали\n"
    "провода, 1 или 2), leads (выводы, мм); данные стали: loss = P B [F] (Вт/кг\n"
    "при B Тл и F Гц) | grade = M400-50A, loss_exponents = α β, building_factor,\n"
    "ambient (°C); rise (К, от 5 до 150, с loss или grade: плотность тока вместо\n"
    "current_density - та, при которой перегрев равен K).\n"
    "\n"
    "Коды выхода: 0 - готово, 1 - не записан файл отчета или вывод, 2 - ошибка\n"
    "в аргументах или в файле проекта, 3 - сердечник не проходит проверку\n"
    "(cores: ни один не подходит; capacity: не отдает мощности), 4 - calc, sheet:\n"
    "обмотки не помещаются в окне или отверстии кольца (предупреждение в\n"
    "стандартном потоке ошибок).\n";

// what quotes the arguments as they were typed, control bytes and all.
int UsageError(std::ostream& err, const std::string& what) {
  err << "vitkomer: " << EscapeControls(what) << "; см. vitkomer --help\n";
  return kExitBadInput;
}

// With the names that are known where the argument stood, the nearest of
// them to the argument's name (an option's before any "=VALUE"), told with
// its dashes but found without them, which every option shares.
int UnknownArgument(std::ostream& err, const std::string& arg, const std::vector<std::string>& known = {}) {
  // Strips leading dashes. For an empty name or one of dashes alone the search gives npos, and min
  // turns that into the length, so substr yields an empty view instead of throwing.
  const auto bare = [](std::string_view name) { return name.substr(std::min(name.find_first_not_of('-'), name.size())); };
  std::string_view name = arg;
  // Cuts "--shpae=ring" to "--shpae"; without "=" find gives npos and the name stays whole.
  if (name.rfind("--", 0) == 0) name = name.substr(0, name.find('='));
  std::vector<std::string> bareKnown;
  for (const std::string& option : known) bareKnown.emplace_back(bare(option));
  std::vector<std::string> nearest;
  // bareKnown runs parallel to known, so the index of a found name leads back to its spelling with
  // dashes: a match on "windings" is told as "--windings".
  for (const std::string& found : engine::NearestNames(bare(name), bareKnown))
    nearest.push_back(known[std::find(bareKnown.begin(), bareKnown.end(), found) - bareKnown.begin()]);
  err << "vitkomer: " << EscapeControls("неизвестный аргумент «" + arg + "»") << "; см. vitkomer --help"
      << MayBe(nearest) << "\n";
  return kExitBadInput;
}

// "--name VALUE" or "--name=VALUE"; advances i past what it used.
std::optional<std::string> OptionValue(const std::vector<std::string>& args, std::size_t& i,
                                       std::string_view name) {
  // Call it only when IsOption holds for args[i], as the last return counts on name and one "="
  // being there. "--report" as the last argument gives nothing, "--report=" an empty string. In
  // the separate form the next argument is taken whatever it is, "--json" included.
  const std::string& arg = args[i];
  if (arg == name) {
    if (i + 1 >= args.size()) return std::nullopt;
    return args[++i];
  }
  return arg.substr(name.size() + 1);
}

// The character after the name must be "=", so "--report=a" is the option and "--reports" is not.
bool IsOption(const std::string& arg, std::string_view name) {
  return arg == name || (arg.size() > name.size() && arg.compare(0, name.size(), name) == 0 &&
                         arg[name.size()] == '=');
}

// What calc and cores share: the design file, --json and --help. Returns
// false for an argument that is none of them.
struct CommonArguments {
  // Stays empty when no file is named, which the commands take as standard input.
  std::string file;
  // Kept apart from file because an empty argument is accepted as a file name too; a test of
  // file.empty() would let a second one through.
  bool haveFile = false;
  bool json = false;
  bool help = false;

  // A lone "-" counts as a file, other arguments beginning with a dash do not. A second file name
  // is not taken, so it ends up reported as unknown.
  bool Take(const std::string& arg) {
    if (arg == "--json") {
      json = true;
    } else if (arg == "--help" || arg == "-h") {
      help = true;
    } else if ((arg.empty() || arg[0] != '-' || arg == "-") && !haveFile) {
      file = arg;
      haveFile = true;
    } else {
      return false;
    }
    return true;
  }
};

// No leaves the argument to the common reader; Refused means that the callback has already told
// the error, so the loop adds no message.
enum class Taken { Yes, No, Refused };

// The arguments after the command: the command's own through own(i), which
// may use the next ones too, then the common ones. An exit code when the
// command is not to run: the usage shown, or a usage error told.
std::optional<int> ReadArguments(const std::vector<std::string>& args, CommonArguments& common,
                                 std::ostream& out, std::ostream& err,
                                 const std::function<Taken(std::size_t&)>& own,
                                 std::vector<std::string> ownOptions) {
  // Starts after the command name. A callback that uses a value moves i onto it, and the loop's
  // own step then passes it; one that answers No must leave i alone, as args[i] is read again for
  // the common arguments.
  for (std::size_t i = 1; i < args.size(); ++i) {
    const Taken taken = own(i);
    if (taken == Taken::Refused) return kExitBadInput;
    if (taken == Taken::No && !common.Take(args[i])) {
      // The common names join the suggestions here, so callers list only their own.
      ownOptions.insert(ownOptions.end(), {"--json", "--help", "-h"});
      return UnknownArgument(err, args[i], ownOptions);
    }
  }
  // Looked at after the loop, so --help beside a wrong argument is still an error, and beside
  // right ones it shows the usage without running the command.
  if (!common.help) return std::nullopt;
  out << kUsage;
  return kExitSuccess;
}

int Calc(const std::vector<std::string>& args, std::istream* in, std::ostream& out,
         std::ostream& err) {
  CalcOptions options;
  CommonArguments common;
  const std::optional<int> stop = ReadArguments(args, common, out, err, [&](std::size_t& i) {
    if (IsOption(args[i], "--report")) {
      // A missing value and an empty one are refused alike, so after a successful pass report is
      // either unset or a name with at least one character.
      options.report = OptionValue(args, i, "--report");
      if (options.report && !options.report->empty()) return Taken::Yes;
      UsageError(err, "после --report нужно имя файла отчета");
      return Taken::Refused;
    }
    if (args[i] == "--windings") {
      options.windings = true;
      return Taken::Yes;
    }
    if (args[i] == "--full-load") {
      options.fullLoad = true;
      return Taken::Yes;
    }
    if (args[i] != "--force") return Taken::No;
    options.force = true;
    return Taken::Yes;
  }, {"--report", "--force", "--windings", "--full-load"});
  if (stop) return *stop;
  // Combinations are tested after the whole line is read, so --force may stand before --report.
  if (options.force && !options.report) return UsageError(err, "--force без --report нечего заменять");
  // The report keeps the design's own turns, so the option needs a table.
  if (options.fullLoad && !options.windings && !common.json)
    return UsageError(err, "--full-load меняет только данные обмоток: нужно --windings или --json");
  options.file = common.file;
  options.json = common.json;
  return RunCalc(options, in, out, err);
}

int Sheet(const std::vector<std::string>& args, std::istream* in, std::ostream& out,
          std::ostream& err) {
  SheetOptions options;
  CommonArguments common;
  const std::optional<int> stop = ReadArguments(args, common, out, err, [&](std::size_t& i) {
    if (IsOption(args[i], "--out")) {
      options.out = OptionValue(args, i, "--out");
      if (options.out && !options.out->empty()) return Taken::Yes;
      UsageError(err, "после --out нужно имя файла карты намотки");
      return Taken::Refused;
    }
    if (args[i] != "--force") return Taken::No;
    options.force = true;
    return Taken::Yes;
  }, {"--out", "--force"});
  if (stop) return *stop;
  if (options.force && !options.out) return UsageError(err, "--force без --out нечего заменять");
  options.file = common.file;
  options.json = common.json;
  return RunSheet(options, in, out, err);
}

// An option's number as the design file writes one: digits with at most one
// point, for which a comma may stand. The text kept for the output has the point.
std::optional<double> OptionNumber(const std::optional<std::string>& value, std::string& text) {
  // An option at the end of the line arrives here without a value. Below, text is overwritten
  // before parsing, so it changes even when the number is refused; callers pass a local string and
  // copy it on success. "2,5" becomes "2.5" and then 2.5.
  if (!value) return std::nullopt;
  text = engine::WithCommaAsPoint(*value);
  return engine::ParseDecimal(text);
}

// "--max-drop P": the largest drop in %, a number not below 0. Nothing when
// args[i] is another argument; Refused told as a usage error.
Taken TakeMaxDrop(const std::vector<std::string>& args, std::size_t& i, std::ostream& err,
                  std::optional<double>& maxDrop, std::string& maxDropText) {
  // Number and text are stored together and only on success, so the text is set whenever the
  // number is. Given twice, the option's last value stands.
  if (!IsOption(args[i], "--max-drop")) return Taken::No;
  std::string text;
  const std::optional<double> percent = OptionNumber(OptionValue(args, i, "--max-drop"), text);
  if (!percent) {
    UsageError(err, "после --max-drop нужно число процентов (0 или больше)");
    return Taken::Refused;
  }
  maxDrop = percent;
  maxDropText = text;
  return Taken::Yes;
}

// "--max-rise K": the largest temperature rise in K, a number not below 0.
Taken TakeMaxRise(const std::vector<std::string>& args, std::size_t& i, std::ostream& err,
                  std::optional<double>& maxRise, std::string& maxRiseText) {
  // Works as TakeMaxDrop does. Whether there is steel data to work out a rise is not known yet at
  // this point; that depends on the design file, read later.
  if (!IsOption(args[i], "--max-rise")) return Taken::No;
  std::string text;
  const std::optional<double> kelvin = OptionNumber(OptionValue(args, i, "--max-rise"), text);
  if (!kelvin) {
    UsageError(err, "после --max-rise нужен перегрев в кельвинах (0 или больше)");
    return Taken::Refused;
  }
  maxRise = kelvin;
  maxRiseText = text;
  return Taken::Yes;
}

int Cores(const std::vector<std::string>& args, std::istream* in, std::ostream& out,
          std::ostream& err) {
  CoresOptions options;
  CommonArguments common;
  const std::optional<int> stop = ReadArguments(args, common, out, err, [&](std::size_t& i) {
    // Anything but No settles the argument: Yes has dealt with the value, Refused has told its
    // error. On No, i still stands on the same argument for the next test.
    if (const Taken taken = TakeMaxDrop(args, i, err, options.maxDropPercent, options.maxDropText); taken != Taken::No)
      return taken;
    if (const Taken taken = TakeMaxRise(args, i, err, options.maxRise, options.maxRiseText); taken != Taken::No) return taken;
    if (IsOption(args[i], "--shape")) {
      const std::optional<std::string> shape = OptionValue(args, i, "--shape");
      // A missing value compares unequal to both words, so it needs no test of its own and gets
      // the same message.
      if (shape == "window") {
        options.shape = CoreShapeFilter::Window;
      } else if (shape == "ring") {
        options.shape = CoreShapeFilter::Ring;
      } else {
        UsageError(err, "после --shape нужно window или ring");
        return Taken::Refused;
      }
      return Taken::Yes;
    }
    if (args[i] == "--full-load") {
      options.fullLoad = true;
      return Taken::Yes;
    }
    if (args[i] != "--all") return Taken::No;
    options.all = true;
    return Taken::Yes;
  }, {"--shape", "--max-drop", "--max-rise", "--full-load", "--all"});
  if (stop) return *stop;
  options.file = common.file;
  options.json = common.json;
  return RunCores(options, in, out, err);
}

int Capacity(const std::vector<std::string>& args, std::istream* in, std::ostream& out,
             std::ostream& err) {
  CapacityOptions options;
  CommonArguments common;
  const std::optional<int> stop = ReadArguments(args, common, out, err, [&](std::size_t& i) {
    if (args[i] == "--full-load") {
      options.fullLoad = true;
      return Taken::Yes;
    }
    if (const Taken taken = TakeMaxRise(args, i, err, options.maxRise, options.maxRiseText); taken != Taken::No)
      return taken;
    // The last test hands its answer on as it is; its No sends the argument to the common reader.
    return TakeMaxDrop(args, i, err, options.maxDropPercent, options.maxDropText);
  }, {"--full-load", "--max-rise", "--max-drop"});
  if (stop) return *stop;
  options.file = common.file;
  options.json = common.json;
  return RunCapacity(options, in, out, err);
}

// Standard error written through at once, piece by piece, as an unbuffered
// stream; the standard streams are left unused, so that a start without
// arguments does not set them and their locale up.
class StandardErrorBuffer : public std::streambuf {
 protected:
  int overflow(int c) override {
    // Called with end of file there is nothing to write, and not_eof reports success. A real byte
    // that cannot be written is answered with eof, which the stream takes for a failure.
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char byte = traits_type::to_char_type(c);
    return base::WriteDescriptor(STDERR_FILENO, {&byte, 1}) == 0 ? c : traits_type::eof();
  }
  std::streamsize xsputn(const char* text, std::streamsize count) override {
    const std::string_view piece(text, static_cast<std::size_t>(count));
    // The piece counts as written whole or not at all: WriteDescriptor gives 0 for success, and a
    // returned count of 0 puts the stream into its error state.
    return base::WriteDescriptor(STDERR_FILENO, piece) == 0 ? count : 0;
  }
};

int RunOneCommand(const std::vector<std::string>& args, std::istream* in, std::ostream& out,
                  std::ostream& err) {
  // args must hold at least one argument; front() of an empty vector is undefined.
  const std::string& first = args.front();
  if (first == "--help" || first == "-h") {
    if (args.size() > 1) return UnknownArgument(err, args[1]);
    out << kUsage;
    return kExitSuccess;
  }
  if (first == "--version" || first == "-V") {
    if (args.size() > 1) return UnknownArgument(err, args[1]);
    out << "vitkomer " << VITKOMER_VERSION << "\n";
    return kExitSuccess;
  }
  if (first == "calc") return Calc(args, in, out, err);
  if (first == "cores") return Cores(args, in, out, err);
  if (first == "capacity") return Capacity(args, in, out, err);
  if (first == "sheet") return Sheet(args, in, out, err);
  // A bare design file name is unknown here too; OpensDesignFileOnScreens is the test for it.
  return UnknownArgument(err, first, {"calc", "cores", "capacity", "sheet", "--help", "-h", "--version", "-V"});
}

// Out of memory anywhere in a command: one line, and nothing of what it
// printed before, as for an output that could not be written.
int RunCommand(const std::vector<std::string>& args, std::istream* in, std::ostream& out,
               std::ostream& err, bool& outOfMemory) {
  try {
    return RunOneCommand(args, in, out, err);
  } catch (const std::bad_alloc&) {
    // Told through the reference as well, since the exit code is that of any failed write and the
    // caller must know to drop the output gathered so far.
    outOfMemory = true;
    err << kOutOfMemory;
    return kExitWriteFailed;
  }
}

}  // namespace

bool OpensDesignFileOnScreens(const std::vector<std::string>& args) {
  if (args.size() != 1) return false;
  const std::string& arg = args.front();
  // A new command must be added to this list as well, or its name alone would be taken for a
  // design file. A file called calc can still be opened as ./calc.
  return !arg.empty() && arg[0] != '-' && arg != "calc" && arg != "cores" && arg != "capacity" &&
         arg != "sheet";
}

std::optional<DesignFile> LoadDesignFileForScreens(const std::string& path) {
  base::OpenStandardDescriptors();
  StandardErrorBuffer errorBuffer;
  std::ostream err(&errorBuffer);
  // No input stream is passed: OpensDesignFileOnScreens leaves out "" and "-", the names that
  // stand for standard input.
  std::optional<DesignFile> file = LoadDesignFile(path, DesignFileUse::Screens, nullptr, err);
  // Serves the check alone: the worked figures are dropped, and a file whose figures fail is
  // answered with nothing, just like one that did not load.
  CheckedFigures checked;
  if (file && !CheckFigures(path, *file, DesignFileUse::Screens, checked, err)) return std::nullopt;
  return file;
}

int RunCommandLine(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                   std::ostream& err) {
  // Required by RunCommand but not looked at: with the caller's own stream, text printed before
  // memory ran out stays in out.
  bool outOfMemory = false;
  return RunCommand(args, &in, out, err, outOfMemory);
}

int RunCommandLine(const std::vector<std::string>& args) {
  // A write past the file size limit then fails with EFBIG, which is told and
  // cleaned up after like any failed write, instead of killing the process.
  std::signal(SIGXFSZ, SIG_IGN);
  // Noted before the gaps are filled: what is printed into a closed standard
  // output is lost, as into a full device.
  const bool outputClosed = base::DescriptorClosed(STDOUT_FILENO);
  base::OpenStandardDescriptors();
  StandardErrorBuffer errorBuffer;
  std::ostream err(&errorBuffer);
  // Holds the whole output until the command has ended, so a run that fails halfway leaves no
  // partial result on the standard output.
  std::ostringstream out;
  bool outOfMemory = false;
  const int code = RunCommand(args, nullptr, out, err, outOfMemory);
  // Nothing of out is written in this case; the message has already gone to err.
  if (outOfMemory) return code;
  // What the command printed counts only once it has been written out.
  const int error = outputClosed ? EBADF : base::WriteDescriptor(STDOUT_FILENO, out.str());
  // A failed write outranks the command's own code: a capacity run that would end in 3 ends in 1.
  if (error != 0) {
    err << "vitkomer: не удалось вывести результат: "
        << (outputClosed ? "стандартный вывод закрыт"
                         : cp866::ToUtf8(FileFailureCause(error, FileUse::Writing)))
        << "\n";
    return kExitWriteFailed;
  }
  // May still be a failure code: a rejected core or windings that do not fit have their output
  // written before it is returned.
  return code;
}
