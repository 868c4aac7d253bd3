// A whole design session on the virtual screen, from the title screen to the
// saved report.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/program.h"
#include "app/program_state.h"
#include "bench/session_keys.h"
#include "console/console.h"
#include "base/text_file.h"
#include "screens/ui/frame.h"

namespace {

// Ends a replay: ReplayKeys throws it when the program asks for one key more than the list holds,
// and WholeSession catches it as the normal way out of RunProgram.
struct KeysUsedUp {};

class ReplayKeys : public console::KeySource {
 public:
  explicit ReplayKeys(const std::vector<std::uint8_t>& keys) : keys_(keys) {}
  std::uint8_t ReadKey(const console::Screen&) override {
    if (next_ == keys_.size()) throw KeysUsedUp{};
    return keys_[next_++];
  }
  std::size_t used() const { return next_; }

 private:
  // Only a reference, so the vector must outlive the replay; WholeSession builds it once, before
  // the timed loop.
  const std::vector<std::uint8_t>& keys_;
  std::size_t next_ = 0;
};

void WholeSession(benchmark::State& state) {
  const auto keys = SessionKeys();
  char pattern[] = "/tmp/vitkomer-bench-XXXXXX";
  if (mkdtemp(pattern) == nullptr) {
    state.SkipWithError("no temporary directory");
    return;
  }
  const auto previous = std::filesystem::current_path();
  // The report is looked for under a relative name below, so the session has to run inside the
  // temporary directory.
  std::filesystem::current_path(pattern);
  bool complete = true;
  for (auto _ : state) {
    ResetProgramState();
    ReplayKeys replay(keys);
    console::AttachKeySource(&replay);
    try {
      RunProgram();
    } catch (const KeysUsedUp&) {
    } catch (const ProgramEnd&) {
      complete = false;
    }
    // Keys left over mean that the program stopped before the session was through.
    if (replay.used() != keys.size()) complete = false;
    state.PauseTiming();
    // Removal is check and reset in one: it returns false when no report was saved, and it frees
    // the name for the next pass.
    if (!std::filesystem::remove("ravol1.txt")) complete = false;
    state.ResumeTiming();
  }
  // The last replay went out of scope with its pass, so its address must not stay attached.
  console::AttachKeySource(nullptr);
  std::filesystem::current_path(previous);
  std::filesystem::remove_all(pattern);
  if (!complete) state.SkipWithError("the session did not run to the saved report");
}

// The share of the session that is the report reaching the disk: a file of
// the same size written, synced and put in place under a free name.
void ReportWrite(benchmark::State& state) {
  char pattern[] = "/tmp/vitkomer-bench-XXXXXX";
  if (mkdtemp(pattern) == nullptr) {
    state.SkipWithError("no temporary directory");
    return;
  }
  const std::string name = std::string(pattern) + "/ravol1.txt";
  const std::string line(72, 'x');
  for (auto _ : state) {
    // Refuse needs a free name, and from the second pass on the previous report is still there.
    std::filesystem::remove(name);
    base::TextFileWriter writer;
    writer.Create(name, base::IfExists::Refuse);
    for (int i = 0; i < 11; ++i) {
      writer.Write(line);
      writer.EndLine();
    }
    if (!writer.Close()) state.SkipWithError("the report could not be written");
  }
  std::filesystem::remove_all(pattern);
}

}  // namespace

BENCHMARK(WholeSession)->Unit(benchmark::kMicrosecond);
BENCHMARK(ReportWrite)->Unit(benchmark::kMicrosecond);
