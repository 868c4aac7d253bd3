#pragma once
// What the master side of a pseudo-terminal gets, for the tests that run the
// real terminal on one.
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <string>

namespace harness {

// The bytes read from master until `text` has come or `limit` has passed.
inline std::string ReadUntil(int master, const std::string& text, std::chrono::milliseconds limit) {
  using Clock = std::chrono::steady_clock;
  std::string bytes;
  const Clock::time_point end = Clock::now() + limit;
  while (Clock::now() < end && bytes.find(text) == std::string::npos) {
    pollfd fd{master, POLLIN, 0};
    if (::poll(&fd, 1, 50) <= 0) continue;
    char buffer[4096];
    const ssize_t n = ::read(master, buffer, sizeof buffer);
    if (n <= 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  return bytes;
}

}  // namespace harness
