#pragma once
// Names and values quoted in the command line's messages come from the user:
// a control byte in one must not act on the terminal that shows the message,
// nor a character of direction reorder how the message reads.
#include <string>
#include <string_view>

// The text with every control character made visible: \t, \n, \r and \e for
// their bytes, \xNN for any other C0 byte, for DEL and for a byte that is no
// part of a UTF-8 character, \uNNNN for a C1 character, for the marks and
// embeddings of direction (U+200E, U+200F, U+202A to U+202E, U+2066 to
// U+2069) and for the line and paragraph separators (U+2028, U+2029).
// Anything else stays.
std::string EscapeControls(std::string_view text);
