// The XFLR5 file read by pugixml; lengths in the file's unit turned into hundredths of a millimetre.
#include "wing/xflr5.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>

#include "airfoil/naca.h"
#include "base/number_format.h"
#include "rib/free_spar.h"

namespace ribnest {
namespace {

// Wraps the file's text and path so that each value is read strictly and each failure names its
// place as path:line: element: problem. ReadXflr5 makes one Reader and passes its elements through
// it. The text is held as a view, so the caller's buffer must outlive the Reader.
class Reader {
 public:
  Reader(std::string_view text, std::string path) : text_(text), path_(std::move(path)) {}

  int Line(std::ptrdiff_t offset) const {
    if (offset < 0) return 1;
    const std::size_t end = std::min(static_cast<std::size_t>(offset), text_.size());
    return 1 + static_cast<int>(
                   std::count(text_.begin(), text_.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
  }
  std::string Where(const pugi::xml_node& node, const std::string& name) const {
    return path_ + ":" + std::to_string(Line(node.offset_debug())) + ": " + name;
  }
  [[noreturn]] void Fail(const pugi::xml_node& node, const std::string& name,
                         const std::string& problem) const {
    throw ProjectError{Where(node, name) + ": " + problem};
  }

  // A missing child has no position of its own, so the error is placed at the parent's line.
  pugi::xml_node Child(const pugi::xml_node& parent, const char* name) const {
    const pugi::xml_node child = parent.child(name);
    if (!child) Fail(parent, parent.name(), std::string("has no <") + name + ">");
    return child;
  }

  // from_chars does not depend on the locale, but it takes neither leading spaces nor a plus sign,
  // so both are stripped first.
  double Number(const pugi::xml_node& parent, const char* name) const {
    const pugi::xml_node child = Child(parent, name);
    std::string_view value = child.child_value();
    while (!value.empty() && std::isspace(static_cast<unsigned char>(value.front()))) value.remove_prefix(1);
    while (!value.empty() && std::isspace(static_cast<unsigned char>(value.back()))) value.remove_suffix(1);
    if (!value.empty() && value.front() == '+') value.remove_prefix(1);
    double number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    // The whole text must be used up, so "12 mm" is refused rather than read as 12. Empty text
    // fails too, as do "inf" and "nan", which from_chars itself accepts.
    if (error != std::errc() || end != value.data() + value.size() || !std::isfinite(number))
      Fail(child, name, "'" + std::string(child.child_value()) + "' is not a number");
    return number;
  }

  const std::string& Path() const { return path_; }

 private:
  std::string_view text_;
  std::string path_;
};

std::string Trimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return std::string(text);
}

// One wing section with its lengths already in hundredths of a millimetre. node is a handle into
// the XML document, kept so that later errors can still point at the element; it is valid only
// while that document lives.
struct Section {
  pugi::xml_node node;
  std::int64_t yCmm, chordCmm, xOffsetCmm;
  double twist, dihedral;
  std::string foil;
};

// The XML element a key of the project was made from.
pugi::xml_node ElementOf(const std::string& key, const std::vector<Section>& sections,
                         const pugi::xml_node& wing) {
  if (key == "root_chord") return sections.front().node.child("Chord");
  if (!key.starts_with("panel[")) return wing.child("Sections");
  // Panel k lies between sections[k - 1] and sections[k]. For "panel[2].sweep", stoul reads 2 and
  // stops at the bracket, and the name is what follows "].", so the element is the xOffset of
  // sections[2].
  const std::size_t k = static_cast<std::size_t>(std::stoul(key.substr(6)));
  const std::string name = key.substr(key.find("].") + 2);
  const Section& tip = sections[std::min(k, sections.size() - 1)];
  // The rib count is worked out from the span, so both keys lead to the y_position that set it.
  if (name == "span" || name == "ribs") return tip.node.child("y_position");
  if (name == "tip_chord") return tip.node.child("Chord");
  if (name == "sweep") return tip.node.child("xOffset");
  if (name == "washout") return tip.node.child("Twist");
  // Unlike the other values, a panel's dihedral is stored at the section where the panel begins,
  // hence the inner one.
  if (name == "dihedral") return sections[k - 1].node.child("Dihedral");
  return tip.node;
}

}  // namespace

// Parses the XML, picks one wing, collects its sections, then turns each neighbouring pair into a
// panel with differences in place of absolute positions. CheckWing judges the finished project,
// and ElementOf leads its fault back to a line of the file. Failures leave as ProjectError, or as
// MissingFoilsError when foils cannot be found.
Xflr5Wing ReadXflr5(std::string_view text, const std::string& path, const ReadFileBytes& read,
                    const Xflr5Options& options) {
  const Reader r(text, path);
  pugi::xml_document document;
  const pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
  if (!parsed)
    throw ProjectError{path + ":" + std::to_string(r.Line(parsed.offset)) + ": " + parsed.description()};
  const pugi::xml_node root = document.child("explane");
  if (!root) throw ProjectError{path + ":1: explane: not an XFLR5 plane or wing file (no <explane>)"};

  const double unitToMetre = r.Number(r.Child(root, "Units"), "length_unit_to_meter");
  if (unitToMetre <= 0) r.Fail(root.child("Units"), "length_unit_to_meter", "must be more than 0");
  // Lengths beyond any wing are refused here, before arithmetic on them could overflow; those within
  // reach are held to the project's limits once the wing is made.
  const auto cmm = [&](const pugi::xml_node& section, const char* name) {
    // A metre is 100000 hundredths of a millimetre: with a unit of 0.001, a chord of 250 gives 250
    // * 0.001 * 100000 = 25000, which is 250 mm.
    const double length = r.Number(section, name) * unitToMetre * 100000;
    if (!std::isfinite(length) || std::fabs(length) > 1e14)
      r.Fail(section.child(name), name,
             "'" + Trimmed(section.child_value(name)) + "' is out of range; a panel spans " +
                 LengthRangeText("span") + " and a chord is " + LengthRangeText("tip_chord"));
    return static_cast<std::int64_t>(std::llround(length));
  };

  pugi::xml_node wing;
  const pugi::xml_node plane = root.child("Plane");
  for (const pugi::xml_node& candidate : (plane ? plane : root).children("wing")) {
    // The first wing is kept as a fallback; the first one typed MAINWING replaces it and ends the
    // search.
    if (!wing) wing = candidate;
    if (Trimmed(candidate.child_value("Type")) != "MAINWING") continue;
    wing = candidate;
    break;
  }
  if (!wing) r.Fail(plane ? plane : root, plane ? "Plane" : "explane", "holds no <wing>");

  Xflr5Wing result;
  WingProject& project = result.project;
  project.name = Trimmed(plane ? plane.child_value("Name") : wing.child_value("Name"));
  // Whatever is read must be written again: the project file holds only well-formed UTF-8.
  if (!ProjectFileCanHold(project.name))
    r.Fail((plane ? plane : wing).child("Name"), "Name", "is not well-formed UTF-8");
  // Only the exact text "false" turns mirroring off; a missing element reads as empty and leaves
  // the wing mirrored.
  project.mirror = Trimmed(wing.child_value("Symetric")) != "false";
  // Must be set before the panels are made, since each takes a copy of project.rib.
  project.rib.aileronCutCmm = options.aileronCutCmm;

  std::vector<Section> sections;
  const pugi::xml_node sectionsNode = r.Child(wing, "Sections");
  for (const pugi::xml_node& node : sectionsNode.children("Section")) {
    // Tested before adding: n panels need n + 1 sections, so kMaxPanels + 1 may be held and the
    // next is refused.
    if (sections.size() > static_cast<std::size_t>(kMaxPanels))
      r.Fail(sectionsNode, "Sections",
             "holds more than " + std::to_string(kMaxPanels + 1) + " sections; a wing takes 1 to " +
                 std::to_string(kMaxPanels) + " panels");
    Section s{
        node, cmm(node, "y_position"), cmm(node, "Chord"), cmm(node, "xOffset"), r.Number(node, "Twist"), 0,
        ""};
    if (node.child("Dihedral")) s.dihedral = r.Number(node, "Dihedral");
    s.foil = Trimmed(node.child_value("Right_Side_FoilName"));
    if (s.foil.empty()) s.foil = Trimmed(node.child_value("Left_Side_FoilName"));
    if (!ProjectFileCanHold(s.foil))
      r.Fail(node.child("Right_Side_FoilName") ? node.child("Right_Side_FoilName")
                                               : node.child("Left_Side_FoilName"),
             "Right_Side_FoilName", "is not well-formed UTF-8");
    // Strictly increasing positions keep every panel's span above zero; two sections at the same
    // place are refused.
    if (!sections.empty() && s.yCmm <= sections.back().yCmm)
      r.Fail(node.child("y_position"), "y_position", "must lie further out than the section before");
    sections.push_back(std::move(s));
  }
  if (sections.size() < 2) r.Fail(sectionsNode, "Sections", "needs two sections at least");

  // Every foil is looked for before any is refused, so that the message names all that are missing.
  std::vector<std::string> missing;
  // Tries the folder of the XFLR5 file, then the foils folder, then a NACA code. A foil found
  // nowhere is noted in missing and an empty airfoil returned, so the caller can go on to the next
  // section.
  const auto airfoil = [&](const Section& s) -> WingAirfoil {
    const pugi::xml_node at = s.node.child("Right_Side_FoilName") ? s.node.child("Right_Side_FoilName")
                                                                  : s.node.child("Left_Side_FoilName");
    const std::string where = r.Where(at ? at : s.node, "Right_Side_FoilName");
    const std::string file = s.foil + ".dat";
    const std::size_t slash = path.find_last_of('/');
    std::vector<std::string> places{slash == std::string::npos ? file : path.substr(0, slash + 1) + file};
    if (!options.foilsFolder.empty())
      places.push_back(options.foilsFolder + (options.foilsFolder.ends_with('/') ? "" : "/") + file);
    std::string reason;
    if (!s.foil.empty()) {
      // The project names a file beside it by its name, one elsewhere by its whole path.
      if (read(places[0], reason)) return LoadWingAirfoil(file, path, read, where);
      if (places.size() > 1 && read(places[1], reason))
        return LoadWingAirfoil(std::filesystem::absolute(places[1]).lexically_normal().string(), path, read,
                               where);
      // The name is cut from its first digit, so "NACA 2412" is loaded as "naca 2412".
      if (ParseNacaCode(s.foil).section)
        return LoadWingAirfoil("naca " + Trimmed(s.foil.substr(s.foil.find_first_of("0123456789"))), path,
                               read, where);
    }
    std::string looked;
    for (const std::string& place : places) looked += (looked.empty() ? "'" : " or '") + place + "'";
    missing.push_back(where + ": '" + s.foil + "' is not found as " + looked + " and is no NACA name");
    return WingAirfoil{};
  };

  project.rootChordCmm = sections.front().chordCmm;
  project.airfoil = airfoil(sections.front());
  for (std::size_t k = 1; k < sections.size(); ++k) {
    const Section& inner = sections[k - 1];
    const Section& tip = sections[k];
    WingPanel panel;
    panel.spanCmm = tip.yCmm - inner.yCmm;
    // Rounds to the nearest whole number of spaces, at least one. With a spacing of 6000, a span
    // of 40000 gives 43000 / 6000 = 7, and a span of 2000 gives 0, raised to 1.
    const std::int64_t spaces =
        std::max<std::int64_t>(1, (panel.spanCmm + options.ribSpacingCmm / 2) / options.ribSpacingCmm);
    // The cap makes the cast to int fit, yet stays one above kMaxRibSpaces so that too many spaces
    // are not mistaken for the permitted number.
    panel.ribs = static_cast<int>(std::min<std::int64_t>(spaces, kMaxRibSpaces + 1));
    panel.tipChordCmm = tip.chordCmm;
    panel.sweepCmm = tip.xOffsetCmm - inner.xOffsetCmm;
    // Positive when the twist falls towards the tip: 0 at the inner section and -2 at the tip give
    // 2.
    panel.washout = inner.twist - tip.twist;
    // A section's dihedral is that of the panel outboard of it, against the level; the project's
    // is against the panel inside it.
    panel.dihedral = inner.dihedral - (k >= 2 ? sections[k - 2].dihedral : 0);
    // Left unset while the foil name stays the same, which also keeps one missing foil from being
    // listed again for each panel that continues it.
    if (tip.foil != inner.foil) panel.airfoil = airfoil(tip);
    panel.rib = project.rib;
    project.panels.push_back(std::move(panel));
  }
  // Thrown before CheckWing, because the project still holds empty airfoils in place of the
  // missing ones.
  if (!missing.empty()) {
    std::string message = path + ": " + std::to_string(missing.size()) +
                          (missing.size() == 1 ? " foil is" : " foils are") + " missing:";
    for (const std::string& line : missing) message += "\n" + line;
    throw MissingFoilsError{{message}};
  }
  if (const std::optional<WingFault> fault = CheckWing(project)) {
    const pugi::xml_node element = ElementOf(fault->key, sections, wing);
    std::string problem = fault->problem;
    // The file holds no rib count, so the message adds the spacing option it was worked out from.
    if (fault->key.ends_with(".ribs"))
      problem += "; the ribs stand every " + MillimetreText(options.ribSpacingCmm) + " mm (--rib-spacing)";
    r.Fail(element ? element : wing,
           std::string(element ? element.name() : wing.name()) + " (" + fault->key + ")", problem);
  }
  return result;
}

}  // namespace ribnest
