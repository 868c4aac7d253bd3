// Runs the benchmarks, then measures the program beside dialog on the same
// pseudo-terminal setup, round by round, and prints every figure for both
// with their ratio and the aim.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bench/terminal_bench.h"

namespace {

// Picks the figures of the WholeSession benchmark out of the results as they pass on to the
// console. main reads its fields after the run to print the session's time and to choose the exit
// code.
class Collector : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      // A run with an error sets no time, so sessionUs stays at -1 unless another run of that
      // benchmark succeeds.
      if (run.error_occurred) {
        failed = true;
      } else if (run.benchmark_name() == "WholeSession") {
        // The adjusted time is in the unit the benchmark was registered with. main divides it by
        // 1000 to get milliseconds, so that unit has to be microseconds.
        sessionUs = run.GetAdjustedRealTime();
        if (const auto report = run.counters.find("report_us"); report != run.counters.end())
          reportUs = report->second.value;
      }
    }
    // The base class does the printing; without this call the results would not appear.
    ConsoleReporter::ReportRuns(runs);
  }
  double sessionUs = -1;
  double reportUs = -1;
  bool failed = false;
};

// Each round runs all four peers once, so 7 rounds make 28 runs.
constexpr int kRounds = 7;

// The runs of one program; failed runs are kept to be reported.
struct Peer {
  const char* name;
  // Called once a round. The result goes to good when its failure text is empty, otherwise that
  // text goes to failures, so the two sizes add up to the rounds.
  std::function<TerminalFigures()> run;
  std::vector<TerminalFigures> good;
  std::vector<std::string> failures;
};

using Field = std::function<double(const TerminalFigures&)>;

// The least over the good runs of a figure they took, as a busy moment of a
// shared machine only ever adds to one; NaN when none did.
double Least(const Peer& peer, const Field& field) {
  std::vector<double> values;
  for (const TerminalFigures& f : peer.good) {
    const double v = field(f);
    // A negative figure means the run did not take it. Runs giving 12, -1 and 9 yield 9, where
    // keeping the -1 would make it the least.
    if (v >= 0) values.push_back(v);
  }
  // min_element on an empty list returns its end, which must not be read.
  if (values.empty()) return NAN;
  return *std::min_element(values.begin(), values.end());
}

// Bytes sent for each cell changed: 30 bytes for 12 cells make 2.5. With no cell changed it gives
// -1, which avoids a division by zero and makes Least pass over the run.
double PerCell(const StepBytes& step) {
  return step.changedCells > 0 ? static_cast<double>(step.bytes) / step.changedCells : -1;
}

// The same for the line-drawing cells alone, and for every other cell.
double PerLineCell(const StepBytes& step) {
  return step.lineCells > 0 ? static_cast<double>(step.lineBytes) / step.lineCells : -1;
}
double PerOtherCell(const StepBytes& step) {
  // What is left after taking out the line-drawing part: 2000 bytes for 600 cells, of which 900
  // bytes for 300 line cells, leave 1100 bytes for 300 cells, about 3.67 each.
  const int cells = step.changedCells - step.lineCells;
  return cells > 0 ? static_cast<double>(step.bytes - step.lineBytes) / cells : -1;
}

// One figure for both; an aim is a ratio the program's figure must stay
// below (or at, when `atMost`).
void Compare(const char* what, const char* unit, double ours, double theirs, double aim = NAN,
             bool atMost = false) {
  // Below 1 the program does better. A figure missing on either side is NaN and makes the ratio
  // NaN as well.
  const double ratio = ours / theirs;
  std::printf("  %-44s %9.2f %9.2f %-5s %7.3f", what, ours, theirs, unit, ratio);
  // A NaN aim, the default, marks a line shown for information, without a verdict.
  if (!std::isnan(aim)) {
    // A missing ratio counts as missed. With an aim of 0.1, 5 ms against 50 ms is met only because
    // that line sets atMost; the strict test would refuse an equal ratio.
    const bool met = !std::isnan(ratio) && (atMost ? ratio <= aim : ratio < aim);
    std::printf("   aim %s %g  %s", atMost ? "<=" : "<", aim, met ? "met" : "MISSED");
  }
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  std::string binary = "build/bench/vitkomer";
  std::vector<char*> args;
  for (int i = 0; i < argc; ++i) {
    const std::string a = argv[i];
    // The bench's own option is kept from the benchmark library, which gets all other arguments,
    // the program's name first. 9 is the length of "--binary=".
    if (a.rfind("--binary=", 0) == 0) binary = a.substr(9);
    else args.push_back(argv[i]);
  }
  // Initialize takes the count by pointer and lowers it as it removes the options it knows, so it
  // needs a variable of its own.
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  Collector collector;
  benchmark::RunSpecifiedBenchmarks(&collector);

  const std::string directory = std::filesystem::temp_directory_path() / "vitkomer-bench-pty";
  std::filesystem::create_directories(directory);
  const std::string program = std::filesystem::absolute(binary).string();
  // The lambdas hold program and directory by reference, so both must live until the last round is
  // over. The two empty lists are good and failures.
  Peer ours{"vitkomer", [&] { return MeasureProgram(program, directory); }, {}, {}};
  Peer menu{"dialog --menu", [&] { return MeasureDialogMenu(directory, ""); }, {}, {}};
  Peer menuFastEsc{"dialog --menu, ESCDELAY=25", [&] { return MeasureDialogMenu(directory, "25"); }, {}, {}};
  Peer inputbox{"dialog --inputbox", [&] { return MeasureDialogInputbox(directory); }, {}, {}};
  // Pointers, so that the rounds fill the very peers the comparison reads later.
  std::vector<Peer*> peers{&ours, &menu, &menuFastEsc, &inputbox};
  // Round by round, so that a slow moment of the machine falls on all alike.
  for (int round = 0; round < kRounds; ++round) {
    for (Peer* peer : peers) {
      TerminalFigures f = peer->run();
      if (f.failure.empty()) peer->good.push_back(f);
      else peer->failures.push_back("round " + std::to_string(round + 1) + ": " + f.failure);
    }
  }
  // Only after the last round, since the peers are handed this directory in every one.
  std::filesystem::remove_all(directory);

  // A session that was never measured still has -1, fails the test for >= 0 and is reported as
  // missed.
  std::printf("\nWhole design session on the virtual screen: %.3f ms (aim < 1 ms: %s)\n",
              collector.sessionUs / 1000.0, collector.sessionUs >= 0 && collector.sessionUs < 1000 ? "met" : "MISSED");
  std::printf("  of which writing and syncing the report file: %.3f ms\n", collector.reportUs / 1000.0);
  std::printf("  (clocked inside the session, from its temporary file's creation to the last sync)\n");

  std::printf("\nIn an 80x25 pseudo-terminal, TERM=xterm-256color, LC_ALL=C.UTF-8; least of %d rounds,\n"
              "each running the program and every dialog peer in turn:\n", kRounds);
  for (const Peer* peer : peers) {
    std::printf("  %-28s %zu of %d runs good\n", peer->name, peer->good.size(), kRounds);
    for (const std::string& failure : peer->failures) std::printf("    failed, %s\n", failure.c_str());
  }
  std::printf("\n  %-44s %9s %9s %-5s %7s\n", "", "vitkomer", "dialog", "", "ratio");
  // What each line compares: the figure, and which dialog run it is taken from.
  struct Line {
    const char* what;
    const char* unit;
    // A reference to the peer, whose runs are complete by now; Least goes through them when the
    // line is printed.
    const Peer& peer;
    Field field;
    double aim = NAN;
    bool atMost = false;
  };
  // These helpers turn a step of the figures (first frame, Down, digit) into a Field. They capture
  // the member pointer by value, because the returned lambda outlives the call.
  const auto bytes = [](StepBytes TerminalFigures::*step) {
    return [step](const TerminalFigures& f) { return static_cast<double>((f.*step).bytes); };
  };
  const auto cells = [](StepBytes TerminalFigures::*step) {
    return [step](const TerminalFigures& f) { return static_cast<double>((f.*step).changedCells); };
  };
  const auto perCell = [](StepBytes TerminalFigures::*step, double (*per)(const StepBytes&)) {
    return [step, per](const TerminalFigures& f) { return per(f.*step); };
  };
  const auto lineCells = [](const TerminalFigures& f) { return static_cast<double>(f.firstFrame.lineCells); };
  const auto escMs = [](const TerminalFigures& f) { return f.escToAnswerMs; };
  // An aim of 1 asks for less than dialog's figure. The digit lines are set against the inputbox,
  // the others against a menu run.
  const Line lines[] = {
      {"peak resident memory by the first frame", "MB", menu,
       [](const TerminalFigures& f) { return f.peakRssKb < 0 ? -1 : f.peakRssKb / 1024.0; }, 1},
      {"exec to the first complete frame", "ms", menu, [](const TerminalFigures& f) { return f.firstFrameMs; }, 1},
      {"first frame", "bytes", menu, bytes(&TerminalFigures::firstFrame)},
      {"first frame: cells changed", "cells", menu, cells(&TerminalFigures::firstFrame)},
      {"first frame: bytes per changed cell", "bytes", menu, perCell(&TerminalFigures::firstFrame, PerCell)},
      {"first frame: line-drawing cells changed", "cells", menu, lineCells},
      {"first frame: bytes per line-drawing cell", "bytes", menu,
       perCell(&TerminalFigures::firstFrame, PerLineCell)},
      {"first frame: bytes per other changed cell", "bytes", menu,
       perCell(&TerminalFigures::firstFrame, PerOtherCell), 1},
      {"one Down in a menu", "bytes", menu, bytes(&TerminalFigures::down)},
      {"one Down: cells changed", "cells", menu, cells(&TerminalFigures::down)},
      {"one Down: bytes per changed cell", "bytes", menu, perCell(&TerminalFigures::down, PerCell), 1},
      {"one digit typed (dialog --inputbox)", "bytes", inputbox, bytes(&TerminalFigures::digit)},
      {"one digit: cells changed", "cells", inputbox, cells(&TerminalFigures::digit)},
      {"one digit: bytes per changed cell", "bytes", inputbox, perCell(&TerminalFigures::digit, PerCell), 1},
      {"Esc to the answer (dialog's default ESCDELAY)", "ms", menu, escMs, 0.1, true},
      {"Esc to the answer (dialog with ESCDELAY=25)", "ms", menuFastEsc, escMs},
  };
  // Each side's least is taken on its own, so the two figures of a line may come from different
  // rounds.
  for (const Line& line : lines)
    Compare(line.what, line.unit, Least(ours, line.field), Least(line.peer, line.field), line.aim, line.atMost);
  std::printf("  (the program's answer to Esc is its exit question; dialog's is its end)\n"
              "  (dialog draws its boxes in the terminal's line-drawing set, one byte a cell; the\n"
              "   double lines of these screens have no form there and take three bytes of UTF-8\n"
              "   a cell, so the first frame is compared per cell of the same kind: its aim is\n"
              "   for the other cells, and the line-drawing cells show what the set saves)\n"
              "  (peak memory is VmHWM of /proc/PID/status once the first frame is complete)\n");
  // A failed peer run is reported above; only the program's own failures fail the bench.
  return collector.failed || !ours.failures.empty() ? 1 : 0;
}
