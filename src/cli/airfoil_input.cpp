// Reading the airfoil files given on the command line into the text of the coordinate box.
#include "cli/airfoil_input.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include "airfoil/airfoil_file.h"
#include "app/form.h"
#include "base/text_helpers.h"
#include "cli/errors.h"
#include "cli/text.h"

namespace ribnest::cli {
namespace {

std::string Shown(const std::string& path) { return path == "-" ? "standard input" : Quoted(path); }

}  // namespace

std::string ReadInput(const std::string& option, const std::string& path, std::size_t maxBytes) {
  const bool standardInput = path == "-";
  const int fd = standardInput ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw FileError{"cannot read " + Shown(path) + ": " + std::strerror(errno)};
  std::string bytes;
  char buffer[65536];
  int error = 0;
  // One byte beyond the limit tells a file that is too long from one that just fits.
  while (bytes.size() <= maxBytes) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) error = errno;
    if (n <= 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  if (!standardInput) ::close(fd);
  if (error != 0) throw FileError{"cannot read " + Shown(path) + ": " + std::strerror(error)};
  if (bytes.size() > maxBytes)
    throw UsageError{option + ": " + Shown(path) + " is longer than " + std::to_string(maxBytes) +
                     " bytes; an airfoil is far shorter"};
  return bytes;
}

std::size_t MaxCoordinateFileBytes() { return kUtf8ByteOrderMark.size() + 4 * kEditMaxChars + 2; }

std::string CoordinateTextFromFile(const std::string& bytes, const std::string& path) {
  std::string_view text = bytes;
  // A byte order mark says how the file is encoded; it is no part of the first line.
  text = WithoutByteOrderMark(text);
  if (const auto bad = FirstInvalidUtf8(text))
    throw UsageError{"--airfoil: " + Shown(path) + " is not UTF-8 text (broken at byte " +
                     std::to_string(*bad + 1 + (bytes.size() - text.size())) + ")"};
  // A file's last line break ends its last line; kept, it would give the box an empty last line,
  // which reads as one more point at (0, 0).
  if (text.ends_with("\r\n"))
    text.remove_suffix(2);
  else if (text.ends_with('\n') || text.ends_with('\r'))
    text.remove_suffix(1);
  const std::size_t chars = CountChars(text);
  if (chars > static_cast<std::size_t>(kEditMaxChars))
    throw UsageError{"--airfoil: " + Shown(path) + " holds " + std::to_string(chars) +
                     " characters; the coordinate box takes at most " + std::to_string(kEditMaxChars)};
  return std::string(text);
}

DatText CoordinateTextFromDat(const std::string& bytes, const std::string& path) {
  AirfoilFile file = ReadAirfoilFile(bytes);
  if (!file.accepted) throw UsageError{"--dat: " + Shown(path) + " " + file.refusal};
  DatText dat{std::move(file.text), "", ""};
  if (file.ignoredLines > 0)
    dat.note = path + ": " + std::to_string(file.ignoredLines) +
               (file.ignoredLines == 1 ? " line" : " lines") + " after the points ignored, from line " +
               std::to_string(file.firstIgnoredLine);
  if (file.openEndLine > 0)
    dat.warning = path + ": the points end at line " + std::to_string(file.openEndLine) + ", " +
                  ChordShareText(file.openEndHundredths) +
                  " of the chord away from where they began: the section may be incomplete";
  return dat;
}

std::string DatFileNote(const std::string& bytes, const std::string& path) {
  // An empty file holds no line to look at; one that starts with a point line is coordinate text.
  if (bytes.empty() || bytes == kUtf8ByteOrderMark || StartsWithPointLine(bytes)) return "";
  return path + ": line 1 holds no point; it looks like a .dat file, which --dat reads";
}

}  // namespace ribnest::cli
