#include "base/text_file.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/cp866.h"
#include "support/harness.h"
#include "support/system_call_hooks.h"

namespace {

namespace fs = std::filesystem;
using base::IfExists;
using base::TextFileReader;
using base::TextFileWriter;

// A socket bound to a name in the working directory: an entry that no
// open() can open, not even root's.
void MakeSocket(const char* name) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", name);
  EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ::close(fd);
}

// The kinds of entry that are no regular file, each made under the name.
struct SpecialEntry {
  const char* what;
  std::function<void(const char*)> make;
};
const SpecialEntry kSpecialEntries[] = {
    {"FIFO", [](const char* name) { ASSERT_EQ(::mkfifo(name, 0644), 0); }},
    {"link to an endless device", [](const char* name) { fs::create_symlink("/dev/zero", name); }},
    {"link to a sink device", [](const char* name) { fs::create_symlink("/dev/null", name); }},
    {"socket", MakeSocket},
};

class TextFileTest : public harness::FileScreenTest {
 protected:
  // Every name in the working directory, as the file system spells it.
  std::set<std::string> Entries() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory))
      names.insert(entry.path().filename().string());
    return names;
  }

  std::vector<std::string> ReadAllLines(std::string_view cp866Name) {
    TextFileReader reader;
    EXPECT_TRUE(reader.Open(cp866Name));
    std::vector<std::string> lines;
    while (!reader.AtEnd() && lines.size() < 100) lines.push_back(reader.ReadLine());
    return lines;
  }
};

TEST_F(TextFileTest, ReadsLinesEndedByLfOrCrLf) {
  WriteFile("help.txt", "один\r\nдва\n\r\n\nпоследняя"_cp);
  EXPECT_EQ(ReadAllLines("help.txt"),
            (std::vector<std::string>{"один"_cp, "два"_cp, "", "", "последняя"_cp}));

  // A line end at the very end starts no further line.
  WriteFile("help.txt", "a\r\nb\r\n");
  EXPECT_EQ(ReadAllLines("help.txt"), (std::vector<std::string>{"a", "b"}));
}

TEST_F(TextFileTest, LongLinesKeepTheirFirst255Characters) {
  for (const std::size_t length : {254u, 255u, 256u, 600u}) {
    for (const std::string ending : {"\n", "\r\n"}) {
      SCOPED_TRACE(testing::Message() << length << (ending.size() == 2 ? " CR LF" : " LF"));
      std::string line;
      for (std::size_t i = 0; i < length; ++i) line += static_cast<char>('a' + i % 26);
      WriteFile("long.txt", line + ending + "next" + ending);
      const auto lines = ReadAllLines("long.txt");
      ASSERT_EQ(lines.size(), 2u);
      EXPECT_EQ(lines[0], line.substr(0, 255));
      EXPECT_EQ(lines[1], "next");
    }
  }
}

TEST_F(TextFileTest, MissingFileAndDirectoryAreNoFile) {
  fs::create_directory(directory / "help.txt");
  for (const std::string& name : {"help.txt"_cp, "нет.txt"_cp, std::string(), "."_cp}) {
    SCOPED_TRACE(cp866::ToUtf8(name));
    TextFileReader reader;
    EXPECT_FALSE(reader.Open(name));
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(reader.ReadLine(), "");
  }
}

TEST_F(TextFileTest, CyrillicNamesAreUtf8OnDisk) {
  WriteFile("помощь.txt", "строка"_cp);
  EXPECT_EQ(ReadAllLines("помощь.txt"_cp), std::vector<std::string>{"строка"_cp});

  TextFileWriter writer;
  ASSERT_TRUE(writer.Create("отчет1.txt"_cp, IfExists::Refuse));
  writer.Write("x");
  ASSERT_TRUE(writer.Close());
  EXPECT_EQ(Entries(), (std::set<std::string>{"помощь.txt", "отчет1.txt"}));
  EXPECT_EQ(ReadFile("отчет1.txt"), "x");
}

TEST_F(TextFileTest, WritesCp866TextWithCrLfLineEnds) {
  TextFileWriter writer;
  ASSERT_TRUE(writer.Create("ravol1.txt", IfExists::Refuse));
  writer.Write("Сердечник ШЛ"_cp);
  writer.EndLine();
  writer.EndLine();
  writer.Write("1.5");
  writer.EndLine();
  ASSERT_TRUE(writer.Close());
  EXPECT_EQ(ReadFile("ravol1.txt"), "Сердечник ШЛ"_cp + "\r\n\r\n1.5\r\n");
  EXPECT_EQ(Entries(), std::set<std::string>{"ravol1.txt"});
}

TEST_F(TextFileTest, ReplacesAnExistingFileWholeKeepingItsPermissions) {
  WriteFile("ravol1.txt", std::string(5000, 'o'));
  fs::permissions(directory / "ravol1.txt", fs::perms(0640));
  TextFileWriter writer;
  ASSERT_TRUE(writer.Create("ravol1.txt", IfExists::Replace));
  writer.Write("new");
  writer.EndLine();
  ASSERT_TRUE(writer.Close());
  EXPECT_EQ(ReadFile("ravol1.txt"), "new\r\n");
  EXPECT_EQ(fs::status(directory / "ravol1.txt").permissions(), fs::perms(0640));
  EXPECT_EQ(Entries(), std::set<std::string>{"ravol1.txt"});
}

TEST_F(TextFileTest, ReadOnlyFileIsRefusedAndLeftAsItWas) {
  WriteFile("ravol1.txt", "old");
  fs::permissions(directory / "ravol1.txt", fs::perms(0444));
  TextFileWriter writer;
  EXPECT_FALSE(writer.Create("ravol1.txt", IfExists::Replace));
  EXPECT_EQ(writer.Error(), EACCES);
  writer.Write("new");
  EXPECT_FALSE(writer.Close());
  EXPECT_EQ(writer.Error(), EACCES);
  EXPECT_EQ(ReadFile("ravol1.txt"), "old");
  EXPECT_EQ(Entries(), std::set<std::string>{"ravol1.txt"});
}

TEST_F(TextFileTest, NamesThatCannotBeFilesFailAndLeaveNothing) {
  fs::create_directory(directory / "папка");
  for (const auto& [name, error] :
       {std::pair{".."_cp, EISDIR}, {"."_cp, EISDIR}, {std::string(), EINVAL}, {"папка"_cp, EISDIR},
        {"нет/файл.txt"_cp, ENOENT}, {"папка/нет/файл.txt"_cp, ENOENT}}) {
    SCOPED_TRACE(cp866::ToUtf8(name));
    TextFileWriter writer;
    EXPECT_FALSE(writer.Create(name, IfExists::Replace));
    EXPECT_EQ(writer.Error(), error);
    writer.Write("text");
    writer.EndLine();
    EXPECT_FALSE(writer.Close());
    EXPECT_EQ(Entries(), std::set<std::string>{"папка"});
    EXPECT_TRUE(fs::is_empty(directory / "папка"));
  }
}

TEST_F(TextFileTest, FailureOnCloseLeavesNoTemporaryFile) {
  TextFileWriter writer;
  ASSERT_TRUE(writer.Create("ravol1.txt", IfExists::Replace));
  writer.Write("text");
  // The name is taken by a directory before the file is in place.
  fs::create_directory(directory / "ravol1.txt");
  EXPECT_FALSE(writer.Close());
  EXPECT_EQ(writer.Error(), EISDIR);
  EXPECT_EQ(Entries(), std::set<std::string>{"ravol1.txt"});
  EXPECT_TRUE(fs::is_directory(directory / "ravol1.txt"));
  EXPECT_TRUE(fs::is_empty(directory / "ravol1.txt"));
}

// A writer that may not replace leaves every entry of its name as it was,
// one there at the start or one another program puts there while the text
// is written, with the file system's rename flags or without them.
TEST_F(TextFileTest, WithoutReplacingATakenNameIsLeftAsItWas) {
  const mode_t mask = ::umask(022);
  for (const bool flagsUnsupported : {false, true}) {
    SCOPED_TRACE(flagsUnsupported ? "rename without flags" : "rename with flags");
    hooks::SetRenameFlagsUnsupported(flagsUnsupported);

    // Taken before: refused at once, without a temporary file.
    WriteFile("taken.txt", "other");
    fs::create_symlink("nowhere", directory / "dangling");
    fs::create_directory(directory / "folder");
    for (const char* name : {"taken.txt", "dangling", "folder"}) {
      SCOPED_TRACE(name);
      TextFileWriter writer;
      EXPECT_FALSE(writer.Create(name, IfExists::Refuse));
      EXPECT_EQ(writer.Error(), EEXIST);
      writer.Write("new");
      EXPECT_FALSE(writer.Close());
    }
    EXPECT_EQ(ReadFile("taken.txt"), "other");
    EXPECT_EQ(Entries(), (std::set<std::string>{"taken.txt", "dangling", "folder"}));

    // Taken after the text reached the disk, before it was put in place.
    TextFileWriter writer;
    ASSERT_TRUE(writer.Create("ravol1.txt", IfExists::Refuse));
    writer.Write("mine");
    hooks::AfterNextSync([this] { WriteFile("ravol1.txt", "other"); });
    EXPECT_FALSE(writer.Close());
    EXPECT_EQ(writer.Error(), EEXIST);
    EXPECT_EQ(ReadFile("ravol1.txt"), "other");
    EXPECT_EQ(Entries(), (std::set<std::string>{"ravol1.txt", "taken.txt", "dangling", "folder"}));

    // Free to the end: in place, with the mode a new file gets.
    ASSERT_TRUE(writer.Create("ravol2.txt", IfExists::Refuse));
    writer.Write("mine");
    EXPECT_TRUE(writer.Close());
    EXPECT_EQ(ReadFile("ravol2.txt"), "mine");
    EXPECT_EQ(fs::status(directory / "ravol2.txt").permissions(), fs::perms(0644));

    // A replacement the user agreed to replaces whatever is there by then.
    ASSERT_TRUE(writer.Create("ravol3.txt", IfExists::Replace));
    writer.Write("mine");
    hooks::AfterNextSync([this] { WriteFile("ravol3.txt", "other"); });
    EXPECT_TRUE(writer.Close());
    EXPECT_EQ(ReadFile("ravol3.txt"), "mine");
    EXPECT_EQ(Entries(), (std::set<std::string>{"ravol1.txt", "ravol2.txt", "ravol3.txt",
                                                "taken.txt", "dangling", "folder"}));
    // The second round went the other way indeed.
    EXPECT_EQ(hooks::RefusedRenames(), flagsUnsupported ? 2 : 0);
    hooks::SetRenameFlagsUnsupported(false);
    for (const std::string& name : Entries()) fs::remove(directory / name);
  }
  ::umask(mask);
}

TEST_F(TextFileTest, WriterDroppedWithoutCloseChangesNothing) {
  WriteFile("ravol1.txt", "old");
  {
    TextFileWriter replacing;
    ASSERT_TRUE(replacing.Create("ravol1.txt", IfExists::Replace));
    replacing.Write("new");
    TextFileWriter fresh;
    ASSERT_TRUE(fresh.Create("ravol2.txt", IfExists::Refuse));
    fresh.Write("new");
  }
  EXPECT_EQ(ReadFile("ravol1.txt"), "old");
  EXPECT_EQ(Entries(), std::set<std::string>{"ravol1.txt"});
}

TEST_F(TextFileTest, AnyEntryOfTheNameExists) {
  WriteFile("file", "x");
  WriteFile("unreadable", "x");
  fs::permissions(directory / "unreadable", fs::perms::none);
  fs::create_directory(directory / "папка");
  fs::create_symlink("nowhere", directory / "dangling");
  for (const SpecialEntry& entry : kSpecialEntries) {
    SCOPED_TRACE(entry.what);
    fs::remove(directory / "special");
    entry.make("special");
    EXPECT_TRUE(base::EntryExists("special"));
  }
  for (const std::string& name : {"file"_cp, "unreadable"_cp, "папка"_cp, "dangling"_cp, "."_cp})
    EXPECT_TRUE(base::EntryExists(name)) << cp866::ToUtf8(name);
  for (const std::string& name : {"нет"_cp, std::string(), "file/x"_cp, "нет/file"_cp})
    EXPECT_FALSE(base::EntryExists(name)) << cp866::ToUtf8(name);
}

// The reader neither waits for a FIFO's writer nor reads a device without
// end: such an entry is no file to it.
TEST_F(TextFileTest, OnlyARegularFileOpensForReading) {
  for (const SpecialEntry& entry : kSpecialEntries) {
    SCOPED_TRACE(entry.what);
    fs::remove(directory / "help.txt");
    entry.make("help.txt");
    // First in a child process that a stuck reader cannot take along.
    ASSERT_EXIT(
        {
          ::alarm(5);
          TextFileReader reader;
          const bool opened = reader.Open("help.txt");
          while (!reader.AtEnd()) reader.ReadLine();
          std::_Exit(opened ? 1 : 0);
        },
        testing::ExitedWithCode(0), "");
    TextFileReader reader;
    EXPECT_FALSE(reader.Open("help.txt"));
    EXPECT_TRUE(reader.AtEnd());
  }
  // A link to a regular file is that file.
  WriteFile("text", "line\r\n");
  fs::create_symlink("text", directory / "link");
  EXPECT_EQ(ReadAllLines("link"), std::vector<std::string>{"line"});

  // Root reads any file whatever its mode.
  const auto check = []() -> std::string {
    std::ofstream("unreadable") << "line\r\n";
    fs::permissions("unreadable", fs::perms::none);
    TextFileReader reader;
    return reader.Open("unreadable") ? "a file nobody may read opened" : "";
  };
  EXPECT_EQ(harness::AsOrdinaryUser(check), "");
}

// A line without an end costs a bounded read however long it is: past the
// limit the rest goes on as the next line.
TEST_F(TextFileTest, OneLineReadsAtMostTheLineLimit) {
  const std::size_t limit = TextFileReader::kLineByteLimit;
  WriteFile("long.txt", std::string(limit - 1, 'a') + "\r\n" + std::string(3 * limit + 10, 'b') +
                            "\r\nnext");
  EXPECT_EQ(ReadAllLines("long.txt"),
            (std::vector<std::string>{std::string(255, 'a'), std::string(255, 'b'),
                                      std::string(255, 'b'), std::string(255, 'b'),
                                      std::string(10, 'b'), "next"}));
}

// Special entries of the name stay what they were, and asking to replace one
// neither blocks nor writes into it.
TEST_F(TextFileTest, OnlyARegularFileIsReplaced) {
  for (const SpecialEntry& entry : kSpecialEntries) {
    SCOPED_TRACE(entry.what);
    fs::remove(directory / "ravol1.txt");
    entry.make("ravol1.txt");
    const auto before = fs::symlink_status(directory / "ravol1.txt").type();
    ASSERT_EXIT(
        {
          ::alarm(5);
          TextFileWriter writer;
          const bool created = writer.Create("ravol1.txt", IfExists::Replace);
          writer.Write("new");
          std::_Exit(!created && !writer.Close() && writer.Error() == EINVAL ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    TextFileWriter writer;
    EXPECT_FALSE(writer.Create("ravol1.txt", IfExists::Replace));
    EXPECT_EQ(writer.Error(), EINVAL);
    EXPECT_EQ(fs::symlink_status(directory / "ravol1.txt").type(), before);
    EXPECT_EQ(Entries(), std::set<std::string>{"ravol1.txt"});
  }
}

// The temporary file is a hidden one beside the report, wherever that is.
TEST_F(TextFileTest, TemporaryFileIsHiddenBesideTheTarget) {
  fs::create_directory(directory / "папка");
  for (const std::string& name : {"ravol1.txt"_cp, "папка/ravol1.txt"_cp}) {
    SCOPED_TRACE(cp866::ToUtf8(name));
    const fs::path folder = name.find('/') == std::string::npos ? directory : directory / "папка";
    TextFileWriter writer;
    ASSERT_TRUE(writer.Create(name, IfExists::Refuse));
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
      if (!entry.is_directory()) names.push_back(entry.path().filename().string());
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0].size(), 16u) << names[0];
    EXPECT_TRUE(names[0].starts_with(".vitkomer-")) << names[0];
    ASSERT_TRUE(writer.Close());
    EXPECT_FALSE(fs::exists(folder / names[0]));
  }
}

// A file whose mode lets others write it but not its user is kept: the rename
// of the temporary file beside it would replace it all the same.
TEST(TextFileWriterTest, FileTheUserMayNotWriteIsNeverReplaced) {
  const auto check = []() -> std::string {
    std::ofstream("ravol1.txt", std::ios::binary) << "old";
    fs::permissions("ravol1.txt", fs::perms(0464));  // its group may write it
    TextFileWriter writer;
    std::string fault;
    if (writer.Create("ravol1.txt", IfExists::Replace)) {
      writer.Write("new");
      fault = writer.Close() ? "replaced; " : "created; ";
    } else if (writer.Error() != EACCES) {
      fault = "error " + std::to_string(writer.Error()) + " instead of EACCES; ";
    }
    std::ifstream in("ravol1.txt", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes != "old") fault += "the file holds \"" + bytes + "\"; ";
    for (const auto& entry : fs::directory_iterator("."))
      if (entry.path().filename() != "ravol1.txt")
        fault += entry.path().filename().string() + " left; ";
    return fault;
  };
  EXPECT_EQ(harness::AsOrdinaryUser(check), "");
}

TEST_F(TextFileTest, ReplacementKeepsOwnerAndGroup) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
  constexpr uid_t kOther = 65534;
  WriteFile("ravol1.txt", "old");
  ASSERT_EQ(::chown("ravol1.txt", kOther, kOther), 0);
  ASSERT_EQ(::chmod("ravol1.txt", 02640), 0);
  TextFileWriter writer;
  ASSERT_TRUE(writer.Create("ravol1.txt", IfExists::Replace));
  writer.Write("new");
  ASSERT_TRUE(writer.Close());
  struct stat info {};
  ASSERT_EQ(::stat("ravol1.txt", &info), 0);
  EXPECT_EQ(info.st_uid, kOther);
  EXPECT_EQ(info.st_gid, kOther);
  EXPECT_EQ(info.st_mode & 07777, 0640u);  // the mode without its set-group-id bit
  EXPECT_EQ(ReadFile("ravol1.txt"), "new");
}

// A replaced report keeps the permissions of the file it replaces, but a
// report is no program: set-user-id and set-group-id are dropped.
TEST_F(TextFileTest, ReplacementNeverKeepsTheSetIdBits) {
  for (const auto& [before, after] : {std::pair<mode_t, mode_t>{04755, 0755}, {02750, 0750},
                                      {06711, 0711}, {01644, 01644}, {0600, 0600}}) {
    SCOPED_TRACE(testing::Message() << std::oct << before);
    WriteFile("ravol1.txt", "old");
    ASSERT_EQ(::chmod("ravol1.txt", before), 0);
    struct stat info {};
    ASSERT_EQ(::stat("ravol1.txt", &info), 0);
    ASSERT_EQ(info.st_mode & 07777, before) << "the file system keeps no such mode";
    TextFileWriter writer;
    ASSERT_TRUE(writer.Create("ravol1.txt", IfExists::Replace));
    writer.Write("new");
    ASSERT_TRUE(writer.Close());
    ASSERT_EQ(::stat("ravol1.txt", &info), 0);
    EXPECT_EQ(info.st_mode & 07777, after);
    EXPECT_EQ(ReadFile("ravol1.txt"), "new");
  }
}

// What a replace of the name gives: 0 when the text reached the file.
int ReplaceError(const std::string& name) {
  TextFileWriter writer;
  if (!writer.Create(name, IfExists::Replace)) return writer.Error();
  writer.Write("new");
  return writer.Close() ? 0 : writer.Error();
}

// The words of a check run in a child: what differs from the expectation.
std::string CheckRefusal(const std::string& name, int expected) {
  const int refusal = base::ReplaceRefusal(name);
  const int replace = ReplaceError(name);
  if (refusal == expected && replace == expected) return "";
  return name + ": refusal " + std::to_string(refusal) + ", replace " + std::to_string(replace) +
         ", expected " + std::to_string(expected) + "; ";
}

// The refusal is the replace's own test: what it lets through is replaced,
// and what it refuses, the replace refuses for the same cause. A file anyone
// may write still cannot be replaced in a directory the user may not add to,
// and a link that leads to itself is no file to replace.
TEST(TextFileWriterTest, ReplaceRefusalIsTheReplacesOwnTest) {
  const auto check = []() -> std::string {
    std::string fault;
    std::ofstream("ravol1.txt", std::ios::binary) << "old";
    fault += CheckRefusal("ravol1.txt", 0);
    fs::create_symlink("gone.txt", "dangling");
    fault += CheckRefusal("dangling", 0);
    fs::create_symlink("loop", "loop");
    fault += CheckRefusal("loop", ELOOP);

    fs::create_directory("closed");
    std::ofstream("closed/ravol1.txt", std::ios::binary) << "old";
    fs::permissions("closed/ravol1.txt", fs::perms(0666));
    fs::permissions("closed", fs::perms(0555));
    fault += CheckRefusal("closed/ravol1.txt", EACCES);
    fs::permissions("closed", fs::perms(0755));
    std::ifstream in("closed/ravol1.txt", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes != "old") fault += "the file of the closed directory holds \"" + bytes + "\"; ";
    if (!fs::is_symlink("loop")) fault += "the loop was replaced; ";
    return fault;
  };
  EXPECT_EQ(harness::AsOrdinaryUser(check), "");
}

// In a sticky directory only the owner of a file or of the directory may
// rename over it: another user's file that anyone may write is refused there
// before any temporary file is made.
TEST(TextFileWriterTest, StickyDirectoryKeepsAnotherUsersFile) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may make a file of another user";
  char folder[] = "/tmp/vitkomer-sticky-XXXXXX";
  ASSERT_NE(::mkdtemp(folder), nullptr);
  const std::string name = std::string(folder) + "/ravol1.txt";
  std::ofstream(name, std::ios::binary) << "old";
  ASSERT_EQ(::chmod(name.c_str(), 0666), 0);
  ASSERT_EQ(::chmod(folder, 01777), 0);
  const auto check = [&]() -> std::string {
    std::string fault = CheckRefusal(name, EPERM);
    std::ifstream in(name, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes != "old") fault += "the file holds \"" + bytes + "\"; ";
    return fault;
  };
  EXPECT_EQ(harness::AsOrdinaryUser(check), "");
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.insert(entry.path().filename().string());
  EXPECT_EQ(names, std::set<std::string>{"ravol1.txt"});
  fs::remove_all(folder);
}

// A control character in a name would act on the terminal wherever the name
// is shown: no such name becomes a file, whatever is asked.
TEST_F(TextFileTest, NameWithAControlCharacterIsNoName) {
  const std::vector<std::string> names{"r\x1bx.txt", "r\rx.txt", "r\nx.txt", "\x01", "r\x1f.txt",
                                       "r\x7f.txt",  "a\tb",     std::string("r\0x", 3)};
  for (const std::string& name : names) {
    SCOPED_TRACE(testing::PrintToString(name));
    for (const IfExists ifExists : {IfExists::Refuse, IfExists::Replace}) {
      TextFileWriter writer;
      EXPECT_FALSE(writer.Create(name, ifExists));
      EXPECT_EQ(writer.Error(), EINVAL);
      writer.Write("new");
      EXPECT_FALSE(writer.Close());
    }
    EXPECT_EQ(base::ReplaceRefusal(name), EINVAL);
  }
  EXPECT_EQ(Entries(), std::set<std::string>{});
}

}  // namespace
