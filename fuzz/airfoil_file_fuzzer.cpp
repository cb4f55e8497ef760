// Fuzz target: the airfoil-file reader on arbitrary bytes, and what it gives the coordinate box.
//   input: the bytes of a file
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "airfoil/airfoil_file.h"
#include "app/form.h"
#include "base/lines.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ribnest;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const AirfoilFile file = ReadAirfoilFile(bytes);
  FUZZ_CHECK(file.accepted == file.refusal.empty());
  (void)StartsWithPointLine(bytes);
  (void)MendedPaste(bytes);
  if (!file.accepted) {
    FUZZ_CHECK(file.text.empty() && file.ignoredLines == 0 && file.firstIgnoredLine == 0);
    return 0;
  }
  // The box holds the text as it stands: within its limits, plain points, nothing left to mend.
  FUZZ_CHECK(file.text.size() <= static_cast<std::size_t>(kEditMaxChars));
  const std::vector<std::string_view> lines = SplitLines(file.text);
  FUZZ_CHECK(lines.size() >= 2 && lines.size() <= static_cast<std::size_t>(kMaxAirfoilPoints));
  for (std::string_view line : lines) FUZZ_CHECK(line.starts_with(' ') && IsPointLine(line));
  FUZZ_CHECK(IsPlainCoordinateText(file.text));
  FUZZ_CHECK(!MendedPaste(file.text).has_value());
  for (const char c : file.text) FUZZ_CHECK(static_cast<unsigned char>(c) < 0x80);
  // The ignored lines run from the first of them to the end of the file.
  FUZZ_CHECK((file.ignoredLines == 0) == (file.firstIgnoredLine == 0));
  if (file.ignoredLines > 0) {
    std::string_view rest = bytes;
    if (rest.starts_with("\xEF\xBB\xBF")) rest.remove_prefix(3);
    int fileLines = LineCount(rest);
    if (!rest.empty() && (rest.back() == '\n' || rest.back() == '\r'))
      --fileLines;  // a final break ends a line
    FUZZ_CHECK(file.firstIgnoredLine >= 2 && file.firstIgnoredLine + file.ignoredLines - 1 == fileLines);
  }
  return 0;
}
