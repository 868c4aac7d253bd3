// The capacity search starts as many threads as the processors the process
// may run on allow, and none when that is one: a process held to one
// processor (taskset -c 0, a cpuset) gains nothing from threads.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "base/processors.h"
#include "engine/capacity.h"
#include "engine/core.h"
#include "engine/core_advice.h"
#include "engine/cp866.h"

namespace {

// 98 secondaries on a large core: enough windings for the search's threads.
engine::DesignRequest LargeShares() {
  engine::DesignRequest shares;
  shares.material = 1;
  shares.frequency = 50;
  shares.laminationThickness = 0.35;
  shares.primaryVoltage = 220;
  for (int k = 0; k < 98; ++k) shares.secondaries.push_back({5.0 + k, 0.1 + k * 0.05});
  return shares;
}

engine::Core LargeCore() { return engine::CustomWindowCore("Ш"_cp, 1000, 1000, 1000, 1000); }

// The processors of the mask, counted as the kernel gives them.
int ProcessorsOfMask() {
  cpu_set_t mask;
  CPU_ZERO(&mask);
  if (::sched_getaffinity(0, sizeof mask, &mask) != 0) return -1;
  return CPU_COUNT(&mask);
}

// In a child held to its first processor: its count and the threads the
// search starts, as the exit status (10 and up: what went wrong).
int HeldToOneProcessor() {
  cpu_set_t mask;
  if (::sched_getaffinity(0, sizeof mask, &mask) != 0) return 10;
  int first = 0;
  while (first < CPU_SETSIZE && !CPU_ISSET(first, &mask)) ++first;
  CPU_ZERO(&mask);
  CPU_SET(first, &mask);
  if (::sched_setaffinity(0, sizeof mask, &mask) != 0) return 11;
  if (base::UsableProcessors() != 1) return 12;
  try {
    const engine::CapacitySearch search =
        engine::SearchCapacity(LargeCore(), LargeShares(), 10.0, std::nullopt, {}, base::UsableProcessors());
    return static_cast<int>(std::min<std::size_t>(search.threadsStarted, 9));
  } catch (...) {
    return 13;
  }
}

TEST(CapacityThreadsTest, ProcessorsAreThoseOfTheAffinityMask) {
  const int mask = ProcessorsOfMask();
  ASSERT_GT(mask, 0);
  EXPECT_EQ(base::UsableProcessors(), static_cast<std::size_t>(mask));
}

TEST(CapacityThreadsTest, OneProcessorStartsNoThread) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) ::_exit(HeldToOneProcessor());
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0)
      << "1-9: threads started, 10: no mask, 11: the mask not narrowed, 12: not one processor, 13: the search threw";
}

TEST(CapacityThreadsTest, SeveralProcessorsShareTheSearchAndGiveTheAnswerOfOne) {
  if (base::UsableProcessors() < 2) GTEST_SKIP() << "one processor: the search starts no threads";
  const engine::CapacitySearch one = engine::SearchCapacity(LargeCore(), LargeShares(), 10.0, std::nullopt, {}, 1);
  const engine::CapacitySearch many =
      engine::SearchCapacity(LargeCore(), LargeShares(), 10.0, std::nullopt, {}, base::UsableProcessors());
  EXPECT_EQ(one.threadsStarted, 0u);
  EXPECT_GT(many.threadsStarted, 0u);
  EXPECT_LE(many.threadsStarted + 1, base::UsableProcessors());
  ASSERT_EQ(one.capacity.limits.size(), many.capacity.limits.size());
  for (std::size_t i = 0; i < one.capacity.limits.size(); ++i) {
    EXPECT_EQ(one.capacity.limits[i].loadFactor, many.capacity.limits[i].loadFactor);
    EXPECT_EQ(one.capacity.limits[i].continuousFactor, many.capacity.limits[i].continuousFactor);
    EXPECT_EQ(one.capacity.limits[i].currents, many.capacity.limits[i].currents);
  }
}

}  // namespace
