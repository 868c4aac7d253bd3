/*
 * Plays scripted keys into the field editors and the prompt boxes built on them, then compares the
 * returned value, screen cells, colours and cursor with what is expected. How a run ends is part
 * of each check: the script may run dry while the code still waits for a key, the code may return,
 * or the program may end. A script left short therefore freezes a box in mid-edit, and a complete
 * one yields its result. The keys and the screen are shared state, so a test that runs several
 * cases replaces the keys before each, and the screen too where stale cells could mislead. Text
 * passes to and from the code under test as CP866 and is written here in UTF-8.
 */
#include <limits>
#include <string>
#include <vector>

#include "console/console.h"
#include "engine/cp866.h"
#include "support/harness.h"
#include "screens/ui/prompt.h"

namespace {

using harness::Backspace;
using harness::Del;
using harness::Down;
using harness::Enter;
using harness::Esc;
using harness::Keys;
using harness::Left;
using harness::Outcome;
using harness::Right;
using harness::Type;

// Calls the two editors directly, without a box round them. They share one signature, so the same
// helpers and case tables serve both.
class EditorTest : public harness::ScreenTest {
 protected:
  // First cell of the field, counted from 1. It lies away from the caller's cursor at (3, 3), so a
  // cursor put back there cannot be mistaken for one still in the field.
  static constexpr int kX = 20;
  static constexpr int kY = 5;

  using Editor = std::string (*)(int, int, int, const std::string&);

  // Runs the editor on a fresh screen; the caller's cursor stands at (3, 3).
  Outcome Edit(Editor editor, int width, const std::string& initial, const std::vector<Keys>& script,
               std::string* result = nullptr) {
    // Edit runs several times within one test, so keys left over from an earlier run would
    // otherwise be typed into this one.
    keys = harness::ScriptedKeys();
    console::TheScreen() = console::Screen();
    // Yellow on green differs from the light grey on black of an untouched cell, which lets a test
    // tell where the field ends.
    console::SetForeground(console::kYellow);
    console::SetBackground(console::kGreen);
    console::MoveCursor(3, 3);
    for (const Keys& k : script) keys.Add(k);
    std::string text;
    // The assignment happens only if the editor returns. When the script runs dry, text stays
    // empty, so the result means something only together with Outcome::Returned.
    const Outcome outcome = Run([&] { text = editor(kX, kY, width, cp866::FromUtf8(initial)); });
    if (result != nullptr) *result = cp866::ToUtf8(text);
    return outcome;
  }

  // The field as shown, trailing blanks dropped.
  std::string Field(int width) const {
    // Reads three cells past the field so that text running over its right edge is noticed. The
    // start text "12345" in a field of width 3 needs this: six cells are read and all five digits
    // show.
    std::string text = Text(kX, kY, width + 3);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
  }

  // One line of a key table. RunCases plays it twice, so the expectations cover both the waiting
  // editor and the finished one.
  struct Case {
    const char* what;
    int width;
    const char* initial;
    std::vector<Keys> script;  // without the closing Enter
    // RunCases also expects this very text as the result once Enter is added.
    const char* field;         // shown while the editor waits for the next key
    // 0 is the first column. The offset equals the width when the cursor stands just right of a
    // full field: 5 in a field of width 5 means column 25.
    int cursorOffset;          // cursor column - field column while waiting
  };

  // Plays each script without Enter to look at the field and cursor in mid-edit, then again from
  // the start with Enter to check the result. One run cannot show both, since the editor moves the
  // cursor back to the caller's place when it returns.
  void RunCases(Editor editor, const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      EXPECT_EQ(Edit(editor, c.width, c.initial, c.script), Outcome::ScriptEnded);
      EXPECT_EQ(Field(c.width), c.field);
      EXPECT_EQ(CursorColumn(), kX + c.cursorOffset);
      EXPECT_EQ(CursorRow(), kY);

      // The case is const and its script must stay without Enter, so the key is added to a copy.
      std::vector<Keys> withEnter = c.script;
      withEnter.push_back(Enter);
      std::string result;
      EXPECT_EQ(Edit(editor, c.width, c.initial, withEnter, &result), Outcome::Returned);
      EXPECT_EQ(result, c.field);
      // Back where Edit put the cursor before the call, not left in the field.
      EXPECT_EQ(CursorColumn(), 3);
      EXPECT_EQ(CursorRow(), 3);
    }
  }
};

// The cursor may stand beyond the text, up to the last column by Right and one further by typing.
// Inserting and deleting act on the text only where the cursor touches it.
TEST_F(EditorTest, NumberEditorKeys) {
  // Offsets follow the keys one by one. "123" starts at 3, two Lefts give 1, and 9 goes in there:
  // "1923" with the cursor at 2. "12" with four Rights stops at 4, the last column of width 5.
  // After two Rights the cursor is also at 4; a 7 is then joined to the text without a gap, while
  // the cursor moves on to 5. In "1", two Rights lead to 3, and Backspace steps back to 2 without
  // deleting.
  RunCases(EditNumber, {
      {"starts with the cursor after the text", 5, "12", {}, "12", 2},
      {"inserts at the cursor", 5, "123", {Left, Left, Type("9")}, "1923", 2},
      {"digits and the point", 5, "", {Type("1.5")}, "1.5", 3},
      {"a full field keeps its text, cursor just right of it", 5, "12345", {Type("6")}, "12345", 5},
      {"Backspace from there deletes the last", 5, "12345", {Type("6"), Backspace}, "1234", 4},
      {"Right stops at the last column", 5, "12", {Right, Right, Right, Right}, "12", 4},
      {"typed past the end is appended", 5, "12", {Right, Right, Type("7")}, "127", 5},
      {"Right from beyond the field comes back to its last column", 5, "12345",
       {Type("6"), Right}, "12345", 4},
      {"Left stops at the first column", 5, "12", {Left, Left, Left}, "12", 0},
      {"Backspace at the first column does nothing", 5, "12", {Left, Left, Backspace}, "12", 0},
      {"Backspace deletes left of the cursor", 5, "123", {Left, Backspace}, "13", 1},
      {"Backspace beyond the end only moves", 5, "1", {Right, Right, Backspace}, "1", 2},
      {"Del deletes under the cursor", 5, "123", {Left, Left, Del}, "13", 1},
      {"Del past the end does nothing", 5, "12", {Del, Right, Del}, "12", 3},
      {"space, minus and letters are ignored", 5, "1", {Type(" -aZЯ_")}, "1", 1},
      {"a comma is entered as a point", 5, "1", {Type(",5")}, "1.5", 3},
      {"a comma in a full field is ignored like a digit", 3, "123", {Type(",")}, "123", 3},
      {"other extended keys are ignored", 5, "1", {harness::Up, harness::F1, harness::Home}, "1", 1},
      {"a width-2 field takes two digits", 2, "", {Type("987")}, "98", 2},
      {"a longer start text is shown whole and takes nothing", 3, "12345", {Type("6")}, "12345", 3},
  });
}

// In CP866 the pseudo-graphics lie between the codes of п and р, so a range from А to я takes them
// in, while Ё and ё come after я and are refused. Each character is one byte and one column, which
// is why eight typed characters give offset 8.
TEST_F(EditorTest, TextEditorKeys) {
  // For "abcd", Left goes to 3, Backspace removes c and leaves the cursor at 2, Left goes to 1,
  // and X goes in there: "aXbd" with the cursor at 2.
  RunCases(EditText, {
      {"letters, digits, point, underscore, Cyrillic", 20, "", {Type("Ab_9.яЯп")}, "Ab_9.яЯп", 8},
      {"pseudo-graphics between the Cyrillic letters", 5, "", {Type("░╬▀")}, "░╬▀", 3},
      {"space, Ё, ё and punctuation are ignored", 10, "ш", {Type(" Ёё-:\\/,")}, "ш", 1},
      {"edits like the number editor", 6, "abcd", {Left, Backspace, Left, Type("X")}, "aXbd", 2},
      {"a width-0 field takes nothing and keeps the cursor", 0, "", {Type("a1"), Right}, "", 0},
  });
}

TEST_F(EditorTest, FieldIsDrawnInTheColoursInForce) {
  // The text fills two of the four cells; the two blank ones must carry the field's colours as
  // well, and the fifth must not.
  Edit(EditNumber, 4, "7", {Type("1")});
  // The four cells of the field, then the untouched screen.
  ExpectRegion(kX, kY, {"71"}, {"ffff."},
               {{'f', console::kYellow, console::kGreen}, {'.', console::kLightGrey, console::kBlack}});
}

// The word "exit" replaces the typed text and is the caller's sign that the user left the field.
TEST_F(EditorTest, EscInTheTextEditorGivesExitAtOnce) {
  std::string result;
  // No key follows Esc, so returning at all proves that the editor asked for nothing more.
  EXPECT_EQ(Edit(EditText, 8, "abc", {Type("d"), Esc}, &result), Outcome::Returned);
  EXPECT_EQ(result, "exit");
  EXPECT_EQ(RowTrimmed(9), "");  // no exit confirmation
  EXPECT_EQ(CursorColumn(), 3);
}

// Unlike the text editor, this one opens a confirmation menu. Its first item stays in the program
// and gives an empty text, which the number prompts treat as a reason to ask again; the second
// ends the program.
TEST_F(EditorTest, EscInTheNumberEditorAsksWhetherToLeave) {
  std::string result = "unset";
  EXPECT_EQ(Edit(EditNumber, 5, "12", {Type("3"), Esc, Enter}, &result), Outcome::Returned);
  EXPECT_EQ(result, "");
  // The editor does not clear the menu away: it is still on the screen after the return.
  EXPECT_EQ(Text(30, 9, 23), "╔═Выйти из программы?═╗");
  EXPECT_EQ(CursorColumn(), 3);
  EXPECT_EQ(CursorRow(), 3);

  // Down selects the second item. The editor does not return to its caller here, so no result is
  // collected.
  EXPECT_EQ(Edit(EditNumber, 5, "12", {Esc, Down, Enter}), Outcome::ProgramEnded);
  EXPECT_EQ(exitCode, 0);
}

class PromptTest : public harness::ScreenTest {};

// The box is as wide as its contents: one blank, the label of 15, two blanks, the field of 7 and
// one blank make 26 columns, 28 with the frame. Starting at column 15 it ends at 42, and the title
// of 10 has 8 frame cells on either side.
TEST_F(PromptTest, RealPromptBoxGeometryAndColours) {
  Press({});
  console::MoveCursor(1, 25);
  // Written beforehand so that a prompt clearing the whole screen instead of its 24 rows would be
  // caught.
  console::WriteText("row 25");
  EXPECT_EQ(Run([] { AskReal(15, 8, 7, "Выбор тока"_cp, "Введите ток (А)"_cp, 2.5); }),
            Outcome::ScriptEnded);
  // Rows 1 to 24 are the prompt screen's frame, row 25 is left as it was.
  const std::string side = "║" + std::string(78, ' ') + "║";
  const std::string plain(80, 'p');
  // The second table gives each cell a letter, and the third gives the letter's text and
  // background colours.
  ExpectRegion(1, 1,
               {
                   "╔══════════════════════════════════════════════════════════════════════════════╗",
                   side, side, side, side, side, side,
                   "║             ╔════════Выбор тока════════╗                                     ║",
                   "║             ║                          ║                                     ║",
                   "║             ║ Введите ток (А)  2.5     ║                                     ║",
                   "║             ║                          ║                                     ║",
                   "║             ╚══════════════════════════╝                                     ║",
                   side, side, side, side, side, side, side, side, side, side, side,
                   "╚══════════════════════════════════════════════════════════════════════════════╝",
               },
               {
                   plain, plain, plain, plain, plain, plain, plain,
                   "ppppppppppppppbbbbbbbbbbbbbbbbbbbbbbbbbbbbpppppppppppppppppppppppppppppppppppppp",
                   "ppppppppppppppbbbbbbbbbbbbbbbbbbbbbbbbbbbbpppppppppppppppppppppppppppppppppppppp",
                   "ppppppppppppppbblllllllllllllllbbeeeeeeebbpppppppppppppppppppppppppppppppppppppp",
                   "ppppppppppppppbbbbbbbbbbbbbbbbbbbbbbbbbbbbpppppppppppppppppppppppppppppppppppppp",
                   "ppppppppppppppbbbbbbbbbbbbbbbbbbbbbbbbbbbbpppppppppppppppppppppppppppppppppppppp",
                   plain, plain, plain, plain, plain, plain, plain, plain, plain, plain, plain, plain,
               },
               {
                   {'p', console::kLightGrey, console::kBlue},      // the screen's frame
                   {'b', console::kWhite, console::kLightGrey},     // box and title
                   {'l', console::kDarkGrey, console::kLightGrey},  // label
                   {'e', console::kDarkGrey, console::kCyan},       // edit field
               });
  EXPECT_EQ(RowTrimmed(25), "row 25");
  // The field starts at column 34 (15 for the frame, then 1 + 1 + 15 + 2), and the cursor waits
  // after the three characters of 2.5.
  EXPECT_EQ(CursorColumn(), 37);
  EXPECT_EQ(CursorRow(), 10);
}

TEST_F(PromptTest, TextPromptBoxOfWidthZero) {
  // The box that only shows a message: no field, nothing can be typed.
  Press({Type("abc"), Enter});
  // Differs from the expected empty text, so a result that was not assigned would show.
  std::string result = "unset";
  EXPECT_EQ(Run([&] {
              // With no field the two blanks before it and the one after it remain, hence three
              // blanks between the message and the frame.
              result = AskText(15, 8, 0, "Запись в файл"_cp,
                               "Результаты расчета сохранены в файле ravol1.txt"_cp, "");
            }),
            Outcome::Returned);
  EXPECT_EQ(result, "");
  ExpectRows(8, {
                    "║             ╔═══════════════════Запись в файл═══════════════════╗            ║",
                    "║             ║                                                   ║            ║",
                    "║             ║ Результаты расчета сохранены в файле ravol1.txt   ║            ║",
                });
}

TEST_F(PromptTest, TitleWiderThanTheBoxStartsAfterTheCorner) {
  // The inside is 1 + 1 + 2 + 2 + 1 = 7 columns. The title of 17 starts at column 11 and ends at
  // 27, so it overwrites the upper right corner at 18.
  EXPECT_EQ(Run([] { NumberPromptBox(10, 5, 2, "Длинный заголовок"_cp, "L"_cp, "7"); }),
            Outcome::ScriptEnded);
  // The box spans columns 10 to 18; the title runs on over its right edge.
  EXPECT_EQ(Text(10, 5, 19), "╔Длинный заголовок ");
  EXPECT_EQ(Text(10, 7, 9), "║ L  7  ║");
}

TEST_F(PromptTest, RealPromptConversions) {
  struct Case {
    const char* what;
    double current;
    // Complete here, closing Enter included. A refused entry needs a further Enter, which accepts
    // the value offered again.
    std::vector<Keys> script;
    double result;
  };
  // A current value of 0 starts with an empty field, so those scripts need no Backspace. With 7,
  // Backspace clears the field, "1.2.3" is refused, the box offers 7 again and the second Enter
  // takes it. After 2.5 a typed 9 makes "2.59"; Esc and the first item drop that, and the last
  // Enter returns 2.5. A comma arrives as a point, so "1,2.3" fails just as two points do.
  const std::vector<Case> cases = {
      {"Enter keeps the current value", 2.5, {Enter}, 2.5},
      {"a lone point is 0", 5, {Backspace, Type("."), Enter}, 0},
      {"a leading point", 0, {Type(".25"), Enter}, 0.25},
      {"a trailing point", 0, {Type("12."), Enter}, 12},
      {"leading zeros", 0, {Type("007.50"), Enter}, 7.5},
      {"an empty field asks again", 0, {Enter, Type("3"), Enter}, 3},
      {"two points ask again with the current value", 7, {Backspace, Type("1.2.3"), Enter, Enter}, 7},
      {"Esc and НЕТ drop the typed text", 2.5, {Type("9"), Esc, Enter, Enter}, 2.5},
      {"a long fraction", 0, {Type("0.00125"), Enter}, 0.00125},
      {"a comma for the point", 0, {Type("6,3"), Enter}, 6.3},
      {"a comma and a point ask again", 7, {Backspace, Type("1,2.3"), Enter, Enter}, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    keys = harness::ScriptedKeys();
    for (const Keys& k : c.script) keys.Add(k);
    // No case expects -1, and a minus cannot be typed, so it marks a result that was not assigned.
    double result = -1;
    EXPECT_EQ(Run([&] { result = AskReal(15, 8, 7, "T"_cp, "L"_cp, c.current); }), Outcome::Returned);
    EXPECT_DOUBLE_EQ(result, c.result);
    // Proves the number of rounds: had a refused entry been accepted at once, the closing Enter
    // would be left unread.
    EXPECT_EQ(keys.Left(), 0u);
  }
}

TEST_F(PromptTest, RefusedRealShowsTheBoxAgainWithTheCurrentValue) {
  struct Case {
    const char* what;
    double current;
    std::vector<Keys> script;
  };
  // Each script stops right after the refusal, so the run ends with the box waiting anew. Typing
  // follows the offered 7, so the refused text is "71.2.3".
  const std::vector<Case> cases = {
      {"zero starts empty; Enter on it", 0, {Enter}},
      {"two points", 7, {Type("1.2.3"), Enter}},
      {"Esc and НЕТ", 7, {Type("5"), Esc, Enter}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    keys = harness::ScriptedKeys();
    console::TheScreen() = console::Screen();
    for (const Keys& k : c.script) keys.Add(k);
    EXPECT_EQ(Run([&] { AskReal(15, 8, 7, "Выбор тока"_cp, "Введите ток (А)"_cp, c.current); }),
              Outcome::ScriptEnded);
    // Seven cells of the field and the blank after it. Nothing of the refused text may remain, and
    // 0 is shown as an empty field.
    EXPECT_EQ(Text(34, 10, 8), c.current == 0 ? "        " : "7       ");
    EXPECT_EQ(Text(15, 8, 28), "╔════════Выбор тока════════╗");
    EXPECT_EQ(CursorColumn(), c.current == 0 ? 34 : 35);
  }
}

// A value the design file bounds: a number above 0 outside the range asks
// again, offering what was typed, with the range under the field in the
// box's colours; inside the range and at 0 the prompt is AskReal's.
TEST_F(PromptTest, RangedPromptRefusesAValueOutsideItsRange) {
  // Static, so the lambdas below can use it without capturing it.
  static const std::string kLabel = "Введите высоту кольца [b] (мм)";
  // Builds the call that Run carries out later. The inner lambda copies both parameters because
  // they are gone by then; the variable behind the pointer must outlive the run.
  const auto ask = [](double current, double* result = nullptr) {
    return [current, result] {
      const double value = AskRealInRange(20, 8, "Кольцо"_cp, cp866::FromUtf8(kLabel), current,
                                          engine::RangeOf(engine::RangedValue::Dimension));
      if (result != nullptr) *result = value;
    };
  };
  // 20 offered, 40 typed after it: 2040 mm.
  Press({Type("40"), Enter});
  EXPECT_EQ(Run(ask(20)), Outcome::ScriptEnded);
  const std::string blank(43, ' ');
  const std::string plain(43, 'p');
  // The region has a margin of one cell round the box, which spans columns 20 to 60. The range
  // takes the row under the field and ends at the same column as the field, so the box grows to
  // five rows without a blank one at the bottom.
  ExpectRegion(19, 7,
               {
                   blank,
                   " ╔═════════════════Кольцо════════════════╗ ",
                   " ║                                       ║ ",
                   " ║ " + kLabel + "  2040  ║ ",
                   " ║            Допустимо: от 1 до 1000 мм ║ ",
                   " ╚═══════════════════════════════════════╝ ",
                   blank,
               },
               {
                   plain,
                   "p" + std::string(41, 'b') + "p",
                   "p" + std::string(41, 'b') + "p",
                   "pbb" + std::string(30, 'l') + "bbeeeeebbp",
                   "p" + std::string(13, 'b') + std::string(26, 'l') + "bbp",
                   "p" + std::string(41, 'b') + "p",
                   plain,
               },
               {
                   {'p', console::kLightGrey, console::kBlue},
                   {'b', console::kWhite, console::kLightGrey},
                   {'l', console::kDarkGrey, console::kLightGrey},
                   {'e', console::kDarkGrey, console::kCyan},
               });
  // The field starts at 20 + 1 + 1 + 30 + 2 = 54, and 2040 takes four cells.
  EXPECT_EQ(CursorColumn(), 58);
  EXPECT_EQ(CursorRow(), 10);

  struct Case {
    const char* what;
    double current;
    std::vector<Keys> script;
    double result;
  };
  // Single Backspaces for the cases to pick from, one for each character offered: two for 20,
  // three for 0.5, four for 2040.
  const std::vector<Keys> clear = harness::Repeated(Backspace, 5);
  // A refused number comes back as the new offer, so it must be deleted before the next is typed:
  // 2040 takes four Backspaces, not the two that 20 would need. Both ends, 1 and 1000, belong to
  // the range, and 0 is returned although it lies below it.
  const std::vector<Case> cases = {
      {"above, then mended", 20, {Type("40"), Enter, clear[0], clear[1], clear[2], clear[3], Type("40"), Enter}, 40},
      {"below, then the lower end", 20, {clear[0], clear[1], Type("0.5"), Enter, clear[0], clear[1], clear[2],
                                         Type("1"), Enter}, 1},
      {"the upper end", 20, {clear[0], clear[1], Type("1000"), Enter}, 1000},
      {"0 is returned", 20, {clear[0], clear[1], Type("0"), Enter}, 0},
      {"Enter keeps the current value", 25.5, {Enter}, 25.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    keys = harness::ScriptedKeys();
    for (const Keys& k : c.script) keys.Add(k);
    double result = -1;
    EXPECT_EQ(Run(ask(c.current, &result)), Outcome::Returned);
    EXPECT_DOUBLE_EQ(result, c.result);
    EXPECT_EQ(keys.Left(), 0u);
  }

  // What was typed stays offered with the range under it, after Esc and НЕТ
  // too; 0.5 is offered as typed.
  for (const char* typed : {"0.5", "2000"}) {
    SCOPED_TRACE(typed);
    keys = harness::ScriptedKeys();
    console::TheScreen() = console::Screen();
    // The first Enter has the number refused, Esc opens the exit menu and the last Enter stays in
    // the program. The run ends at the box shown once more, which must offer the refused number
    // and not 20.
    for (const Keys& k : {clear[0], clear[1], Type(typed), Enter, harness::Esc, Enter}) keys.Add(k);
    EXPECT_EQ(Run(ask(20)), Outcome::ScriptEnded);
    EXPECT_EQ(FieldAfter(kLabel), typed);
    EXPECT_EQ(NoteUnder(kLabel), "Допустимо: от 1 до 1000 мм");
  }
}

// Stricter than the real prompt: a point or comma is refused, even in "1.", which AskReal would
// read as 1.
TEST_F(PromptTest, IntegerPromptConversions) {
  struct Case {
    const char* what;
    int width;
    int current;
    std::vector<Keys> script;
    int result;
  };
  const int largest = std::numeric_limits<int>::max();
  // An entry must fit an int: 2147483647 passes and 2147483648 is refused. 4294967303 is 2 to the
  // power 32 plus 7, so a conversion that merely dropped the high bits would return 7. In the
  // empty-field case 5 is offered again and the 7 goes after it, giving 57.
  const std::vector<Case> cases = {
      {"Enter keeps the current value", 2, 12, {Enter}, 12},
      {"width 2 takes two digits", 2, 5, {Backspace, Type("987"), Enter}, 98},
      {"the largest of width 2", 2, 0, {Backspace, Type("99"), Enter}, 99},
      {"zero is a value", 2, 5, {Backspace, Type("0"), Enter}, 0},
      {"a point asks again", 2, 5, {Backspace, Type("1."), Enter, Enter}, 5},
      {"so does a comma", 2, 5, {Backspace, Type("1,"), Enter, Enter}, 5},
      {"a lone point asks again", 2, 5, {Backspace, Type("."), Enter, Enter}, 5},
      {"an empty field asks again", 2, 5, {Backspace, Enter, Type("7"), Enter}, 57},
      {"the largest int", 12, 0, {Backspace, Type("2147483647"), Enter}, largest},
      {"past the largest int asks again", 12, 0, {Backspace, Type("2147483648"), Enter, Enter}, 0},
      {"far past it asks again", 12, 3, {Backspace, Type("999999999999"), Enter, Enter}, 3},
      {"a value that would wrap round to 7 asks again", 12, 3,
       {Backspace, Type("4294967303"), Enter, Enter}, 3},
      {"Esc and НЕТ keep the start value", 2, 5, {Type("1"), Esc, Enter, Enter}, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    keys = harness::ScriptedKeys();
    for (const Keys& k : c.script) keys.Add(k);
    int result = -1;
    EXPECT_EQ(Run([&] { result = AskInteger(25, 8, c.width, "T"_cp, "L"_cp, c.current); }),
              Outcome::Returned);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(keys.Left(), 0u);
  }
}

// An empty text is a valid answer here, while the number prompts ask again.
TEST_F(PromptTest, TextPromptReturnsWhatWasTyped) {
  struct Case {
    const char* what;
    std::vector<Keys> script;
    const char* result;
  };
  const std::vector<Case> cases = {
      {"Enter keeps the start text", {Enter}, "Ш"},
      {"typed on", {Type("Л20"), Enter}, "ШЛ20"},
      {"an empty text is returned", {Backspace, Enter}, ""},
      {"Esc gives exit at once", {Type("x"), Esc}, "exit"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    keys = harness::ScriptedKeys();
    // The check of a single cell below needs a screen without anything from the case before.
    console::TheScreen() = console::Screen();
    for (const Keys& k : c.script) keys.Add(k);
    std::string result;
    EXPECT_EQ(Run([&] { result = AskText(20, 8, 8, "Тип"_cp, "Введите тип"_cp, "Ш"_cp); }),
              Outcome::Returned);
    EXPECT_EQ(cp866::ToUtf8(result), c.result);
    EXPECT_EQ(keys.Left(), 0u);
    // Column 30 of row 9 is where the confirmation menu has its upper left corner; in this
    // prompt's box it is a blank cell above the label.
    EXPECT_EQ(Text(30, 9, 1), " ");  // never the exit confirmation
  }
}

}  // namespace
