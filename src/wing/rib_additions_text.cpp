// Reading and writing the builder's holes, cut-outs and edge stock, exactly in hundredths.
#include "wing/rib_additions_text.h"

#include "base/number_format.h"
#include "base/text_helpers.h"

namespace ribnest {
namespace {

// The hole and cut-out readers split their text at the first colon, then take the optional parts
// off the right end until only the bare size is left. Each piece goes to a quantity reader with
// its range, and the first piece refused ends the reading. The writers join the pieces in the
// order the readers expect and leave out a height or radius at its default, which a reader then
// leaves as the new value has it.
constexpr std::int64_t kMaxDistanceCmm = kMaxFreeSparDistanceCmm;
constexpr LengthRule kSide{50, 50000, false, Digits::Plain};  // 0.5 to 500 mm
// Unlike a side, a radius may be 0, so ":r0" asks for square corners.
constexpr LengthRule kRadius{0, 50000, false, Digits::Plain};

// Keeps a piece's reason but puts the whole entry in place of the piece: a diameter of 900 mm is
// refused as "30%:900", not as "900".
Refusal Of(std::string_view text, const Refusal& why) {
  return {std::string(text), why.english, why.japanese};
}

// A refusal of the text in the words words(language) gives in each language.
template <typename Words>
Refusal RefusedAs(std::string_view text, const Words& words) {
  return {std::string(text), words(Language::English), words(Language::Japanese)};
}

Refusal FormRefusal(std::string_view text, bool cutout) {
  return RefusedAs(text, [cutout](Language language) {
    const bool japanese = language == Language::Japanese;
    if (cutout)
      return std::string(
          japanese ? "切り欠きは 位置:幅x高さ、位置:幅x高さ@高さ か 位置:幅x高さ@高さ:r半径 です（例 "
                     "45%:20x12、45%:20x12@40%:r2）"
                   : "a cut-out is written AT:WxH, AT:WxH@H or AT:WxH@H:rR, e.g. 45%:20x12 or "
                     "45%:20x12@40%:r2");
    return std::string(japanese ? "丸穴は 位置:直径 か 位置:直径@高さ です（例 30%:8、60%:4@30%）"
                                : "a round hole is written AT:D or AT:D@H, e.g. 30%:8 or 60%:4@30%");
  });
}

// "@40%": the share of the depth from 0 to 100 %, by the quantities' share rule (100 % itself too).
std::optional<std::int64_t> HeightOf(std::string_view text) {
  // Both ends are matched by their exact spelling, so they hold whatever range ReadShare takes.
  // The result is in hundredths of a percent: "40%" gives 4000.
  if (text == "100%") return 10000;
  if (text == "0%") return 0;
  const Reading<Share> share = ReadShare(text);
  // ReadShare's own reason is dropped here; the callers answer with HeightRefusal, which speaks of
  // the height.
  return share ? std::optional<std::int64_t>(share->hundredths) : std::nullopt;
}

Refusal HeightRefusal(std::string_view text) {
  return RefusedAs(text, [](Language language) {
    const bool japanese = language == Language::Japanese;
    return std::string(japanese ? "高さは局所の厚さに対する割合で 0～100 % です（例 @30%）"
                                : "the height is a share of the local depth from 0 to 100 %, e.g. @30%");
  });
}

std::string PlaceText(const Place& place) { return MillimetreText(place.at) + (place.share ? "%" : "mm"); }
std::string HeightText(std::int64_t height) {
  // Leaving the height out reads back correctly only while kMiddleShare equals the default height
  // of both RoundHole and CutOut.
  return height == kMiddleShare ? "" : "@" + MillimetreText(height) + "%";
}

}  // namespace

Reading<RoundHole> ReadRoundHole(std::string_view text) {
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) return FormRefusal(text, false);
  RoundHole hole;
  const Reading<Place> place = ReadPlace(text.substr(0, colon), kMaxDistanceCmm);
  if (!place) return Of(text, place.Refused());
  hole.x = *place;
  std::string_view size = text.substr(colon + 1);
  // The height must come off before the diameter is read: "4@30%" gives height 3000 and leaves
  // "4", a diameter of 400.
  if (const std::size_t at = size.find('@'); at != std::string_view::npos) {
    const auto height = HeightOf(size.substr(at + 1));
    if (!height) return HeightRefusal(text);
    hole.height = *height;
    size = size.substr(0, at);
  }
  const Reading<Cmm> diameter = ReadLength(size, kSide);
  if (!diameter) return Of(text, diameter.Refused());
  hole.diameterCmm = diameter->hundredths;
  return hole;
}

Reading<CutOut> ReadCutOut(std::string_view text) {
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) return FormRefusal(text, true);
  CutOut cut;
  const Reading<Place> place = ReadPlace(text.substr(0, colon), kMaxDistanceCmm);
  if (!place) return Of(text, place.Refused());
  cut.x = *place;
  std::string_view size = text.substr(colon + 1);
  // The radius comes off first because the height is taken as everything after "@". From
  // "20x12@40%:r2" this takes radius 200, then height 4000, and leaves "20x12" for 2000 by 1200.
  if (const std::size_t r = size.find(":r"); r != std::string_view::npos) {
    const Reading<Cmm> radius = ReadLength(size.substr(r + 2), kRadius);
    if (!radius) return Of(text, radius.Refused());
    cut.radiusCmm = radius->hundredths;
    size = size.substr(0, r);
  }
  if (const std::size_t at = size.find('@'); at != std::string_view::npos) {
    const auto height = HeightOf(size.substr(at + 1));
    if (!height) return HeightRefusal(text);
    cut.height = *height;
    size = size.substr(0, at);
  }
  const Reading<Size> sides = ReadSize(size, kSide);
  if (!sides) return Of(text, sides.Refused());
  cut.widthCmm = sides->first.hundredths;
  cut.heightCmm = sides->second.hundredths;
  return cut;
}

Reading<EdgeStock> ReadEdgeStock(std::string_view text) {
  // A failed single length is no refusal yet, since the text may be "WxH"; the message comes from
  // ReadSize.
  if (const Reading<Cmm> square = ReadLength(text, kSide))
    return EdgeStock{square->hundredths, square->hundredths};
  const Reading<Size> sides = ReadSize(text, kSide);
  if (!sides) return Of(text, sides.Refused());
  return EdgeStock{sides->first.hundredths, sides->second.hundredths};
}

std::string RoundHoleText(const RoundHole& hole) {
  return PlaceText(hole.x) + ":" + MillimetreText(hole.diameterCmm) + HeightText(hole.height);
}

std::string CutOutText(const CutOut& cut) {
  std::string text = PlaceText(cut.x) + ":" + MillimetreText(cut.widthCmm) + "x" +
                     MillimetreText(cut.heightCmm) + HeightText(cut.height);
  // Compared with a fresh CutOut, so the text follows the default if that changes.
  if (cut.radiusCmm != CutOut{}.radiusCmm) text += ":r" + MillimetreText(cut.radiusCmm);
  return text;
}

std::string EdgeStockText(const EdgeStock& stock) {
  // Both sides are written even when equal, so "5" comes back as "5x5".
  return MillimetreText(stock.widthCmm) + "x" + MillimetreText(stock.heightCmm);
}

}  // namespace ribnest
