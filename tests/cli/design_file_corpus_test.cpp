// The seed inputs of the design file fuzz target, checked on every test run
// by the same property the fuzzer checks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "fuzz/design_file_property.h"

namespace {

TEST(DesignFileCorpusTest, EverySeedKeepsTheProperty) {
  int seeds = 0;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(VITKOMER_SOURCE_DIR) / "tests/fuzz/design_file_corpus")) {
    SCOPED_TRACE(entry.path().string());
    std::ifstream file(entry.path(), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    fuzz::CheckDesignFileInput(bytes);
    ++seeds;
  }
  EXPECT_GT(seeds, 0);
}

}  // namespace
