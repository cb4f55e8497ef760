// The parts of a rib: cuts and notches exact to the hundredth, planking inset, lightening holes,
// kerf, the warnings about the wood left; and every real airfoil file giving valid parts.
#include <gtest/gtest.h>
#include <unistd.h>
#include <polyclipping/clipper.hpp>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "airfoil/airfoil_file.h"
#include "airfoil/naca.h"
#include "airfoil_collection.h"
#include "app/form_rib.h"
#include "construction/exact_rib.h"
#include "drawing/parts.h"
#include "program_fixture.h"
#include "rib/free_spar.h"
#include "wing/section.h"

namespace ribnest {
namespace {

using ClipperLib::IntPoint;

SegmentCmm Seg(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, Layer layer) {
  return {{x1, y1}, {x2, y2}, layer};
}

// A lens-shaped rib 100 mm long and 20 mm thick: the upper skin y = 1000 - x / 5 up to the middle,
// the lower skin y = 1000 + x / 5, both meeting again at the trailing edge (10000, 1000).
std::vector<SegmentCmm> Lens() {
  const PointCmm points[] = {{10000, 1000}, {5000, 0}, {0, 1000}, {5000, 2000}};
  std::vector<SegmentCmm> segments;
  for (int i = 0; i < 4; ++i) {
    const PointCmm a = points[i], b = points[(i + 1) % 4];
    segments.push_back({a, b, Layer::Outline});
  }
  return segments;
}

// The cuts at 5 mm and 80 mm, an upper notch of 3 x 3 mm at 30 mm, a lower one of 2 x 5 mm.
RibLines LensRib(std::int64_t lowerNotchBottom = 1100) {
  std::vector<SegmentCmm> s = Lens();
  s.push_back(Seg(500, 900, 500, 1100, Layer::Cut));
  s.push_back(Seg(8000, 600, 8000, 1400, Layer::Cut));
  s.push_back(Seg(3000, 400, 3000, 700, Layer::Spar));
  s.push_back(Seg(3300, 400, 3300, 700, Layer::Spar));
  s.push_back(Seg(3000, 700, 3300, 700, Layer::Spar));
  s.push_back(Seg(3000, 1600, 3000, lowerNotchBottom, Layer::Spar));
  s.push_back(Seg(3200, 1600, 3200, lowerNotchBottom, Layer::Spar));
  s.push_back(Seg(3000, lowerNotchBottom, 3200, lowerNotchBottom, Layer::Spar));
  return RibLinesOf(s, true, true);
}

ClipperLib::Path Ring(const PolygonCmm& polygon) {
  ClipperLib::Path ring;
  for (const PointCmm& p : polygon) ring.push_back({p.x, p.y});
  return ring;
}

// 1 inside, 0 outside, -1 on the edge, counting the holes as outside.
int Where(const Part& part, PointCmm p) {
  const int outer = ClipperLib::PointInPolygon({p.x, p.y}, Ring(part.outer));
  if (outer != 1) return outer;
  for (const PolygonCmm& hole : part.holes) {
    const int in = ClipperLib::PointInPolygon({p.x, p.y}, Ring(hole));
    if (in != 0) return in == 1 ? 0 : -1;
  }
  return 1;
}

bool HasVertex(const PolygonCmm& polygon, PointCmm p) {
  return std::find(polygon.begin(), polygon.end(), p) != polygon.end();
}

struct Extent {
  std::int64_t minX, maxX;
};
Extent XExtent(const PolygonCmm& polygon) {
  Extent e{polygon.front().x, polygon.front().x};
  for (const PointCmm& p : polygon) e = {std::min(e.minX, p.x), std::max(e.maxX, p.x)};
  return e;
}

TEST(RibLinesOf, TellsTheCutsAndNotchesFromTheKindsAndTheirOrder) {
  const std::vector<SegmentCmm> spars{Seg(1, 2, 1, 5, Layer::Spar),   Seg(4, 2, 4, 5, Layer::Spar),
                                      Seg(1, 5, 4, 5, Layer::Spar),   Seg(9, 8, 9, 3, Layer::Spar),
                                      Seg(11, 8, 11, 3, Layer::Spar), Seg(9, 3, 11, 3, Layer::Spar)};
  RibLines lines = RibLinesOf(spars, true, true);
  ASSERT_EQ(lines.notches.size(), 2u);
  EXPECT_EQ(lines.notches[0], (NotchCmm{1, 4, 2, 5}));
  EXPECT_FALSE(lines.notches[0].Lower());
  EXPECT_TRUE(lines.notches[1].Lower());
  // Walls drawn from the bottom to the skin give the same notch.
  lines =
      RibLinesOf({Seg(1, 5, 1, 2, Layer::Spar), Seg(4, 5, 4, 2, Layer::Spar), Seg(1, 5, 4, 5, Layer::Spar)},
                 false, false);
  EXPECT_EQ(lines.notches.at(0), (NotchCmm{1, 4, 2, 5}));

  const SegmentCmm le = Seg(500, 1, 500, 9, Layer::Cut), aileron = Seg(8000, 1, 8000, 9, Layer::Cut);
  struct Case {
    const char* name;
    std::vector<SegmentCmm> cuts;
    bool leAsked, aileronAsked;
    std::optional<std::int64_t> le, aileron;
  };
  const Case cases[] = {
      {"both drawn", {le, aileron}, true, true, 500, 8000},
      {"the aileron cut alone", {aileron}, false, true, std::nullopt, 8000},
      {"the leading-edge cut alone", {le}, true, false, 500, std::nullopt},
      {"a leading-edge cut that missed the rib", {aileron}, true, true, std::nullopt, 8000},
      {"no cut", {}, true, true, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    lines = RibLinesOf(c.cuts, c.leAsked, c.aileronAsked);
    EXPECT_EQ(lines.leCutX, c.le) << c.name;
    EXPECT_EQ(lines.aileronX, c.aileron) << c.name;
  }
}

TEST(MakeParts, CutsAndNotchesMeetTheOutlineExactly) {
  const RibParts parts = MakeParts(LensRib(), {});
  ASSERT_EQ(parts.parts.size(), 2u);
  const Part& rib = parts.parts[0];
  const Part& aileron = parts.parts[1];
  EXPECT_FALSE(rib.aileron);
  EXPECT_TRUE(aileron.aileron);
  EXPECT_EQ(XExtent(rib.outer).minX, 500);
  EXPECT_EQ(XExtent(rib.outer).maxX, 8000);
  EXPECT_EQ(XExtent(aileron.outer).minX, 8000);
  EXPECT_EQ(XExtent(aileron.outer).maxX, 10000);
  EXPECT_TRUE(rib.holes.empty());
  EXPECT_GT(ClipperLib::Area(Ring(rib.outer)), 0);  // turning the way of a positive area

  // The notches: open to the skin, exactly as wide as their walls are apart, their bottoms where drawn.
  for (const PointCmm corner : {PointCmm{3000, 700}, {3300, 700}, {3000, 1100}, {3200, 1100}})
    EXPECT_TRUE(HasVertex(rib.outer, corner)) << corner.x << "," << corner.y;
  EXPECT_EQ(Where(rib, {3150, 650}), 0);   // in the upper notch
  EXPECT_EQ(Where(rib, {3150, 300}), 0);   // its mouth, above the skin
  EXPECT_EQ(Where(rib, {3100, 1200}), 0);  // in the lower notch
  EXPECT_EQ(Where(rib, {3150, 900}), 1);   // the wood between them
  EXPECT_EQ(Where(rib, {2990, 500}), 1);   // beside the upper notch
  EXPECT_TRUE(parts.warnings.empty());
}

TEST(MakeParts, KerfMovesEveryContourHalfOfItIntoTheScrapWithSquareNotches) {
  PartSettings settings;
  settings.kerfCmm = 20;
  const RibParts parts = MakeParts(LensRib(), settings);
  ASSERT_EQ(parts.parts.size(), 2u);
  const Part& rib = parts.parts[0];
  EXPECT_EQ(XExtent(rib.outer).minX, 490);
  EXPECT_EQ(XExtent(rib.outer).maxX, 8010);
  EXPECT_EQ(XExtent(parts.parts[1].outer).minX, 7990);
  // The notch narrower by the kerf, its bottom half of it nearer the skin, its corners square.
  for (const PointCmm corner : {PointCmm{3010, 690}, {3290, 690}, {3010, 1110}, {3190, 1110}})
    EXPECT_TRUE(HasVertex(rib.outer, corner)) << corner.x << "," << corner.y;
}

TEST(MakeParts, InsetPlankingFollowsTheLineWithAStepAtEachEnd) {
  RibLines rib = LensRib();
  // 1 mm under the upper skin from the leading-edge cut to the first notch.
  for (const auto& [a, b] : {std::pair{PointCmm{500, 1000}, PointCmm{2000, 720}}, {{2000, 720}, {3000, 500}}})
    rib.segments.push_back({a, b, Layer::Planking});
  // The band of wood between that line and the skin, as the construction gives it.
  rib.bandsUm.push_back(
      {{5000, 9000}, {20000, 6000}, {30000, 4000}, {30000, 5000}, {20000, 7200}, {5000, 10000}});
  const RibParts guides = MakeParts(rib, {});
  ASSERT_EQ(guides.guides.size(), 1u);  // without the inset the line stays a guide
  EXPECT_EQ(guides.guides[0].points.size(), 3u);

  PartSettings settings;
  settings.insetPlanking = true;
  const RibParts parts = MakeParts(rib, settings);
  EXPECT_TRUE(parts.guides.empty());
  const Part& part = parts.parts.at(0);
  EXPECT_TRUE(HasVertex(part.outer, {2000, 720}));
  EXPECT_TRUE(HasVertex(part.outer, {3000, 500}));  // the step down at the notch's front wall
  EXPECT_TRUE(HasVertex(part.outer, {500, 1000}));  // and at the leading-edge cut
  EXPECT_EQ(Where(part, {2000, 680}), 0);
  EXPECT_EQ(Where(part, {2000, 760}), 1);
  EXPECT_EQ(Where(part, {3400, 350}), 1);  // behind the notch the skin is the edge again
}

TEST(MakeParts, LighteningHolesKeepTheWebFromEveryEdge) {
  PartSettings settings;
  settings.holes = true;
  const RibParts parts = MakeParts(LensRib(), settings);
  const Part& rib = parts.parts.at(0);
  // The bay behind the notches gets one; the one in front, under 11 mm thick, is too thin for it.
  ASSERT_EQ(rib.holes.size(), 1u);
  EXPECT_TRUE(parts.parts.at(1).holes.empty());
  ClipperLib::Paths wood{Ring(rib.outer)};
  for (const PolygonCmm& hole : rib.holes) {
    EXPECT_LT(ClipperLib::Area(Ring(hole)), 0);  // turning the other way
    // The hole grown by the web, less a hundredth, still lies inside the outer contour.
    ClipperLib::ClipperOffset grow;
    grow.AddPath(Ring(hole), ClipperLib::jtRound, ClipperLib::etClosedPolygon);
    ClipperLib::Paths grown, outside;
    grow.Execute(grown, static_cast<double>(settings.holeWebCmm - 1));
    ClipperLib::Clipper clipper;
    clipper.AddPaths(grown, ClipperLib::ptSubject, true);
    clipper.AddPaths(wood, ClipperLib::ptClip, true);
    clipper.Execute(ClipperLib::ctDifference, outside, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    EXPECT_TRUE(outside.empty());
    const Extent x = XExtent(hole);
    EXPECT_GE(x.minX, 3300 + settings.holeWebCmm);
    EXPECT_LE(x.maxX, 8000 - settings.holeWebCmm);
  }
  EXPECT_GT(parts.holeAreaCmm2, 0);
  EXPECT_LT(parts.holeAreaCmm2, parts.woodAreaCmm2);
  EXPECT_EQ(WeightSavedText(RibParts{{}, {}, {}, {}, 1000, 123, {}}), "12.3 %");

  // A web too wide for the rib leaves every bay without a hole.
  settings.holeWebCmm = 800;
  EXPECT_TRUE(MakeParts(LensRib(), settings).parts.at(0).holes.empty());
}

TEST(MakeParts, WarnsWhereTheWoodIsCutInTwoOrLeftTooThin) {
  struct Case {
    const char* name;
    std::int64_t lowerNotchBottom;
    std::vector<PartWarning::Kind> warned;
  };
  const Case cases[] = {
      {"plenty of wood", 1100, {}},
      {"0.5 mm left between the notches", 750, {PartWarning::Kind::ThinWeb}},
      {"the lower notch through to the upper one", 600, {PartWarning::Kind::CutInTwo}},
  };
  for (const Case& c : cases) {
    const RibParts parts = MakeParts(LensRib(c.lowerNotchBottom), {});
    std::vector<PartWarning::Kind> warned;
    for (const PartWarning& w : parts.warnings) {
      warned.push_back(w.kind);
      EXPECT_NEAR(static_cast<double>(w.xCmm), 3100, 400) << c.name;
      EXPECT_FALSE(w.aileron) << c.name;
    }
    EXPECT_EQ(warned, c.warned) << c.name;
    // Cut in two, both pieces are still written.
    if (!c.warned.empty() && c.warned[0] == PartWarning::Kind::CutInTwo) {
      EXPECT_EQ(parts.parts.size(), 3u) << c.name;
    }
  }
  EXPECT_EQ(WarningText({4250, PartWarning::Kind::ThinWeb, true}),
            "x 42.5 mm: エルロン部分の残りの木材が薄すぎます");
}

TEST(MakeParts, AnOpenOutlineClosesWithAStraightEdge) {
  std::vector<SegmentCmm> open = Lens();
  open.pop_back();  // the lower skin back to the trailing edge left out: the outline ends at (5000, 2000)
  const RibParts parts = MakeParts(RibLinesOf(open, false, false), {});
  ASSERT_EQ(parts.parts.size(), 1u);
  EXPECT_EQ(parts.parts[0].outer.size(), 4u);
  EXPECT_EQ(ClipperLib::Area(Ring(parts.parts[0].outer)), 10000.0 * 2000 / 2);
}

// ---- The parts as the export writes them ----

class PartsExportTest : public ProgramTest {
 protected:
  void EveryOption() {
    for (const auto& [combo, item] : {std::pair{Ctl::COMBO2, "3×3"},
                                      {Ctl::COMBO3, "4×4"},
                                      {Ctl::COMBO4, "5×5"},
                                      {Ctl::COMBO5, "2×5"},
                                      {Ctl::COMBO6, "2"}})
      ASSERT_TRUE(form.Select(combo, item));
    for (const Ctl check : {Ctl::CHECK1, Ctl::CHECK2, Ctl::CHECK3}) form.SetChecked(check, true);
  }
};

TEST_F(PartsExportTest, TheFilesHoldThePartsAndTheByteExactSvgStaysAsItIs) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      ("ribnest-parts-export-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
  std::filesystem::create_directories(folder / "parts");
  EveryOption();
  SelectRoot("150");
  form.exportSettings.formats.dxf = true;
  ExportTo(folder / "lines");
  form.exportSettings.formats.parts = true;
  form.exportSettings.formats.labels = true;
  form.exportSettings.formats.partSettings.holes = true;
  form.exportSettings.formats.partSettings.insetPlanking = true;
  form.exportSettings.panel.sheet = SheetSize{30000, 10000};
  Redraw();
  ExportTo(folder / "parts" / "lines");
  EXPECT_EQ(ReadFile(folder / "lines.svg"), ReadFile(folder / "parts" / "lines.svg"));

  const std::string dxf = ReadFile(folder / "parts" / "lines.dxf");
  EXPECT_NE(dxf.find("\r\nPART\r\n"), std::string::npos);
  EXPECT_EQ(dxf.find("\r\nOUTLINE\r\n"), std::string::npos);   // the lines give way to the parts
  EXPECT_EQ(dxf.find("\r\nPLANKING\r\n"), std::string::npos);  // inset: no guide is left
  // The rib and its aileron part lie on the sheet each on its own, numbered 0 and 0A.
  EXPECT_EQ(program.PanelRibNames,
            (std::vector<std::string>{folder / "parts/lines.svg",
                                      (folder / "parts/lines.svg").string() + " (0A)"}));
  ASSERT_EQ(program.PartsNotes.size(), 1u);
  ASSERT_TRUE(program.PartsNotes[0].weightSaved);
  const std::vector<std::string> texts = MessageTexts();
  ASSERT_FALSE(texts.empty());
  EXPECT_NE(texts.back().find("肉抜き穴で重さを " + *program.PartsNotes[0].weightSaved + " 減らしました。"),
            std::string::npos)
      << texts.back();
  std::filesystem::remove_all(folder);
}

// Whether the parts keep their rules: simple contours of the right turn, holes inside their outer
// contour and apart, every vertex inside the line form's box grown by the kerf. "" when they do.
std::string Fault(const RibParts& parts, const Drawing& lines, std::int64_t kerf) {
  for (const Part& part : parts.parts) {
    std::vector<ClipperLib::Path> rings{Ring(part.outer)};
    for (const PolygonCmm& hole : part.holes) rings.push_back(Ring(hole));
    for (std::size_t i = 0; i < rings.size(); ++i) {
      const ClipperLib::Path& ring = rings[i];
      if (ring.size() < 3) return "a contour of fewer than three points";
      if ((ClipperLib::Area(ring) > 0) != (i == 0)) return "a contour turning the wrong way";
      ClipperLib::Paths simple;
      ClipperLib::SimplifyPolygon(ring, simple, ClipperLib::pftNonZero);
      if (simple.size() != 1 || std::fabs(ClipperLib::Area(simple[0])) != std::fabs(ClipperLib::Area(ring)))
        return "a contour that crosses or touches itself";
      for (const IntPoint& p : ring)
        if (p.X < lines.originXCmm - kerf || p.X > lines.originXCmm + lines.widthCmm + kerf ||
            p.Y < lines.originYCmm - kerf || p.Y > lines.originYCmm + lines.heightCmm + kerf)
          return "a vertex outside the rib's box";
    }
    // The wood is the outer contour less the holes, to the square hundredth.
    ClipperLib::Clipper clipper;
    clipper.AddPath(rings[0], ClipperLib::ptSubject, true);
    for (std::size_t i = 1; i < rings.size(); ++i) clipper.AddPath(rings[i], ClipperLib::ptClip, true);
    ClipperLib::Paths wood;
    clipper.Execute(ClipperLib::ctDifference, wood, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    double expected = 0, area = 0;
    for (const ClipperLib::Path& ring : rings) expected += ClipperLib::Area(ring);
    for (const ClipperLib::Path& ring : wood) area += ClipperLib::Area(ring);
    if (std::fabs(area - expected) > 0.5) return "holes outside their contour or overlapping";
  }
  return "";
}

TEST_F(PartsExportTest, EveryRealAirfoilFileGivesValidPartsWithEveryOption) {
  const auto collection = ReadAirfoilCollection();
  if (!collection) GTEST_SKIP() << "the airfoil collection is not here";

  EveryOption();
  // And two free spars, one into each skin, after the others: notches however many there are.
  form.freeSpars = {*ReadFreeSpar("45%:3x3"), *ReadFreeSpar("50%:2x4:lower")};
  SelectRoot("150");
  PartSettings settings;
  settings.insetPlanking = true;
  settings.holes = true;
  settings.kerfCmm = 15;
  int files = 0, ribs = 0, warnings = 0, cutInTwo = 0, holes = 0;
  for (const CollectionFile& entry : *collection) {
    ++files;
    const AirfoilFile file = ReadAirfoilFile(entry.bytes);
    if (!file.accepted) continue;
    form.Type(Ctl::EDIT1, file.text);
    RunQueued();
    const std::optional<std::vector<SegmentCmm>> segments = program.SegmentsCmm();
    if (!segments) continue;
    ++ribs;
    for (const std::int64_t kerf : {std::int64_t{0}, settings.kerfCmm}) {
      PartSettings these = settings;
      these.kerfCmm = kerf;
      const RibLines lines = BuildExactRib(FormOutline(program), FormRibSettings(program, form)).lines;
      const RibParts parts = MakeParts(lines, these);
      const std::string fault = Fault(parts, RibDrawing(lines.segments), kerf);
      EXPECT_EQ(fault, "") << entry.name;
      if (kerf != 0) continue;
      // Every notch open: no wood just inside its bottom, in the middle between its walls.
      for (const NotchCmm& n : lines.notches) {
        const PointCmm inside{(n.frontX + n.rearX) / 2, n.bottomY + (n.Lower() ? 1 : -1)};
        for (const Part& part : parts.parts)
          EXPECT_NE(Where(part, inside), 1) << entry.name << ": notch at " << n.frontX;
      }
      warnings += static_cast<int>(parts.warnings.size());
      for (const PartWarning& w : parts.warnings) cutInTwo += w.kind == PartWarning::Kind::CutInTwo;
      for (const Part& part : parts.parts) holes += static_cast<int>(part.holes.size());
    }
  }
  EXPECT_EQ(files, 1089);
  EXPECT_GT(ribs, 1000);
  std::cout << files << " files, " << ribs << " ribs, " << holes << " lightening holes, " << warnings
            << " warnings (" << cutInTwo << " cut in two)\n";
}

// ---- Jig tabs ----

namespace tabs {

// A NACA 2412 of 200 mm as the construction takes it: y down from the highest point.
std::vector<PointMm> Naca2412() {
  // Read by the project's own reader: std::stod would follow the locale's decimal comma.
  const auto section = SectionPoints(NacaCoordinateText(*ParseNacaCode("2412").section, 80, true));
  std::vector<PointMm> points;
  double top = -1e9;
  for (const SectionPoint& p : *section) {
    points.push_back({p.x * 200, p.y * 200});
    top = std::max(top, points.back().y);
  }
  for (PointMm& p : points) p.y = top - p.y;
  return points;
}

struct Extent {
  std::int64_t minX, maxX, maxY;
};
Extent Of(const PolygonCmm& polygon) {
  Extent e{polygon.front().x, polygon.front().x, polygon.front().y};
  for (const PointCmm& p : polygon) e = {std::min(e.minX, p.x), std::max(e.maxX, p.x), std::max(e.maxY, p.y)};
  return e;
}

}  // namespace tabs

// Tabs stand on every part clear of the lower notches, wholly on the part that holds their centre,
// joined before the kerf and cut with it; a rib with its lower sheet inset keeps its body, a part
// its lightening holes.
TEST(JigTabs, StandOnTheirPartsClearOfNotchesAndKerfedWithThem) {
  const std::vector<PointMm> outline = tabs::Naca2412();
  const BoardLine board{3000, 0};  // 30 mm down, level
  struct Case {
    const char* name;
    std::vector<std::int64_t> centres;
    bool lowerSheetInset;
    std::int64_t kerf;
    std::int64_t aileronCut;
    // Each tab's expected front, in the order joined; where a part's wood lies at its middle.
    std::vector<std::int64_t> fronts;
    std::size_t leftOut;
    bool holes = false;
  };
  // Spar 4 (2x5) is let into the lower skin from C/3 = 66.67 mm to 68.67 mm; the aileron cut is at
  // 180 mm, or at 196 mm.
  const Case cases[] = {
      {"as asked, and one on the aileron part", {4000, 15000}, false, 0, 2000, {3700, 14700, 18700}, 0},
      {"off the notch's mouth by a millimetre, the least way", {6700}, false, 0, 2000, {5967, 18700}, 0},
      {"wholly into the part that holds its centre", {17900}, false, 0, 2000, {17400, 18700}, 0},
      {"the lower sheet inset", {4000, 15000}, true, 0, 2000, {3700, 14700, 18700}, 0},
      {"kerfed with its part", {4000}, false, 20, 2000, {3700, 18700}, 0},
      {"a part too short for a tab", {19800}, false, 0, 400, {9750}, 1},
      {"its part keeps its lightening holes", {4000, 15000}, false, 20, 2000, {3700, 14700, 18700}, 0, true},
  };
  for (const Case& c : cases) {
    ExactRibSettings rib;
    rib.chordMm = 200;
    rib.leCutMm = 5;
    rib.aileronCutMm = static_cast<double>(c.aileronCut) / 100;
    rib.sparItems = {"", "", "", "2×5"};
    rib.frontLower = c.lowerSheetInset;
    const RibLines lines = BuildExactRib(outline, rib).lines;
    PartSettings settings;
    settings.insetPlanking = c.lowerSheetInset;
    settings.kerfCmm = c.kerf;
    settings.holes = c.holes;
    const RibParts untabbed = MakeParts(lines, settings);
    settings.tabs = JigTabs{board, c.centres, 600};
    const RibParts parts = MakeParts(lines, settings);
    // The rib and its aileron part, each whole: a tab never takes the place of a part.
    ASSERT_EQ(parts.parts.size(), 2u) << c.name;
    EXPECT_GT(ClipperLib::Area(Ring(parts.parts[0].outer)), 100 * 100 * 100.0) << c.name;
    ASSERT_EQ(untabbed.parts.size(), 2u) << c.name;
    for (std::size_t i = 0; i < 2; ++i) EXPECT_EQ(parts.parts[i].holes, untabbed.parts[i].holes) << c.name;
    if (c.holes) {
      EXPECT_EQ(parts.parts[0].holes.size(), 2u) << c.name;
    }
    std::vector<std::int64_t> fronts;
    for (const PolygonCmm& tab : parts.tabs) fronts.push_back(tab[0].x);
    EXPECT_EQ(fronts, c.fronts) << c.name;
    std::size_t leftOut = 0;
    for (const PartWarning& w : parts.warnings) leftOut += w.kind == PartWarning::Kind::TabLeftOut;
    EXPECT_EQ(leftOut, c.leftOut) << c.name;
    for (const PolygonCmm& tab : parts.tabs) {
      // Off every lower notch's mouth by a millimetre at least.
      for (const NotchCmm& n : lines.notches) {
        if (n.Lower()) {
          EXPECT_TRUE(tab[1].x <= n.frontX - 100 || tab[0].x >= n.rearX + 100) << c.name;
        }
      }
      // Its foot on the board, half the kerf further out once cut; as wide as asked and the kerf.
      const auto owner = std::find_if(parts.parts.begin(), parts.parts.end(), [&](const Part& p) {
        return Where(p, {(tab[0].x + tab[1].x) / 2, (tab[0].y + tab[2].y) / 2}) == 1;
      });
      ASSERT_NE(owner, parts.parts.end()) << c.name;
      EXPECT_EQ(tabs::Of(owner->outer).maxY, 3000 + c.kerf / 2) << c.name;
      EXPECT_TRUE(HasVertex(owner->outer, {tab[0].x - c.kerf / 2, 3000 + c.kerf / 2})) << c.name;
      EXPECT_TRUE(HasVertex(owner->outer, {tab[1].x + c.kerf / 2, 3000 + c.kerf / 2})) << c.name;
    }
    // The notch stays open: no wood just inside its mouth.
    for (const NotchCmm& n : lines.notches)
      for (const Part& part : parts.parts)
        EXPECT_NE(Where(part, {(n.frontX + n.rearX) / 2, n.skinY - 5}), 1) << c.name;
  }
}

}  // namespace
}  // namespace ribnest
