/*
 * Drives the two entry screens for a custom core, the window core and the ring core, with scripted
 * keys and checks what they leave on the screen and in designState. Each test queues keys with
 * Press, calls Run on one entry function and reads the Outcome first. Returned means the entry
 * went through to its last field. ScriptEnded means the keys ran out while the entry still waited
 * for one, so the prompt or fault screen it stopped on can be examined. Tests with several cases
 * call SetUp again before each one, so that a case starts afresh.
 */
#include "screens/catalogue/custom_core.h"

#include <gtest/gtest.h>

#include <string>

#include "screens/design/design_state.h"
#include "console/console.h"
#include "engine/cp866.h"
#include "support/harness.h"

namespace {

using harness::Backspace;
using harness::Enter;
using harness::Esc;
using harness::Outcome;
using harness::Type;

// A prompt of the non-standard core entry, placed by its box column: the
// label two columns in, the field two columns after the label, on row 10.
struct Prompt {
  int column;
  const char* label;
  int width;
};

const Prompt kType{10, "Введите тип нестандартного сердечника (Г,Ш,ШЛМ,...)", 4};
const Prompt kY{10, "Введите ширину активной части сердечника [y] (мм)", 5};
const Prompt kY1{20, "Введите толщину сердечника [y1] (мм)", 5};
// The double space after the first word is part of the expected text, as ExpectPrompt compares the
// whole label.
const Prompt kB{20, "Введите  ширину окна [b] (мм)", 5};
const Prompt kH{20, "Введите  высоту окна [h] (мм)", 5};
const Prompt kRingType{10, "Введите тип нестандартного сердечника (ОЛ,ОЛМ,...)", 5};
const Prompt kInner{13, "Введите внутренний диаметр сердечника [d] (мм)", 5};
const Prompt kOuter{14, "Введите внешний диаметр сердечника [D] (мм)", 5};
const Prompt kRingHeight{20, "Введите высоту кольца [b] (мм)", 5};

// Counts screen cells, not bytes: a Cyrillic letter takes two bytes in UTF-8 but one in CP866, so
// "ШЛ" gives 2 where size() would give 4.
int Length(const std::string& utf8) { return static_cast<int>(cp866::FromUtf8(utf8).size()); }

class CustomCore : public harness::ScreenTest {
 protected:
  // The screen shows this prompt, its field holding the given text.
  void ExpectPrompt(const Prompt& p, const std::string& field) {
    const int labelLength = Length(p.label);
    EXPECT_EQ(Text(p.column + 2, 10, labelLength), p.label);
    // The padding proves that nothing stale remains behind a short value. The field text must not
    // be longer than the width, or the negative count would turn into a huge string size.
    std::string padded = field + std::string(p.width - Length(field), ' ');
    // For kB the label has 29 characters, so its field starts at column 20 + 29 + 4 = 53.
    EXPECT_EQ(Text(p.column + labelLength + 4, 10, p.width), padded) << p.label;
    EXPECT_EQ(Text(p.column, 8, 1), "╔") << p.label;
    EXPECT_NE(Row(8).find("Параметры нестандартного сердечника"), std::string::npos);
  }
};

TEST_F(CustomCore, EntersTypeAndDimensions) {
  // The type field already holds "Ш", so typing "Л" after it gives "ШЛ".
  Press({Type("Л"), Enter, Type("10"), Enter, Type("30"), Enter, Type("12.5"), Enter,
         Type("20"), Enter});
  ASSERT_EQ(Run(EnterCustomCore), Outcome::Returned);
  EXPECT_TRUE(designState.isCustomCore);
  EXPECT_EQ(cp866::ToUtf8(designState.customCoreType), "ШЛ");
  EXPECT_EQ(designState.y, 10);
  EXPECT_EQ(designState.y1, 30) << "a stack ratio of exactly 3 passes";
  EXPECT_EQ(designState.b, 12.5);
  EXPECT_EQ(designState.h, 20);
}

// Each prompt in turn, with the previous core's values offered.
TEST_F(CustomCore, PromptsOfferTheCurrentValues) {
  struct Step { const Prompt* prompt; const char* field; } steps[] = {
      {&kType, "Ш"}, {&kY, "8"}, {&kY1, "16"}, {&kB, "6.5"}, {&kH, "22"}};
  // Enters needed to accept the prompts before the current step: none for the type, three to get
  // past type, y and y1 to b.
  int enters = 0;
  for (const auto& step : steps) {
    SetUp();
    designState.y = 8;
    // 16 / 8 = 2 stays within the allowed ratio of 3, so no fault screen comes between y1 and b.
    designState.y1 = 16;
    designState.b = 6.5;
    designState.h = 22;
    // The previous type name is the exception: the first step expects "Ш" in the field, not this
    // value.
    designState.customCoreType = "ABC";
    for (int i = 0; i < enters; ++i) Press({Enter});
    ASSERT_EQ(Run(EnterCustomCore), Outcome::ScriptEnded);
    ExpectPrompt(*step.prompt, step.field);
    ++enters;
  }
}

TEST_F(CustomCore, EmptyOrEscapedTypeNameAsksAgain) {
  // Enter on an emptied field; Esc, then НЕТ in the exit confirmation.
  struct Case { const char* what; harness::Keys first, second; } cases[] = {
      {"empty", Backspace, Enter},
      {"Esc", Esc, Enter},
  };
  for (const auto& c : cases) {
    SetUp();
    Press({c.first, c.second, Type("АБ")});
    ASSERT_EQ(Run(EnterCustomCore), Outcome::ScriptEnded) << c.what;
    // The letters land after a fresh "Ш", which shows that the type prompt came back with its
    // default instead of moving on to y.
    ExpectPrompt(kType, "ШАБ");
  }
}

TEST_F(CustomCore, EscapedTypeNameCanEndTheProgram) {
  // Down leaves НЕТ, the choice a bare Enter would take, so this Enter confirms the exit.
  Press({Esc, harness::Down, Enter});
  EXPECT_EQ(Run(EnterCustomCore), Outcome::ProgramEnded);
  EXPECT_EQ(exitCode, 0);
}

// A type name holds at most four characters (five for rings) and no space.
TEST_F(CustomCore, TypeNameLengthIsLimited) {
  // "Ш" plus "Л М" without its space makes "ШЛМ"; "А" fills the fourth place, and "Б" and "В" are
  // dropped.
  Press({Type("Л М"), Type("АБВ"), Enter, Type("1"), Enter, Type("1"), Enter, Type("1"), Enter,
         Type("1"), Enter});
  ASSERT_EQ(Run(EnterCustomCore), Outcome::Returned);
  EXPECT_EQ(cp866::ToUtf8(designState.customCoreType), "ШЛМА");

  SetUp();
  Press({Type("М Н"), Type("АБВ"), Enter, Type("1"), Enter, Type("1"), Enter, Type("1"), Enter});
  ASSERT_EQ(Run(EnterCustomRingCore), Outcome::Returned);
  EXPECT_EQ(cp866::ToUtf8(designState.customCoreType), "ОЛМНА");
}

// Zero passes the number prompt but is no dimension: the same prompt again.
TEST_F(CustomCore, ZeroDimensionAsksAgain) {
  // Each "\r" in the typed text acts as Enter, so "10\r20\r5\r" fills y, y1 and b and stops at h.
  struct Case { const Prompt* prompt; const char* keysBefore; } cases[] = {
      {&kY, ""}, {&kY1, "10\r"}, {&kB, "10\r20\r"}, {&kH, "10\r20\r5\r"}};
  for (const auto& c : cases) {
    SetUp();
    Press({Enter, Type(c.keysBefore), Type("0"), Enter});
    ASSERT_EQ(Run(EnterCustomCore), Outcome::ScriptEnded);
    // A refused zero is not offered back, unlike a value out of range, which stays in the field.
    ExpectPrompt(*c.prompt, "");
  }
  // The first element names std::pair to fix the list's element type; the plain braces after it
  // are converted to that type.
  for (const auto& c : {std::pair{&kInner, ""}, {&kOuter, "10\r"}, {&kRingHeight, "10\r20\r"}}) {
    SetUp();
    Press({Enter, Type(c.second), Type("0"), Enter});
    ASSERT_EQ(Run(EnterCustomRingCore), Outcome::ScriptEnded);
    ExpectPrompt(*c.first, "");
  }
}

// A dimension beyond the design file's 1 to 1000 mm is refused with the
// range under the field and offered again as typed; the ends are taken.
TEST_F(CustomCore, DimensionBeyondItsRangeAsksAgainWithTheRange) {
  struct Case { const Prompt* prompt; const char* keysBefore; bool ring; } cases[] = {
      {&kY, "", false}, {&kY1, "10\r", false}, {&kB, "10\r20\r", false}, {&kH, "10\r20\r5\r", false},
      {&kInner, "", true}, {&kOuter, "10\r", true}, {&kRingHeight, "10\r20\r", true}};
  for (const auto& c : cases) {
    for (const char* typed : {"1001", "0.5"}) {
      SCOPED_TRACE(std::string(c.prompt->label) + " " + typed);
      SetUp();
      Press({Enter, Type(c.keysBefore), Type(typed), Enter});
      ASSERT_EQ(Run(c.ring ? EnterCustomRingCore : EnterCustomCore), Outcome::ScriptEnded);
      // The range is checked before the sizes are compared: y1 = 1001 over y = 10 is also far
      // above ratio 3, yet the prompt stays and no fault screen appears.
      ExpectPrompt(*c.prompt, typed);
      EXPECT_EQ(NoteUnder(c.prompt->label), "Допустимо: от 1 до 1000 мм");
    }
  }
  // Equal y and y1 keep the ratio at 1, so both ends of the range can be tried in one run.
  Press({Enter, Type("1000"), Enter, Type("1000"), Enter, Type("1"), Enter, Type("1"), Enter});
  ASSERT_EQ(Run(EnterCustomCore), Outcome::Returned);
  EXPECT_EQ(designState.y, 1000);
  EXPECT_EQ(designState.h, 1);
}

TEST_F(CustomCore, ExactRatioOfThreeInDecimalsPasses) {
  // 8.4 / 2.8 is a hair above 3 in binary; the user typed exactly 3 times.
  Press({Enter, Type("2.8"), Enter, Type("8.4"), Enter});
  ASSERT_EQ(Run(EnterCustomCore), Outcome::ScriptEnded);
  // Arriving at the window width shows that y1 was accepted.
  ExpectPrompt(kB, "");
}

TEST_F(CustomCore, TooThickStackShowsTheFaultScreen) {
  Press({Enter, Type("10"), Enter, Type("30.5"), Enter});
  ASSERT_EQ(Run(EnterCustomCore), Outcome::ScriptEnded);
  // 30.5 / 10 = 3.05, just over the limit of 3.
  EXPECT_EQ(Text(5, 2, 49), "НЕКОРРЕКТНЫЕ РАЗМЕРЫ СЕРДЕЧНИКА: y1/y =      3.05");
  EXPECT_EQ(CursorColumn(), 80);
  EXPECT_EQ(CursorRow(), 25);
}

// Any key but Esc, an extended key too, asks for y and y1 again with the
// rejected values offered.
TEST_F(CustomCore, KeyOnTheFaultScreenAsksForTheLimbAgain) {
  struct Case { const char* what; harness::Keys key; } cases[] = {
      {"letter", Type("x")}, {"Enter", Enter}, {"arrow", harness::Down}};
  for (const auto& c : cases) {
    SetUp();
    Press({Enter, Type("10"), Enter, Type("30.5"), Enter, c.key});
    ASSERT_EQ(Run(EnterCustomCore), Outcome::ScriptEnded) << c.what;
    ExpectPrompt(kY, "10");
    EXPECT_NE(designState.lastKey, console::kKeyEsc);

    // Same keys plus one Enter, which accepts the offered y and brings up y1.
    SetUp();
    Press({Enter, Type("10"), Enter, Type("30.5"), Enter, c.key, Enter});
    ASSERT_EQ(Run(EnterCustomCore), Outcome::ScriptEnded) << c.what;
    ExpectPrompt(kY1, "30.5");
  }
}

TEST_F(CustomCore, EscOnTheFaultScreenAndStayingGoesOnToTheWindow) {
  Press({Enter, Type("10"), Enter, Type("30.5"), Enter, Esc, Enter});
  ASSERT_EQ(Run(EnterCustomCore), Outcome::ScriptEnded);
  // Staying does not return to y: the entry goes on to b and keeps the rejected y1.
  ExpectPrompt(kB, "");
  // The Enter that answered the confirmation does not replace the Esc recorded on the fault
  // screen.
  EXPECT_EQ(designState.lastKey, console::kKeyEsc);
  EXPECT_EQ(designState.y1, 30.5);
}

TEST_F(CustomCore, EscOnTheFaultScreenCanEndTheProgram) {
  Press({Enter, Type("10"), Enter, Type("30.5"), Enter, Esc, harness::Down, Enter});
  EXPECT_EQ(Run(EnterCustomCore), Outcome::ProgramEnded);
}

TEST_F(CustomCore, RingEntersTypeAndDimensions) {
  Press({Enter, Type("20"), Enter, Type("20"), Enter, Type("8"), Enter});
  ASSERT_EQ(Run(EnterCustomRingCore), Outcome::Returned);
  EXPECT_TRUE(designState.isCustomCore);
  EXPECT_EQ(cp866::ToUtf8(designState.customCoreType), "ОЛ");
  EXPECT_EQ(designState.d, 20);
  EXPECT_EQ(designState.D, 20) << "equal diameters pass";
  EXPECT_EQ(designState.b, 8);
  // The ring entry never asks for y and h, and they end as 0.
  EXPECT_EQ(designState.y, 0);
  EXPECT_EQ(designState.h, 0);
}

TEST_F(CustomCore, RingPromptsAndTheDiameterFault) {
  // Two Backspaces, because the ring's default name "ОЛ" has two letters.
  Press({Backspace, Backspace, Enter});
  ASSERT_EQ(Run(EnterCustomRingCore), Outcome::ScriptEnded);
  ExpectPrompt(kRingType, "ОЛ");

  SetUp();
  // D - d = 18 - 20 = -2 brings up the fault screen; the runs below repeat these keys and differ
  // in how they leave it.
  Press({Enter, Type("20"), Enter, Type("18"), Enter});
  ASSERT_EQ(Run(EnterCustomRingCore), Outcome::ScriptEnded);
  EXPECT_EQ(Text(5, 2, 51), "НЕКОРРЕКТНЫЕ РАЗМЕРЫ СЕРДЕЧНИКА: D-d =     -2.00 мм");

  SetUp();
  Press({Enter, Type("20"), Enter, Type("18"), Enter, Type("x")});
  ASSERT_EQ(Run(EnterCustomRingCore), Outcome::ScriptEnded);
  ExpectPrompt(kInner, "20");

  SetUp();
  Press({Enter, Type("20"), Enter, Type("18"), Enter, Type("x"), Enter});
  ASSERT_EQ(Run(EnterCustomRingCore), Outcome::ScriptEnded);
  ExpectPrompt(kOuter, "18");

  SetUp();
  // Esc and then staying keeps the rejected D and moves on to the ring height.
  Press({Enter, Type("20"), Enter, Type("18"), Enter, Esc, Enter});
  ASSERT_EQ(Run(EnterCustomRingCore), Outcome::ScriptEnded);
  ExpectPrompt(kRingHeight, "");
  EXPECT_EQ(designState.D, 18);
}

}  // namespace
