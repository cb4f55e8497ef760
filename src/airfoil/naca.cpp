// NACA sections: reading the code, the thickness and mean-line formulas, and the coordinate text.
#include "airfoil/naca.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

#include "base/check.h"
#include "base/text_helpers.h"

namespace ribnest {
namespace {

// The formulas below are written term for term as the section is defined, and evaluated as
// written: left to right, in double precision, with nothing fused (the build passes
// -ffp-contract=off), so that every point is the same on every machine with the same C library.
static_assert(M_PI == std::numbers::pi, "pi is the double nearest to it");

// Letter case is folded by hand for A to Z, so the result does not depend on the locale: "NaCa"
// matches. Text shorter than four characters fails before it is indexed.
bool StartsWithNaca(std::string_view text) {
  constexpr std::string_view kNaca = "naca";
  if (text.size() < kNaca.size()) return false;
  for (std::size_t i = 0; i < kNaca.size(); ++i) {
    const char c = text[i];
    const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    if (lower != kNaca[i]) return false;
  }
  return true;
}

// Neither helper checks its input: the caller must have made sure that the places exist and hold
// ASCII digits.
int Digit(std::string_view digits, std::size_t at) { return digits[at] - '0'; }
int TwoDigits(std::string_view digits, std::size_t at) {
  return Digit(digits, at) * 10 + Digit(digits, at + 1);
}

// The code is the second and third of five digits read as one number, so 23012 looks up 30.
struct MeanLine {
  int code;
  double r, k1, k21;  // k21 only for a reflexed mean line
  bool reflexed;
};

// The five-digit mean lines: where the camber's front part ends (r) and its constants.
constexpr MeanLine kMeanLines[] = {
    {10, 0.0580, 361.4, 0, false},       {20, 0.1260, 51.64, 0, false},
    {30, 0.2025, 15.957, 0, false},      {40, 0.2900, 6.643, 0, false},
    {50, 0.3910, 3.230, 0, false},       {21, 0.1300, 51.99, 0.000764, true},
    {31, 0.2170, 15.793, 0.00677, true}, {41, 0.3180, 6.520, 0.0303, true},
    {51, 0.4410, 3.191, 0.1355, true},
};

// The pointer leads into the constant table and stays valid. ParseNacaCode turns null into a
// refusal, which is what lets FiveDigitCamber insist on a match.
const MeanLine* FindMeanLine(int code) {
  for (const MeanLine& line : kMeanLines)
    if (line.code == code) return &line;
  return nullptr;
}

// Height and slope of the mean line at one x, in fractions of the chord.
struct Camber {
  double yc, dyc;
};

Camber FourDigitCamber(const NacaSection& s, double x) {
  // A symmetric section such as 0012 has a flat mean line, whatever its position digit says.
  if (s.camber == 0) return {0, 0};
  const double m = s.camber / 100.0;
  const double p = s.position / 10.0;
  double yc, dyc;
  // Two parabolas meet at the highest camber, where both give height m and slope 0. For 2412, m is
  // 0.02 and p is 0.4. With p from 0.1 to 0.9 neither divisor is zero.
  if (x < p) {
    yc = m / (p * p) * (2.0 * p * x - x * x);
    dyc = 2.0 * m / (p * p) * (p - x);
  } else {
    yc = m / ((1.0 - p) * (1.0 - p)) * (1.0 - 2.0 * p + 2.0 * p * x - x * x);
    dyc = 2.0 * m / ((1.0 - p) * (1.0 - p)) * (p - x);
  }
  return {yc, dyc};
}

Camber FiveDigitCamber(const NacaSection& s, double x) {
  const MeanLine* line = FindMeanLine(s.meanLine);
  RIBNEST_CHECK(line != nullptr);
  const double r = line->r, k1 = line->k1, k21 = line->k21;
  double yc, dyc;
  if (!line->reflexed) {
    // A cubic up to r, then a straight line down to 0 at the trailing edge. Both give k1 * r^3 / 6
    // * (1 - r) at x = r, so a change to one piece needs the matching change in the other.
    if (x < r) {
      yc = k1 / 6.0 * (x * x * x - 3.0 * r * x * x + r * r * (3.0 - r) * x);
      dyc = k1 / 6.0 * (3.0 * x * x - 6.0 * r * x + r * r * (3.0 - r));
    } else {
      yc = k1 * r * r * r / 6.0 * (1.0 - x);
      dyc = -(k1 * r * r * r / 6.0);
    }
  } else {
    if (x < r) {
      // The two pieces differ just in the factor k21 on the cubic of (x - r). That term vanishes
      // at r, so height and slope run on without a step, and the height is 0 at both ends of the
      // chord.
      yc = k1 / 6.0 *
           ((x - r) * (x - r) * (x - r) - k21 * (1.0 - r) * (1.0 - r) * (1.0 - r) * x - r * r * r * x +
            r * r * r);
      dyc = k1 / 6.0 * (3.0 * (x - r) * (x - r) - k21 * (1.0 - r) * (1.0 - r) * (1.0 - r) - r * r * r);
    } else {
      yc = k1 / 6.0 *
           (k21 * (x - r) * (x - r) * (x - r) - k21 * (1.0 - r) * (1.0 - r) * (1.0 - r) * x - r * r * r * x +
            r * r * r);
      dyc = k1 / 6.0 * (3.0 * k21 * (x - r) * (x - r) - k21 * (1.0 - r) * (1.0 - r) * (1.0 - r) - r * r * r);
    }
  }
  // The constants are for a design lift coefficient of 0.3; L counts steps of 0.15.
  const double L = s.lift;
  // A first digit of 2 gives the factor 1, so 23012 takes the table as it stands and 43012 doubles
  // it. The slope needs the same factor to remain the slope of the scaled line.
  yc = yc * (L / 2.0);
  dyc = dyc * (L / 2.0);
  return {yc, dyc};
}

struct Station {
  double xUpper, yUpper, xLower, yLower;
};

Station StationAt(const NacaSection& s, int i, int n, double a4) {
  const double pi = M_PI;
  // Equal steps of the angle crowd the stations at nose and trailing edge, where x changes slowly.
  // With n = 10 the first step is about 0.024 of the chord and the one before the middle about
  // 0.155.
  const double beta = pi * i / n;
  const double x = 0.5 * (1.0 - std::cos(beta));
  const double t = s.thickness / 100.0;
  // Half the thickness, laid off to each side of the mean line: at 12 per cent it is about 0.06
  // near x = 0.3.
  const double yt =
      5.0 * t *
      (0.2969 * std::sqrt(x) - 0.1260 * x - 0.3516 * x * x + 0.2843 * x * x * x - a4 * x * x * x * x);
  const Camber c = s.digits == 4 ? FourDigitCamber(s, x) : FiveDigitCamber(s, x);
  const double theta = std::atan(c.dyc);
  // The thickness is set square to the mean line, not straight up, so the upper and lower x differ
  // where the line slopes. Near the nose of a cambered section the upper x can fall slightly below
  // 0.
  return {x - yt * std::sin(theta), c.yc + yt * std::cos(theta), x + yt * std::sin(theta),
          c.yc - yt * std::cos(theta)};
}

}  // namespace

NacaCode ParseNacaCode(std::string_view code, Language language) {
  const bool japanese = language == Language::Japanese;
  std::string_view digits = TrimSpacesAndTabs(code);
  // Trimming again after the prefix lets " NACA 2412 " and "naca2412" read alike.
  if (StartsWithNaca(digits)) digits = TrimSpacesAndTabs(digits.substr(4));
  const bool allDigits = !digits.empty() && std::all_of(digits.begin(), digits.end(), IsAsciiDigit);
  if (!allDigits || (digits.size() != 4 && digits.size() != 5))
    return {std::nullopt,
            japanese ? "NACA番号ではありません。4桁（MPTT）か5桁（LPQTT）の数字を、2412 や 23012 "
                       "のように入力してください"
                     : "is not a NACA code: give 4 digits (MPTT) or 5 digits (LPQTT), as in 2412 or 23012"};

  NacaSection s;
  s.digits = static_cast<int>(digits.size());
  s.thickness = TwoDigits(digits, digits.size() - 2);
  if (s.thickness < 1 || s.thickness > 40)
    return {std::nullopt, japanese ? "厚さが " + std::string(digits.substr(digits.size() - 2)) +
                                         " です。最後の2桁は翼弦に対する厚さ（%）で、01 から 40 です"
                                   : "has the thickness " + std::string(digits.substr(digits.size() - 2)) +
                                         "; the last two digits give it in per cent, 01 to 40"};
  if (s.digits == 4) {
    s.camber = Digit(digits, 0);
    s.position = Digit(digits, 1);
    // With position 0 the rear formula would give the full camber at x = 0 and lift the nose off
    // the chord. 0012 passes, having no camber.
    if (s.camber > 0 && s.position == 0)
      return {
          std::nullopt,
          japanese
              ? "キャンバーがあるのに、その位置がありません。1桁目が 0 でないとき、2桁目（最大キャンバーの"
                "位置、翼弦の10分の1単位）は 1 から 9 です"
              : "has a camber but no place for it: the second digit, the position of the highest camber "
                "in tenths of the chord, must be 1 to 9 when the first is not 0"};
  } else {
    s.lift = Digit(digits, 0);
    s.meanLine = TwoDigits(digits, 1);
    if (s.lift == 0)
      return {std::nullopt, japanese ? "設計揚力が 0 です。5桁の1桁目は 1 から 9 です"
                                     : "has the design lift 0; the first of five digits must be 1 to 9"};
    if (FindMeanLine(s.meanLine) == nullptr)
      return {std::nullopt, japanese
                                ? "平均キャンバー線が " + std::string(digits.substr(1, 2)) +
                                      " です。5桁の2桁目と3桁目は 10、20、30、40、50、反転キャンバー線では "
                                      "21、31、41、51 です"
                                : "has the mean line " + std::string(digits.substr(1, 2)) +
                                      "; the second and third of five digits must be 10, 20, 30, 40 or "
                                      "50, or 21, 31, 41 or 51 for a reflexed one"};
  }
  return {s, ""};
}

// The refusal is a predicate without a full stop, so the subject and the stop are added here. For
// an accepted code it is empty and makes no sentence.
std::string NacaRefusalSentence(std::string_view code, const NacaCode& parsed, Language language) {
  if (language == Language::Japanese) return "「" + std::string(code) + "」は" + parsed.refusal + "。";
  return "'" + std::string(code) + "' " + parsed.refusal + ".";
}

std::string NacaCoordinateText(const NacaSection& section, int points, bool closedTrailingEdge) {
  RIBNEST_CHECK(points >= kNacaMinPoints && points <= kNacaMaxPoints);
  // The last coefficient decides the trailing edge: with 0.1036 the thickness terms sum to 0 at x
  // = 1, with 0.1015 to 0.0021, which leaves a 12 per cent section 0.00126 of the chord to each
  // side.
  const double a4 = closedTrailingEdge ? 0.1036 : 0.1015;
  std::string text;
  for (int i = points; i >= 0; --i) {
    const Station s = StationAt(section, i, points, a4);
    AppendCoordinateLine(text, s.xUpper, s.yUpper);
  }
  // Starts at 1 because both surfaces share the nose point, already written by the loop above. 50
  // points a side thus give 101 lines.
  for (int i = 1; i <= points; ++i) {
    const Station s = StationAt(section, i, points, a4);
    AppendCoordinateLine(text, s.xLower, s.yLower);
  }
  return text;
}

void AppendCoordinateLine(std::string& text, double x, double y) {
  if (!text.empty()) text += "\r\n";
  text += ' ';
  text += CoordinateNumberText(x);
  text += ' ';
  text += CoordinateNumberText(y);
}

std::string CoordinateNumberText(double value) {
  RIBNEST_CHECK(std::isfinite(value));
  // Every finite double has an exact decimal expansion of at most 1074 decimals: with all of them
  // the eighth decimal and what follows tell a half exactly.
  constexpr int kAllDecimals = 1074;
  char buffer[320 + kAllDecimals];
  const auto [end, error] =
      std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed, kAllDecimals);
  RIBNEST_CHECK(error == std::errc());
  const std::string_view exact(buffer, static_cast<std::size_t>(end - buffer));
  const std::size_t point = exact.find('.');
  // The digits kept, as one string of integer and seven decimal digits, rounded up in magnitude
  // when the rest is half a unit or more.
  std::string digits = std::string(exact.substr(0, point)) + std::string(exact.substr(point + 1, 7));
  // Rounds halves away from zero, carrying through nines: 0.99999996 has the digits 09999999 and
  // becomes 1.0000000. If all digits are nines, a new leading 1 is inserted.
  if (exact[point + 8] >= '5') {
    std::size_t at = digits.size();
    while (at > 0 && digits[at - 1] == '9') digits[--at] = '0';
    if (at == 0)
      digits.insert(digits.begin(), '1');
    else
      ++digits[at - 1];
  }
  const std::string integer = digits.substr(0, digits.size() - 7);
  const std::string decimals = digits.substr(digits.size() - 7);
  // Tested after rounding, so a tiny negative value does not come out as a signed zero.
  if (integer == "0" && decimals == "0000000") return "0.0000000";
  // Negative values drop a lone integer 0, as in "-.0123456", while positive ones keep it.
  if (value < 0) return (integer == "0" ? "-" : "-" + integer) + "." + decimals;
  return integer + "." + decimals;
}

}  // namespace ribnest
