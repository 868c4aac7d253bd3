// A trace of seeded random sessions, for proving that a change of the code
// leaves every screen as it was: at every key read it writes the seed, the
// read's number and a hash of the whole screen (characters and colours) with
// the cursor; at a run's end the hash of every file the run left. Run it on
// two trees and compare the files; they must be byte-identical.
//
//   make trace TRACE_FILE=/tmp/trace.txt TRACE_SEEDS=2000
//
// It is a program of its own, outside the tests; without VITKOMER_TRACE_FILE
// (which make trace sets) it writes nothing and is skipped.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "app/program.h"
#include "console/console.h"
#include "engine/cp866.h"
#include "support/harness.h"

namespace {

constexpr int kKeysPerRun = 600;

std::uint64_t Fnv(std::uint64_t hash, std::uint8_t byte) {
  return (hash ^ byte) * 1099511628211ull;
}

std::uint64_t ScreenHash(const console::Screen& screen) {
  std::uint64_t hash = 14695981039346656037ull;
  for (int row = 1; row <= console::kRows; ++row)
    for (int column = 1; column <= console::kColumns; ++column) {
      const console::Cell& cell = screen.At(column, row);
      hash = Fnv(Fnv(Fnv(hash, cell.ch), cell.fg), cell.bg);
    }
  hash = Fnv(Fnv(hash, static_cast<std::uint8_t>(screen.CursorColumn())),
             static_cast<std::uint8_t>(screen.CursorRow()));
  return Fnv(Fnv(hash, screen.Foreground()), screen.Background());
}

// Key codes as the screens read them, weighted so that sessions get through
// the menus and prompts to the results, the placement check and the report.
class TracedKeys : public console::KeySource {
 public:
  TracedKeys(std::uint32_t seed, std::FILE* out) : random_(seed), seed_(seed), out_(out) {}

  std::uint8_t ReadKey(const console::Screen& screen) override {
    std::fprintf(out_, "%u %d %016llx %d,%d\n", seed_, reads_,
                 static_cast<unsigned long long>(ScreenHash(screen)), screen.CursorColumn(),
                 screen.CursorRow());
    if (pending_ >= 0) {
      const auto code = static_cast<std::uint8_t>(pending_);
      pending_ = -1;
      return code;
    }
    if (++reads_ > kKeysPerRun) throw harness::ScriptEnded{};
    // A yes-or-no question gets an answer often, mostly yes, so that runs go
    // on to the placement check and the report.
    if (Asks(screen) && Pick(2) == 0) return Pick(4) == 0 ? 'n' : 'y';
    const int kind = Pick(1000);
    if (kind < 280) return static_cast<std::uint8_t>('0' + Pick(10));
    if (kind < 560) return console::kKeyEnter;
    if (kind < 563) return console::kKeyEsc;
    if (kind < 620) return '.';
    if (kind < 720) {
      constexpr std::uint8_t kAnswers[] = {'y', 'Y', 'n', 'N', 0x8D, 0xAD, 0x92, 0xE2};
      return kAnswers[Pick(8)];
    }
    if (kind < 850) {
      constexpr std::uint8_t kScans[] = {
          console::kScanUp,   console::kScanDown, console::kScanDown, console::kScanPgUp,
          console::kScanPgDn, console::kScanLeft, console::kScanRight, console::kScanHome,
          console::kScanEnd,  console::kScanDel,  console::kScanIns,  console::kScanF1,
          console::kScanF2};
      pending_ = kScans[Pick(static_cast<int>(std::size(kScans)))];
      return console::kKeyExtended;
    }
    if (kind < 900) return console::kKeyBackspace;
    if (kind < 950) return static_cast<std::uint8_t>(128 + Pick(128));
    return static_cast<std::uint8_t>(Pick(128));
  }

 private:
  static bool Asks(const console::Screen& screen) {
    std::string text;
    for (int row = 1; row <= console::kRows; ++row)
      for (int column = 1; column <= console::kColumns; ++column)
        text += static_cast<char>(screen.At(column, row).ch);
    return text.find("(Y-Да/N-Нет)"_cp) != std::string::npos;
  }

  int Pick(int n) { return static_cast<int>(random_() % static_cast<std::uint32_t>(n)); }

  std::mt19937 random_;
  std::uint32_t seed_;
  std::FILE* out_;
  int reads_ = 0;
  int pending_ = -1;
};

std::uint64_t FileHash(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::uint64_t hash = 14695981039346656037ull;
  for (auto it = std::istreambuf_iterator<char>(in); it != std::istreambuf_iterator<char>(); ++it)
    hash = Fnv(hash, static_cast<std::uint8_t>(*it));
  return hash;
}

class SessionTrace : public harness::ScreenTest {};

TEST_F(SessionTrace, RecordsEveryKeyRead) {
  const char* file = std::getenv("VITKOMER_TRACE_FILE");
  if (file == nullptr) GTEST_SKIP() << "VITKOMER_TRACE_FILE names no trace file";
  const char* seedsText = std::getenv("VITKOMER_TRACE_SEEDS");
  const int seeds = seedsText != nullptr && std::atoi(seedsText) > 0 ? std::atoi(seedsText) : 100;
  std::FILE* out = std::fopen(file, "w");
  ASSERT_NE(out, nullptr) << file;

  const auto repository = std::filesystem::current_path();
  std::string pattern = (std::filesystem::temp_directory_path() / "vitkomer-trace-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const std::filesystem::path work = pattern;
  for (int seed = 1; seed <= seeds; ++seed) {
    ScreenTest::SetUp();
    exitCode = -1;
    std::filesystem::current_path(work);
    TracedKeys input(static_cast<std::uint32_t>(seed), out);
    console::AttachKeySource(&input);
    const harness::Outcome outcome = Run([] { RunProgram(); });
    console::AttachKeySource(&keys);
    std::filesystem::current_path(repository);
    std::fprintf(out, "%d end %d %d\n", seed, static_cast<int>(outcome), exitCode);
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(work)) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const auto& path : files)
      std::fprintf(out, "%d file %s %016llx\n", seed, path.filename().string().c_str(),
                   static_cast<unsigned long long>(FileHash(path)));
    for (const auto& path : files) std::filesystem::remove(path);
  }
  std::filesystem::remove_all(work);
  ASSERT_EQ(std::fclose(out), 0);
}

}  // namespace
