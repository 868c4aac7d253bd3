#include "bench/process_memory.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

// The bench starts every program it measures from its own large process: the
// peak it reads must be the program's, not the one it was forked from.
TEST(PeakResidentKb, CountsTheProgramRunningNotTheParentItWasForkedFrom) {
  if (access("/bin/sleep", X_OK) != 0) GTEST_SKIP() << "no /bin/sleep";
  std::vector<char> ballast(64 << 20);
  volatile char* page = ballast.data();
  for (std::size_t i = 0; i < ballast.size(); i += 4096) page[i] = 1;
  ASSERT_GE(PeakResidentKb(getpid()), 64 << 10);

  // The write end closes when exec succeeds, so the read's end says the new
  // program is running.
  int started[2];
  ASSERT_EQ(pipe2(started, O_CLOEXEC), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    execl("/bin/sleep", "sleep", "30", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(started[1]);
  char byte;
  EXPECT_EQ(read(started[0], &byte, 1), 0);
  close(started[0]);

  const long peak = PeakResidentKb(child);
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  EXPECT_GT(peak, 0);
  // sleep touches a megabyte or two; the parent's mark was above 64 MB.
  EXPECT_LT(peak, 16 << 10);
  EXPECT_EQ(PeakResidentKb(child), -1) << "a process that has ended has no peak to read";
}
