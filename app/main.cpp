// The entry point: with arguments, the command line, which needs no terminal;
// without, the program takes over the terminal, runs on it and gives the
// terminal back however it ends.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "app/program.h"
#include "base/descriptors.h"
#include "console/console.h"
#include "console/terminal.h"
#include "screens/ui/frame.h"

int main(int argc, char** argv) {
  if (argc > 1)
    return RunCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  base::OpenStandardDescriptors();

  console::Terminal terminal;
  std::string reason;
  if (!terminal.Open(reason)) {
    std::fprintf(stderr, "vitkomer: %s\n", reason.c_str());
    return 1;
  }
  console::AttachKeySource(&terminal);

  int exitCode = 0;
  try {
    RunProgram();
  } catch (const ProgramEnd& end) {
    exitCode = end.exitCode;
    // The cleared screen the program leaves behind.
    terminal.Show(console::TheScreen());
  } catch (const std::exception& error) {
    // A fault of the program itself: the terminal first, then the message
    // where it can be read.
    console::AttachKeySource(nullptr);
    terminal.Close();
    std::fprintf(stderr, "vitkomer: %s\n", error.what());
    return 1;
  }
  console::AttachKeySource(nullptr);
  terminal.Close();
  return exitCode;
}
