// The lines of a text. CR LF ends a line, and so do a lone LF and a lone CR, since pasted text and
// files bring all three.
#pragma once

#include <string_view>
#include <vector>

namespace ribnest {

// Every edit box of the form takes at most this many characters; a coordinate file read for the
// coordinate box is refused beyond it.
inline constexpr int kEditMaxChars = 32767;

// As a multi-line box holds them: the line count is the number of line breaks plus one, so a text
// that ends in a line break ends in an empty line, and an empty text is one empty line.
std::vector<std::string_view> SplitLines(std::string_view text);

int LineCount(std::string_view text);

// As a file holds them: a final line break ends the last line and starts no new one, so an empty
// file has no line at all.
std::vector<std::string_view> SplitFileLines(std::string_view bytes);

}  // namespace ribnest
