#pragma once
// Text files of the program: the help text it reads and the reports it
// writes. Names and contents are CP866; names reach the file system as UTF-8,
// the encoding of file names on the systems the program runs on.
#include <cstdio>
#include <string>
#include <string_view>

namespace console {

class TextFileReader {
 public:
  TextFileReader() = default;
  TextFileReader(const TextFileReader&) = delete;
  TextFileReader& operator=(const TextFileReader&) = delete;
  ~TextFileReader() { Close(); }

  // False when the file cannot be opened for reading (a directory counts as
  // no file).
  bool Open(std::string_view cp866Name);
  bool AtEnd();
  // The next line without its line end; only its first 255 characters are
  // kept, the rest of a longer line is skipped.
  std::string ReadLine();
  void Close();

 private:
  std::FILE* file_ = nullptr;
};

// Writes a file so that an existing one of the same name is either replaced
// whole or left as it was: the text goes to a temporary file beside it, which
// is synced and renamed over the old one only when Close succeeds.
class TextFileWriter {
 public:
  TextFileWriter() = default;
  TextFileWriter(const TextFileWriter&) = delete;
  TextFileWriter& operator=(const TextFileWriter&) = delete;
  ~TextFileWriter();

  // False when the name cannot become a file here, or names a read-only one.
  bool Create(std::string_view cp866Name);
  void Write(std::string_view text);
  // Line ends are CR LF.
  void EndLine();
  // True only when the whole text reached the disk under its name.
  bool Close();

 private:
  void Discard();

  int fd_ = -1;
  bool failed_ = false;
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

}  // namespace console
