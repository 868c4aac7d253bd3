/*
 * Turns waiting standard input into key codes, queued for Next to hand out. Read gives the decoder
 * bytes and Settle gives it elapsed time, which completes what no further byte will; lastTick_
 * marks the time already counted. Wait only sleeps, so Read and Settle must follow it to produce
 * keys.
 */
#include "console/terminal_input.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <vector>

namespace console {

void TerminalInput::Start() {
  decoder_ = KeyDecoder(LocaleCharacters());
  keys_.clear();
  lastTick_ = std::chrono::steady_clock::now();
}

void TerminalInput::Stop() {
  keys_.clear();
  decoder_ = KeyDecoder{};
}

bool TerminalInput::Read(bool passOn) {
  pollfd input{STDIN_FILENO, POLLIN, 0};
  if (::poll(&input, 1, 0) <= 0) return true;
  char bytes[256];
  const ssize_t n = ::read(STDIN_FILENO, bytes, sizeof bytes);
  if (n < 0) return errno == EINTR || errno == EAGAIN;
  if (n == 0) return false;
  std::vector<std::uint8_t> codes;
  // Fed even when the keys are dropped, so that a sequence split between two reads keeps the
  // decoder in step.
  decoder_.Feed(std::string_view(bytes, static_cast<std::size_t>(n)), codes);
  lastTick_ = std::chrono::steady_clock::now();
  if (passOn) keys_.insert(keys_.end(), codes.begin(), codes.end());
  return true;
}

void TerminalInput::Settle(bool passOn) {
  const auto now = std::chrono::steady_clock::now();
  if (decoder_.MsUntilSettled() < 0) {
    lastTick_ = now;
    return;
  }
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now - lastTick_).count();
  if (ms <= 0) return;
  std::vector<std::uint8_t> codes;
  decoder_.Elapse(static_cast<int>(std::min<long long>(ms, 1000000)), codes);
  // Moves on by whole milliseconds only; the fraction left over counts at the next call.
  lastTick_ += std::chrono::milliseconds(ms);
  if (passOn) keys_.insert(keys_.end(), codes.begin(), codes.end());
}

bool TerminalInput::Next(std::uint8_t& code) {
  if (keys_.empty()) return false;
  code = keys_.front();
  keys_.pop_front();
  return true;
}

// A negative MsUntilSettled makes poll wait without limit. `wake` must be non-blocking, or the
// draining loop would hang once the pipe is empty.
void TerminalInput::Wait(int wake) {
  pollfd waits[2] = {{STDIN_FILENO, POLLIN, 0}, {wake, POLLIN, 0}};
  ::poll(waits, 2, decoder_.MsUntilSettled());
  if (waits[1].revents & POLLIN) {
    char drain[64];
    while (::read(wake, drain, sizeof drain) > 0) {
    }
  }
}

}  // namespace console
