/*
 * Reads text line by line and writes files by replacement, turning CP866 names into UTF-8 first. A
 * writer collects its text in memory between Create and Close; Close then writes it to a temporary
 * file, syncs that and renames it over the target. Until the rename the old file is untouched, and
 * Discard removes the temporary file on failure or destruction.
 */
#include "console/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "console/cp866.h"

namespace console {

std::string FileSystemName(std::string_view cp866Name) {
  return cp866::ToUtf8(cp866Name);
}

// For a binary at /usr/bin/x the result is /usr/bin/../share/vitkomer. readlink adds no
// terminating zero, so the string is built from the returned length.
std::string InstalledDataDirectory() {
  char path[4096];
  const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return {};
  std::string binary(path, static_cast<std::size_t>(length));
  const auto slash = binary.rfind('/');
  if (slash == std::string::npos) return {};
  return binary.substr(0, slash) + "/../share/vitkomer";
}

bool TextFileReader::Open(std::string_view cp866Name) {
  Close();
  const std::string name = FileSystemName(cp866Name);
  struct stat info {};
  if (name.empty() || stat(name.c_str(), &info) != 0 || S_ISDIR(info.st_mode))
    return false;
  file_ = std::fopen(name.c_str(), "rb");
  return file_ != nullptr;
}

// End of file shows only after a read fails, so one byte is read and pushed back.
bool TextFileReader::AtEnd() {
  if (file_ == nullptr) return true;
  const int c = std::fgetc(file_);
  if (c == EOF) return true;
  std::ungetc(c, file_);
  return false;
}

// An empty line and the end of the file both give an empty string; AtEnd tells them apart.
std::string TextFileReader::ReadLine() {
  std::string line;
  if (file_ == nullptr) return line;
  bool longLine = false;
  for (int c = std::fgetc(file_); c != EOF && c != '\n'; c = std::fgetc(file_)) {
    if (line.size() < 255) {
      line += static_cast<char>(c);
    } else {
      longLine = true;
    }
  }
  // In a line that was cut, the last character kept is not next to the line end, so a CR there is
  // text and stays.
  if (!longLine && !line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

void TextFileReader::Close() {
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
}

namespace {

std::string DirectoryOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash + 1);
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

TextFileWriter::~TextFileWriter() { Discard(); }

// An empty temporary_ means there is no file to remove, so this does nothing after a successful
// Close.
void TextFileWriter::Discard() {
  if (fd_ >= 0) ::close(fd_);
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  fd_ = -1;
  temporary_.clear();
  pending_.clear();
}

bool TextFileWriter::Create(std::string_view cp866Name) {
  Discard();
  failed_ = false;
  target_ = FileSystemName(cp866Name);
  if (target_.empty()) return false;

  mode_t mode = 0666;
  struct stat info {};
  if (stat(target_.c_str(), &info) == 0) {
    // Root may write anything; a file without write permission is still
    // one its owner marked as not to be changed.
    if (!S_ISREG(info.st_mode) || (info.st_mode & 0222) == 0 ||
        ::access(target_.c_str(), W_OK) != 0)
      return false;
    mode = info.st_mode & 07777;
  } else {
    // The mask can be read only by setting it, so it is put back at once. With a mask of 022 a new
    // file gets 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode &= ~mask;
  }

  // Placed in the target's directory because rename cannot cross file systems.
  std::string pattern = DirectoryOf(target_) + ".vitkomer-XXXXXX";
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  fd_ = ::mkstemp(buffer.data());
  if (fd_ < 0) return false;
  temporary_ = buffer.data();
  // mkstemp creates the file for its owner alone; the mode chosen above replaces that.
  if (::fchmod(fd_, mode) != 0) {
    Discard();
    return false;
  }
  return true;
}

void TextFileWriter::Write(std::string_view text) {
  if (fd_ >= 0) pending_ += text;
}

void TextFileWriter::EndLine() { Write("\r\n"); }

bool TextFileWriter::Close() {
  if (fd_ < 0) return false;
  // Synced before the rename, so that the name never points to text that has not reached the disk.
  bool ok = WriteAll(fd_, pending_) && ::fsync(fd_) == 0;
  ok = (::close(fd_) == 0) && ok;
  // Cleared before Discard can run, which would otherwise close the descriptor twice.
  fd_ = -1;
  if (ok) ok = ::rename(temporary_.c_str(), target_.c_str()) == 0;
  if (!ok) {
    Discard();
    return false;
  }
  temporary_.clear();
  pending_.clear();
  // The rename is a change to the directory, which needs its own sync to outlast a power loss.
  const int dir = ::open(DirectoryOf(target_).c_str(), O_RDONLY | O_DIRECTORY);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

}  // namespace console
