// Whole program runs fed random terminal input: raw bytes, as reads of the
// terminal give them, through the key decoder into the screens. Each run
// takes its reads, a fixed number at most, and their silences from its own
// seed and no clock, so a failing run comes back the same. A run must not
// crash or show undefined behaviour (the tests run under the sanitizers),
// show "nan" or "inf" on the screen or in a report, draw without waiting,
// stop reading keys, end with an exit code other than 0, write outside its
// working directory or leave a temporary file behind.
//
// VITKOMER_RANDOM_RUNS sets the runs per seed (make soak runs a million keys
// and more).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/program.h"
#include "screens/design/design_state.h"
#include "console/console.h"
#include "engine/cp866.h"
#include "console/key_decoder.h"
#include "support/harness.h"

namespace {

constexpr int kReadsPerRun = 3000;
constexpr int kDefaultRunsPerSeed = 40;
// A screen waits for a key within moments; this long without one is a hang.
constexpr auto kHangLimit = std::chrono::seconds(10);

int RunsPerSeed() {
  const char* text = std::getenv("VITKOMER_RANDOM_RUNS");
  const int runs = text != nullptr ? std::atoi(text) : 0;
  return runs > 0 ? runs : kDefaultRunsPerSeed;
}

struct RunawayOutput {};

long writesSinceKey = 0;
void CountWrite() {
  // A screen draws a few hundred pieces at most between two keys.
  if (++writesSinceKey > 200000) throw RunawayOutput{};
}

// What the terminals send for the keys of the program, and for some keys it
// has no use for. Down and PgDn twice: the menus need them most.
constexpr std::string_view kSequences[] = {
    "\x1b[A", "\x1bOA", "\x1b[B", "\x1bOB", "\x1b[B", "\x1b[1;5B", "\x1b[C", "\x1bOC", "\x1b[D",
    "\x1bOD", "\x1b[a", "\x1b[H", "\x1bOH", "\x1b[1~", "\x1b[7~", "\x1b[F", "\x1b[4~", "\x1b[8$",
    "\x1b[2~", "\x1b[3~", "\x1b[3;2~", "\x1b[5~", "\x1b[5^", "\x1b[6~", "\x1b[6~", "\x1b[6;5~",
    "\x1bOP", "\x1b[[A", "\x1b[11~", "\x1b[1;2P", "\x1bOQ", "\x1bOR", "\x1bOS", "\x1b[15~",
    "\x1b[17~", "\x1b[18~", "\x1b[19~", "\x1b[20~", "\x1b[21~", "\x1b[[E", "\x1bOM", "\x1b\x1b[D",
    "\x1b[23~", "\x1b[24;5~", "\x1b[E", "\x1b[200~", "\x1b[<0;10;5M", "\x1b[13;5u", "\x1b[I",
};

// Reads of a terminal that a user types on, pastes into or whose line
// garbles the bytes, each followed by a silence; decoded as the terminal
// layer decodes them.
class RandomInput : public console::KeySource {
 public:
  RandomInput(std::uint32_t seed, std::atomic<long long>& lastRead)
      : random_(seed), lastRead_(lastRead) {}

  std::uint8_t ReadKey(const console::Screen& screen) override {
    CheckScreen(screen);
    writesSinceKey = 0;
    lastRead_ = Now();
    while (codes_.empty()) {
      if (reads_ == kReadsPerRun) throw harness::ScriptEnded{};
      ++reads_;
      std::vector<std::uint8_t> codes;
      decoder_.Feed(NextRead(), codes);
      decoder_.Elapse(Silence(), codes);
      codes_.insert(codes_.end(), codes.begin(), codes.end());
    }
    const std::uint8_t code = codes_.front();
    codes_.pop_front();
    return code;
  }

  static long long Now() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }

  int reads() const { return reads_; }
  std::string problem;

 private:
  int Pick(int n) { return static_cast<int>(random_() % static_cast<std::uint32_t>(n)); }

  // Mostly the pause between two keystrokes; sometimes so short that the
  // next read joins a lone ESC as Alt, or a cut sequence goes on.
  int Silence() {
    if (escWaits_) {
      escWaits_ = false;
      return console::KeyDecoder::kEscWaitMs + Pick(100);
    }
    return Pick(5) == 0 ? Pick(console::KeyDecoder::kEscWaitMs) : console::KeyDecoder::kEscWaitMs + Pick(200);
  }

  std::string NextRead() {
    if (Pick(1000) == 0) return Paste();
    // A yes-or-no question gets an answer often, so that runs go on to the
    // placement check and the report.
    if (screenText_.find("(Y-Да/N-Нет)"_cpv) != std::string::npos && Pick(2) == 0) return Answer();
    return OneKey();
  }

  std::string Answer() {
    constexpr std::string_view kAnswers[] = {"y", "Y", "n", "N", "Н", "н", "Т", "т"};
    return std::string(kAnswers[Pick(std::size(kAnswers))]);
  }

  // Pasted text: many characters and line ends in one read.
  std::string Paste() {
    std::string paste;
    const int length = 64 + Pick(1024);
    while (static_cast<int>(paste.size()) < length) {
      const int kind = Pick(10);
      if (kind < 5) {
        paste += static_cast<char>('0' + Pick(10));
      } else if (kind < 6) {
        paste += Pick(2) == 0 ? "\r" : "\r\n";
      } else if (kind < 8) {
        paste += cp866::ToUtf8(std::string(1, static_cast<char>(128 + Pick(112))));
      } else {
        paste += static_cast<char>(0x20 + Pick(0x5F));
      }
    }
    return paste;
  }

  // The bytes of one key, weighted so that runs get through the menus and
  // prompts into the later stages often.
  std::string OneKey() {
    const int kind = Pick(1000);
    if (kind < 250) return std::string(1, static_cast<char>('0' + Pick(10)));
    if (kind < 500) return "\r";
    if (kind < 520) return Pick(2) == 0 ? "\n" : "\x1bOM";
    if (kind < 532) {
      escWaits_ = true;  // the Esc key
      return "\x1b";
    }
    if (kind < 557) return ".";
    if (kind < 617) return Answer();
    if (kind < 727) return std::string(kSequences[Pick(std::size(kSequences))]);
    if (kind < 747) {
      // The start of a sequence, cut off.
      const std::string_view sequence = kSequences[Pick(std::size(kSequences))];
      return std::string(sequence.substr(0, 1 + Pick(static_cast<int>(sequence.size()) - 1)));
    }
    if (kind < 767) return std::string("\x1b") + static_cast<char>(0x20 + Pick(0x5F));  // Alt
    if (kind < 827) return Pick(2) == 0 ? "\x7f" : "\x08";
    if (kind < 887) return cp866::ToUtf8(std::string(1, static_cast<char>(128 + Pick(128))));
    if (kind < 907) {
      // Bytes that are no UTF-8: cut, overlong or stray.
      std::string bytes;
      for (int i = 1 + Pick(4); i > 0; --i) bytes += static_cast<char>(0x80 + Pick(0x80));
      return bytes;
    }
    if (kind < 927) return std::string(1, static_cast<char>(Pick(0x20)));  // NUL and control bytes
    if (kind < 957) return std::string(1, static_cast<char>(0x20 + Pick(0x5F)));
    return std::string(1, static_cast<char>(Pick(256)));
  }

  void CheckScreen(const console::Screen& screen) {
    std::size_t at = 0;
    for (int row = 1; row <= console::kRows; ++row)
      for (int column = 1; column <= console::kColumns; ++column)
        screenText_[at++] = static_cast<char>(screen.At(column, row).ch);
    for (const char* bad : {"nan", "inf", "NAN", "INF"})
      if (problem.empty() && screenText_.find(bad) != std::string::npos)
        problem = std::string("the screen shows ") + bad;
  }

  std::mt19937 random_;
  std::atomic<long long>& lastRead_;
  console::KeyDecoder decoder_;
  std::deque<std::uint8_t> codes_;
  int reads_ = 0;
  bool escWaits_ = false;
  std::string screenText_ = std::string(console::kColumns * console::kRows, ' ');
};

// Ends the test process with the seed when the program stops reading keys
// without drawing: no check inside the run could see it.
class HangWatch {
 public:
  HangWatch() : thread_([this] { Watch(); }) {}
  ~HangWatch() {
    done_ = true;
    thread_.join();
  }
  void Begin(std::uint32_t seed) {
    seed_ = seed;
    lastRead = RandomInput::Now();
    active_ = true;
  }
  void End() { active_ = false; }

  std::atomic<long long> lastRead{0};

 private:
  void Watch() {
    const long long limit = std::chrono::duration_cast<std::chrono::milliseconds>(kHangLimit).count();
    while (!done_) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      if (active_ && RandomInput::Now() - lastRead > limit) {
        std::fprintf(stderr, "FAILED: the program read no key for %lld s in the run of seed %u\n",
                     limit / 1000, seed_.load());
        std::fflush(stderr);
        std::_Exit(1);
      }
    }
  }

  std::atomic<bool> done_{false};
  std::atomic<bool> active_{false};
  std::atomic<std::uint32_t> seed_{0};
  std::thread thread_;
};

// Report names are typed letters, digits, "." and "_" (CP866 128..239 for the
// Cyrillic letters); anything else in the working directory, such as the
// temporary file of a write, was left behind.
bool CouldBeReportName(const std::string& fileSystemName) {
  const std::string name = cp866::FromUtf8(fileSystemName);
  if (name.empty() || cp866::ToUtf8(name) != fileSystemName) return false;
  for (const char c : name) {
    const auto code = static_cast<std::uint8_t>(c);
    const bool ok = (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z') ||
                    (code >= 'a' && code <= 'z') || code == '.' || code == '_' ||
                    (code >= 128 && code <= 239);
    if (!ok) return false;
  }
  return true;
}

std::string ReadWhole(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class RandomKeysTest : public harness::ScreenTest,
                       public ::testing::WithParamInterface<std::uint32_t> {};

TEST_P(RandomKeysTest, ProgramSurvivesRandomInput) {
  const auto repository = std::filesystem::current_path();
  // Each run works in outside/work: anything that appears in outside beside
  // work was written outside the working directory.
  std::string pattern = (std::filesystem::temp_directory_path() / "vitkomer-random-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const std::filesystem::path outside = pattern;
  const std::filesystem::path work = outside / "work";
  HangWatch watch;
  const int runsPerSeed = RunsPerSeed();
  int runs = 0, designed = 0, placed = 0, saved = 0;
  long long reads = 0;
  for (int i = 0; i < runsPerSeed; ++i) {
    const std::uint32_t seed = GetParam() + 7919u * static_cast<std::uint32_t>(i);
    SCOPED_TRACE("seed " + std::to_string(seed));
    ScreenTest::SetUp();  // a fresh program: screen, design state, menus
    console::SetWriteObserver(CountWrite);
    exitCode = -1;
    std::filesystem::create_directory(work);
    std::filesystem::current_path(work);

    RandomInput input(seed, watch.lastRead);
    console::AttachKeySource(&input);
    watch.Begin(seed);
    bool runaway = false;
    harness::Outcome outcome = harness::Outcome::Returned;
    try {
      outcome = Run([] { RunProgram(); });
    } catch (const RunawayOutput&) {
      runaway = true;
    } catch (const std::exception& error) {
      ADD_FAILURE() << "the program failed: " << error.what();
    }
    watch.End();
    console::AttachKeySource(&keys);
    std::filesystem::current_path(repository);

    EXPECT_FALSE(runaway) << "the program drew without waiting for a key";
    EXPECT_EQ(input.problem, "");
    if (!runaway) {
      EXPECT_NE(outcome, harness::Outcome::Returned) << "the program returned instead of ending";
      if (outcome == harness::Outcome::ProgramEnded) {
        EXPECT_EQ(exitCode, 0) << "the program ended with a wrong code";
      }
    }
    bool reported = false;
    for (const auto& entry : std::filesystem::directory_iterator(work)) {
      const std::string name = entry.path().filename().string();
      if (!entry.is_regular_file() || !CouldBeReportName(name)) {
        ADD_FAILURE() << "left behind in the working directory: " << name;
        continue;
      }
      reported = true;
      const std::string report = ReadWhole(entry.path());
      for (const char* bad : {"nan", "inf", "NAN", "INF"})
        EXPECT_EQ(report.find(bad), std::string::npos) << "the report " << name << " shows " << bad;
    }
    std::filesystem::remove_all(work);
    EXPECT_TRUE(std::filesystem::is_empty(outside)) << "a file was written outside the working directory";

    ++runs;
    reads += input.reads();
    if (designState.turns[1] != 0) ++designed;
    if (designState.placementChecked) ++placed;
    if (reported) ++saved;
    if (HasFailure()) break;
  }
  console::SetWriteObserver(nullptr);
  std::filesystem::remove_all(outside);
  std::printf("%d runs, %lld reads: %d reached the results, %d the placement check, %d saved a report\n",
              runs, reads, designed, placed, saved);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomKeysTest, ::testing::Values(1u, 2u, 3u, 4u, 5u));

}  // namespace
