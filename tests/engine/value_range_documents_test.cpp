// The ranges the README and both manual pages give for the design file's
// keys are the ranges of the one table the parser and the prompts read.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/design.h"
#include "engine/value_ranges.h"
#include "support/harness.h"

namespace {

using engine::RangedValue;

struct Bounds {
  double low = 0;
  double high = 0;
  bool zero = false;
  bool operator==(const Bounds&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Bounds& b) {
  return out << (b.zero ? "0 or " : "") << b.low << " to " << b.high;
}

Bounds Of(RangedValue value) {
  const engine::ValueRange& r = engine::RangeOf(value);
  return {r.low, r.high, r.zero};
}

// The secondary lines a file may have: as many as the windings the design takes, less the primary.
Bounds SecondaryLines() {
  std::optional<int> fewest;
  int most = 0;
  for (int secondaries = 0; secondaries <= 1000; ++secondaries)
    if (engine::WindingCountAccepted(secondaries + 1)) {
      if (!fewest) fewest = secondaries;
      most = secondaries;
    }
  return {static_cast<double>(fewest.value_or(-1)), static_cast<double>(most), false};
}

// What each key's text bounds, in the order the documents give it; a manual
// page's entry may name several keys, and gives the ranges of all of them.
std::vector<Bounds> Expected(const std::string& key) {
  const std::map<std::string, std::vector<Bounds>> expected = {
      {"core", {}},
      {"window", {Of(RangedValue::Dimension)}},
      {"ring", {Of(RangedValue::Dimension)}},
      {"steel", {}},
      // The manual pages give bm in the entry of the steel.
      {"steel, bm", {Of(RangedValue::FluxDensity)}},
      {"bm", {Of(RangedValue::FluxDensity)}},
      {"frequency", {Of(RangedValue::Frequency)}},
      {"lamination", {Of(RangedValue::Lamination)}},
      {"primary", {Of(RangedValue::PrimaryVoltage)}},
      {"frequency lamination primary",
       {Of(RangedValue::Frequency), Of(RangedValue::Lamination), Of(RangedValue::PrimaryVoltage)}},
      {"current_density", {Of(RangedValue::CurrentDensity)}},
      // An AC secondary's volts and amperes, a rectifier's DC ones and its capacitor, the lines.
      {"secondary",
       {Of(RangedValue::SecondaryVoltage), Of(RangedValue::SecondaryCurrent), Of(RangedValue::DcVoltage),
        Of(RangedValue::SecondaryCurrent), Of(RangedValue::Capacitance), SecondaryLines()}},
      {"diode", {Of(RangedValue::DiodeDrop)}},
      {"bobbin", {Of(RangedValue::Bobbin)}},
      {"wire", {Of(RangedValue::Wire)}},
      {"layer", {Of(RangedValue::LayerInsulation)}},
      {"insulation", {Of(RangedValue::WindingInsulation)}},
      {"bobbin wire layer insulation",
       {Of(RangedValue::Bobbin), Of(RangedValue::Wire), Of(RangedValue::LayerInsulation),
        Of(RangedValue::WindingInsulation)}},
      {"loss", {Of(RangedValue::SpecificLoss)}},
      {"grade", {}},
      {"loss_exponents", {Of(RangedValue::LossExponent)}},
      {"building_factor", {Of(RangedValue::BuildingFactor)}},
      {"ambient", {Of(RangedValue::Ambient)}},
      {"rise", {Of(RangedValue::Rise)}},
  };
  const auto found = expected.find(key);
  return found == expected.end() ? std::vector<Bounds>{{-1, -1, true}} : found->second;
}

std::string ReadSource(const std::string& relative) {
  std::ifstream file(harness::SourceFile(relative), std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::string Replaced(std::string text, const std::string& what, const std::string& with) {
  for (std::size_t at = 0; (at = text.find(what, at)) != std::string::npos; at += with.size())
    text.replace(at, what.size(), with);
  return text;
}

double Number(std::string text) {
  text = Replaced(text, " ", "");
  return std::stod(text);
}

// Every "LOW to HIGH" ("от LOW до HIGH"), with "0 or" ("0 или") before it.
std::vector<Bounds> RangesIn(std::string text, bool russian) {
  text = Replaced(Replaced(text, "−", "-"), "\\-", "-");
  // Digits in groups of three may stand apart: 100 000.
  const std::string number = R"((-?\d{1,3}(?: \d{3})+(?:\.\d+)?|-?\d+(?:\.\d+)?))";
  const std::regex pattern(russian ? "(0 или )?от " + number + " до " + number
                                   : "(0 or )?(?:from )?" + number + " to " + number);
  std::vector<Bounds> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it)
    found.push_back({Number((*it)[2]), Number((*it)[3]), (*it)[1].matched});
  return found;
}

std::vector<std::string> Split(const std::string& text, char at) {
  std::vector<std::string> pieces;
  std::stringstream stream(text);
  for (std::string piece; std::getline(stream, piece, at);) pieces.push_back(piece);
  return pieces;
}

// The README's table of the design file: each key's Range column, then its
// Value column (which bounds the secondary lines).
std::map<std::string, std::string> ReadmeRanges() {
  std::map<std::string, std::string> ranges;
  bool inTable = false;
  for (const std::string& line : Split(ReadSource("README.md"), '\n')) {
    if (line == "| Key | Value | Range | Left out |") inTable = true;
    if (!inTable) continue;
    if (line.empty() || line[0] != '|') break;
    const std::vector<std::string> cells = Split(line, '|');
    if (cells.size() < 5 || cells[1].find('`') == std::string::npos) continue;
    const std::string key = Replaced(Replaced(cells[1], "`", ""), " ", "");
    ranges[key] = cells[3] + " ; " + cells[2];
  }
  return ranges;
}

// A manual page's design file section: each entry's keys, joined by blanks,
// and its text.
std::map<std::string, std::string> ManualRanges(const std::string& page, const std::string& section) {
  std::map<std::string, std::string> ranges;
  bool inSection = false;
  bool keyLine = false;
  std::string key;
  for (const std::string& line : Split(ReadSource(page), '\n')) {
    if (line.rfind(".SH", 0) == 0) {
      if (inSection) break;
      inSection = line == ".SH " + section;
      continue;
    }
    if (!inSection) continue;
    if (line == ".TP") {
      keyLine = true;
      continue;
    }
    if (keyLine) {
      keyLine = false;
      key.clear();
      const std::regex word("[a-z_]{2,}");
      const std::string names = line.substr(line.find(' ') + 1);
      for (auto it = std::sregex_iterator(names.begin(), names.end(), word); it != std::sregex_iterator(); ++it)
        key += (key.empty() ? "" : " ") + it->str();
      ranges[key];
      continue;
    }
    if (key.empty()) continue;
    // The text without its macros and font changes, a line a blank.
    std::string text = line;
    if (!text.empty() && text[0] == '.') text = text.substr(std::min(text.find(' '), text.size()));
    for (const char* font : {"\\fB", "\\fR", "\\fI"}) text = Replaced(text, font, "");
    ranges[key] += text + " ";
  }
  return ranges;
}

// The entries of the keys, each with what its text should bound.
struct Entry {
  std::string keys;      // as the document names them
  std::string expected;  // of Expected
};

void ExpectDocumentAgrees(const std::string& document, const std::map<std::string, std::string>& ranges,
                          bool russian, const std::vector<Entry>& entries) {
  SCOPED_TRACE(document);
  for (const Entry& e : entries) {
    SCOPED_TRACE(e.keys);
    const auto entry = ranges.find(e.keys);
    ASSERT_NE(entry, ranges.end()) << "no entry";
    EXPECT_EQ(RangesIn(entry->second, russian), Expected(e.expected)) << entry->second;
  }
}

TEST(ValueRangeDocumentsTest, EveryDocumentGivesTheTablesRanges) {
  std::vector<Entry> rows;
  for (const char* key : {"core", "window", "ring", "steel", "bm", "frequency", "lamination", "primary",
                          "current_density", "secondary", "bobbin", "wire", "layer", "insulation", "loss", "grade",
                          "loss_exponents", "building_factor", "ambient", "rise", "diode"})
    rows.push_back({key, key});
  ExpectDocumentAgrees("README.md", ReadmeRanges(), false, rows);
  std::vector<Entry> entries;
  for (const char* keys : {"core", "window", "ring", "frequency lamination primary", "current_density", "secondary",
                           "bobbin wire layer insulation", "loss", "grade", "loss_exponents", "building_factor",
                           "ambient", "rise", "diode"})
    entries.push_back({keys, keys});
  entries.push_back({"steel", "steel, bm"});
  ExpectDocumentAgrees("doc/vitkomer.1", ManualRanges("doc/vitkomer.1", "\"DESIGN FILE\""), false, entries);
  ExpectDocumentAgrees("doc/ru/vitkomer.1", ManualRanges("doc/ru/vitkomer.1", "\"ФАЙЛ ПРОЕКТА\""), true, entries);
}

// The reading of the documents finds a range written there, and one changed.
TEST(ValueRangeDocumentsTest, RangesAreReadAsWritten) {
  EXPECT_EQ(RangesIn("0 or 0.01 to 100 000 V; 0 or 0.0001 to 1000 A", false),
            (std::vector<Bounds>{{0.01, 100000, true}, {0.0001, 1000, true}}));
  EXPECT_EQ(RangesIn("−60 to 80 °C, each from 0.5 to 4, 6 up to 10 VA", false),
            (std::vector<Bounds>{{-60, 80, false}, {0.5, 4, false}}));
  EXPECT_EQ(RangesIn("0 или от 0.01 до 100000 В, от \\-60 до 80, 6 до 10 ВА", true),
            (std::vector<Bounds>{{0.01, 100000, true}, {-60, 80, false}}));
  EXPECT_NE(RangesIn("1 to 10000 Hz", false), Expected("frequency"));
}

}  // namespace
