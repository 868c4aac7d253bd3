// A whole design session on the virtual screen, from the title screen to the
// saved report, and the share of it that is the report reaching the disk.
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/program.h"
#include "app/program_state.h"
#include "bench/session_keys.h"
#include "console/console.h"
#include "screens/ui/frame.h"

namespace {

using Clock = std::chrono::steady_clock;

// The report's write inside the session, clocked by the calls that open and
// close it: from the creation of its temporary file to the return of the
// last sync (the directory's, once the file is in place).
struct ReportClock {
  bool armed = false;
  Clock::time_point created;
  Clock::time_point synced;
} reportClock;

template <typename Function>
Function* Real(const char* name) {
  return reinterpret_cast<Function*>(::dlsym(RTLD_NEXT, name));
}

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
  std::filesystem::current_path(pattern);
  bool complete = true;
  double reportUs = 0;
  for (auto _ : state) {
    ResetProgramState();
    ReplayKeys replay(keys);
    console::AttachKeySource(&replay);
    reportClock = ReportClock{true, {}, {}};
    try {
      RunProgram();
    } catch (const KeysUsedUp&) {
    } catch (const ProgramEnd&) {
      complete = false;
    }
    reportClock.armed = false;
    if (replay.used() != keys.size()) complete = false;
    if (reportClock.created == Clock::time_point{} || reportClock.synced < reportClock.created) complete = false;
    else reportUs += std::chrono::duration<double, std::micro>(reportClock.synced - reportClock.created).count();
    state.PauseTiming();
    if (!std::filesystem::remove("ravol1.txt")) complete = false;
    state.ResumeTiming();
  }
  state.counters["report_us"] = benchmark::Counter(reportUs, benchmark::Counter::kAvgIterations);
  console::AttachKeySource(nullptr);
  std::filesystem::current_path(previous);
  std::filesystem::remove_all(pattern);
  if (!complete) state.SkipWithError("the session did not run to the saved report");
}

}  // namespace

BENCHMARK(WholeSession)->Unit(benchmark::kMicrosecond);

// The definitions in the bench take the place of the C library's for every
// caller in it; each passes on to the C library's own.
extern "C" int mkstemp(char* pattern) {
  static auto* const real = Real<int(char*)>("mkstemp");
  if (reportClock.armed && reportClock.created == Clock::time_point{}) reportClock.created = Clock::now();
  return real(pattern);
}

extern "C" int fsync(int fd) {
  static auto* const real = Real<int(int)>("fsync");
  const int result = real(fd);
  if (reportClock.armed) reportClock.synced = Clock::now();
  return result;
}
