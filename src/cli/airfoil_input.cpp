// Reading the airfoil files given on the command line and converting .dat files to coordinate text.
#include "cli/airfoil_input.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <string_view>
#include <vector>

#include "app/form.h"
#include "app/lines.h"
#include "cli/errors.h"
#include "cli/text.h"

namespace ribnest::cli {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string Shown(const std::string& path) { return path == "-" ? "standard input" : Quoted(path); }

// ---- .dat files ----

struct Number {
  std::string_view text;  // as written, carried into the coordinate text unchanged
  double value;
};

struct Point {
  Number x, y;
  std::size_t line;  // 1-based line number in the file
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A plain decimal number, optionally signed and with an exponent: "0.5", "-.25", "61.", "1.2e-3".
// Words like "inf" or "nan", and values beyond the range of a double, are not coordinates.
std::optional<Number> ParseNumber(std::string_view token) {
  std::size_t i = 0;
  if (i < token.size() && (token[i] == '+' || token[i] == '-')) ++i;
  const std::size_t mantissa = i;
  std::size_t digits = 0;
  while (i < token.size() && IsDigit(token[i])) ++i, ++digits;
  if (i < token.size() && token[i] == '.') {
    ++i;
    while (i < token.size() && IsDigit(token[i])) ++i, ++digits;
  }
  if (digits == 0) return std::nullopt;
  if (i < token.size() && (token[i] == 'e' || token[i] == 'E')) {
    ++i;
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) ++i;
    const std::size_t exponent = i;
    while (i < token.size() && IsDigit(token[i])) ++i;
    if (i == exponent) return std::nullopt;
  }
  if (i != token.size()) return std::nullopt;

  // from_chars takes no "+"; the sign is put back afterwards.
  const std::string_view unsigned_part = token.substr(mantissa);
  double value = 0;
  const auto [end, error] =
      std::from_chars(unsigned_part.data(), unsigned_part.data() + unsigned_part.size(), value);
  if (error != std::errc() || end != unsigned_part.data() + unsigned_part.size()) return std::nullopt;
  if (token[0] == '-') value = -value;
  return Number{token, value};
}

std::vector<std::string_view> Tokens(std::string_view line) {
  std::vector<std::string_view> tokens;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) tokens.push_back(line.substr(start, i - start));
  }
  return tokens;
}

// The two numbers of a point line, or nothing when the line is not one.
std::optional<Point> ParsePoint(std::string_view line, std::size_t lineNumber) {
  const std::vector<std::string_view> tokens = Tokens(line);
  if (tokens.size() != 2) return std::nullopt;
  const std::optional<Number> x = ParseNumber(tokens[0]);
  const std::optional<Number> y = ParseNumber(tokens[1]);
  if (!x || !y) return std::nullopt;
  return Point{*x, *y, lineNumber};
}

// A Lednicer file's counts line: two whole numbers, both above 1 ("61. 61."). No point of an
// airfoil in fractions of the chord has both coordinates whole and above 1, so a Selig file never
// starts like this.
bool IsCountsLine(const Point& p) {
  const auto count = [](double v) { return v > 1 && v == static_cast<double>(static_cast<long long>(v)); };
  return p.x.value < 1e15 && p.y.value < 1e15 && count(p.x.value) && count(p.y.value);
}

[[noreturn]] void NeitherFormat(const std::string& path, const std::string& why) {
  throw UsageError{"--dat: " + Shown(path) + " fits neither the Selig nor the Lednicer format: " + why};
}

std::string Excerpt(std::string_view line) {
  constexpr std::size_t kLongest = 40;
  const std::vector<std::string_view> tokens = Tokens(line);
  std::string text;
  for (std::string_view token : tokens) {
    if (!text.empty()) text += ' ';
    text += token;
  }
  if (text.size() > kLongest) {
    std::size_t cut = kLongest;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // whole characters
    text = text.substr(0, cut) + "...";
  }
  return Quoted(text);
}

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

std::size_t MaxCoordinateFileBytes() { return kByteOrderMark.size() + 4 * kEditMaxChars + 2; }

std::string CoordinateTextFromFile(const std::string& bytes, const std::string& path) {
  std::string_view text = bytes;
  // A byte order mark says how the file is encoded; it is no part of the first line.
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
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

std::string CoordinateTextFromDat(const std::string& bytes, const std::string& path) {
  const std::vector<std::string_view> lines = SplitLines(bytes);
  if (bytes.empty()) NeitherFormat(path, "the file is empty; its first line names the airfoil");
  // The first line is the airfoil's name. When it is a point, the name is missing and the file is
  // more likely plain coordinate text, whose first point would otherwise vanish unnoticed.
  if (ParsePoint(lines[0], 1))
    NeitherFormat(path,
                  "line 1 holds two numbers where the airfoil's name belongs (plain coordinate text goes to "
                  "--airfoil)");

  std::vector<Point> points;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    if (Tokens(lines[i]).empty()) continue;  // blank lines separate the parts of a Lednicer file
    const std::optional<Point> point = ParsePoint(lines[i], i + 1);
    if (!point)
      NeitherFormat(path, "line " + std::to_string(i + 1) + " holds " + Excerpt(lines[i]) +
                              " where two numbers, x and y, belong");
    points.push_back(*point);
  }
  if (points.empty()) NeitherFormat(path, "no points follow the name line");

  std::vector<Point> ordered;
  if (IsCountsLine(points[0])) {
    // Lednicer: the counts, then the upper and the lower surface, each from the nose to the
    // trailing edge. The upper one is turned round so that the points run like a Selig file's.
    const auto upper = static_cast<std::size_t>(points[0].x.value);
    const auto lower = static_cast<std::size_t>(points[0].y.value);
    const std::size_t given = points.size() - 1;
    if (upper + lower != given)
      NeitherFormat(path, "line " + std::to_string(points[0].line) + " announces " +
                              std::string(points[0].x.text) + " upper and " + std::string(points[0].y.text) +
                              " lower points, but " + std::to_string(given) +
                              (given == 1 ? " point follows" : " points follow"));
    for (std::size_t i = upper; i >= 1; --i) ordered.push_back(points[i]);
    std::size_t first = upper + 1;
    // Both surfaces start at the nose; it is drawn once.
    const Point& upperNose = points[1];
    const Point& lowerNose = points[first];
    if (upperNose.x.value == lowerNose.x.value && upperNose.y.value == lowerNose.y.value) ++first;
    for (std::size_t i = first; i < points.size(); ++i) ordered.push_back(points[i]);
  } else {
    // Selig: already from the trailing edge over the upper surface to the nose and back.
    ordered = std::move(points);
  }

  std::string text;
  for (const Point& p : ordered) {
    if (!text.empty()) text += "\r\n";
    text += ' ';
    text += p.x.text;
    text += ' ';
    text += p.y.text;
  }
  if (text.size() > static_cast<std::size_t>(kEditMaxChars))
    throw UsageError{"--dat: " + Shown(path) + " gives " + std::to_string(text.size()) +
                     " characters of coordinates; the coordinate box takes at most " +
                     std::to_string(kEditMaxChars)};
  return text;
}

}  // namespace ribnest::cli
