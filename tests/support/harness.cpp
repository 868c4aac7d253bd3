/*
 * Plays scripted keys into the program's text screens and reads the resulting console cells back
 * as UTF-8 for comparison. Key helpers turn text into code page 866 codes; the fixture queues
 * them, the console takes them one at a time through the attached source, and an empty queue
 * throws, which Run turns into an outcome. The console and the design state are shared by the
 * whole process, so a fixture's SetUp comes before any keys or screens are used. A second fixture
 * adds a temporary working directory, and a separate helper runs a check in a forked child without
 * root's rights.
 */
#include "support/harness.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "app/program_state.h"
#include "screens/design/core_check.h"
#include "screens/design/design_state.h"
#include "screens/design/sizing.h"
#include "engine/catalogue.h"
#include "engine/cp866.h"
#include "screens/ui/frame.h"

namespace harness {

Keys Clear() { return Keys{std::vector<std::uint8_t>(8, console::kKeyBackspace)}; }

// The erasing comes first, so that the typed text replaces what the field held; Clear sends eight
// backspaces whatever the field's length.
std::vector<Keys> Value(const char* text) { return {Clear(), Type(text), Keys{{console::kKeyEnter}}}; }

std::vector<Keys> Repeated(const Keys& key, int count) {
  return std::vector<Keys>(static_cast<std::size_t>(count), key);
}

// Both bounds count: the word "a" from 1 to 2 gives "a 1" and "a 2", each ended by CR LF. With
// first above last the result is empty.
std::string NumberedLines(std::string_view word, int first, int last) {
  std::string text;
  for (int i = first; i <= last; ++i) text += std::string(word) + " " + std::to_string(i) + "\r\n";
  return cp866::FromUtf8(text);
}

std::vector<Keys> Downs(int count) { return Repeated(Down, count); }

// The core choices are lists of pieces because the run of Downs is itself a list; Script joins
// them in order.
std::vector<std::vector<Keys>> Core12x16() { return {{Enter}, Downs(17), {Enter}}; }
std::vector<std::vector<Keys>> Core20x40() { return {{Enter, PgDn, Enter}, Downs(15), {Enter}}; }
std::vector<Keys> CustomWindowCore() { return {Enter, PgDn, Enter, PgDn, Enter, PgDn, Enter}; }

// Converts before splitting into codes, so that a Cyrillic letter, two bytes in UTF-8, becomes one
// key press and not two.
Keys Type(std::string_view utf8) {
  Keys keys;
  for (const char c : cp866::FromUtf8(utf8)) keys.codes.push_back(static_cast<std::uint8_t>(c));
  return keys;
}

Keys Code(std::uint8_t code) { return Keys{{code}}; }
// An extended key is two codes, zero and then the scan code, so it takes two calls of ReadKey and
// adds two to the count of reads.
Keys Extended(std::uint8_t scan) { return Keys{{0, scan}}; }

void ScriptedKeys::Add(const Keys& keys) {
  codes_.insert(codes_.end(), keys.codes.begin(), keys.codes.end());
}

// Throws instead of waiting when the script runs out, so a screen that asks for one key too many
// cannot hang the test. The throw comes before the count, so reads holds only the codes really
// delivered.
std::uint8_t ScriptedKeys::ReadKey(const console::Screen&) {
  if (codes_.empty()) throw ScriptEnded{};
  ++reads;
  const std::uint8_t code = codes_.front();
  codes_.pop_front();
  return code;
}

namespace {

// The screens' tests check the PC's colours, as the screens have always given
// them, whatever test ran before; the readable scheme's tests ask for it.
class ClassicColours : public ::testing::Environment {
  void SetUp() override { console::SetColourScheme(console::ColourScheme::kClassic); }
};
// The variable exists for its initialiser, which registers the environment before main runs.
// GoogleTest owns the object from then on, so nothing here deletes it.
[[maybe_unused]] const ::testing::Environment* const kClassicColours =
    ::testing::AddGlobalTestEnvironment(new ClassicColours);

}  // namespace

// The console keeps a pointer to this fixture's own queue, so TearDown has to detach it before the
// fixture is destroyed. Keys already queued stay queued.
void ScreenTest::SetUp() {
  ResetProgramState();
  console::SetColourScheme(console::ColourScheme::kClassic);
  console::AttachKeySource(&keys);
}

void ScreenTest::TearDown() { console::AttachKeySource(nullptr); }

void ScreenTest::Press(std::initializer_list<Keys> list) {
  for (const Keys& k : list) keys.Add(k);
}

// Assigns new values into the existing queue and screen, so the pointer given to the console in
// SetUp stays good. The program state is left as it was; only SetUp resets that.
void ScreenTest::StartAfresh(std::initializer_list<Keys> list) {
  keys = ScriptedKeys();
  console::TheScreen() = console::Screen();
  Press(list);
}

void ScreenTest::Script(const std::vector<std::vector<Keys>>& pieces) {
  for (const auto& piece : pieces)
    for (const Keys& k : piece) keys.Add(k);
}

// Returns what stands between the label and the next box side, or the row's end, without the
// spaces around it: "Bm = 1.25  ║" with the label "Bm =" gives "1.25". A missing label gives a
// message, so it cannot be mistaken for a blank field.
std::string ScreenTest::FieldAfter(const std::string& label, int row) const {
  const std::string text = Row(row);
  const auto at = text.find(label);
  if (at == std::string::npos) return "<" + label + " not shown>";
  std::string rest = text.substr(at + label.size());
  rest = rest.substr(0, rest.find("║"));
  const auto first = rest.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return rest.substr(first, rest.find_last_not_of(' ') - first + 1);
}

// Searches in code page 866, where one byte is one cell, so that the positions found can serve as
// screen columns. In UTF-8 the box sides and Cyrillic letters would shift them.
std::string ScreenTest::NoteUnder(const std::string& label, int row) const {
  const std::string cells = cp866::FromUtf8(Row(row));
  const auto at = cells.find(cp866::FromUtf8(label));
  if (at == std::string::npos) return "<" + label + " not shown>";
  const std::string side = "║"_cp;
  const auto left = cells.rfind(side, at);
  const auto right = cells.find(side, at);
  if (left == std::string::npos || right == std::string::npos) return "<" + label + " not in a box>";
  // Positions count from 0 and columns from 1, so the first cell inside the box is left + 2. Sides
  // at positions 10 and 30 are columns 11 and 31, and the note is the 19 cells from column 12 to
  // 30.
  std::string note = Text(static_cast<int>(left) + 2, row + 1, static_cast<int>(right - left) - 1);
  note.erase(0, std::min(note.find_first_not_of(' '), note.size()));
  while (!note.empty() && note.back() == ' ') note.pop_back();
  return note;
}

// Other exceptions pass through to the test. exitCode changes only when the program ends itself,
// so after the other outcomes it still holds its earlier value.
Outcome ScreenTest::Run(const std::function<void()>& body) {
  try {
    body();
    return Outcome::Returned;
  } catch (const ScriptEnded&) {
    return Outcome::ScriptEnded;
  } catch (const ProgramEnd& end) {
    exitCode = end.exitCode;
    return Outcome::ProgramEnded;
  }
}

// Starts with SetUp, so one test can check several cores in turn without one leaving state to the
// next. The row, shape and material are set before the geometry is read, and the windings before
// the design factors are computed.
bool ScreenTest::CheckCatalogueCoreOnScreens(
    int row, int material, double lamination,
    const std::vector<std::pair<double, double>>& secondaries) {
  SetUp();
  SetDesignDefaults();
  DesignState& s = designState;
  s.catalogueRow = row;
  s.coreShape = engine::ShapeOfRow(row);
  s.materialChoice = material;
  s.laminationThickness = lamination;
  ReadCoreGeometry();
  s.windingCount = static_cast<int>(secondaries.size()) + 1;
  s.totalSecondaryPower = 0;
  // The loop runs on the state's own windingIndex because AddWindingPower takes no argument.
  // Winding 1 is the primary, so secondaries[0] goes to index 2; two secondaries fill 2 and 3 and
  // leave windingIndex at 4.
  for (s.windingIndex = 2; s.windingIndex <= s.windingCount; ++s.windingIndex) {
    const auto& [voltage, current] = secondaries[static_cast<std::size_t>(s.windingIndex - 2)];
    s.voltage[s.windingIndex] = voltage;
    s.current[s.windingIndex] = current;
    AddWindingPower();
  }
  ComputeDesignFactors();
  // One key is ready should the check wait for one; with an empty queue that wait would end the
  // script and fail the expectation below.
  Press({Type("x")});
  bool accepted = false;
  EXPECT_EQ(Run([&] { accepted = CheckCoreAdequacy(); }), Outcome::Returned);
  return accepted;
}

// Columns and rows count from 1. The text stops at the right edge, so five cells asked for from
// the last column but one give two. The result can hold more bytes than cells, being UTF-8.
std::string ScreenTest::Text(int column, int row, int length) const {
  std::string bytes;
  for (int c = column; c < column + length && c <= console::kColumns; ++c)
    bytes += static_cast<char>(console::TheScreen().At(c, row).ch);
  return cp866::ToUtf8(bytes);
}

std::string ScreenTest::Row(int row) const { return Text(1, row, console::kColumns); }

std::string ScreenTest::RowTrimmed(int row) const {
  std::string text = Row(row);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

const console::Cell& ScreenTest::CellAt(int column, int row) const {
  return console::TheScreen().At(column, row);
}

int ScreenTest::CursorColumn() const { return console::TheScreen().CursorColumn(); }
int ScreenTest::CursorRow() const { return console::TheScreen().CursorRow(); }

// Trailing spaces are dropped on both sides, so they never make a row differ, while leading ones
// still fix the column. A differing row does not stop the comparison of the rest.
void ScreenTest::ExpectRows(int first, const std::vector<std::string>& expected) const {
  for (std::size_t i = 0; i < expected.size(); ++i) {
    std::string want = expected[i];
    while (!want.empty() && want.back() == ' ') want.pop_back();
    const int row = first + static_cast<int>(i);
    EXPECT_EQ(RowTrimmed(row), want) << "row " << row;
  }
}

namespace {

// Indexed by the PC's colour numbers, so the order matters: 14 must stay yellow.
constexpr const char* kColourNames[16] = {
    "black",    "blue",       "green",       "cyan",       "red",       "magenta",
    "brown",    "light grey", "dark grey",   "light blue", "light green", "light cyan",
    "light red", "light magenta", "yellow",  "white"};

std::string LookName(int fg, int bg) {
  const auto name = [](int c) { return c >= 0 && c < 16 ? kColourNames[c] : "?"; };
  return std::string(name(fg)) + " on " + name(bg);
}

}  // namespace

// Each character of a colour row is the legend letter of one cell, and the first colour row sets
// the region's width. The expectation is checked first, then the screen is put into the same form,
// and only then are the two compared, so that one report shows the whole region.
void ScreenTest::ExpectRegion(int column, int row, const std::vector<std::string>& text,
                              const std::vector<std::string>& colours,
                              const std::vector<Look>& legend, std::source_location where) const {
  const auto fail = [&](const std::string& message) {
    // Reports at the caller's line and does not end the test; the callers return right after it.
    ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line())) << message;
  };
  // A malformed expectation fails rather than checking less than it shows.
  for (std::size_t a = 0; a < legend.size(); ++a)
    for (std::size_t b = 0; b < a; ++b)
      if (legend[a].letter == legend[b].letter) return fail("the legend names a letter twice");
  if (text.empty() || text.size() != colours.size())
    return fail("a region needs as many colour rows as text rows, at least one");
  const std::size_t width = colours[0].size();
  std::vector<std::string> expectedText;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Counts cells, not UTF-8 bytes: "Да" is four bytes but two cells, and in a region five wide
    // it is padded with three spaces.
    const std::size_t length = cp866::FromUtf8(text[i]).size();
    if (colours[i].size() != width || length > width)
      return fail("region row " + std::to_string(i + 1) + " is not " + std::to_string(width) +
                  " cells wide in its colours, or its text is wider");
    // The letter '?' is kept for colours the legend lacks, so an expectation may not use it.
    for (const char letter : colours[i])
      if (letter == '?' || std::none_of(legend.begin(), legend.end(),
                                        [&](const Look& l) { return l.letter == letter; }))
        return fail(std::string("letter '") + letter + "' is not in the legend");
    expectedText.push_back(text[i] + std::string(width - length, ' '));
  }
  // The last column is column + width - 1, so 20 cells from column 61 end at 80. Text would cut a
  // wider region short, and CellAt does not check its position.
  if (column < 1 || row < 1 || column + static_cast<int>(width) - 1 > console::kColumns ||
      row + static_cast<int>(text.size()) - 1 > console::kRows)
    return fail("the region does not lie on the screen");

  // The region as the screen shows it, in the same form: the expected letter
  // where the colours match it (two letters may share colours), else the
  // first letter with these colours, else '?'.
  std::vector<std::string> shownText;
  std::vector<std::string> shownColours;
  std::string unknown;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const int r = row + static_cast<int>(i);
    shownText.push_back(Text(column, r, static_cast<int>(width)));
    std::string letters;
    for (int c = column; c < column + static_cast<int>(width); ++c) {
      const console::Cell& cell = CellAt(c, r);
      const auto shows = [&](const Look& l) { return l.fg == cell.fg && l.bg == cell.bg; };
      const char wanted = colours[i][static_cast<std::size_t>(c - column)];
      const auto look = std::find_if(legend.begin(), legend.end(), shows);
      if (std::any_of(legend.begin(), legend.end(),
                      [&](const Look& l) { return l.letter == wanted && shows(l); }))
        letters += wanted;
      else
        letters += look != legend.end() ? look->letter : '?';
      const std::string name = LookName(cell.fg, cell.bg);
      if (look == legend.end() && unknown.find(name + ",") == std::string::npos)
        unknown += "  " + name + ", first at (" + std::to_string(c) + ", " + std::to_string(r) +
                   ")\n";
    }
    shownColours.push_back(letters);
  }

  // A row differs if either its text or its colours do; both printed blocks use these marks, so
  // the same rows stand out in each.
  std::vector<bool> rowDiffers;
  for (std::size_t i = 0; i < text.size(); ++i)
    rowDiffers.push_back(shownText[i] != expectedText[i] || shownColours[i] != colours[i]);
  if (std::find(rowDiffers.begin(), rowDiffers.end(), true) == rowDiffers.end()) return;

  std::ostringstream report;
  report << "the region from (" << column << ", " << row << ") differs; > marks the rows\n";
  const auto block = [&](const char* title, const std::vector<std::string>& rows,
                         const std::vector<std::string>& letters) {
    report << title << ":\n";
    for (std::size_t i = 0; i < rows.size(); ++i)
      report << (rowDiffers[i] ? "> " : "  ") << rows[i] << "  " << letters[i] << "\n";
  };
  block("expected", expectedText, colours);
  block("actual", shownText, shownColours);
  report << "legend:";
  for (const Look& look : legend) report << "  " << look.letter << " = " << LookName(look.fg, look.bg);
  report << "\n";
  if (!unknown.empty()) report << "? = colours not in the legend:\n" << unknown;
  fail(report.str());
}

void FileScreenTest::SetUp() {
  // A test that starts afresh inside its body calls SetUp again: the last
  // directory goes first, or every such test leaves one behind.
  LeaveDirectory();
  ScreenTest::SetUp();
  // Read after LeaveDirectory has gone back, or a second SetUp would remember the directory just
  // removed.
  previous = std::filesystem::current_path();
  // mkdtemp writes the final name over the six X's in place, so the pattern must be a string it
  // can change.
  std::string pattern = (std::filesystem::temp_directory_path() / "vitkomer-test-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  directory = pattern;
  std::filesystem::current_path(directory);
}

// An empty path means there is no directory to leave, which makes a repeated call harmless. The
// process moves out before the removal, so that it is not left standing in a deleted directory.
void FileScreenTest::LeaveDirectory() {
  if (directory.empty()) return;
  std::filesystem::current_path(previous);
  std::error_code ignored;
  // A test may have taken away write access to the directory, and without it the files inside
  // could not be removed.
  std::filesystem::permissions(directory, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(directory, ignored);
  directory.clear();
}

void FileScreenTest::TearDown() {
  LeaveDirectory();
  ScreenTest::TearDown();
}

void FileScreenTest::WriteFile(const std::string& name, std::string_view bytes) const {
  std::ofstream out(directory / name, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A file that cannot be opened reads as empty, just like an empty one; Exists tells a missing file
// apart.
std::string FileScreenTest::ReadFile(const std::string& name) const {
  std::ifstream in(directory / name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool FileScreenTest::Exists(const std::string& name) const {
  return std::filesystem::exists(directory / name);
}

// Sorted because the directory iterator promises no order. Subdirectories are listed by name,
// without their contents.
std::vector<std::string> FileScreenTest::Files() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Built on a directory fixed at compile time, so it does not depend on the working directory,
// which FileScreenTest changes.
std::filesystem::path SourceFile(std::string_view relative) {
  return std::filesystem::path(VITKOMER_SOURCE_DIR) / relative;
}

namespace {

// Used for both the user and the group; the message in RunChild spells the number out and has to
// change with it.
constexpr uid_t kUnprivileged = 65534;

// Reads errno, so it must come straight after the failed call.
std::string Cause(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// The child's side: never returns, so that no test and no exit handler of
// the parent runs in it.
[[noreturn]] void RunChild(const char* directory, bool dropPrivileges, int out,
                           const std::function<std::string()>& check) {
  std::string result;
  // The user id goes last: once it is given up, the process may no longer change its groups.
  if (dropPrivileges && (::setgroups(0, nullptr) != 0 || ::setgid(kUnprivileged) != 0 ||
                         ::setuid(kUnprivileged) != 0)) {
    result = Cause("cannot become uid 65534");
  } else if (::chdir(directory) != 0) {
    result = Cause("cannot enter the directory");
  } else {
    try {
      // Any exception is caught here, since it would otherwise unwind into the child's copy of the
      // running test.
      result = check();
    } catch (...) {
      result = "the check threw";
    }
  }
  std::size_t sent = 0;
  // A write to a pipe may take only part of the data, so the loop goes on from where the last one
  // stopped. On failure, exit code 2 tells the parent that the text is incomplete.
  while (sent < result.size()) {
    const ssize_t n = ::write(out, result.data() + sent, result.size() - sent);
    if (n <= 0) ::_exit(2);
    sent += static_cast<std::size_t>(n);
  }
  ::_exit(0);
}

}  // namespace

// Root passes file permission checks, so a check that expects a refusal has to run as another
// user. It runs in a child process: changes to memory and failed expectations there do not reach
// the parent, and only the returned text does.
std::string AsOrdinaryUser(const std::function<std::string()>& check) {
  char directory[] = "/tmp/vitkomer-user-XXXXXX";
  if (::mkdtemp(directory) == nullptr) return Cause("no directory under /tmp");
  const bool root = ::geteuid() == 0;
  std::string result;
  int pipeEnds[2] = {-1, -1};
  // mkdtemp makes the directory for its owner alone, so without the change of owner the child
  // could not enter it after giving up root.
  if (root && ::chown(directory, kUnprivileged, kUnprivileged) != 0) {
    result = Cause("chown");
  } else if (::pipe(pipeEnds) != 0) {
    result = Cause("pipe");
  } else if (const pid_t child = ::fork(); child < 0) {
    // The cause is taken before the pipe is closed, as close may change errno.
    result = Cause("fork");
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
  } else {
    if (child == 0) {
      ::close(pipeEnds[0]);
      RunChild(directory, root, pipeEnds[1], check);
    }
    ::close(pipeEnds[1]);
    // The parent's own copy of the write end is closed by now; while it stayed open, read would
    // never report the end of the data.
    char buffer[512];
    ssize_t n = 0;
    // Reads to the end before waiting for the child. The other way round, a result larger than the
    // pipe holds would block the child in write and the parent in waitpid.
    while ((n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0)
      result.append(buffer, static_cast<std::size_t>(n));
    ::close(pipeEnds[0]);
    int status = 0;
    if (::waitpid(child, &status, 0) != child) {
      result += Cause(" (waitpid)");
    } else if (WIFSIGNALED(status)) {
      // What came through the pipe is kept and the reason added, so a child that died halfway
      // still shows what it had sent.
      result += " (the child was ended by signal " + std::to_string(WTERMSIG(status)) + ")";
    } else if (WEXITSTATUS(status) != 0) {
      result += " (the child exited with " + std::to_string(WEXITSTATUS(status)) + ")";
    }
  }
  std::error_code ignored;
  std::filesystem::remove_all(directory, ignored);
  return result;
}

}  // namespace harness
