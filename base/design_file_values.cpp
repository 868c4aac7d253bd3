#include "base/design_file_values.h"

#include <optional>

#include "base/catalogue_names.h"
#include "engine/cp866.h"
#include "engine/number_format.h"
#include "engine/type_name.h"

namespace design_value {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool IsValidUtf8(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size())
    if (cp866::DecodeUtf8(text, at) == cp866::kInvalid) return false;
  return true;
}

std::string Quoted(std::string_view text) { return "«" + std::string(text) + "»"; }

// A comma is the decimal point, as at the prompts.
using engine::WithCommaAsPoint;

// A number as the prompts take it: digits with at most one point (or comma),
// not below 0. Digits so many that no double comes near them are out of
// range, told by outOfRange.
double Number(std::string_view key, const std::string& written, const Fault& outOfRange) {
  const std::string word = WithCommaAsPoint(written);
  if (const std::optional<double> value = engine::ParseDecimal(word)) return *value;
  // A decimal text no double comes near.
  if (engine::IsDecimalText(word)) throw outOfRange;
  if (word.size() > 1 && word[0] == '-' && engine::ParseDecimal(std::string_view(word).substr(1)))
    throw Fault{std::string(key) + ": отрицательное число " + Quoted(written)};
  throw Fault{std::string(key) + ": не число: " + Quoted(written)};
}

using engine::RangedValue;
using engine::RangeOf;
using engine::ValueRange;

Fault OutOfRange(std::string_view key, std::string_view value, const ValueRange& range) {
  return Fault{std::string(key) + ": значение вне допустимого диапазона (" + engine::RangeText(range) +
               "): " + Quoted(value)};
}

// A number inside its range; 0 where the range takes it.
double Ranged(std::string_view key, const std::string& word, const ValueRange& range) {
  const double value = Number(key, word, OutOfRange(key, word, range));
  if (value == 0 && range.zero) return value;
  if (!(value > 0)) throw Fault{std::string(key) + ": нужно число больше 0, а не " + Quoted(word)};
  if (!engine::InRange(range, value)) throw OutOfRange(key, word, range);
  return value;
}

// A number inside a range that starts at 0 and takes it.
double RangedFrom0(std::string_view key, const std::string& word, const ValueRange& range) {
  const double value = Number(key, word, OutOfRange(key, word, range));
  if (value < range.low || value > range.high) throw OutOfRange(key, word, range);
  return value;
}

void ExpectWords(std::string_view key, const std::vector<std::string>& words, std::size_t count,
                 const char* what) {
  if (words.size() != count)
    throw Fault{std::string(key) + ": ожидается " + what};
}

std::string TypeName(std::string_view key, const std::string& word, int width) {
  const std::optional<std::string> name = ToCp866(word);
  if (!name || !engine::CustomTypeNameAccepted(*name, width))
    throw Fault{std::string(key) + ": тип сердечника " + Quoted(word) + " не подходит (до " +
                std::to_string(width) + " букв, цифр, «.» или «_»)"};
  return *name;
}

// A number of either sign: a temperature.
double SignedNumber(std::string_view key, const std::string& word, const ValueRange& range) {
  const Fault outOfRange = OutOfRange(key, word, range);
  if (word.size() > 1 && word[0] == '-' && engine::IsDecimalText(WithCommaAsPoint(word.substr(1))))
    return -Number(key, word.substr(1), outOfRange);
  return Number(key, word, outOfRange);
}

}  // namespace design_value
