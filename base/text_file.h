#pragma once
// Text files of the program: the help text it reads and the reports it
// writes. Names and contents are CP866; names reach the file system as UTF-8,
// the encoding of file names on the systems the program runs on.
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace base {

// True when the directory holds an entry of that name, whatever it is: a
// file (readable or not), a directory, a link (even one leading nowhere), a
// FIFO or a device. Looks at the entry only and never opens it.
bool EntryExists(std::string_view cp866Name);

class TextFileReader {
 public:
  TextFileReader() = default;
  TextFileReader(const TextFileReader&) = delete;
  TextFileReader& operator=(const TextFileReader&) = delete;
  ~TextFileReader() { Close(); }

  // False unless the name is a regular file that opens for reading:
  // directories, FIFOs, devices and sockets count as no file, and opening
  // never waits for another program.
  bool Open(std::string_view cp866Name);
  bool AtEnd();
  // The next line without its line end; only its first 255 characters are
  // kept, the rest of a longer line is skipped. One call reads at most
  // kLineByteLimit bytes: a line longer than that goes on as the next one.
  std::string ReadLine();
  void Close();

  static constexpr std::size_t kLineByteLimit = 64 * 1024;

 private:
  std::FILE* file_ = nullptr;
};

// 0 when a writer that replaces may take the place of the entry of that name
// or there is none; otherwise why it may not (errno), by the same test as
// Create with Replace: EISDIR for a directory, EINVAL for anything else that
// is no regular file and for a name with a control character, EACCES for a
// read-only file or a directory the user may not add to, EPERM for another
// user's file in a sticky directory, ELOOP for a loop of links.
int ReplaceRefusal(std::string_view cp866Name);

// What a writer does with an entry of its name: refuse it, whenever it came
// there (a file another program put in place while this one was written
// included), or replace it, as the user agreed to.
enum class IfExists { Refuse, Replace };

// Writes a file so that an existing one of the same name is either replaced
// whole or left as it was: the text goes to a temporary file beside it, which
// is synced and put in place under the name only when Close succeeds. A
// replacement keeps the old file's mode, and its owner and group where the
// user may set them, but never its set-user-id and set-group-id bits.
class TextFileWriter {
 public:
  TextFileWriter() = default;
  TextFileWriter(const TextFileWriter&) = delete;
  TextFileWriter& operator=(const TextFileWriter&) = delete;
  ~TextFileWriter();

  // False when the name cannot become a file here (EINVAL for one with a
  // control character); with Replace also when ReplaceRefusal refuses it;
  // with Refuse when it names anything at all (EEXIST), which Close also
  // fails with when the name was taken in the meantime.
  bool Create(std::string_view cp866Name, IfExists ifExists);
  void Write(std::string_view text);
  // Line ends are CR LF.
  void EndLine();
  // True only when the whole text reached the disk under its name.
  bool Close();
  // Why the last Create or Close failed: the system's error code (errno),
  // 0 while nothing failed.
  int Error() const { return error_; }

 private:
  void Discard();
  bool Fail(int error);

  int fd_ = -1;
  int error_ = 0;
  bool replace_ = false;
  std::string target_;
  std::string temporary_;
  std::string pending_;
};

// The file system's form of a CP866 name.
std::string FileSystemName(std::string_view cp866Name);

// Where the installed program keeps its data: share/vitkomer beside the bin
// directory that holds the running binary, wherever it was installed. Empty
// when the binary's location cannot be read. In the file system's encoding.
std::string InstalledDataDirectory();

}  // namespace base
