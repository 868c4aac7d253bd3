// Runs the benchmarks, then prints every figure beside its aim.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/terminal_bench.h"

namespace {

class Collector : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred) {
        failed = true;
      } else if (run.benchmark_name() == "WholeSession") {
        sessionUs = run.GetAdjustedRealTime();
      } else if (run.benchmark_name() == "ReportWrite") {
        reportUs = run.GetAdjustedRealTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  double sessionUs = -1;
  double reportUs = -1;
  bool failed = false;
};

template <typename T>
T Median(std::vector<T> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void Line(const char* what, double value, const char* unit, double aim) {
  std::printf("  %-46s %10.2f %-5s aim < %g %s  %s\n", what, value, unit, aim, unit,
              value >= 0 && value < aim ? "met" : "MISSED");
}

}  // namespace

int main(int argc, char** argv) {
  std::string binary = "build/bench/vitkomer";
  std::vector<char*> args;
  for (int i = 0; i < argc; ++i) {
    const std::string a = argv[i];
    if (a.rfind("--binary=", 0) == 0) binary = a.substr(9);
    else args.push_back(argv[i]);
  }
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  Collector collector;
  benchmark::RunSpecifiedBenchmarks(&collector);

  const std::string directory = std::filesystem::temp_directory_path() / "vitkomer-bench-pty";
  std::filesystem::create_directories(directory);
  std::vector<TerminalFigures> runs;
  for (int i = 0; i < 7; ++i) {
    TerminalFigures f;
    if (MeasureTerminal(std::filesystem::absolute(binary).string(), directory, f)) runs.push_back(f);
  }
  std::filesystem::remove_all(directory);

  std::printf("\nFigures (median of %zu runs in an 80x25 pseudo-terminal, TERM=xterm-256color):\n", runs.size());
  Line("whole design session on the virtual screen", collector.sessionUs / 1000.0, "ms", 1);
  std::printf("    of which writing and syncing the report file: %.2f ms\n", collector.reportUs / 1000.0);
  if (runs.empty()) {
    std::printf("  the binary %s could not be measured in a pseudo-terminal\n", binary.c_str());
    return 1;
  }
  auto pick = [&runs](auto field) {
    std::vector<double> v;
    for (const auto& r : runs) v.push_back(static_cast<double>(field(r)));
    return Median(v);
  };
  Line("first frame", pick([](const TerminalFigures& r) { return r.firstFrameBytes; }) / 1024.0, "KB", 4);
  Line("one Down arrow in the shape menu", pick([](const TerminalFigures& r) { return r.downBytes; }), "bytes", 120);
  Line("one digit typed into a prompt", pick([](const TerminalFigures& r) { return r.digitBytes; }), "bytes", 40);
  Line("exec to the first complete frame", pick([](const TerminalFigures& r) { return r.firstFrameMs; }), "ms", 4);
  Line("Esc to the exit confirmation on the screen",
       pick([](const TerminalFigures& r) { return r.escToConfirmationMs; }), "ms", 50);
  Line("peak resident memory", pick([](const TerminalFigures& r) { return r.peakRssKb; }) / 1024.0, "MB", 3);
  return collector.failed ? 1 : 0;
}
