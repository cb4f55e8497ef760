// The settings' table: every setting of a rib, a panel, a wing and its outputs once.
#include "wing/settings_table.h"

#include "airfoil/naca.h"
#include "base/check.h"
#include "drawing/parts.h"
#include "export/output_formats.h"
#include "export/wood_left.h"
#include "foam/foam_settings.h"
#include "rib/free_spar.h"
#include "rib/sheeting.h"
#include "sheets/sheet_layout.h"
#include "wing/project.h"
#include "wing/xflr5.h"

namespace ribnest {
namespace {

using K = SettingKind;

// Bounds shared by the leading-edge and aileron cuts, in hundredths of a millimetre like the
// table's other length limits. The upper one is a constant, not the chord of the rib at hand, so a
// cut inside this range can still exceed a short rib's chord.
constexpr LengthRule kCutRule{0, kMaxChordCmm};

// Limits and default use different units: the rule counts hundredths, the text is in mm as the
// project file writes it. The rib thickness has the rule {10, 2000}, so 0.1 to 20 mm, beside the
// default "1.5". Nothing here compares the two, so a change to either needs a look at the other.
constexpr Setting Length(std::string_view key, std::string_view option, LengthRule rule,
                         std::string_view defaultText, std::string_view help) {
  // The values go in by position, in the order of Setting's members, so a member added or moved
  // there means changing each of these helpers and the rows written in plain braces. optionByForm
  // comes last and is left out, which keeps it false.
  return {key, option, K::Length, rule, 0, 0, 0, defaultText, help};
}
// For kinds that take no range from the table. Their zeros are no limits: foam.feed has a most of
// 0 and yet the default 250. A kind that does need a length rule, such as Sheet or Stations, would
// lose it here, so those rows are written out in braces.
constexpr Setting Of(std::string_view key, std::string_view option, SettingKind kind,
                     std::string_view defaultText, std::string_view help) {
  return {key, option, kind, {}, 0, 0, 0, defaultText, help};
}
// Both ends belong to the range: aileron planking runs from 0, which means none, to 4.
constexpr Setting Count(std::string_view key, std::string_view option, int least, int most,
                        std::string_view defaultText, std::string_view help) {
  // The length rule stays empty because a count has no unit; its limits go into the two int
  // members instead.
  return {key, option, K::Count, {}, least, most, 0, defaultText, help};
}
// One bound serves both directions, since the range runs from -most to most, and so the default of
// 0 always lies inside it. The option is left empty: these angles can be set in the project file
// but have no option of their own.
constexpr Setting Angle(std::string_view key, double most, std::string_view help) {
  return {key, "", K::Degrees, {}, 0, 0, most, "0", help};
}
// Wraps another helper's result, taking it by value and returning the changed copy, so it can be
// used inside the constexpr table. Kind and rule are kept for the key: rib.le_cut is still a
// Length with kCutRule, while the value of --le-cut is read by the form's rule.
constexpr Setting ByForm(Setting setting) {
  setting.optionByForm = true;
  return setting;
}

// clang-format off
constexpr Setting kSettings[] = {
    // The wing.
    Of("name", "", K::Text, "", "the wing's name"),
    Of("airfoil", "", K::Airfoil, "", "the first root's section: a .dat file, \"naca 2412\" or \"built-in\""),
    Length("root_chord", "--root", kChordRule, "", "the root chord"),
    Of("mirror", "", K::Flag, "false", "both halves: every rib twice, L1... and R1..."),
    // A panel.
    Length("panel.span", "", {kMinSpanCmm, kMaxSpanCmm}, "", "from the panel's root rib to its tip rib"),
    Count("panel.ribs", "", 1, kMaxRibSpaces, "", "rib spaces: the ribs after the panel's root rib"),
    {"panel.stations", "", K::Stations, {0, kMaxSpanCmm}, 0, 0, 0, "", "where the ribs stand, mm from the panel's root rib, instead of ribs"},
    ByForm(Of("", "--count", K::BoxText, "", "the ribs of a single rib's panel after its root rib")),
    Length("panel.tip_chord", "--tip", kChordRule, "", "the tip chord"),
    Length("panel.sweep", "", {-kMaxSweepCmm, kMaxSweepCmm}, "0", "how far the tip's leading edge lies behind the root's"),
    Angle("panel.washout", kMaxWashout, "degrees the tip is turned nose-down against the root"),
    Angle("panel.dihedral", kMaxDihedral, "degrees the panel rises outward"),
    Of("panel.airfoil", "", K::Airfoil, "", "the tip's section; none: the root's"),
    // A rib.
    ByForm(Length("rib.le_cut", "--le-cut", kCutRule, "5", "the leading-edge cut")),
    ByForm(Length("rib.aileron_cut", "--aileron-cut", kCutRule, "20", "the aileron cut line before the trailing edge")),
    ByForm(Of("rib.spar1", "--spar1", K::SparSize, "\"\"", "a listed spar: 3x3, 4x4 or 5x5")),
    ByForm(Of("rib.spar2", "--spar2", K::SparSize, "\"\"", "a listed spar: 3x3, 4x4 or 5x5")),
    ByForm(Of("rib.spar3", "--spar3", K::SparSize, "\"\"", "a listed spar: 3x3, 4x4 or 5x5")),
    ByForm(Of("rib.spar4", "--spar4", K::SparSize, "\"\"", "a listed spar: 3x3, 4x4, 5x5 or 2x5")),
    Of("rib.spars", "--spar", K::Spars, "[]", "free spars AT:WxD[:lower], up to 8"),
    ByForm(Count("rib.aileron_planking", "--aileron-planking", 0, 4, "0", "the aileron planking, 1 to 4; 0 none")),
    Of("rib.front_upper", "--front-upper", K::Flag, "false", "sheet planking on the upper skin at the front"),
    Of("rib.rear", "--rear", K::Flag, "false", "sheet planking at the rear"),
    Of("rib.front_lower", "--front-lower", K::Flag, "false", "sheet planking on the lower skin at the front"),
    Length("rib.sheeting", "--sheeting", kSheetingRule, "1", "the sheets' thickness"),
    Of("rib.sheeting_to", "--sheeting-to", K::SheetEnd, "\"1/3\"", "where the front sheets end"),
    Length("rib.min_web", "--min-web", kMinWebRule, "1.5", "less wood under a notch is warned about"),
    Length("rib.rib_thickness", "", {10, 2000}, "1.5", "the rib's width on the plan"),
    Of("rib.tabs", "", K::Flag, "false", "jig tabs down to the building board"),
    Of("rib.tab_at", "", K::Places, "[\"20%\", \"80%\"]", "the jig tabs' places along the chord"),
    Length("rib.tab_width", "", {100, 5000}, "6", "a jig tab's width"),
    Length("rib.board_clearance", "", {0, 5000}, "3", "the least a rib stands above the board"),
    Of("rib.round_holes", "--round-hole", K::RoundHoles, "[]", "round holes AT:D[@H]: tube spars, servo leads, pushrods"),
    Of("rib.cutouts", "--cutout", K::Cutouts, "[]", "cut-outs AT:WxH[@H][:rR]: servo bays, gear blocks"),
    Of("rib.le_stock", "--le-stock", K::EdgeStock, "\"\"", "a notch for a leading-edge strip W x H at the cut"),
    Of("rib.te_stock", "--te-stock", K::EdgeStock, "\"\"", "the rib ends W before the trailing edge, slotted H high"),
    Count("rib.nose_ribs", "", 0, 3, "0", "half ribs in each bay, from the leading-edge cut to the first spar notch"),
    Of("rib.nose_rib_to", "", K::Place, "\"\"", "where the nose ribs end instead: a share or mm from the nose"),
    // Some ribs' own settings: any key of a rib, in an [[override]] that names them.
    Of("override.ribs", "", K::RibNames, "", "the ribs an [[override]] gives any rib key of their own: \"R3\", \"3\" (both halves), \"2..5\""),
    // What an export writes.
    Of("output.formats", "", K::Formats, "[]", "the files beside each SVG: \"dxf\", \"svg-mm\""),
    Of("", "--dxf", K::Flag, "", "BASE.dxf beside each SVG"),
    Of("", "--svg-mm", K::Flag, "", "BASE.mm.svg beside each SVG"),
    Length("", "--stroke", kStrokeRule, "0.1", "the stroke width of the --svg-mm and sheet files"),
    Of("output.parts", "--parts", K::Flag, "false", "the ribs as parts ready to cut"),
    Of("output.inset_planking", "--inset-planking", K::Flag, "false", "the edge under the planking follows it"),
    Of("output.holes", "--holes", K::Flag, "false", "lightening holes in the bays"),
    Length("output.hole_web", "--hole-web", kHoleWebRule, "3", "the wood round a hole"),
    Length("output.kerf", "--kerf", kKerfRule, "0", "the width the laser burns away"),
    Of("output.labels", "--labels", K::Flag, "false", "each rib's number in its files"),
    {"output.sheet", "--sheet", K::Sheet, kSheetSideRule, 0, 0, 0, "\"none\"", "stock sheets to nest the ribs on, AxB mm"},
    Length("output.sheet_gap", "--gap", kGapRule, "2", "the least distance between ribs on a sheet"),
    Of("output.template", "--pdf", K::Paper, "\"none\"", "the printed template's paper"),
    Of("output.plan", "--plan", K::Paper, "\"none\"", "the plan's paper"),
    Of("output.plan_halves", "--plan-halves", K::PlanHalves, "", "the halves the plan shows: right, left or both"),
    Of("output.dat", "--dat-out", K::Flag, "false", "each rib's section as a .dat file"),
    // The hot-wire cutter of the foam cores ([foam]); its two lengths that place the block have no
    // default, since every cutter differs.
    Length("foam.towers", "", {kMinTowersCmm, kMaxTowersCmm}, "", "the distance between the wire's clamping points"),
    Length("foam.root_at", "", {0, kMaxRootAtCmm}, "", "from the left tower to the root face"),
    Of("foam.axes", "", K::Text, "\"XYUV\"", "the axes' letters: left across, left up, right across, right up"),
    Of("foam.feed", "", K::Number, "250", "the wire's feed, mm/min"),
    Of("foam.feed_mode", "", K::Text, "\"units\"", "\"units\" (G94) or \"inverse-time\" (G93)"),
    Length("foam.kerf", "", {0, kMaxFoamKerfCmm}, "1", "the width the wire melts at the feed"),
    Count("foam.points", "", kMinFoamPoints, kMaxFoamPoints, "150", "points on each surface of a face"),
    Length("foam.lead_in", "", {kMinLeadInCmm, kMaxLeadInCmm}, "15", "the entry and exit behind the trailing edge"),
    Of("foam.travel", "", K::Text, "\"900x300\"", "each tower's horizontal and vertical travel, mm"),
    Of("foam.wire_on", "", K::Text, "\"M3\"", "the line that turns the wire on"),
    Of("foam.wire_off", "", K::Text, "\"M5\"", "the line that turns it off"),
    Of("", "--gcode", K::Flag, "", "BASE-core-N.gcode: each panel's foam core for a four-axis hot wire"),
    Of("", "--foam-templates", K::Flag, "", "each core's root and tip templates, 1:1"),
    // Of an import, and of the NACA generator.
    Length("", "--rib-spacing", kRibSpacingRule, "50", "the distance between an imported wing's ribs"),
    Count("", "--naca-points", kNacaMinPoints, kNacaMaxPoints, "60", "points per surface of a NACA section"),
    Of("", "--naca-open-te", K::Flag, "", "the NACA section with an open trailing edge"),
};
// clang-format on

}  // namespace

// The span views the static array, so it and the entries' texts stay valid for the whole run.
// Entries come in the table's order and include those without a key (--dxf) or without an option
// (panel.span), which a caller walking the list has to expect.
std::span<const Setting> Settings() { return kSettings; }

// Compares the whole key exactly and returns the first match, so a second row with the same key
// would never be found.
const Setting* SettingOfKey(std::string_view key) {
  // Without the test for an empty key, asking for "" would return the row of --count, the first
  // that has no key.
  for (const Setting& setting : kSettings)
    if (!setting.key.empty() && setting.key == key) return &setting;
  // A key under [panel.rib] ends here too if it is passed in full: the table holds "rib.le_cut",
  // not "panel.rib.le_cut".
  return nullptr;
}

// The dashes are part of the match: "--kerf" finds output.kerf, "kerf" finds nothing, and neither
// does an option with its value still attached.
const Setting* SettingOfOption(std::string_view option) {
  // Here the empty test keeps "" from returning the wing's name, the first row without an option.
  for (const Setting& setting : kSettings)
    if (!setting.option.empty() && setting.option == option) return &setting;
  return nullptr;
}

// The table part must carry its dot: "rib." and "le_cut" make "rib.le_cut". The pair has to exist,
// as there is no null result to test for; a name that may be unknown belongs in SettingOfKey.
const Setting& SettingIn(std::string_view table, std::string_view name) {
  // Matching both ends avoids building a joined string. The sizes must agree as well, 4 + 6 = 10
  // for "rib.le_cut"; otherwise "rib." with "holes" would accept "rib.round_holes".
  for (const Setting& setting : kSettings)
    if (setting.key.size() == table.size() + name.size() && setting.key.starts_with(table) &&
        setting.key.ends_with(name))
      return setting;
  // Reached only when no key matched, which is a mistake in the calling code rather than in the
  // user's input.
  RIBNEST_CHECK(false);
  // A reference has to be bound to something on this path too; the first row is no answer to what
  // was asked.
  return kSettings[0];
}

}  // namespace ribnest
