// The copper figures of every winding on hand-worked windings, and the
// table the command line prints of them.
#include "engine/winding_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "cli/winding_table.h"
#include "engine/catalogue.h"
#include "engine/cp866.h"
#include "engine/placement.h"
#include "support/case_a.h"
#include "support/winding_figures.h"

namespace {

using engine::kLaminatedShape;
using engine::kRingShape;

using harness::Winding;

// Placement inputs as the placement check takes them.
struct Placement {
  double bobbin;
  std::vector<double> realWires;
  double layer, insulation;
};

struct Core {
  double shape;
  double y, y1, b, h;  // window cores
  double d, D;         // ring cores, b is the ring height
};

// A computed design as the sizing leaves it; with placement inputs, also the
// build-ups the placement check computes from them.
engine::WindingDataInputs Design(const Core& core, const std::vector<Winding>& windings,
                                 const std::optional<Placement>& placement = std::nullopt) {
  engine::WindingDataInputs inputs;
  inputs.core.shape = static_cast<engine::ShapeCode>(core.shape);
  inputs.core.custom = true;
  inputs.core.customType = "Ш"_cp;
  inputs.core.y = core.y;
  inputs.core.y1 = core.y1;
  inputs.core.b = core.b;
  inputs.core.h = core.h;
  inputs.core.d = core.d;
  inputs.core.D = core.D;
  for (const Winding& w : windings)
    inputs.windings.push_back({w.voltage, w.current, w.turns, w.wireDiameter});
  if (!placement) return inputs;
  engine::PlacementInputs fill{core.h, core.b, placement->bobbin, placement->layer,
                               placement->insulation, {}, placement->realWires};
  for (const Winding& w : windings) fill.turns.push_back(w.turns);
  engine::PlacedWindings placed;
  placed.bobbinThickness = placement->bobbin;
  for (const engine::WindingFill& w : engine::ComputeWindowFill(fill).windings)
    placed.buildUp.push_back(w.buildUp);
  // The real diameters given: the wires to buy lie within them.
  placed.realWireDiameters = placement->realWires;
  inputs.placement = placed;
  return inputs;
}

struct Case {
  const char* name;
  Core core;
  std::vector<Winding> windings;
  std::optional<Placement> placement;
  bool estimated;
  harness::DesignFigures expected;
};

// Within a part in 10^5 of the hand-worked value, or 1e-9 absolute near zero.
void ExpectClose(const std::string& what, double actual, double expected) {
  EXPECT_NEAR(actual, expected, std::max(std::abs(expected) * 1e-5, 1e-9)) << what;
}

const Core kSh20x40{kLaminatedShape, 20, 40, 20, 50, 0, 0};
const std::vector<Winding>& kCaseA = harness::kCaseAWindings;

// The figures are worked by hand in support/winding_figures.h.
const Case kCases[] = {
    {"window core, start values", kSh20x40, kCaseA, std::nullopt, false,
     harness::kCaseAStartFigures},
    {"window core, placement inputs", kSh20x40, kCaseA, Placement{1.5, {0.18, 0.75}, 0.05, 0.3},
     false, harness::kCaseAPlacedFigures},
    {"ring core",
     Core{kRingShape, 0, 0, 80, 0, 80, 128},
     {{220, 0.12, 319.0928, 0.16388}, {12, 2, 17.4051, 0.66905}},
     std::nullopt,
     true,
     harness::kRing80x128Figures},
    {"winding above 2.5 mm",
     Core{kLaminatedShape, 32, 64, 32, 80, 0, 0},
     {{220, 1.2, 286.4583, 0.875294}, {24, 5, 31.25, 1.786676}, {12, 10, 15.625, 2.526757}},
     std::nullopt,
     false,
     harness::kSh32x64Figures},
    // Case F: 12 V 0 A, so no primary current either; a third winding of
    // 0 V has no turns and no voltage to drop a share of. Wires 0.02, 0.02
    // -> 0.045 (0.055, 0.061), 0.461323 -> 0.475 (0.519, 0.541).
    //   delta = 1008.333/(46/0.0793)*0.161 + 0.5 = 0.779863; 55/(46/0.0793)*0.161
    //   + 0.5 = 0.515265; 0 turns: 0.5
    //   MLT1 = 128 + pi*0.779863 = 130.450011, L1 = 1008*0.130450011 = 131.493611
    //   A = 0.00159043; R20_1 = 0.017241*131.493611/0.00159043 = 1425.450682
    //   No primary current: U0 = 220*55/1008 = 12.003968 at full load too;
    //   220/1008 = 0.218254 V a turn: 12/0.218254 = 54.98 -> 55; the turns
    //   give more than 12 V, (12 - 12.003968)/12 = -0.033069 %. The 0 V
    //   winding needs 0 turns.
    {"zero-current secondary",
     kSh20x40,
     {{220, 0, 1008.333, 0.02}, {12, 0, 55, 0.02}, {0, 1, 0, 0.461323}},
     std::nullopt,
     false,
     {{{0.045, 0.055, 0.061, 130.450011, 131.493611, 1425.450682, 1732.900829, 1.859180, 0,
        std::nullopt, std::nullopt, std::nullopt, std::nullopt},
       {0.045, 0.055, 0.061, 134.518776, 7.398533, 80.203467, 97.502253, 0.104607, 0, 12.003968,
        12.003968, -0.033069, 55},
       {0.475, 0.519, 0.541, 137.708326, 0, 0, 0, 0, 0, 0, 0, std::nullopt, 0}},
      1.963787,
      0}},
};

std::vector<std::string> Utf8(const std::vector<std::string>& lines) {
  std::vector<std::string> result;
  for (const std::string& line : lines) result.push_back(cp866::ToUtf8(line));
  return result;
}

TEST(WindingDataTest, HandWorkedWindings) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::optional<engine::WindingData> data =
        engine::ComputeWindingData(Design(c.core, c.windings, c.placement));
    ASSERT_TRUE(data);
    EXPECT_EQ(data->meanTurnEstimated, c.estimated);
    ASSERT_EQ(data->windings.size(), c.expected.windings.size());
    for (std::size_t k = 0; k < c.expected.windings.size(); ++k) {
      const engine::WindingFigures& w = data->windings[k];
      const harness::WindingFigures& e = c.expected.windings[k];
      const std::string n = "winding " + std::to_string(k + 1) + " ";
      if (!e.standardWire) {
        EXPECT_FALSE(w.standardWire) << n;
        EXPECT_EQ(w.conductorDiameter, c.windings[k].wireDiameter) << n;
      } else {
        ASSERT_TRUE(w.standardWire) << n;
        EXPECT_EQ(w.standardWire->nominal, *e.standardWire) << n;
        EXPECT_EQ(w.standardWire->grade1Max, e.grade1) << n;
        EXPECT_EQ(w.standardWire->grade2Max, e.grade2) << n;
        EXPECT_EQ(w.conductorDiameter, *e.standardWire) << n;
      }
      ExpectClose(n + "mean turn", w.meanTurn, e.meanTurn);
      ExpectClose(n + "length", w.length, e.length);
      ExpectClose(n + "R20", w.resistance20, e.r20);
      ExpectClose(n + "R75", w.resistance75, e.r75);
      ExpectClose(n + "mass", w.copperMass, e.mass);
      ExpectClose(n + "loss", w.copperLoss, e.loss);
      ASSERT_EQ(w.noLoadVoltage.has_value(), e.noLoad.has_value()) << n;
      if (e.noLoad) ExpectClose(n + "no load", *w.noLoadVoltage, *e.noLoad);
      ASSERT_EQ(w.fullLoadVoltage.has_value(), e.fullLoad.has_value()) << n;
      if (e.fullLoad) ExpectClose(n + "full load", *w.fullLoadVoltage, *e.fullLoad);
      ASSERT_EQ(w.dropPercent.has_value(), e.drop.has_value()) << n;
      // To 1e-5 of a point: a drop near 0 is the difference of two voltages.
      if (e.drop) {
        EXPECT_NEAR(*w.dropPercent, *e.drop, 1e-5) << n << "drop";
      }
      // Regulation: (U0 - U_full) / U_full, of the voltages worked above.
      ASSERT_EQ(w.regulationPercent.has_value(), e.fullLoad && *e.fullLoad > 0) << n;
      if (w.regulationPercent)
        ExpectClose(n + "regulation", *w.regulationPercent, (*e.noLoad - *e.fullLoad) / *e.fullLoad * 100);
      EXPECT_EQ(w.fullLoadTurns, e.fullLoadTurns) << n;
      EXPECT_FALSE(w.collapses) << n;
    }
    ExpectClose("mass total", data->copperMassTotal, c.expected.massTotal);
    ExpectClose("loss total", data->copperLossTotal, c.expected.lossTotal);
  }
}

// Without a placement check the turns lie on the build-ups of the placement
// prompts' first offers, each winding wound of its standard wire's grade 2
// overall diameter: the same figures as a placement check run on them.
TEST(WindingDataTest, WithoutAPlacementTheFirstOffersAreAssumed) {
  const std::optional<engine::WindingData> assumed = engine::ComputeWindingData(Design(kSh20x40, kCaseA));
  const std::optional<engine::WindingData> placed = engine::ComputeWindingData(
      Design(kSh20x40, kCaseA, Placement{1.0, {0.205, 0.789}, 0.1, 0.5}));
  ASSERT_TRUE(assumed && placed);
  for (std::size_t k = 0; k < kCaseA.size(); ++k)
    EXPECT_EQ(assumed->windings[k].meanTurn, placed->windings[k].meanTurn) << k;
  const std::optional<engine::WindingData> thicker = engine::ComputeWindingData(
      Design(kSh20x40, kCaseA, Placement{2.0, {0.205, 0.789}, 0.1, 0.5}));
  ASSERT_TRUE(thicker);
  EXPECT_GT(thicker->windings[0].meanTurn, assumed->windings[0].meanTurn);
}

// The start bobbin of 1 mm with its clearances of 1 mm takes 4 mm of the
// window height.
TEST(WindingDataTest, WindowTooLowForTheStartBobbin) {
  const std::optional<engine::WindingData> none =
      engine::ComputeWindingData(Design({kLaminatedShape, 20, 40, 20, 4, 0, 0}, kCaseA));
  EXPECT_FALSE(none);
  EXPECT_EQ(Utf8(WindingTableLines({24, 4.4}, none)),
            (std::vector<std::string>{
                "Данные обмоток (первая оценка, потери при 75°C)",
                "Мощность вторичных обмоток 24.00 ВА, витков на вольт 4.400.",
                "Данные обмоток не рассчитать: окно ниже, чем нужно каркасу 1 мм с зазорами."}));
  EXPECT_TRUE(engine::ComputeWindingData(Design({kLaminatedShape, 20, 40, 20, 4.01, 0, 0}, kCaseA)));
}

// A primary shown with 0 turns gives no turns ratio, so no secondary has a
// voltage under load to give.
TEST(WindingDataTest, PrimaryOfNoWholeTurns) {
  const std::optional<engine::WindingData> data =
      engine::ComputeWindingData(Design(kSh20x40, {{0.01, 0.5, 0.44, 0.5}, {12, 2, 52.8, 0.66905}}));
  ASSERT_TRUE(data);
  EXPECT_EQ(data->windings[0].length, 0);
  EXPECT_FALSE(data->windings[1].fullLoadVoltage);
  EXPECT_FALSE(data->windings[1].dropPercent);
  EXPECT_GT(data->windings[1].copperLoss, 0);
}

// Case A's secondary needs 61 turns for full load (worked above); the
// windings of case F under load, whose primary alone drops more than its
// voltage, reach it with none.
TEST(WindingDataTest, WoundForFullLoad) {
  const std::optional<engine::WindingData> data = engine::ComputeWindingData(Design(kSh20x40, kCaseA));
  ASSERT_TRUE(data);
  const auto rewound = engine::WoundForFullLoad(Design(kSh20x40, kCaseA).windings, *data);
  ASSERT_TRUE(rewound);
  EXPECT_EQ((*rewound)[0].turns, 968);
  EXPECT_EQ((*rewound)[1].turns, 61);
  EXPECT_EQ((*rewound)[1].wireDiameter, kCaseA[1].wireDiameter);

  const engine::WindingDataInputs collapsing = Design(kSh20x40, {{220, 1, 1008.333, 0.02}, {12, 0.5, 55, 0.02}});
  const std::optional<engine::WindingData> collapsed = engine::ComputeWindingData(collapsing);
  ASSERT_TRUE(collapsed);
  EXPECT_FALSE(engine::WoundForFullLoad(collapsing.windings, *collapsed));
}

// The rounds of the turns for full load, each round's turns given by a
// rule of the turns wound: the fixed point, a rule that never settles, and
// one whose turns are lost once the winding is wound longer.
TEST(SettleFullLoadTurnsTest, RoundsUntilTheTurnsStand) {
  const std::vector<engine::ComputedWinding> windings{{220, 0.1, 1000, 0.2}, {12, 1, 55, 0.5}, {6, 1, 28, 0.5}};
  const auto dataWith = [](std::optional<double> second, std::optional<double> third) {
    engine::WindingData data;
    data.windings.resize(3);
    for (engine::WindingFigures& w : data.windings) w.noLoadVoltage = 1;
    data.windings[0].noLoadVoltage.reset();
    data.windings[1].fullLoadTurns = second;
    data.windings[2].fullLoadTurns = third;
    return data;
  };
  const engine::WindingData own = dataWith(60, 30);
  const struct {
    const char* name;
    // The next round's turns of a secondary wound with n, beside the other wound with m.
    std::optional<double> (*rule)(double n, double m);
    engine::FullLoadTurnsState state;
    int rounds;  // of the rules that do not settle
  } cases[] = {
      {"settles", [](double n, double m) -> std::optional<double> { return std::ceil(30 + n / 2 + m / 10); },
       engine::FullLoadTurnsState::Settled, 0},
      {"swings", [](double n, double) -> std::optional<double> { return std::fmod(n, 2) == 0 ? n + 1 : n - 1; },
       engine::FullLoadTurnsState::Unsettled, engine::kMostFullLoadRounds},
      {"lost", [](double n, double) -> std::optional<double> { return n < 100 ? std::optional(n + 30) : std::nullopt; },
       engine::FullLoadTurnsState::Unreachable, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int rounds = 0;
    const engine::SettledFullLoadTurns settled =
        engine::SettleFullLoadTurns(windings, own, [&](const std::vector<engine::ComputedWinding>& wound) {
          ++rounds;
          EXPECT_EQ(wound[0].turns, 1000);  // the primary as designed
          EXPECT_EQ(wound[1].wireDiameter, 0.5);
          return std::optional(dataWith(c.rule(wound[1].turns, wound[2].turns), c.rule(wound[2].turns, wound[1].turns)));
        });
    EXPECT_EQ(settled.state, c.state);
    if (c.state == engine::FullLoadTurnsState::Settled) {
      // The rule's fixed point by hand: n = ceil(30 + n/2 + m/10) both ways.
      double n = 60, m = 30;
      int byHand = 0;
      for (;;) {
        const double nextN = std::ceil(30 + n / 2 + m / 10), nextM = std::ceil(30 + m / 2 + n / 10);
        ++byHand;
        if (nextN == n && nextM == m) break;
        n = nextN;
        m = nextM;
      }
      EXPECT_EQ(rounds, byHand);
      EXPECT_EQ(settled.turns[1], n);
      EXPECT_EQ(settled.turns[2], m);
      ASSERT_EQ(settled.wound.size(), 3u);
      EXPECT_EQ(settled.wound[1].turns, n);
      EXPECT_TRUE(settled.woundData);
    } else {
      EXPECT_EQ(rounds, c.rounds);
    }
    if (c.state == engine::FullLoadTurnsState::Unsettled) {
      for (const std::optional<double>& t : settled.turns) EXPECT_FALSE(t);
    }
    if (c.state == engine::FullLoadTurnsState::Unreachable) {
      // 60 → 90 → 120, which gives none; the other 30 → 60 → 90 → 120.
      EXPECT_FALSE(settled.turns[1]);
      EXPECT_EQ(settled.turns[2], 120);
    }
    engine::WindingData taken = own;
    engine::TakeFullLoadTurns(taken, settled);
    EXPECT_EQ(taken.fullLoadTurnsUnsettled, c.state == engine::FullLoadTurnsState::Unsettled);
    EXPECT_EQ(taken.windings[1].fullLoadTurns, settled.turns[1]);
  }
  // Turns that none of the secondaries has from the start are not wound at all.
  int rounds = 0;
  const engine::SettledFullLoadTurns none = engine::SettleFullLoadTurns(
      windings, dataWith(60, std::nullopt), [&](const std::vector<engine::ComputedWinding>&) {
        ++rounds;
        return std::optional<engine::WindingData>();
      });
  EXPECT_EQ(none.state, engine::FullLoadTurnsState::Unreachable);
  EXPECT_EQ(rounds, 0);
  EXPECT_EQ(none.turns[1], 60);
}

// A table whose turns for full load did not settle says so, and has no
// "нет!" nor its note.
TEST(WindingTableTest, TurnsForFullLoadThatDidNotSettle) {
  std::optional<engine::WindingData> data = engine::ComputeWindingData(Design(kSh20x40, kCaseA));
  ASSERT_TRUE(data);
  data->windings[1].fullLoadTurns.reset();
  data->fullLoadTurnsUnsettled = true;
  const std::vector<std::string> lines = WindingTableLines({24, 4.4}, data);
  const std::string all = [&] {
    std::string text;
    for (const std::string& line : lines) text += cp866::ToUtf8(line) + "\n";
    return text;
  }();
  EXPECT_NE(all.find("нет~\n"), std::string::npos) << all;
  EXPECT_NE(all.find("~ Витки для полной нагрузки не устанавливаются: за 50 пересчетов они все еще меняются.\n"),
            std::string::npos)
      << all;
  EXPECT_EQ(all.find("нет!"), std::string::npos) << all;
  EXPECT_EQ(all.find("никакое число витков"), std::string::npos) << all;
}

TEST(WindingTableTest, RowsTotalsAndNotes) {
  // Figures of the hand-worked case, rounded as the columns show them.
  EXPECT_EQ(Utf8(WindingTableLines({240, 1.302083}, engine::ComputeWindingData(Design(kCases[3].core, kCases[3].windings)))),
            (std::vector<std::string>{
                "Данные обмоток (первая оценка, потери при 75°C)",
                "Мощность вторичных обмоток 240.00 ВА, витков на вольт 1.302.",
                "Обм. Провод В изол.  Виток Длина  R 20°C  R 75°C  Медь Потери U нагр. Спад Витки",
                "         мм      мм     мм     м      Ом      Ом     г     Вт       В    % нагр.",
                "   1  0.900   0.989  218.2  62.4   1.691   2.056 352.9   2.96",
                "   2  1.800   1.909  244.3   7.6   0.051   0.062 171.3   1.56   23.27  3.1    32",
                "   3   нет*       -  259.5   4.2   0.014   0.017 185.1   1.74   12.00  0.0    17",
                "      Всего                                      709.3   6.25",
                "* Нет провода толще 2.5 мм: расчет по расчетному диаметру.",
            }));
  const std::vector<std::string> ring =
      Utf8(WindingTableLines({24, 1.450422}, engine::ComputeWindingData(Design(kCases[2].core, kCases[2].windings))));
  ASSERT_EQ(ring.size(), 8u);
  EXPECT_EQ(ring[3], "         мм      мм    мм*     м      Ом      Ом     г     Вт       В    % нагр.");
  EXPECT_EQ(ring[4], "   1  0.170   0.205  208.0  66.4  50.400  61.270  13.4   0.88");
  EXPECT_EQ(ring[5], "   2  0.710   0.789  208.0   3.5   0.154   0.187  12.4   0.75   10.96  8.7    19");
  EXPECT_EQ(ring[7], "* Виток на кольце - оценка: средний виток по голому кольцу, (D - d) + 2b.");
}

// A value wider than its column pushes it right, one blank after the value
// before it, and every column of the row keeps a blank before it.
TEST(WindingTableTest, ColumnsStaySeparatedWhateverTheValue) {
  // Ш12/16-12 with 12 V 0.1 A: 4201 primary turns of 0.045 mm wire,
  // 302.7 m of it, 3281.311 and 3989.045 Ω, which fill their columns.
  const std::vector<Winding> thin{{220, 0.006, 4201.3889, 0.0357}, {12, 0.1, 229.1667, 0.1459}};
  const std::vector<std::string> lines = Utf8(WindingTableLines(
      {1.2, 19.097}, engine::ComputeWindingData(Design({kLaminatedShape, 12, 16, 12, 30, 0, 0}, thin))));
  ASSERT_GE(lines.size(), 6u);
  EXPECT_EQ(lines[4], "   1  0.045   0.061   72.1 302.7 3281.311 3989.045 4.3   0.14");

  // A secondary that gives no voltage at full load: the mark, no turns that
  // would do, and the note. The windings of case F with 1 A and 0.5 A:
  // U0 = 220*55/1008 = 12.003968; dU = 0.5*97.502253 + 1*1732.900829*55/1008
  // = 48.751127 + 94.553616 = 143.304743: -131.30 V, (12 + 131.30)/12 =
  // 1194.2 %; the primary
  // alone drops 1732.9 V of its 220 V.
  const std::vector<std::string> collapsed = Utf8(WindingTableLines(
      {6, 4.582}, engine::ComputeWindingData(Design(kSh20x40, {{220, 1, 1008.333, 0.02}, {12, 0.5, 55, 0.02}}))));
  ASSERT_EQ(collapsed.size(), 9u);
  EXPECT_EQ(collapsed[5],
            "   2  0.045   0.061  134.5   7.4  80.203  97.502   0.1  24.38 -131.30! 1194.2 нет!");
  EXPECT_EQ(collapsed[7], "! Под нагрузкой напряжения нет, и никакое число витков его не даст:");
  EXPECT_EQ(collapsed[8], "  сопротивление обмоток слишком велико для этого сердечника.");
}

}  // namespace
