#include "base/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "base/descriptors.h"
#include "engine/cp866.h"

namespace base {

std::string FileSystemName(std::string_view cp866Name) {
  return cp866::ToUtf8(cp866Name);
}

std::string InstalledDataDirectory() {
  char path[4096];
  const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return {};
  std::string binary(path, static_cast<std::size_t>(length));
  const auto slash = binary.rfind('/');
  if (slash == std::string::npos) return {};
  return binary.substr(0, slash) + "/../share/vitkomer";
}

bool EntryExists(std::string_view cp866Name) {
  const std::string name = FileSystemName(cp866Name);
  struct stat info {};
  return !name.empty() && ::lstat(name.c_str(), &info) == 0;
}

bool TextFileReader::Open(std::string_view cp866Name) {
  Close();
  const std::string name = FileSystemName(cp866Name);
  // Only a regular file is opened at all: opening a device can act on it.
  struct stat info {};
  if (name.empty() || ::stat(name.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  // A FIFO put there since the check cannot hold the program in open.
  const OpenedFile opened = OpenRegularFileForReading(name);
  if (opened.fd < 0) return false;
  const int fd = opened.fd;
  file_ = ::fdopen(fd, "rb");
  if (file_ == nullptr) ::close(fd);
  return file_ != nullptr;
}

bool TextFileReader::AtEnd() {
  if (file_ == nullptr) return true;
  const int c = std::fgetc(file_);
  if (c == EOF) return true;
  std::ungetc(c, file_);
  return false;
}

std::string TextFileReader::ReadLine() {
  std::string line;
  if (file_ == nullptr) return line;
  bool longLine = false;
  std::size_t bytes = 0;
  for (int c = std::fgetc(file_); c != EOF && c != '\n'; c = std::fgetc(file_)) {
    if (line.size() < 255) {
      line += static_cast<char>(c);
    } else {
      longLine = true;
    }
    if (++bytes == kLineByteLimit) {
      // A line end right at the limit still ends this line.
      const int next = std::fgetc(file_);
      if (next != '\n' && next != EOF) std::ungetc(next, file_);
      break;
    }
  }
  if (!longLine && !line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

void TextFileReader::Close() {
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
}

namespace {

// With the slash, so that a temporary name can follow it directly.
std::string DirectoryOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? "./" : path.substr(0, slash + 1);
}

// A name no report may have: a control byte in it would act on the terminal
// wherever the name is shown.
bool HasControlByte(std::string_view cp866Name) {
  for (const char c : cp866Name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) return true;
  }
  return false;
}

// Why a writer that replaces may not put a file under path; 0 when it may.
// existing tells whether a file is there (old then holds its status): the
// replace renames a new file of the same directory over the entry, which
// needs a directory the user may add to and, in a sticky one, an entry or a
// directory of the user's own.
int RefusalToReplace(const std::string& path, struct stat& old, bool& existing) {
  existing = ::stat(path.c_str(), &old) == 0;
  if (existing) {
    if (S_ISDIR(old.st_mode)) return EISDIR;
    if (!S_ISREG(old.st_mode)) return EINVAL;
    // Root may write anything; a file without write permission is still one
    // its owner marked as not to be changed.
    if ((old.st_mode & 0222) == 0) return EACCES;
    if (::access(path.c_str(), W_OK) != 0) return errno;
  } else if (errno != ENOENT) {
    return errno;  // ELOOP for a link that leads back to itself
  }
  struct stat entry {};
  if (::lstat(path.c_str(), &entry) != 0) return errno == ENOENT ? 0 : errno;
  const std::string directory = DirectoryOf(path);
  struct stat folder {};
  if (::stat(directory.c_str(), &folder) != 0) return errno;
  if (::faccessat(AT_FDCWD, directory.c_str(), W_OK | X_OK, AT_EACCESS) != 0) return errno;
  const uid_t user = ::geteuid();
  if ((folder.st_mode & S_ISVTX) != 0 && user != 0 && entry.st_uid != user && folder.st_uid != user)
    return EPERM;
  return 0;
}

// Puts the temporary file in place under a name that must still be free:
// 0, or the error (EEXIST when the name is taken).
int PlaceUnderFreeName(const char* temporary, const char* target) {
  if (::renameat2(AT_FDCWD, temporary, AT_FDCWD, target, RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return errno;
  // A file system without that rename: a second link to the file is refused
  // on a taken name just the same.
  if (::link(temporary, target) != 0) return errno;
  ::unlink(temporary);
  return 0;
}

// Owner and group first: a change of owner clears the set-id bits of the
// mode, which is set afterwards. A user who may not give the file away
// may still be in its group. A report is no program: the set-user-id and
// set-group-id bits are never carried over to it.
int CopyOwnerAndMode(int fd, const struct stat& old) {
  if (::fchown(fd, old.st_uid, old.st_gid) != 0 &&
      ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
    // Neither may be set: the new file is simply the user's own.
  }
  return ::fchmod(fd, old.st_mode & 07777 & ~(S_ISUID | S_ISGID)) == 0 ? 0 : errno;
}

}  // namespace

int ReplaceRefusal(std::string_view cp866Name) {
  const std::string name = FileSystemName(cp866Name);
  if (name.empty() || HasControlByte(cp866Name)) return EINVAL;
  struct stat old {};
  bool existing = false;
  return RefusalToReplace(name, old, existing);
}

TextFileWriter::~TextFileWriter() { Discard(); }

void TextFileWriter::Discard() {
  if (fd_ >= 0) ::close(fd_);
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  fd_ = -1;
  temporary_.clear();
  pending_.clear();
}

bool TextFileWriter::Fail(int error) {
  Discard();
  error_ = error;
  return false;
}

bool TextFileWriter::Create(std::string_view cp866Name, IfExists ifExists) {
  Discard();
  error_ = 0;
  replace_ = ifExists == IfExists::Replace;
  target_ = FileSystemName(cp866Name);
  if (target_.empty() || HasControlByte(cp866Name)) return Fail(EINVAL);

  struct stat old {};
  bool replacing = false;
  if (replace_) {
    if (const int refusal = RefusalToReplace(target_, old, replacing); refusal != 0)
      return Fail(refusal);
  } else if (::lstat(target_.c_str(), &old) == 0) {
    return Fail(EEXIST);
  } else if (errno != ENOENT) {
    return Fail(errno);
  }

  std::string pattern = DirectoryOf(target_) + ".vitkomer-XXXXXX";
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  fd_ = ::mkstemp(buffer.data());
  if (fd_ < 0) return Fail(errno);
  temporary_ = buffer.data();

  int error = 0;
  if (replacing) {
    error = CopyOwnerAndMode(fd_, old);
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    if (::fchmod(fd_, 0666 & ~mask) != 0) error = errno;
  }
  if (error != 0) return Fail(error);
  return true;
}

void TextFileWriter::Write(std::string_view text) {
  if (fd_ >= 0) pending_ += text;
}

void TextFileWriter::EndLine() { Write("\r\n"); }

bool TextFileWriter::Close() {
  if (fd_ < 0) return Fail(error_ != 0 ? error_ : EBADF);
  int error = WriteDescriptor(fd_, pending_);
  if (error == 0 && ::fsync(fd_) != 0) error = errno;
  if (::close(fd_) != 0 && error == 0) error = errno;
  fd_ = -1;
  if (error == 0) {
    if (!replace_) {
      error = PlaceUnderFreeName(temporary_.c_str(), target_.c_str());
    } else if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
      error = errno;
    }
  }
  if (error != 0) return Fail(error);
  temporary_.clear();
  pending_.clear();
  const int dir = ::open(DirectoryOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

}  // namespace base
