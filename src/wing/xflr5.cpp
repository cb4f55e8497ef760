// The XFLR5 file read by pugixml; lengths in the file's unit turned into hundredths of a millimetre.
#include "wing/xflr5.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "airfoil/naca.h"
#include "base/number_format.h"
#include "rib/free_spar.h"

namespace ribnest {
namespace {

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

  pugi::xml_node Child(const pugi::xml_node& parent, const char* name) const {
    const pugi::xml_node child = parent.child(name);
    if (!child) Fail(parent, parent.name(), std::string("has no <") + name + ">");
    return child;
  }

  double Number(const pugi::xml_node& parent, const char* name) const {
    const pugi::xml_node child = Child(parent, name);
    std::string_view value = child.child_value();
    while (!value.empty() && std::isspace(static_cast<unsigned char>(value.front()))) value.remove_prefix(1);
    while (!value.empty() && std::isspace(static_cast<unsigned char>(value.back()))) value.remove_suffix(1);
    if (!value.empty() && value.front() == '+') value.remove_prefix(1);
    double number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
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

struct Section {
  pugi::xml_node node;
  std::int64_t yCmm, chordCmm, xOffsetCmm;
  double twist;
  std::string foil;
};

}  // namespace

Xflr5Wing ReadXflr5(std::string_view text, const std::string& path, const ReadFileBytes& read,
                    std::int64_t ribSpacingCmm) {
  const Reader r(text, path);
  pugi::xml_document document;
  const pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
  if (!parsed)
    throw ProjectError{path + ":" + std::to_string(r.Line(parsed.offset)) + ": " + parsed.description()};
  const pugi::xml_node root = document.child("explane");
  if (!root) throw ProjectError{path + ":1: explane: not an XFLR5 plane or wing file (no <explane>)"};

  const double unitToMetre = r.Number(r.Child(root, "Units"), "length_unit_to_meter");
  if (unitToMetre <= 0) r.Fail(root.child("Units"), "length_unit_to_meter", "must be more than 0");
  const auto cmm = [&](double length) {
    return static_cast<std::int64_t>(std::llround(length * unitToMetre * 100000));
  };

  pugi::xml_node wing;
  const pugi::xml_node plane = root.child("Plane");
  for (const pugi::xml_node& candidate : (plane ? plane : root).children("wing")) {
    if (!wing) wing = candidate;
    if (Trimmed(candidate.child_value("Type")) != "MAINWING") continue;
    wing = candidate;
    break;
  }
  if (!wing) r.Fail(plane ? plane : root, plane ? "Plane" : "explane", "holds no <wing>");

  Xflr5Wing result;
  WingProject& project = result.project;
  project.name = Trimmed(plane ? plane.child_value("Name") : wing.child_value("Name"));
  project.mirror = Trimmed(wing.child_value("Symetric")) != "false";

  std::vector<Section> sections;
  for (const pugi::xml_node& node : r.Child(wing, "Sections").children("Section")) {
    Section s{node,
              cmm(r.Number(node, "y_position")),
              cmm(r.Number(node, "Chord")),
              cmm(r.Number(node, "xOffset")),
              r.Number(node, "Twist"),
              ""};
    s.foil = Trimmed(node.child_value("Right_Side_FoilName"));
    if (s.foil.empty()) s.foil = Trimmed(node.child_value("Left_Side_FoilName"));
    if (s.chordCmm < kMinChordCmm || s.chordCmm > kMaxChordCmm)
      r.Fail(node.child("Chord"), "Chord",
             MillimetreText(s.chordCmm) + " mm is out of range; ribs take 10 to 2000 mm");
    if (!sections.empty() && s.yCmm <= sections.back().yCmm)
      r.Fail(node.child("y_position"), "y_position", "must lie further out than the section before");
    sections.push_back(std::move(s));
  }
  if (sections.size() < 2) r.Fail(wing.child("Sections"), "Sections", "needs two sections at least");

  const auto airfoil = [&](const Section& s) {
    const pugi::xml_node at = s.node.child("Right_Side_FoilName") ? s.node.child("Right_Side_FoilName")
                                                                  : s.node.child("Left_Side_FoilName");
    const std::string where = r.Where(at ? at : s.node, "Right_Side_FoilName");
    std::string reason;
    if (!s.foil.empty()) {
      const std::string file = s.foil + ".dat";
      const std::size_t slash = path.find_last_of('/');
      const std::string beside = slash == std::string::npos ? file : path.substr(0, slash + 1) + file;
      if (read(beside, reason)) return LoadWingAirfoil(file, path, read, where);
      const NacaCode code = ParseNacaCode(s.foil);
      if (code.section)
        return LoadWingAirfoil("naca " + Trimmed(s.foil.substr(s.foil.find_first_of("0123456789"))), path,
                               read, where);
    }
    result.warnings.push_back(where + ": '" + s.foil + "': no file '" + s.foil +
                              ".dat' beside it; the built-in airfoil is used");
    return LoadWingAirfoil("built-in", path, read, where);
  };

  project.rootChordCmm = sections.front().chordCmm;
  project.airfoil = airfoil(sections.front());
  for (std::size_t k = 1; k < sections.size(); ++k) {
    const Section& root = sections[k - 1];
    const Section& tip = sections[k];
    WingPanel panel;
    panel.spanCmm = tip.yCmm - root.yCmm;
    panel.ribs =
        static_cast<int>(std::max<std::int64_t>(1, (panel.spanCmm + ribSpacingCmm / 2) / ribSpacingCmm));
    panel.tipChordCmm = tip.chordCmm;
    panel.sweepCmm = tip.xOffsetCmm - root.xOffsetCmm;
    panel.washout = root.twist - tip.twist;
    if (tip.foil != root.foil) panel.airfoil = airfoil(tip);
    project.panels.push_back(std::move(panel));
  }
  return result;
}

}  // namespace ribnest
