// Reading and writing the builder's holes, cut-outs and edge stock, exactly in hundredths.
#include "wing/rib_additions_text.h"

#include "base/number_format.h"
#include "base/text_helpers.h"
#include "rib/free_spar.h"

namespace ribnest {
namespace {

constexpr std::int64_t kMaxDistanceCmm = 200000;  // 2 m from the nose
constexpr std::int64_t kLeastSideCmm = 50, kMaxSideCmm = 50000;
constexpr std::int64_t kWholeShare = 10000;

// "30%" or "42.5mm" (a bare number is millimetres too).
std::optional<ChordPlace> PlaceOf(std::string_view at) {
  if (at.ends_with("%")) {
    const auto share = PlainDecimalHundredths(at.substr(0, at.size() - 1), kWholeShare - 1);
    if (!share || *share == 0) return std::nullopt;
    return ChordPlace{true, *share};
  }
  if (at.ends_with("mm")) at.remove_suffix(2);
  const auto distance = PlainDecimalHundredths(at, kMaxDistanceCmm);
  if (!distance || *distance == 0) return std::nullopt;
  return ChordPlace{false, *distance};
}

std::optional<std::int64_t> SideOf(std::string_view text) {
  const auto cmm = PlainDecimalHundredths(text, kMaxSideCmm);
  if (!cmm || *cmm < kLeastSideCmm) return std::nullopt;
  return cmm;
}

// "40%": a share of the depth from 0 to 100 %.
std::optional<std::int64_t> HeightOf(std::string_view text) {
  if (!text.ends_with("%")) return std::nullopt;
  return PlainDecimalHundredths(text.substr(0, text.size() - 1), kWholeShare);
}

std::string PlaceText(const ChordPlace& place) {
  return MillimetreText(place.at) + (place.share ? "%" : "mm");
}
std::string HeightText(std::int64_t height) {
  return height == kMiddleShare ? "" : "@" + MillimetreText(height) + "%";
}

constexpr const char* kPlaceRefusal =
    "needs its place as a share of the chord more than 0 and less than 100 % (30%) or a distance from the "
    "nose (42.5mm)";
constexpr const char* kHeightRefusal = "needs its height as a share of the depth from 0 to 100 % (@30%)";

}  // namespace

ParsedAddition<RoundHole> ParseRoundHole(std::string_view typed) {
  const std::string text = WithLetterX(typed);
  const std::size_t colon = text.find(':');
  if (colon == std::string::npos)
    return {std::nullopt, "needs the form AT:D or AT:D@H, e.g. 30%:8 or 60%:4@30%"};
  RoundHole hole;
  const auto place = PlaceOf(std::string_view(text).substr(0, colon));
  if (!place) return {std::nullopt, kPlaceRefusal};
  hole.x = *place;
  std::string_view size = std::string_view(text).substr(colon + 1);
  if (const std::size_t at = size.find('@'); at != std::string_view::npos) {
    const auto height = HeightOf(size.substr(at + 1));
    if (!height) return {std::nullopt, kHeightRefusal};
    hole.height = *height;
    size = size.substr(0, at);
  }
  const auto diameter = SideOf(size);
  if (!diameter) return {std::nullopt, "needs its diameter in mm from 0.5 to 500, at most two decimals (8)"};
  hole.diameterCmm = *diameter;
  return {hole, {}};
}

ParsedAddition<CutOut> ParseCutOut(std::string_view typed) {
  const std::string text = WithLetterX(typed);
  const std::size_t colon = text.find(':');
  if (colon == std::string::npos)
    return {std::nullopt,
            "needs the form AT:WxH, AT:WxH@H or AT:WxH@H:rR, e.g. 45%:20x12 or 45%:20x12@40%:r2"};
  CutOut cut;
  const auto place = PlaceOf(std::string_view(text).substr(0, colon));
  if (!place) return {std::nullopt, kPlaceRefusal};
  cut.x = *place;
  std::string_view size = std::string_view(text).substr(colon + 1);
  if (const std::size_t r = size.find(":r"); r != std::string_view::npos) {
    const auto radius = PlainDecimalHundredths(size.substr(r + 2), kMaxSideCmm);
    if (!radius) return {std::nullopt, "needs its corners' radius in mm, at most two decimals (:r2)"};
    cut.radiusCmm = *radius;
    size = size.substr(0, r);
  }
  if (const std::size_t at = size.find('@'); at != std::string_view::npos) {
    const auto height = HeightOf(size.substr(at + 1));
    if (!height) return {std::nullopt, kHeightRefusal};
    cut.height = *height;
    size = size.substr(0, at);
  }
  const std::size_t x = size.find('x');
  const auto width = x == std::string_view::npos ? std::nullopt : SideOf(size.substr(0, x));
  const auto height = x == std::string_view::npos ? std::nullopt : SideOf(size.substr(x + 1));
  if (!width || !height)
    return {std::nullopt, "needs its size as WxH in mm from 0.5 to 500, at most two decimals (20x12)"};
  cut.widthCmm = *width;
  cut.heightCmm = *height;
  return {cut, {}};
}

ParsedAddition<EdgeStock> ParseEdgeStock(std::string_view typed) {
  const std::string text = WithLetterX(typed);
  const std::size_t x = text.find('x');
  const auto width = SideOf(std::string_view(text).substr(0, x));
  const auto height = x == std::string::npos ? width : SideOf(std::string_view(text).substr(x + 1));
  if (!width || !height)
    return {std::nullopt, "needs its size as W or WxH in mm from 0.5 to 500, at most two decimals (5x5)"};
  return {EdgeStock{*width, *height}, {}};
}

std::string RoundHoleText(const RoundHole& hole) {
  return PlaceText(hole.x) + ":" + MillimetreText(hole.diameterCmm) + HeightText(hole.height);
}

std::string CutOutText(const CutOut& cut) {
  std::string text = PlaceText(cut.x) + ":" + MillimetreText(cut.widthCmm) + "x" +
                     MillimetreText(cut.heightCmm) + HeightText(cut.height);
  if (cut.radiusCmm != CutOut{}.radiusCmm) text += ":r" + MillimetreText(cut.radiusCmm);
  return text;
}

std::string EdgeStockText(const EdgeStock& stock) {
  return MillimetreText(stock.widthCmm) + "x" + MillimetreText(stock.heightCmm);
}

}  // namespace ribnest
