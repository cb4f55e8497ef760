// Writing the core's program line by line, every number through our own decimal text.
#include "foam/gcode.h"

#include <algorithm>
#include <cmath>

#include "base/number_format.h"

namespace ribnest {
namespace {

// A comment holds no parenthesis of its own, for the first ")" would end it, and only printable
// ASCII, which every controller reads: a name's other letters become "?".
std::string Comment(std::string text) {
  for (char& c : text) {
    if (c == '(') c = '[';
    if (c == ')') c = ']';
    if (c < ' ' || c > '~') c = '?';
  }
  return "(" + text + ")\n";
}

double Distance(FoamPoint a, FoamPoint b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

std::string DecimalText(double value, int decimals) {
  std::int64_t scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  const std::int64_t units = std::llround(value * double(scale));
  const std::int64_t whole = (units < 0 ? -units : units) / scale;
  const std::int64_t fraction = (units < 0 ? -units : units) % scale;
  std::string text = (units < 0 ? "-" : "") + IntegerText(whole);
  if (fraction == 0) return text;
  std::string digits = IntegerText(fraction);
  digits.insert(0, static_cast<std::size_t>(decimals) - digits.size(), '0');
  while (digits.back() == '0') digits.pop_back();
  return text + "." + digits;
}

std::string FoamGcode(const FoamCore& core, const FoamSettings& s, const std::vector<std::string>& header) {
  std::string out;
  for (const std::string& line : header) out += Comment(line);
  // Where each face's cut lies from the start, to set the block by.
  for (const auto& [name, path] : {std::pair{"root", &core.rootPath}, std::pair{"tip", &core.tipPath}}) {
    const auto from = path->begin() + static_cast<std::ptrdiff_t>(core.cutStart);
    const auto to = path->begin() + static_cast<std::ptrdiff_t>(core.cutEnd) + 1;
    const auto [left, right] =
        std::minmax_element(from, to, [](FoamPoint a, FoamPoint b) { return a.x < b.x; });
    const auto [low, high] =
        std::minmax_element(from, to, [](FoamPoint a, FoamPoint b) { return a.y < b.y; });
    out += Comment(
        std::string(name) + " face's cut: x " + DecimalText(left->x, 2) + " to " + DecimalText(right->x, 2) +
        ", y " + DecimalText(low->y, 2) + " to " + DecimalText(high->y, 2) + ", in at the trailing edge x " +
        DecimalText((*path)[core.cutStart].x, 2) + " y " + DecimalText((*path)[core.cutStart].y, 2));
  }
  const std::string towers = MillimetreText(s.towersCmm);
  out += Comment("towers " + towers + " mm apart: " + s.axes.substr(0, 2) + " the left tower, " +
                 s.axes.substr(2, 2) + " the right; mm, x towards the leading edge, y up");
  out +=
      Comment("start and end: the wire straight across at 0 on every axis, " + MillimetreText(s.leadInCmm) +
              " mm behind every point of the cut and level with the lowest; it enters and leaves along each "
              "chord line, " +
              MillimetreText(s.leadInCmm) + " mm behind each trailing edge");
  out += Comment("feed " + DecimalText(s.feed, 3) + " mm/min" +
                 (s.inverseTime ? ", inverse time: the faster face moves at the feed" : ""));
  // The moves first, so that the header can say on which line the nose is reached.
  std::string moves;
  const std::string letters[4] = {std::string(1, s.axes[0]), std::string(1, s.axes[1]),
                                  std::string(1, s.axes[2]), std::string(1, s.axes[3])};
  bool first = true;
  std::size_t written = 0, noseMove = 0;
  for (std::size_t i = 1; i < core.rootPath.size(); ++i) {
    const double longer = std::max(Distance(core.rootPath[i], core.rootPath[i - 1]),
                                   Distance(core.tipPath[i], core.tipPath[i - 1]));
    if (longer < 0.0005) continue;  // nothing a thousandth could show
    moves += "G1 " + letters[0] + DecimalText(core.left[i].x, 3) + " " + letters[1] +
             DecimalText(core.left[i].y, 3) + " " + letters[2] + DecimalText(core.right[i].x, 3) + " " +
             letters[3] + DecimalText(core.right[i].y, 3);
    if (s.inverseTime)
      moves += " F" + DecimalText(s.feed / longer, 3);
    else if (first)
      moves += " F" + DecimalText(s.feed, 3);
    moves += "\n";
    first = false;
    if (i == core.nose) noseMove = written;
    ++written;
  }
  const std::size_t opening = 6;  // this comment and G21, G90, G93 or G94, G64, the wire on
  std::size_t before = opening;
  for (const char c : out) before += c == '\n';
  out += Comment(IntegerText(static_cast<std::int64_t>(written)) + " moves; each surface " +
                 IntegerText(s.points) +
                 " of them at the same fractions of its length on both faces; the nose on line " +
                 IntegerText(static_cast<std::int64_t>(before + noseMove + 1)));
  out += "G21\nG90\n";
  out += s.inverseTime ? "G93\n" : "G94\n";
  out += "G64 P0.05\n";
  out += s.wireOn + "\n";
  out += moves;
  out += s.wireOff + "\nM30\n";
  return out;
}

}  // namespace ribnest
