// The one table of the settings a user gives: each once, with its key in the project file, its
// option of ribnest-cli, its kind and range, its default and its help line. The project reader, the
// command line's option reader, the designer's fields and the test that holds --help, the saved
// project and the README's list of keys to it all read from here.
#pragma once

#include <span>
#include <string_view>

#include "base/quantity.h"

namespace ribnest {

enum class SettingKind {
  Length,      // mm by `length`
  Count,       // a whole number from least to most
  Degrees,     // from -mostDegrees to mostDegrees
  Flag,        // true or false; an option without a value
  Text,        // a name in quotes
  Number,      // a number with its unit, from its least to its most
  Airfoil,     // "built-in", "naca 2412" or a .dat file
  SparSize,    // an item of a spar list: "3x3", "4x4", "5x5" (and "2x5" for spar 4)
  Spars,       // free spars, "30%:6x3:lower"; the option once per spar
  Places,      // places along the chord, "20%", "42.5mm"
  SheetEnd,    // "1/3", a share or a distance
  Sheet,       // a size whose sides are by `length`, or "none"
  Paper,       // a paper, or "none"
  Formats,     // the files beside each SVG, ["dxf", "svg-mm"]
  Stations,    // lengths by `length`, a list; written only when given, instead of ribs
  PlanHalves,  // "right", "left" or "both"; by default both of a mirrored wing, else the right
  RoundHoles,  // round holes, "30%:8", "60%:4@30%"; the option once per hole
  Cutouts,     // cut-outs, "45%:20x12@40%:r2"; the option once per cut-out
  EdgeStock,   // a strip, "5x5" (or "5"), "" for none
  Place,       // a place along the chord, "30%" or "62mm", "" for none
  RibNames,    // the ribs of an override, ["R3", "3", "2..5"]; written only where overrides are
  BoxText,     // on the command line: the text of the form's box, read by the form's own rule
};

struct Setting {
  std::string_view key;     // in the project file: "rib.le_cut" (also each [panel.rib]'s), "" for none
  std::string_view option;  // of ribnest-cli: "--le-cut", "" for none
  SettingKind kind;
  LengthRule length{};           // of a Length, or of the sides of a Sheet
  int least = 0, most = 0;       // of a Count
  double mostDegrees = 0;        // of Degrees
  std::string_view defaultText;  // as the project file writes it; "" where there is none
  std::string_view help;         // what it sets, in a line
  // The option's value is read by the form's own rule (a box's text, a list's item), not by `kind`.
  bool optionByForm = false;
};

std::span<const Setting> Settings();

// The setting of a project key ("rib.le_cut", "panel.span", "output.kerf"), or of an option; nullptr
// when none has it.
const Setting* SettingOfKey(std::string_view key);
const Setting* SettingOfOption(std::string_view option);

// The setting of a key's last part within a table, "le_cut" in "rib." (which [panel.rib] shares).
const Setting& SettingIn(std::string_view table, std::string_view name);

}  // namespace ribnest
