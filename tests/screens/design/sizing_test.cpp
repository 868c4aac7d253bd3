// The sizing chain on whole worked designs, its step-table edges and the
// reading of catalogue dimensions.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "screens/design/design_state.h"
#include "screens/design/core_check.h"
#include "screens/design/sizing.h"
#include "support/designs.h"
#include "support/harness.h"

namespace {

// A figure as a design table shows it: the value and the precision it is
// given to. Half a unit of the last shown digit is the tolerance.
struct Shown {
  // Kept as text because the number of decimals carries the precision: "968" and "968.0" are the
  // same value but allow different errors.
  std::string text;
  // std::stod throws on an empty text, so a figure that is not given must be skipped before this
  // is called.
  double value() const { return std::stod(text); }
  double tolerance() const {
    const auto point = text.find('.');
    const int decimals = point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
    // "968" allows 0.5, "52.8" allows 0.05 and "0.16388" allows 0.000005. The tiny factor keeps a
    // result exactly half a unit away from failing through floating-point rounding.
    return 0.5 * std::pow(10.0, -decimals) * (1 + 1e-9);
  }
};

void ExpectShown(const char* what, double actual, const Shown& shown) {
  if (shown.text.empty()) return;
  EXPECT_NEAR(actual, shown.value(), shown.tolerance()) << what << " shown as " << shown.text;
}

struct Secondary {
  double voltage;
  double current;
};

// A design as the core selection and the prompts leave it: a catalogue core,
// 50 Hz and 220 V on the primary.
struct DesignInputs {
  // The cases fill these fields by position, so their order matters: {34, 1, 1, 0.2, {{12, 2}}} is
  // row 34, shape 1, material 1, 0.2 mm plates and one secondary of 12 V and 2 A.
  int catalogueRow;
  double coreShape;
  int material;
  double thickness;
  std::vector<Secondary> secondaries;
};

// Also filled by position. The lists of turns and wires start with winding 1 and may be empty, as
// for a rejected core; the test then compares none of them.
struct WorkedDesign {
  const char* name;
  DesignInputs inputs;
  // Results; an empty text is a figure the design table does not give.
  Shown coreArea, power, primaryCurrent, bandPower;
  int band;
  Shown Bm, currentDensity, fill, stacking, required;
  bool accepted;
  std::vector<Shown> turns, wires;
};

class WorkedDesignTest : public harness::ScreenTest {
 protected:
  // The design state as the core selection and the prompts leave it, then
  // the sizing steps in the order the design cycle runs them.
  bool Design(const DesignInputs& c) {
    SetDesignDefaults();
    DesignState& s = designState;
    s.isCustomCore = false;
    s.coreShape = c.coreShape;
    s.catalogueRow = c.catalogueRow;
    s.materialChoice = c.material;
    s.frequency = 50;
    s.laminationThickness = c.thickness;
    // Needs the core kind, shape and row set above, and leaves the dimensions and the core area
    // that the later steps work from.
    ReadCoreGeometry();
    s.windingCount = static_cast<int>(c.secondaries.size()) + 1;
    s.voltage[1] = 220;
    // AddWindingPower adds to this total, so it has to start from zero or an earlier design's
    // power would be counted again.
    s.totalSecondaryPower = 0;
    // The loop runs on the shared index itself because AddWindingPower takes its winding from
    // there. Windings are numbered from 1 and the primary is 1, so secondary 0 of the list becomes
    // winding 2.
    for (s.windingIndex = 2; s.windingIndex <= s.windingCount; ++s.windingIndex) {
      s.voltage[s.windingIndex] = c.secondaries[s.windingIndex - 2].voltage;
      s.current[s.windingIndex] = c.secondaries[s.windingIndex - 2].current;
      AddWindingPower();
    }
    // Has to follow the power sum, since the band, the current density and the fill factor depend
    // on the total, and has to precede the core check, which compares against the required
    // product.
    ComputeDesignFactors();
    // Any key but Esc on a fault screen hands the rejection back.
    Press({harness::Enter});
    bool accepted = false;
    // Run reports only how the scripted keys ended, so the verdict comes out through the captured
    // flag.
    EXPECT_EQ(Run([&] { accepted = CheckCoreAdequacy(); }), harness::Outcome::Returned);
    // A rejected core stops here, so turns and wire diameters keep whatever they held before.
    if (accepted) ComputeWindings();
    return accepted;
  }
};

TEST_F(WorkedDesignTest, ReproducesTheWorkedDesigns) {
  const std::vector<WorkedDesign> cases = {
      {"A: Ш 20×40, Э41", {34, 1, 1, 0.2, {{12, 2}}},
       {"8"}, {"24"}, {"0.12"}, {"27.3111"}, 3,
       {"1.25"}, {"5.705263"}, {"0.25"}, {"0.85"}, {"14.2531"},
       true, {{"968"}, {"52.8"}}, {{"0.16388"}, {"0.66905"}}},
      {"B: Ш 12×16 too small", {18, 1, 1, 0.2, {{12, 2}}},
       {"1.92"}, {"24"}, {"0.12"}, {"27.3111"}, 3,
       {"1.25"}, {"5.705263"}, {"0.25"}, {"0.85"}, {"14.2531"},
       false, {}, {}},
      {"C: ring ОЛ 80/128-80, Э310 tape", {193, 4, 3, 0.2, {{12, 2}}},
       {"19.2"}, {"24"}, {"0.12"}, {"27.3111"}, 3,
       {"1.58"}, {"5.705263"}, {"0.25"}, {"0.85"}, {"11.2762"},
       true, {{"319.0928"}, {"17.4051"}}, {}},
      {"D: Ш 32×64, Э310 plates, 0.35 mm", {48, 1, 2, 0.35, {{24, 5}, {12, 10}}},
       {"20.48"}, {"240"}, {"1.2"}, {"248.111"}, 6,
       {"1.65"}, {"2"}, {"0.36"}, {"0.85"}, {"213.904"},
       true, {{"286.458"}, {"31.25"}, {"15.625"}}, {{"0.87529"}, {"1.78669"}, {"2.52676"}}},
      {"E: Ш 12×20, 0.5 mm", {19, 1, 1, 0.5, {{6.3, 1}}},
       {"2.4"}, {"6.3"}, {""}, {"9.2178"}, 1,
       {"1.2"}, {"6"}, {""}, {"0.91"}, {"3.4615"},
       true, {{"3361.11"}, {"96.25"}}, {{"0.08188"}, {"0.46132"}}},
      {"F: as A, nothing drawn", {34, 1, 1, 0.2, {{12, 0}}},
       {"8"}, {"0"}, {"0"}, {""}, 1,
       {"1.2"}, {""}, {""}, {""}, {"0"},
       true, {{"1008.33"}, {"55"}}, {{"0.02"}, {"0.02"}}},
  };
  // Case A by hand: the band figure is 24 * 46 / 45 + 25 / 9 = 27.3111, which falls in band 3
  // (above 20, up to 50), and the current density is 6 - (24 - 10) * 4 / 190 = 5.705263.
  for (const WorkedDesign& c : cases) {
    SCOPED_TRACE(c.name);
    const bool accepted = Design(c.inputs);
    const DesignState& s = designState;
    ExpectShown("coreArea", s.coreArea, c.coreArea);
    ExpectShown("totalSecondaryPower", s.totalSecondaryPower, c.power);
    ExpectShown("current[1]", s.current[1], c.primaryCurrent);
    ExpectShown("bandPower", s.bandPower, c.bandPower);
    EXPECT_EQ(s.powerBand, c.band);
    ExpectShown("Bm", s.Bm, c.Bm);
    ExpectShown("currentDensity", s.currentDensity, c.currentDensity);
    ExpectShown("windowFillFactor", s.windowFillFactor, c.fill);
    ExpectShown("stackingFactor", s.stackingFactor, c.stacking);
    ExpectShown("requiredCoreProduct", s.requiredCoreProduct, c.required);
    EXPECT_EQ(accepted, c.accepted);
    for (std::size_t i = 0; i < c.turns.size(); ++i) {
      SCOPED_TRACE(i + 1);
      // Both windings of case A get the same 4.4 turns per volt: 220 * 4.4 = 968 and 12 * 4.4 =
      // 52.8.
      ExpectShown("turns", s.turns[i + 1], c.turns[i]);
    }
    for (std::size_t i = 0; i < c.wires.size(); ++i) {
      SCOPED_TRACE(i + 1);
      // The diameter is 1.13 * sqrt(current / density); for the secondary of case A, 1.13 * sqrt(2
      // / 5.705263) = 0.66905.
      ExpectShown("wireDiameter", s.wireDiameter[i + 1], c.wires[i]);
    }
    if (accepted) {
      // The loop in Design ends with the shared index one past the last winding; after
      // ComputeWindings it must rest on the last one. A rejected core never reaches that step,
      // hence the condition.
      EXPECT_EQ(s.windingIndex, s.windingCount);
    }
  }
}

// Both designs run on the same global state. The second one stops at the core check, and the
// defaults set at its start must leave turns and wires alone too, so the figures of the first
// design are still there.
TEST_F(WorkedDesignTest, RejectedCoreKeepsThePreviousTurnsAndWires) {
  DesignState& s = designState;
  ASSERT_TRUE(Design({34, 1, 1, 0.2, {{12, 2}}}));
  ASSERT_FALSE(Design({18, 1, 1, 0.2, {{12, 2}}}));
  EXPECT_NEAR(s.turns[1], 968, 1e-9);
  EXPECT_NEAR(s.turns[2], 52.8, 1e-9);
  EXPECT_NEAR(s.wireDiameter[2], 0.66905, 5e-6);
}

// The screens' and the report's case A fixture states what the sizing leaves,
// to the digits it gives.
TEST_F(WorkedDesignTest, TheCaseAFixtureHoldsWhatTheSizingLeaves) {
  ASSERT_TRUE(Design({34, 1, 1, 0.2, {{12, 2}}}));
  // A copy, because the global state is wiped next. Without the wipe, a field the fixture forgets
  // to set would still hold the sized value and pass.
  const DesignState sized = designState;
  designState = DesignState{};
  harness::SetCaseAResults();
  const DesignState& fixture = designState;
  EXPECT_EQ(fixture.coreShape, sized.coreShape);
  EXPECT_EQ(fixture.catalogueRow, sized.catalogueRow);
  EXPECT_EQ(fixture.firstDimensionText, sized.firstDimensionText);
  EXPECT_EQ(fixture.windingCount, sized.windingCount);
  EXPECT_NEAR(fixture.Bm, sized.Bm, 5e-7);
  EXPECT_NEAR(fixture.currentDensity, sized.currentDensity, 5e-7);
  for (int i = 1; i <= 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(fixture.voltage[i], sized.voltage[i], 1e-9);
    EXPECT_NEAR(fixture.current[i], sized.current[i], 5e-3);
    EXPECT_NEAR(fixture.turns[i], sized.turns[i], 1e-9);
    EXPECT_NEAR(fixture.wireDiameter[i], sized.wireDiameter[i], 5e-6);
  }
}

// The sizing steps on their own, from a power and a thickness.
class DesignFactorsTest : public harness::ScreenTest {
 protected:
  // Leaves Bm alone, so a flux density set beforehand, or by an earlier call, is still there when
  // the step runs. The material 4 checks depend on this.
  void Factors(double power, double thickness = 0.2, int material = 1) {
    DesignState& s = designState;
    s.materialChoice = material;
    s.frequency = 50;
    s.laminationThickness = thickness;
    s.voltage[1] = 220;
    s.totalSecondaryPower = power;
    ComputeDesignFactors();
  }

  // The power whose stored band figure is exactly `edge`, found among the
  // doubles next to the exact solution of the band line.
  double PowerAtBandFigure(double edge) {
    // Solves figure = power * 46 / 45 + 25 / 9 for the power; an edge of 20 gives about 16.848.
    // The long double literals keep the arithmetic wide until the cast, so the start lies close to
    // the wanted double.
    double power = static_cast<double>((edge - 25.0L / 9) * 45 / 46);
    for (int step = 0; step < 64; ++step) {
      Factors(power);
      // An exact comparison on purpose: the edge tests need a figure that sits on the edge itself,
      // not merely near it.
      if (designState.bandPower == edge) return power;
      // Moves to the neighbouring double, up while the figure is below the edge and down while it
      // is above. If no double hits the edge, the loop gives up after 64 steps and the test fails.
      power = std::nextafter(power, designState.bandPower < edge ? 1e9 : -1e9);
    }
    ADD_FAILURE() << "no power gives the band figure " << edge;
    return power;
  }
};

// Each row names the state field it looks at through a member pointer, so one loop covers three
// different tables.
TEST_F(DesignFactorsTest, StepTableEdges) {
  struct Case {
    const char* what;
    double power;
    double thickness;
    double DesignState::*field;
    double expected;
  };
  // The density falls in a straight line from 6 at 10 VA to 2 at 200 VA, so 105 VA, halfway, gives
  // 6 - 95 * 4 / 190 = 4. Both 50 and 150 belong to the middle fill step, and both 0.1 and 0.35 to
  // the middle plate step.
  const Case cases[] = {
      {"density below the line", 9.99, 0.2, &DesignState::currentDensity, 6},
      {"density at the line's low end", 10, 0.2, &DesignState::currentDensity, 6},
      {"density mid-line", 105, 0.2, &DesignState::currentDensity, 4},
      {"density at the line's high end", 200, 0.2, &DesignState::currentDensity, 2},
      {"density above the line", 200.01, 0.2, &DesignState::currentDensity, 2},
      {"fill just below 50", 49.99, 0.2, &DesignState::windowFillFactor, 0.25},
      {"fill at 50", 50, 0.2, &DesignState::windowFillFactor, 0.31},
      {"fill at 150", 150, 0.2, &DesignState::windowFillFactor, 0.31},
      {"fill just above 150", 150.01, 0.2, &DesignState::windowFillFactor, 0.36},
      {"plates 0.09", 24, 0.09, &DesignState::stackingFactor, 0.7},
      {"plates 0.1", 24, 0.1, &DesignState::stackingFactor, 0.85},
      {"plates 0.35", 24, 0.35, &DesignState::stackingFactor, 0.85},
      {"plates 0.36", 24, 0.36, &DesignState::stackingFactor, 0.91},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Factors(c.power, c.thickness);
    EXPECT_DOUBLE_EQ(designState.*c.field, c.expected);
  }
}

// A figure of exactly 20 is still band 2, and the smallest figure above it is band 3. Figures
// above 500 fall in band 7, which has no upper edge here.
TEST_F(DesignFactorsTest, BandEdgesBelongToTheLowerBand) {
  const std::pair<double, int> edges[] = {{10, 1}, {20, 2}, {50, 3}, {100, 4}, {200, 5}, {500, 6}};
  for (const auto& [edge, band] : edges) {
    SCOPED_TRACE(edge);
    const double power = PowerAtBandFigure(edge);
    Factors(power);
    ASSERT_EQ(designState.bandPower, edge);
    EXPECT_EQ(designState.powerBand, band);
    // Factors uses material 1 unless told otherwise, so row 1 of the table applies, with the band
    // as the column.
    EXPECT_DOUBLE_EQ(designState.Bm, engine::inductionTable[1][static_cast<std::size_t>(band)]);
    // The next double of power lifts the figure over the edge.
    double above = power;
    // Neighbouring powers can round to the same figure, so a single step may not be enough; the
    // loop goes on until the stored figure really changes.
    do {
      above = std::nextafter(above, 1e9);
      Factors(above);
    } while (designState.bandPower == edge);
    EXPECT_EQ(designState.powerBand, band + 1);
  }
}

TEST_F(DesignFactorsTest, FluxDensityByMaterialAndBand) {
  // 3 VA gives band 1, 600 VA band 7.
  Factors(3, 0.2, 2);
  EXPECT_DOUBLE_EQ(designState.Bm, 1.36);
  // 600 * 46 / 45 + 25 / 9 is about 616.1, past the last edge of 500, while 3 VA gives about 5.8,
  // below the first edge of 10.
  Factors(600, 0.2, 3);
  EXPECT_EQ(designState.powerBand, 7);
  EXPECT_DOUBLE_EQ(designState.Bm, 1.75);
  Factors(600, 0.2, 1);
  EXPECT_DOUBLE_EQ(designState.Bm, 1.55);
  // A typed flux density stays whatever the band.
  designState.Bm = 1.7;
  // Material 4 is the menu item that asks for the flux density, so the table must not overwrite
  // the typed value in either the highest or the lowest band.
  Factors(600, 0.2, 4);
  EXPECT_DOUBLE_EQ(designState.Bm, 1.7);
  Factors(3, 0.2, 4);
  EXPECT_DOUBLE_EQ(designState.Bm, 1.7);
}

TEST_F(DesignFactorsTest, ClearsTheScreenInTheBackgroundInForce) {
  console::SetBackground(console::kBlue);
  console::WriteText("left over");
  Factors(24);
  EXPECT_EQ(RowTrimmed(1), "");
  // The test wrote nothing to this cell, so its blue comes from the clearing and shows that the
  // background in force was used.
  EXPECT_EQ(CellAt(40, 12).bg, console::kBlue);
}

// Calls ComputeWindings directly with its inputs set by hand, without a core check or any power
// sum. The leading zeros of the lists fill index 0, since windings count from 1.
TEST(WindingsTest, TinyCurrentsGetTheThinnestWire) {
  designState = DesignState{};
  DesignState& s = designState;
  s.windingCount = 3;
  s.frequency = 50;
  s.coreArea = 8;
  s.Bm = 1.25;
  s.currentDensity = 6;
  s.voltage = {0, 220, 12, 5};
  s.current = {0, 0.0001, 0.00001, 0.002};
  ComputeWindings();
  // The formula alone would give about 0.0046 and 0.0015, so both diameters are raised to the
  // floor of 0.02.
  EXPECT_DOUBLE_EQ(s.wireDiameter[1], 0.02);
  EXPECT_DOUBLE_EQ(s.wireDiameter[2], 0.02);
  // sqrt(0.002 / 6) * 1.13 lies just above the floor.
  EXPECT_NEAR(s.wireDiameter[3], 0.020631, 5e-7);
  EXPECT_EQ(s.windingIndex, 3);
}

TEST(CoreGeometryTest, CatalogueRowsAsNumbers) {
  struct Case {
    int row;
    double shape;
    const char* firstDimension;
    double first, second, third, fourth;  // y, y1, b, h or d, D, b
    double area;
  };
  // Dimensions are in millimetres and the area in square centimetres: y * y1 / 100 for window
  // cores, 20 * 40 / 100 = 8, and (D - d) / 2 * b / 100 for rings, 24 * 80 / 100 = 19.2. Rings
  // have no fourth dimension, so theirs is 0 and is not compared. The rows with a decimal comma
  // check that it is read as a point.
  const Case cases[] = {
      {1, 1, "3", 3, 4, 3.5, 8, 0.12},          // "ШВ 3", fractional b
      {34, 1, "20", 20, 40, 20, 50, 8},         // "--20"
      {57, 3, "4", 4, 4, 4, 10, 0.16},          // "ШЛ 4"
      {129, 3, "8", 8, 8, 5, 14, 0.64},         // "ШЛМ8"
      {131, 3, "8", 8, 12.5, 5, 14, 1.0},       // y1 "12,5"
      {134, 3, "10", 10, 12.5, 6, 18, 1.25},    // y1 "12,5"
      {137, 3, "12", 12, 12.5, 8, 23, 1.5},     // y1 "12,5"
      {153, 4, "10", 10, 16, 4, 0, 0.12},       // "ОЛ10"
      {155, 4, "10", 10, 16, 6.5, 0, 0.195},    // b " 6,5"
      {164, 4, "16", 16, 26, 12.5, 0, 0.625},   // b "12,5"
      {193, 4, "80", 80, 128, 80, 0, 19.2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    designState = DesignState{};
    DesignState& s = designState;
    // Dimensions of the other kind of core must survive.
    s.y = s.y1 = s.h = 7;
    // Only b is shared by both kinds of core, so it is left out of these marker values.
    s.d = s.D = 9;
    s.coreShape = c.shape;
    s.catalogueRow = c.row;
    ReadCoreGeometry();
    EXPECT_EQ(s.firstDimensionText, c.firstDimension);
    if (c.shape == kRingShape) {
      EXPECT_DOUBLE_EQ(s.d, c.first);
      EXPECT_DOUBLE_EQ(s.D, c.second);
      EXPECT_DOUBLE_EQ(s.b, c.third);
      EXPECT_EQ(s.y, 7);
      EXPECT_EQ(s.y1, 7);
      EXPECT_EQ(s.h, 7);
    } else {
      EXPECT_DOUBLE_EQ(s.y, c.first);
      EXPECT_DOUBLE_EQ(s.y1, c.second);
      EXPECT_DOUBLE_EQ(s.b, c.third);
      EXPECT_DOUBLE_EQ(s.h, c.fourth);
      EXPECT_EQ(s.d, 9);
      EXPECT_EQ(s.D, 9);
    }
    EXPECT_DOUBLE_EQ(s.coreArea, c.area);
  }
}

// Row 34 is set as bait: reading it would turn y into 20 and the area into 8. With a custom core
// the typed dimensions stay and only the area is computed, 15 * 22.5 / 100 = 3.375.
TEST(CoreGeometryTest, TypedCoreKeepsItsDimensions) {
  designState = DesignState{};
  DesignState& s = designState;
  s.isCustomCore = true;
  s.catalogueRow = 34;
  s.firstDimensionText = "old";
  s.coreShape = 2;
  s.y = 15;
  s.y1 = 22.5;
  s.b = 11;
  s.h = 31;
  ReadCoreGeometry();
  EXPECT_EQ(s.y, 15);
  EXPECT_EQ(s.y1, 22.5);
  EXPECT_EQ(s.firstDimensionText, "old");
  EXPECT_DOUBLE_EQ(s.coreArea, 3.375);

  // The same state switched to a ring: the area now comes from d, D and b, (32 - 20) / 2 * 10 /
  // 100 = 0.6, and the window dimensions still stored play no part.
  s.coreShape = kRingShape;
  s.d = 20;
  s.D = 32;
  s.b = 10;
  ReadCoreGeometry();
  EXPECT_EQ(s.D, 32);
  EXPECT_DOUBLE_EQ(s.coreArea, 0.6);
}

// The caller sets the total to zero and moves the shared index; the function handles one winding
// per call. 24 * 5 and 12 * 10 give 120 each, and the winding without current adds nothing, so the
// total is 240.
TEST(PowerSumTest, AddsEachSecondaryToTheTotal) {
  designState = DesignState{};
  DesignState& s = designState;
  s.voltage = {0, 220, 24, 12, 6.3};
  s.current = {0, 0, 5, 10, 0};
  s.totalSecondaryPower = 0;
  for (s.windingIndex = 2; s.windingIndex <= 4; ++s.windingIndex) AddWindingPower();
  EXPECT_DOUBLE_EQ(s.windingPower[2], 120);
  EXPECT_DOUBLE_EQ(s.windingPower[3], 120);
  EXPECT_DOUBLE_EQ(s.windingPower[4], 0);
  EXPECT_DOUBLE_EQ(s.totalSecondaryPower, 240);
}

}  // namespace
