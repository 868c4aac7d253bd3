#include "screens/report/report_file.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <source_location>
#include <string>
#include <vector>

#include "screens/design/design_state.h"
#include "engine/cp866.h"
#include "base/report_text.h"
#include "screens/report/result_screens.h"
#include "support/designs.h"
#include "support/harness.h"
#include "support/system_call_hooks.h"

namespace {

using harness::Backspace;
using harness::Code;
using harness::Down;
using harness::Enter;
using harness::Esc;
using harness::Keys;
using harness::Outcome;
using harness::Type;

// The report of the Ш 20x40 design, as it must reach the disk, in UTF-8 here.
const char kPlainReport[] =
    " Магнитопровод: Ш20/40-20\r\n"
    " Амплитуда магнитной индукции в магнитопроводе: 1.25 T\r\n"
    " Плотность тока в обмотках: 5.7 A/мм^2\r\n"
    "__________________________________________________________________________\r\n"
    " Номер   | Напряжение на| Ток в      | Число витков  | Диаметр провода\r\n"
    " обмотки | обмотке , В  | обмотке , А| обмотки , штук|  обмотки , мм  \r\n"
    "--------------------------------------------------------------------------\r\n"
    "  1           220.00         0.120            968           0.164\r\n"
    "  2            12.00         2.000             53           0.669\r\n";

// The same after a placement check whose windings do not fit: the report
// keeps the table and the total, never the warning.
const char kWideReport[] =
    " Магнитопровод: Ш20/40-20\r\n"
    " Амплитуда магнитной индукции в магнитопроводе: 1.25 T\r\n"
    " Плотность тока в обмотках: 5.7 A/мм^2\r\n"
    "_______________________________________________________________________________\r\n"
    " Номер|Напряжение| Ток в |  Число   |Рассчетный| Реальный | Число  |Заполн.\r\n"
    " обм. |на обм.,  |  обм.,|витк.обм.,|диам.пров.|диам.пров.| слоев  |обм.,  \r\n"
    "      |    В     |   А   |   штук   | обм., мм | обм., мм |обм.,шт.|   %   \r\n"
    "-------------------------------------------------------------------------------\r\n"
    "   1      220.00    0.120       968      0.164      0.180    10.8     80.3\r\n"
    "   2       12.00    2.000        53      0.669      0.710     2.2     16.0\r\n"
    "              Общее заполнение окна: 104.3 % (с учетом толщины каркаса)\r\n";

const std::string kOldBytes = "old report\r\n";

// Enough Backspaces to empty the 12-column name field.
const Keys kClearName = Keys{std::vector<std::uint8_t>(12, console::kKeyBackspace)};

class ReportFileTest : public harness::FileScreenTest {
 protected:
  void SetUp() override {
    FileScreenTest::SetUp();
    harness::SetCaseAResults();
  }

  void SetUpOverfullWideTable() { harness::SetWideTableFigures(80.28, 16.03, 104.25); }

  // The text in the name prompt's field, and whether that prompt is shown.
  std::string NameField() const { return Text(43, 10, 12); }
  bool NamePromptShown() const { return Text(24, 10, 17) == "Введите имя файла"; }
  bool FailureBoxShown(const std::string& name) const {
    return Text(15, 7, 1) == "╔" && Text(25, 8, 25 + static_cast<int>(name.size())) ==
                                        "Не удалось записать файл " + name;
  }

  // A piece of text in the report dialog's box: its first column, its words
  // and the legend letter of its colours.
  struct Piece {
    int column;
    std::string words;
    char look;
  };

  // The whole box of the report dialog, columns 15 to 65 and rows 7 to 11,
  // with the pieces of its three inner rows: a light grey frame on red ('f'),
  // black text ('t'), the white answer keys ('k').
  void ExpectReportBox(const std::vector<std::vector<Piece>>& rows,
                       std::source_location where = std::source_location::current()) const {
    std::string edge;
    for (int i = 0; i < 49; ++i) edge += "═";
    std::vector<std::string> text{"╔" + edge + "╗"};
    std::vector<std::string> colours{std::string(51, 'f')};
    for (const std::vector<Piece>& pieces : rows) {
      std::string inner(49, ' ');  // CP866, one byte a cell
      std::string looks(49, 'f');
      for (const Piece& piece : pieces) {
        const std::string words = cp866::FromUtf8(piece.words);
        const auto at = static_cast<std::size_t>(piece.column - 16);
        inner.replace(at, words.size(), words);
        looks.replace(at, words.size(), words.size(), piece.look);
      }
      text.push_back("║" + cp866::ToUtf8(inner) + "║");
      colours.push_back("f" + looks + "f");
    }
    text.push_back("╚" + edge + "╝");
    colours.push_back(std::string(51, 'f'));
    ExpectRegion(15, 7, text, colours,
                 {{'f', console::kLightGrey, console::kRed},
                  {'t', console::kBlack, console::kRed},
                  {'k', console::kWhite, console::kRed}},
                 where);
  }

  // The cause the failure box names, without the blanks after it.
  std::string CauseShown() const {
    const std::string row = Text(25, 9, 40);
    return row.substr(0, row.find_last_not_of(' ') + 1);
  }
};

TEST_F(ReportFileTest, PlainAndWideReportsByteForByte) {
  Press({Enter, Enter});
  ASSERT_EQ(Run(SaveReport), Outcome::Returned);
  EXPECT_EQ(ReadFile("ravol1.txt"), cp866::FromUtf8(kPlainReport));

  SetUpOverfullWideTable();
  Press({Enter, Enter});
  ASSERT_EQ(Run(SaveReport), Outcome::Returned);
  EXPECT_EQ(ReadFile("ravol2.txt"), cp866::FromUtf8(kWideReport));
  EXPECT_EQ(Files(), (std::vector<std::string>{"ravol1.txt", "ravol2.txt"}));
}

TEST_F(ReportFileTest, SavedMessageNamesTheFile) {
  Press({Enter});
  ASSERT_EQ(Run(SaveReport), Outcome::ScriptEnded);
  EXPECT_NE(Row(10).find("Результаты расчета сохранены в файле ravol1.txt"), std::string::npos);
  EXPECT_NE(Row(8).find("Запись в файл"), std::string::npos);
  EXPECT_TRUE(Exists("ravol1.txt"));
}

TEST_F(ReportFileTest, ProposesTheFirstFreeNumber) {
  Press({});
  ASSERT_EQ(Run(ChooseReportName), Outcome::ScriptEnded);
  EXPECT_TRUE(NamePromptShown());
  EXPECT_EQ(NameField(), "ravol1.txt  ");

  WriteFile("ravol1.txt", kOldBytes);
  WriteFile("ravol3.txt", kOldBytes);
  ASSERT_EQ(Run(ChooseReportName), Outcome::ScriptEnded);
  EXPECT_EQ(NameField(), "ravol2.txt  ");

  // An empty name is refused; the prompt comes back with the proposal.
  Press({kClearName, Enter});
  ASSERT_EQ(Run(ChooseReportName), Outcome::ScriptEnded);
  EXPECT_TRUE(NamePromptShown());
  EXPECT_EQ(NameField(), "ravol2.txt  ");

  Press({kClearName, Type("my_Отчет.1"), Enter});
  ASSERT_EQ(Run(ChooseReportName), Outcome::Returned);
  EXPECT_EQ(reportFileName, cp866::FromUtf8("my_Отчет.1"));
}

TEST_F(ReportFileTest, AllThreeDigitNumbersTakenProposesNothing) {
  for (int n = 1; n <= 999; ++n) WriteFile("ravol" + std::to_string(n) + ".txt", "");
  Press({Enter});
  ASSERT_EQ(Run(ChooseReportName), Outcome::ScriptEnded);
  EXPECT_TRUE(NamePromptShown());
  EXPECT_EQ(NameField(), std::string(12, ' '));

  Press({Type("last.txt"), Enter, Enter});
  ASSERT_EQ(Run(SaveReport), Outcome::Returned);
  EXPECT_EQ(ReadFile("last.txt"), cp866::FromUtf8(kPlainReport));
}

TEST_F(ReportFileTest, ReplaceQuestion) {
  WriteFile("ravol1.txt", kOldBytes);
  Press({kClearName, Type("ravol1.txt"), Enter});
  ASSERT_EQ(Run(SaveReport), Outcome::ScriptEnded);
  EXPECT_EQ(Text(25, 8, 31), "Файл ravol1.txt уже существует,");
  EXPECT_EQ(Text(25, 9, 27), "заменить его?  (Y-Да/N-Нет)");
  EXPECT_EQ(CellAt(15, 7).fg, console::kLightGrey);
  EXPECT_EQ(CellAt(15, 7).bg, console::kRed);
  EXPECT_EQ(CellAt(25, 8).fg, console::kBlack);
  EXPECT_EQ(CellAt(40, 9).fg, console::kWhite);
  ExpectReportBox({{{25, "Файл ravol1.txt уже существует,", 't'}},
                   {{25, "заменить его?  ", 't'}, {40, "(Y-Да/N-Нет)", 'k'}},
                   {}});

  struct Case {
    const char* name;
    Keys answer;
    bool replaced;
  };
  const Case cases[] = {
      {"N", Type("N"), false},   {"n", Type("n"), false},
      {"Esc", Esc, false},       {"Т", Type("Т"), false},
      {"н", Type("н"), true},    {"Y", Type("Y"), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile("ravol1.txt", kOldBytes);
    console::TheScreen() = console::Screen();
    Press({kClearName, Type("ravol1.txt"), Enter, c.answer, Enter});
    const Outcome outcome = Run(SaveReport);
    if (c.replaced) {
      EXPECT_EQ(outcome, Outcome::Returned);
      EXPECT_EQ(ReadFile("ravol1.txt"), cp866::FromUtf8(kPlainReport));
      EXPECT_FALSE(Exists("ravol2.txt"));
    } else {
      // Back at the name prompt with a fresh proposal; Enter takes it.
      EXPECT_EQ(outcome, Outcome::ScriptEnded);
      EXPECT_EQ(ReadFile("ravol1.txt"), kOldBytes);
      EXPECT_EQ(ReadFile("ravol2.txt"), cp866::FromUtf8(kPlainReport));
      std::filesystem::remove(directory / "ravol2.txt");
    }
  }
}

TEST_F(ReportFileTest, ExitAsNameOrEscAsksWhetherToLeave) {
  for (const Keys& answer : {Keys{Type("exit")}, Keys{Esc}}) {
    console::TheScreen() = console::Screen();
    Press({kClearName, answer});
    if (answer.codes.size() > 1) Press({Enter});
    ASSERT_EQ(Run(ChooseReportName), Outcome::ScriptEnded);
    EXPECT_NE(Row(9).find("Выйти из программы?"), std::string::npos);

    // НЕТ: the name prompt again, with the proposal.
    Press({kClearName, answer});
    if (answer.codes.size() > 1) Press({Enter});
    Press({Enter});
    ASSERT_EQ(Run(ChooseReportName), Outcome::ScriptEnded);
    EXPECT_TRUE(NamePromptShown());
    EXPECT_EQ(NameField(), "ravol1.txt  ");
  }
  // ДА ends the program; no file of that name appears.
  Press({kClearName, Type("exit"), Enter, Down, Enter});
  ASSERT_EQ(Run(SaveReport), Outcome::ProgramEnded);
  EXPECT_EQ(exitCode, 0);
  EXPECT_TRUE(Files().empty());
}

// ".." is a directory: its name gets the replace question, and agreeing leads
// to the box of the failed write.
TEST_F(ReportFileTest, NameTheFileSystemRefusesIsReportedAndAskedAgain) {
  Press({kClearName, Type(".."), Enter});
  ASSERT_EQ(Run(SaveReport), Outcome::ScriptEnded);
  EXPECT_EQ(Text(25, 8, 23), "Файл .. уже существует,");

  Press({kClearName, Type(".."), Enter, Type("y")});
  ASSERT_EQ(Run(SaveReport), Outcome::ScriptEnded);
  EXPECT_TRUE(FailureBoxShown(".."));
  EXPECT_EQ(CellAt(15, 7).bg, console::kRed);
  EXPECT_EQ(Row(10).find("сохранены"), std::string::npos);

  // An arrow key at the box is one key: its second code types nothing.
  Press({kClearName, Type(".."), Enter, Type("y"), harness::Right});
  ASSERT_EQ(Run(SaveReport), Outcome::ScriptEnded);
  EXPECT_TRUE(NamePromptShown());
  EXPECT_EQ(NameField(), "ravol1.txt  ");

  Press({kClearName, Type(".."), Enter, Type("y"), Code('x'), Enter, Enter});
  ASSERT_EQ(Run(SaveReport), Outcome::Returned);
  EXPECT_EQ(ReadFile("ravol1.txt"), cp866::FromUtf8(kPlainReport));
  EXPECT_EQ(Files(), (std::vector<std::string>{"ravol1.txt"}));
}

TEST_F(ReportFileTest, ReadOnlyReportIsNeverReplaced) {
  WriteFile("ravol1.txt", kOldBytes);
  std::filesystem::permissions(directory / "ravol1.txt", std::filesystem::perms(0444));
  Press({kClearName, Type("ravol1.txt"), Enter, Type("y")});
  ASSERT_EQ(Run(SaveReport), Outcome::ScriptEnded);
  EXPECT_TRUE(FailureBoxShown("ravol1.txt"));

  Press({kClearName, Type("ravol1.txt"), Enter, Type("y"), Enter});
  ASSERT_EQ(Run(SaveReport), Outcome::ScriptEnded);
  EXPECT_TRUE(NamePromptShown());
  EXPECT_EQ(NameField(), "ravol2.txt  ");
  EXPECT_EQ(ReadFile("ravol1.txt"), kOldBytes);
  EXPECT_EQ(Files(), (std::vector<std::string>{"ravol1.txt"}));
}

// A file size limit makes the write itself fail, as a full disk would, even
// for root.
TEST_F(ReportFileTest, FailedWriteKeepsTheOldReport) {
  WriteFile("ravol1.txt", kOldBytes);
  Press({kClearName, Type("ravol1.txt"), Enter, Type("y")});

  rlimit previousLimit{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previousLimit), 0);
  rlimit smallLimit = previousLimit;
  smallLimit.rlim_cur = 64;
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &smallLimit), 0);
  const Outcome outcome = Run(SaveReport);
  setrlimit(RLIMIT_FSIZE, &previousLimit);
  std::signal(SIGXFSZ, previousHandler);

  EXPECT_EQ(outcome, Outcome::ScriptEnded);
  EXPECT_TRUE(FailureBoxShown("ravol1.txt"));
  EXPECT_EQ(CauseShown(), "превышен предельный размер файла");
  EXPECT_EQ(ReadFile("ravol1.txt"), kOldBytes);
  EXPECT_EQ(Files(), (std::vector<std::string>{"ravol1.txt"}));
}

// Any entry of the name takes its number, whatever it is and whether it
// opens or not; a FIFO is never opened.
TEST_F(ReportFileTest, ProposalPassesOverEveryKindOfEntry) {
  WriteFile("ravol1.txt", kOldBytes);
  std::filesystem::permissions(directory / "ravol1.txt", std::filesystem::perms::none);
  std::filesystem::create_directory(directory / "ravol2.txt");
  std::filesystem::create_symlink("nowhere", directory / "ravol3.txt");
  ASSERT_EQ(::mkfifo("ravol4.txt", 0644), 0);
  std::filesystem::create_symlink("/dev/null", directory / "ravol5.txt");
  // First in a child process that a stuck proposal cannot take along.
  ASSERT_EXIT(
      {
        ::alarm(5);
        std::_Exit(Run(ChooseReportName) == Outcome::ScriptEnded && NameField() == "ravol6.txt  " ? 0
                                                                                                 : 1);
      },
      testing::ExitedWithCode(0), "");
  ASSERT_EQ(Run(ChooseReportName), Outcome::ScriptEnded);
  EXPECT_EQ(NameField(), "ravol6.txt  ");
}

// Typing the name of any entry asks before it is replaced; "N" leaves it as
// it was.
TEST_F(ReportFileTest, TypedNameOfAnyEntryGetsTheReplaceQuestion) {
  WriteFile("unread", kOldBytes);
  std::filesystem::permissions(directory / "unread", std::filesystem::perms::none);
  std::filesystem::create_symlink("nowhere", directory / "dangling");
  ASSERT_EQ(::mkfifo("fifo", 0644), 0);
  std::filesystem::create_directory(directory / "folder");
  for (const char* name : {"unread", "dangling", "fifo", "folder"}) {
    SCOPED_TRACE(name);
    const auto type = std::filesystem::symlink_status(directory / name).type();
    console::TheScreen() = console::Screen();
    Press({kClearName, Type(name), Enter});
    ASSERT_EXIT(
        {
          ::alarm(5);
          std::_Exit(Run(SaveReport) == Outcome::ScriptEnded ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    ASSERT_EQ(Run(SaveReport), Outcome::ScriptEnded);
    EXPECT_EQ(Text(25, 8, 21 + static_cast<int>(std::string(name).size())),
              "Файл " + std::string(name) + " уже существует,");

    Press({kClearName, Type(name), Enter, Type("N")});
    ASSERT_EQ(Run(SaveReport), Outcome::ScriptEnded);
    EXPECT_TRUE(NamePromptShown());
    EXPECT_EQ(std::filesystem::symlink_status(directory / name).type(), type);
  }
  EXPECT_EQ(Files(), (std::vector<std::string>{"dangling", "fifo", "folder", "unread"}));
}

// Another program saves under the name while this one writes it (two
// programs at the name prompt, Enter in both at once): its file stays, and
// the replace question comes for that name as for one taken before.
TEST_F(ReportFileTest, NameTakenWhileSavingGetsTheReplaceQuestion) {
  const auto takeTheName = [this] {
    hooks::AfterNextSync([this] { WriteFile("ravol1.txt", kOldBytes); });
  };
  takeTheName();
  Press({Enter});
  ASSERT_EQ(Run(SaveReport), Outcome::ScriptEnded);
  ExpectReportBox({{{25, "Файл ravol1.txt уже существует,", 't'}},
                   {{25, "заменить его?  ", 't'}, {40, "(Y-Да/N-Нет)", 'k'}},
                   {}});
  EXPECT_EQ(ReadFile("ravol1.txt"), kOldBytes);
  EXPECT_EQ(Files(), std::vector<std::string>{"ravol1.txt"});

  // No: the name prompt with a fresh proposal, and the report goes there.
  std::filesystem::remove(directory / "ravol1.txt");
  takeTheName();
  Press({Enter, Type("N")});
  ASSERT_EQ(Run(SaveReport), Outcome::ScriptEnded);
  EXPECT_TRUE(NamePromptShown());
  EXPECT_EQ(NameField(), "ravol2.txt  ");
  Press({Enter, Enter});
  ASSERT_EQ(Run(SaveReport), Outcome::Returned);
  EXPECT_EQ(ReadFile("ravol1.txt"), kOldBytes);
  EXPECT_EQ(ReadFile("ravol2.txt"), cp866::FromUtf8(kPlainReport));

  // Yes: replaced, and the saved message follows.
  std::filesystem::remove(directory / "ravol1.txt");
  std::filesystem::remove(directory / "ravol2.txt");
  takeTheName();
  Press({Enter, Type("y")});
  ASSERT_EQ(Run(SaveReport), Outcome::ScriptEnded);
  EXPECT_NE(Row(10).find("Результаты расчета сохранены в файле ravol1.txt"), std::string::npos);
  EXPECT_EQ(ReadFile("ravol1.txt"), cp866::FromUtf8(kPlainReport));
  EXPECT_EQ(Files(), std::vector<std::string>{"ravol1.txt"});
}

// The box of a failed write says why in plain words and how to go on.
TEST_F(ReportFileTest, FailureBoxNamesTheCause) {
  WriteFile("locked.txt", kOldBytes);
  std::filesystem::permissions(directory / "locked.txt", std::filesystem::perms(0444));
  ASSERT_EQ(::mkfifo("fifo", 0644), 0);
  std::filesystem::create_symlink("loop", directory / "loop");
  struct Case {
    const char* name;
    const char* cause;
  };
  for (const Case& c : {Case{"..", "это каталог"}, Case{"locked.txt", "нет прав на запись"},
                        Case{"fifo", "недопустимое имя"},
                        Case{"loop", "слишком много символических ссылок"}}) {
    SCOPED_TRACE(c.name);
    console::TheScreen() = console::Screen();
    Press({kClearName, Type(c.name), Enter, Type("y")});
    ASSERT_EQ(Run(SaveReport), Outcome::ScriptEnded);
    EXPECT_TRUE(FailureBoxShown(std::string(c.name) + ":"));
    EXPECT_EQ(CauseShown(), c.cause);
    EXPECT_EQ(Text(15, 10, 51),
              "║ Esc - не сохранять, другая клавиша - новое имя  ║");
    EXPECT_EQ(Text(15, 11, 1), "╚");

    ExpectReportBox({{{25, "Не удалось записать файл " + std::string(c.name) + ":", 't'}},
                     {{25, c.cause, 't'}},
                     {{17, "Esc - не сохранять, другая клавиша - новое имя", 't'}}});
  }
  EXPECT_EQ(ReadFile("locked.txt"), kOldBytes);
  EXPECT_EQ(Files(), (std::vector<std::string>{"fifo", "locked.txt", "loop"}));
}

// The replace the user agreed to keeps the old file's mode, but a report is
// no program: set-user-id and set-group-id are not carried over.
TEST_F(ReportFileTest, AgreedReplaceDropsTheSetIdBits) {
  WriteFile("ravol1.txt", kOldBytes);
  ASSERT_EQ(::chmod("ravol1.txt", 06755), 0);
  Press({kClearName, Type("ravol1.txt"), Enter, Type("y"), Enter});
  ASSERT_EQ(Run(SaveReport), Outcome::Returned);
  EXPECT_EQ(ReadFile("ravol1.txt"), cp866::FromUtf8(kPlainReport));
  struct stat info {};
  ASSERT_EQ(::stat("ravol1.txt", &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0755u);
}

// A report whose mode lets others write it but not its user is refused like a
// read-only one, with the cause, and kept.
TEST_F(ReportFileTest, ReportTheUserMayNotWriteIsKept) {
  const auto check = [this]() -> std::string {
    std::ofstream("ravol1.txt", std::ios::binary) << kOldBytes;
    std::filesystem::permissions("ravol1.txt", std::filesystem::perms(0464));
    Press({kClearName, Type("ravol1.txt"), Enter, Type("y")});
    if (Run(SaveReport) != Outcome::ScriptEnded) return "the save did not wait";
    std::string fault;
    if (!FailureBoxShown("ravol1.txt:")) fault += "no failure box; ";
    if (CauseShown() != "нет прав на запись")
      fault += "the cause reads \"" + CauseShown() + "\"; ";
    std::ifstream in("ravol1.txt", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes != kOldBytes) fault += "the report was changed; ";
    for (const auto& entry : std::filesystem::directory_iterator("."))
      if (entry.path().filename() != "ravol1.txt")
        fault += entry.path().filename().string() + " left; ";
    return fault;
  };
  EXPECT_EQ(harness::AsOrdinaryUser(check), "");
}

// Causes no test directory can bring about: the words for each.
TEST(WriteFailureCause, PlainWordsForEachError) {
  for (const auto& [error, cause] :
       {std::pair{EROFS, "файловая система только для чтения"}, {ENOSPC, "нет места на диске"},
        {EDQUOT, "нет места на диске"}, {EPERM, "нет прав на запись"},
        {ENAMETOOLONG, "недопустимое имя"}, {ENOENT, "нет такого каталога"},
        {ENOTDIR, "нет такого каталога"}, {EIO, "ошибка системы, код 5"}}) {
    EXPECT_EQ(cp866::ToUtf8(WriteFailureCause(error)), cause) << error;
  }
}

// Esc at the box gives up: nothing is saved and the caller hears so.
TEST_F(ReportFileTest, EscAtTheFailureBoxGivesUp) {
  bool saved = true;
  Press({kClearName, Type(".."), Enter, Type("y"), Esc});
  ASSERT_EQ(Run([&] { saved = SaveReport(); }), Outcome::Returned);
  EXPECT_FALSE(saved);
  EXPECT_EQ(keys.Left(), 0u);
  EXPECT_EQ(Row(10).find("сохранены"), std::string::npos);
  EXPECT_TRUE(Files().empty());

  Press({Enter, Enter});
  ASSERT_EQ(Run([&] { saved = SaveReport(); }), Outcome::Returned);
  EXPECT_TRUE(saved);
  EXPECT_EQ(Files(), std::vector<std::string>{"ravol1.txt"});
}

// Writing a report needs no screen: a front end without one gets the lines
// and the system's error code.
TEST_F(ReportFileTest, WriteReportWithoutAnyScreen) {
  std::string joined;
  const std::vector<std::string> lines = ReportLines(CurrentResults());
  for (const std::string& line : lines) joined += line + "\r\n";
  EXPECT_EQ(joined, cp866::FromUtf8(kPlainReport));

  EXPECT_EQ(WriteReport("отчет.txt"_cp, lines, base::IfExists::Refuse), 0);
  EXPECT_EQ(ReadFile("отчет.txt"), cp866::FromUtf8(kPlainReport));
  EXPECT_EQ(WriteReport("отчет.txt"_cp, lines, base::IfExists::Refuse), EEXIST);
  std::filesystem::create_directory(directory / "folder");
  EXPECT_EQ(WriteReport("folder", lines, base::IfExists::Replace), EISDIR);
  EXPECT_EQ(WriteReport("нет/отчет.txt"_cp, lines, base::IfExists::Refuse), ENOENT);
  EXPECT_EQ(keys.reads, 0u);
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(RowTrimmed(row), "") << row;
  EXPECT_EQ(Files(), (std::vector<std::string>{"folder", "отчет.txt"}));
}

}  // namespace
