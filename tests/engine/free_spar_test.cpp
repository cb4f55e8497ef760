// Reading free spars and free chords: what is taken, exactly, and what is refused with a reason.
#include "rib/free_spar.h"

#include <gtest/gtest.h>

namespace ribnest {
namespace {

TEST(FreeSpar, ReadsPlaceSizeAndSkinExactly) {
  struct Case {
    const char* text;
    // Numbers are held in hundredths, so 42.5mm is 4250 and 0.01% is 1. The first flag tells a
    // share of the chord from a distance in mm, the last marks the lower side.
    FreeSpar spar;
    // The one normal spelling: trailing zeros go and × becomes x, so 12.50%:6.0x3.00 is written
    // 12.5%:6x3.
    const char* written;
  };
  const Case cases[] = {
      {"30%:6x3", {true, 3000, 600, 300, false}, "30%:6x3"},
      {"42.5mm:3x3:lower", {false, 4250, 300, 300, true}, "42.5mm:3x3:lower"},
      {"0.01%:0.5x50", {true, 1, 50, 5000, false}, "0.01%:0.5x50"},
      {"99.99%:2.25×4.5", {true, 9999, 225, 450, false}, "99.99%:2.25x4.5"},
      {"2000mm:50x0.5:lower", {false, 200000, 5000, 50, true}, "2000mm:50x0.5:lower"},
      {"12.50%:6.0x3.00", {true, 1250, 600, 300, false}, "12.5%:6x3"},
  };
  for (const Case& c : cases) {
    const Reading<FreeSpar> parsed = ReadFreeSpar(c.text);
    // Must stop the test on a refusal, since the checks below dereference the reading.
    ASSERT_TRUE(parsed) << c.text << ": " << parsed.Refused().english;
    EXPECT_EQ(*parsed, c.spar) << c.text;
    EXPECT_EQ(FreeSparText(*parsed), c.written) << c.text;
    // Reading the written form back must give the same spar, so normalising the spelling loses no
    // value.
    EXPECT_EQ(ReadFreeSpar(FreeSparText(*parsed)).Value(), parsed.Value()) << c.text;
  }
}

TEST(FreeSpar, RefusesWithAReason) {
  struct Case {
    const char* text;
    const char* reason;  // a part of the refusal
  };
  // Several cases lie one hundredth past a limit accepted above: 0.49 against 0.5, 50.01 against
  // 50, 2000.01 against 2000. A third decimal is refused, not rounded, and a leading blank is not
  // trimmed.
  const Case cases[] = {
      {"30%", "AT:WxD"},
      {"30:6x3", "share of the chord or a distance"},
      {"0%:6x3", "between 0 and 100 %"},
      {"100%:6x3", "between 0 and 100 %"},
      {"30.125%:6x3", "share of the chord or a distance"},
      {"-5mm:6x3", "distance from the nose"},
      {"0mm:6x3", "mm from the nose"},
      {"2000.01mm:6x3", "up to 2000 mm"},
      {"30%:6", "WxH"},
      {"30%:0.49x3", "from 0.5 to 50"},
      {"30%:6x50.01", "from 0.5 to 50"},
      {"30%:6x3:upper", ":lower"},
      {"30%:6x3:lower:lower", ":lower"},
      {"30%:.5x3", "WxH"},
      {"30%:6x3.", "WxH"},
      {" 30%:6x3", "share of the chord"},
  };
  for (const Case& c : cases) {
    const Reading<FreeSpar> parsed = ReadFreeSpar(c.text);
    EXPECT_FALSE(parsed) << c.text;
    EXPECT_NE(parsed.Refused().english.find(c.reason), std::string::npos)
        << c.text << ": " << parsed.Refused().english;
  }
}

TEST(FreeChord, TakesTenTo2000MmWithAtMostTwoDecimals) {
  struct Case {
    const char* text;
    // Hundredths of a millimetre, or empty where the text must be refused.
    std::optional<std::int64_t> cmm;
  };
  // Decimals are counted as written: 137.500 is refused although 137.5 is taken. Leading zeros do
  // no harm, and twenty nines, too large for 64 bits, must be refused rather than wrap.
  const Case cases[] = {
      {"250", 25000},  {"137.5", 13750}, {"90", 9000}, {"10", 1000},    {"2000", 200000},
      {"0010", 1000},  {"99.99", 9999},  {"9.99", {}}, {"2000.01", {}}, {"137.555", {}},
      {"137.500", {}}, {".5", {}},       {"150.", {}}, {"", {}},        {"1e2", {}},
      {"-150", {}},    {" 150", {}},     {"150 ", {}}, {"1,5", {}},     {"99999999999999999999", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(HundredthsOf(ReadLength(c.text, kChordRule)), c.cmm) << c.text;
}

TEST(FreeChord, TheTipIsAboveTheRootAsANumber) {
  struct Case {
    const char* tip;
    const char* root;
    bool above;
  };
  // Compared as text, "90" would come after "150". Equal values such as 150.00 and 150 are not
  // above, nor is an empty tip, while 101 is above an empty root.
  const Case cases[] = {
      {"90", "150", false},  {"150", "90", true},      {"120", "150", false}, {"150", "120", true},
      {"150", "150", false}, {"150.00", "150", false}, {"", "150", false},    {"", "", false},
      {"101", "", true},     {"100.01", "100", true},  {"2000", "250", true}, {"99.99", "100", false},
  };
  for (const Case& c : cases) EXPECT_EQ(TipAboveRoot(c.tip, c.root), c.above) << c.tip << " / " << c.root;
}

}  // namespace
}  // namespace ribnest
