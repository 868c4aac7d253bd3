#pragma once
// Names and values quoted in the command line's messages come from the user:
// a control byte in one must not act on the terminal that shows the message.
#include <string>
#include <string_view>

// The text with every control character made visible: \t, \n, \r and \e for
// their bytes, \xNN for any other C0 byte, for DEL and for a byte that is no
// part of a UTF-8 character, \uNNNN for a C1 character. Anything else stays.
std::string EscapeControls(std::string_view text);
