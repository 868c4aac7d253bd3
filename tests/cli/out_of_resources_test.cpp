// The commands when the system refuses them threads or memory: the same
// answer worked on one thread, or one line and exit 1, never an abort.
#include <gtest/gtest.h>

#include <grp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <new>
#include <sstream>
#include <streambuf>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "base/processors.h"
#include "cli/command_line.h"
#include "cli/command_run.h"
#include "engine/design.h"

namespace {

// The most secondaries on a large core: the capacity search works its loads on
// several threads.
std::string LargeDesign() {
  std::string text = "window = Ш 1000 1000 1000 1000\n";
  for (int i = 0; i < engine::kMostSecondaries; ++i)
    text += "secondary = " + std::to_string(5 + i) + " " + std::to_string(0.1 + i * 0.05) + "\n";
  return text;
}

void WriteAll(int fd, const std::string& text) {
  std::size_t at = 0;
  while (at < text.size()) {
    const ssize_t wrote = ::write(fd, text.data() + at, text.size() - at);
    if (wrote <= 0) return;
    at += static_cast<std::size_t>(wrote);
  }
}

TEST(OutOfResourcesTest, CapacityWithoutThreadsGivesTheSameAnswer) {
  if (base::UsableProcessors() < 2) GTEST_SKIP() << "one processor: the search starts no threads";
  const std::string design = LargeDesign();
  const command_run::Result free = command_run::Command({"capacity", "--max-drop", "10"}, design);
  ASSERT_NE(free.out, "") << free.err;

  int pipeEnds[2];
  ASSERT_EQ(::pipe(pipeEnds), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(pipeEnds[0]);
    // The process limit binds an ordinary user only: root drops to nobody.
    if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
      ::_exit(10);
    const rlimit one{1, 1};
    if (::setrlimit(RLIMIT_NPROC, &one) != 0) ::_exit(11);
    // The limit must really refuse a thread, or the case shows nothing.
    bool refused = false;
    try {
      std::thread([] {}).join();
    } catch (const std::system_error&) {
      refused = true;
    }
    if (!refused) ::_exit(12);
    // Whatever the command throws ends the child here, not in the test's own run.
    try {
      const command_run::Result limited = command_run::Command({"capacity", "--max-drop", "10"}, design);
      WriteAll(pipeEnds[1], std::to_string(limited.code) + "\n" + limited.err + "\n" + limited.out);
    } catch (...) {
      ::_exit(13);
    }
    ::_exit(0);
  }
  ::close(pipeEnds[1]);
  std::string report;
  char buffer[4096];
  for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
    report.append(buffer, static_cast<std::size_t>(got));
  ::close(pipeEnds[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "the child ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  ASSERT_EQ(WEXITSTATUS(status), 0) << "10: no uid to drop to, 11: no limit, 12: threads still start, 13: the command threw";
  EXPECT_EQ(report, std::to_string(free.code) + "\n" + free.err + "\n" + free.out);
}

// A stream that runs out of memory on its first read, as the design file's
// reading would with a full heap.
class ExhaustedBuffer : public std::streambuf {
 protected:
  int_type underflow() override { throw std::bad_alloc(); }
};

TEST(OutOfResourcesTest, OutOfMemoryIsOneLineAndExitOne) {
  for (const char* command : {"calc", "cores", "capacity"}) {
    SCOPED_TRACE(command);
    ExhaustedBuffer buffer;
    std::istream in(&buffer);
    // The stream hands its buffer's fault on instead of taking it for a read error.
    in.exceptions(std::ios::badbit);
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunCommandLine({command, "-"}, in, out, err), 1);
    EXPECT_EQ(err.str(), std::string("vitkomer: не хватает памяти\n"));
    EXPECT_EQ(out.str(), "");
  }
}

}  // namespace
