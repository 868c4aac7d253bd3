#pragma once
// Reading and writing whole texts on file descriptors without ever hanging
// on a FIFO, a device or a descriptor another program left non-blocking: the
// one place of the program's descriptor I/O.
#include <cstddef>
#include <string>
#include <string_view>

namespace base {

// A file opened for reading, or why not: error is the system's error code
// (errno) of the open or of its status, notRegular a directory, FIFO,
// device or socket, which is never read.
struct OpenedFile {
  int fd = -1;
  int error = 0;
  bool notRegular = false;
};

// Opened without waiting, so a FIFO or a device named by mistake is refused
// instead of hanging the program; the descriptor's own file decides.
OpenedFile OpenRegularFileForReading(const std::string& fileSystemName);

struct DescriptorText {
  std::string text;
  int error = 0;          // errno of the read that failed, 0 when none did
  bool tooLarge = false;  // more than the limit was there; text holds what was read
};

// Reads fd to its end, at most a little more than limit bytes; a read error
// is told apart from the end of the text.
DescriptorText ReadDescriptor(int fd, std::size_t limit);

// The whole text on fd; 0, or the error code of the write that failed.
int WriteDescriptor(int fd, std::string_view text);

// True when no file is open on fd.
bool DescriptorClosed(int fd);

// Opens /dev/null on whichever of the standard descriptors 0-2 is closed, so
// that no file opened later takes its place. First thing in the program.
void OpenStandardDescriptors();

}  // namespace base
