// The windings as a winder lays them: whole turns in whole layers on a
// window's bobbin, and layer by layer round a ring's cross-section through
// its hole, worked by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/placement.h"
#include "engine/winding_data.h"

namespace {

using Turns = std::vector<double>;

// h 43 mm with a 1 mm bobbin leaves 39 mm: 39 / (1.3 × 0.3) = 100 turns a
// layer on paper, which the arithmetic reaches only a hair below.
TEST(WindowWholeLayers, TurnsPerLayerLayersAndTheLastLayerAtTheEdges) {
  struct Case {
    double turns;
    double layers;
    double last;
  } cases[] = {
      {300, 3, 100},  // a multiple of the turns a layer: the last layer full
      {301, 4, 1},    // one turn more begins a layer
      {50, 1, 50},    // fewer than a layer
      {100, 1, 100},  // exactly one layer
      {0, 0, 0},      // no turns, no layers
  };
  for (const Case& c : cases) {
    const engine::WholeLayers w = engine::WindowWholeLayers(39, 0.3, c.turns, 0.1, 0.5);
    EXPECT_EQ(w.turnsPerLayer, 100) << c.turns;
    EXPECT_EQ(w.wholeLayers, c.layers) << c.turns;
    EXPECT_EQ(w.lastLayerTurns, c.last) << c.turns;
    EXPECT_NEAR(w.build, c.layers * 0.4 + 0.5, 1e-12) << c.turns;
    EXPECT_TRUE(w.everyTurnLaid);
  }
  EXPECT_EQ(engine::LayerTurns(engine::WindowWholeLayers(39, 0.3, 301, 0.1, 0.5)), (Turns{100, 100, 100, 1}));
  EXPECT_TRUE(engine::LayerTurns(engine::WindowWholeLayers(39, 0.3, 0, 0.1, 0.5)).empty());
}

TEST(WindowWholeLayers, AWireWiderThanTheLayerLaysNoTurn) {
  // 1.3 × 31 mm is above the 39 mm of height.
  const engine::WholeLayers w = engine::WindowWholeLayers(39, 31, 5, 0.1, 0.5);
  EXPECT_EQ(w.turnsPerLayer, 0);
  EXPECT_FALSE(w.everyTurnLaid);
}

// 150 turns in layers of 100: the method's 1.5 layers build 1.1 mm, the two
// whole ones 1.3 mm; with the bobbin of 1 mm in a window 2.2 mm wide the
// first fits (95.5 %), the second does not (104.5 %).
TEST(WholeLayerFill, FitsByTheMethodsFillButNotInWholeLayers) {
  engine::PlacementInputs in{43, 2.2, 1, 0.1, 0.5, {150}, {0.3}};
  const engine::WindowFill method = engine::ComputeWindowFill(in);
  EXPECT_NEAR(method.totalFill, 2.1 / 2.2 * 100, 1e-9);
  EXPECT_FALSE(engine::WindingsOverfillWindow(method.totalFill));
  const engine::WholeLayerFill whole = engine::ComputeWholeLayerFill(in);
  EXPECT_NEAR(whole.totalFill, 2.3 / 2.2 * 100, 1e-9);
  EXPECT_FALSE(whole.fits);
  in.windowWidth = 2.3;  // the whole layers fill it exactly
  EXPECT_TRUE(engine::ComputeWholeLayerFill(in).fits);
}

engine::RingPlacementInputs Ring(double d, double D, double b, double wrap, Turns turns, Turns wires) {
  return {d, D, b, wrap, 0.1, 0.5, std::move(turns), std::move(wires)};
}

// d 40, D 60, b 10, wrap 0.5, 200 turns of 1 mm: the layers lie at
// diameters 38, 35.8 and 33.6 mm, so they hold ⌊π·38/1.3⌋ = 91,
// ⌊π·35.8/1.3⌋ = 86 and then the 23 left; mean turns 20 + 20 + 8(B + 0.5)
// with B 0.5, 1.6 and 2.7 are 48, 56.8 and 65.6 mm.
TEST(RingFill, ASingleWindingOfThreeLayers) {
  const engine::RingFill fill = engine::ComputeRingFill(Ring(40, 60, 10, 0.5, {200}, {1.0}));
  ASSERT_EQ(fill.windings.size(), 1u);
  const engine::RingWindingFill& w = fill.windings[0];
  EXPECT_EQ(w.layers.turnsPerLayer, 91);
  EXPECT_EQ(w.layers.layerTurns, (Turns{91, 86, 23}));
  EXPECT_EQ(w.layers.wholeLayers, 3);
  EXPECT_EQ(w.layers.lastLayerTurns, 23);
  EXPECT_TRUE(w.layers.everyTurnLaid);
  EXPECT_NEAR(w.buildUp, 3 * 1.1 + 0.5, 1e-12);
  EXPECT_NEAR(w.meanTurn, (91 * 48 + 86 * 56.8 + 23 * 65.6) / 200, 1e-9);
  EXPECT_NEAR(fill.build, 4.3, 1e-12);
  EXPECT_NEAR(fill.holeFree, 31.4, 1e-12);
  // 1 − (31.4 / 40)²; the wrap alone takes 1 − (39 / 40)².
  EXPECT_NEAR(fill.holeFill, 38.3775, 1e-9);
  EXPECT_NEAR(w.holeShare, (39.0 * 39 - 31.4 * 31.4) / 1600 * 100, 1e-9);
  EXPECT_TRUE(fill.fits);
}

// d 10, 2 mm wire: ⌊π·7/2.6⌋ = 8 turns, then ⌊π·2.8/2.6⌋ = 3, and at a
// build of 4.7 mm the wire's centre has no room left: 9 turns are not laid.
TEST(RingFill, AWindingWhoseLastLayerNoLongerFits) {
  const engine::RingFill fill = engine::ComputeRingFill(Ring(10, 20, 5, 0.5, {20, 10}, {2.0, 0.5}));
  const engine::RingWindingFill& w = fill.windings[0];
  EXPECT_EQ(w.layers.layerTurns, (Turns{8, 3}));
  EXPECT_EQ(w.layers.lastLayerTurns, 3);
  EXPECT_FALSE(w.layers.everyTurnLaid);
  // The next winding finds no room either, and the hole is closed.
  EXPECT_FALSE(fill.windings[1].layers.everyTurnLaid);
  EXPECT_EQ(fill.holeFree, 0);
  EXPECT_EQ(fill.holeFill, 100);
  EXPECT_FALSE(fill.fits);
}

// A free hole of √0.6 of d is a fill of 40 %, the limit itself; a
// micrometre more of wrap goes over it.
TEST(RingFill, AHoleFilledToExactlyFortyPercentFits) {
  const double d = 10;
  const double edge = (d - d * std::sqrt(0.6)) / 2;  // the build that leaves √0.6 d
  const double wrap = edge - (0.3 + 0.1 + 0.5);       // one layer of one turn of 0.3 mm
  const engine::RingFill fill = engine::ComputeRingFill(Ring(d, 20, 5, wrap, {1}, {0.3}));
  EXPECT_NEAR(fill.holeFill, 40, 1e-9);
  EXPECT_TRUE(fill.fits);
  EXPECT_FALSE(engine::ComputeRingFill(Ring(d, 20, 5, wrap + 1e-3, {1}, {0.3})).fits);
}

// The ring's laid windings carry their mean turns and real diameters into
// the winding data, which then no longer estimates the turn.
TEST(LayWindings, ARingsMeanTurnsReplaceTheBareRings) {
  const engine::Core ring = engine::CustomRingCore("ОЛ", 40, 60, 10);
  const std::vector<engine::ComputedWinding> windings{{220, 0.1, 200, 0.9}};
  const std::optional<engine::LaidWindings> laid =
      engine::LayWindings(ring, {0.5, 0.1, 0.5, {1.0}, 1}, windings);
  ASSERT_TRUE(laid);
  EXPECT_TRUE(laid->ring && laid->fits && laid->fitsWholeLayers);
  const std::optional<engine::WindingData> data =
      engine::ComputeWindingData({ring, windings, engine::PlacedWindingsOf(*laid)});
  ASSERT_TRUE(data);
  EXPECT_FALSE(data->meanTurnEstimated);
  EXPECT_NEAR(data->windings[0].meanTurn, 53.808, 1e-9);
  EXPECT_NEAR(data->windings[0].length, 200 * 53.808 / 1000, 1e-9);
  // A wrap that closes the hole lays nothing.
  EXPECT_FALSE(engine::LayWindings(ring, {20, 0.1, 0.5, {1.0}, 1}, windings));
}

}  // namespace

namespace {

// Within a given placement the copper is the wire that fits the real
// diameter: with no size under it, the real diameter over 1.1; a conductor
// thinner than the computed one runs at its own current density.
TEST(WindingDataWithinRealDiameters, TheWireToBuyLiesWithinTheRealDiameter) {
  const engine::Core ring = engine::CustomRingCore("ОЛ", 40, 60, 10);
  const std::vector<engine::ComputedWinding> windings{{220, 0.1, 200, 0.16}, {12, 2, 11, 0.66}, {6, 0.01, 5, 0.04}};
  engine::PlacedWindings placed;
  placed.bobbinThickness = 0.5;
  placed.buildUp = {1, 1, 1};
  placed.meanTurns = {50, 60, 70};
  placed.realWireDiameters = {0.2, 0.75, 0.05};
  placed.enamelGrade = 1;
  const std::optional<engine::WindingData> data = engine::ComputeWindingData({ring, windings, placed});
  ASSERT_TRUE(data);
  const engine::WindingFigures& primary = data->windings[0];
  ASSERT_TRUE(primary.standardWire);
  EXPECT_EQ(primary.standardWire->nominal, 0.170);  // not thinner than 0.16
  EXPECT_EQ(primary.overallDiameter, 0.194);
  EXPECT_FALSE(primary.thinnerThanComputed);
  const engine::WindingFigures& secondary = data->windings[1];
  EXPECT_EQ(secondary.standardWire->nominal, 0.630);
  EXPECT_TRUE(secondary.thinnerThanComputed);
  EXPECT_NEAR(secondary.currentDensity, 2 / (std::numbers::pi * 0.63 * 0.63 / 4), 1e-9);
  const engine::WindingFigures& none = data->windings[2];
  EXPECT_FALSE(none.standardWire);
  EXPECT_FALSE(none.overallDiameter);
  EXPECT_NEAR(none.conductorDiameter, 0.05 / 1.1, 1e-15);
  EXPECT_NEAR(none.length, 5 * 70 / 1000.0, 1e-12);
  // Grade 2 takes a thinner size within the same 0.2 mm.
  placed.enamelGrade = 2;
  EXPECT_EQ(engine::ComputeWindingData({ring, windings, placed})->windings[0].standardWire->nominal, 0.160);
}

}  // namespace
