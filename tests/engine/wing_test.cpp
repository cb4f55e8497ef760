// The wing project: a project read into its ribs (chords, stations, sweep, washout, names), the
// blended sections against the rule and in either order of the surfaces, sections on their chord
// lines, the checks of every value with file, line and key, the plan's ribs, a project written and
// read back, a rib of a wing drawn exactly as the window draws it, and the half wing's one board.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <numbers>

#include "airfoil/coordinates.h"
#include "airfoil/naca.h"
#include "export/one_rib.h"
#include "program_fixture.h"
#include "wing/blend.h"
#include "wing/plan.h"
#include "wing/project.h"
#include "wing/stations.h"
#include "wing/tabs.h"
#include "wing/wing_export.h"
#include "wing/wing_files.h"
#include "wing/xflr5.h"

namespace ribnest {
namespace {

// Small sections with surfaces of different stations, so that the interpolation shows.
constexpr const char* kRootDat = "root\n1.0 0.0\n0.5 0.08\n0.0 0.0\n0.5 -0.04\n1.0 0.0\n";
constexpr const char* kTipDat =
    "tip\n1.0 0.002\n0.75 0.03\n0.25 0.05\n0.0 0.0\n0.2 -0.02\n0.6 -0.01\n1.0 -0.002\n";

ReadFileBytes FilesOf(std::map<std::string, std::string> files) {
  return [files](const std::string& path, std::string& reason) -> std::optional<std::string> {
    const auto found = files.find(path);
    if (found != files.end()) return found->second;
    reason = "cannot read '" + path + "': No such file or directory";
    return std::nullopt;
  };
}

const ReadFileBytes kFiles = FilesOf({{"w/root.dat", kRootDat}, {"w/tip.dat", kTipDat}});

constexpr const char* kProject = R"(name = "Test wing"
airfoil = "root.dat"
root_chord = 200
mirror = true
[rib]
le_cut = 5
aileron_cut = 40
spar2 = "4x4"
spars = ["25%:6x3", "65%:3x3:lower"]
[[panel]]
span = 300
ribs = 3
tip_chord = 180
washout = 1
[[panel]]
span = 400
ribs = 4
tip_chord = 140.5
sweep = 40
washout = 2
airfoil = "tip.dat"
[panel.rib]
aileron_cut = 35
)";

WingProject Read(const std::string& text) { return ReadProjectToml(text, "w/p.toml", kFiles); }

TEST(WingProject, RibsFollowThePanelsRules) {
  const WingProject project = Read(kProject);
  const std::vector<WingRib> ribs = WingRibs(project);
  ASSERT_EQ(ribs.size(), 8u);  // the root rib, 3 spaces, 4 spaces
  // Chords linear in span within a panel; stations evenly spaced; sweep and washout linear, added up.
  const std::int64_t chords[] = {20000, 19333, 18667, 18000, 17013, 16025, 15038, 14050};
  const std::int64_t stations[] = {0, 10000, 20000, 30000, 40000, 50000, 60000, 70000};
  const std::int64_t edges[] = {0, 0, 0, 0, 1000, 2000, 3000, 4000};
  const double washouts[] = {0, 1.0 / 3, 2.0 / 3, 1, 1.5, 2, 2.5, 3};
  for (std::size_t i = 0; i < ribs.size(); ++i) {
    EXPECT_EQ(ribs[i].number, static_cast<int>(i) + 1);
    EXPECT_EQ(ribs[i].chordCmm, chords[i]) << i;
    EXPECT_EQ(ribs[i].stationCmm, stations[i]) << i;
    EXPECT_EQ(ribs[i].leadingEdgeCmm, edges[i]) << i;
    EXPECT_NEAR(ribs[i].washout, washouts[i], 1e-12) << i;
    EXPECT_EQ(ribs[i].settings.aileronCutCmm, i <= 3 ? 4000 : 3500) << i;
    EXPECT_EQ(ribs[i].settings.sparSizes[1], "4×4");
    EXPECT_EQ(ribs[i].settings.spars.size(), 2u);
  }
  EXPECT_EQ(ChordText(ribs[7].chordCmm), "140.5");
  // Unblended where root and tip are one section; the tip rib is the tip's own section.
  EXPECT_EQ(ribs[2].section, project.airfoil.text);
  EXPECT_EQ(ribs[3].section, project.airfoil.text);
  EXPECT_EQ(ribs[7].section, project.panels[1].airfoil->text);
  EXPECT_NE(ribs[5].section, ribs[3].section);

  const std::vector<SideRib> sides = SideRibs(project, ribs);
  ASSERT_EQ(sides.size(), 16u);
  EXPECT_EQ(sides.front().Name(), "L1");
  EXPECT_EQ(sides[7].Name(), "L8");
  EXPECT_EQ(sides[8].Name(), "R1");
}

// The rule written out once more, plainly: the root's x, y between root and tip on each surface.
double TipY(const std::vector<SectionPoint>& surface, double x) {
  for (std::size_t i = 0; i + 1 < surface.size(); ++i) {
    const double x0 = surface[i].x, x1 = surface[i + 1].x;
    if ((x0 <= x && x <= x1) || (x1 <= x && x <= x0))
      return surface[i].y + (surface[i + 1].y - surface[i].y) * (x - x0) / (x1 - x0);
  }
  return NAN;
}

TEST(WingProject, BlendedSectionsFollowTheRule) {
  const WingProject project = Read(kProject);
  const std::vector<WingRib> ribs = WingRibs(project);
  const auto root = SectionPoints(project.airfoil.text);
  const auto tip = SectionPoints(project.panels[1].airfoil->text);
  ASSERT_TRUE(root && tip);
  const std::vector<SectionPoint> tipUpper(tip->begin(), tip->begin() + 4),
      tipLower(tip->begin() + 3, tip->end());
  for (int j = 1; j <= 3; ++j) {
    const double t = j / 4.0;
    const WingRib& rib = ribs[3 + static_cast<std::size_t>(j)];
    const auto blended = SectionPoints(rib.section);
    ASSERT_TRUE(blended);
    ASSERT_EQ(blended->size(), root->size());
    for (std::size_t i = 0; i < root->size(); ++i) {
      const double yTip = TipY(i <= 2 ? tipUpper : tipLower, (*root)[i].x);
      EXPECT_EQ((*blended)[i].x, (*root)[i].x);
      EXPECT_NEAR((*blended)[i].y, (1 - t) * (*root)[i].y + t * yTip, 5e-8) << j << " " << i;
    }
    // Written with 7 decimals, as the NACA text is.
    EXPECT_NE(rib.section.find(" 0.5000000 "), std::string::npos);
  }
  EXPECT_EQ(BlendedSection(" 1 0\r\n 0.5 0.1\r\n 0 0\r\n 0.5 -0.1\r\n 1 0", kTipDat + 4, 0),
            " 1.0000000 0.0000000\r\n 0.5000000 0.1000000\r\n 0.0000000 0.0000000\r\n"
            " 0.5000000 -.1000000\r\n 1.0000000 0.0000000");
}

constexpr double kPi = 3.14159265358979323846;

// The lines of coordinate text in the other order, joined by CR LF.
std::string Reversed(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string line(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  std::string reversed;
  for (auto line = lines.rbegin(); line != lines.rend(); ++line)
    reversed += (reversed.empty() ? "" : "\r\n") + *line;
  return reversed;
}

TEST(WingSections, BlendingPairsUpperWithUpperInEitherOrder) {
  const std::string root = kRootDat + 5, tip = kTipDat + 4;  // without their name lines
  for (const double t : {0.5, 1.0}) {
    const std::string blended = BlendedSection(root, tip, t);
    EXPECT_EQ(BlendedSection(root, Reversed(tip), t), blended) << t;  // a tip listed lower surface first
    EXPECT_EQ(BlendedSection(Reversed(root), tip, t), Reversed(blended)) << t;
  }
}

TEST(WingSections, EachSectionIsBroughtToItsChordLine) {
  const struct {
    const char* text;
    const char* onChordLine;
  } cases[] = {
      // Already there: the text itself, its spacing and line ends too.
      {"1 0\n0.5  0.08\n0 0\n0.5 -0.04\n1 0", "1 0\n0.5  0.08\n0 0\n0.5 -0.04\n1 0"},
      // Twice the size, the nose at (1, 1).
      {" 3 1\r\n 2 1.1\r\n 1 1\r\n 2 0.9\r\n 3 1",
       " 1.0000000 0.0000000\r\n 0.5000000 0.0500000\r\n 0.0000000 0.0000000\r\n 0.5000000 -.0500000\r\n"
       " 1.0000000 0.0000000"},
      // Its chord along y; the trailing edge open, its middle the end of the chord.
      {" 0.01 1\r\n -0.1 0.5\r\n 0 0\r\n 0.1 0.5\r\n -0.01 1",
       " 1.0000000 -.0100000\r\n 0.5000000 0.1000000\r\n 0.0000000 0.0000000\r\n 0.5000000 -.1000000\r\n"
       " 1.0000000 0.0100000"},
  };
  for (const auto& c : cases) EXPECT_EQ(SectionOnChordLine(c.text), c.onChordLine) << c.text;
}

// A Clark Y-like section in its chord frame (nose (0, 0), trailing edge (1, 0)): its lower surface
// is straight from 30 % of the chord to the trailing edge and meets the chord line there at
// bottomDegrees, as that section's flat bottom does.
std::vector<SectionPoint> FlatBottomed(double bottomDegrees) {
  const double slope = std::tan(bottomDegrees * kPi / 180);
  const auto lower = [&](double x) { return (x - 1) * slope * (x >= 0.3 ? 1 : std::sqrt(x / 0.3)); };
  const auto thickness = [](double x) {  // 11.7 %, closed at the trailing edge
    return 0.117 / 0.2 *
           (0.2969 * std::sqrt(x) - 0.126 * x - 0.3516 * x * x + 0.2843 * x * x * x - 0.1036 * x * x * x * x);
  };
  constexpr int kStations = 30;
  std::vector<SectionPoint> points;
  for (int i = kStations; i >= -kStations; --i) {
    const double x = (1 - std::cos(kPi * std::abs(i) / kStations)) / 2;
    points.push_back({x, lower(x) + (i > 0 ? thickness(x) : 0)});
  }
  return points;
}

// The angle of a section's chord line, nose to trailing edge, as its rib is built: nose-up positive.
double ChordLineDegrees(const std::string& section, std::size_t nose, double washout) {
  const std::vector<SectionPoint> p = *SectionPoints(section);
  const double edgeX = (p.front().x + p.back().x) / 2, edgeY = (p.front().y + p.back().y) / 2;
  return -std::atan2(edgeY - p[nose].y, edgeX - p[nose].x) * 180 / kPi - washout;
}

// A root whose file has its flat bottom as the x axis and a symmetric tip asked for 2° of washout:
// their chord lines are built 2° apart, and each rib's .dat file is its section on its chord line.
TEST(WingSections, WashoutTurnsTheChordLine) {
  constexpr double kBottom = 3;
  const std::vector<SectionPoint> chordFrame = FlatBottomed(kBottom);
  // The file: turned about the trailing edge until the flat bottom is its x axis.
  const double c = std::cos(kBottom * kPi / 180), s = std::sin(kBottom * kPi / 180);
  std::string file;
  for (const SectionPoint& p : chordFrame)
    AppendCoordinateLine(file, 1 + (p.x - 1) * c + p.y * s, -(p.x - 1) * s + p.y * c);
  const WingProject project = ReadProjectToml(R"(name = "Flat"
airfoil = "clarky.dat"
root_chord = 200
[[panel]]
span = 400
ribs = 4
tip_chord = 150
washout = 2
airfoil = "naca 0012"
)",
                                              "w/p.toml", FilesOf({{"w/clarky.dat", "clarky\n" + file}}));
  const std::vector<WingRib> ribs = WingRibs(project);
  ASSERT_EQ(ribs.size(), 5u);
  EXPECT_NEAR(ChordLineDegrees(ribs[0].section, 30, ribs[0].washout) -
                  ChordLineDegrees(ribs[4].section, 60, ribs[4].washout),
              2, 0.01);
  // In the file its chord line stands kBottom nose-up.
  EXPECT_NEAR(ChordLineDegrees(file, 30, 0), kBottom, 1e-4);

  WingFileOptions options;
  options.datFiles = true;
  const WingFiles files = MakeWingFiles(project, "out/f", options);
  ASSERT_TRUE(files.refusal.empty()) << files.refusal;
  ASSERT_EQ(files.files[1].path, "out/f-1.dat");
  const std::string& dat = files.files[1].bytes;
  const auto points = SectionPoints(dat.substr(dat.find('\n') + 1, dat.size() - dat.find('\n') - 2));
  ASSERT_TRUE(points);
  ASSERT_EQ(points->size(), chordFrame.size());
  for (std::size_t i = 0; i < chordFrame.size(); ++i) {
    EXPECT_NEAR((*points)[i].x, chordFrame[i].x, 3e-7) << i;
    EXPECT_NEAR((*points)[i].y, chordFrame[i].y, 3e-7) << i;
  }
  // A section already on its chord line keeps its text: the tip's is the generator's.
  EXPECT_EQ(ribs[4].section, NacaCoordinateText(*ParseNacaCode("0012").section, kNacaDefaultPoints, true));
}

TEST(WingProject, EveryProblemNamesFileLineAndKey) {
  struct Case {
    std::string change;  // replaces the line of the same key, or is added at the end
    std::string message;
  };
  const Case cases[] = {
      {"root_chord = 5",
       "w/p.toml:3: root_chord: '5': a length must lie from 10 to 2000 mm, with at most two decimals"},
      {"root_chord = 150.123",
       "w/p.toml:3: root_chord: '150.123': a length must lie from 10 to 2000 mm, with at most two decimals"},
      {"root_chord = \"150\"", "w/p.toml:3: root_chord: must be a number"},
      {"mirror = 1", "w/p.toml:4: mirror: must be true or false"},
      {"airfoil = \"missing.dat\"", "w/p.toml:2: airfoil: cannot read 'w/missing.dat'"},
      {"airfoil = \"naca 2499x\"", "w/p.toml:2: airfoil: 'naca 2499x' "},
      {"le_cut = -1",
       "w/p.toml:6: rib.le_cut: '-1': a length must lie from 0 to 2000 mm, with at most two decimals"},
      {"spar2 = \"6x6\"", "w/p.toml:8: rib.spar2: '6x6' is not offered; give 3x3, 4x4 or 5x5"},
      {"spars = [\"25%:6x3\", \"120%:3x3\"]",
       "w/p.toml:9: rib.spars: '120%:3x3': a place must lie between 0 and 100 %"},
      {"ribs = 0", "w/p.toml:12: panel[1].ribs: '0': a count must be a whole number from 1 to 1000"},
      {"tip_chord = 2500",
       "w/p.toml:13: panel[1].tip_chord: '2500': a length must lie from 10 to 2000 mm, with at most two "
       "decimals"},
      {"washout = 50", "w/p.toml:14: panel[1].washout: '50': an angle must lie from -45 to 45 degrees"},
      {"colour = \"red\"", "w/p.toml:24: panel[2].rib.colour: unknown key"},
      // The limits a hostile file meets before anything is made of it.
      {"span = 0.5",
       "w/p.toml:11: panel[1].span: '0.5': a length must lie from 1 to 20000 mm, with at most two decimals"},
      {"span = 1e300",
       "w/p.toml:11: panel[1].span: '1e+300': a length must lie from 1 to 20000 mm, with at most two "
       "decimals"},
      {"sweep = 2500",
       "w/p.toml:19: panel[2].sweep: '2500': a length must lie from -2000 to 2000 mm, with at most two "
       "decimals"},
      {"[[panel]]\nspan = 300\nribs = 3\ntip_chord = 100\ndihedral = 100",
       "w/p.toml:28: panel[3].dihedral: '100': an angle must lie from -90 to 90 degrees"},
      {"tab_at = [\"20%\", \"120%\"]",
       "w/p.toml:24: panel[2].rib.tab_at: '120%': a place must lie between 0 and 100 %"},
      {"[[panel]]\nspan = 2000\nribs = 1000\ntip_chord = 100",
       "w/p.toml:26: panel[3].ribs: the panels' ribs add up to 1007 here; a half wing takes at most 1000"},
      {"[[panel]]\nspan = 300\nribs = 3\ntip_chord = 100\nwashout = 43",
       "w/p.toml:28: panel[3].washout: the washout summed from the root comes to 46° here"},
      {"[output]\nkerf = 2",
       "w/p.toml:25: output.kerf: '2': a length must lie from 0 to 1 mm, with at most two decimals"},
      {"[output]\nsheet = \"80\"",
       "w/p.toml:25: output.sheet: '80': a size is two lengths WxH, each from 10 to 5000 mm, with at most "
       "two decimals, or none"},
      {"[output]\nformats = [\"pdf\"]", "w/p.toml:25: output.formats: 'pdf' is no format"},
      {"[output]\nplan = \"a5\"", "w/p.toml:25: output.plan: 'a5': a paper is a4, letter or a3, or none"},
      {"sheeting = 6",
       "w/p.toml:24: panel[2].rib.sheeting: '6': a length must lie from 0.5 to 5 mm, with at most two "
       "decimals"},
      {"sheeting = 1.255",
       "w/p.toml:24: panel[2].rib.sheeting: '1.255': a length must lie from 0.5 to 5 mm, with at most two "
       "decimals"},
      {"sheeting_to = \"1/4\"",
       "w/p.toml:24: panel[2].rib.sheeting_to: '1/4': the front sheets end at 1/3, a share of the chord "
       "(\"28%\") or a distance from the nose (\"62mm\")"},
      {"sheeting_to = \"100%\"",
       "w/p.toml:24: panel[2].rib.sheeting_to: '100%': a place must lie between 0 and 100 %"},
      {"[[panel]]\nribs = 3\ntip_chord = 100",
       "w/p.toml:24: panel[3].span: missing; give the panel's span in mm"},
      {"span = = 3", "w/p.toml:24: "},
      // Stations instead of ribs: from 0 to the span, ascending, never with ribs.
      {"[[panel]]\nspan = 150\nstations = [0, 95, 45, 150]\ntip_chord = 100",
       "w/p.toml:26: panel[3].stations: 95 and 45 mm are not ascending"},
      {"[[panel]]\nspan = 150\nstations = [5, 95, 150]\ntip_chord = 100",
       "w/p.toml:26: panel[3].stations: must start at 0, the panel's root rib"},
      {"[[panel]]\nspan = 150\nstations = [0, 95, 140]\ntip_chord = 100",
       "w/p.toml:26: panel[3].stations: ends at 140 mm; the last place is the panel's tip rib, at its span "
       "of "
       "150 mm"},
      {"[[panel]]\nspan = 150\nstations = [0, 95, 95.5, 150]\ntip_chord = 100",
       "w/p.toml:26: panel[3].stations: 95 and 95.5 mm are less than 1 mm apart"},
      {"[[panel]]\nspan = 150\nstations = [0, \"95\", 150]\ntip_chord = 100",
       "w/p.toml:26: panel[3].stations: must be a list of millimetres"},
      {"[[panel]]\nspan = 150\nribs = 3\nstations = [0, 95, 150]\ntip_chord = 100",
       "w/p.toml:27: panel[3].stations: places the ribs that ribs spaces evenly; give one of the two"},
      {"[[panel]]\nspan = 150\ntip_chord = 100", "w/p.toml:24: panel[3].ribs: missing; give the ribs"},
      // Panels meeting at more than the joint rib can stand between.
      {"[[panel]]\nspan = 300\nribs = 3\ntip_chord = 100\ndihedral = 80\n[[panel]]\nspan = 300\nribs = "
       "3\ntip_chord = 100\ndihedral = 50",
       "w/p.toml:33: panel[4].dihedral: the dihedral summed from the root comes to 130° here; give panels "
       "that rise -90 to 90 degrees against the level"},
      {"[output]\nplan_halves = \"top\"",
       "w/p.toml:25: output.plan_halves: 'top' names no half; give \"right\", \"left\" or \"both\""},
  };
  for (const Case& c : cases) {
    std::string text = kProject;
    const std::string key = c.change.substr(0, c.change.find(' '));
    const std::size_t at = c.change.starts_with("[") || c.change.starts_with("colour") ||
                                   c.change.starts_with("span = =") || c.change.starts_with("tab_at") ||
                                   c.change.starts_with("sheeting")
                               ? std::string::npos
                               : text.find("\n" + key + " = ");
    if (at == std::string::npos) {
      text += c.change + "\n";
    } else {
      const std::size_t end = text.find('\n', at + 1);
      text.replace(at + 1, end - at - 1, c.change);
    }
    try {
      Read(text);
      ADD_FAILURE() << c.change << ": read without a complaint";
    } catch (const ProjectError& e) {
      EXPECT_EQ(e.message.substr(0, c.message.size()), c.message) << c.change << "\n" << e.message;
    }
  }
}

// Every unknown key is named at once, a line each; and a file of more panels than a wing takes is
// refused before its panels are read.
TEST(WingProject, AllUnknownKeysAreNamedAndPanelsAreCounted) {
  try {
    Read(std::string(kProject) + "colour = \"red\"\n[output]\nsize = 3\n");
    ADD_FAILURE() << "read without a complaint";
  } catch (const ProjectError& e) {
    EXPECT_EQ(
        e.message,
        "w/p.toml:24: panel[2].rib.colour: unknown key; [panel.rib] takes le_cut, aileron_cut, spar1, spar2, "
        "spar3, spar4, spars, aileron_planking, front_upper, rear, front_lower, sheeting, sheeting_to, "
        "min_web, rib_thickness, "
        "tabs, tab_at, tab_width, board_clearance, round_holes, cutouts, le_stock, te_stock, nose_ribs and "
        "nose_rib_to\n"
        "w/p.toml:26: output.size: unknown key; [output] takes formats, parts, inset_planking, holes, "
        "hole_web, kerf, labels, sheet, sheet_gap, template, plan, plan_halves and dat");
  }
  std::string many = "airfoil = \"built-in\"\nroot_chord = 100\n";
  for (int i = 0; i < 65; ++i) many += "[[panel]]\nspan = 10\nribs = 1\ntip_chord = 100\n";
  try {
    Read(many);
    ADD_FAILURE() << "65 panels were read";
  } catch (const ProjectError& e) {
    EXPECT_EQ(e.message, "w/p.toml:3: panel: 65 panels; a wing takes 1 to 64");
  }
}

TEST(WingProject, WrittenAndReadBackGivesTheSameRibs) {
  // The outer panel's ribs with sheets of their own.
  const WingProject project = Read(std::string(kProject) + "sheeting = 2.5\nsheeting_to = \"62mm\"\n");
  EXPECT_TRUE(project.rib.sheeting == Sheeting{});
  EXPECT_TRUE((project.panels[1].rib.sheeting == Sheeting{250, {SheetEnd::Kind::Distance, 6200}}));
  EXPECT_TRUE(OneRibSettingsOf(WingRibs(project).back()).sheeting == project.panels[1].rib.sheeting);
  const std::string saved = ProjectToml(project, "w/copy.toml");
  const WingProject again = ReadProjectToml(saved, "w/copy.toml", kFiles);
  const std::vector<WingRib> a = WingRibs(project), b = WingRibs(again);
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].chordCmm, b[i].chordCmm);
    EXPECT_EQ(a[i].stationCmm, b[i].stationCmm);
    EXPECT_EQ(a[i].section, b[i].section);
    EXPECT_TRUE(a[i].settings == b[i].settings) << i;
  }
  EXPECT_EQ(again.mirror, true);
  EXPECT_NE(saved.find("spars = [\"25%:6x3\", \"65%:3x3:lower\"]"), std::string::npos) << saved;
  EXPECT_NE(saved.find("[panel.rib]\naileron_cut = 35\nsheeting = 2.5\nsheeting_to = \"62mm\"\n"),
            std::string::npos)
      << saved;
  // Every key is written, defaults too, under a line saying that comments are not kept.
  EXPECT_TRUE(saved.starts_with("# Written by Ribnest: comments are not kept")) << saved;
  for (const char* line : {"\ntabs = false\n", "\nboard_clearance = 3\n", "\nsweep = 0\n", "\ndihedral = 0\n",
                           "\n[output]\nformats = []\n", "\nsheet = \"none\"\n", "\nplan = \"none\"\n"})
    EXPECT_NE(saved.find(line), std::string::npos) << line << saved;

  // The outputs a project keeps read back as they were written.
  WingProject outputs = project;
  outputs.output.dxf = outputs.output.parts = outputs.output.holes = outputs.output.dat = true;
  outputs.output.kerfCmm = 15;
  outputs.output.sheet = SheetSize{60000, 8000};
  outputs.output.templatePaper = Paper::A3;
  outputs.output.plan = Paper::Letter;
  outputs.output.planHalves = PlanHalves::Left;
  outputs.panels[0].dihedral = 3.5;
  const WingProject back = ReadProjectToml(ProjectToml(outputs, "w/copy.toml"), "w/copy.toml", kFiles);
  EXPECT_EQ(back.output, outputs.output);
  EXPECT_EQ(back.panels[0].dihedral, 3.5);
  EXPECT_EQ(ProjectToml(back, "w/copy.toml"), ProjectToml(outputs, "w/copy.toml"));
}

// What the wing designer asks of the engine as the user types: whether a project as edited could be
// read back from its file, and the project's rib settings set over the panels' own.
TEST(WingProject, EditedProjectsAreCheckedAndRibSettingsFollowThePanels) {
  WingProject project = Read(kProject);
  EXPECT_EQ(ProjectProblem(project), "");
  const struct {
    std::function<void(WingProject&)> edit;
    std::string problem;
  } cases[] = {
      {[](WingProject& p) { p.panels[1].tipChordCmm = 250000; },
       "panel[2].tip_chord: '2500': a length must lie from 10 to 2000 mm, with at most two decimals"},
      {[](WingProject& p) { p.rootChordCmm = 500; },
       "root_chord: '5': a length must lie from 10 to 2000 mm, with at most two decimals"},
      {[](WingProject& p) { p.panels[0].ribs = 0; },
       "panel[1].ribs: '0': a count must be a whole number from 1 to 1000"},
      {[](WingProject& p) { p.panels[0].washout = 50; },
       "panel[1].washout: '50': an angle must lie from -45 to 45 degrees"},
      {[](WingProject& p) { p.panels[1].washout = 45; },
       "panel[2].washout: the washout summed from the root comes to 46° here; give panels that add up to -45 "
       "to "
       "45 degrees"},
      {[](WingProject& p) { p.rib.tabWidthCmm = 50; },
       "rib.tab_width: '0.5': a length must lie from 1 to 50 mm, with at most two decimals"},
  };
  for (const auto& c : cases) {
    WingProject edited = project;
    c.edit(edited);
    EXPECT_EQ(ProjectProblem(edited), c.problem);
  }

  // The second panel has an aileron cut of its own; a new le_cut reaches both, a new aileron cut
  // only the first.
  WingRibSettings rib = project.rib;
  const std::int64_t ownCut = project.panels[1].rib.aileronCutCmm;
  ASSERT_NE(ownCut, rib.aileronCutCmm);
  rib.leCutCmm = 700;
  rib.aileronCutCmm = 2500;
  SetProjectRibSettings(project, rib);
  EXPECT_EQ(project.panels[0].rib, rib);
  EXPECT_EQ(project.panels[1].rib.leCutCmm, 700);
  EXPECT_EQ(project.panels[1].rib.aileronCutCmm, ownCut);
  // So do the builder's additions, each key on its own: a panel's own trailing-edge stock stays
  // when the project's holes and stock change.
  project.panels[1].rib.additions.teStock = EdgeStock{1500, 400};
  rib.additions.roundHoles = {RoundHole{Place{true, 3000}, 800}};
  rib.additions.teStock = EdgeStock{1000, 300};
  SetProjectRibSettings(project, rib);
  EXPECT_EQ(project.panels[0].rib.additions, rib.additions);
  EXPECT_EQ(project.panels[1].rib.additions.roundHoles, rib.additions.roundHoles);
  EXPECT_EQ(project.panels[1].rib.additions.teStock, (EdgeStock{1500, 400}));

  for (const char* text : {"20%", "42.5mm", "99.99%"}) {
    const Reading<Place> place = ReadPlace(text, kMaxChordCmm);
    EXPECT_EQ(TabPlaceText({place->share, place->at}), text);
  }
  for (const char* text : {"0%", "100%", "20", "mm", "-5mm"})
    EXPECT_FALSE(ReadPlace(text, kMaxChordCmm)) << text;
}

TEST(WingProject, PlanPutsEachRibAtItsStation) {
  const WingProject project = Read(kProject);
  const std::vector<WingRib> ribs = WingRibs(project);
  const Drawing plan = PlanDrawing(project, ribs, 'R');
  const PointCmm origin = PlanOrigin(ribs);
  std::vector<const Path*> rectangles;
  for (const Path& path : plan.paths)
    if (path.layer == Layer::Outline && path.closed) rectangles.push_back(&path);
  ASSERT_EQ(rectangles.size(), ribs.size());
  for (std::size_t i = 0; i < ribs.size(); ++i) {
    const std::vector<PointCmm>& p = rectangles[i]->points;
    ASSERT_EQ(p.size(), 4u);
    const std::int64_t left = origin.x + ribs[i].stationCmm - 75, top = origin.y + ribs[i].leadingEdgeCmm;
    EXPECT_EQ(p[0], (PointCmm{left, top})) << i;
    EXPECT_EQ(p[2], (PointCmm{left + 150, top + ribs[i].chordCmm})) << i;
  }
  // The aileron cut line of the outer panel runs 35 mm before the trailing edge.
  bool cut = false;
  for (const Path& path : plan.paths)
    if (path.layer == Layer::Cut && path.points.back().x == origin.x + 70000)
      cut = path.points.back().y == origin.y + 4000 + 14050 - 3500;
  EXPECT_TRUE(cut);
  for (const Path& path : plan.paths)
    for (const PointCmm& p : path.points) {
      EXPECT_GE(p.x, 0);
      EXPECT_GE(p.y, 0);
      EXPECT_LE(p.x, plan.widthCmm);
      EXPECT_LE(p.y, plan.heightCmm);
    }
}

class OneRibTest : public ProgramTest {};

// A rib of a project is the window's rib with the same settings, byte for byte.
TEST_F(OneRibTest, DrawsAsTheWindowDraws) {
  for (const auto& [combo, item] : {std::pair{Ctl::COMBO2, "5×5"}, {Ctl::COMBO5, "2×5"}, {Ctl::COMBO6, "2"}})
    ASSERT_TRUE(form.Select(combo, item));
  form.SetChecked(Ctl::CHECK1, true);
  form.SetChecked(Ctl::CHECK3, true);
  form.Type(Ctl::EDIT5, "35");
  SelectRoot("173");
  program.SvgDocument.clear();
  program.WriteSvgFile();

  OneRibSettings settings;
  settings.coordinates = form.Text(Ctl::EDIT1);
  settings.chord = "173";
  settings.aileronCut = "35";
  settings.spars = {"5×5", "", "", "2×5"};
  settings.aileronPlanking = "2";
  settings.frontUpper = settings.frontLower = true;
  const OneRib rib = DrawOneRib(settings);
  EXPECT_EQ(rib.svg, program.SvgDocument);
  EXPECT_EQ(rib.xList, form.Text(Ctl::EDIT2));
  ASSERT_TRUE(rib.segments);
  EXPECT_EQ(rib.segments->size(), static_cast<std::size_t>(program.SegCount));
}

// The rib a program of its own draws on an in-memory form given the settings: the route a wing's
// ribs took before they were drawn by the functions of their folders, kept to compare with.
OneRib DrawnByAProgram(const OneRibSettings& settings) {
  MemoryForm form;
  Program program{form, form};
  program.Start();
  form.SetText(Ctl::EDIT1, settings.coordinates);
  form.SetText(Ctl::EDIT4, settings.leCut);
  form.SetText(Ctl::EDIT5, settings.aileronCut);
  constexpr Ctl kSparLists[] = {Ctl::COMBO2, Ctl::COMBO3, Ctl::COMBO4, Ctl::COMBO5};
  for (std::size_t i = 0; i < settings.spars.size(); ++i) {
    if (!settings.spars[i].empty()) {
      EXPECT_TRUE(form.Select(kSparLists[i], settings.spars[i]));
    }
  }
  if (!settings.aileronPlanking.empty()) {
    EXPECT_TRUE(form.Select(Ctl::COMBO6, settings.aileronPlanking));
  }
  form.SetChecked(Ctl::CHECK1, settings.frontUpper);
  form.SetChecked(Ctl::CHECK2, settings.rear);
  form.SetChecked(Ctl::CHECK3, settings.frontLower);
  form.freeSpars = settings.freeSpars;
  form.sheeting = settings.sheeting;
  OneRib rib;
  if (form.LineCount(Ctl::EDIT1) < 2) return rib;
  program.ParseCoordinates();
  program.ChordText = settings.chord;
  program.ScaleCoordinates();
  for (int i = 1; i <= program.PointCount; ++i) rib.outline.push_back({program.RibX[i], program.RibY[i]});
  rib.chordMm = program.ChordMm;
  rib.chordLineYMm = static_cast<double>(program.RibYMax) - program.ChordMm;
  program.DrawRib();
  program.SvgDocument.clear();
  program.WriteSvgFile();
  rib.svg = program.SvgDocument;
  rib.segments = program.SegmentsCmm();
  if (rib.segments) rib.thinWood = FindThinWood(*rib.segments, program.Notches, settings.minWebCmm);
  rib.xList = form.Text(Ctl::EDIT2);
  rib.yList = form.Text(Ctl::EDIT3);
  return rib;
}

// Byte for byte the rib a program draws with the same settings, over ribs that reach every
// element, the edges of the lists and a rib too large for a drawing.
TEST(OneRib, IsTheRibAProgramDrawsWithItsSettings) {
  std::string builtIn;
  syoki(builtIn);
  const auto spar = [](std::string_view text) { return *ReadFreeSpar(text); };
  struct Case {
    const char* name;
    std::function<void(OneRibSettings&)> set;
  };
  const std::vector<Case> cases{
      {"plain", [](OneRibSettings&) {}},
      {"every element",
       [&](OneRibSettings& s) {
         s.chord = "137.5";
         s.spars = {"3×3", "4×4", "5×5", "2×5"};
         s.aileronPlanking = "3";
         s.frontUpper = s.rear = s.frontLower = true;
         s.freeSpars = {spar("45%:6x3"), spar("20mm:3x3:lower"), spar("80%:5x5")};
         s.minWebCmm = 400;
       }},
      {"no cuts", [](OneRibSettings& s) { s.leCut = "0", s.aileronCut = "0", s.rear = true; }},
      {"no chord", [](OneRibSettings& s) { s.chord = ""; }},
      {"one line", [](OneRibSettings& s) { s.coordinates = " 1.0 0.0"; }},
      {"two lines", [](OneRibSettings& s) { s.coordinates = " 1.0 0.0\r\n 0.0 0.1"; }},
      {"past a drawing", [](OneRibSettings& s) { s.chord = "1e30"; }},
      {"long chord", [&](OneRibSettings& s) { s.chord = "2000", s.freeSpars = {spar("50%:50x50")}; }},
      {"sheeting moved",
       [&](OneRibSettings& s) {
         s.spars = {"3×3", "4×4", "5×5", "2×5"};
         s.frontUpper = s.rear = s.frontLower = true;
         s.freeSpars = {spar("45%:6x3"), spar("20mm:3x3:lower")};
         s.sheeting = {250, *ReadSheetEnd("62mm")};
       }},
  };
  for (const Case& c : cases) {
    OneRibSettings settings;
    settings.coordinates = builtIn;
    settings.chord = "150";
    c.set(settings);
    const OneRib rib = DrawOneRib(settings), expected = DrawnByAProgram(settings);
    EXPECT_EQ(rib.svg, expected.svg) << c.name;
    EXPECT_EQ(rib.xList, expected.xList) << c.name;
    EXPECT_EQ(rib.yList, expected.yList) << c.name;
    EXPECT_EQ(rib.chordMm, expected.chordMm) << c.name;
    EXPECT_EQ(rib.chordLineYMm, expected.chordLineYMm) << c.name;
    ASSERT_EQ(rib.outline.size(), expected.outline.size()) << c.name;
    for (std::size_t i = 0; i < rib.outline.size(); ++i)
      EXPECT_TRUE(rib.outline[i].x == expected.outline[i].x && rib.outline[i].y == expected.outline[i].y)
          << c.name;
    EXPECT_EQ(rib.thinWood, expected.thinWood) << c.name;
    ASSERT_EQ(rib.segments.has_value(), expected.segments.has_value()) << c.name;
    if (!rib.segments) continue;
    ASSERT_EQ(rib.segments->size(), expected.segments->size()) << c.name;
    for (std::size_t i = 0; i < rib.segments->size(); ++i) {
      const SegmentCmm &a = (*rib.segments)[i], &b = (*expected.segments)[i];
      EXPECT_TRUE(a.from == b.from && a.to == b.to && a.layer == b.layer) << c.name << " segment " << i + 1;
    }
  }
}

TEST(WingFiles, NamesEveryFileByItsRib) {
  WingProject project = Read(kProject);
  project.mirror = false;
  WingFileOptions options;
  options.formats.dxf = true;
  options.datFiles = true;
  options.plan = Paper::A4;
  const WingFiles files = MakeWingFiles(project, "out/w", options);
  ASSERT_TRUE(files.refusal.empty()) << files.refusal;
  std::vector<std::string> names;
  for (const WingFile& file : files.files) names.push_back(file.path);
  EXPECT_EQ(names.front(), "out/w-1.svg");
  EXPECT_EQ(names[1], "out/w-1.dxf");
  EXPECT_NE(files.files[1].bytes.find("SPAR"), std::string::npos);  // the free spars' notches
  EXPECT_EQ(names[2], "out/w-1.dat");
  EXPECT_EQ(names.size(), 8 * 3 + 3u);
  EXPECT_EQ(names.back(), "out/w-plan.dxf");
  const std::string& dat = files.files[2 + 3 * 5].bytes;  // rib 6, blended
  EXPECT_EQ(dat.substr(0, dat.find('\n')), "Test wing rib 6");
  const auto points = SectionPoints(dat.substr(dat.find('\n') + 1, dat.size() - dat.find('\n') - 2));
  ASSERT_TRUE(points);
  EXPECT_EQ(points->size(), 5u);
}

// The ribs are made and nested side by side on the machine's cores: the files are the same, byte for
// byte, on one thread as on several.
TEST(WingFiles, AreTheSameOnAnyNumberOfThreads) {
  const WingProject project = Read(kProject);
  WingFileOptions options;
  options.formats.dxf = options.formats.parts = true;
  options.panel.sheet = SheetSize{40000, 6000};
  options.panel.printPaper = Paper::A4;
  options.plan = Paper::A4;
  options.threads = 1;
  const WingFiles one = MakeWingFiles(project, "out/t", options);
  ASSERT_TRUE(one.refusal.empty()) << one.refusal;
  ASSERT_TRUE(one.sheets);
  EXPECT_EQ(one.sheets->ribs, 16);
  EXPECT_GT(one.sheets->parts, 16);  // the aileron parts on their own
  for (const int threads : {3, 0}) {
    options.threads = threads;
    const WingFiles many = MakeWingFiles(project, "out/t", options);
    ASSERT_EQ(many.files.size(), one.files.size()) << threads;
    for (std::size_t i = 0; i < one.files.size(); ++i) {
      EXPECT_EQ(many.files[i].path, one.files[i].path) << threads;
      EXPECT_TRUE(many.files[i].bytes == one.files[i].bytes)
          << one.files[i].path << ", " << threads << " threads";
    }
    EXPECT_EQ(many.warnings, one.warnings) << threads;
  }
}

// A panel with washout built flat on the board: each tab's foot lies on the board's line, every rib
// stands at least the clearance above the board, and the lowest of them exactly that.
TEST(JigTabs, FeetStandOnTheBoardLine) {
  const WingProject project = Read(R"(airfoil = "naca 2412"
root_chord = 200
[rib]
tabs = true
tab_at = ["20%", "70%"]
board_clearance = 3
[[panel]]
span = 400
ribs = 4
tip_chord = 120
washout = 4
)");
  const std::vector<WingRib> ribs = WingRibs(project);
  std::vector<ExactRib> built;
  std::vector<RibOnBoard> board;
  for (const WingRib& rib : ribs) {
    OneRibSettings settings;
    settings.coordinates = rib.section;
    settings.chord = ChordText(rib.chordCmm);
    const OneRib drawn = DrawOneRib(settings);
    ASSERT_TRUE(drawn.segments);
    built.push_back(BuildExactRib(drawn.outline, ExactRibSettingsOf(rib)));
    board.push_back(
        {&built.back().lines.segments, double(rib.chordCmm), drawn.chordLineYMm * 100, rib.washout});
  }
  for (std::size_t i = 0; i < ribs.size(); ++i) board[i].segments = &built[i].lines.segments;
  const std::int64_t height = BoardHeightCmm(board, 300);
  double lowest = 1e9;
  for (std::size_t i = 0; i < ribs.size(); ++i) {
    for (const SegmentCmm& s : built[i].lines.segments)
      if (s.layer == Layer::Outline)
        for (const PointCmm& p : {s.from, s.to}) {
          const double above = HeightAboveBoard(board[i], height, p);
          EXPECT_GE(above, 300 - 1e-6) << i;
          lowest = std::min(lowest, above);
        }
    PartSettings settings;
    settings.tabs =
        JigTabs{BoardUnder(board[i], height), {ribs[i].chordCmm / 5, ribs[i].chordCmm * 7 / 10}, 600};
    const RibParts parts = MakeParts(built[i].lines, settings);
    const std::vector<PolygonCmm>& tabs = parts.tabs;
    ASSERT_EQ(tabs.size(), 3u) << i;  // the two asked for, and one at the aileron part's middle
    for (const PolygonCmm& tab : tabs) {
      EXPECT_EQ(tab[1].x - tab[0].x, 600);
      for (const PointCmm& foot : {tab[2], tab[3]}) {
        EXPECT_NEAR(HeightAboveBoard(board[i], height, foot), 0, 1.0)
            << i;  // within the hundredth it is rounded to
        bool onPart = false;
        for (const Part& part : parts.parts)
          onPart = onPart || std::find(part.outer.begin(), part.outer.end(), foot) != part.outer.end();
        EXPECT_TRUE(onPart) << i;
      }
    }
    // With washout the tip's chord line is turned nose-down: its rear tab is the longer one.
    if (i == ribs.size() - 1) {
      EXPECT_GT(tabs[1][2].y - tabs[1][0].y, tabs[0][2].y - tabs[0][0].y);
    }
  }
  EXPECT_LT(lowest - 300, 1.0);
  EXPECT_FALSE(NameOnTab({{{0, 0}, {600, 0}, {600, 800}, {0, 800}}}, "12").empty());
  EXPECT_TRUE(NameOnTab({{{0, 0}, {600, 0}, {600, 120}, {0, 120}}}, "12").empty());  // too low for a name
}

// The lowest point of the outline over x (the largest y in the drawing), if it reaches x.
std::optional<double> LowerSkin(const std::vector<SegmentCmm>& segments, double x) {
  std::optional<double> lowest;
  for (const SegmentCmm& s : segments) {
    const double x1 = double(s.from.x), x2 = double(s.to.x);
    if (s.layer != Layer::Outline || x < std::min(x1, x2) || x > std::max(x1, x2)) continue;
    const double y = x1 == x2 ? double(std::max(s.from.y, s.to.y))
                              : double(s.from.y) + double(s.to.y - s.from.y) * (x - x1) / (x2 - x1);
    lowest = std::max(lowest.value_or(y), y);
  }
  return lowest;
}

// A half wing of two panels with tabs, washout in the outer one only: one board under every rib.
// The board is read off each rib's picture as the line through its tabs' outermost feet (the
// corners of its parts more than a millimetre below its lower skin).
TEST(JigTabs, OneBoardForTheHalfWing) {
  const WingProject project = Read(R"(airfoil = "naca 2412"
root_chord = 200
[rib]
tabs = true
tab_at = ["20%", "80%"]
board_clearance = 3
[[panel]]
span = 300
ribs = 3
tip_chord = 200
[[panel]]
span = 400
ribs = 4
tip_chord = 120
washout = 3
airfoil = "naca 0009"
)");
  const std::vector<WingRib> ribs = WingRibs(project);
  ASSERT_EQ(ribs.size(), 8u);
  const std::int64_t board = HalfWingBoardHeightCmm(ribs);
  std::vector<double> quarterHeights;
  double lowest = 1e9;
  for (std::size_t i = 0; i < ribs.size(); ++i) {
    const OneRib rib = DrawOneRib(OneRibSettingsOf(ribs[i]));
    ASSERT_TRUE(rib.segments);
    const std::vector<SegmentCmm> segments =
        BuildExactRib(rib.outline, ExactRibSettingsOf(ribs[i])).lines.segments;
    std::vector<PointCmm> feet;
    for (const Path& path : WingRibPicture(ribs[i], '\0', rib, board).paths)
      if (path.layer == Layer::Part)
        for (const PointCmm& p : path.points)
          if (const auto skin = LowerSkin(segments, double(p.x)); skin && double(p.y) > *skin + 100)
            feet.push_back(p);
    ASSERT_EQ(feet.size(), 6u) << i;  // the two tabs asked for and the aileron part's
    const auto [front, rear] = std::minmax_element(
        feet.begin(), feet.end(), [](const PointCmm& a, const PointCmm& b) { return a.x < b.x; });
    const double dx = double(rear->x - front->x), dy = double(rear->y - front->y),
                 length = std::hypot(dx, dy);
    // Up from the board (y runs down): the point's distance from the line through the feet.
    const auto above = [&](double x, double y) {
      return (dy * (x - double(front->x)) - dx * (y - double(front->y))) / length;
    };
    // The board runs at the rib's washout to its chord line (feet in whole hundredths, 60 mm apart).
    EXPECT_NEAR(std::atan2(dy, dx) * 180 / kPi, ribs[i].washout, 0.02) << i;
    quarterHeights.push_back(above(double(ribs[i].chordCmm) / 4, rib.chordLineYMm * 100));
    for (const SegmentCmm& s : segments)
      if (s.layer == Layer::Outline)
        for (const PointCmm& p : {s.from, s.to}) {
          EXPECT_GE(above(double(p.x), double(p.y)), 300 - 1.0) << i;
          lowest = std::min(lowest, above(double(p.x), double(p.y)));
        }
  }
  EXPECT_NEAR(lowest, 300, 1.0);  // the least height that keeps every rib the clearance above it
  const auto [least, most] = std::minmax_element(quarterHeights.begin(), quarterHeights.end());
  EXPECT_LT(*most - *least, 1.0);  // every 25 % point, the joint rib's too, at one height
}

ReadFileBytes FromDisk() {
  return [](const std::string& path, std::string& reason) -> std::optional<std::string> {
    if (!std::filesystem::exists(path)) {
      reason = "no such file";
      return std::nullopt;
    }
    return ReadFile(path);
  };
}

TEST(Xflr5, SectionsBecomePanels) {
  const std::string path = std::string(RIBNEST_TEST_DATA) + "/xflr5/glider.xml";
  const std::string foils = std::string(RIBNEST_TEST_DATA) + "/xflr5/foils";
  const Xflr5Wing wing = ReadXflr5(ReadFile(path), path, FromDisk(), {kDefaultRibSpacingCmm, foils, 0});
  const WingProject& p = wing.project;
  EXPECT_EQ(p.name, "Test glider");
  EXPECT_TRUE(p.mirror);
  EXPECT_EQ(p.rootChordCmm, 20000);  // the main wing, not the elevator before it
  EXPECT_EQ(p.airfoil.path, std::string(RIBNEST_TEST_DATA) + "/xflr5/rootfoil.dat");
  EXPECT_EQ(p.rib.aileronCutCmm, 0);  // none unless asked for
  ASSERT_EQ(p.panels.size(), 2u);
  EXPECT_EQ(p.panels[0].spanCmm, 42000);
  EXPECT_EQ(p.panels[0].ribs, 8);  // 420 mm every 50 mm: 8.4 spaces
  EXPECT_EQ(p.panels[0].tipChordCmm, 18000);
  EXPECT_EQ(p.panels[0].sweepCmm, 1250);
  EXPECT_DOUBLE_EQ(p.panels[0].washout, 1);
  // A section's dihedral is the panel's outboard of it: the tip section's 6° belongs to none.
  EXPECT_DOUBLE_EQ(p.panels[0].dihedral, 0);
  EXPECT_DOUBLE_EQ(p.panels[1].dihedral, 3);
  ASSERT_TRUE(p.panels[0].airfoil);
  EXPECT_EQ(p.panels[0].airfoil->text,
            NacaCoordinateText(*ParseNacaCode("2410").section, kNacaDefaultPoints, true));
  EXPECT_EQ(p.panels[1].ribs, 6);  // 280 mm: 5.6 spaces
  EXPECT_EQ(p.panels[1].sweepCmm, 3750);
  EXPECT_DOUBLE_EQ(p.panels[1].washout, 2);
  EXPECT_EQ(p.panels[1].airfoil->path, foils + "/Unknown foil.dat");
  EXPECT_TRUE(wing.warnings.empty());
  EXPECT_EQ(ReadXflr5(ReadFile(path), path, FromDisk(), {10000, foils, 1500}).project.panels[0].ribs, 4);
  EXPECT_EQ(
      ReadXflr5(ReadFile(path), path, FromDisk(), {10000, foils, 1500}).project.panels[1].rib.aileronCutCmm,
      1500);
  // The dihedral is kept in the project written from it.
  const WingProject saved = ReadProjectToml(ProjectToml(p, "w/g.toml"), "w/g.toml", FromDisk());
  EXPECT_DOUBLE_EQ(saved.panels[1].dihedral, 3);
}

// The real calls, but renaming onto the file named `failing` fails, as a disk may part-way.
class RenameFails : public FileCalls {
 public:
  std::string failing;
  int Rename(const std::string& from, const std::string& to) override {
    if (!failing.empty() && to.ends_with("/" + failing)) return EIO;
    return FileCalls::Rename(from, to);
  }
};

// An export as one set through the file calls: its list, the next export's removals of listed
// files only, and a set put in place part-way told as two groups.
TEST(WingExport, TheListRemovesOnlyWhatItNamesAndASplitSetIsTold) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("wing-export-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::string base = (folder / "w").string();
  WingProject project = Read(kProject);
  WingFileOptions options;
  options.plan = Paper::A4;
  JobProgress progress;
  RenameFails calls;
  const WingExportResult first = WriteWingExport(project, base, options, progress, calls);
  ASSERT_TRUE(first.failure.empty()) << first.failure;
  EXPECT_EQ(first.written.size(), 16u + 3);  // 8 ribs a half, and the plan
  EXPECT_EQ(FileListNames(ReadFile(FileListPath(base))).size(), first.written.size());
  std::ofstream(folder / "w-L20.svg") << "not listed";

  // Fewer ribs, mirror off, no plan: exactly the earlier files not written again go.
  project.mirror = false;
  project.panels.pop_back();
  const WingExportResult second = WriteWingExport(project, base, WingFileOptions{}, progress, calls);
  ASSERT_TRUE(second.failure.empty());
  std::vector<std::string> expected;
  for (const std::string& path : first.written)
    if (std::find(second.written.begin(), second.written.end(), path) == second.written.end())
      expected.push_back(path);
  EXPECT_EQ(second.removed, expected);
  EXPECT_EQ(ReadFile((folder / "w-L20.svg").string()), "not listed");
  EXPECT_EQ(FileListNames(ReadFile(FileListPath(base))),
            (std::vector<std::string>{"w-1.svg", "w-2.svg", "w-3.svg", "w-4.svg"}));

  // A rename failing at the first, a middle and the last file of the set.
  for (const std::size_t failing : {std::size_t{0}, std::size_t{2}, std::size_t{3}}) {
    calls.failing = FolderAndName(second.written[failing]).second;
    const WingExportResult split = WriteWingExport(project, base, WingFileOptions{}, progress, calls);
    EXPECT_EQ(split.written,
              std::vector<std::string>(second.written.begin(), second.written.begin() + failing));
    EXPECT_EQ(split.unchanged,
              std::vector<std::string>(second.written.begin() + failing, second.written.end()));
    EXPECT_TRUE(split.failure.starts_with(second.written[failing] + ": ")) << split.failure;
  }
  // A list edited by hand can name nothing outside its folder.
  EXPECT_EQ(FileListNames("a.svg\r\n../b.svg\n/etc/c\n.\n\na.svg\nd.dxf"),
            (std::vector<std::string>{"a.svg", "d.dxf"}));
  std::filesystem::remove_all(folder);
}

// An XML section with these values, the rest as a plain wing's.
std::string Xflr5Text(const std::vector<std::array<std::string, 5>>& sections) {
  std::string text =
      "<explane><Units><length_unit_to_meter>0.001</length_unit_to_meter></Units><wing><Sections>\n";
  for (const auto& [y, chord, x, twist, foil] : sections)
    text += "<Section><y_position>" + y + "</y_position><Chord>" + chord + "</Chord><xOffset>" + x +
            "</xOffset><Twist>" + twist + "</Twist><Dihedral>0</Dihedral><Right_Side_FoilName>" + foil +
            "</Right_Side_FoilName></Section>\n";
  return text + "</Sections></wing></explane>\n";
}

// Hostile files are refused with the element and the key, before anything is made of them.
TEST(Xflr5, HostileFilesAreRefusedWithTheirElement) {
  const std::array<std::string, 5> root{"0", "200", "0", "0", "NACA 2412"};
  const struct {
    std::vector<std::array<std::string, 5>> sections;
    std::string message;
  } cases[] = {
      {{root, {"-1e300", "180", "0", "0", "NACA 2412"}},
       "h.xml:3: y_position: '-1e300' is out of range; a panel spans from 1 to 20000 mm"},
      {{root, {"100000", "180", "0", "0", "NACA 2412"}},
       "h.xml:3: y_position (panel[1].span): '100000': a length must lie from 1 to 20000 mm, with at most "
       "two decimals"},
      {{root, {"1e9", "180", "0", "0", "NACA 2412"}},
       "h.xml:3: y_position (panel[1].span): '1000000000': a length must lie from 1 to 20000 mm, with at "
       "most two decimals"},
      {{root, {"500", "180", "0", "-200", "NACA 2412"}},
       "h.xml:3: Twist (panel[1].washout): '200': an angle must lie from -45 to 45 degrees"},
      {{root, {"500", "180", "0", "-30", "NACA 2412"}, {"900", "180", "0", "-60", "NACA 2412"}},
       "h.xml:4: Twist (panel[2].washout): the washout summed from the root comes to 60° here"},
      {{root, {"500", "2500", "0", "0", "NACA 2412"}},
       "h.xml:3: Chord (panel[1].tip_chord): '2500': a length must lie from 10 to 2000 mm, with at most two "
       "decimals"},
      {{root, {"500", "180", "2500", "0", "NACA 2412"}},
       "h.xml:3: xOffset (panel[1].sweep): '2500': a length must lie from -2000 to 2000 mm, with at most two "
       "decimals"},
      {{root, {"500", "180", "nan", "0", "NACA 2412"}}, "h.xml:3: xOffset: 'nan' is not a number"},
      // Found by the fuzzer: a name the project file could not hold, saved and then refused.
      {{root,
        {"500", "180", "0", "0",
         "NACA \xff"
         "412"}},
       "h.xml:3: Right_Side_FoilName: is not well-formed UTF-8"},
      {{root,
        {"20000", "180", "0", "0", "NACA 2412"},
        {"40000", "150", "0", "0", "NACA 2412"},
        {"60000", "150", "0", "0", "NACA 2412"}},
       "h.xml:5: y_position (panel[3].ribs): the panels' ribs add up to 1200 here; a half wing takes at most "
       "1000; the ribs stand every 50 mm (--rib-spacing)"},
      {{root, {"500", "180", "0", "0", "Mystery"}, {"900", "150", "0", "0", "Other"}},
       "h.xml: 2 foils are missing:\nh.xml:3: Right_Side_FoilName: 'Mystery' is not found as 'Mystery.dat' "
       "or "
       "'f/Mystery.dat' and is no NACA name\nh.xml:4: Right_Side_FoilName: 'Other' is not found as "
       "'Other.dat' or 'f/Other.dat' and is no NACA name"},
  };
  for (const auto& c : cases) {
    try {
      ReadXflr5(Xflr5Text(c.sections), "h.xml", FilesOf({}), {kDefaultRibSpacingCmm, "f", 0});
      ADD_FAILURE() << c.message << ": read without a complaint";
    } catch (const ProjectError& e) {
      EXPECT_EQ(e.message.substr(0, c.message.size()), c.message) << e.message;
    }
  }
  std::vector<std::array<std::string, 5>> many;
  for (int i = 0; i < 70; ++i) many.push_back({std::to_string(i * 10), "100", "0", "0", "NACA 2412"});
  try {
    ReadXflr5(Xflr5Text(many), "h.xml", FilesOf({}));
    ADD_FAILURE() << "70 sections were read";
  } catch (const ProjectError& e) {
    EXPECT_EQ(e.message, "h.xml:1: Sections: holds more than 65 sections; a wing takes 1 to 64 panels");
  }
}

// ---- Stations, dihedral and both halves of the plan ----

// A mirrored wing with dihedral: the first panel rises 3° (6° between the halves at the root), the
// second 5° more, 8° against the level; the first panel's ribs at stations, blending to the tip's section.
constexpr const char* kJointProject = R"(airfoil = "root.dat"
root_chord = 200
mirror = true
[rib]
aileron_cut = 0
[[panel]]
span = 150
stations = [0, 45, 95, 150]
tip_chord = 150
sweep = 30
dihedral = 3
airfoil = "tip.dat"
[[panel]]
span = 200
ribs = 2
tip_chord = 100
dihedral = 5
)";

double Degrees(double radians) { return radians * 180 / std::numbers::pi; }

// A panel's board line, seen from the front, as a direction outward along the span: (y, z) up.
std::array<double, 2> BoardDirection(double dihedral) {
  return {std::cos(dihedral * std::numbers::pi / 180), std::sin(dihedral * std::numbers::pi / 180)};
}

// The angle between two board lines that meet at a joint, each given as its direction away from
// the joint, degrees: 0 when they run on in one line.
double AngleBetweenBoardLines(std::array<double, 2> inward, std::array<double, 2> outward) {
  return 180 - Degrees(std::acos(inward[0] * outward[0] + inward[1] * outward[1]));
}

TEST(WingStations, RibsStandExactlyThereWithTheirChordsAndSections) {
  const WingProject project = Read(kJointProject);
  const std::vector<WingRib> ribs = WingRibs(project);
  ASSERT_EQ(ribs.size(), 6u);
  const double stations[] = {0, 45, 95, 150, 250, 350};
  for (std::size_t i = 0; i < ribs.size(); ++i)
    EXPECT_EQ(ribs[i].stationCmm, std::llround(stations[i] * 100)) << i;
  const std::string root = SectionOnChordLine(project.airfoil.text),
                    tip = SectionOnChordLine(project.panels[0].airfoil->text);
  for (std::size_t i = 1; i < 3; ++i) {
    // The chord and leading edge at the station's share of the span, the section blended there.
    const double t = stations[i] / 150;
    EXPECT_EQ(ribs[i].chordCmm, std::llround((200 + (150 - 200) * t) * 100)) << i;
    EXPECT_EQ(ribs[i].leadingEdgeCmm, std::llround(30 * t * 100)) << i;
    EXPECT_EQ(ribs[i].section, BlendedSection(root, tip, t)) << i;
  }
  EXPECT_EQ(ribs[2].chordCmm, 16833);

  // Saved, the panel keeps its stations; changed in the designer, its ribs are spaced evenly.
  const std::string saved = ProjectToml(project, "w/copy.toml");
  EXPECT_NE(saved.find("\nspan = 150\nstations = [0, 45, 95, 150]\ntip_chord = 150\n"), std::string::npos)
      << saved;
  EXPECT_NE(saved.find("\nplan_halves = \"both\"\n"), std::string::npos) << saved;
  const std::vector<WingRib> again = WingRibs(ReadProjectToml(saved, "w/copy.toml", kFiles));
  ASSERT_EQ(again.size(), ribs.size());
  for (std::size_t i = 0; i < ribs.size(); ++i) EXPECT_EQ(again[i].stationCmm, ribs[i].stationCmm);
  WingProject edited = project;
  edited.panels[0].ribs = 5;
  EXPECT_EQ(WingRibs(edited)[1].stationCmm, 3000);
  EXPECT_NE(ProjectToml(edited, "w/copy.toml").find("\nspan = 150\nribs = 5\n"), std::string::npos);
}

// The depth and chord of a rib as drawn, mm: its outline's height and length.
std::pair<double, double> DepthAndChord(const WingRib& rib) {
  const OneRib drawn = DrawOneRib(OneRibSettingsOf(rib));
  double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
  for (const PointMm& p : drawn.outline) {
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  }
  return {maxY - minY, maxX - minX};
}

TEST(WingDihedral, AJointRibIsDeeperByTheCosineOfHalfItsAngle) {
  const WingProject project = Read(kJointProject);
  WingProject level = project;
  for (WingPanel& panel : level.panels) panel.dihedral = 0;
  const std::vector<WingRib> ribs = WingRibs(project), flat = WingRibs(level);
  // The root rib stands between the half and its mirror image, rib 4 between the two panels.
  const double rootJoint =
      AngleBetweenBoardLines({-BoardDirection(3)[0], BoardDirection(3)[1]}, BoardDirection(3));
  const double panelJoint =
      AngleBetweenBoardLines({-BoardDirection(3)[0], -BoardDirection(3)[1]}, BoardDirection(8));
  const double halves[] = {rootJoint / 2, 0, 0, panelJoint / 2, 0, 0};
  for (std::size_t i = 0; i < ribs.size(); ++i) {
    const auto [depth, chord] = DepthAndChord(ribs[i]);
    const auto [flatDepth, flatChord] = DepthAndChord(flat[i]);
    EXPECT_NEAR(depth, flatDepth / std::cos(halves[i] * std::numbers::pi / 180), 0.01) << i;
    EXPECT_NEAR(chord, flatChord, 0.01) << i;
  }
  EXPECT_GT(DepthAndChord(ribs[3]).first, DepthAndChord(flat[3]).first + 0.01);
}

// The angle at a gauge's bend between its two upper edges, as the angle between the board lines
// they lie along, and the edges' lengths.
struct GaugeEdges {
  double degrees, levelMm, risingMm;
};
GaugeEdges EdgesOf(const Path& gauge) {
  const PointCmm a = gauge.points[0], bend = gauge.points[1], b = gauge.points[2];
  const double ax = double(a.x - bend.x), ay = double(a.y - bend.y);
  const double bx = double(b.x - bend.x), by = double(b.y - bend.y);
  const double la = std::hypot(ax, ay), lb = std::hypot(bx, by);
  // y downward: the level edge runs off to the left, the rising one up to the right.
  return {AngleBetweenBoardLines({ax / la, -ay / la}, {bx / lb, -by / lb}), la / 100, lb / 100};
}

TEST(WingDihedral, EachJointHasAGaugeOfItsAngleOnThePlanAndTheSheets) {
  const WingProject project = Read(kJointProject);
  const std::vector<WingRib> ribs = WingRibs(project);
  const double expected[] = {
      AngleBetweenBoardLines({-BoardDirection(3)[0], BoardDirection(3)[1]}, BoardDirection(3)),
      AngleBetweenBoardLines({-BoardDirection(3)[0], -BoardDirection(3)[1]}, BoardDirection(8))};
  const Drawing plan = PlanDrawing(project, ribs, 'R');
  std::vector<const Path*> gauges;
  const Path* board = nullptr;
  for (const Path& path : plan.paths) {
    if (path.layer == Layer::Part) gauges.push_back(&path);
    if (path.layer == Layer::Planking) board = &path;
  }
  ASSERT_EQ(gauges.size(), 2u);
  for (std::size_t g = 0; g < 2; ++g) {
    const GaugeEdges edges = EdgesOf(*gauges[g]);
    EXPECT_NEAR(edges.degrees, expected[g], 0.02) << g;
    EXPECT_NEAR(edges.levelMm, 60, 0.01);
    EXPECT_NEAR(edges.risingMm, 60, 0.01);
  }
  // The front view's board lines at each panel's dihedral, over its span.
  ASSERT_TRUE(board != nullptr);
  ASSERT_EQ(board->points.size(), 3u);
  const double dihedrals[] = {3, 8}, spans[] = {15000, 20000};
  for (std::size_t k = 0; k < 2; ++k) {
    const PointCmm from = board->points[k], to = board->points[k + 1];
    EXPECT_EQ(to.x - from.x, spans[k]);
    EXPECT_NEAR(Degrees(std::atan2(double(from.y - to.y), double(to.x - from.x))), dihedrals[k], 0.01);
  }

  // Each gauge is cut with the ribs: a file of its own and a part on the sheets.
  WingFileOptions options;
  options.formats.dxf = true;
  options.panel.sheet = SheetSize{100000, 30000};
  const WingFiles files = MakeWingFiles(project, "out/w", options);
  ASSERT_TRUE(files.refusal.empty()) << files.refusal;
  const auto file = std::find_if(files.files.begin(), files.files.end(),
                                 [](const WingFile& f) { return f.path == "out/w-G2.dxf"; });
  ASSERT_NE(file, files.files.end());
  EXPECT_NE(file->bytes.find("PART"), std::string::npos);
  ASSERT_TRUE(files.sheets);
  EXPECT_EQ(files.sheets->parts, 2 * 6 + 2);
}

TEST(WingPlan, TheLeftHalfIsTheRightOneMirroredWithReadableNames) {
  const WingProject project = Read(kJointProject);
  const std::vector<WingRib> ribs = WingRibs(project);
  const Drawing right = PlanDrawing(project, ribs, 'R');
  const Drawing left = PlanDrawing(project, ribs, 'L', true);
  const Drawing unmirrored = PlanDrawing(project, ribs, 'L');
  EXPECT_EQ(left.widthCmm, right.widthCmm);
  EXPECT_EQ(left.heightCmm, right.heightCmm);
  for (const Path& path : right.paths)
    for (const PointCmm& p : path.points)
      EXPECT_TRUE(p.x >= 0 && p.y >= 0 && p.x <= right.widthCmm && p.y <= right.heightCmm);
  // Every line the right half's turned over about the plan's middle, in the same order.
  const auto lines = [](const Drawing& plan) {
    std::vector<Path> kept;
    for (const Path& path : plan.paths)
      if (path.layer != Layer::Label) kept.push_back(path);
    return kept;
  };
  const std::vector<Path> l = lines(left), r = lines(right);
  ASSERT_EQ(l.size(), r.size());
  for (std::size_t i = 0; i < l.size(); ++i) {
    ASSERT_EQ(l[i].layer, r[i].layer);
    ASSERT_EQ(l[i].points.size(), r[i].points.size()) << i;
    for (std::size_t k = 0; k < l[i].points.size(); ++k)
      EXPECT_EQ(l[i].points[k], (PointCmm{right.widthCmm - r[i].points[k].x, r[i].points[k].y}))
          << i << " " << k;
  }
  // A name's strokes are those of the unmirrored plan moved, not turned over.
  ASSERT_EQ(left.paths.size(), unmirrored.paths.size());
  int names = 0;
  for (std::size_t i = 0; i < left.paths.size(); ++i) {
    const Path &n = left.paths[i], &u = unmirrored.paths[i];
    if (n.layer != Layer::Label) continue;
    ++names;
    ASSERT_EQ(n.points.size(), u.points.size());
    for (std::size_t k = 0; k < n.points.size(); ++k) {
      EXPECT_EQ(n.points[k].x - u.points[k].x, n.points[0].x - u.points[0].x) << i;
      EXPECT_EQ(n.points[k].y, u.points[k].y);
    }
  }
  EXPECT_GT(names, 0);

  // Both halves: no page shows lines of both, and the left half's pages follow the right half's.
  for (const Paper paper : {Paper::A4, Paper::A3}) {
    const PlanOnPages both = BothHalvesPlan(project, ribs, paper);
    const TilePlan& tiles = both.pages;
    EXPECT_EQ(both.drawing.paths.size(), right.paths.size() + left.paths.size());
    int lastRightRow = -1, firstLeftRow = tiles.rows;
    for (int row = 0; row < tiles.rows; ++row)
      for (int column = 0; column < tiles.columns; ++column) {
        const std::int64_t x0 = column * tiles.stepXCmm, y0 = row * tiles.stepYCmm;
        bool halves[2] = {false, false};
        for (std::size_t i = 0; i < both.drawing.paths.size(); ++i)
          for (const PointCmm& p : both.drawing.paths[i].points)
            if (p.x >= x0 && p.x <= x0 + tiles.tileWidthCmm && p.y >= y0 && p.y <= y0 + tiles.tileHeightCmm)
              halves[i < both.rightPaths] = true;
        EXPECT_FALSE(halves[0] && halves[1]) << "page " << PageLabel(row, column);
        if (halves[1]) lastRightRow = std::max(lastRightRow, row);
        if (halves[0]) firstLeftRow = std::min(firstLeftRow, row);
      }
    EXPECT_EQ(firstLeftRow, lastRightRow + 1);
  }
}

}  // namespace
}  // namespace ribnest
