#pragma once
// Numbers as texts and texts as numbers, for the prompts, the screens and
// the report.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

bool IsDigit(char c);
// A digit or the decimal point: what a typed number may hold.
bool IsNumberCharacter(char c);
// The value of a text that is digits with at most one point, the whole text
// ("12", "0.5", ".5", "5."); a lone point is 0. Nothing for any other text.
std::optional<double> ParseDecimal(std::string_view text);

// Keeps only the digits and points of a text: "ШВ 3" gives "3".
std::string KeepDigitsAndPoint(std::string_view text);
// A decimal comma between two digits ("12,5", " 6,5", as the later
// catalogue rows write them) turned into the point; the rest as it stands.
std::string WithDecimalPoint(std::string_view text);
// The shortest plain decimal text of x with at most ten decimals, rounded
// with halves away from zero; the empty text for zero.
std::string FormatReal(double x);
// x rounded to c decimals by its FormatReal text, never carrying past the
// last kept digit: 0.1996 gives 0.199.
double RoundToDecimals(double x, int c);

// The (w, d) field rule: fixed-point with d decimals, halves of the stored
// value away from zero, right-aligned in w characters, never cut.
std::string FormatFixed(double value, int width, int decimals);
// The whole turns a winding is shown with: the nearest whole number, an
// exact half to the even one.
double WholeTurns(double turns);
// A turn count as WholeTurns, right-aligned in width characters. Any
// magnitude is shown in full.
std::string FormatTurns(double turns, int width);
// A whole number right-aligned in width characters.
std::string FormatInteger(long long value, int width);

}  // namespace engine
