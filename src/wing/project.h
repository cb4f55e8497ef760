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
#include "drawing/rib_additions.h"
#include "export/print_template.h"
#include "foam/foam_settings.h"
#include "rib/free_spar.h"
#include "rib/sheeting.h"
#include "sheets/sheet_layout.h"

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
  RibAdditions additions;  // round_holes, cutouts, le_stock, te_stock ("30%:8", "45%:20x12", "5x5")
  // nose_ribs: half ribs in the bay outboard of a rib, evenly spaced, from the leading-edge cut to
  // the front wall of the first spar notch, or to nose_rib_to ("30%", "62mm"; none: that notch).
  int noseRibs = 0;
  std::optional<Place> noseRibTo;
  friend bool operator==(const WingRibSettings&, const WingRibSettings&) = default;
};

struct WingPanel {
  std::int64_t spanCmm = 0;  // from its root rib to its tip rib
  double dihedral = 0;  // degrees the panel rises outward against the panel inside it (the first: the level)
  int ribs = 1;         // rib spaces: the ribs after its root rib
  // stations: where its ribs stand, mm from its root rib (0 first, its span last, ascending),
  // instead of evenly spaced ones; ribs is then their spaces. Empty for evenly spaced ribs.
  std::vector<std::int64_t> stationsCmm;
  std::int64_t tipChordCmm = 0;
  std::int64_t sweepCmm = 0;           // how far the tip's leading edge lies behind the root's
  double washout = 0;                  // degrees the tip is turned nose-down against the root
  std::optional<WingAirfoil> airfoil;  // the tip's section; none: the root's, unblended
  WingRibSettings rib;                 // the project's settings with the panel's own on top
};

// Which halves of a wing the plan shows: the right one (root on the left), the left one (its mirror
// image, root on the right) or both, the left below the right on pages of its own.
enum class PlanHalves { Right, Left, Both };

// What an export of the project writes besides each rib's SVG file, as its [output] table says.
struct WingOutputs {
  bool dxf = false, svgMm = false;  // formats: ["dxf", "svg-mm"]
  bool parts = false, insetPlanking = false, holes = false;
  std::int64_t holeWebCmm = kDefaultHoleWebCmm;
  std::int64_t kerfCmm = 0;
  bool labels = false;
  std::optional<SheetSize> sheet;             // "80x600", or none
  std::int64_t sheetGapCmm = kDefaultGapCmm;  // sheet_gap
  std::optional<Paper> templatePaper;         // template: the printed template's paper
  std::optional<Paper> plan;                  // the plan's paper
  std::optional<PlanHalves> planHalves;       // plan_halves; none: both for a mirrored wing, else right
  bool dat = false;                           // each rib's section as a .dat file
  friend bool operator==(const WingOutputs&, const WingOutputs&) = default;
};

// [[override]]: some ribs' own settings, laid over their panel's (the project's [rib], then the
// panel's [panel.rib]) in the order the file gives them. Only the keys given are set, whatever
// panel a rib is in.
struct RibOverride {
  // The ribs as written: "R3" or "L3" one rib of a half of a mirrored wing, "3" that rib of both
  // halves (of a wing without mirror, its one rib), "2..5" and "R2..R5" the ribs from one to the other.
  std::vector<std::string> ribs;
  std::vector<std::string> keys;  // the [rib] keys it gives, in the settings' table's order
  WingRibSettings rib;            // their values; every other one is left at its default
  friend bool operator==(const RibOverride&, const RibOverride&) = default;
};

struct WingProject {
  std::string name;
  WingAirfoil airfoil;  // the first root's section
  std::int64_t rootChordCmm = 0;
  bool mirror = false;  // both halves: every rib twice, L… and R…
  WingRibSettings rib;
  std::vector<WingPanel> panels;
  WingOutputs output;
  std::optional<FoamSettings> foam;    // [foam]: the hot-wire cutter its cores are cut on, when given
  std::vector<RibOverride> overrides;  // [[override]], in the file's order
};

// The halves the plan of the project shows: plan_halves as given, else both halves of a mirrored
// wing and the right half of any other.
PlanHalves PlanHalvesOf(const WingProject& project);
std::string_view PlanHalvesName(PlanHalves halves);  // "right", "left", "both"
// The halves a name gives ("right", "left", "both", as PlanHalvesName writes them), or nothing with
// why in `refusal`: "'top' names no half; give "right", "left" or "both"".
std::optional<PlanHalves> PlanHalvesNamed(std::string_view name, std::string& refusal);

// The degrees each panel rises outward against the level: its own dihedral and those of the panels
// inside it, summed, as the aerodynamic tools and the front view take them.
std::vector<double> DihedralsAgainstLevel(const WingProject& project);

// The project's limits, in one place: whatever a wing comes from (its file, an XFLR5 import, an
// edit in the designer) is held against them by CheckWing.
inline constexpr int kMaxPanels = 64;
inline constexpr int kMaxRibSpaces = 1000;      // a panel's
inline constexpr int kMaxHalfRibSpaces = 1000;  // all panels' together: the ribs of a half less its root rib
inline constexpr std::int64_t kMinSpanCmm = 100;      // 1 mm
inline constexpr std::int64_t kMaxSpanCmm = 2000000;  // 20 m
inline constexpr std::int64_t kMaxSweepCmm = 200000;  // 2 m either way
inline constexpr double kMaxWashout = 45;             // degrees, a panel's and summed over the half
inline constexpr double kMaxDihedral = 90;            // degrees, a panel's and summed against the level

// A value of the wing out of its limits: its key as the project file names it and why.
struct WingFault {
  std::string key;      // "panel[2].tip_chord"
  std::string problem;  // "2500 mm is out of range; give from 10 to 2000 mm"
};

// The first value of the wing, in the file's order, that is out of the project's limits, or none.
// Every number finite; 1 to 64 panels; a panel's ribs 1 to 1000, at least 1 mm apart, and at most
// 1000 over the half; spans, chords, sweep, washout (a panel's and summed), dihedral and every rib
// and output setting within its range.
std::optional<WingFault> CheckWing(const WingProject& project);

// What a length key of the project takes ("from 10 to 2000 mm"); name is the key's last part
// ("tip_chord"). A value out of it is refused in the quantities' words (LengthRefusal).
std::string LengthRangeText(std::string_view name);

// The section a project names: "built-in", "naca 2412" (any code the NACA generator takes, 60 points
// a surface, closed trailing edge), or an airfoil file, relative to the folder of the file that
// names it. Throws ProjectError with `where` ("wing.toml:3: airfoil") before the problem.
WingAirfoil LoadWingAirfoil(const std::string& source, const std::string& projectPath,
                            const ReadFileBytes& read, const std::string& where);

// Reads a project file's text; path names it in messages and is where its airfoil files are found
// from. Every value is checked (CheckWing); unknown keys are an error, all of them named in one
// message, a line each. Throws ProjectError.
WingProject ReadProjectToml(std::string_view text, const std::string& path, const ReadFileBytes& read);

// The project as a file to edit, placed at path: a first comment line saying that comments are not
// kept, every key with its value, defaults too, airfoil files named relative to its folder, a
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

// The keys of [rib] (which [panel.rib] and [[override]] share), in the settings' table's order.
const std::vector<std::string_view>& RibKeys();

// Why a name of an override's ribs names none of the project's: "'R40' names no rib; the ribs are
// R1…R31 and L1…L31 (1…31: both halves)", a range that runs backwards or from one half to the
// other; "" when it names ribs.
std::string RibNameRefusal(const WingProject& project, std::string_view name);
// Whether the override names rib `number` (from 1 at the first root rib) of a half: side 'L' or 'R'
// of a mirrored wing, 0 of a wing without mirror.
bool OverrideNames(const RibOverride& ribOverride, int number, char side);
// The settings of every rib of a half (side as for OverrideNames), root to tip: its panel's, with
// every override that names it laid on top in the file's order, each read by the [rib] reader.
std::vector<WingRibSettings> RibSettingsOfHalf(const WingProject& project, char side);

// An override of ribs from the values typed for its keys, as the file writes them after "key = "
// (["30%:8"], true, 1.5; a text needs no quotes: 5x5); an empty value is no key. The
// reader's refusal of the first value it refuses is put in refusal, "round_holes: ...".
RibOverride RibOverrideOfValues(const std::vector<std::string>& ribs,
                                const std::vector<std::pair<std::string, std::string>>& values,
                                std::string& refusal);
// The value of a [rib] key of settings as the file writes it after "key = ": ["30%:8"], 1.5.
std::string RibKeyValueText(const WingRibSettings& rib, std::string_view key);
// Puts an override into the project: in the place of the one whose ribs are exactly `replaced`, or
// of the one whose ribs are exactly its own, else last. One without keys is only taken out.
void PutOverride(WingProject& project, const std::vector<std::string>& replaced, RibOverride ribOverride);

// Why a panel's stations (mm from its root rib) place no ribs: not starting at 0, not ascending,
// closer than 1 mm, not ending at its span, more spaces than a panel takes; "" when they do.
std::string StationsRefusal(const std::vector<std::int64_t>& stationsCmm, std::int64_t spanCmm);
// Whether the panel's ribs stand at its stations: they are given, place its ribs and still fit
// them. A panel whose ribs or span were changed after (in the designer) has evenly spaced ribs.
bool UsesStations(const WingPanel& panel);
// The stations as the file writes them, "[0, 45, 95.5, 150]".
std::string StationsText(const std::vector<std::int64_t>& stationsCmm);

// A jig tab's place as the file writes it, "20%" or "40mm"; read back as a place (ReadPlace, up to
// the longest chord).
std::string TabPlaceText(const TabPlace& place);

// Whether a text (a name, an airfoil's file name) can stand in a project file: TOML holds only
// well-formed UTF-8, which a name read from elsewhere (an XFLR5 file) need not be.
bool ProjectFileCanHold(std::string_view text);

}  // namespace ribnest
