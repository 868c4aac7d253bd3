#include "engine/catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "engine/cp866.h"
#include "engine/number_format.h"

namespace {

using engine::coreCatalogue;
using engine::familyOfRow;

std::string Utf8(std::string_view cp866Text) { return cp866::ToUtf8(cp866Text); }

std::vector<std::string> Split(const std::string& list) {
  std::vector<std::string> parts;
  std::istringstream in(list);
  for (std::string part; std::getline(in, part, ';');) parts.push_back(part);
  return parts;
}

// The widths of the seven fields of a row: one layout for most rows, a few
// ranges of rows set b and h (and L, H) in other widths.
using Widths = std::array<std::size_t, 7>;

Widths FieldWidths(int row) {
  struct Irregular { int first, last; Widths widths; } irregular[] = {
      {1, 2, {4, 4, 3, 3, 3, 4, 4}},
      {105, 108, {4, 4, 3, 3, 4, 3, 4}},
      {109, 112, {4, 4, 3, 3, 3, 4, 4}},
      {117, 120, {4, 4, 4, 2, 3, 4, 4}},
      {153, 171, {4, 4, 4, 2, 3, 4, 4}},
  };
  for (const auto& range : irregular)
    if (row >= range.first && row <= range.last) return range.widths;
  return {4, 4, 2, 4, 3, 4, 4};
}

struct Family { int first, last; const char* label; };
const Family kFamilies[] = {
    {1, 4, "ШВ"},     {5, 13, "ША"},     {14, 56, "Ш"},   {57, 100, "ШЛ"},
    {101, 128, "ШЛО"}, {129, 152, "ШЛМ"}, {153, 193, "ОЛ"},
};

// A value right-aligned in a field of width characters (CP866 counts).
std::string Aligned(const std::string& utf8, std::size_t width) {
  const std::size_t length = cp866::FromUtf8(utf8).size();
  return std::string(width > length ? width - length : 0, ' ') + utf8;
}

// Field 1 as a row shows it: the family label in the first row of a family,
// "--" in the others, then the dimension right-aligned in the rest.
std::string FirstField(int row, const std::string& dimension) {
  std::string label = "--";
  for (const Family& family : kFamilies)
    if (row == family.first) label = family.label;
  return label + Aligned(dimension, 4 - cp866::FromUtf8(label).size());
}

// The text of field f of a row, in UTF-8.
std::string Field(int row, int f) { return Utf8(coreCatalogue[static_cast<std::size_t>(row)].field(f)); }

TEST(CoreCatalogue, EveryRowHasTheWidthsOfItsColumns) {
  for (int row = 1; row <= 193; ++row) {
    const Widths want = FieldWidths(row);
    std::size_t total = 0;
    for (int f = 1; f <= 7; ++f) {
      const std::string_view field = coreCatalogue[static_cast<std::size_t>(row)].field(f);
      EXPECT_EQ(field.size(), want[f - 1]) << "row " << row << " field " << f;
      // Values are right-aligned: a field ends in a character unless it is blank.
      if (field.find_first_not_of(' ') != std::string_view::npos) {
        EXPECT_NE(field.back(), ' ') << "row " << row << " field " << f;
      }
      total += field.size();
    }
    EXPECT_EQ(total, 25u) << "row " << row;
  }
}

TEST(CoreCatalogue, FamiliesByRow) {
  for (const auto& family : kFamilies) {
    for (int row = family.first; row <= family.last; ++row) {
      EXPECT_EQ(Utf8(familyOfRow(row)), family.label) << "row " << row;
      const std::string first = Utf8(coreCatalogue[static_cast<std::size_t>(row)].field(1));
      if (row == family.first)
        EXPECT_EQ(first.rfind(family.label, 0), 0u) << "row " << row << ": " << first;
      else
        EXPECT_EQ(first.substr(0, 2), "--") << "row " << row;
    }
  }
  EXPECT_EQ(familyOfRow(0), "");
  EXPECT_EQ(familyOfRow(194), "");
}

// Row `row` holds the first dimension and the six further fields, each
// aligned in the column widths of its family.
void ExpectRowFields(int row, const char* first, const std::array<const char*, 6>& values) {
  const Widths widths = FieldWidths(row);
  EXPECT_EQ(Field(row, 1), FirstField(row, first)) << "row " << row;
  for (int f = 2; f <= 7; ++f)
    EXPECT_EQ(Field(row, f), Aligned(values[static_cast<std::size_t>(f - 2)],
                                     widths[static_cast<std::size_t>(f - 1)]))
        << "row " << row << " field " << f;
}

// The catalogue in the compact form of the core data sheets: one line per
// core size, the stack thicknesses listed in row order. With the field widths
// and the family labels above it gives the exact text of every row, which
// catches a mistyped, shifted or misaligned value in any row.
TEST(CoreCatalogue, WindowCoreRowsMatchTheSizeTable) {
  struct Size { int first; const char* y; const char* y1s; const char* b; const char* h;
                const char* L; const char* H; const char* kk; } sizes[] = {
      {1, "3", "4;6.3", "3.5", "8", "14", "12", "2.8"},
      {3, "4", "4;8", "5", "10", "20", "15", "3.4"},
      {5, "5", "6.3;10", "5", "12.5", "20", "17.5", "4.3"},
      {7, "6", "8;12.5", "6", "15", "24", "21", "5.2"},
      {9, "8", "10;16", "8", "20", "32", "28", "6.3"},
      {11, "10", "16;20", "10", "25", "40", "35", "8.6"},
      {13, "12", "25", "12", "30", "48", "42", "10.3"},
      {14, "9", "9;12", "9", "22.5", "36", "31.5", "7.72"},
      {16, "12", "10;12;16;20;25;32", "12", "30", "48", "42", "10"},
      {22, "16", "10;12;16;20;25;32;40", "16", "40", "64", "56", "13.7"},
      {29, "20", "12;16;20;25;32;40;50", "20", "50", "80", "70", "17.4"},
      {36, "25", "16;20;25;32;40;50;64", "25", "62.5", "100", "87.5", "21.4"},
      {43, "32", "20;25;32;40;50;64;80", "32", "80", "128", "112", "27.4"},
      {50, "40", "25;32;40;50;64;80;100", "40", "100", "160", "140", "34.3"},
      {57, "4", "4;5;6.5;8", "4", "10", "16", "14", "3.4"},
      {61, "5", "5;6.5;8;10", "5", "12", "20", "17", "4.2"},
      {65, "6", "6.5;8;10;12.5", "6", "15", "24", "21", "5.1"},
      {69, "8", "8;10;12.5;16", "8", "20", "32", "27", "6.8"},
      {73, "10", "10;12.5;16;20", "10", "25", "40", "35", "8.5"},
      {77, "12", "12.5;16;20;25", "12", "35", "48", "42", "10.2"},
      {81, "16", "16;20;25;32", "16", "40", "64", "56", "13.6"},
      {85, "20", "20;25;32;40", "20", "50", "80", "70", "17.1"},
      {89, "25", "25;32;40;50", "25", "62.6", "100", "87.5", "21.3"},
      {93, "32", "32;40;50;64", "32", "80", "128", "112", "27.3"},
      {97, "40", "40;50;64;80", "40", "100", "160", "140", "34.2"},
      {101, "4", "5;6.5;8;10", "5", "13", "18", "17", "4.4"},
      {105, "5", "5;6.5;8;10", "6.2", "16", "22.4", "21", "5.6"},
      {109, "6", "6;8.5;10;12.5", "7.5", "23", "27", "29", "7.3"},
      {113, "8", "8;10;12.5;16", "10", "27", "36", "35", "9.6"},
      {117, "10", "10;12.5;16;20", "12.5", "32", "45", "42", "11"},
      {121, "12", "12.5;16;20;25", "20", "44", "65", "57", "14.7"},
      {125, "16", "16;20;25;32", "24", "64", "81", "71", "18.1"},
      {129, "8", "8;10;12,5;16", "5", "14", "26", "22", "5"},
      {133, "10", "10;12,5;16;20", "6", "18", "32", "28", "6,4"},
      {137, "12", "12,5;16;20;25", "8", "23", "40", "35", "8,1"},
      {141, "16", "16;20;25;32", "10", "26", "52", "42", "9,7"},
      {145, "20", "20;25;32;40", "12", "36", "64", "56", "12,7"},
      {149, "25", "25;32;40;50", "15", "45", "80", "70", "16"},
  };
  int row = 1;
  for (const auto& size : sizes) {
    ASSERT_EQ(row, size.first) << "the size lines must cover the rows in order";
    for (const std::string& y1 : Split(size.y1s)) {
      ExpectRowFields(row++, size.y, {y1.c_str(), size.b, size.h, size.L, size.H, size.kk});
    }
  }
  EXPECT_EQ(row, 153);
}

TEST(CoreCatalogue, RingRowsMatchTheSizeTable) {
  struct Size { int first; const char* d; const char* D; const char* bs; const char* kk; } sizes[] = {
      {153, "10", "16", "4;5;6,5;8", "4"},
      {157, "12", "20", "5;6,5;8;10", "5"},
      {161, "16", "26", "6,5;8;10;12,5", "6,5"},
      {165, "20", "32", "8;10;12,5;16", "8,1"},
      {169, "25", "40", "10;12,5;16;20;25", "10,2"},
      {174, "32", "50", "16;20;25;32", "12,8"},
      {178, "40", "64", "20;25;32;40", "16,3"},
      {182, "50", "80", "25;32;40;50", "20,4"},
      {186, "64", "100", "32;40;50;64", "25,8"},
      {190, "80", "128", "40;50;64;80", "32,6"},
  };
  int row = 153;
  for (const auto& size : sizes) {
    ASSERT_EQ(row, size.first) << "the size lines must cover the rows in order";
    for (const std::string& b : Split(size.bs)) {
      // h, L and H are blank in the ring rows.
      ExpectRowFields(row++, size.d, {size.D, b.c_str(), "", "", "", size.kk});
    }
  }
  EXPECT_EQ(row, 194);
}

// The cores with a window write fractions with a point, the later tape-wound
// rows with a comma; the sizing reads both, the pages show them as stored.
TEST(CoreCatalogue, DecimalSignByRow) {
  for (int row = 1; row <= 193; ++row)
    for (int f = 1; f <= 7; ++f) {
      const std::string_view field = coreCatalogue[static_cast<std::size_t>(row)].field(f);
      EXPECT_EQ(field.find(row <= 128 ? ',' : '.'), std::string_view::npos)
          << "row " << row << " field " << f;
    }
}

// The ring rows the engine names are the rows of the ОЛ family, the shapes
// the core selection lists them under follow the families.
TEST(CoreCatalogue, RingRowsAndShapes) {
  for (int row = 1; row <= 193; ++row) {
    const std::string family = Utf8(engine::familyOfRow(row));
    EXPECT_EQ(engine::IsRingRow(row), family == "ОЛ") << "row " << row;
    const engine::ShapeCode want = family == "ОЛ" ? engine::kRingShape
                                   : family.rfind("ШЛ", 0) == 0 ? engine::kArmouredShape
                                                                 : engine::kLaminatedShape;
    EXPECT_EQ(engine::ShapeOfRow(row), want) << "row " << row;
  }
  EXPECT_FALSE(engine::IsRingRow(0));
  EXPECT_FALSE(engine::IsRingRow(194));
}

}  // namespace

namespace {

// A field read as a number the way a typed one is: a decimal comma as the
// point, leading blanks skipped, 0 where no number is.
double TypedReading(std::string_view field) {
  const std::string text = engine::WithDecimalPoint(field);
  const std::size_t start = std::min(text.find_first_not_of(' '), text.size());
  return engine::ParseDecimal(std::string_view(text).substr(start)).value_or(0);
}

// The readings worked out while compiling give every row what reading its
// text at run time gives: the numbers of all seven fields (field 1's of its
// digits), the first dimension's text and the designation's tail.
TEST(CoreCatalogue, ReadingsAreThoseOfTheRowsText) {
  for (int row = 1; row <= 193; ++row) {
    const engine::CatalogueEntry& entry = coreCatalogue[static_cast<std::size_t>(row)];
    const engine::CatalogueReading& reading = engine::CatalogueReadingOfRow(row);
    const std::string first = engine::KeepDigitsAndPoint(entry.field(1));
    EXPECT_EQ(reading.firstDimension.view(), first) << "row " << row;
    EXPECT_EQ(reading.number(1), TypedReading(first)) << "row " << row;
    for (int f = 2; f <= 7; ++f) EXPECT_EQ(reading.number(f), TypedReading(entry.field(f))) << "row " << row << " field " << f;
    EXPECT_EQ(reading.designationTail.view(), "/" + engine::KeepDigitsAndPoint(engine::WithDecimalPoint(entry.field(2))) +
                                                  "-" + engine::KeepDigitsAndPoint(engine::WithDecimalPoint(entry.field(3))))
        << "row " << row;
    EXPECT_EQ(reading.family, familyOfRow(row)) << "row " << row;
  }
  // A few rows by their values: commas, a blank-led field, a ring's blanks.
  struct Case { int row; std::array<double, 7> numbers; const char* tail; } cases[] = {
      {34, {20, 40, 20, 50, 80, 70, 17.4}, "/40-20"},
      {131, {8, 12.5, 5, 14, 26, 22, 5}, "/12.5-5"},
      {161, {16, 26, 6.5, 0, 0, 0, 6.5}, "/26-6.5"},
      {193, {80, 128, 80, 0, 0, 0, 32.6}, "/128-80"},
  };
  for (const auto& c : cases) {
    const engine::CatalogueReading& reading = engine::CatalogueReadingOfRow(c.row);
    for (int f = 1; f <= 7; ++f) EXPECT_EQ(reading.number(f), c.numbers[static_cast<std::size_t>(f - 1)]) << c.row;
    EXPECT_EQ(reading.designationTail.view(), c.tail);
  }
  // Outside the catalogue a row reads as nothing.
  for (const int row : {0, -1, 194}) {
    EXPECT_EQ(engine::CatalogueReadingOfRow(row).family, "");
    EXPECT_EQ(engine::CatalogueReadingOfRow(row).firstDimension.view(), "");
    EXPECT_EQ(engine::CatalogueReadingOfRow(row).number(2), 0);
  }
}

}  // namespace
