#pragma once
// A locale built for a test into a directory of its own (LOCPATH), for the
// character sets of one byte a character that the system seldom has ready.
#include <stdlib.h>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>

class BuiltLocale {
 public:
  BuiltLocale() = default;
  BuiltLocale(const BuiltLocale&) = delete;
  BuiltLocale& operator=(const BuiltLocale&) = delete;
  ~BuiltLocale() {
    std::setlocale(LC_CTYPE, "C");
    unsetenv("LOCPATH");
    if (!directory_.empty()) std::filesystem::remove_all(directory_);
  }

  // Builds the locale `name` of the charmap and sets LOCPATH and LC_CTYPE to
  // it; false when the tools for it are not installed (package locales).
  bool Build(const std::string& charmap, const std::string& name) {
    if (std::system("command -v localedef >/dev/null 2>&1") != 0) return false;
    const std::filesystem::path charmaps = "/usr/share/i18n/charmaps";
    if (!std::filesystem::exists(charmaps / (charmap + ".gz")) && !std::filesystem::exists(charmaps / charmap))
      return false;
    std::string pattern = (std::filesystem::temp_directory_path() / "vitkomer-locale-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
      ADD_FAILURE() << "cannot make a temporary directory";
      return false;
    }
    directory_ = pattern;
    const std::string command = "localedef -f " + charmap + " -i ru_RU " + (directory_ / name).string();
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    setenv("LOCPATH", directory_.c_str(), 1);
    EXPECT_NE(std::setlocale(LC_CTYPE, name.c_str()), nullptr) << name;
    return true;
  }

 private:
  std::filesystem::path directory_;
};
