// A whole wing as its project file describes it: the root's section and chord, the panels from the
// root outward, each with its tip's chord, sweep, washout and section, and the settings of its ribs.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/parts.h"
#include "rib/free_spar.h"
#include "rib/sheeting.h"

namespace ribnest {

// A project that cannot be used: "wing.toml:12: panel[2].tip_chord: ..." (file, line, key, problem).
struct ProjectError {
  std::string message;
};

// The bytes of a file the project names (an airfoil beside it), or nothing with why, naming the file.
using ReadFileBytes = std::function<std::optional<std::string>(const std::string& path, std::string& reason)>;

// A section as the project names it, and the coordinate text it gives.
struct WingAirfoil {
  std::string source;  // as written: "clarky.dat", "naca 2412", "built-in"
  std::string path;    // for a file: where it was read, the project's folder before a relative name
  std::string text;    // the coordinate text, as the coordinate box would hold it
  friend bool operator==(const WingAirfoil& a, const WingAirfoil& b) { return a.text == b.text; }
};

// Where along the chord a jig tab stands: a share of the chord (at / 100 %) or a distance from the
// nose (at / 100 mm), as "20%" or "42.5mm".
struct TabPlace {
  bool share = true;
  std::int64_t at = 0;
  friend bool operator==(const TabPlace&, const TabPlace&) = default;
  std::int64_t CentreCmm(std::int64_t chordCmm) const { return share ? (chordCmm * at + 5000) / 10000 : at; }
};

// The settings of a rib, named in the file as the command line's options.
struct WingRibSettings {
  std::int64_t leCutCmm = 500;           // le_cut
  std::int64_t aileronCutCmm = 2000;     // aileron_cut
  std::array<std::string, 4> sparSizes;  // spar1 to spar4 as the lists name them ("3×3"), "" for none
  std::vector<FreeSpar> spars;           // spars: free spars, written "25%:6x3:lower"
  int aileronPlanking = 0;               // aileron_planking, 0 for none
  bool frontUpper = false, rear = false, frontLower = false;
  Sheeting sheeting;                           // sheeting (mm), sheeting_to ("1/3", "28%", "62mm")
  std::int64_t ribThicknessCmm = 150;          // rib_thickness: the rib's width on the plan
  std::int64_t minWebCmm = kDefaultMinWebCmm;  // min_web: less wood under a notch is warned about
  bool tabs = false;                           // tabs: jig tabs down to the building board
  std::vector<TabPlace> tabAt{{true, 2000}, {true, 8000}};  // tab_at
  std::int64_t tabWidthCmm = 600;                           // tab_width
  std::int64_t boardClearanceCmm = 300;  // board_clearance: the least a rib stands above the board
  friend bool operator==(const WingRibSettings&, const WingRibSettings&) = default;
};

struct WingPanel {
  std::int64_t spanCmm = 0;  // from its root rib to its tip rib
  double dihedral = 0;       // degrees the panel rises outward; kept for the plan and jig to come
  int ribs = 1;              // rib spaces: the ribs after its root rib
  std::int64_t tipChordCmm = 0;
  std::int64_t sweepCmm = 0;           // how far the tip's leading edge lies behind the root's
  double washout = 0;                  // degrees the tip is turned nose-down against the root
  std::optional<WingAirfoil> airfoil;  // the tip's section; none: the root's, unblended
  WingRibSettings rib;                 // the project's settings with the panel's own on top
};

struct WingProject {
  std::string name;
  WingAirfoil airfoil;  // the first root's section
  std::int64_t rootChordCmm = 0;
  bool mirror = false;  // both halves: every rib twice, L… and R…
  WingRibSettings rib;
  std::vector<WingPanel> panels;
};

// The section a project names: "built-in", "naca 2412" (any code the NACA generator takes, 60 points
// a surface, closed trailing edge), or an airfoil file, relative to the folder of the file that
// names it. Throws ProjectError with `where` ("wing.toml:3: airfoil") before the problem.
WingAirfoil LoadWingAirfoil(const std::string& source, const std::string& projectPath,
                            const ReadFileBytes& read, const std::string& where);

// Reads a project file's text; path names it in messages and is where its airfoil files are found
// from. Every value is checked; an unknown key is an error. Throws ProjectError.
WingProject ReadProjectToml(std::string_view text, const std::string& path, const ReadFileBytes& read);

// The project as a file to edit, placed at path: airfoil files named relative to its folder, a
// panel's rib settings only where they differ from the project's.
std::string ProjectToml(const WingProject& project, const std::string& path);

// How a project file at savePath names the section: a file beside or below it relative to its
// folder, one elsewhere by its full path, any other as written ("naca 2412", "built-in").
std::string AirfoilSource(const WingAirfoil& airfoil, const std::string& savePath);

// Why the project as it stands could not be read back from its file: the reader's message for the
// first value it refuses, as "panel[2].tip_chord: 2500 mm is out of range; give from 10 to 2000 mm",
// or "" when every value is one the file takes. Airfoils are not read again: they were checked
// when they were loaded.
std::string ProjectProblem(const WingProject& project);

// Gives the project new rib settings: a panel keeps a setting of its own where it differs from the
// project's before, and takes the new one where it had the project's.
void SetProjectRibSettings(WingProject& project, const WingRibSettings& rib);

// A jig tab's place as the file writes it, "20%" or "40mm", and read back; nothing for a text that
// names no place.
std::string TabPlaceText(const TabPlace& place);
std::optional<TabPlace> ParseTabPlace(std::string_view text);

// Lengths in a project are millimetres with at most two decimals: hundredths, or nothing.
std::optional<std::int64_t> MillimetresToCmm(double mm);

}  // namespace ribnest
