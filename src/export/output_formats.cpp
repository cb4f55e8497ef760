// The stroke width of the true-scale SVG as the user types it, in millimetres.
#include "export/output_formats.h"

#include "export/drawing.h"

namespace ribnest {

std::optional<int> ParseStrokeCmm(std::string_view text) {
  // Digits, optionally a point and more digits; decimals past the second must be zeros, since the
  // files hold hundredths of a millimetre.
  long long cmm = 0;
  int decimals = -1;  // -1 until the point
  bool digits = false;
  for (const char c : text) {
    if (c == '.' && decimals < 0) {
      decimals = 0;
      continue;
    }
    if (c < '0' || c > '9') return std::nullopt;
    digits = true;
    if (decimals >= 2) {
      if (c != '0') return std::nullopt;
      continue;
    }
    if (cmm > 1000) return std::nullopt;  // far above the limit already
    cmm = cmm * 10 + (c - '0');
    if (decimals >= 0) ++decimals;
  }
  if (!digits) return std::nullopt;
  for (int d = decimals < 0 ? 0 : decimals; d < 2; ++d) cmm *= 10;
  if (cmm < kMinStrokeCmm || cmm > kMaxStrokeCmm) return std::nullopt;
  return static_cast<int>(cmm);
}

std::string StrokeText(int strokeCmm) {
  std::string text = MillimetreText(strokeCmm);
  // Always two decimals, as the dialog's field shows them.
  const std::size_t point = text.find('.');
  if (point == std::string::npos) return text + ".00";
  if (text.size() - point == 2) text += '0';
  return text;
}

}  // namespace ribnest
