// The lines of a multi-line box's text. CR LF ends a line, and so do a lone LF and a lone CR, since
// pasted text brings all three; the line count is the number of line breaks plus one.
#pragma once

#include <string_view>
#include <vector>

namespace ribnest {

std::vector<std::string_view> SplitLines(std::string_view text);

int LineCount(std::string_view text);

}  // namespace ribnest
