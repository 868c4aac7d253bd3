// Placeholder until this stage is built; replaced by its real code.
#include <cstdlib>
#include "ui/prompt.h"

// Each prompt here ends the process through std::abort, so no caller gets a value back, not even
// the default it may have passed in. Abort skips destructors and atexit handlers, so no cleanup
// placed there runs.
std::string EditNumber(int, int, int, const std::string&) { std::abort(); }
std::string EditText(int, int, int, const std::string&) { std::abort(); }
std::string NumberPromptBox(int, int, int, const std::string&, const std::string&, const std::string&) { std::abort(); }
std::string TextPromptBox(int, int, int, const std::string&, const std::string&, const std::string&) { std::abort(); }
double AskReal(int, int, int, const std::string&, const std::string&, double) { std::abort(); }
int AskInteger(int, int, int, const std::string&, const std::string&, int) { std::abort(); }
std::string AskText(int, int, int, const std::string&, const std::string&, const std::string&) { std::abort(); }
