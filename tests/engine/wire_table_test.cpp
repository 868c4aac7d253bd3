// The wire sizes in the program against the data file they were copied from,
// and the choice of the size to buy.
#include "engine/wire_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using engine::EnamelledWire;
using engine::StandardWireFor;
using engine::enamelledCopperWire;

std::vector<EnamelledWire> ReadCsv() {
  const auto path = std::filesystem::path(VITKOMER_SOURCE_DIR) / "tests/engine/fixtures/enamelled-copper-wire.csv";
  std::ifstream file(path);
  EXPECT_TRUE(file) << path;
  std::vector<EnamelledWire> rows;
  std::string line;
  while (std::getline(file, line)) {
    if (line.empty() || line[0] == '#' || line.rfind("nominal", 0) == 0) continue;
    std::istringstream fields(line);
    fields.imbue(std::locale::classic());
    EnamelledWire wire{};
    char comma1 = 0, comma2 = 0;
    fields >> wire.nominal >> comma1 >> wire.grade1Max >> comma2 >> wire.grade2Max;
    EXPECT_TRUE(fields && comma1 == ',' && comma2 == ',') << line;
    rows.push_back(wire);
  }
  return rows;
}

TEST(WireTableTest, EverySizeOfTheDataFileInOrder) {
  const std::vector<EnamelledWire> csv = ReadCsv();
  ASSERT_EQ(csv.size(), enamelledCopperWire.size());
  for (std::size_t i = 0; i < csv.size(); ++i) {
    EXPECT_EQ(enamelledCopperWire[i].nominal, csv[i].nominal) << "row " << i;
    EXPECT_EQ(enamelledCopperWire[i].grade1Max, csv[i].grade1Max) << "row " << i;
    EXPECT_EQ(enamelledCopperWire[i].grade2Max, csv[i].grade2Max) << "row " << i;
  }
}

TEST(WireTableTest, ThinnestSizeAtLeastTheComputedDiameter) {
  struct Case {
    double computed;
    double nominal;  // 0: none
    double grade2Max;
  };
  const Case cases[] = {
      {0.02, 0.045, 0.061},   // the thinnest computed wire
      {0.045, 0.045, 0.061},  // a size met exactly is that size
      {0.0451, 0.048, 0.064},
      {0.16388, 0.170, 0.205},  // case A primary
      {0.51, 0.560, 0.630},     // 0.53 is left out: the next size up
      {2.24, 2.240, 2.355},
      {2.241, 2.500, 2.618},  // 2.36 is left out
      {2.5, 2.500, 2.618},
      {2.5000001, 0, 0},  // above the thickest size
      {3.0, 0, 0},
  };
  for (const Case& c : cases) {
    const auto wire = StandardWireFor(c.computed);
    if (c.nominal == 0) {
      EXPECT_FALSE(wire) << c.computed;
      continue;
    }
    ASSERT_TRUE(wire) << c.computed;
    EXPECT_EQ(wire->nominal, c.nominal) << c.computed;
    EXPECT_EQ(wire->grade2Max, c.grade2Max) << c.computed;
  }
}

// A real diameter is the wire in its enamel: the thickest size whose largest
// overall diameter of the grade wound is not above it, an overall diameter
// met exactly included.
TEST(WireTableTest, ThickestSizeWithinARealDiameter) {
  struct Case {
    double real;
    int grade;
    double nominal;  // 0: none
  };
  const Case cases[] = {
      {0.2, 1, 0.170},     // 0.180 is 0.204 overall in grade 1
      {0.204, 1, 0.180},   // at the overall diameter itself
      {0.2039, 1, 0.170},  // a hair below it
      {0.217, 2, 0.180},   // grade 2 of 0.180 is 0.217
      {0.2169, 2, 0.170},
      {0.055, 1, 0.045},   // the thinnest size, met exactly
      {0.0549, 1, 0},      // below every size
      {0.0609, 2, 0},
      {0.75, 1, 0.630},    // 0.710 is 0.762 overall
      {2.578, 1, 2.500},
      {10, 2, 2.500},      // above the thickest: the thickest
  };
  for (const Case& c : cases) {
    const auto wire = engine::StandardWireWithin(c.real, c.grade);
    if (c.nominal == 0) {
      EXPECT_FALSE(wire) << c.real << " grade " << c.grade;
      continue;
    }
    ASSERT_TRUE(wire) << c.real << " grade " << c.grade;
    EXPECT_EQ(wire->nominal, c.nominal) << c.real << " grade " << c.grade;
    EXPECT_LE(engine::OverallMax(*wire, c.grade), c.real);
  }
}

// A row kept from one diameter holds for another exactly when the table
// gives the other that row: at a size's nominal, a hair above it, below the
// thinnest, above the thickest, and for NaN.
TEST(WireTableTest, AKeptRowHoldsExactlyWhereTheTableGivesIt) {
  std::vector<double> diameters{0.0, 0.02, 2.6, 3.0, std::nan("")};
  for (const engine::EnamelledWire& size : enamelledCopperWire)
    for (const double d : {size.nominal, std::nextafter(size.nominal, 0.0), std::nextafter(size.nominal, 9.0)})
      diameters.push_back(d);
  for (const double d : diameters) {
    const std::size_t row = engine::StandardWireRowFor(d);
    const auto wire = StandardWireFor(d);
    ASSERT_EQ(row == enamelledCopperWire.size(), !wire) << d;
    if (wire) {
      EXPECT_EQ(enamelledCopperWire[row].nominal, wire->nominal) << d;
    }
    for (std::size_t kept = 0; kept <= enamelledCopperWire.size(); ++kept)
      EXPECT_EQ(engine::IsStandardWireRowOf(kept, d), kept == row) << d << " row " << kept;
  }
}

}  // namespace
