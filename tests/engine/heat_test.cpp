// The core's mass and loss, the efficiency and the temperature rise against
// figures worked by hand (python3, from the formulas of engine/heat.h).
#include "engine/heat.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/catalogue.h"
#include "engine/core.h"
#include "engine/cp866.h"

namespace {

constexpr double kStacking = 0.9;

TEST(CoreMassTest, CatalogueAndTypedCores) {
  const struct {
    const char* name;
    engine::Core core;
    double volume;  // cm³ before the stacking factor
    double mass;    // kg, × 0.9 × 7.65 g/cm³
  } cases[] = {
      // Ш20/40-20, row 34: L 80, H 70, b 20, h 50, y1 40: (5600 − 2000)·40 mm³.
      {"Ш", engine::CatalogueCore(34), 144.0, 0.99144},
      // ШЛ12/16-12, row 78: the catalogue's H is 42, not h + y = 47:
      // (48·42 − 2·12·35)·16 = 18816 mm³.
      {"ШЛ", engine::CatalogueCore(78), 18.816, 0.12954816},
      // ОЛ10/16-4, row 153: π/4·(16² − 10²)·4 = 490.0884539600077 mm³.
      {"ring", engine::CatalogueCore(153), 0.4900884539600077, 0.0033742590055146535},
      // Typed Ш 10 30 12 30: L = 2(10 + 12) = 44, H = 30 + 10 = 40:
      // (44·40 − 2·12·30)·30 = 31200 mm³.
      {"typed window", engine::CustomWindowCore("Ш"_cp, 10, 30, 12, 30), 31.2, 0.214812},
      // Typed ring 20 32 10: π/4·(32² − 20²)·10 = 4900.884539600077 mm³.
      {"typed ring", engine::CustomRingCore("ОЛ"_cp, 20, 32, 10), 4.900884539600077, 0.033742590055146536},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(engine::CoreSteelVolume(c.core, 1), c.volume, 1e-12 * c.volume);
    EXPECT_NEAR(engine::CoreMass(c.core, kStacking), c.mass, 1e-12 * c.mass);
  }
}

TEST(SpecificLossTest, ScaledFromTheDataSheetPoint) {
  const engine::SteelData sheet{{1.3, 1.5, 50}};
  const engine::SteelData ownExponents{{1.3, 1.5, 50}, 1.3, 1.8, 1.15};
  const engine::SteelData at400{{15.0, 1.0, 400}};
  const struct {
    const char* name;
    engine::SteelData steel;
    double Bm, frequency, loss;
  } cases[] = {
      // 1.3·(1.25/1.5)² = 0.9027777777777779
      {"50 Hz", sheet, 1.25, 50, 0.9027777777777779},
      // ·(400/50)^1.5 = 8^1.5 = 22.627: 20.427529234278044
      {"400 Hz", sheet, 1.25, 400, 20.427529234278044},
      // 1.3·(1.7/1.5)²·(60/50)^1.5 = 2.194979891783369
      {"above the point", sheet, 1.7, 60, 2.194979891783369},
      // 1.3·(1.25/1.5)^1.8·8^1.3 = 13.977647777948812
      {"own exponents", ownExponents, 1.25, 400, 13.977647777948812},
      // A point at 400 Hz brought down to 50: 15·(1/8)^1.5 = 0.6629126073623883
      {"point at 400 Hz", at400, 1.0, 50, 0.6629126073623883},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(engine::SpecificLoss(c.steel, c.Bm, c.frequency), c.loss, 1e-12 * c.loss);
  }
}

TEST(GradeTest, EachKindAndTheFormsRefused) {
  const struct {
    const char* name;
    double loss, fluxDensity;
  } accepted[] = {
      {"M400-50A", 4.00, 1.5},    // non-oriented
      {"M111-30P", 1.11, 1.7},    // grain-oriented, high permeability
      {"M130-27S", 1.30, 1.7},    // grain-oriented, conventional
      {"M1000-100A", 10.00, 1.5}, // four digits of loss, three of thickness
  };
  for (const auto& c : accepted) {
    SCOPED_TRACE(c.name);
    const std::optional<engine::SteelLossPoint> point = engine::GradeLossPoint(c.name);
    ASSERT_TRUE(point.has_value());
    EXPECT_DOUBLE_EQ(point->specificLoss, c.loss);
    EXPECT_DOUBLE_EQ(point->fluxDensity, c.fluxDensity);
    EXPECT_DOUBLE_EQ(point->frequency, 50);
  }
  for (const char* refused : {"", "M", "m400-50A", "M40-50A", "M40000-50A", "M400-5A", "M400-5000A",
                              "M400-50", "M400-50N", "M400-50AA", "M400_50A", "M000-50A", "M400-50a",
                              " M400-50A", "M400--50A", "400-50A"}) {
    SCOPED_TRACE(refused);
    EXPECT_FALSE(engine::GradeLossPoint(refused).has_value());
  }
}

TEST(EfficiencyTest, OutputOverOutputAndLosses) {
  // 24 / (24 + 3.5 + 1.25) = 83.47826086956522 %
  EXPECT_NEAR(*engine::Efficiency(24, 3.5, 1.25), 83.47826086956522, 1e-12);
  EXPECT_DOUBLE_EQ(*engine::Efficiency(0, 0, 1.25), 0);
  EXPECT_FALSE(engine::Efficiency(0, 0, 0).has_value());
}

TEST(SurfaceTest, BoxOfAWindowCoreAndWoundRing) {
  // Ш20/40-20 with a coil 10 mm beyond the stack: the box 80 × 70 × 60,
  // 2·(5600 + 4800 + 4200) mm² = 292 cm².
  EXPECT_NEAR(engine::WindowCoreSurface(engine::CatalogueCore(34), 10), 292.0, 1e-12);
  EXPECT_DOUBLE_EQ(engine::TransformerHeight(engine::CatalogueCore(34), 10), 70);
  // A ring 20/32-10 with 100 turns of 0.5 mm and 20 of 1.0 mm: A = 45 mm²,
  // π·c·(20 − c) = 45 gives c = 0.7438639205265876 mm; D' 33.4877, d' 18.5123,
  // b' 11.4877: outer and inner cylinders and two faces, 30.99883912810048 cm².
  const std::vector<engine::RingWinding> windings{{100, 0.5}, {20, 1.0}};
  const double c = engine::RingBuildUp(windings, 20);
  EXPECT_NEAR(c, 0.7438639205265876, 1e-12);
  const engine::Core ring = engine::CustomRingCore("ОЛ"_cp, 20, 32, 10);
  EXPECT_NEAR(engine::WoundRingSurface(ring, c), 30.99883912810048, 1e-11);
  EXPECT_NEAR(engine::TransformerHeight(ring, c), 11.487727841053175, 1e-12);
  // Windings more than the hole holds close it.
  const std::vector<engine::RingWinding> tooMany{{1000, 1.0}};
  EXPECT_DOUBLE_EQ(engine::RingBuildUp(tooMany, 20), 10);
}

// Worked backwards: the rise chosen, h and the loss it carries by hand.
TEST(TemperatureRiseTest, SolvesHandWorkedBalances) {
  const struct {
    const char* name;
    double surface, height, ambient;  // cm², mm, °C
    double rise;                      // K, chosen
    double transfer;                  // W/(m²·K), by hand
    double loss;                      // W = S·h·ΔT
  } cases[] = {
      // S 200 cm², l 0.07 m, 25 °C, ΔT 40 K: h_c = 1.42·(40/0.07)^0.25 =
      // 6.942706918575594; Ts 338.15 K, Ta 298.15 K, h_r = 0.9·σ·(Ts⁴ −
      // Ta⁴)/40 = 6.599679651132933; h 13.542386569708526;
      // P = 0.02·h·40 = 10.83390925576682 W.
      {"25 °C", 200, 70, 25, 40, 13.542386569708526, 10.83390925576682},
      // S 1000 cm², l 0.12 m, −20 °C, ΔT 15 K: h_c = 4.748056165332596,
      // h_r = 3.61781888027247 (Ts 268.15, Ta 253.15); P = 0.1·h·15.
      {"-20 °C", 1000, 120, -20, 15, 8.365875045605065, 12.548812568407598},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(engine::HeatTransfer(c.rise, c.height / 1000, c.ambient), c.transfer, 1e-12 * c.transfer);
    const std::optional<double> rise = engine::TemperatureRise(c.loss, c.surface, c.height, c.ambient);
    ASSERT_TRUE(rise.has_value());
    EXPECT_NEAR(*rise, c.rise, 1e-6);
  }
  EXPECT_DOUBLE_EQ(*engine::TemperatureRise(0, 200, 70, 25), 0);
  // A rise below 1 K and one of thousands are bracketed alike.
  for (const double loss : {1e-4, 1e4}) {
    const std::optional<double> rise = engine::TemperatureRise(loss, 200, 70, 25);
    ASSERT_TRUE(rise.has_value());
    EXPECT_NEAR(0.02 * engine::HeatTransfer(*rise, 0.07, 25) * *rise, loss, 1e-9 * loss);
  }
  EXPECT_FALSE(engine::TemperatureRise(1.0 / 0.0, 200, 70, 25).has_value());
}

TEST(ComputeHeatTest, FiguresOfOneDesignBalance) {
  engine::HeatInputs in;
  in.core = engine::CatalogueCore(34);
  in.stackingFactor = kStacking;
  in.Bm = 1.25;
  in.frequency = 50;
  in.outputPower = 24;
  in.copperLoss = 3.5;
  in.coilBuildUp = 10;
  const engine::HeatFigures none = engine::ComputeHeat(in);
  EXPECT_NEAR(none.coreMass, 0.99144, 1e-12);
  EXPECT_FALSE(none.coreLoss || none.efficiency || none.surface || none.temperatureRise);
  EXPECT_FALSE(engine::RiseAtMost(none, 1000));

  in.steel = engine::SteelData{{1.3, 1.5, 50}};
  const engine::HeatFigures heat = engine::ComputeHeat(in);
  // 1.15 · 0.99144 kg · 0.9027777777777779 W/kg = 1.0293075 W
  EXPECT_NEAR(*heat.coreLoss, 1.0293075, 1e-12);
  // 24 / (24 + 3.5 + 1.0293075) = 84.12401878314081 %
  EXPECT_NEAR(*heat.efficiency, 84.12401878314081, 1e-11);
  EXPECT_DOUBLE_EQ(*heat.surface, 292.0);
  const double carried = *heat.surface / 1e4 * *heat.heatTransfer * *heat.temperatureRise;
  EXPECT_NEAR(carried, *heat.coreLoss + 3.5, 1e-9);
  EXPECT_DOUBLE_EQ(*heat.windingTemperature, 25 + *heat.temperatureRise);
  EXPECT_TRUE(engine::RiseAtMost(heat, *heat.temperatureRise));
  EXPECT_FALSE(engine::RiseAtMost(heat, *heat.temperatureRise - 0.01));
}

// The copper's temperature and the balance solved together, against the
// same iteration by hand (python3: ΔT bisected from S·h(ΔT)·ΔT = P_c +
// P20·(235 + T)/255 and T = ambient + ΔT repeated until it stands): on
// Ш20/40-20, 0.85 stacking, 1.25 T at 50 Hz, a coil 5 mm thick, S =
// 2(80·70 + 80·50 + 70·50)/100 = 262 cm², P_c = 0.97212375 W.
TEST(WorkingTemperatureTest, BalanceAndCopperSolvedTogether) {
  engine::HeatInputs in;
  in.core = engine::CatalogueCore(34);
  in.stackingFactor = 0.85;
  in.Bm = 1.25;
  in.frequency = 50;
  in.outputPower = 24;
  in.coilBuildUp = 5;
  in.copperLoss = 1e6;  // not read: the copper's own loss comes from its 20 °C figure
  EXPECT_FALSE(engine::WorkingWindingTemperature(in, 2.5).has_value()) << "no steel data, no balance";
  in.steel = engine::SteelData{{1.3, 1.5, 50}};
  const struct {
    const char* name;
    double copperLoss20, ambient;  // W, °C
    double temperature;            // °C, by hand
  } cases[] = {
      {"ordinary", 2.5, 25, 37.678332536547515},
      {"cold air", 2.5, -40, -25.900419627219556},
      // Far above 75 °C: the copper loses nearly three times its 20 °C figure.
      {"large load", 200, 25, 474.78113405691965},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    in.ambient = c.ambient;
    const std::optional<double> temperature = engine::WorkingWindingTemperature(in, c.copperLoss20);
    ASSERT_TRUE(temperature.has_value());
    EXPECT_NEAR(*temperature, c.temperature, 1e-3);
    // The balance at that temperature gives that temperature back.
    in.copperLoss = engine::CopperResistanceAt(c.copperLoss20, *temperature);
    EXPECT_NEAR(c.ambient + *engine::ComputeHeat(in).temperatureRise, *temperature, 1e-3);
  }
  // A tiny load on a core of no loss stays at the air's temperature.
  in.ambient = 25;
  in.Bm = 0;
  EXPECT_DOUBLE_EQ(*engine::WorkingWindingTemperature(in, 0), 25);
  const double tiny = *engine::WorkingWindingTemperature(in, 1e-6);
  EXPECT_GT(tiny, 25);
  EXPECT_LT(tiny, 25 + 1e-3);
}

// R_T = R20 · (235 + T) / 255: 75 °C gives 310/255 of the 20 °C figure.
TEST(WorkingTemperatureTest, CopperResistanceByTemperature) {
  EXPECT_DOUBLE_EQ(engine::CopperResistanceAt(2.55, 20), 2.55);
  EXPECT_DOUBLE_EQ(engine::CopperResistanceAt(2.55, 75), 3.10);
  EXPECT_DOUBLE_EQ(engine::CopperResistanceAt(2.55, -235), 0);
}

}  // namespace
