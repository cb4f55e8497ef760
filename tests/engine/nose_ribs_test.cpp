// Nose ribs: placed between their ribs with the chord of their own place, ended at the first spar
// notch's front wall (or where asked), named after their bay, in the files, the sheets and the
// plan; and the plan's left half on layers of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "construction/cut_rib.h"
#include "wing/nose_ribs.h"
#include "wing/plan.h"
#include "wing/project.h"
#include "wing/section.h"
#include "wing/stations.h"
#include "wing/wing_files.h"

namespace ribnest {
namespace {

const ReadFileBytes kNoFiles = [](const std::string&, std::string& reason) -> std::optional<std::string> {
  reason = "no file is read";
  return std::nullopt;
};

WingProject Read(const std::string& text) { return ReadProjectToml(text, "w/p.toml", kNoFiles); }

// Two panels: evenly spaced ribs with two nose ribs a bay, then ribs at stations, blended to
// another section, whose own setting asks for one; the first bay of the outer panel takes the
// setting of its inner rib, the joint, which is the inner panel's.
constexpr const char* kProject = R"(airfoil = "naca 2412"
root_chord = 200
mirror = true
[rib]
le_cut = 5
aileron_cut = 30
spars = ["25%:6x3", "60%:3x3:lower"]
nose_ribs = 2
[[panel]]
span = 300
ribs = 3
tip_chord = 160
washout = 2
[[panel]]
span = 200
stations = [0, 50, 200]
tip_chord = 100
sweep = 30
airfoil = "naca 0012"
[panel.rib]
nose_ribs = 1
)";

TEST(NoseRibs, StandEvenlyInTheirBaysWithTheChordOfTheirOwnPlace) {
  const WingProject project = Read(kProject);
  const std::vector<WingRib> ribs = WingRibs(project);
  const std::vector<NoseRib> noses = NoseRibs(project, ribs);
  const std::vector<std::string> names{"R1a", "R1b", "R2a", "R2b", "R3a", "R3b", "R4a", "R4b", "R5a"};
  ASSERT_EQ(noses.size(), names.size());
  // The same places worked out in millimetres from the project's values: panel, fraction of it.
  struct Expected {
    double rootMm, spanMm, rootChord, tipChord, rootLe, sweep, washout0, washout, at;
  };
  const Expected panel1{0, 300, 200, 160, 0, 0, 0, 2, 0}, panel2{300, 200, 160, 100, 0, 30, 2, 0, 0};
  const double places[] = {100.0 / 3,       200.0 / 3, 100 + 100.0 / 3, 100 + 200.0 / 3, 200 + 100.0 / 3,
                           200 + 200.0 / 3, 50.0 / 3,  100.0 / 3,       50 + 75};
  for (std::size_t i = 0; i < noses.size(); ++i) {
    SCOPED_TRACE(names[i]);
    const NoseRib& nose = noses[i];
    EXPECT_EQ(NoseRibName(nose, 'R'), names[i]);
    EXPECT_EQ(NoseRibName(nose, 'L'), "L" + names[i].substr(1));
    const Expected& e = i < 6 ? panel1 : panel2;
    const double t = places[i] / e.spanMm;
    EXPECT_NEAR(double(nose.rib.stationCmm), (e.rootMm + places[i]) * 100, 0.5);
    EXPECT_NEAR(double(nose.rib.chordCmm), (e.rootChord + (e.tipChord - e.rootChord) * t) * 100, 0.5);
    EXPECT_NEAR(double(nose.rib.leadingEdgeCmm), e.sweep * t * 100, 0.5);
    EXPECT_NEAR(nose.rib.washout, e.washout0 + e.washout * t, 1e-9);
    // Between the ribs of its bay, whose numbers it takes.
    const WingRib &inner = ribs[nose.inner], &outer = ribs[nose.inner + 1];
    EXPECT_EQ(nose.rib.number, inner.number);
    EXPECT_GT(nose.rib.stationCmm, inner.stationCmm);
    EXPECT_LT(nose.rib.stationCmm, outer.stationCmm);
    // The inner panel's section throughout; the outer panel's blended at the nose rib's place.
    if (i < 6)
      EXPECT_EQ(nose.rib.section, ribs[0].section);
    else
      EXPECT_TRUE(nose.rib.section != inner.section && nose.rib.section != outer.section);
  }
  // Without nose_ribs there are none.
  WingProject none = project;
  for (WingPanel& panel : none.panels) panel.rib.noseRibs = 0;
  EXPECT_TRUE(NoseRibs(none, WingRibs(none)).empty());
}

TEST(NoseRibs, TakeNoneToThreeABay) {
  std::string text = kProject;
  for (const auto& [value, accepted] : {std::pair{"0", true}, {"3", true}, {"4", false}, {"-1", false}}) {
    SCOPED_TRACE(value);
    std::string asked = text;
    asked.replace(asked.find("nose_ribs = 2"), 13, std::string("nose_ribs = ") + value);
    if (accepted) {
      const WingProject project = Read(asked);
      EXPECT_EQ(NoseRibs(project, WingRibs(project)).size(), 4u * std::stoul(value) + 1);
      continue;
    }
    try {
      Read(asked);
      ADD_FAILURE() << "read";
    } catch (const ProjectError& e) {
      EXPECT_NE(e.message.find("w/p.toml:8: rib.nose_ribs: "), std::string::npos) << e.message;
      EXPECT_NE(e.message.find("from 0 to 3"), std::string::npos) << e.message;
    }
  }
  std::string far = text;
  far.replace(far.find("nose_ribs = 2"), 13, "nose_ribs = 2\nnose_rib_to = \"100%\"");
  EXPECT_THROW(Read(far), ProjectError);
  // What is read is written back.
  std::string to = text;
  to.replace(to.find("nose_ribs = 2"), 13, "nose_ribs = 2\nnose_rib_to = \"42.5mm\"");
  const WingProject project = Read(to);
  ASSERT_TRUE(project.rib.noseRibTo);
  EXPECT_EQ(project.rib.noseRibTo->at, 4250);
  EXPECT_EQ(Read(ProjectToml(project, "w/p.toml")).rib, project.rib);
}

// The section's skin at x (mm along the chord) in the rib's frame, y down from the highest point,
// from the section's points themselves.
std::pair<double, double> SkinsAt(const std::string& section, double chordMm, double xMm) {
  const std::vector<SectionPoint> points = *SectionPoints(section);
  double highest = points[0].y;
  for (const SectionPoint& p : points) highest = std::max(highest, p.y);
  std::vector<double> ys;
  const double x = xMm / chordMm;
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    const SectionPoint a = points[i], b = points[i + 1];
    if (a.x != b.x && x >= std::min(a.x, b.x) && x <= std::max(a.x, b.x))
      ys.push_back(a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x));
  }
  const auto [low, high] = std::minmax_element(ys.begin(), ys.end());
  return {(highest - *high) * chordMm, (highest - *low) * chordMm};
}

TEST(NoseRibs, RunFromTheLeadingEdgeCutToTheFirstNotchsFrontWallOrWhereAsked) {
  const WingProject project = Read(kProject);
  const std::vector<WingRib> ribs = WingRibs(project);
  const NoseRib nose = NoseRibs(project, ribs)[6];  // R4a, on the blended panel
  const double chord = double(nose.rib.chordCmm) / 100;
  struct Case {
    const char* what;
    std::optional<Place> to;
    std::vector<FreeSpar> spars;
    double endMm;
    std::size_t notches;
  };
  const std::vector<FreeSpar> spars = nose.rib.settings.spars;
  const Case cases[] = {
      {"the 25 % spar's front wall", std::nullopt, spars, chord / 4, 0},
      {"the nearer of two, given in either order", std::nullopt, {spars[1], spars[0]}, chord / 4, 0},
      {"50 mm, past the notch", Place{false, 5000}, spars, 50, 1},
      {"a share", Place{true, 2000}, spars, chord / 5, 0},
      {"no spars: where the front sheets end", std::nullopt, {}, chord / 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NoseRib asked = nose;
    asked.rib.settings.noseRibTo = c.to;
    asked.rib.settings.spars = c.spars;
    const BuiltNoseRib built = BuildNoseRibOf(asked);
    ASSERT_TRUE(built.endMm);
    EXPECT_NEAR(*built.endMm, c.endMm, 1e-6);
    EXPECT_EQ(built.exact.lines.notches.size(), c.notches);
    const CutRib cut = MakeCutRib(built.exact, PartSettings{}, "");
    ASSERT_TRUE(cut.parts);
    ASSERT_EQ(cut.parts->parts.size(), 1u);
    const PolygonCmm& outer = cut.parts->parts[0].outer;
    std::int64_t front = outer[0].x, rear = outer[0].x;
    for (const PointCmm& p : outer) front = std::min(front, p.x), rear = std::max(rear, p.x);
    EXPECT_EQ(front, 500);  // the leading-edge cut
    EXPECT_NEAR(double(rear), c.endMm * 100, 1.0);
    // Its end straight across from skin to skin, where the section's skins cross it.
    std::vector<std::int64_t> ys;
    for (const PointCmm& p : outer)
      if (p.x == rear) ys.push_back(p.y);
    ASSERT_GE(ys.size(), 2u);
    const auto [top, bottom] = SkinsAt(asked.rib.section, chord, double(rear) / 100);
    EXPECT_NEAR(double(*std::min_element(ys.begin(), ys.end())), top * 100, 1.0);
    EXPECT_NEAR(double(*std::max_element(ys.begin(), ys.end())), bottom * 100, 1.0);
    // Its lines are its own: none behind the end, the end drawn across.
    for (const SegmentCmm& s : built.exact.lines.segments) EXPECT_LE(std::max(s.from.x, s.to.x), rear);
  }
  // An end ahead of the leading-edge cut gives no nose rib.
  NoseRib ahead = nose;
  ahead.rib.settings.noseRibTo = Place{false, 400};
  EXPECT_FALSE(BuildNoseRibOf(ahead).endMm);
}

TEST(NoseRibs, AreCutWithTheirTabsOnTheSheetsAndDrawnOnThePlan) {
  std::string text = kProject;
  text.replace(text.find("nose_ribs = 2"), 13, "nose_ribs = 2\ntabs = true\ntab_at = [\"15%\", \"80%\"]");
  const WingProject project = Read(text);
  const std::vector<WingRib> ribs = WingRibs(project);
  WingFileOptions options;
  options.formats.dxf = true;
  options.formats.parts = true;
  options.formats.partSettings.kerfCmm = 10;
  options.panel.sheet = SheetSize{100000, 30000};
  const WingFiles files = MakeWingFiles(project, "out/w", options);
  ASSERT_TRUE(files.refusal.empty()) << files.refusal;
  const auto file = [&](const std::string& path) {
    return std::find_if(files.files.begin(), files.files.end(),
                        [&](const WingFile& f) { return f.path == path; });
  };
  for (const char* name : {"L1a", "L4b", "R1a", "R5a"})
    for (const char* ending : {".svg", ".dxf"})
      EXPECT_NE(file(std::string("out/w-") + name + ending), files.files.end()) << name;
  EXPECT_EQ(file("out/w-R6a.svg"), files.files.end());  // the tip rib has no bay outboard
  EXPECT_NE(file("out/w-R1a.dxf")->bytes.find("PART"), std::string::npos);
  // Each nose rib one part with a tab at 15 %, the 80 % one not its own, and a note of its own.
  for (const PartsNote& note : files.partsNotes) {
    if (!note.file.ends_with("a.svg") && !note.file.ends_with("b.svg")) continue;
    for (const PartWarning& warning : note.warnings)
      EXPECT_NE(warning.kind, PartWarning::Kind::TabLeftOut) << note.file;
  }
  // Its tab reaches down to the board, which lies the clearance (3 mm) or more below its lowest skin.
  std::int64_t lowest = 0;
  for (const SegmentCmm& s : BuildNoseRibOf(NoseRibs(project, ribs)[0]).exact.lines.segments)
    lowest = std::max({lowest, s.from.y, s.to.y});
  const std::string& svg = file("out/w-R1a.svg")->bytes;
  const std::size_t height = svg.find(" height=\"");
  ASSERT_NE(height, std::string::npos);
  double heightMm = 0;  // read as the C locale writes it, whatever the test's locale
  std::from_chars(svg.data() + height + 9, svg.data() + svg.size(), heightMm);
  EXPECT_GT(heightMm, double(lowest) / 100 + 2);
  ASSERT_TRUE(files.sheets);
  // Six ribs a half, each rib and its aileron part, and nine nose ribs a half.
  EXPECT_EQ(files.sheets->ribs, 2 * (6 + 9));
  EXPECT_EQ(files.sheets->parts, 2 * (6 * 2 + 9));

  // On the plan: a rectangle of the rib's thickness from the leading edge to the nose rib's end.
  const Drawing plan = PlanDrawing(project, ribs, 'R');
  WingProject without = project;
  for (WingPanel& panel : without.panels) panel.rib.noseRibs = 0;
  const std::vector<WingRib> plain = WingRibs(without);
  EXPECT_EQ(plan.paths.size(), PlanDrawing(without, plain, 'R').paths.size() + 9);
  const PointCmm origin = PlanOrigin(ribs);
  const NoseRib nose = NoseRibs(project, ribs)[0];
  const std::int64_t left = origin.x + nose.rib.stationCmm - 75;
  const auto rectangle = std::find_if(plan.paths.begin(), plan.paths.end(), [&](const Path& path) {
    return path.closed && path.points[0].x == left;
  });
  ASSERT_NE(rectangle, plan.paths.end());
  EXPECT_EQ(rectangle->points[2].y - rectangle->points[0].y, nose.rib.chordCmm / 4);

  // Picked on the plan along its line down to its end, and not behind it, where no rib is either.
  const std::vector<NoseRib> noses = NoseRibs(project, ribs);
  const PointCmm top{origin.x + nose.rib.stationCmm, origin.y + nose.rib.leadingEdgeCmm};
  const std::int64_t end = nose.rib.chordCmm / 4;
  EXPECT_EQ(NoseRibAtPlanPoint(ribs, noses, {top.x + 40, top.y + end}, 50), 0u);
  EXPECT_EQ(NoseRibAtPlanPoint(ribs, noses, {top.x - 40, top.y + 1}, 50), 0u);
  EXPECT_EQ(NoseRibAtPlanPoint(ribs, noses, {top.x + 60, top.y + end / 2}, 50), std::nullopt);
  EXPECT_EQ(NoseRibAtPlanPoint(ribs, noses, {top.x, top.y + end + 10}, 50), std::nullopt);
  EXPECT_EQ(RibAtPlanPoint(ribs, {top.x, top.y + end + 10}, 50), std::nullopt);
  EXPECT_EQ(NoseRibAtPlanPoint(ribs, noses, {origin.x + noses[1].rib.stationCmm, top.y + 1}, 50), 1u);
}

TEST(WingPlan, TheLeftHalfLiesOnLayersOfItsOwn) {
  WingProject project = Read(kProject);
  const std::vector<WingRib> ribs = WingRibs(project);
  for (const auto& [halves, right, left] : {std::tuple{PlanHalves::Both, true, true},
                                            {PlanHalves::Right, true, false},
                                            {PlanHalves::Left, false, true}}) {
    SCOPED_TRACE(PlanHalvesName(halves));
    project.output.planHalves = halves;
    const std::vector<FileBytes> files = PlanFiles(project, ribs, "w", Paper::A4, 10, "w", Language::English);
    ASSERT_EQ(files.size(), 3u);
    const std::string &svg = files[1].bytes, &dxf = files[2].bytes;
    for (const char* layer : {"OUTLINE", "SPAR", "CUT", "LABEL"}) {
      SCOPED_TRACE(layer);
      EXPECT_EQ(dxf.find("\r\n  8\r\n" + std::string(layer) + "\r\n") != std::string::npos, right);
      EXPECT_EQ(dxf.find("\r\n  8\r\n" + std::string(layer) + "_LEFT\r\n") != std::string::npos, left);
      EXPECT_EQ(svg.find("<g id=\"" + std::string(layer) + "\"") != std::string::npos, right);
      EXPECT_EQ(svg.find("<g id=\"" + std::string(layer) + "_LEFT\"") != std::string::npos, left);
    }
  }
}

}  // namespace
}  // namespace ribnest
