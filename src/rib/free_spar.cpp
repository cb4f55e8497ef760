// Reading and writing free spars and free chords.
#include "rib/free_spar.h"

#include "base/number_format.h"
#include "base/text_helpers.h"

namespace ribnest {
namespace {

ParsedFreeSpar Refused(std::string refusal) { return {std::nullopt, std::move(refusal)}; }

}  // namespace

std::optional<std::int64_t> PlainDecimalHundredths(std::string_view text, std::int64_t limit) {
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view decimals =
      point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
  if (whole.empty()) return std::nullopt;
  if (point != std::string_view::npos && (decimals.empty() || decimals.size() > 2)) return std::nullopt;
  for (const char c : whole)
    if (!IsAsciiDigit(c)) return std::nullopt;
  for (const char c : decimals)
    if (!IsAsciiDigit(c)) return std::nullopt;
  return MillimetreTextToCmm(text, limit);
}

std::optional<std::int64_t> ParseChordCmm(std::string_view text) {
  const std::optional<std::int64_t> cmm = PlainDecimalHundredths(text, kMaxChordCmm);
  if (!cmm || *cmm < kMinChordCmm) return std::nullopt;
  return cmm;
}

NotchSize FreeSparNotch(const FreeSpar& spar, std::int16_t chordPx, float pxPerMm) {
  // chordPx * at and at * pxPerMm are exact in long double (at most 15 + 14 and 18 + 24 bits), so
  // each quotient is the exact value rounded once to 64 bits, which leaves a halfway value exactly
  // halfway for RoundToInt16 and no other value there.
  const Real column =
      spar.share ? static_cast<Real>(chordPx) * spar.at / 10000 : static_cast<Real>(spar.at) * pxPerMm / 100;
  return {RoundToInt16(column), Single(static_cast<Real>(spar.widthCmm) * pxPerMm / 100),
          Single(static_cast<Real>(spar.depthCmm) * pxPerMm / 100)};
}

bool TipAboveRoot(std::string_view tipChordText, std::string_view rootChordText) {
  if (tipChordText.empty()) return false;
  if (rootChordText.empty()) return true;
  return TextToNumber(tipChordText) > TextToNumber(rootChordText);
}

ParsedFreeSpar ParseFreeSpar(std::string_view typed) {
  const std::string text = WithLetterX(typed);
  const std::size_t colon = text.find(':');
  if (colon == std::string::npos)
    return Refused("needs the form AT:WxD or AT:WxD:lower, e.g. 30%:6x3 or 42.5mm:3x3:lower");
  const std::string_view at = std::string_view(text).substr(0, colon);
  std::string_view size = std::string_view(text).substr(colon + 1);
  FreeSpar spar;
  if (const std::size_t second = size.find(':'); second != std::string_view::npos) {
    if (size.substr(second + 1) != "lower")
      return Refused("ends in " + std::string(size.substr(second + 1)) + "; the only ending is :lower");
    spar.lower = true;
    size = size.substr(0, second);
  }

  if (at.ends_with("%")) {
    const auto share = PlainDecimalHundredths(at.substr(0, at.size() - 1), kMaxFreeSparShare);
    if (!share || *share == 0)
      return Refused(
          "needs a share of the chord more than 0 and less than 100 %, at most two decimals (30%)");
    spar.at = *share;
  } else if (at.ends_with("mm")) {
    const auto distance = PlainDecimalHundredths(at.substr(0, at.size() - 2), kMaxFreeSparDistanceCmm);
    if (!distance || *distance == 0)
      return Refused(
          "needs a distance from the nose more than 0 and at most 2000 mm, at most two decimals (42.5mm)");
    spar.share = false;
    spar.at = *distance;
  } else {
    return Refused("needs its place as a share of the chord (30%) or a distance from the nose (42.5mm)");
  }

  const std::size_t x = size.find('x');
  const auto side = [](std::string_view part) -> std::optional<std::int64_t> {
    const auto cmm = PlainDecimalHundredths(part, kMaxFreeSparSideCmm);
    if (!cmm || *cmm < kMinFreeSparSideCmm) return std::nullopt;
    return cmm;
  };
  const auto width = x == std::string_view::npos ? std::nullopt : side(size.substr(0, x));
  const auto depth = x == std::string_view::npos ? std::nullopt : side(size.substr(x + 1));
  if (!width || !depth)
    return Refused("needs its size as WxD, width and depth in mm from 0.5 to 50, at most two decimals (6x3)");
  spar.widthCmm = *width;
  spar.depthCmm = *depth;
  return {spar, {}};
}

std::string FreeSparText(const FreeSpar& spar) {
  std::string text = MillimetreText(spar.at) + (spar.share ? "%" : "mm") + ":" +
                     MillimetreText(spar.widthCmm) + "x" + MillimetreText(spar.depthCmm);
  if (spar.lower) text += ":lower";
  return text;
}

}  // namespace ribnest
