// The wood a notch leaves: to the other skin across its width, or to a notch from the other skin at
// the same place; warned of below the least thickness, with the spars and the wood named.
#include "export/wood_left.h"

#include <gtest/gtest.h>

namespace ribnest {
namespace {

// A rib of straight lines in hundredths: its outline first, then the notches, each as the three
// segments the construction draws (front side, rear side, bottom) from the skin row inward.
struct Rib {
  std::vector<SegmentCmm> segments;
  std::vector<DrawnNotch> notches;

  explicit Rib(std::vector<PointCmm> outline) {
    for (std::size_t k = 0; k + 1 < outline.size(); ++k)
      segments.push_back({outline[k], outline[k + 1], Layer::Outline});
  }
  Rib& Notch(int spar, std::int64_t x, std::int64_t width, std::int64_t skin, std::int64_t inner,
             bool lower) {
    notches.push_back({spar, static_cast<int>(segments.size()) + 1, lower});
    segments.push_back({{x, skin}, {x, inner}, Layer::Spar});
    segments.push_back({{x + width, skin}, {x + width, inner}, Layer::Spar});
    segments.push_back({{x, inner}, {x + width, inner}, Layer::Spar});
    return *this;
  }
};

// 100 x 10 mm, drawn from the trailing edge over the top to the nose and back below, as a section is.
Rib Box() { return Rib({{10000, 0}, {0, 0}, {0, 1000}, {10000, 1000}, {10000, 0}}); }

// The lower skin rises from 10 mm at the nose to 2 mm at the tail.
Rib Wedge() { return Rib({{10000, 0}, {0, 0}, {0, 1000}, {10000, 200}}); }

TEST(WoodLeft, NamesEveryNotchThatLeavesTooLittle) {
  struct Case {
    const char* name;
    Rib rib;
    std::vector<ThinWood> thin;
    std::vector<std::string> texts;
  };
  const Case cases[] = {
      {"exactly the least is enough", Box().Notch(1, 2000, 500, 0, 850, false), {}, {}},
      {"one hundredth less is not",
       Box().Notch(1, 2000, 500, 0, 851, false),
       {{{1}, 149, true}},
       {"spar 1 leaves 1.49 mm of wood to the lower skin"}},
      {"a lower notch measures to the upper skin",
       Box().Notch(4, 3000, 200, 1000, 100, true),
       {{{4}, 100, false}},
       {"spar 4 leaves 1 mm of wood to the upper skin"}},
      {"two notches at one place measure to each other",
       Box().Notch(2, 3000, 500, 0, 500, false).Notch(4, 3000, 200, 1000, 502, true),
       {{{2, 4}, 2, false}},
       {"spar 2 and spar 4 leave 0.02 mm of wood"}},
      {"named upper first, whichever was drawn first",
       Box().Notch(4, 3000, 200, 1000, 502, true).Notch(2, 3100, 500, 0, 500, false),
       {{{2, 4}, 2, false}},
       {"spar 2 and spar 4 leave 0.02 mm of wood"}},
      {"notches that cross leave nothing",
       Box().Notch(2, 3000, 500, 0, 700, false).Notch(4, 3000, 200, 700, 300, true),
       {{{2, 4}, 0, false}},
       {"spar 2 and spar 4 leave 0 mm of wood"}},
      {"side by side at two places, each to its skin",
       Box().Notch(2, 3000, 500, 0, 300, false).Notch(4, 5000, 200, 1000, 900, true),
       {},
       {}},
      {"a notch through the skin leaves nothing",
       Box().Notch(3, 6000, 300, 0, 1200, false),
       {{{3}, 0, true}},
       {"spar 3 leaves 0 mm of wood to the lower skin"}},
      {"the least across the width, at the rear side",
       Wedge().Notch(5, 5000, 1000, 0, 400, false),
       {{{5}, 120, true}},
       {"spar 5 leaves 1.2 mm of wood to the lower skin"}},
      {"beyond the outline there is no skin to measure to",
       Box().Notch(6, 20000, 300, 0, 900, false),
       {},
       {}},
  };
  for (const Case& c : cases) {
    const std::vector<ThinWood> thin = FindThinWood(c.rib.segments, c.rib.notches, kDefaultMinWebCmm);
    EXPECT_EQ(thin, c.thin) << c.name;
    std::vector<std::string> texts;
    for (const ThinWood& t : thin) texts.push_back(ThinWoodText(t));
    EXPECT_EQ(texts, c.texts) << c.name;
    EXPECT_TRUE(FindThinWood(c.rib.segments, c.rib.notches, 0).empty()) << c.name << ": 0 warns of nothing";
  }
}

TEST(WoodLeft, TheLeastThicknessAsTyped) {
  EXPECT_EQ(HundredthsOf(ReadLength("1.5", kMinWebRule)), 150);
  EXPECT_EQ(HundredthsOf(ReadLength("0", kMinWebRule)), 0);
  EXPECT_EQ(HundredthsOf(ReadLength("50", kMinWebRule)), 5000);
  for (const char* bad : {"", "-1", "50.01", "1.505", "1,5", "x"})
    EXPECT_FALSE(HundredthsOf(ReadLength(bad, kMinWebRule))) << bad;
}

}  // namespace
}  // namespace ribnest
