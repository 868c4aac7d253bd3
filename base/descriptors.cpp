/*
 * Wraps the POSIX calls so that a caller gets a complete result or an errno value. Reading and
 * writing loop over partial transfers, repeat a call that a signal interrupted, and sleep in poll
 * while a non-blocking descriptor is not ready. A successful open hands the descriptor to the
 * caller, who has to close it.
 */
#include "base/descriptors.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace base {

namespace {

// Waits until a descriptor left non-blocking by another program has
// something for a read (events POLLIN) or room for a write (POLLOUT).
void WaitFor(int fd, short events) {
  pollfd entry{fd, events, 0};
  while (::poll(&entry, 1, -1) < 0 && errno == EINTR) {
  }
}

}  // namespace

OpenedFile OpenRegularFileForReading(const std::string& fileSystemName) {
  OpenedFile opened;
  // O_NONBLOCK lets the open of a FIFO without a writer return at once; O_NOCTTY keeps a terminal
  // from becoming the controlling one.
  const int fd = ::open(fileSystemName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    opened.error = errno;
    return opened;
  }
  struct stat status {};
  if (::fstat(fd, &status) != 0) {
    opened.error = errno;
  } else if (!S_ISREG(status.st_mode)) {
    opened.notRegular = true;
  } else {
    opened.fd = fd;
    return opened;
  }
  ::close(fd);
  return opened;
}

DescriptorText ReadDescriptor(int fd, std::size_t limit) {
  DescriptorText result;
  char buffer[8192];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      WaitFor(fd, POLLIN);
      continue;
    }
    if (got < 0) {
      result.error = errno;
      return result;
    }
    if (got == 0) return result;
    result.text.append(buffer, static_cast<std::size_t>(got));
    // Tested after the append, so the text can pass limit by up to one buffer: with limit 10000,
    // two full reads of 8192 bytes end at 16384.
    if (result.text.size() > limit) {
      result.tooLarge = true;
      return result;
    }
  }
}

int WriteDescriptor(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t put = ::write(fd, text.data(), text.size());
    if (put < 0 && errno == EINTR) continue;
    if (put < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      WaitFor(fd, POLLOUT);
      continue;
    }
    if (put < 0) return errno;
    text.remove_prefix(static_cast<std::size_t>(put));
  }
  return 0;
}

bool DescriptorClosed(int fd) { return ::fcntl(fd, F_GETFD) == -1 && errno == EBADF; }

void OpenStandardDescriptors() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    // Going upwards matters: open takes the lowest free number, so it normally lands on fd itself
    // and needs no dup2.
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    const int opened = ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    if (opened >= 0 && opened != fd) {
      ::dup2(opened, fd);
      ::close(opened);
    }
  }
}

}  // namespace base
