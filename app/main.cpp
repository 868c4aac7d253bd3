// The entry point: with arguments, the command line, which needs no terminal;
// without, or with one design file, the program takes over the terminal,
// runs on it and gives the terminal back however it ends.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "app/design_files.h"
#include "screens/design/design_record.h"
#include "app/program.h"
#include "base/descriptors.h"
#include "base/exit_codes.h"
#include "cli/command_line.h"
#include "cli/message_text.h"
#include "console/console.h"
#include "console/terminal.h"
#include "screens/ui/frame.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  // A design file for the screens is read before the terminal is touched, so
  // that a fault in it is told on a terminal as the user left it.
  std::optional<CycleOffers> offers;
  if (OpensDesignFileOnScreens(args)) {
    try {
      const std::optional<DesignFile> file = LoadDesignFileForScreens(args.front());
      if (!file) return kExitBadInput;
      TakeDesignFile(*file);
      offers = OffersOfDesignFile(*file);
    } catch (const std::bad_alloc&) {
      std::fwrite(kOutOfMemory.data(), 1, kOutOfMemory.size(), stderr);
      return kExitProgramFault;
    }
  } else if (!args.empty()) {
    return RunCommandLine(args);
  }
  base::OpenStandardDescriptors();

  console::SetColourScheme(console::ColourSchemeNamed(std::getenv("VITKOMER_COLOURS")));
  console::Terminal terminal;
  std::string reason;
  if (!terminal.Open(reason)) {
    // The reason may quote the terminal type as the environment gives it.
    std::fprintf(stderr, "vitkomer: %s\n", EscapeControls(reason).c_str());
    return kExitNoTerminal;
  }
  console::AttachKeySource(&terminal);

  int exitCode = kExitSuccess;
  try {
    if (offers) {
      RunProgramOffering(*offers);
    } else {
      RunProgram();
    }
  } catch (const ProgramEnd& end) {
    exitCode = end.exitCode;
    // The cleared screen the program leaves behind.
    terminal.Show(console::TheScreen());
  } catch (const std::bad_alloc&) {
    console::AttachKeySource(nullptr);
    terminal.Close();
    std::fwrite(kOutOfMemory.data(), 1, kOutOfMemory.size(), stderr);
    return kExitProgramFault;
  } catch (const std::exception& error) {
    // A fault of the program itself: the terminal first, then the message
    // where it can be read.
    console::AttachKeySource(nullptr);
    terminal.Close();
    std::fprintf(stderr, "vitkomer: %s\n", EscapeControls(error.what()).c_str());
    return kExitProgramFault;
  }
  console::AttachKeySource(nullptr);
  terminal.Close();
  return exitCode;
}
