// Reading airfoil files: header lines, point lines, Lednicer counts and trailing notes.
#include "airfoil/airfoil_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <vector>

#include "base/lines.h"
#include "base/text_helpers.h"

namespace ribnest {
namespace {

struct Number {
  std::string_view text;  // as written; it goes into the coordinate text unchanged
  double value;
};

struct Point {
  Number x, y;
  int line;  // counted from 1
};

// Blanks in a point line are spaces and tabs.
bool IsBlankLine(std::string_view line) { return TrimSpacesAndTabs(line).empty(); }

// The value of a number that the double range cannot hold: 0 when it lies below the smallest
// double (it underflows, and is a number), nothing when it lies beyond the largest. `mantissa` is
// the digits with their optional point, `exponent` the digits of the exponent with their sign.
std::optional<double> OutOfRangeValue(std::string_view mantissa, std::string_view exponent) {
  // The power of ten of the leading non-zero digit, from its place and the exponent. The exponent
  // saturates far beyond what any file of kMaxAirfoilFileBytes can shift it back by.
  constexpr std::int64_t kSaturated = 100'000'000;
  std::int64_t shift = 0;
  std::size_t at = 0;
  if (!exponent.empty() && (exponent[0] == '+' || exponent[0] == '-')) at = 1;
  for (; at < exponent.size(); ++at) shift = std::min(kSaturated, shift * 10 + (exponent[at] - '0'));
  if (!exponent.empty() && exponent[0] == '-') shift = -shift;

  std::int64_t place = 0;  // the power of ten of the digit being looked at
  const std::size_t point = mantissa.find('.');
  place = static_cast<std::int64_t>(point == std::string_view::npos ? mantissa.size() : point) - 1;
  for (const char c : mantissa) {
    if (c == '.') continue;
    if (c != '0') return place + shift < 0 ? std::optional<double>(0.0) : std::nullopt;
    --place;
  }
  return 0.0;  // all zeros; from_chars does not get here
}

// A plain decimal number at line[i], moving i past it: optional sign, digits with an optional
// point (at least one digit in all), optional exponent e or E with optional sign and digits.
// Nothing, with i unmoved, when the text there is not one.
std::optional<Number> ScanNumber(std::string_view line, std::size_t& i) {
  std::size_t at = i;
  const bool negative = at < line.size() && line[at] == '-';
  if (at < line.size() && (line[at] == '+' || line[at] == '-')) ++at;
  const std::size_t mantissaStart = at;
  std::size_t digits = 0;
  while (at < line.size() && IsAsciiDigit(line[at])) ++at, ++digits;
  if (at < line.size() && line[at] == '.') {
    ++at;
    while (at < line.size() && IsAsciiDigit(line[at])) ++at, ++digits;
  }
  if (digits == 0) return std::nullopt;
  const std::size_t mantissaEnd = at;
  std::size_t exponentStart = at;
  if (at < line.size() && (line[at] == 'e' || line[at] == 'E')) {
    std::size_t e = at + 1;
    if (e < line.size() && (line[e] == '+' || line[e] == '-')) ++e;
    const std::size_t exponentDigits = e;
    while (e < line.size() && IsAsciiDigit(line[e])) ++e;
    if (e == exponentDigits) return std::nullopt;
    exponentStart = at + 1;
    at = e;
  }

  // from_chars reads the text without the sign, which it would refuse as "+"; the grammar has
  // been checked above, so it reads all of it or finds the value out of range.
  const std::string_view unsignedText = line.substr(mantissaStart, at - mantissaStart);
  double value = 0;
  const auto [end, error] =
      std::from_chars(unsignedText.data(), unsignedText.data() + unsignedText.size(), value);
  if (error == std::errc::result_out_of_range) {
    const std::optional<double> tiny = OutOfRangeValue(
        line.substr(mantissaStart, mantissaEnd - mantissaStart),
        exponentStart > mantissaEnd ? line.substr(exponentStart, at - exponentStart) : std::string_view());
    if (!tiny) return std::nullopt;
    value = *tiny;
  } else if (error != std::errc() || end != unsignedText.data() + unsignedText.size()) {
    return std::nullopt;
  }
  if (negative) value = -value;
  const Number number{line.substr(i, at - i), value};
  i = at;
  return number;
}

// The two numbers of a point line; nothing when the line is not one.
std::optional<Point> ParsePoint(std::string_view line, int lineNumber) {
  std::size_t i = 0;
  while (i < line.size() && IsSpaceOrTab(line[i])) ++i;
  const std::optional<Number> x = ScanNumber(line, i);
  if (!x) return std::nullopt;
  const std::size_t afterX = i;
  while (i < line.size() && IsSpaceOrTab(line[i])) ++i;
  if (i < line.size() && line[i] == ',') {
    ++i;
    while (i < line.size() && IsSpaceOrTab(line[i])) ++i;
  } else if (i == afterX) {
    return std::nullopt;  // "1-2" or "1.5x": the numbers must be kept apart
  }
  const std::optional<Number> y = ScanNumber(line, i);
  if (!y) return std::nullopt;
  while (i < line.size() && IsSpaceOrTab(line[i])) ++i;
  if (i != line.size()) return std::nullopt;
  return Point{*x, *y, lineNumber};
}

// A Lednicer file's counts: two whole numbers above 1 ("61. 61."). No point of a section in
// fractions of the chord has both coordinates whole and above 1, so a Selig file never starts so.
bool IsCountsLine(const Point& p) {
  const auto count = [](double v) {
    return v > 1 && v < 1e15 && v == static_cast<double>(static_cast<std::int64_t>(v));
  };
  return count(p.x.value) && count(p.y.value);
}

std::string Plural(std::size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

AirfoilFile Refused(std::string refusal) {
  AirfoilFile file;
  file.refusal = std::move(refusal);
  return file;
}

std::string CoordinateText(const std::vector<const Point*>& points) {
  std::string text;
  for (const Point* p : points) {
    if (!text.empty()) text += "\r\n";
    text += ' ';
    text += p->x.text;
    text += ' ';
    text += p->y.text;
  }
  return text;
}

// A section runs from the trailing edge round the nose and back to it, so its last point lies near
// its first. Points that end far from there (a file whose lower surface was not read) are marked.
// The chord is the extent in x of the points read, the distance the straight line from the first
// point to the last.
void MarkOpenEnd(AirfoilFile& file, const std::vector<const Point*>& points) {
  double minX = points.front()->x.value, maxX = minX;
  for (const Point* p : points) {
    minX = std::min(minX, p->x.value);
    maxX = std::max(maxX, p->x.value);
  }
  const double chord = maxX - minX;
  const Point& first = *points.front();
  const Point& last = *points.back();
  const double distance = std::hypot(last.x.value - first.x.value, last.y.value - first.y.value);
  // A section with no extent in x, or with numbers beyond any chord, has no share to speak of.
  if (!(chord > 0) || !std::isfinite(distance / chord)) return;
  if (distance <= kMostOpenEndShare * chord) return;
  file.openEndLine = last.line;
  file.openEndHundredths = static_cast<long long>(std::llround(std::min(distance / chord, 1e12) * 100));
}

}  // namespace

std::string ChordShareText(long long hundredths) {
  const std::string tail = std::to_string(hundredths % 100);
  return std::to_string(hundredths / 100) + "." + (tail.size() < 2 ? "0" : "") + tail;
}

AirfoilFile ReadAirfoilFile(std::string_view bytes, Language language) {
  const bool japanese = language == Language::Japanese;
  bytes = WithoutByteOrderMark(bytes);
  const std::vector<std::string_view> lines = SplitFileLines(bytes);
  const int lineCount = static_cast<int>(lines.size());

  // The header (name, notes, plot limits) runs up to the first point line. From there point lines
  // are collected over blank lines, up to the first other line: a note after the points.
  std::vector<Point> points;
  int end = lineCount;  // index of the first line that is not read
  for (int i = 0; i < lineCount; ++i) {
    if (!points.empty() && IsBlankLine(lines[i])) continue;
    std::optional<Point> point = ParsePoint(lines[i], i + 1);
    if (point) {
      points.push_back(*point);
    } else if (!points.empty()) {
      end = i;
      break;
    }
  }
  if (bytes.empty()) return Refused(japanese ? "空です" : "is empty");
  if (points.empty())
    return Refused(japanese ? "点の行がありません（点の x と y の2つの数だけを書いた行がありません）"
                            : "holds no point line: no line holds just two numbers, x and y of a point");

  std::vector<const Point*> ordered;
  if (IsCountsLine(points[0])) {
    // Lednicer: the counts, then the upper and the lower surface, each from the nose to the
    // trailing edge. The upper one is turned round so that the points run as in a Selig file.
    const Point& counts = points[0];
    const auto upper = static_cast<std::size_t>(counts.x.value);
    const auto lower = static_cast<std::size_t>(counts.y.value);
    const std::size_t given = points.size() - 1;
    if (given < upper + lower)
      return Refused(
          japanese
              ? "上面 " + std::to_string(upper) + " 点、下面 " + std::to_string(lower) + " 点と " +
                    std::to_string(counts.line) + " 行目にありますが、続く点は " + std::to_string(given) +
                    " 点です"
              : "line " + std::to_string(counts.line) + " announces " + std::string(counts.x.text) +
                    " upper and " + std::string(counts.y.text) + " lower points, but " +
                    (given == 1 ? std::string("1 point follows") : std::to_string(given) + " points follow"));
    // Points beyond the counts are not the section's.
    if (given > upper + lower) end = points[1 + upper + lower].line - 1;
    for (std::size_t i = upper; i >= 1; --i) ordered.push_back(&points[i]);
    std::size_t first = upper + 1;
    // Both surfaces start at the nose, which is drawn once. Compared by value, exactly: "0.0"
    // and "0.00000" are the same point.
    const Point& upperNose = points[1];
    const Point& lowerNose = points[first];
    if (upperNose.x.value == lowerNose.x.value && upperNose.y.value == lowerNose.y.value) ++first;
    for (std::size_t i = first; i <= upper + lower; ++i) ordered.push_back(&points[i]);
  } else {
    // Selig: already from the trailing edge over the upper surface to the nose and back.
    for (const Point& p : points) ordered.push_back(&p);
  }

  if (ordered.size() < 2) {
    std::string refusal = japanese ? "点が 1 つしかありません。翼型には 2 点以上が必要です"
                                   : "gives only 1 point; a section needs at least two";
    if (end < lineCount)
      refusal +=
          japanese ? "（点は " + std::to_string(end + 1) + " 行目で終わっています。この行は点ではありません）"
                   : " (the points end at line " + std::to_string(end + 1) + ", which holds no point)";
    return Refused(refusal);
  }
  if (ordered.size() > static_cast<std::size_t>(kMaxAirfoilPoints))
    return Refused(japanese
                       ? "点が " + std::to_string(ordered.size()) + " 点あります。座標の欄は " +
                             std::to_string(kMaxAirfoilPoints) + " 行までしか読まないため、残りが失われます"
                       : "gives " + Plural(ordered.size(), "point", "points") +
                             "; the coordinate box reads at most " + std::to_string(kMaxAirfoilPoints) +
                             " lines, and the rest of the section would be lost");
  AirfoilFile file;
  file.text = CoordinateText(ordered);
  // The text is ASCII: each byte is one character of the box, and so is each half of a CR LF.
  if (file.text.size() > static_cast<std::size_t>(kEditMaxChars))
    return Refused(japanese ? "座標が " + std::to_string(file.text.size()) + " 文字あります。座標の欄には " +
                                  std::to_string(kEditMaxChars) + " 文字までしか入りません"
                            : "gives " + std::to_string(file.text.size()) +
                                  " characters of coordinates; the coordinate box takes at most " +
                                  std::to_string(kEditMaxChars));
  file.accepted = true;
  MarkOpenEnd(file, ordered);
  if (end < lineCount) {
    file.ignoredLines = lineCount - end;
    file.firstIgnoredLine = end + 1;
  }
  return file;
}

bool IsPointLine(std::string_view line) { return ParsePoint(line, 1).has_value(); }

bool StartsWithPointLine(std::string_view bytes) {
  bytes = WithoutByteOrderMark(bytes);
  const std::vector<std::string_view> lines = SplitFileLines(bytes);
  return !lines.empty() && IsPointLine(lines[0]);
}

bool IsPlainCoordinateText(std::string_view text) {
  if (text.empty() || text.back() == '\r' || text.back() == '\n') return false;
  for (std::string_view line : SplitFileLines(text)) {
    // As the box reads a line: spaces around it, spaces between the numbers; a tab is no blank.
    std::size_t i = 0;
    while (i < line.size() && line[i] == ' ') ++i;
    if (!ScanNumber(line, i)) return false;
    const std::size_t afterX = i;
    while (i < line.size() && line[i] == ' ') ++i;
    if (i == afterX || !ScanNumber(line, i)) return false;
    while (i < line.size() && line[i] == ' ') ++i;
    if (i != line.size()) return false;
  }
  return true;
}

std::optional<std::string> MendedPaste(std::string_view pasted) {
  if (IsPlainCoordinateText(pasted)) return std::nullopt;
  AirfoilFile file = ReadAirfoilFile(pasted);
  if (!file.accepted) return std::nullopt;
  return std::move(file.text);
}

}  // namespace ribnest
