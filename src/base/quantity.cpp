// Reading every kind of quantity the user types, exactly and whatever the locale, and refusing it in
// one wording per kind.
#include "base/quantity.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "base/number_format.h"
#include "base/text_helpers.h"

namespace ribnest {
namespace {

// Digits, optionally a point and one or two decimals ("42", "42.5", "0.75"), in hundredths; nothing
// for any other text or a value above limit.
std::optional<std::int64_t> PlainDecimalHundredths(std::string_view text, std::int64_t limit) {
  // With no point, find gives npos, so whole is the entire text and decimals stays empty.
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view decimals =
      point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
  // The form is checked here because MillimetreTextToCmm is more lenient: it would take ".25",
  // "1.500" and blanks around the number, all of which the plain form refuses.
  if (whole.empty()) return std::nullopt;
  if (point != std::string_view::npos && (decimals.empty() || decimals.size() > 2)) return std::nullopt;
  for (const char c : whole)
    if (!IsAsciiDigit(c)) return std::nullopt;
  // A second point is caught here too: "1.2." splits into "1" and "2.", which passes the length
  // test but holds a character that is no digit.
  for (const char c : decimals)
    if (!IsAsciiDigit(c)) return std::nullopt;
  // By now the text is known to be plain, so this call only converts it and applies the limit:
  // "42.5" gives 4250.
  return MillimetreTextToCmm(text, limit);
}

// The hundredths the text names by the rule's digits, with a sign where the rule reaches below 0;
// nothing beyond `limit` either way.
std::optional<std::int64_t> Hundredths(std::string_view text, Digits digits, bool signs, std::int64_t limit) {
  // Plain text is not trimmed, so a blank at either end makes PlainDecimalHundredths refuse it.
  if (digits == Digits::Typed) text = TrimSpacesAndTabs(text);
  const bool negative = signs && text.starts_with('-');
  // The sign comes off first because both readers below take digits only; a second "-" is
  // therefore refused by them.
  if (negative) text.remove_prefix(1);
  // The sign stands right before the digits: "- 5" is no number.
  if (negative && (text.empty() || IsSpaceOrTab(text.front()))) return std::nullopt;
  const std::optional<std::int64_t> cmm =
      digits == Digits::Plain ? PlainDecimalHundredths(text, limit) : MillimetreTextToCmm(text, limit);
  if (!cmm) return std::nullopt;
  return negative ? -*cmm : *cmm;
}

// The most a rule's value may be away from 0, which bounds the arithmetic of reading it.
std::int64_t Magnitude(const LengthRule& rule) {
  // For a rule from -3000 to 2000 this is 3000. It bounds the size only, so +2500 still gets
  // through the reading and is refused by Within.
  return std::max(rule.mostCmm, rule.leastCmm < 0 ? -rule.leastCmm : rule.leastCmm);
}

bool Within(std::int64_t cmm, const LengthRule& rule) {
  // With aboveLeast the lower end is open: for a least of 0, 0 is refused and 1 (0.01 mm) is
  // taken. The upper end is always included.
  return (rule.aboveLeast ? cmm > rule.leastCmm : cmm >= rule.leastCmm) && cmm <= rule.mostCmm;
}

// A refusal of the value in the words that words(language) gives in each language.
template <typename Words>
Refusal Refused(std::string value, const Words& words) {
  // Both texts are built at once, before this returns, which is why the callers' lambdas can
  // capture their locals and parameters by reference.
  return {std::move(value), words(Language::English), words(Language::Japanese)};
}

std::string LengthWords(const LengthRule& rule, Language language) {
  const std::string least = MillimetreText(rule.leastCmm), most = MillimetreText(rule.mostCmm);
  const bool japanese = language == Language::Japanese;
  if (rule.aboveLeast)
    return japanese ? "長さは " + least + " mm より大きく " + most + " mm 以下、小数点以下2桁までです"
                    : "a length must lie more than " + least + " and up to " + most +
                          " mm, with at most two decimals";
  return japanese ? "長さは " + least + "～" + most + " mm、小数点以下2桁までです"
                  : "a length must lie from " + least + " to " + most + " mm, with at most two decimals";
}

Refusal LengthRefused(std::string value, const LengthRule& rule) {
  return Refused(std::move(value), [&](Language language) { return LengthWords(rule, language); });
}

std::string ShareWords(Language language) {
  const bool japanese = language == Language::Japanese;
  return japanese ? "割合は 0～100 % の間、小数点以下2桁までです"
                  : "a share must lie between 0 and 100 %, with at most two decimals";
}

Refusal PlaceRefused(std::string value, std::string_view text, std::int64_t mostCmm) {
  // The setting's own limit cannot be used for this test, as a well-formed number above it would
  // then look like a bad form.
  constexpr std::int64_t kAnyCmm = 100000000000000;  // any number at all, to tell a range from a form
  const bool share = text.ends_with("%"), distance = text.ends_with("mm");
  // With neither ending nothing is cut off, and readable is false whatever the number.
  const std::string_view number = text.substr(0, text.size() - (share ? 1 : distance ? 2 : 0));
  // "150%" and "0mm" are readable, so their refusal names the range; "abc%" and "40" are not, so
  // theirs explains how a place is written.
  const bool readable = (share || distance) && PlainDecimalHundredths(number, kAnyCmm);
  const std::string most = MillimetreText(mostCmm);
  // The return type is spelled out because the branches return both string literals and
  // std::string, from which none could be deduced.
  return Refused(std::move(value), [&](Language language) -> std::string {
    const bool japanese = language == Language::Japanese;
    if (readable && share)
      return japanese ? "位置は 0～100 % の間です" : "a place must lie between 0 and 100 %";
    if (readable)
      return japanese ? "位置は先端から 0 mm より大きく " + most + " mm 以下です"
                      : "a place must lie more than 0 and up to " + most + " mm from the nose";
    return japanese ? "位置は翼弦の割合（\"20%\"）か先端からの距離（\"40mm\"）です"
                    : "a place is a share of the chord or a distance from the nose, \"20%\" or \"40mm\"";
  });
}

Refusal SizeRefused(std::string value, const LengthRule& side) {
  const std::string least = MillimetreText(side.leastCmm), most = MillimetreText(side.mostCmm);
  return Refused(std::move(value), [&](Language language) {
    const bool japanese = language == Language::Japanese;
    return japanese ? "大きさは 幅x高さ で、それぞれ " + least + "～" + most + " mm、小数点以下2桁までです"
                    : "a size is two lengths WxH, each from " + least + " to " + most +
                          " mm, with at most two decimals";
  });
}

Refusal DegreesRefused(std::string value, double most) {
  const std::string limit = ShortestNumberText(most);
  return Refused(std::move(value), [&](Language language) {
    const bool japanese = language == Language::Japanese;
    return japanese ? "角度は -" + limit + "～" + limit + " 度です"
                    : "an angle must lie from -" + limit + " to " + limit + " degrees";
  });
}

Refusal CountRefused(std::string value, int least, int most) {
  const std::string low = IntegerText(least), high = IntegerText(most);
  return Refused(std::move(value), [&](Language language) {
    const bool japanese = language == Language::Japanese;
    return japanese ? "数は " + low + "～" + high + " の整数です"
                    : "a count must be a whole number from " + low + " to " + high;
  });
}

}  // namespace

std::string Refusal::Text(Language language) const {
  if (language == Language::Japanese) return "「" + value + "」：" + japanese;
  return "'" + value + "': " + english;
}

std::string_view PaperName(Paper paper) {
  switch (paper) {
    case Paper::A4:
      return "a4";
    case Paper::Letter:
      return "letter";
    case Paper::A3:
      return "a3";
  }
  // Reached only by a value that is none of the enumerators. A new paper needs a case above and a
  // place in ReadPaper's list, which compares the typed text with these names.
  return "a4";
}

std::string ShortestNumberText(double value) {
  // The shortest form of a double takes at most 24 characters, as in "-2.2250738585072014e-308".
  // to_chars writes no terminating zero, so the string is built up to the returned end.
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return std::string(buffer, end);
}

Reading<Cmm> ReadLength(std::string_view text, const LengthRule& rule) {
  // Signs are allowed only when the rule reaches below 0, so for any other rule "-5" fails as text
  // and never reaches Within.
  const std::optional<std::int64_t> cmm = Hundredths(text, rule.digits, rule.leastCmm < 0, Magnitude(rule));
  if (!cmm || !Within(*cmm, rule)) return LengthRefused(std::string(text), rule);
  return Cmm{*cmm};
}

Reading<Cmm> LengthOfMillimetres(double mm, const LengthRule& rule) {
  // Made before the finite test, since the refusal quotes it; infinities and NaNs have a text too.
  const std::string text = ShortestNumberText(mm);
  // This must come before the cast below, which is undefined for a NaN or a value beyond the
  // integer's range. At 1e12 mm the hundredths are 1e14, well inside 64 bits.
  if (!std::isfinite(mm) || std::fabs(mm) > 1e12) return LengthRefused(text, rule);
  const double hundredths = mm * 100;
  const double whole = std::nearbyint(hundredths);
  // A decimal such as 137.35 is no exact double; a hair's breadth from whole hundredths is whole.
  if (std::fabs(hundredths - whole) > 1e-6 * std::max(1.0, std::fabs(whole)))
    return LengthRefused(text, rule);
  const auto cmm = static_cast<std::int64_t>(whole);
  if (!Within(cmm, rule)) return LengthRefused(text, rule);
  return Cmm{cmm};
}

Refusal LengthRefusal(Cmm length, const LengthRule& rule) {
  return LengthRefused(MillimetreText(length.hundredths), rule);
}

Reading<Share> ReadShare(std::string_view text) {
  if (!text.ends_with("%")) return Refused(std::string(text), ShareWords);
  // The limit is 9999 hundredths, so "99.99%" is the largest share taken and "100%" gives nothing.
  // Zero passes the reader and is refused on the next line.
  const auto share = PlainDecimalHundredths(text.substr(0, text.size() - 1), kMaxFreeSparShare);
  if (!share || *share == 0) return Refused(std::string(text), ShareWords);
  return Share{*share};
}

Reading<Place> ReadPlace(std::string_view text, std::int64_t mostCmm) {
  std::optional<std::int64_t> at;
  const bool share = text.ends_with("%");
  if (share)
    at = PlainDecimalHundredths(text.substr(0, text.size() - 1), kMaxFreeSparShare);
  else if (text.ends_with("mm"))
    at = PlainDecimalHundredths(text.substr(0, text.size() - 2), mostCmm);
  // Empty covers a text with neither ending, a bad number and one above its limit alike;
  // PlaceRefused looks at the text again to tell which words fit.
  if (!at || *at == 0) return PlaceRefused(std::string(text), text, mostCmm);
  return Place{share, *at};
}

Reading<Size> ReadSize(std::string_view typed, const LengthRule& side) {
  // The views passed to ReadLength below point into this string, so it has to outlive both calls.
  // Refusals quote typed, the text as the user wrote it.
  const std::string text = WithLetterX(typed);
  std::size_t at = std::string::npos;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != 'x' && text[i] != 'X') continue;
    // A second separator refuses the whole text: "5x3x2" is not read as "5" and "3x2".
    if (at != std::string::npos) return SizeRefused(std::string(typed), side);
    at = i;
  }
  if (at == std::string::npos) return SizeRefused(std::string(typed), side);
  const Reading<Cmm> first = ReadLength(std::string_view(text).substr(0, at), side);
  const Reading<Cmm> second = ReadLength(std::string_view(text).substr(at + 1), side);
  // The refusals of the two lengths are dropped for one that quotes the whole size. An empty side,
  // as in "x3", ends here as well.
  if (!first || !second) return SizeRefused(std::string(typed), side);
  return Size{*first, *second};
}

Reading<Degrees> ReadDegrees(std::string_view typed, double most) {
  std::string_view text = TrimSpacesAndTabs(typed);
  // A sign, digits, a point and decimals, nothing else: checked here, so that from_chars (which no
  // locale touches) reads only such texts, and at least one digit.
  std::size_t digits = 0, points = 0;
  // from_chars by itself would also read "1e3", "inf" and "nan"; this loop refuses them, and a "-"
  // anywhere but in front.
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (IsAsciiDigit(c))
      ++digits;
    else if (c == '.')
      ++points;
    else if (!(i == 0 && c == '-'))
      return DegreesRefused(std::string(typed), most);
  }
  if (digits == 0 || points > 1) return DegreesRefused(std::string(typed), most);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The error covers a number too large for a double, and the end test makes sure that the whole
  // text was read.
  if (error != std::errc() || end != text.data() + text.size())
    return DegreesRefused(std::string(typed), most);
  // DegreesOfNumber serves only as the range test here. Its own refusal would quote the number in
  // shortest form, "200" for a typed "200.0", so a new one is made from the typed text.
  return DegreesOfNumber(value, most).Value() ? Reading<Degrees>(Degrees{value})
                                              : Reading<Degrees>(DegreesRefused(std::string(typed), most));
}

Reading<Degrees> DegreesOfNumber(double degrees, double most) {
  // The finite test is needed for NaN, which compares false with most and would otherwise pass.
  if (!std::isfinite(degrees) || std::fabs(degrees) > most)
    return DegreesRefused(ShortestNumberText(degrees), most);
  return Degrees{degrees};
}

Reading<int> ReadCount(std::string_view text, int least, int most) {
  const std::string_view typed = text;
  std::int64_t value = 0;
  for (const char c : text) {
    // Testing value before each further digit keeps it from overflowing: it never exceeds ten
    // times most plus 9, which fits 64 bits however long the text is.
    if (!IsAsciiDigit(c) || value > most) return CountRefused(std::string(typed), least, most);
    value = value * 10 + (c - '0');
  }
  // The last digit is added after the loop's test, so most is checked again: with most 9, "12"
  // leaves the loop as 12 and is refused here. Leading zeros are allowed, "007" being 7.
  if (text.empty() || value < least || value > most) return CountRefused(std::string(typed), least, most);
  return static_cast<int>(value);
}

Reading<int> CountOfNumber(std::int64_t value, int least, int most) {
  // The value is compared as 64 bits, before the cast could cut it down to an int.
  if (value < least || value > most) return CountRefused(IntegerText(value), least, most);
  return static_cast<int>(value);
}

Reading<Paper> ReadPaper(std::string_view text) {
  std::string lower;
  // Only A to Z are changed, by arithmetic and not by a locale's rules. Blanks are kept, so "a4 "
  // matches no name.
  for (const char c : text) lower += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  for (const Paper paper : {Paper::A4, Paper::Letter, Paper::A3})
    if (lower == PaperName(paper)) return paper;
  return Refused(std::string(text), [](Language language) {
    const bool japanese = language == Language::Japanese;
    return std::string(japanese ? "用紙は a4、letter、a3 のどれかです" : "a paper is a4, letter or a3");
  });
}

Reading<FreeSpar> ReadFreeSpar(std::string_view text) {
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos)
    return Refused(std::string(text), [](Language language) {
      const bool japanese = language == Language::Japanese;
      return std::string(
          japanese ? "スパーは 位置:幅x深さ か 位置:幅x深さ:lower です（例 30%:6x3、42.5mm:3x3:lower）"
                   : "a spar is written AT:WxD or AT:WxD:lower, e.g. 30%:6x3 or 42.5mm:3x3:lower");
    });
  std::string_view size = text.substr(colon + 1);
  FreeSpar spar;
  // For "30%:6x3:lower" size starts as "6x3:lower"; the colon at 3 leaves "lower" to compare and
  // "6x3" to read. Anything after "lower", even another colon, is refused.
  if (const std::size_t second = size.find(':'); second != std::string_view::npos) {
    if (size.substr(second + 1) != "lower")
      return Refused(std::string(text), [](Language language) {
        const bool japanese = language == Language::Japanese;
        return std::string(japanese ? "スパーの末尾に書けるのは :lower だけです"
                                    : "a spar's only ending is :lower");
      });
    spar.lower = true;
    size = size.substr(0, second);
  }
  const Reading<Place> place = ReadPlace(text.substr(0, colon), kMaxFreeSparDistanceCmm);
  // The place's rule is kept but the value is replaced, so that the user sees the whole spar
  // quoted and not just the part before the colon.
  if (!place) return Refusal{std::string(text), place.Refused().english, place.Refused().japanese};
  // Plain digits mean that blanks around either side, as in "6 x 3", are refused.
  constexpr LengthRule kSide{kMinFreeSparSideCmm, kMaxFreeSparSideCmm, false, Digits::Plain};
  const Reading<Size> sides = ReadSize(size, kSide);
  if (!sides) return Refusal{std::string(text), sides.Refused().english, sides.Refused().japanese};
  spar.share = place->share;
  spar.at = place->at;
  // For "6x3" these become 600 and 300: the first length lies along the chord, the second is the
  // depth.
  spar.widthCmm = sides->first.hundredths;
  spar.depthCmm = sides->second.hundredths;
  return spar;
}

Reading<SheetEnd> ReadSheetEnd(std::string_view text) {
  if (text == "1/3") return SheetEnd{};
  // Only a text with one of these endings goes to ReadPlace, whose refusal does not mention "1/3";
  // all others get the fuller wording below.
  if (text.ends_with("%") || text.ends_with("mm")) {
    const Reading<Place> place = ReadPlace(text, kMaxFreeSparDistanceCmm);
    if (!place) return place.Refused();
    // The kind records which unit the number is in: "28%" gives Share with 2800, "62mm" gives
    // Distance with 6200.
    return SheetEnd{place->share ? SheetEnd::Kind::Share : SheetEnd::Kind::Distance, place->at};
  }
  return Refused(std::string(text), [](Language language) {
    const bool japanese = language == Language::Japanese;
    return std::string(
        japanese ? "前縁側のシートの終わりは 1/3、翼弦の割合（\"28%\"）か先端からの距離（\"62mm\"）です"
                 : "the front sheets end at 1/3, a share of the chord (\"28%\") or a distance from "
                   "the nose (\"62mm\")");
  });
}

}  // namespace ribnest
