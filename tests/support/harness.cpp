#include "support/harness.h"

#include <unistd.h>

#include <fstream>
#include <sstream>

#include "app/program_state.h"
#include "console/cp866.h"
#include "ui/frame.h"

namespace harness {

Keys Type(std::string_view utf8) {
  Keys keys;
  for (const char c : cp866::FromUtf8(utf8)) keys.codes.push_back(static_cast<std::uint8_t>(c));
  return keys;
}

Keys Code(std::uint8_t code) { return Keys{{code}}; }
Keys Extended(std::uint8_t scan) { return Keys{{0, scan}}; }

void ScriptedKeys::Add(const Keys& keys) {
  codes_.insert(codes_.end(), keys.codes.begin(), keys.codes.end());
}

std::uint8_t ScriptedKeys::ReadKey(const console::Screen&) {
  if (codes_.empty()) throw ScriptEnded{};
  ++reads;
  const std::uint8_t code = codes_.front();
  codes_.pop_front();
  return code;
}

void ScreenTest::SetUp() {
  ResetProgramState();
  console::AttachKeySource(&keys);
}

void ScreenTest::TearDown() { console::AttachKeySource(nullptr); }

void ScreenTest::Press(std::initializer_list<Keys> list) {
  for (const Keys& k : list) keys.Add(k);
}

void ScreenTest::Script(const std::vector<std::vector<Keys>>& pieces) {
  for (const auto& piece : pieces)
    for (const Keys& k : piece) keys.Add(k);
}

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

void ScreenTest::ExpectRows(int first, const std::vector<std::string>& expected) const {
  for (std::size_t i = 0; i < expected.size(); ++i) {
    std::string want = expected[i];
    while (!want.empty() && want.back() == ' ') want.pop_back();
    const int row = first + static_cast<int>(i);
    EXPECT_EQ(RowTrimmed(row), want) << "row " << row;
  }
}

void FileScreenTest::SetUp() {
  ScreenTest::SetUp();
  previous = std::filesystem::current_path();
  std::string pattern = (std::filesystem::temp_directory_path() / "vitkomer-test-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  directory = pattern;
  std::filesystem::current_path(directory);
}

void FileScreenTest::TearDown() {
  std::filesystem::current_path(previous);
  std::error_code ignored;
  std::filesystem::permissions(directory, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(directory, ignored);
  ScreenTest::TearDown();
}

void FileScreenTest::WriteFile(const std::string& name, std::string_view bytes) const {
  std::ofstream out(directory / name, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string FileScreenTest::ReadFile(const std::string& name) const {
  std::ifstream in(directory / name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool FileScreenTest::Exists(const std::string& name) const {
  return std::filesystem::exists(directory / name);
}

}  // namespace harness
