// Splitting a box's text into its lines.
#include "base/lines.h"

namespace ribnest {
namespace {

// Calls visit(line) for every line of text, in order. A box's text has a line after its last line
// break, a file's only when something follows it.
template <typename Visit>
void ForEachLine(std::string_view text, Visit visit, bool fileLines = false) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    visit(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (!fileLines || start < text.size()) visit(text.substr(start));
}

}  // namespace

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  ForEachLine(text, [&](std::string_view line) { lines.push_back(line); });
  return lines;
}

int LineCount(std::string_view text) {
  int count = 0;
  ForEachLine(text, [&](std::string_view) { ++count; });
  return count;
}

std::vector<std::string_view> SplitFileLines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  ForEachLine(
      bytes, [&](std::string_view line) { lines.push_back(line); }, true);
  return lines;
}

}  // namespace ribnest
