#pragma once
// Names and values quoted in the command line's messages come from the user:
// a control byte in one must not act on the terminal that shows the message,
// nor a character of direction reorder how the message reads.
#include <string>
#include <string_view>
#include <vector>

// The text with every control character made visible: \t, \n, \r and \e for
// their bytes, \xNN for any other C0 byte, for DEL and for a byte that is no
// part of a UTF-8 character, \uNNNN for a C1 character, for the marks and
// embeddings of direction (U+200E, U+200F, U+202A to U+202E, U+2066 to
// U+2069) and for the line and paragraph separators (U+2028, U+2029).
// Anything else stays.
std::string EscapeControls(std::string_view text);

// What a refusal of a name adds for the names nearest the one typed
// (engine::NearestNames): "; может быть, «secondary»?", with two or three
// names "«A» или «B»", "«A», «B» или «C»"; empty when none is near.
std::string DidYouMean(std::string_view typed, const std::vector<std::string>& names);
// The same for names already chosen.
std::string MayBe(const std::vector<std::string>& names);
