#include "screens/ui/help.h"

#include <cstdint>

#include "console/console.h"
#include "engine/cp866.h"
#include "base/text_file.h"
#include "screens/ui/colours.h"
#include "screens/ui/frame.h"

namespace {

constexpr int kPageLines = 24;

void ShowMissingHelp(std::uint8_t& lastKey) {
  UseColours(ColourRole::MissingHelpBox);
  DrawFrame(15, 10, 65, 12);
  UseColours(ColourRole::MissingHelp);
  console::MoveCursor(25, 11);
  console::WriteText("ФАЙЛ  HELP.TXT  НЕ  НАЙДЕН ..."_cp);
  console::MoveCursor(80, 25);
  lastKey = console::ReadKeyCode();
}

// Waits at the prompt below a page: false when Esc ends the viewer there.
bool PagePromptGoesOn(std::uint8_t& lastKey) {
  console::WriteText("Для выхода - [ESC], другая клавиша - следующая страница"_cp);
  lastKey = console::ReadKeyCode();
  if (lastKey == console::kKeyExtended) {
    lastKey = console::ReadKeyCode();
    return true;
  }
  return lastKey != console::kKeyEsc;
}

}  // namespace

std::vector<std::string> HelpFileCandidates() {
  std::vector<std::string> names{"help.txt"};
  // File names here are CP866; an installation path is plain ASCII.
  const std::string installed = base::InstalledDataDirectory();
  if (!installed.empty()) names.push_back(cp866::FromUtf8(installed + "/help.txt"));
  return names;
}

void ShowHelpFrom(const std::vector<std::string>& candidates, std::uint8_t& lastKey) {
  base::TextFileReader file;
  bool opened = false;
  for (const std::string& name : candidates) {
    if (file.Open(name)) {
      opened = true;
      break;
    }
  }
  if (!opened) {
    ShowMissingHelp(lastKey);
    return;
  }

  // The text rises from wherever the caller parked the cursor. The prompt
  // waits on the bottom row without a line break, below all 24 lines of its
  // page (or of the shorter last one); the break comes when a further page
  // follows, which so starts on a row of its own.
  UseColours(ColourRole::HelpText);
  // A caller's cursor in mid-row would put the first line across two rows,
  // one of them scrolled away by the time the prompt waits.
  if (console::CursorColumn() != 1) console::EndLine();
  int lines = 0;
  while (!file.AtEnd()) {
    if (lines > 0 && lines % kPageLines == 0) console::EndLine();
    ++lines;
    console::WriteText(file.ReadLine());
    console::EndLine();
    if (lines % kPageLines == 0 && !PagePromptGoesOn(lastKey)) break;
  }
  // A shorter last page, even an empty one, waits at the prompt too: the
  // caller repaints its screen as soon as the viewer returns, and the page
  // would vanish unread.
  if (lines == 0 || lines % kPageLines != 0) PagePromptGoesOn(lastKey);
  file.Close();
}

void ShowHelp(std::uint8_t& lastKey) { ShowHelpFrom(HelpFileCandidates(), lastKey); }
