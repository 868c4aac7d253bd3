// The largest load every smaller load passes, for pass functions that change
// in steps: the first failure counts, never a passing island beyond it.
#include "engine/load_search.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

using namespace engine;

// A pass function in steps: between two steps the loads pass up to a limit
// of their own. A step belongs to the interval below it unless stepsUp says
// that it starts the one above (as a limit that changes at "P >= 50" does).
struct Stepped {
  std::vector<double> steps;   // ascending; the last interval runs on for ever
  std::vector<double> limits;  // one per interval, steps.size() + 1 of them
  bool stepsUp = false;

  bool operator()(double x) const {
    std::size_t interval = 0;
    while (interval < steps.size() &&
           (stepsUp ? x >= steps[interval] : x > steps[interval]))
      ++interval;
    return x <= limits[interval];
  }
};

constexpr double kTolerance = 1e-4;

// The continuous answer for a limit that passes or fails: the largest x in
// the range such that passes(t) holds for every t in (0, x]. A failure
// counts wherever it lies, so every one is taken as too large.
double LargestPassingLoad(const std::function<bool(double)>& passes, std::span<const double> steps,
                          const LoadRange& range = {}) {
  return FindPassingLoads([&passes](double x) { return passes(x) ? LoadVerdict::Passes : LoadVerdict::TooLarge; },
                          steps, range)
      .continuous;
}

// The answer lies at most one tolerance below the expected load and passes.
void ExpectAnswer(double found, double expected, const std::function<bool(double)>& passes) {
  EXPECT_LE(found, expected);
  EXPECT_GE(found, expected * (1 - kTolerance));
  if (found > 0) {
    EXPECT_TRUE(passes(found));
  }
}

TEST(LoadSearchTest, FirstFailureOfHandMadeSteps) {
  struct Case {
    const char* name;
    Stepped passes;
    double expected;
  };
  const Case cases[] = {
      {"no steps", {{}, {3.7}}, 3.7},
      // Fails from 1.5 to 2, passes again on the whole of (2, 3]: an island.
      {"island beyond the first failure", {{1, 2, 3}, {10, 1.5, 10, 3.5}}, 1.5},
      // The interval below the step fails near its end, the one above holds
      // up to 5: a core that fails just below a band edge and passes above.
      {"fails just below a step", {{2}, {1.8, 5}}, 1.8},
      {"fails just above a step", {{2}, {10, 1}}, 2},
      {"fails from a step that starts the interval above", {{2}, {10, 1}, true}, 2},
      {"fails from the far end of the last interval", {{1, 2}, {10, 10, 7.25}}, 7.25},
      // The interval between the two steps, a hundred-millionth wide, fails.
      {"a narrow interval that fails", {{1, 1 + 1e-8}, {10, 0, 10}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectAnswer(LargestPassingLoad(c.passes, c.passes.steps), c.expected, c.passes);
  }
}

// A limit that eases as the load grows, as a drop does when a thicker wire
// makes the copper's share fall faster than the load rises: above the step
// the loads fail first and pass again further on.
TEST(LoadSearchTest, AnIntervalThatFailsAtItsStart) {
  const auto passes = [](double x) { return x <= 2 || x >= 2.5; };
  const std::vector<double> steps{2};
  ExpectAnswer(LargestPassingLoad(passes, steps), 2, passes);
}

TEST(LoadSearchTest, AStepThatAloneFails) {
  const auto passes = [](double x) { return x != 2; };
  const std::vector<double> steps{2};
  ExpectAnswer(LargestPassingLoad(passes, steps), 2, passes);
}

TEST(LoadSearchTest, EndsOfTheRange) {
  const std::vector<double> steps{1, 2};
  const LoadRange range{1e-6, 1000, kTolerance};
  EXPECT_EQ(LargestPassingLoad([](double) { return false; }, steps, range), 0);
  // Fails only below the smallest load tried: taken as failing at every load.
  EXPECT_EQ(LargestPassingLoad([](double x) { return x > 1e-5; }, steps, range), 0);
  EXPECT_EQ(LargestPassingLoad([](double) { return true; }, steps, range), 1000);
  // Steps outside the range, repeated and unsorted change nothing.
  const Stepped passes{{1, 2, 3}, {10, 1.5, 10, 3.5}};
  const std::vector<double> untidy{3, 5000, 1, 2, 1, -4, 0};
  ExpectAnswer(LargestPassingLoad(passes, untidy, range), 1.5, passes);
}

// Steps are worked out in floating point, a few roundings off the load where
// the pass function really changes: either side of it gives the same answer.
TEST(LoadSearchTest, StepsOffByRounding) {
  const Stepped passes{{1, 2, 3}, {10, 10, 0, 10}};
  for (const double off : {-1e-12, 1e-12}) {
    SCOPED_TRACE(off);
    const std::vector<double> steps{1 * (1 + off), 2 * (1 + off), 3 * (1 + off)};
    ExpectAnswer(LargestPassingLoad(passes, steps), 2, passes);
  }
}

// Random step functions against a scan of every thousandth. Steps lie on
// quarters and limits on hundredths, so no failing stretch slips between two
// points of the scan.
TEST(LoadSearchTest, AgreesWithAScanOfRandomSteps) {
  std::mt19937 random(19);
  constexpr double kScanStep = 1e-3;
  for (int trial = 0; trial < 200; ++trial) {
    Stepped passes;
    passes.stepsUp = trial % 2 == 1;
    std::uniform_int_distribution<int> gap(1, 8);
    double step = 0;
    for (int k = 0; k < 12; ++k) passes.steps.push_back(step += 0.25 * gap(random));
    double from = 0;
    for (std::size_t k = 0; k <= passes.steps.size(); ++k) {
      const double to = k < passes.steps.size() ? passes.steps[k] : from + 5;
      // Most intervals pass whole; the others fail from a hundredth inside.
      const int hundredths = static_cast<int>(std::lround((to - from) * 100));
      std::uniform_int_distribution<int> limit(0, hundredths * 3);
      // The last interval always fails somewhere, so that the scan ends.
      const bool last = k == passes.steps.size();
      const int at = last ? limit(random) % hundredths : limit(random);
      passes.limits.push_back(at < hundredths ? from + at / 100.0 : 1e9);
      from = to;
    }
    double scanned = 0;
    for (long i = 1; scanned == 0; ++i) {
      const double x = static_cast<double>(i) * kScanStep;
      if (!passes(x)) scanned = x;
    }
    SCOPED_TRACE(trial);
    const double found = LargestPassingLoad(passes, passes.steps, {1e-6, 1e4, kTolerance});
    EXPECT_LT(found, scanned);
    EXPECT_GT(found, (scanned - kScanStep) * (1 - kTolerance));
    if (found > 0) {
      EXPECT_TRUE(passes(found));
    }
  }
}

}  // namespace
