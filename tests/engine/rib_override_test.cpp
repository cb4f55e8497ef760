// Some ribs' own settings, [[override]]: laid over the ribs they name only (a half's rib, both halves'
// or a range), just their keys and in the file's order, drawn into those ribs' files alone, refused
// with the names of the ribs there are, written back exactly, and made from the designer's typing.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "wing/plan.h"
#include "wing/project.h"
#include "wing/stations.h"
#include "wing/wing_files.h"

namespace ribnest {
namespace {

// Ribs 1 to 4 in the first panel, 5 to 8 in the second, whose own settings cut the aileron at 35 mm
// and add a free spar.
constexpr const char* kWing = R"(airfoil = "built-in"
root_chord = 200
mirror = true
[rib]
aileron_cut = 40
[[panel]]
span = 300
ribs = 3
tip_chord = 180
[[panel]]
span = 400
ribs = 4
tip_chord = 140
[panel.rib]
aileron_cut = 35
spars = ["25%:6x3"]
)";
constexpr int kFirstOverrideLine = 17;

WingProject Read(const std::string& text) {
  const ReadFileBytes none = [](const std::string&, std::string& reason) -> std::optional<std::string> {
    reason = "no file";
    return std::nullopt;
  };
  return ReadProjectToml(text, "w.toml", none);
}

// Which of ribs 1 to 8 of each half (L, R) have a round hole, as "LLLLLLLL/RRRRRRRR" of 0 and 1.
std::string HolesOf(const std::vector<WingRib>& ribs) {
  std::string left, right;
  for (const WingRib& rib : ribs) {
    right += rib.settings.additions.roundHoles.empty() ? '0' : '1';
    left += rib.SettingsIn(true).additions.roundHoles.empty() ? '0' : '1';
  }
  return left + "/" + right;
}

TEST(RibOverrides, SetTheirKeysOnTheRibsTheyNameOnly) {
  struct Case {
    const char* ribs;
    bool mirror;
    const char* holes;
  };
  const Case cases[] = {
      {R"("R3")", true, "00000000/00100000"},
      {R"("L3")", true, "00100000/00000000"},
      {R"("3")", true, "00100000/00100000"},
      {R"("2..5")", true, "01111000/01111000"},
      {R"("R7..R8", "L1")", true, "10000000/00000011"},
      {R"("3", "6..6")", false, "/00100100"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ribs);
    std::string text =
        std::string(kWing) + "[[override]]\nribs = [" + c.ribs + "]\nround_holes = [\"40%:6\"]\n";
    if (!c.mirror) text.replace(text.find("mirror = true"), 13, "mirror = false");
    const std::vector<WingRib> ribs = WingRibs(Read(text));
    std::string holes = HolesOf(ribs);
    if (!c.mirror) holes.erase(0, holes.find('/'));
    EXPECT_EQ(holes, c.holes);
  }

  // Just the keys given: a range over both panels keeps each panel's aileron cut, and the second
  // override, later in the file, wins on the rib both name.
  const WingProject project = Read(std::string(kWing) +
                                   "[[override]]\nribs = [\"3..6\"]\nspars = []\ntabs = true\nnose_ribs = 1\n"
                                   "[[override]]\nribs = [\"R6\"]\ntabs = false\nle_cut = 8\n");
  const std::vector<WingRib> ribs = WingRibs(project);
  for (const WingRib& rib : ribs) {
    SCOPED_TRACE(rib.number);
    const WingRibSettings& panel = project.panels[rib.panel].rib;
    const bool named = rib.number >= 3 && rib.number <= 6;
    EXPECT_EQ(rib.settings.aileronCutCmm, panel.aileronCutCmm);
    EXPECT_EQ(rib.settings.spars.size(), named ? 0u : panel.spars.size());
    EXPECT_EQ(rib.settings.tabs, named && rib.number != 6);
    EXPECT_EQ(rib.settings.noseRibs, named ? 1 : 0);  // a key of [rib] is one of an override
    EXPECT_EQ(rib.settings.leCutCmm, rib.number == 6 ? 800 : 500);
    // R6 differs from L6, which keeps the range's settings.
    EXPECT_EQ(rib.leftSettings.has_value(), rib.number == 6);
    if (rib.leftSettings) {
      EXPECT_TRUE(rib.leftSettings->tabs && rib.leftSettings->leCutCmm == 500);
    }
  }
}

// An override on one half's rib changes that rib's cut file alone: L3's has its hole, R3's and every
// other file is as without the override, byte for byte.
TEST(RibOverrides, AreDrawnIntoTheirRibsFilesAlone) {
  WingFileOptions options;
  options.formats.dxf = true;
  const WingFiles plain = MakeWingFiles(Read(kWing), "o/w", options);
  const WingFiles holed =
      MakeWingFiles(Read(std::string(kWing) + "[[override]]\nribs = [\"L3\"]\nround_holes = [\"40%:6\"]\n"),
                    "o/w", options);
  ASSERT_TRUE(plain.refusal.empty() && holed.refusal.empty());
  ASSERT_EQ(plain.files.size(), holed.files.size());
  for (std::size_t i = 0; i < plain.files.size(); ++i) {
    const std::string& path = plain.files[i].path;
    SCOPED_TRACE(path);
    ASSERT_EQ(holed.files[i].path, path);
    // The rib's lines (its SVG file) stay; its parts, in the DXF file, have the hole.
    const bool own = path == "o/w-L3.dxf";
    EXPECT_EQ(plain.files[i].bytes == holed.files[i].bytes, !own);
    if (path.ends_with(".dxf")) {
      EXPECT_EQ(holed.files[i].bytes.find("\nHOLE\r\n") != std::string::npos, own);
    }
  }
}

// The widths of the ribs' rectangles on one half's plan, in the order the ribs are drawn.
std::vector<std::int64_t> RibWidthsOnPlan(const WingProject& project, bool leftHalf) {
  const std::vector<WingRib> ribs = WingRibs(project);
  const Drawing plan = PlanDrawing(project, ribs, leftHalf ? 'L' : 'R', leftHalf);
  std::vector<std::int64_t> widths;
  for (const Path& path : plan.paths)
    if (path.layer == Layer::Outline && path.closed && path.points.size() == 4)
      widths.push_back(std::abs(path.points[1].x - path.points[0].x));
  return widths;
}

// A rib's own thickness is drawn on its half's plan: L3's on the left half, R3's on the right.
TEST(RibOverrides, AreDrawnOnTheirHalfsPlan) {
  for (const char* half : {"L", "R"}) {
    SCOPED_TRACE(half);
    const WingProject project =
        Read(std::string(kWing) + "[[override]]\nribs = [\"" + half + "3\"]\nrib_thickness = 6\n");
    for (const bool leftHalf : {false, true}) {
      std::vector<std::int64_t> expected(8, 150);
      if (leftHalf == (half[0] == 'L')) expected[2] = 600;
      EXPECT_EQ(RibWidthsOnPlan(project, leftHalf), expected) << (leftHalf ? "left half" : "right half");
    }
  }
}

// Nose ribs asked for on one half's rib stand in that half's bay alone, with files of their own.
TEST(RibOverrides, OneHalfsNoseRibsStandInThatHalfAlone) {
  WingFileOptions options;
  options.formats.dxf = true;
  for (const char* half : {"R", "L"}) {
    SCOPED_TRACE(half);
    const WingFiles files =
        MakeWingFiles(Read(std::string(kWing) + "[[override]]\nribs = [\"" + half + "3\"]\nnose_ribs = 2\n"),
                      "o/w", options);
    ASSERT_TRUE(files.refusal.empty());
    std::vector<std::string> noses;
    for (const WingFile& file : files.files)
      if (file.path.ends_with("a.dxf") || file.path.ends_with("b.dxf")) noses.push_back(file.path);
    const std::string own = std::string("o/w-") + half + "3";
    EXPECT_EQ(noses, (std::vector<std::string>{own + "a.dxf", own + "b.dxf"}));
  }
}

TEST(RibOverrides, ARibThatIsNotThereIsRefusedWithTheRibsThatAre) {
  const std::string both = "the ribs are R1…R8 and L1…L8 (1…8: both halves), or a range of them, as \"2..5\"";
  const std::string line = "w.toml:" + std::to_string(kFirstOverrideLine + 1) + ": override[1].";
  struct Case {
    std::string override;  // the lines after [[override]]
    std::string message;
  };
  const Case cases[] = {
      {"ribs = [\"R3\", \"R9\"]", line + "ribs: 'R9' names no rib; " + both},
      {"ribs = [\"9\"]", line + "ribs: '9' names no rib; " + both},
      {"ribs = [\"0..3\"]", line + "ribs: '0..3' names no rib; " + both},
      {"ribs = [\"rib 3\"]", line + "ribs: 'rib 3' names no rib; " + both},
      {"ribs = [\"5..2\"]", line + "ribs: '5..2' runs backwards; give the lower rib first, as '2..5'"},
      {"ribs = [\"L2..R5\"]",
       line + "ribs: 'L2..R5' runs from one half to the other; give both ends in one half, as 'L2..L5'"},
      {"ribs = []",
       line + "ribs: names no rib; give a list of rib names in quotes, ribs = [\"R3\", \"4\", \"2..5\"]"},
      {"ribs = [3]", line + "ribs: must be a list of rib names in quotes, ribs = [\"R3\", \"4\", \"2..5\"]"},
      {"tabs = true", "w.toml:" + std::to_string(kFirstOverrideLine) +
                          ": override[1].ribs: missing; give the ribs it sets, a list of rib names in "
                          "quotes, ribs = [\"R3\", "
                          "\"4\", \"2..5\"]"},
      {"ribs = [\"3\"]\nround_holes = [\"130%:8\"]",
       "w.toml:" + std::to_string(kFirstOverrideLine + 2) +
           ": override[1].round_holes: '130%:8': a place must lie between 0 and 100 %"},
      {"ribs = [\"3\"]\nle_cut = -1",
       "w.toml:" + std::to_string(kFirstOverrideLine + 2) +
           ": override[1].le_cut: '-1': a length must lie from 0 to 2000 mm, with at most two decimals"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.override);
    try {
      Read(std::string(kWing) + "[[override]]\n" + c.override + "\n");
      ADD_FAILURE() << "read without a complaint";
    } catch (const ProjectError& e) {
      EXPECT_EQ(e.message.substr(0, c.message.size()), c.message) << e.message;
    }
  }
  // Of a wing without mirror, the halves' names are none of its ribs'.
  std::string single = std::string(kWing) + "[[override]]\nribs = [\"R3\"]\n";
  single.replace(single.find("mirror = true"), 13, "mirror = false");
  try {
    Read(single);
    ADD_FAILURE() << "read without a complaint";
  } catch (const ProjectError& e) {
    EXPECT_EQ(e.message, line + "ribs: 'R3' names no rib; the ribs are 1…8, or a range of them, as \"2..5\"");
  }
  // Unknown keys are told as [rib]'s are.
  try {
    Read(std::string(kWing) + "[[override]]\nribs = [\"3\"]\ncolour = \"red\"\n");
    ADD_FAILURE() << "read without a complaint";
  } catch (const ProjectError& e) {
    EXPECT_TRUE(e.message.starts_with("w.toml:" + std::to_string(kFirstOverrideLine + 2) +
                                      ": override[1].colour: unknown key; [[override]] takes ribs, le_cut, "))
        << e.message;
  }
  // A wing edited to fewer ribs (in the designer) is refused as its file would be.
  WingProject project = Read(std::string(kWing) + "[[override]]\nribs = [\"R8\"]\ntabs = true\n");
  EXPECT_EQ(ProjectProblem(project), "");
  project.panels[1].ribs = 3;
  EXPECT_EQ(
      ProjectProblem(project),
      "override[1].ribs: 'R8' names no rib; the ribs are R1…R7 and L1…L7 (1…7: both halves), or a range "
      "of them, as \"2..5\"");
}

TEST(RibOverrides, AreWrittenBackExactly) {
  const WingProject project = Read(std::string(kWing) +
                                   "[[override]]\nribs = [\"R3\", \"5..6\"]\nte_stock = \"15x4\"\n"
                                   "round_holes = [\"30%:8\", \"60%:4@30%\"]\nle_stock = \"\"\n"
                                   "[[override]]\nribs = [\"L2\"]\ncutouts = [\"45%:20x12@40%:r2\"]\n");
  const std::string saved = ProjectToml(project, "w.toml");
  // Only the keys given, in the order the writer gives every rib's keys.
  EXPECT_TRUE(
      saved.ends_with("\n[[override]]\nribs = [\"R3\", \"5..6\"]\nround_holes = [\"30%:8\", "
                      "\"60%:4@30%\"]\nle_stock = \"\"\nte_stock = \"15x4\"\n\n[[override]]\nribs = "
                      "[\"L2\"]\ncutouts = [\"45%:20x12@40%:r2\"]\n"))
      << saved;
  const WingProject again = Read(saved);
  EXPECT_EQ(again.overrides, project.overrides);
  EXPECT_EQ(ProjectToml(again, "w.toml"), saved);
  const std::vector<WingRib> a = WingRibs(project), b = WingRibs(again);
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_TRUE(a[i].settings == b[i].settings && a[i].leftSettings == b[i].leftSettings) << i;
  }
  EXPECT_EQ(a[2].settings.additions.roundHoles.size(), 2u);
  EXPECT_TRUE(a[1].leftSettings && a[1].leftSettings->additions.cutouts.size() == 1);
}

// What the designer's dialog of a rib's own settings asks of the engine: an override from the values
// typed as the file writes them, refused in the reader's words, and put in the place of the one it
// edits.
TEST(RibOverrides, AreMadeFromTypedValuesAndPutInPlace) {
  std::string refusal;
  const RibOverride made = RibOverrideOfValues(
      {"R3"}, {{"le_stock", " 5x5 "}, {"round_holes", "[\"30%:8\"]"}, {"tabs", "true"}, {"spars", ""}},
      refusal);
  EXPECT_EQ(refusal, "");
  EXPECT_EQ(made.keys, (std::vector<std::string>{"tabs", "round_holes", "le_stock"}));
  EXPECT_TRUE(made.rib.tabs && made.rib.additions.leStock && made.rib.additions.roundHoles.size() == 1);
  EXPECT_EQ(RibKeyValueText(made.rib, "round_holes"), "[\"30%:8\"]");
  EXPECT_EQ(RibKeyValueText(made.rib, "le_stock"), "\"5x5\"");
  EXPECT_EQ(RibKeyValueText(made.rib, "tabs"), "true");

  const std::map<std::string, std::string> refused = {
      {"round_holes", "round_holes: '130%:8': a place must lie between 0 and 100 %"},
      {"spars", "spars: must be a list of spars in quotes, [\"25%:6x3\"]"},
      {"tabs", "tabs: must be true or false"},
  };
  for (const auto& [key, message] : refused) {
    refusal.clear();
    const std::string typed = key == "round_holes" ? "[\"130%:8\"]" : key == "spars" ? "30%:5x5" : "yes";
    RibOverrideOfValues({"R3"}, {{key, typed}}, refusal);
    EXPECT_EQ(refusal, message);
  }

  WingProject project = Read(std::string(kWing) +
                             "[[override]]\nribs = [\"R3\"]\ntabs = true\n"
                             "[[override]]\nribs = [\"2..5\"]\nle_cut = 8\n");
  RibOverride both = made;
  both.ribs = {"3"};
  PutOverride(project, {"R3"}, both);  // R3's own becomes both halves', where it stood
  ASSERT_EQ(project.overrides.size(), 2u);
  EXPECT_EQ(project.overrides[0], both);
  EXPECT_EQ(ProjectProblem(project), "");
  PutOverride(project, {"3"}, RibOverride{{"3"}, {}, {}});  // without keys: taken out
  ASSERT_EQ(project.overrides.size(), 1u);
  EXPECT_EQ(project.overrides[0].ribs, (std::vector<std::string>{"2..5"}));
  PutOverride(project, {}, both);  // a new one goes last
  EXPECT_EQ(project.overrides.back(), both);
}

}  // namespace
}  // namespace ribnest
