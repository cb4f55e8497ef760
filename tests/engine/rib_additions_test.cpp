// The builder's additions to a rib's parts: round holes and cut-outs where asked within a hundredth,
// refused where they leave too little wood, kept off by the lightening holes; the edge stock's notches.
#include <gtest/gtest.h>
#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <cmath>

#include "drawing/parts.h"
#include "wing/project.h"
#include "wing/rib_additions_text.h"

namespace ribnest {
namespace {

// A rib 200 mm long, 25 mm deep at 60 mm, with a blunt tail 12 mm deep, on the chord line y = 10 mm.
// Its skins, as the depth is worked out here a second way: straight lines between these points (mm).
constexpr double kUpper[][2] = {{0, 10}, {60, 0}, {200, 4}};
// The y axis points down, so the lower skin has the larger values: at 60 mm the depth is 25 - 0 =
// 25 mm, at the tail 16 - 4 = 12 mm.
constexpr double kLower[][2] = {{0, 10}, {60, 25}, {200, 16}};

// Interpolates on the piece that holds x, the second one from 60 mm on. At 120 mm the upper skin
// is 0 + 4 x 60 / 140 = 1.71 mm and the lower one 25 - 9 x 60 / 140 = 21.14 mm.
double Skin(const double (&skin)[3][2], double x) {
  const int i = x < skin[1][0] ? 0 : 1;
  return skin[i][1] + (skin[i + 1][1] - skin[i][1]) * (x - skin[i][0]) / (skin[i + 1][0] - skin[i][0]);
}
// The centre's y at x, share of the depth up from the lower skin.
double CentreY(double x, double share) {
  // Subtracts because up means a smaller y. At 120 mm a share of 0.3 gives 21.14 - 0.3 x 19.43 =
  // 15.31 mm.
  return Skin(kLower, x) - share * (Skin(kLower, x) - Skin(kUpper, x));
}

// Gives the outline in thousandths of a millimetre, while the parts made from it are in
// hundredths. The nose point is listed once, though both skins hold it, and the cut and aileron
// columns are left for a test to set.
RibLines Rib() {
  RibLines rib;
  // In order as the construction gives it: the upper trailing edge over the nose to the lower.
  for (const auto& p : {kUpper[2], kUpper[1], kUpper[0], kLower[1], kLower[2]})
    rib.outlineUm.push_back({std::llround(p[0] * 1000), std::llround(p[1] * 1000)});
  return rib;
}

// Sets only the openings; a test that needs lightening holes or edge stock adds them to the
// returned settings.
PartSettings With(std::vector<RoundHole> holes, std::vector<CutOut> cutouts = {}) {
  PartSettings settings;
  settings.additions.roundHoles = std::move(holes);
  settings.additions.cutouts = std::move(cutouts);
  return settings;
}

// The middle of the polygon's extent along the chord, in mm.
double MiddleX(const PolygonCmm& polygon) {
  // Needs at least one vertex, since both iterators are dereferenced.
  const auto [lo, hi] =
      std::minmax_element(polygon.begin(), polygon.end(), [](PointCmm a, PointCmm b) { return a.x < b.x; });
  // Dividing by 200 halves the sum and turns hundredths into millimetres in one step.
  return (lo->x + hi->x) / 200.0;
}

// Gathers only the openings that were asked for; lightening holes are kept in a separate list of
// each part.
std::vector<PolygonCmm> Openings(const RibParts& parts) {
  std::vector<PolygonCmm> all;
  for (const Part& part : parts.parts) all.insert(all.end(), part.openings.begin(), part.openings.end());
  return all;
}

// The largest distance (mm) of the polygon's vertices and its edges' middles from the curve whose
// signed distance is given.
template <typename Distance>
double Straying(const PolygonCmm& polygon, Distance distance) {
  double worst = 0;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    // The remainder joins the last vertex to the first, so the closing edge is measured too.
    const PointCmm a = polygon[i], b = polygon[(i + 1) % polygon.size()];
    worst = std::max(worst, std::fabs(distance(a.x / 100.0, a.y / 100.0)));
    // Vertices alone could all lie on a circle while the edges cut inside it. On a 4 mm radius a
    // regular polygon with its corners on the circle needs 45 edges before the middles come within
    // 0.01 mm.
    worst = std::max(worst, std::fabs(distance((a.x + b.x) / 200.0, (a.y + b.y) / 200.0)));
  }
  return worst;
}

TEST(RibAdditions, RoundHolesAndCutOutsLieWhereAskedWithinAHundredthOnTheirLayer) {
  // Places are shares or distances: 30 % and 60 % of 200 mm put the round holes at 60 and 120 mm,
  // 45 % puts the first cut-out at 90 mm, and the second is given as 150 mm. Sizes are full
  // widths, so 800 is a radius of 4 mm. The values left out fall back on half the depth and a 1 mm
  // corner.
  const RibParts parts =
      MakeParts(Rib(), With({{{true, 3000}, 800}, {{true, 6000}, 400, 3000}},
                            {{{true, 4500}, 2000, 1200}, {{false, 15000}, 1000, 600, 5000, 200}}));
  ASSERT_EQ(parts.parts.size(), 1u);
  EXPECT_TRUE(parts.parts[0].holes.empty());
  EXPECT_TRUE(parts.warnings.empty());
  const std::vector<PolygonCmm> openings = Openings(parts);
  ASSERT_EQ(openings.size(), 4u);

  struct Circle {
    double x, y, r;
  };
  for (const Circle c : {Circle{60, CentreY(60, 0.5), 4}, Circle{120, CentreY(120, 0.3), 2}}) {
    // Finds the opening by its place, so the test does not depend on their order. The places are
    // 30 mm apart, so 1 mm is enough to tell them apart.
    const auto it = std::find_if(openings.begin(), openings.end(),
                                 [&](const PolygonCmm& o) { return std::fabs(MiddleX(o) - c.x) < 1; });
    ASSERT_NE(it, openings.end()) << c.x;
    EXPECT_LE(Straying(*it, [&](double x, double y) { return std::hypot(x - c.x, y - c.y) - c.r; }), 0.01)
        << c.x;
  }
  struct Box {
    double x, y, w, h, r;
  };
  for (const Box b : {Box{90, CentreY(90, 0.5), 20, 12, 1}, Box{150, CentreY(150, 0.5), 10, 6, 2}}) {
    const auto it = std::find_if(openings.begin(), openings.end(),
                                 [&](const PolygonCmm& o) { return std::fabs(MiddleX(o) - b.x) < 1; });
    ASSERT_NE(it, openings.end()) << b.x;
    // The signed distance from a box of these half sides with corners rounded by r.
    const auto distance = [&](double x, double y) {
      // Measured from the inner box, which is smaller by r on each side. For the 20 x 12 box with
      // r = 1, the middle of the right edge gives qx = 10 - 9 = 1 and qy = -5, so the distance is
      // 1 + 0 - 1 = 0. A sharp corner would give 1.41 - 1 = 0.41 and fail.
      const double qx = std::fabs(x - b.x) - (b.w / 2 - b.r), qy = std::fabs(y - b.y) - (b.h / 2 - b.r);
      return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - b.r;
    };
    EXPECT_LE(Straying(*it, distance), 0.01) << b.x;
  }

  const Drawing drawing = PartsDrawing(parts, Drawing{});
  // No lightening holes were made here, so the four paths on this layer are the openings.
  EXPECT_EQ(std::count_if(drawing.paths.begin(), drawing.paths.end(),
                          [](const Path& p) { return p.layer == Layer::Hole; }),
            4);
}

TEST(RibAdditions, AHoleLeavingLessThanTheLeastWebIsLeftOutWithAWarning) {
  struct Case {
    const char* what;
    std::vector<RoundHole> holes;
    std::vector<CutOut> cutouts;
    std::size_t kept;
    // The centre of the opening left out, in hundredths of a millimetre: 33 % of 200 mm is 6600.
    std::int64_t warnedAtCmm;
  };
  // A 22.5 mm hole in 25 mm of depth leaves about 1.25 mm at each skin. Centres 6 mm apart with
  // radii of 4 and 1.5 mm leave 0.5 mm, and the earlier hole stays. The cut-out from 193 to 199 mm
  // crosses the rib's new end at 195 mm. A height of 120 % puts the centre 5 mm above the upper
  // skin.
  const Case cases[] = {
      {"to the skin", {{{true, 3000}, 2250}}, {}, 0, 6000},
      {"to the hole before it", {{{true, 3000}, 800}, {{true, 3300}, 300}}, {}, 1, 6600},
      {"to the trailing-edge cut", {}, {{{false, 19600}, 600, 400}}, 0, 19600},
      {"past the rib", {{{true, 3000}, 400, 12000}}, {}, 0, 6000},
  };
  for (const Case& c : cases) {
    PartSettings settings = With(c.holes, c.cutouts);
    settings.additions.teStock = EdgeStock{500, 200};
    const RibParts parts = MakeParts(Rib(), settings);
    EXPECT_EQ(Openings(parts).size(), c.kept) << c.what;
    // Stops the test before the first warning is indexed.
    ASSERT_EQ(parts.warnings.size(), 1u) << c.what;
    EXPECT_EQ(parts.warnings[0].kind, PartWarning::Kind::OpeningLeftOut) << c.what;
    EXPECT_EQ(parts.warnings[0].xCmm, c.warnedAtCmm) << c.what;
    EXPECT_NE(WarningText(parts.warnings[0]).find("穴"), std::string::npos);
  }
  // 21 mm of the 25 leaves 2 mm of wood each side, more than the least web: kept.
  EXPECT_EQ(Openings(MakeParts(Rib(), With({{{true, 3000}, 2100}}))).size(), 1u);
}

TEST(RibAdditions, LighteningHolesKeepTheirWebFromTheCutOuts) {
  PartSettings settings = With({{{true, 3000}, 800}}, {{{true, 5500}, 2000, 1200}});
  settings.holes = true;
  const RibParts parts = MakeParts(Rib(), settings);
  const std::vector<PolygonCmm> openings = Openings(parts);
  ASSERT_EQ(openings.size(), 2u);
  // Without this the loops below would have nothing to compare and the test would pass emptily.
  ASSERT_FALSE(parts.parts[0].holes.empty());
  for (const PolygonCmm& opening : openings) {
    ClipperLib::Path ring;
    for (const PointCmm& p : opening) ring.push_back({p.x, p.y});
    // Round joins make the grown outline keep the same distance around corners as along edges.
    ClipperLib::ClipperOffset grow;
    grow.AddPath(ring, ClipperLib::jtRound, ClipperLib::etClosedPolygon);
    ClipperLib::Paths kept;
    // Grows by the web less 0.02 mm, which leaves room for coordinates rounded to hundredths.
    grow.Execute(kept, double(kDefaultHoleWebCmm) - 2);
    for (const PolygonCmm& hole : parts.parts[0].holes) {
      ClipperLib::Clipper clipper;
      ClipperLib::Path h;
      for (const PointCmm& p : hole) h.push_back({p.x, p.y});
      clipper.AddPath(h, ClipperLib::ptSubject, true);
      clipper.AddPaths(kept, ClipperLib::ptClip, true);
      ClipperLib::Paths overlap;
      // The non-zero rule fills a ring whichever way it runs, so the direction of the outlines
      // does not matter.
      clipper.Execute(ClipperLib::ctIntersection, overlap, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
      EXPECT_TRUE(overlap.empty());
    }
  }
}

// Compares exactly, so a notch corner that is off by one hundredth counts as missing.
bool HasVertex(const Part& part, std::int64_t x, std::int64_t y) {
  return std::find(part.outer.begin(), part.outer.end(), PointCmm{x, y}) != part.outer.end();
}

TEST(RibAdditions, EdgeStockNotchesSitExactlyOnTheChordLineAndEndTheRibWithoutAnAileron) {
  RibLines rib = Rib();
  rib.leCutX = 3000;
  // An aileron column is set on purpose: the trailing-edge stock must override it, leaving one
  // part without an aileron.
  rib.aileronX = 16000;
  PartSettings settings;
  settings.additions.leStock = EdgeStock{500, 500};
  settings.additions.teStock = EdgeStock{1500, 400};
  const RibParts parts = MakeParts(rib, settings);
  ASSERT_EQ(parts.parts.size(), 1u);
  const Part& part = parts.parts[0];
  EXPECT_FALSE(part.aileron);
  // At the cut, 30 mm: 5 mm deep, 7.5 to 12.5 mm; the rib ends at 185 mm, its slot 4 deep, 8 to 12.
  for (const PointCmm p :
       {PointCmm{3000, 750}, PointCmm{3500, 750}, PointCmm{3500, 1250}, PointCmm{3000, 1250},
        PointCmm{18500, 800}, PointCmm{18100, 800}, PointCmm{18100, 1200}, PointCmm{18500, 1200}})
    EXPECT_TRUE(HasVertex(part, p.x, p.y)) << p.x << "," << p.y;
  std::int64_t minX = part.outer[0].x, maxX = minX;
  for (const PointCmm& p : part.outer) minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
  // The notch corners alone would not show that nothing sticks out past the cuts; the extent does.
  EXPECT_EQ(minX, 3000);
  EXPECT_EQ(maxX, 18500);
}

TEST(RibAdditions, TextsReadToHundredthsAndBackAndWrongOnesAreRefused) {
  const Reading<RoundHole> hole = ReadRoundHole("60%:4@30%");
  ASSERT_TRUE(hole);
  EXPECT_EQ(*hole, (RoundHole{{true, 6000}, 400, 3000}));
  const Reading<CutOut> cut = ReadCutOut("42.5mm:20x12.5@40%:r2");
  ASSERT_TRUE(cut);
  EXPECT_EQ(*cut, (CutOut{{false, 4250}, 2000, 1250, 4000, 200}));
  // A single number stands for a square stock.
  EXPECT_EQ(*ReadEdgeStock("5"), (EdgeStock{500, 500}));
  EXPECT_EQ(*ReadEdgeStock("15x4"), (EdgeStock{1500, 400}));
  for (const char* text : {"30%:8", "60%:4@30%", "42.5mm:3.25@100%"})
    EXPECT_EQ(RoundHoleText(*ReadRoundHole(text)), text);
  // A written r0 must come back as r0, and a text without a corner must stay without one, so the
  // two may not be merged.
  for (const char* text : {"45%:20x12", "45%:20x12@40%:r2", "45%:20x12:r0"})
    EXPECT_EQ(CutOutText(*ReadCutOut(text)), text);
  // The height is limited to the rib's depth in text, though the settings themselves can hold 120
  // %.
  for (const char* text : {"30%", "30%:", "100%:8", "30%:8@", "30%:8@120%", "30%:0.4", "30:8"})
    EXPECT_FALSE(ReadRoundHole(text)) << text;
  for (const char* text : {"45%:20", "45%:20x12@40%:r", "45%:20x12:2"})
    EXPECT_FALSE(ReadCutOut(text)) << text;
  for (const char* text : {"", "5x", "0x5", "5x5x5"}) EXPECT_FALSE(ReadEdgeStock(text)) << text;
}

TEST(RibAdditions, AProjectGivesThemToItsRibsAPanelItsOwnAndWritesThemBack) {
  // The first panel has no rib table of its own and takes the shared one; the second names some
  // keys, among them an empty le_stock.
  const std::string text = R"(name = "w"
airfoil = "built-in"
root_chord = 200
[rib]
round_holes = ["25%:8"]
le_stock = "5x5"
[[panel]]
span = 300
ribs = 3
tip_chord = 180
[[panel]]
span = 200
ribs = 2
tip_chord = 150
[panel.rib]
cutouts = ["50%:20x10@45%"]
le_stock = ""
te_stock = "15x4"
)";
  // Refuses each file, so the project has to be read from its text and the built-in airfoil alone.
  const ReadFileBytes none = [](const std::string&, std::string& reason) -> std::optional<std::string> {
    reason = "no files here";
    return std::nullopt;
  };
  const WingProject project = ReadProjectToml(text, "w/p.toml", none);
  ASSERT_EQ(project.panels.size(), 2u);
  const RibAdditions& first = project.panels[0].rib.additions;
  const RibAdditions& second = project.panels[1].rib.additions;
  EXPECT_EQ(first.roundHoles, (std::vector<RoundHole>{{{true, 2500}, 800}}));
  EXPECT_EQ(first.leStock, (EdgeStock{500, 500}));
  EXPECT_TRUE(first.cutouts.empty());
  // A key that the panel does not name keeps the shared value.
  EXPECT_EQ(second.roundHoles, first.roundHoles);
  EXPECT_EQ(second.cutouts, (std::vector<CutOut>{{{true, 5000}, 2000, 1000, 4500}}));
  // The empty text removes the inherited stock for this panel, although ReadEdgeStock refuses an
  // empty text.
  EXPECT_FALSE(second.leStock);
  EXPECT_EQ(second.teStock, (EdgeStock{1500, 400}));
  // Compares the values after writing and reading again, not the text, so the removed stock must
  // survive as well.
  const WingProject again = ReadProjectToml(ProjectToml(project, "w/p.toml"), "w/p.toml", none);
  EXPECT_EQ(again.panels[0].rib.additions, first);
  EXPECT_EQ(again.panels[1].rib.additions, second);
  try {
    ReadProjectToml(
        text + "[[panel]]\nspan = 100\nribs = 1\ntip_chord = 140\n[panel.rib]\nround_holes = [\"25%:8@x\"]\n",
        "w/p.toml", none);
    // Reached only when nothing was thrown.
    ADD_FAILURE() << "a hole's bad height was taken";
  } catch (const ProjectError& e) {
    // The message counts panels from 1, so the appended third one is panel[3].
    EXPECT_NE(e.message.find("panel[3].rib.round_holes"), std::string::npos) << e.message;
  }
}

}  // namespace
}  // namespace ribnest
