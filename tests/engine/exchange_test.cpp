// The wing handed to the aerodynamic tools and taken back: project -> AVL -> project and
// project -> XFLR5 -> project for a table of wings, the AVL file's reference values against the
// textbook formulas of a trapezoid, and a hand-written AVL file read as its numbers say.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <locale>
#include <map>
#include <numbers>
#include <sstream>

#include "wing/avl.h"
#include "wing/exchange.h"
#include "wing/section.h"
#include "wing/xflr5.h"
#include "wing/xflr5_export.h"

namespace ribnest {
namespace {

constexpr const char* kRootDat = "root\n1.0 0.0\n0.5 0.08\n0.0 0.0\n0.5 -0.04\n1.0 0.0\n";
// A section whose chord line is tilted and shorter than 1: the files carry it on its chord line.
constexpr const char* kTiltedDat = "tilted\n0.9 0.05\n0.45 0.1\n0.0 0.0\n0.45 0.0\n0.9 0.05\n";

ReadFileBytes FilesOf(const std::map<std::string, std::string>& files) {
  return [files](const std::string& path, std::string& reason) -> std::optional<std::string> {
    const auto found = files.find(path);
    if (found != files.end()) return found->second;
    reason = "cannot read '" + path + "': No such file or directory";
    return std::nullopt;
  };
}

const std::map<std::string, std::string> kSources{{"w/root.dat", kRootDat}, {"w/tilted.dat", kTiltedDat}};

WingAirfoil Airfoil(const std::string& source) {
  return LoadWingAirfoil(source, "w/p.toml", FilesOf(kSources), "test");
}

struct PanelCase {
  double spanMm, tipChordMm, sweepMm, washout, dihedral;
  const char* airfoil;  // nullptr: the panel's root's
  double aileronCutMm;
};

WingProject Wing(const char* name, const char* airfoil, double rootChordMm, bool mirror,
                 const std::vector<PanelCase>& panels) {
  WingProject p;
  p.name = name;
  p.airfoil = Airfoil(airfoil);
  p.rootChordCmm = std::llround(rootChordMm * 100);
  p.mirror = mirror;
  for (const PanelCase& c : panels) {
    WingPanel panel;
    panel.spanCmm = std::llround(c.spanMm * 100);
    panel.ribs = static_cast<int>(std::llround(c.spanMm / 50));  // the imports' spacing of 50 mm
    panel.tipChordCmm = std::llround(c.tipChordMm * 100);
    panel.sweepCmm = std::llround(c.sweepMm * 100);
    panel.washout = c.washout;
    panel.dihedral = c.dihedral;
    if (c.airfoil != nullptr) panel.airfoil = Airfoil(c.airfoil);
    panel.rib.aileronCutCmm = std::llround(c.aileronCutMm * 100);
    p.panels.push_back(panel);
  }
  return p;
}

struct WingCase {
  const char* name;
  WingProject project;
};

const std::vector<WingCase>& Wings() {
  static const std::vector<WingCase> wings{
      {"straight", Wing("Straight", "naca 2412", 200, true, {{500, 200, 0, 0, 0, nullptr, 20}})},
      {"tapered swept", Wing("Tapered swept", "built-in", 250, false,
                             {{300, 220, 15.5, 0, 0, nullptr, 40}, {600, 150, 80.25, 0, 0, "root.dat", 35}})},
      {"washed out",
       Wing("Washed out", "root.dat", 220, true,
            {{300, 200, 0, 1.5, 0, "tilted.dat", 0}, {450, 120, 30, 2.25, 0, "naca 23012", 30}})},
      {"dihedral", Wing("Dihedral", "naca 0012", 180, true,
                        {{400, 180, 0, 0, 5, nullptr, 25}, {350, 110, 40, 1, 7.5, "naca 4409", 25}})},
  };
  return wings;
}

// The section a panel end is drawn from, on its chord line.
std::vector<SectionPoint> SectionAt(const WingProject& p, std::size_t end) {
  const WingAirfoil* airfoil = &p.airfoil;
  for (std::size_t k = 0; k < end; ++k)
    if (p.panels[k].airfoil) airfoil = &*p.panels[k].airfoil;
  return *SectionPoints(SectionOnChordLine(airfoil->text));
}

void ExpectSameWing(const WingProject& a, const WingProject& b, bool aileronCuts) {
  EXPECT_EQ(b.name, a.name);
  EXPECT_EQ(b.mirror, a.mirror);
  EXPECT_NEAR(b.rootChordCmm, a.rootChordCmm, 1);
  ASSERT_EQ(b.panels.size(), a.panels.size());
  for (std::size_t k = 0; k < a.panels.size(); ++k) {
    SCOPED_TRACE("panel " + std::to_string(k + 1));
    const WingPanel &pa = a.panels[k], &pb = b.panels[k];
    EXPECT_NEAR(pb.spanCmm, pa.spanCmm, 1);
    EXPECT_NEAR(pb.tipChordCmm, pa.tipChordCmm, 1);
    EXPECT_NEAR(pb.sweepCmm, pa.sweepCmm, 1);
    EXPECT_NEAR(pb.washout, pa.washout, 0.01);
    EXPECT_NEAR(pb.dihedral, pa.dihedral, 0.01);
    EXPECT_EQ(pb.ribs, pa.ribs);
    if (aileronCuts) {
      EXPECT_NEAR(pb.rib.aileronCutCmm, pa.rib.aileronCutCmm, 1);
    }
  }
  for (std::size_t end = 0; end <= a.panels.size(); ++end) {
    const std::vector<SectionPoint> sa = SectionAt(a, end), sb = SectionAt(b, end);
    ASSERT_EQ(sb.size(), sa.size()) << "end " << end;
    for (std::size_t i = 0; i < sa.size(); ++i) {
      EXPECT_NEAR(sb[i].x, sa[i].x, 1e-6) << "end " << end << " point " << i;
      EXPECT_NEAR(sb[i].y, sa[i].y, 1e-6) << "end " << end << " point " << i;
    }
  }
}

// What an export leaves on the disk, with the projects' own sections, as a reader finds them.
ReadFileBytes Disk(const std::vector<FileBytes>& files) {
  std::map<std::string, std::string> all = kSources;
  for (const FileBytes& f : files) all[f.path] = f.bytes;
  return FilesOf(all);
}

TEST(Exchange, AvlAndXflr5RoundTripsGiveTheSamePanels) {
  for (const WingCase& c : Wings()) {
    SCOPED_TRACE(c.name);
    const std::vector<FileBytes> avl = AvlFiles(c.project, "x/wing.avl");
    {
      SCOPED_TRACE("AVL");
      const AvlWing back = ReadAvl(avl[0].bytes, "x/wing.avl", Disk(avl));
      EXPECT_TRUE(back.warnings.empty()) << back.warnings[0];
      ExpectSameWing(c.project, back.project, true);
    }
    const std::vector<FileBytes> xml = Xflr5Files(c.project, "x/wing.xml");
    {
      SCOPED_TRACE("XFLR5");
      const Xflr5Wing back = ReadXflr5(xml[0].bytes, "x/wing.xml", Disk(xml));
      EXPECT_TRUE(back.warnings.empty()) << back.warnings[0];
      ExpectSameWing(c.project, back.project, false);
    }
  }
}

TEST(Exchange, SectionFilesAreWrittenOnceEachAndNacaCodesByName) {
  const WingProject& washed = Wings()[2].project;  // root.dat, tilted.dat, naca 23012
  const std::vector<FileBytes> avl = AvlFiles(washed, "x/wing.avl");
  std::vector<std::string> paths;
  for (const FileBytes& f : avl) paths.push_back(f.path);
  // AVL's NACA makes four digits only: the five-digit section goes as a file.
  EXPECT_EQ(paths, (std::vector<std::string>{"x/wing.avl", "x/wing-root.dat", "x/wing-tilted.dat",
                                             "x/wing-naca_23012.dat"}));
  const std::vector<FileBytes> xml = Xflr5Files(Wings()[3].project, "x/d.xml");  // naca codes only
  ASSERT_EQ(xml.size(), 1u);
  EXPECT_NE(xml[0].bytes.find("<Right_Side_FoilName>NACA 4409</Right_Side_FoilName>"), std::string::npos);
  const std::string text = AvlFiles(Wings()[3].project, "d.avl")[0].bytes;
  EXPECT_NE(text.find("NACA\n4409\n"), std::string::npos) << text;
}

// The numbers of the line after the comment line `label` of an AVL file.
std::vector<double> HeaderNumbers(const std::string& text, const std::string& label) {
  const std::size_t at = text.find(label);
  EXPECT_NE(at, std::string::npos) << label;
  std::istringstream line(text.substr(text.find('\n', at) + 1));
  line.imbue(std::locale::classic());  // the file's decimal point, whatever the suite's locale
  std::vector<double> numbers(3);
  line >> numbers[0] >> numbers[1] >> numbers[2];
  return numbers;
}

TEST(Exchange, AvlReferenceIsTheTrapezoidsByTheTextbook) {
  // One trapezoid: MAC = 2/3 (cr + ct - cr ct / (cr + ct)), at y = B/6 (cr + 2 ct) / (cr + ct) of
  // a whole span B, its leading edge the sweep's share of that; a second trapezoid combines by area.
  const double cr = 250, ct = 150, b = 600, sweep = 80, dihedral = 6;
  const double mac = 2.0 / 3 * (cr + ct - cr * ct / (cr + ct));
  const double y = 2 * b / 6 * (cr + 2 * ct) / (cr + ct);
  const double x = sweep * y / b + mac / 4;
  const double z = y * std::tan(dihedral * std::numbers::pi / 180);
  const double area = b * (cr + ct) / 2;
  struct Case {
    bool mirror;
    double sref, cref, bref, xref, yref, zref;  // metres
  };
  for (const Case& c : {Case{false, area / 1e6, mac / 1e3, b / 1e3, x / 1e3, y / 1e3, z / 1e3},
                        Case{true, 2 * area / 1e6, mac / 1e3, 2 * b / 1e3, x / 1e3, 0, z / 1e3}}) {
    SCOPED_TRACE(c.mirror ? "mirrored" : "one half");
    const WingProject p = Wing("Ref", "built-in", cr, c.mirror, {{b, ct, sweep, 0, dihedral, nullptr, 0}});
    const std::string text = AvlFiles(p, "r.avl")[0].bytes;
    const std::vector<double> s = HeaderNumbers(text, "#Sref Cref Bref");
    const std::vector<double> r = HeaderNumbers(text, "#Xref Yref Zref");
    EXPECT_NEAR(s[0], c.sref, 1e-9);
    EXPECT_NEAR(s[1], c.cref, 1e-8);
    EXPECT_NEAR(s[2], c.bref, 1e-9);
    EXPECT_NEAR(r[0], c.xref, 1e-8);
    EXPECT_NEAR(r[1], c.yref, 1e-8);
    EXPECT_NEAR(r[2], c.zref, 1e-8);
  }
  // Two trapezoids: the area-weighted mean of each one's MAC and quarter point.
  const WingProject two =
      Wing("Two", "built-in", 200, true, {{300, 200, 0, 0, 0, nullptr, 0}, {400, 140, 40, 0, 0, nullptr, 0}});
  const double s1 = 300 * 200, s2 = 400 * 170;
  const double mac2 = 2.0 / 3 * (200 + 140 - 200 * 140 / 340.0);
  const double x2 = 40 * (800 / 6.0 * (200 + 280) / 340) / 400 + mac2 / 4;
  const std::string text = AvlFiles(two, "t.avl")[0].bytes;
  EXPECT_NEAR(HeaderNumbers(text, "#Sref Cref Bref")[1], (s1 * 200 + s2 * mac2) / (s1 + s2) / 1e3, 1e-8);
  EXPECT_NEAR(HeaderNumbers(text, "#Xref Yref Zref")[0], (s1 * 50 + s2 * x2) / (s1 + s2) / 1e3, 1e-8);
}

TEST(Exchange, AvlFileHoldsTheSurfaceSectionsAndAilerons) {
  const std::string text = AvlFiles(Wings()[3].project, "d.avl")[0].bytes;
  EXPECT_TRUE(text.starts_with("# Dihedral: an AVL geometry file written by Ribnest. Lengths in metres"))
      << text;
  for (const char* part :
       {"\nDihedral\n#Mach\n0\n#iYsym iZsym Zsym\n0 0 0\n",
        "SURFACE\nDihedral\n#Nchord Cspace Nspan Sspace\n12 1.0 20 1.0\nYDUPLICATE\n0.0\n",
        // The joint: 400 mm out, 400 tan 5° up; the tip 350 tan 12.5° above it, twisted 1° nose-down.
        "\n0 0.4 0.034995465 0.18 0\n", "\n0.04 0.75 0.112588597 0.11 -1\n",
        // Hinges 25 mm before the trailing edge of each chord.
        "aileron 1.0 0.861111111 0 0 0 -1\n", "aileron 1.0 0.772727273 0 0 0 -1\n"})
    EXPECT_NE(text.find(part), std::string::npos) << part << "\nin\n" << text;
}

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

ReadFileBytes FromDisk() {
  return [](const std::string& path, std::string& reason) -> std::optional<std::string> {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
      reason = "cannot read '" + path + "'";
      return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(file), {});
  };
}

TEST(Exchange, AHandWrittenAvlFileIsReadAsItsNumbersSay) {
  const std::string path = std::string(RIBNEST_TEST_DATA) + "/avl/glider.avl";
  const AvlWing wing = ReadAvl(ReadFile(path), path, FromDisk());
  const WingProject& p = wing.project;
  EXPECT_EQ(p.name, "Hand-made glider");
  EXPECT_TRUE(p.mirror);
  EXPECT_EQ(p.rootChordCmm, 25000);  // 250 mm by SCALE 0.001
  EXPECT_EQ(p.airfoil.source, "naca 2412");
  ASSERT_EQ(p.panels.size(), 2u);
  struct Expected {
    std::int64_t span, tip, sweep;
    double washout, dihedral;
    std::int64_t aileronCut;
    int ribs;
  };
  const Expected expected[] = {
      // Zle 26 mm over 500 mm; ANGLE and TRANSLATE move every section alike; no aileron, since AVL
      // gives a strip a control only where both its sections name it.
      {50000, 22000, 2000, 1.0, std::atan2(26, 500) * 180 / std::numbers::pi, 0, 10},
      // The hinge at 0.8 of the tip's 150 mm.
      {50000, 15000, 4000, 1.5, (std::atan2(44, 500) - std::atan2(26, 500)) * 180 / std::numbers::pi, 3000,
       10},
  };
  for (std::size_t k = 0; k < 2; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(p.panels[k].spanCmm, expected[k].span);
    EXPECT_EQ(p.panels[k].tipChordCmm, expected[k].tip);
    EXPECT_EQ(p.panels[k].sweepCmm, expected[k].sweep);
    EXPECT_NEAR(p.panels[k].washout, expected[k].washout, 1e-9);
    EXPECT_NEAR(p.panels[k].dihedral, expected[k].dihedral, 1e-6);
    EXPECT_EQ(p.panels[k].rib.aileronCutCmm, expected[k].aileronCut);
    EXPECT_EQ(p.panels[k].ribs, expected[k].ribs);
  }
  ASSERT_TRUE(p.panels[0].airfoil);
  EXPECT_EQ(p.panels[0].airfoil->path, std::string(RIBNEST_TEST_DATA) + "/avl/tip.dat");
  EXPECT_FALSE(p.panels[1].airfoil) << "the tip keeps the section before it";
  ASSERT_EQ(wing.warnings.size(), 2u);
  EXPECT_EQ(
      wing.warnings[0],
      path + ":57: SURFACE: 'Horizontal tail': only the first surface, 'Main Wing', is taken as the wing");
  EXPECT_EQ(wing.warnings[1],
            path + ":73: BODY: 'Fuse pod': a body is no part of the wing; it is passed over");
}

}  // namespace
}  // namespace ribnest
