// One reset gives every program-wide variable its start-up value.
#include "app/program_state.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "screens/design/design_state.h"
#include "console/console.h"
#include "screens/report/report_file.h"
#include "support/harness.h"
#include "screens/ui/menu.h"
#include "support/text_lines.h"

namespace {

// Every field of a record, by reference. A structured binding names exactly
// as many fields as the record has, so a field added to a record stops the
// build here until it is changed and checked with the others.
auto Fields(DesignState& s) {
  auto& [f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20,
         f21, f22, f23, f24, f25, f26, f27, f28, f29, f30, f31, f32, f33, f34, f35, f36, f37, f38,
         f39, f40, f41, f42, f43, f44, f45, f46, f47, f48, f49, f50, f51, f52, f53] = s;
  return std::tie(f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18,
                  f19, f20, f21, f22, f23, f24, f25, f26, f27, f28, f29, f30, f31, f32, f33, f34,
                  f35, f36, f37, f38, f39, f40, f41, f42, f43, f44, f45, f46, f47, f48, f49, f50, f51, f52, f53);
}

template <class Menu>
auto Fields(Menu& m) requires std::is_same_v<std::remove_const_t<Menu>, MenuData> {
  auto& [width, items, highlightFg, normalFg, highlightBg, normalBg] = m;
  return std::tie(width, items, highlightFg, normalFg, highlightBg, normalBg);
}

// A value other than the one it had, whatever that was.
template <class T>
void Change(T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    value = !value;
  } else if constexpr (std::is_arithmetic_v<T>) {
    value = static_cast<T>(value + 1);
  } else if constexpr (std::is_same_v<T, std::string>) {
    value += "x";
  } else {
    for (auto& element : value) Change(element);
  }
}

template <class Record>
void ChangeEveryField(Record& record) {
  std::apply([](auto&... field) { (Change(field), ...); }, Fields(record));
}

int observedWrites = 0;
void CountWrite() { ++observedWrites; }

// The program-wide variables as the record at the top of app/program_state.h
// names them, a line of its table each: how a test changes them and what it
// sees of them after the reset.
struct ProgramWide {
  std::vector<std::string> names;
  std::function<void()> change;
  std::function<void()> expectStartUp;
};

const std::vector<ProgramWide>& Variables() {
  static harness::ScriptedKeys keys;
  static const std::vector<ProgramWide> variables = {
      {{"designState"},
       [] { ChangeEveryField(designState); },
       [] { EXPECT_TRUE(designState == DesignState{}); }},
      {{"listMenu", "exitMenu"},
       [] {
         ChangeEveryField(listMenu);
         ChangeEveryField(exitMenu);
       },
       [] {
         const MenuData fresh{};
         EXPECT_TRUE(Fields(listMenu) == Fields(fresh));
         EXPECT_TRUE(Fields(exitMenu) == Fields(fresh));
       }},
      // The number and its text are written afresh before each read inside
      // the report's unit; only the name shows outside it.
      {{"reportFileName", "reportNumber", "reportNumberText"},
       [] { reportFileName = "ravol3.txt"; },
       [] { EXPECT_EQ(reportFileName, ""); }},
      {{"the screen (TheScreen)", "the key source", "the write observer"},
       [] {
         console::SetForeground(console::kWhite);
         console::SetBackground(console::kRed);
         console::MoveCursor(10, 5);
         console::WriteText("x");
         console::SetWriteObserver(CountWrite);
         keys = harness::ScriptedKeys();
         keys.Add(harness::Enter);
         console::AttachKeySource(&keys);
       },
       [] {
         const console::Screen& screen = console::TheScreen();
         EXPECT_EQ(screen.At(10, 5), console::Cell{});
         EXPECT_EQ(screen.CursorColumn(), 1);
         EXPECT_EQ(screen.CursorRow(), 1);
         EXPECT_EQ(screen.Foreground(), console::kLightGrey);
         EXPECT_EQ(screen.Background(), console::kBlack);
         // The scripted key is still waiting, so only a detached keyboard
         // has none to read.
         EXPECT_DEATH(console::ReadKeyCode(), "no keyboard attached");
         observedWrites = 0;
         console::WriteText("y");
         EXPECT_EQ(observedWrites, 0);
       }},
  };
  return variables;
}

// The names of each line of the record's table: its first column, 30
// characters from the fifth; a line that names a file in the second column
// starts a new entry, the others carry on the one above.
std::vector<std::vector<std::string>> RecordedNames() {
  std::ifstream header(harness::SourceFile("app/program_state.h"));
  std::vector<std::string> joined;
  bool inTable = false;
  for (std::string line; std::getline(header, line);) {
    if (line.rfind("//   ", 0) != 0) {
      if (inTable) break;
      continue;
    }
    inTable = true;
    line.resize(std::max<std::size_t>(line.size(), 60), ' ');
    const std::string names = harness::Trimmed(line.substr(5, 30));
    if (!harness::Trimmed(line.substr(35, 23)).empty()) joined.emplace_back();
    if (joined.empty() || names.empty()) continue;
    if (!joined.back().empty()) joined.back() += ' ';
    joined.back() += names;
  }
  std::vector<std::vector<std::string>> entries;
  for (const std::string& text : joined) {
    std::vector<std::string> names;
    std::size_t start = 0;
    for (std::size_t comma; start <= text.size(); start = comma + 1) {
      comma = text.find(',', start);
      if (comma == std::string::npos) comma = text.size();
      if (const std::string name = harness::Trimmed(text.substr(start, comma - start)); !name.empty())
        names.push_back(name);
    }
    entries.push_back(names);
  }
  return entries;
}

// The test changes and checks the variables the record names, no fewer and
// no others: a variable added to the record needs its case here.
TEST(ProgramState, TheCasesAreTheRecordsVariables) {
  std::vector<std::vector<std::string>> covered;
  for (const ProgramWide& variable : Variables()) covered.push_back(variable.names);
  EXPECT_EQ(RecordedNames(), covered);
}

TEST(ProgramState, ResetGivesEveryProgramWideVariableItsStartUpValue) {
  for (const ProgramWide& variable : Variables()) variable.change();

  ResetProgramState();

  for (const ProgramWide& variable : Variables()) {
    SCOPED_TRACE(variable.names.front());
    variable.expectStartUp();
  }
  ResetProgramState();
}

}  // namespace
