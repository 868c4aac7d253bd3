#pragma once
// Runs the command line in the test's process, with the given text as
// standard input, and keeps what it printed.
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"

namespace command_run {

struct Result {
  int code = -1;
  std::string out;
  std::string err;
};

inline Result Command(const std::vector<std::string>& args, const std::string& input = "") {
  std::istringstream in(input);
  std::ostringstream out;
  std::ostringstream err;
  Result result;
  result.code = RunCommandLine(args, in, out, err);
  result.out = out.str();
  result.err = err.str();
  return result;
}

}  // namespace command_run
