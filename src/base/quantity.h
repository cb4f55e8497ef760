// What the user types, read once: every kind of quantity a setting takes (a length, a share, a place,
// a size, an angle, a count, a paper, a spar, the sheets' end), each to a typed value or to one
// refusal that names the value and the range, in either language. The command line, the project
// file and the window all read through here, so a value is refused by each in the same words.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "base/language.h"

namespace ribnest {

// A length in whole hundredths of a millimetre, the unit every cut file is exact in.
struct Cmm {
  std::int64_t hundredths = 0;
  friend auto operator<=>(const Cmm&, const Cmm&) = default;
};

// A share of the chord in hundredths of a per cent: 3000 is 30 %.
struct Share {
  std::int64_t hundredths = 0;
  friend auto operator<=>(const Share&, const Share&) = default;
};

// Where along the chord: a share of it (at in hundredths of a per cent) or a distance from the nose
// (at in hundredths of a mm), written "30%" or "42.5mm".
struct Place {
  bool share = true;
  std::int64_t at = 0;
  friend bool operator==(const Place&, const Place&) = default;
};

// Two lengths as written, "5x3": the first, then the second.
struct Size {
  Cmm first, second;
  friend bool operator==(const Size&, const Size&) = default;
};

struct Degrees {
  double value = 0;
  friend bool operator==(const Degrees&, const Degrees&) = default;
};

enum class Paper { A4, Letter, A3 };
std::string_view PaperName(Paper paper);  // "a4", "letter", "a3"

// The most free spars one rib takes.
inline constexpr int kMaxFreeSpars = 8;

// One free spar, "30%:6x3:lower". Its notch is built like those of the four listed spars: `share`
// places its front side at at / 100 per cent of the chord (3000 is 30 %), otherwise at at / 100 mm
// from the nose; it is widthCmm / 100 mm wide along the chord and depthCmm / 100 mm deep, let into
// the upper skin, or into the lower one when `lower`.
struct FreeSpar {
  bool share = true;
  std::int64_t at = 0;
  std::int64_t widthCmm = 0, depthCmm = 0;
  bool lower = false;
  friend bool operator==(const FreeSpar&, const FreeSpar&) = default;
};

// The limits of a free spar, in hundredths: a share more than 0 and less than 100 %, a distance
// from the nose more than 0 and at most the longest chord, a width and a depth from 0.5 to 50 mm.
inline constexpr std::int64_t kMaxFreeSparShare = 9999;
inline constexpr std::int64_t kMaxFreeSparDistanceCmm = 200000;
inline constexpr std::int64_t kMinFreeSparSideCmm = 50, kMaxFreeSparSideCmm = 5000;

// Where the front sheets end and the rear sheet begins: one third of the chord unless the user moves
// it, to a share of the chord or a distance from the nose; "1/3", "28%", "62mm".
struct SheetEnd {
  enum class Kind { Third, Share, Distance };
  Kind kind = Kind::Third;
  std::int64_t at = 0;  // Share: hundredths of a per cent (2800 is 28 %); Distance: hundredths of a mm
  bool Moved() const { return kind != Kind::Third; }
  // The end's x along a chord of chord units (mm or pixels alike).
  long double On(long double chord, long double unitsPerMm) const {
    switch (kind) {
      case Kind::Third:
        return chord / 3;
      case Kind::Share:
        return chord * static_cast<long double>(at) / 10000;
      case Kind::Distance:
        return static_cast<long double>(at) * unitsPerMm / 100;
    }
    return chord / 3;
  }
  friend bool operator==(const SheetEnd&, const SheetEnd&) = default;
};

// Why a value was refused: the value as given and what its kind takes, in both languages, so that
// each front end says it in its own language and quotes the value its own way.
struct Refusal {
  std::string value;
  std::string english;   // "a length must lie from 10 to 2000 mm, with at most two decimals"
  std::string japanese;  // "長さは 10～2000 mm、小数点以下2桁までです"
  // What the kind takes, without the value.
  const std::string& Rule(Language language) const {
    return language == Language::Japanese ? japanese : english;
  }
  // "'2500': a length must lie ..." or "「2500」：長さは ...".
  std::string Text(Language language) const;
};

// A value read, or why not.
template <typename T>
class Reading {
 public:
  Reading(T value) : value_(std::move(value)) {}  // NOLINT: a value reads as a reading of it
  Reading(Refusal refusal) : refusal_(std::move(refusal)) {}
  explicit operator bool() const { return value_.has_value(); }
  const T& operator*() const { return *value_; }
  const T* operator->() const { return &*value_; }
  const std::optional<T>& Value() const { return value_; }
  const Refusal& Refused() const { return refusal_; }

 private:
  std::optional<T> value_;
  Refusal refusal_;
};

// The hundredths a length reading holds, or nothing.
inline std::optional<std::int64_t> HundredthsOf(const Reading<Cmm>& length) {
  return length ? std::optional<std::int64_t>(length->hundredths) : std::nullopt;
}

// How the digits of a length are written. Typed: as a box takes a lone length, spaces and tabs
// around it, ".25" and zeros past the second decimal ("1.500") allowed. Plain: the digits and at
// most two decimals alone, "137.5", as a chord goes into the form's list and as the parts of a
// spar or a place are written; nothing around them.
enum class Digits { Typed, Plain };

// The lengths a setting takes: from leastCmm (or more than it, aboveLeast) to mostCmm. A range that
// reaches below 0 takes a sign; no other does.
struct LengthRule {
  std::int64_t leastCmm = 0, mostCmm = 0;
  bool aboveLeast = false;
  Digits digits = Digits::Typed;
};

Reading<Cmm> ReadLength(std::string_view text, const LengthRule& rule);
// A length given as a number in mm (a project file's): whole hundredths, within the rule.
Reading<Cmm> LengthOfMillimetres(double mm, const LengthRule& rule);
// The refusal of a length of a wing that is out of its rule (the value in hundredths).
Refusal LengthRefusal(Cmm length, const LengthRule& rule);

// "30%": more than 0 and less than 100 %, at most two decimals.
Reading<Share> ReadShare(std::string_view text);
// "30%" or "42.5mm": a share as ReadShare takes it or a distance from the nose of more than 0 and
// at most mostCmm; plain digits.
Reading<Place> ReadPlace(std::string_view text, std::int64_t mostCmm);
// "WxH" with "x", "X" or "×" once between two lengths of the rule each.
Reading<Size> ReadSize(std::string_view text, const LengthRule& side);
// An angle in degrees from -most to most: a sign, digits, a point and decimals, blanks around.
Reading<Degrees> ReadDegrees(std::string_view text, double most);
Reading<Degrees> DegreesOfNumber(double degrees, double most);
// A whole number from least to most: ASCII digits only, nothing around them.
Reading<int> ReadCount(std::string_view text, int least, int most);
Reading<int> CountOfNumber(std::int64_t value, int least, int most);
// "a4", "letter", "a3" in any case (ASCII).
Reading<Paper> ReadPaper(std::string_view text);
// "AT:WxD" or "AT:WxD:lower": AT a place (mostCmm kMaxFreeSparDistanceCmm), W and D plain lengths
// from 0.5 to 50 mm; "×" reads as "x".
Reading<FreeSpar> ReadFreeSpar(std::string_view text);
// "1/3", or a place as ReadPlace takes it (up to kMaxFreeSparDistanceCmm).
Reading<SheetEnd> ReadSheetEnd(std::string_view text);

// The shortest text that reads back as the number, "137.5", "1e+30", by std::to_chars.
std::string ShortestNumberText(double value);

}  // namespace ribnest
