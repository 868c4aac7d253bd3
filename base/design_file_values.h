#pragma once
// The text of a design file's lines and their values: blanks, UTF-8,
// numbers as the prompts take them within their ranges, and the faults
// that name the key a value belongs to.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/value_ranges.h"

namespace design_value {

bool IsBlank(char c);

std::string_view Trim(std::string_view text);

bool IsValidUtf8(std::string_view text);

// A key's value found faulty: the message names the key.
struct Fault {
  std::string message;
};

std::string Quoted(std::string_view text);

// A number as the prompts take it: digits with at most one point (or comma),
// not below 0. Digits so many that no double comes near them are out of
// range, told by outOfRange.
double Number(std::string_view key, const std::string& written, const Fault& outOfRange);

Fault OutOfRange(std::string_view key, std::string_view value, const engine::ValueRange& range);

// A number inside its range; 0 where the range takes it.
double Ranged(std::string_view key, const std::string& word, const engine::ValueRange& range);

// A number inside a range that starts at 0 and takes it.
double RangedFrom0(std::string_view key, const std::string& word, const engine::ValueRange& range);

void ExpectWords(std::string_view key, const std::vector<std::string>& words, std::size_t count,
                 const char* what);

std::string TypeName(std::string_view key, const std::string& word, int width);

// A number of either sign: a temperature.
double SignedNumber(std::string_view key, const std::string& word, const engine::ValueRange& range);

}  // namespace design_value
