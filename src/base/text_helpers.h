// The character tests and trimming that the readers of typed and read text share, each named
// after the characters it means.
#pragma once

#include <string>
#include <string_view>

namespace ribnest {

// The UTF-8 byte order mark that some editors put before the first line of a file.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

inline std::string_view WithoutByteOrderMark(std::string_view text) {
  if (text.starts_with(kUtf8ByteOrderMark)) text.remove_prefix(kUtf8ByteOrderMark.size());
  return text;
}

// '0' to '9' only, whatever the locale says.
constexpr bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

constexpr bool IsSpaceOrTab(char c) { return c == ' ' || c == '\t'; }

// The text less the spaces and tabs at both ends. (The coordinate box's own rule, ASCII and
// full-width spaces, is TrimBlanks of the number conversions.)
constexpr std::string_view TrimSpacesAndTabs(std::string_view text) {
  while (!text.empty() && IsSpaceOrTab(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpaceOrTab(text.back())) text.remove_suffix(1);
  return text;
}

// The multiplication sign of sizes such as "3×3" as the letter x, which a keyboard has.
inline std::string WithLetterX(std::string_view text) {
  constexpr std::string_view kTimes = "×";
  std::string plain;
  plain.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const bool times = text.substr(at, kTimes.size()) == kTimes;
    plain += times ? 'x' : text[at];
    at += times ? kTimes.size() : 1;
  }
  return plain;
}

}  // namespace ribnest
