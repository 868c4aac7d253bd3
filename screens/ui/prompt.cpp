#include "screens/ui/prompt.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

#include "console/console.h"
#include "engine/cp866.h"
#include "engine/number_format.h"
#include "screens/ui/colours.h"
#include "screens/ui/frame.h"
#include "screens/ui/menu.h"

namespace {

// Blanks the full width before writing, or a shortened text would leave its old last character
// behind; a negative width counts as 0.
void DrawField(int x, int y, int width, const std::string& text) {
  console::MoveCursor(x, y);
  console::WriteText(std::string(static_cast<std::size_t>(std::max(width, 0)), ' '));
  console::MoveCursor(x, y);
  console::WriteText(text);
}

enum class OnEsc { ConfirmExit, ReturnExit };

// What ended an edit besides Enter and Esc: a function key that the caller
// takes (its scan code), 0 for none.
struct EditEnd {
  std::uint8_t leavingScan = 0;
  bool* left = nullptr;  // set when that key ended the edit
};

// The line editor shared by numbers and names; draws in the colours in force.
// entered gives the character a typed code puts into the field, 0 for none.
std::string EditLine(int x, int y, int width, const std::string& initial,
                     char (*entered)(std::uint8_t), OnEsc onEsc, EditEnd end = {}) {
  const int savedColumn = console::CursorColumn();
  const int savedRow = console::CursorRow();
  std::string text = initial;
  int offset = static_cast<int>(text.size());
  DrawField(x, y, width, text);

  std::uint8_t last = 0;
  do {
    last = console::ReadKeyCode();
    if (last == console::kKeyExtended) {
      last = console::ReadKeyCode();
      if (end.leavingScan != 0 && last == end.leavingScan) {
        *end.left = true;
        break;
      }
      if (last == console::kScanRight) {
        // Never left of the field, even for a field of width 0.
        offset = std::max(0, std::min(offset + 1, width - 1));
      } else if (last == console::kScanLeft) {
        offset = std::max(offset - 1, 0);
      } else if (last == console::kScanDel) {
        if (offset < static_cast<int>(text.size())) text.erase(static_cast<std::size_t>(offset), 1);
      }
    } else if (last == console::kKeyBackspace) {
      if (offset > 0) {
        --offset;
        if (offset < static_cast<int>(text.size())) text.erase(static_cast<std::size_t>(offset), 1);
      }
    } else if (const char character = entered(last); character != 0) {
      if (static_cast<int>(text.size()) < width) {
        const auto at = std::min(static_cast<std::size_t>(offset), text.size());
        text.insert(at, 1, character);
        ++offset;
      } else {
        offset = width;
      }
    }
    DrawField(x, y, width, text);
    console::MoveCursor(x + offset, y);
  } while (last != console::kKeyEnter && last != console::kKeyEsc);

  std::string result = text;
  if (end.left != nullptr && *end.left) {
    result.clear();
  } else if (last == console::kKeyEsc) {
    if (onEsc == OnEsc::ReturnExit) {
      result = "exit";
    } else {
      // Returns only when the user stays; what was typed is dropped.
      ConfirmExit();
      result.clear();
    }
  }
  console::MoveCursor(savedColumn, savedRow);
  return result;
}

// The box around an editor; returns the column where the field starts.
int DrawPromptBox(int x, int y, int width, const std::string& title, const std::string& label) {
  // One CP866 character is one byte, so size() is also the width in columns.
  const int labelLength = static_cast<int>(label.size());
  const int titleLength = static_cast<int>(title.size());
  UseColours(ColourRole::PromptBox);
  // With width 10, a label of 5 and a title of 8 the box spans 21 columns, and the title starts at
  // x + 7, leaving 6 columns before it and 5 after.
  DrawFrame(x, y, x + labelLength + width + 5, y + 4);
  // A title wider than the box starts right after the corner and runs over.
  console::MoveCursor(x + 1 + std::max(0, (width + 5 + labelLength - titleLength) / 2), y);
  console::WriteText(title);
  UseColours(ColourRole::PromptLabel);
  console::MoveCursor(x + 2, y + 2);
  console::WriteText(label);
  // This role sets the background alone, so it must follow PromptLabel, whose foreground the typed
  // text keeps.
  UseColours(ColourRole::PromptField);
  return x + labelLength + 4;
}

// A note on the box's row under the field, ending under the field's last
// column (or starting under the label, if longer), in the label's colours.
void DrawUnderField(int x, int y, int fieldColumn, int width, const std::string& note) {
  UseColours(ColourRole::PromptBox);
  UseColours(ColourRole::PromptLabel);
  console::MoveCursor(std::max(x + 2, fieldColumn + width - static_cast<int>(note.size())), y + 3);
  console::WriteText(note);
  UseColours(ColourRole::PromptField);
}

void DrawPromptScreen() {
  UseColours(ColourRole::PromptScreen);
  DrawFrame(1, 1, 80, 24);
}

// The character a typed code puts into a number field, 0 for none.
char NumberCharacter(std::uint8_t c) {
  const char typed = engine::TypedAsPoint(static_cast<char>(c));
  return engine::IsNumberCharacter(typed) ? typed : '\0';
}

// How a number prompt ends besides a number: Esc asks to leave the program,
// or (a dialog's prompt) closes the dialog; a function key may leave it.
struct NumberEnd {
  bool escCloses = false;
  std::uint8_t leavingScan = 0;
};
struct NumberAnswer {
  std::optional<double> value;  // nothing after Esc that closes, or the leaving key
  bool left = false;            // the leaving key ended it
};

// A number not below 0, and inside the range when there is one. What is no
// number shows the box again as it was; a number above 0 outside the range
// is offered again as typed, the range under it. A 0 is returned: the
// callers that refuse it ask again as for any value they refuse.
NumberAnswer AskNumber(int x, int y, int width, const std::string& title, const std::string& label,
                       double current, const engine::ValueRange* range, NumberEnd end) {
  DrawPromptScreen();
  std::string offer = engine::FormatReal(current);
  std::string note;
  for (;;) {
    const int fieldColumn = DrawPromptBox(x, y, width, title, label);
    if (!note.empty()) DrawUnderField(x, y, fieldColumn, width, note);
    bool left = false;
    const std::string typed = EditLine(fieldColumn, y + 2, width, offer, NumberCharacter,
                                       end.escCloses ? OnEsc::ReturnExit : OnEsc::ConfirmExit,
                                       {end.leavingScan, &left});
    if (left) return {std::nullopt, true};
    if (end.escCloses && typed == "exit") return {};
    const std::optional<double> value = engine::ParseDecimal(typed);
    if (!value || *value < 0) continue;
    if (range == nullptr || *value == 0 || engine::InRange(*range, *value)) return {*value, false};
    offer = typed;
    note = "Допустимо: "_cp + cp866::FromUtf8(engine::RangeText(*range));
  }
}

double AskRealWithin(int x, int y, int width, const std::string& title, const std::string& label,
                     double current, const engine::ValueRange* range) {
  return *AskNumber(x, y, width, title, label, current, range, {}).value;
}

std::optional<int> ParseInteger(const std::string& text) {
  if (text.empty()) return std::nullopt;
  long long value = 0;
  for (const char c : text) {
    // Refuses signs and points too, so 12,5, which the editor turns into 12.5, is asked for again.
    if (!engine::IsDigit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
    // Checked after each digit, so value stays small enough for the next multiplication;
    // 2147483648 is refused with a 32-bit int.
    if (value > std::numeric_limits<int>::max()) return std::nullopt;
  }
  return static_cast<int>(value);
}

}  // namespace

std::string EditNumber(int x, int y, int width, const std::string& initial) {
  return EditLine(x, y, width, initial, NumberCharacter, OnEsc::ConfirmExit);
}

std::string EditText(int x, int y, int width, const std::string& initial) {
  const auto entered = [](std::uint8_t c) -> char { return IsNameCharacter(c) ? static_cast<char>(c) : '\0'; };
  return EditLine(x, y, width, initial, entered, OnEsc::ReturnExit);
}

std::string NumberPromptBox(int x, int y, int width, const std::string& title,
                            const std::string& label, const std::string& initial) {
  const int fieldColumn = DrawPromptBox(x, y, width, title, label);
  return EditNumber(fieldColumn, y + 2, width, initial);
}

std::string TextPromptBox(int x, int y, int width, const std::string& title,
                          const std::string& label, const std::string& initial) {
  const int fieldColumn = DrawPromptBox(x, y, width, title, label);
  return EditText(fieldColumn, y + 2, width, initial);
}

double AskReal(int x, int y, int width, const std::string& title, const std::string& label,
               double current) {
  return AskRealWithin(x, y, width, title, label, current, nullptr);
}

double AskRealInRange(int x, int y, const std::string& title, const std::string& label,
                      double current, const engine::ValueRange& range) {
  return AskRealWithin(x, y, range.field, title, label, current, &range);
}

int AskInteger(int x, int y, int width, const std::string& title, const std::string& label,
               int current) {
  DrawPromptScreen();
  const std::string initial = std::to_string(current);
  for (;;) {
    const std::optional<int> value = ParseInteger(NumberPromptBox(x, y, width, title, label, initial));
    if (value && *value >= 0) return *value;
  }
}

std::string AskText(int x, int y, int width, const std::string& title, const std::string& label,
                    const std::string& initial) {
  DrawPromptScreen();
  // No loop here: an empty text or "exit" goes straight to the caller.
  return TextPromptBox(x, y, width, title, label, initial);
}

std::optional<double> AskRealOrEsc(int x, int y, const std::string& title, const std::string& label,
                                   double current, const engine::ValueRange& range) {
  return AskNumber(x, y, range.field, title, label, current, &range, {true, 0}).value;
}

RealOrKey AskRealOrF5(int x, int y, const std::string& title, const std::string& label, double current,
                      const engine::ValueRange& range, const std::string& hint) {
  DrawPromptScreen();
  const int column = console::CursorColumn();
  const int row = console::CursorRow();
  UseColours(ColourRole::PromptScreen);
  console::MoveCursor(3, console::kRows);
  console::WriteText(hint);
  console::MoveCursor(column, row);
  const NumberAnswer answer = AskNumber(x, y, range.field, title, label, current, &range, {false, console::kScanF5});
  // The hint goes with its prompt: the ground the prompts stand on again.
  const int afterColumn = console::CursorColumn();
  const int afterRow = console::CursorRow();
  UseColours(ColourRole::BlankGround);
  console::MoveCursor(3, console::kRows);
  console::WriteText(std::string(hint.size(), ' '));
  UseColours(ColourRole::PromptField);
  console::MoveCursor(afterColumn, afterRow);
  return {answer.value, answer.left};
}
