/*
 * Checks the reading and writing of CP866 text files against real files in the test's directory.
 * For reading, a test puts exact bytes on disk and compares the lines that TextFileReader returns.
 * For writing, it takes TextFileWriter through Create, Write or EndLine, and Close, then compares
 * the file's bytes and the directory's listing. The text stays in CP866 on disk, while the names,
 * passed in CP866, appear there in UTF-8. Written text counts only once Close has returned true;
 * after a failure or without Close, the directory must be as before, with no extra file.
 */
#include "console/text_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "console/cp866.h"
#include "support/harness.h"

namespace {

namespace fs = std::filesystem;
using console::TextFileReader;
using console::TextFileWriter;

class TextFileTest : public harness::FileScreenTest {
 protected:
  // Every name in the working directory, as the file system spells it.
  std::set<std::string> Entries() const {
    // A set, because directory_iterator gives the entries in no fixed order.
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory))
      names.insert(entry.path().filename().string());
    return names;
  }

  // A failed Open is recorded but does not stop the test. The cap of 100 lines makes a reader that
  // never reaches its end fail the comparison instead of looping forever.
  std::vector<std::string> ReadAllLines(std::string_view cp866Name) {
    TextFileReader reader;
    EXPECT_TRUE(reader.Open(cp866Name));
    std::vector<std::string> lines;
    while (!reader.AtEnd() && lines.size() < 100) lines.push_back(reader.ReadLine());
    return lines;
  }
};

TEST_F(TextFileTest, ReadsLinesEndedByLfOrCrLf) {
  // Five lines: the CR LF after "два" and the lone LF after it each give an empty line, and the
  // last line counts though nothing ends it.
  WriteFile("help.txt", "один\r\nдва\n\r\n\nпоследняя"_cp);
  EXPECT_EQ(ReadAllLines("help.txt"),
            (std::vector<std::string>{"один"_cp, "два"_cp, "", "", "последняя"_cp}));

  // A line end at the very end starts no further line.
  WriteFile("help.txt", "a\r\nb\r\n");
  EXPECT_EQ(ReadAllLines("help.txt"), (std::vector<std::string>{"a", "b"}));
}

TEST_F(TextFileTest, LongLinesKeepTheirFirst255Characters) {
  // The lengths lie on both sides of the limit: 255 is kept whole, 256 loses one character and 600
  // loses 345. The cut part must be skipped up to its line end, or it would come back as a line
  // before "next".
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
  // The name exists but is a directory, so finding the name is not enough for Open to succeed.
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
  ASSERT_TRUE(writer.Create("отчет1.txt"_cp));
  writer.Write("x");
  ASSERT_TRUE(writer.Close());
  EXPECT_EQ(Entries(), (std::set<std::string>{"помощь.txt", "отчет1.txt"}));
  EXPECT_EQ(ReadFile("отчет1.txt"), "x");
}

TEST_F(TextFileTest, WritesCp866TextWithCrLfLineEnds) {
  TextFileWriter writer;
  ASSERT_TRUE(writer.Create("ravol1.txt"));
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
  // Far longer than the new text, so that any old bytes left behind it would show.
  WriteFile("ravol1.txt", std::string(5000, 'o'));
  fs::permissions(directory / "ravol1.txt", fs::perms(0640));
  TextFileWriter writer;
  ASSERT_TRUE(writer.Create("ravol1.txt"));
  writer.Write("new");
  writer.EndLine();
  ASSERT_TRUE(writer.Close());
  EXPECT_EQ(ReadFile("ravol1.txt"), "new\r\n");
  EXPECT_EQ(fs::status(directory / "ravol1.txt").permissions(), fs::perms(0640));
  EXPECT_EQ(Entries(), std::set<std::string>{"ravol1.txt"});
}

TEST_F(TextFileTest, ReadOnlyFileIsRefusedAndLeftAsItWas) {
  WriteFile("ravol1.txt", "old");
  // Replacing a file by a rename needs write permission only on the directory, so the file's own
  // mode has to count here.
  fs::permissions(directory / "ravol1.txt", fs::perms(0444));
  TextFileWriter writer;
  EXPECT_FALSE(writer.Create("ravol1.txt"));
  writer.Write("new");
  EXPECT_FALSE(writer.Close());
  EXPECT_EQ(ReadFile("ravol1.txt"), "old");
  EXPECT_EQ(Entries(), std::set<std::string>{"ravol1.txt"});
}

TEST_F(TextFileTest, NamesThatCannotBeFilesFailAndLeaveNothing) {
  fs::create_directory(directory / "папка");
  for (const std::string& name :
       {".."_cp, "."_cp, std::string(), "папка"_cp, "нет/файл.txt"_cp, "папка/нет/файл.txt"_cp}) {
    SCOPED_TRACE(cp866::ToUtf8(name));
    TextFileWriter writer;
    EXPECT_FALSE(writer.Create(name));
    writer.Write("text");
    writer.EndLine();
    EXPECT_FALSE(writer.Close());
    EXPECT_EQ(Entries(), std::set<std::string>{"папка"});
    // Entries lists only the top level, so a file left inside the directory has to be looked for
    // separately.
    EXPECT_TRUE(fs::is_empty(directory / "папка"));
  }
}

TEST_F(TextFileTest, FailureOnCloseLeavesNoTemporaryFile) {
  TextFileWriter writer;
  ASSERT_TRUE(writer.Create("ravol1.txt"));
  writer.Write("text");
  // The name is taken by a directory before the file is in place.
  fs::create_directory(directory / "ravol1.txt");
  // Create succeeded while the name was still free, so Close is the call that must report the
  // failure.
  EXPECT_FALSE(writer.Close());
  EXPECT_EQ(Entries(), std::set<std::string>{"ravol1.txt"});
  EXPECT_TRUE(fs::is_directory(directory / "ravol1.txt"));
  EXPECT_TRUE(fs::is_empty(directory / "ravol1.txt"));
}

TEST_F(TextFileTest, WriterDroppedWithoutCloseChangesNothing) {
  WriteFile("ravol1.txt", "old");
  {
    // Both writers are destroyed unclosed at the end of this block: one over an existing file, one
    // for a new name that must not appear.
    TextFileWriter replacing;
    ASSERT_TRUE(replacing.Create("ravol1.txt"));
    replacing.Write("new");
    TextFileWriter fresh;
    ASSERT_TRUE(fresh.Create("ravol2.txt"));
    fresh.Write("new");
  }
  EXPECT_EQ(ReadFile("ravol1.txt"), "old");
  EXPECT_EQ(Entries(), std::set<std::string>{"ravol1.txt"});
}

}  // namespace
