#include "design/sizing.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "app/design_state.h"
#include "catalogue/catalogue.h"
#include "console/console.h"
#include "report/number_format.h"

// Every formula below is evaluated in long double and rounded to double only
// when its result is stored; mm² become cm² by dividing by 100.

const std::array<std::array<double, 8>, 4> inductionTable{{
    {},
    {{0, 1.20, 1.22, 1.25, 1.30, 1.35, 1.45, 1.55}},  // Э41, Э43
    {{0, 1.36, 1.37, 1.41, 1.45, 1.50, 1.65, 1.75}},  // Э310, plates
    {{0, 1.50, 1.54, 1.58, 1.62, 1.65, 1.70, 1.75}},  // Э310, tape
}};

namespace {

using Extended = long double;

// A dimension field of the catalogue as a number: leading blanks skipped, a
// decimal comma read as the point. Anything that is not digits with at most
// one point gives 0.
double CatalogueNumber(std::string_view field) {
  const std::string text = WithDecimalPoint(field);
  const auto start = std::min(text.find_first_not_of(' '), text.size());
  return ParseDecimal(std::string_view(text).substr(start)).value_or(0);
}

int PowerBandOf(double bandPower, int previous) {
  if (bandPower > 0 && bandPower <= 10) return 1;
  if (bandPower > 10 && bandPower <= 20) return 2;
  if (bandPower > 20 && bandPower <= 50) return 3;
  if (bandPower > 50 && bandPower <= 100) return 4;
  if (bandPower > 100 && bandPower <= 200) return 5;
  if (bandPower > 200 && bandPower <= 500) return 6;
  if (bandPower > 500) return 7;
  return previous;
}

// Plates up to 0.1 mm stack worse, plates from 0.35 mm better. The limits are
// exact decimals, so a typed 0.1 (whose double lies just above 0.1) and a
// typed 0.35 (just below 0.35) both fall in the middle range. fma gives the
// sign of 10t - 1 and 20t - 7 with a single rounding, which never changes a
// sign, so the comparison is exact for any double t.
double StackingFactorOf(double thickness) {
  if (std::fma(thickness, 10.0, -1.0) <= 0) return 0.7;
  if (std::fma(thickness, 20.0, -7.0) >= 0) return 0.91;
  return 0.85;
}

}  // namespace

void ReadCoreGeometry() {
  DesignState& s = designState;
  const bool ring = s.coreShape == kRingShape;
  if (!s.isCustomCore) {
    const CatalogueEntry& row = coreCatalogue[static_cast<std::size_t>(s.catalogueRow)];
    s.firstDimensionText = KeepDigitsAndPoint(row.field(1));
    const double first = CatalogueNumber(s.firstDimensionText);
    if (ring) {
      s.d = first;
      s.D = CatalogueNumber(row.field(2));
      s.b = CatalogueNumber(row.field(3));
    } else {
      s.y = first;
      s.y1 = CatalogueNumber(row.field(2));
      s.b = CatalogueNumber(row.field(3));
      s.h = CatalogueNumber(row.field(4));
    }
  }
  if (ring) {
    s.coreArea = static_cast<double>((((Extended{s.D} - s.d) * s.b) / 100) / 2);
  } else {
    s.coreArea = static_cast<double>((Extended{s.y} * s.y1) / 100);
  }
}

void AddWindingPower() {
  DesignState& s = designState;
  const int i = s.windingIndex;
  s.windingPower[i] = static_cast<double>(Extended{s.voltage[i]} * s.current[i]);
  s.totalSecondaryPower = static_cast<double>(Extended{s.totalSecondaryPower} + s.windingPower[i]);
}

void ComputeDesignFactors() {
  DesignState& s = designState;
  const Extended power = s.totalSecondaryPower;
  s.current[1] = static_cast<double>((power * 1.1L) / s.voltage[1]);

  // The straight line through 10 VA -> 13 VA and 100 VA -> 105 VA.
  s.bandPower = static_cast<double>(((power * 46) / 45) + 25.0L / 9);
  s.powerBand = PowerBandOf(s.bandPower, s.powerBand);
  if (s.materialChoice >= 1 && s.materialChoice < kOtherMaterial && s.powerBand >= 1 &&
      s.powerBand <= 7)
    s.Bm = inductionTable[static_cast<std::size_t>(s.materialChoice)]
                         [static_cast<std::size_t>(s.powerBand)];

  // 6 A/mm² up to 10 VA, 2 A/mm² above 200 VA, a straight line in between.
  if (power > 200) {
    s.currentDensity = 2;
  } else if (power < 10) {
    s.currentDensity = 6;
  } else {
    s.currentDensity = static_cast<double>(118.0L / 19 - ((power * 2) / 95));
  }
  console::ClearScreen();

  if (power < 50) {
    s.windowFillFactor = 0.25;
  } else if (power <= 150) {
    s.windowFillFactor = 0.31;
  } else {
    s.windowFillFactor = 0.36;
  }
  s.stackingFactor = StackingFactorOf(s.laminationThickness);

  s.requiredCoreProduct = static_cast<double>(
      (power * 45) / ((((Extended{s.frequency} * s.Bm) * s.currentDensity) * s.windowFillFactor) *
                      s.stackingFactor));
}

void ComputeWindings() {
  DesignState& s = designState;
  ForEachWinding(1, s.windingCount, [&s](int i) {
    s.turns[i] = static_cast<double>((Extended{s.voltage[i]} * 2200) /
                                     ((Extended{s.frequency} * s.coreArea) * s.Bm));
    // The diameter of a round wire of cross-section I / J mm².
    s.wireDiameter[i] =
        static_cast<double>(std::sqrt(Extended{s.current[i]} / s.currentDensity) * 1.13L);
    if (s.wireDiameter[i] < 0.02) s.wireDiameter[i] = 0.02;
  });
}
