#pragma once
// One-line editors and the prompt dialogs that all typed input goes through.
// Texts are CP866.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/type_name.h"
#include "engine/value_ranges.h"

// Edits a number field of width columns at (x, y); the text on Enter, the
// empty text after Esc when the user stays in the program.
std::string EditNumber(int x, int y, int width, const std::string& initial);
// Edits a name field; the text on Enter, "exit" on Esc.
std::string EditText(int x, int y, int width, const std::string& initial);

std::string NumberPromptBox(int x, int y, int width, const std::string& title,
                            const std::string& label, const std::string& initial);
std::string TextPromptBox(int x, int y, int width, const std::string& title,
                          const std::string& label, const std::string& initial);

// Full-screen prompts; they ask again until the text is a number not below 0.
double AskReal(int x, int y, int width, const std::string& title,
               const std::string& label, double current);
// AskReal for a value the design file bounds, in a field as wide as the
// range gives: a number above 0 outside the range is refused too, and the
// box asks again offering what was typed, with the range on a line under
// the field. A 0 is returned, for the caller to take or refuse.
double AskRealInRange(int x, int y, const std::string& title, const std::string& label,
                      double current, const engine::ValueRange& range);
int AskInteger(int x, int y, int width, const std::string& title,
               const std::string& label, int current);
// AskRealInRange for a dialog: nothing after Esc, which closes the dialog
// instead of asking to leave the program.
std::optional<double> AskRealOrEsc(int x, int y, const std::string& title, const std::string& label,
                                   double current, const engine::ValueRange& range);
// AskRealInRange that F5 leaves for a dialog, its hint on row 25: the
// number, or f5.
struct RealOrKey {
  std::optional<double> value;
  bool f5 = false;
};
RealOrKey AskRealOrF5(int x, int y, const std::string& title, const std::string& label, double current,
                      const engine::ValueRange& range, const std::string& hint);
// The text typed (possibly empty), or "exit" after Esc.
std::string AskText(int x, int y, int width, const std::string& title,
                    const std::string& label, const std::string& initial);

// A character the name editor takes: a letter, a digit, "." or "_".
using engine::IsNameCharacter;
