// Reading what the user types: every kind of quantity at its edges, and its refusals in both
// languages, whatever the locale.
#include "base/quantity.h"

#include <gtest/gtest.h>

#include "scoped_locale.h"

namespace ribnest {
namespace {

// Feeds short texts and numbers to the readers of lengths, shares, places, sheet ends, sizes,
// angles, counts and papers, and compares what comes back with an exact value or with a refusal.
// Lengths come back as whole hundredths of a millimetre, so the comparisons need no tolerance. The
// rules declared first are shared by the length, locale and wording tests. Most tables set the
// last accepted text beside the first refused one, so a limit that moves by a single step fails.
// The closing table takes refusals from the same readers and compares their full sentences in both
// languages.
constexpr LengthRule kTyped{1, 100};                              // 0.01 to 1 mm, as a box takes it
// Plain digits also refuse forms that kTyped takes: blanks around the number, a missing digit
// before the point and trailing zeros. So "137.5" is read but "137.500" is not.
constexpr LengthRule kPlain{1000, 200000, false, Digits::Plain};  // 10 to 2000 mm, as a chord is written
// The third value makes the lower limit itself a refusal: 0 fails, and 0.01 mm, one hundredth, is
// the least length taken.
constexpr LengthRule kAbove{0, 100000, true};                     // more than 0, up to 1000 mm
constexpr LengthRule kSigned{-200000, 200000};                    // ±2000 mm

TEST(Quantity, LengthsAtTheirEdges) {
  struct Case {
    const char* text;
    LengthRule rule;
    // Hundredths of a millimetre, so 0.25 mm is 25; empty where the text must be refused.
    std::optional<std::int64_t> cmm;
  };
  const Case cases[] = {
      {"0.01", kTyped, 1},
      {"1", kTyped, 100},
      {"0.005", kTyped, {}},
      {"1.01", kTyped, {}},
      {" 0.25\t", kTyped, 25},
      {".25", kTyped, 25},
      {"1.000", kTyped, 100},
      {"0.015", kTyped, {}},
      {"0", kTyped, {}},
      {"", kTyped, {}},
      {"0,1", kTyped, {}},
      {"-0.1", kTyped, {}},
      {"1e-1", kTyped, {}},
      {"0. 1", kTyped, {}},
      {"0.1mm", kTyped, {}},
      {"10", kPlain, 1000},
      {"2000", kPlain, 200000},
      {"9.99", kPlain, {}},
      {"2000.01", kPlain, {}},
      {"137.5", kPlain, 13750},
      {"137.500", kPlain, {}},
      {" 150", kPlain, {}},
      {".5", kPlain, {}},
      {"150.", kPlain, {}},
      {"0", kAbove, {}},
      {"0.01", kAbove, 1},
      {"1000", kAbove, 100000},
      {"-2000", kSigned, -200000},
      {"-2000.01", kSigned, {}},
      {" -5 ", kSigned, -500},
      {"--5", kSigned, {}},
      {"- 5", kSigned, {}},
      {"99999999999999999999", kSigned, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(HundredthsOf(ReadLength(c.text, c.rule)), c.cmm) << c.text;
  // A project file's numbers: whole hundredths within the rule, a hair's breadth of binary aside.
  EXPECT_EQ(HundredthsOf(LengthOfMillimetres(137.35, kPlain)), 13735);
  // 137.355 mm is 13735.5 hundredths: half a step is no rounding noise, so it is refused instead
  // of rounded to a neighbour.
  EXPECT_EQ(HundredthsOf(LengthOfMillimetres(137.355, kPlain)), std::nullopt);
  EXPECT_EQ(HundredthsOf(LengthOfMillimetres(2500, kPlain)), std::nullopt);
  // Far beyond a 64-bit integer: converting it before the range check would be undefined
  // behaviour.
  EXPECT_EQ(HundredthsOf(LengthOfMillimetres(1e300, kSigned)), std::nullopt);
}

TEST(Quantity, SharesPlacesAndSheetEnds) {
  // A share counts hundredths of a percent, so 0.01 % is 1 and 99.99 % is 9999. Both 0 and 100 %
  // lie outside.
  EXPECT_EQ(ReadShare("0.01%").Value(), Share{1});
  EXPECT_EQ(ReadShare("99.99%").Value(), Share{9999});
  for (const char* bad : {"0%", "100%", "30", "30.125%", " 30%", "%"}) EXPECT_FALSE(ReadShare(bad)) << bad;

  struct Case {
    const char* text;
    // The flag tells the unit of the number: true for hundredths of a percent, 20% being 2000,
    // false for hundredths of a millimetre, 42.5mm being 4250.
    std::optional<Place> place;
  };
  const Case places[] = {
      {"20%", Place{true, 2000}},
      {"42.5mm", Place{false, 4250}},
      {"2000mm", Place{false, 200000}},
      {"0%", {}},
      {"100%", {}},
      {"0mm", {}},
      {"2000.01mm", {}},
      {"20", {}},
      {"mm", {}},
      {"-5mm", {}},
      {"20 %", {}},
      {"42.5 mm", {}},
  };
  // 200000 is the greatest distance, 2000 mm, and is itself allowed; shares keep their own limits.
  for (const Case& c : places) EXPECT_EQ(ReadPlace(c.text, 200000).Value(), c.place) << c.text;

  // A third is the default value and needs its own kind, as no whole number of hundredths of a
  // percent equals it.
  EXPECT_EQ(ReadSheetEnd("1/3").Value(), SheetEnd{});
  EXPECT_EQ(ReadSheetEnd("28%").Value(), (SheetEnd{SheetEnd::Kind::Share, 2800}));
  EXPECT_EQ(ReadSheetEnd("62mm").Value(), (SheetEnd{SheetEnd::Kind::Distance, 6200}));
  for (const char* bad : {"1/4", "100%", "", "62"}) EXPECT_FALSE(ReadSheetEnd(bad)) << bad;
}

TEST(Quantity, SizesTakeOneSignBetweenTwoLengths) {
  // One rule holds for both sides, 10 to 5000 mm, so "9.99x600" fails on its width alone.
  constexpr LengthRule kSide{1000, 500000};
  struct Case {
    const char* text;
    std::optional<Size> size;
  };
  const Case cases[] = {
      {"80x600", Size{{8000}, {60000}}},
      {"80×600", Size{{8000}, {60000}}},
      {"80.5X600", Size{{8050}, {60000}}},
      {" 80\tx 600 ", Size{{8000}, {60000}}},
      {"10x5000", Size{{1000}, {500000}}},
      {"9.99x600", {}},
      {"80x", {}},
      {"x600", {}},
      {"80x600x3", {}},
      {"80xX600", {}},
      {"80", {}},
      {"80x600mm", {}},
  };
  // Blanks may surround either length, but a second sign is never skipped: "80xX600" leaves
  // "X600", which is no length.
  for (const Case& c : cases) EXPECT_EQ(ReadSize(c.text, kSide).Value(), c.size) << c.text;
}

TEST(Quantity, AnglesCountsAndPapers) {
  // The one limit passed in serves both signs and is itself allowed.
  EXPECT_EQ(ReadDegrees("-45", 45).Value(), Degrees{-45});
  EXPECT_EQ(ReadDegrees(" 2.5 ", 45).Value(), Degrees{2.5});
  for (const char* bad : {"45.01", "-46", "", "-", ".", "1e1", "2,5", "+2", "2.5°", "1.2.3"})
    EXPECT_FALSE(ReadDegrees(bad, 45)) << bad;
  // Infinity can only come from a number, not from typed digits, so the numeric entry has to
  // refuse it itself.
  EXPECT_FALSE(DegreesOfNumber(1.0 / 0.0, 90));

  EXPECT_EQ(ReadCount("1", 1, 1000).Value(), 1);
  // Leading zeros do not switch to octal, in which 01000 would be 512.
  EXPECT_EQ(ReadCount("01000", 1, 1000).Value(), 1000);
  // Twenty nines exceed 64 bits and must be refused, not wrapped into the range. The last text
  // holds full-width digits, which are not ASCII digits.
  for (const char* bad : {"0", "1001", "", " 60", "2.0", "-1", "+1", "6e1", "99999999999999999999", "６０"})
    EXPECT_FALSE(ReadCount(bad, 1, 1000)) << bad;

  EXPECT_EQ(ReadPaper("Letter").Value(), Paper::Letter);
  EXPECT_EQ(ReadPaper("A3").Value(), Paper::A3);
  for (const char* bad : {"", "a5", "a4 ", "ａ４"}) EXPECT_FALSE(ReadPaper(bad)) << bad;
}

// Locale-proof: under a locale with decimal commas a point is still the decimal point.
TEST(Quantity, ReadsThePointUnderADecimalCommaLocale) {
  // The object needs a name: a temporary would be destroyed at the semicolon, before the first
  // reading.
  const ScopedLocale locale("de_DE.UTF-8");
  // Without this locale the checks below would pass without proving anything, so the test is
  // skipped.
  if (!locale) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
  EXPECT_EQ(HundredthsOf(ReadLength("12.5", kPlain)), 1250);
  EXPECT_EQ(ReadDegrees("2.5", 45).Value(), Degrees{2.5});
  // The locale's own decimal comma stays refused, so a text means the same on each machine.
  EXPECT_FALSE(ReadDegrees("2,5", 45));
}

TEST(Quantity, RefusesInOneWordingPerKindInBothLanguages) {
  struct Case {
    Refusal refusal;
    const char* english;
    const char* japanese;
  };
  const Case cases[] = {
      {ReadLength("0.005", kTyped).Refused(),
       "'0.005': a length must lie from 0.01 to 1 mm, with at most two decimals",
       "「0.005」：長さは 0.01～1 mm、小数点以下2桁までです"},
      {ReadLength("0", kAbove).Refused(),
       "'0': a length must lie more than 0 and up to 1000 mm, with at most two decimals",
       "「0」：長さは 0 mm より大きく 1000 mm 以下、小数点以下2桁までです"},
      {LengthOfMillimetres(2500, kPlain).Refused(),
       "'2500': a length must lie from 10 to 2000 mm, with at most two decimals",
       "「2500」：長さは 10～2000 mm、小数点以下2桁までです"},
      {ReadShare("100%").Refused(), "'100%': a share must lie between 0 and 100 %, with at most two decimals",
       "「100%」：割合は 0～100 % の間、小数点以下2桁までです"},
      {ReadPlace("120%", 200000).Refused(), "'120%': a place must lie between 0 and 100 %",
       "「120%」：位置は 0～100 % の間です"},
      {ReadPlace("0mm", 200000).Refused(),
       "'0mm': a place must lie more than 0 and up to 2000 mm from the nose",
       "「0mm」：位置は先端から 0 mm より大きく 2000 mm 以下です"},
      {ReadPlace("20", 200000).Refused(),
       "'20': a place is a share of the chord or a distance from the nose, \"20%\" or \"40mm\"",
       "「20」：位置は翼弦の割合（\"20%\"）か先端からの距離（\"40mm\"）です"},
      {ReadSize("80", {1000, 500000}).Refused(),
       "'80': a size is two lengths WxH, each from 10 to 5000 mm, with at most two decimals",
       "「80」：大きさは 幅x高さ で、それぞれ 10～5000 mm、小数点以下2桁までです"},
      {ReadDegrees("50", 45).Refused(), "'50': an angle must lie from -45 to 45 degrees",
       "「50」：角度は -45～45 度です"},
      {ReadCount("0", 1, 1000).Refused(), "'0': a count must be a whole number from 1 to 1000",
       "「0」：数は 1～1000 の整数です"},
      {ReadPaper("a5").Refused(), "'a5': a paper is a4, letter or a3",
       "「a5」：用紙は a4、letter、a3 のどれかです"},
      {ReadFreeSpar("30%").Refused(),
       "'30%': a spar is written AT:WxD or AT:WxD:lower, e.g. 30%:6x3 or 42.5mm:3x3:lower",
       "「30%」：スパーは 位置:幅x深さ か 位置:幅x深さ:lower です（例 30%:6x3、42.5mm:3x3:lower）"},
      // A spar names its whole text, refused for the part that is wrong.
      {ReadFreeSpar("0%:6x3").Refused(), "'0%:6x3': a place must lie between 0 and 100 %",
       "「0%:6x3」：位置は 0～100 % の間です"},
      {ReadFreeSpar("30%:6x3:upper").Refused(), "'30%:6x3:upper': a spar's only ending is :lower",
       "「30%:6x3:upper」：スパーの末尾に書けるのは :lower だけです"},
      {ReadSheetEnd("1/4").Refused(),
       "'1/4': the front sheets end at 1/3, a share of the chord (\"28%\") or a distance from the nose "
       "(\"62mm\")",
       "「1/4」：前縁側のシートの終わりは 1/3、翼弦の割合（\"28%\"）か先端からの距離（\"62mm\"）です"},
  };
  for (const Case& c : cases) {
    // One stored refusal is asked for both languages, so the language is chosen when the text is
    // made, not when the input is read.
    EXPECT_EQ(c.refusal.Text(Language::English), c.english);
    EXPECT_EQ(c.refusal.Text(Language::Japanese), c.japanese);
  }
}

}  // namespace
}  // namespace ribnest
