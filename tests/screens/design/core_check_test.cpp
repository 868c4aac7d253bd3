// Whether a core passes, which fault screen a failing one gets, and what the
// key read on that screen does.
#include <gtest/gtest.h>

#include <string>

#include "screens/design/design_state.h"
#include "engine/cp866.h"
#include "screens/design/core_check.h"
#include "screens/design/sizing.h"
#include "support/harness.h"

namespace {

using harness::Outcome;

class CoreCheckTest : public harness::ScreenTest {
 protected:
  void WindowCore(double y, double y1, double b, double h, double required) {
    DesignState& s = designState;
    s.isCustomCore = true;
    s.coreShape = 1;
    s.y = y;
    s.y1 = y1;
    s.b = b;
    s.h = h;
    s.requiredCoreProduct = required;
    ReadCoreGeometry();
  }
  void RingCore(double d, double D, double b, double required) {
    DesignState& s = designState;
    s.isCustomCore = true;
    s.coreShape = kRingShape;
    s.d = d;
    s.D = D;
    s.b = b;
    s.requiredCoreProduct = required;
    ReadCoreGeometry();
  }
};

TEST_F(CoreCheckTest, VerdictsAndTheirMessages) {
  struct Case {
    const char* what;
    bool ring;
    double a, b, c, e;  // y, y1, b, h or d, D, b
    double required;
    const char* message;  // the start of row 2 from column 5; empty: the core passes
  };
  const char* windowProduct = "НЕДОСТАТОЧНЫЕ РАЗМЕРЫ СЕРДЕЧНИКА: y*y1*b*h =";
  const char* proportion = "НЕКОРРЕКТНЫЕ РАЗМЕРЫ СЕРДЕЧНИКА: y1/y =";
  const char* ringProduct = "НЕДОСТАТОЧНЫЕ РАЗМЕРЫ СЕРДЕЧНИКА: (D-d)*d*d*b/3 =";
  const char* diameter = "НЕКОРРЕКТНЫЕ РАЗМЕРЫ СЕРДЕЧНИКА: D-d =";
  const char* noCrossSection = "НЕКОРРЕКТНЫЕ РАЗМЕРЫ СЕРДЕЧНИКА: (D-d)*b/2 =";
  const Case cases[] = {
      {"window product equal to the required", false, 10, 10, 10, 10, 1.0, ""},
      {"window product just short", false, 10, 10, 10, 10, 1.000001, windowProduct},
      {"stack ratio 3", false, 10, 30, 20, 50, 1.0, ""},
      {"stack ratio 3.01", false, 10, 30.1, 20, 50, 1.0, proportion},
      {"stack ratio 3 of decimals stored a hair above it", false, 2.8, 8.4, 20, 50, 0.01, ""},
      {"stack ratio just above 3 in typed decimals", false, 3333.3, 10000, 20, 50, 0.01, proportion},
      {"too small and out of proportion", false, 10, 40, 1, 1, 1.0, proportion},
      {"nothing required", false, 12, 16, 12, 30, 0, ""},
      {"ring product equal to the required", true, 10, 40, 10, 0, 1.0, ""},
      {"ring product just short", true, 10, 40, 10, 0, 1.000001, ringProduct},
      {"ring D = d with power drawn", true, 20, 20, 10, 0, 0.01, noCrossSection},
      {"ring D = d, nothing drawn: no cross-section", true, 20, 20, 10, 0, 0, noCrossSection},
      {"ring D < d", true, 20, 18, 10, 0, 0.01, diameter},
      {"ring D < d, nothing drawn", true, 20, 18, 10, 0, 0, diameter},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    if (c.ring) {
      RingCore(c.a, c.b, c.c, c.required);
    } else {
      WindowCore(c.a, c.b, c.c, c.e, c.required);
    }
    const std::string message = c.message;
    // The verdict alone draws nothing and reads no key.
    EXPECT_EQ(CorePasses(), message.empty());
    EXPECT_EQ(RowTrimmed(2), "");
    // A passing core must read no key: with none scripted a read would end
    // the run.
    if (!message.empty()) Press({harness::Enter});
    bool passed = false;
    ASSERT_EQ(Run([&] { passed = CheckCoreAdequacy(); }), Outcome::Returned);
    EXPECT_EQ(passed, message.empty());
    if (message.empty()) {
      EXPECT_EQ(RowTrimmed(2), "");
    } else {
      EXPECT_EQ(Text(5, 2, static_cast<int>(cp866::FromUtf8(message).size())), message);
      EXPECT_EQ(designState.lastKey, console::kKeyEnter);
    }
  }
}

// Nothing drawn from a ring with D = d: the screen says it has no
// cross-section instead of "0.00 >= 0.00".
TEST_F(CoreCheckTest, CoreWithoutCrossSectionIsToldSo) {
  RingCore(20, 20, 10, 0);
  Press({harness::Enter});
  bool passed = true;
  ASSERT_EQ(Run([&] { passed = CheckCoreAdequacy(); }), Outcome::Returned);
  EXPECT_FALSE(passed);
  EXPECT_EQ(Text(5, 3, 24), "У сердечника нет сечения");
  EXPECT_EQ(Row(2).find(">="), std::string::npos);
}

TEST_F(CoreCheckTest, EscOnTheFaultScreenEndsTheProgramAtOnce) {
  WindowCore(12, 16, 12, 30, 14.2531);
  Press({harness::Esc});
  EXPECT_EQ(Run([] { CheckCoreAdequacy(); }), Outcome::ProgramEnded);
  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(designState.lastKey, console::kKeyEsc);
  // No exit confirmation in between: the screen is simply cleared.
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(RowTrimmed(row), "") << "row " << row;
  EXPECT_EQ(CellAt(1, 1).bg, console::kBlack);
}

TEST_F(CoreCheckTest, AnyOtherKeyHandsTheRejectionBack) {
  struct Case {
    const char* what;
    harness::Keys key;
    std::uint8_t lastKey;
    std::size_t left;  // codes still waiting afterwards
  };
  const Case cases[] = {
      {"Enter", harness::Enter, console::kKeyEnter, 0},
      {"a letter", harness::Type("н"), 173, 0},
      {"an extended key", harness::Down, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    RingCore(20, 18, 10, 0.5);
    Press({c.key});
    bool passed = true;
    ASSERT_EQ(Run([&] { passed = CheckCoreAdequacy(); }), Outcome::Returned);
    EXPECT_FALSE(passed);
    EXPECT_EQ(designState.lastKey, c.lastKey);
    EXPECT_EQ(keys.Left(), c.left);
  }
}

}  // namespace
