// Whole program runs fed random keys: no crash, no undefined behaviour (the
// tests run under the sanitizers), no "nan" or "inf" on the screen, no file
// outside the working directory, and no loop that draws without waiting.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>

#include <cstdio>
#include <cstdlib>

#include "app/program.h"
#include "app/design_state.h"
#include "console/console.h"
#include "support/harness.h"

namespace {

constexpr std::uint8_t kScans[] = {59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 71, 72, 73, 75, 77, 79, 80, 81, 82, 83};

struct RunawayOutput {};

long writesSinceKey = 0;
void CountWrite() {
  // A screen draws a few hundred pieces at most between two keys.
  if (++writesSinceKey > 200000) throw RunawayOutput{};
}

// Random keys, weighted so that a run gets through the menus and prompts
// into the later stages often.
class RandomKeys : public console::KeySource {
 public:
  RandomKeys(std::uint32_t seed, int count) : random_(seed), left_(count) {}

  std::uint8_t ReadKey(const console::Screen& screen) override {
    CheckScreen(screen);
    writesSinceKey = 0;
    if (pendingScan_ != 0) {
      const std::uint8_t scan = pendingScan_;
      pendingScan_ = 0;
      return scan;
    }
    if (left_-- <= 0) throw harness::ScriptEnded{};
    const int kind = Pick(100);
    if (kind < 30) return static_cast<std::uint8_t>('0' + Pick(10));
    if (kind < 50) return console::kKeyEnter;
    if (kind < 53) return console::kKeyEsc;
    if (kind < 56) return '.';
    if (kind < 62) {
      const std::uint8_t answers[] = {'y', 'Y', 'n', 'N', 141, 173, 146, 226};
      return answers[Pick(8)];
    }
    if (kind < 74) {
      pendingScan_ = kScans[Pick(sizeof kScans)];
      return 0;
    }
    if (kind < 77) return 0;  // a stray zero: the next code is read as a scan code
    if (kind < 82) return console::kKeyBackspace;
    if (kind < 90) return static_cast<std::uint8_t>(128 + Pick(128));  // Cyrillic and graphics
    return static_cast<std::uint8_t>(1 + Pick(127));
  }


  std::string problem;

 private:
  int Pick(int n) { return static_cast<int>(random_() % static_cast<std::uint32_t>(n)); }

  void CheckScreen(const console::Screen& screen) {
    std::string text;
    for (int row = 1; row <= console::kRows; ++row)
      for (int column = 1; column <= console::kColumns; ++column)
        text += static_cast<char>(screen.At(column, row).ch);
    for (const char* bad : {"nan", "inf", "NAN", "INF"})
      if (problem.empty() && text.find(bad) != std::string::npos)
        problem = std::string("the screen shows ") + bad;
  }

  std::mt19937 random_;
  int left_;
  std::uint8_t pendingScan_ = 0;
};

class RandomKeysTest : public harness::ScreenTest,
                       public ::testing::WithParamInterface<std::uint32_t> {};

TEST_P(RandomKeysTest, ProgramSurvivesRandomKeys) {
  const auto repository = std::filesystem::current_path();
  // Each run works in outside/work: anything that appears in outside beside
  // work was written outside the working directory.
  std::string pattern = (std::filesystem::temp_directory_path() / "vitkomer-random-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const std::filesystem::path outside = pattern;
  const auto budget = std::chrono::seconds(4);
  const auto start = std::chrono::steady_clock::now();
  int runs = 0, designed = 0, placed = 0;
  for (std::uint32_t seed = GetParam(); std::chrono::steady_clock::now() - start < budget; seed += 7919) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    ScreenTest::SetUp();  // a fresh program: screen, design state, menus
    console::SetWriteObserver(CountWrite);
    std::filesystem::create_directory(outside / "work");
    std::filesystem::current_path(outside / "work");

    RandomKeys random(seed, 3000);
    console::AttachKeySource(&random);
    bool runaway = false;
    try {
      Run([] { RunProgram(); });
    } catch (const RunawayOutput&) {
      runaway = true;
    }
    console::AttachKeySource(&keys);
    std::filesystem::current_path(repository);
    std::filesystem::remove_all(outside / "work");

    EXPECT_FALSE(runaway) << "the program drew without waiting for a key";
    EXPECT_EQ(random.problem, "");
    EXPECT_TRUE(std::filesystem::is_empty(outside)) << "a file was written outside the working directory";
    ++runs;
    if (designState.turns[1] != 0) ++designed;
    if (designState.placementChecked) ++placed;
    if (HasFailure()) break;
  }
  console::SetWriteObserver(nullptr);
  std::filesystem::remove_all(outside);
  std::printf("%d runs, %d reached the results, %d the placement check\n", runs, designed, placed);
  EXPECT_GT(runs, 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomKeysTest, ::testing::Values(1u, 2u, 3u, 4u, 5u));

}  // namespace
