// Every real airfoil file of the public collection at a 200 mm chord with every option: whatever the
// section's depth, each rib keeps its cut lines from skin to skin, its four notches at their skins
// its lower planking along the lower skin, and its free spars at their skins. One test, one process.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "airfoil/airfoil_file.h"
#include "airfoil_collection.h"
#include "program_fixture.h"

namespace ribnest {
namespace {

namespace fs = std::filesystem;

class AirfoilSweep : public ProgramTest {
 protected:
  // The segment k of the list in pixels.
  struct Px {
    float x1, y1, x2, y2;
  };
  Px At(int k) const {
    const auto px = [](float mm) { return static_cast<float>(mm * 4.19); };
    return {px(program.SegX1[k]), px(program.SegY1[k]), px(program.SegX2[k]), px(program.SegY2[k])};
  }

  // The outline's upper or lower skin row at column x; nothing where the outline does not reach.
  std::optional<float> Skin(float x, bool lower) const {
    std::optional<float> found;
    for (int k = 1; k < program.PointCount; ++k) {
      const Px s = At(k);
      if (x < std::min(s.x1, s.x2) || x > std::max(s.x1, s.x2)) continue;
      const float y = s.x1 == s.x2 ? (lower ? std::max(s.y1, s.y2) : std::min(s.y1, s.y2))
                                   : s.y1 + (s.y2 - s.y1) * (x - s.x1) / (s.x2 - s.x1);
      found = !found ? y : lower ? std::max(*found, y) : std::min(*found, y);
    }
    return found;
  }

  // A section of one surface only (a file that gives half of one) has no second skin to reach.
  bool HasTwoSkins() const {
    const float middle = program.ChordPx / 2.0f;
    int crossings = 0;
    for (int k = 1; k < program.PointCount; ++k) {
      const Px s = At(k);
      if (middle >= std::min(s.x1, s.x2) && middle < std::max(s.x1, s.x2)) ++crossings;
    }
    return crossings >= 2;
  }

  // Within the pixel rounding of the drawn skin.
  bool OnSkin(float x, float y, bool lower) const {
    const std::optional<float> skin = Skin(x, lower);
    return skin && std::abs(*skin - y) <= 1.5f;
  }

  // What the rib drawn last lacks, "" when nothing.
  std::string Lacks() const {
    int k = program.PointCount;  // the first segment after the outline
    const auto kind = [&](int at) { return at <= program.SegCount ? program.SegKind[at] : Layer::Label; };
    for (const char* cut : {"leading-edge cut", "aileron cut"}) {
      if (kind(k) != Layer::Cut) return std::string("no ") + cut;
      const Px c = At(k++);
      if (!OnSkin(c.x1, c.y1, false) || !OnSkin(c.x1, c.y2, true)) return std::string(cut) + " off the skin";
    }
    Px spar2{};
    for (int spar = 1; spar <= 4; ++spar, k += 3) {
      if (kind(k) != Layer::Spar || kind(k + 2) != Layer::Spar)
        return "no notch of spar " + std::to_string(spar);
      const Px front = At(k);
      if (spar == 2) spar2 = front;
      // Where the rib is thinner than spar 2's notch, spar 4 starts from its end, as it always did.
      const bool fromSpar2 = spar == 4 && front.x1 == spar2.x1 && std::abs(front.y1 - spar2.y2) <= 1.0f;
      if (!fromSpar2 && !OnSkin(front.x1, front.y1, spar == 4))
        return "spar " + std::to_string(spar) + " off the skin";
    }
    // The two free spars come last, one into each skin; before them the front lower planking.
    const int free = program.SegCount - 5;
    for (int at = free; at <= program.SegCount; ++at)
      if (kind(at) != Layer::Spar) return "no notch of a free spar";
    if (!OnSkin(At(free).x1, At(free).y1, false)) return "the upper free spar off the skin";
    // Where the rib is no thicker than the rear planking line's depth, the scan from below meets that
    // line first, as spar 4's meets spar 2's notch.
    const float x = At(free + 3).x1;
    const bool thin = Skin(x, true) && *Skin(x, true) - *Skin(x, false) < 2 * 4.19f;
    if (!thin && !OnSkin(x, At(free + 3).y1, true)) return "the lower free spar off the skin";
    if (kind(free - 1) != Layer::Planking) return "no planking";
    const Px last = At(free - 1);
    if (!OnSkin(last.x1, last.y1 + 4.19f, true)) return "front lower planking off the lower skin";
    return "";
  }
};

TEST_F(AirfoilSweep, EveryRealSectionAt200MmKeepsItsCutsNotchesAndPlanking) {
  const auto collection = ReadAirfoilCollection();
  if (!collection) GTEST_SKIP() << "the airfoil collection is not here";

  for (const auto& [list, item] : std::vector<std::pair<Ctl, const char*>>{{Ctl::COMBO2, "3×3"},
                                                                           {Ctl::COMBO3, "4×4"},
                                                                           {Ctl::COMBO4, "5×5"},
                                                                           {Ctl::COMBO5, "2×5"},
                                                                           {Ctl::COMBO6, "2"}})
    ASSERT_TRUE(form.Select(list, item));
  for (Ctl check : {Ctl::CHECK1, Ctl::CHECK2, Ctl::CHECK3}) form.SetChecked(check, true);
  form.freeSpars = {*ReadFreeSpar("45%:6x3"), *ReadFreeSpar("70%:3x2:lower")};
  SelectRoot("200");

  int drawn = 0, deep = 0, halves = 0;
  std::vector<std::string> lacking;
  for (const CollectionFile& entry : *collection) {
    const AirfoilFile file = ReadAirfoilFile(entry.bytes);
    if (!file.accepted) continue;
    form.Type(Ctl::EDIT1, file.text);
    RunQueued();
    if (!HasTwoSkins()) {
      ++halves;
      continue;
    }
    ++drawn;
    if (!program.Picture.FitsWindow()) ++deep;
    if (const std::string lacks = Lacks(); !lacks.empty()) lacking.push_back(entry.name + ": " + lacks);
  }
  EXPECT_GT(drawn, 1000);
  EXPECT_LT(halves, 10) << "files of one surface only";
  EXPECT_GT(deep, 100) << "sections deeper than the window";
  EXPECT_TRUE(lacking.empty()) << lacking.size() << " ribs lack something, e.g. " << lacking.front();
  for (std::size_t i = 0; i < std::min<std::size_t>(lacking.size(), 20); ++i) ADD_FAILURE() << lacking[i];
}

}  // namespace
}  // namespace ribnest
