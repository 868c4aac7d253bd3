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
