// The XFLR5 wing file written by pugixml from the panel ends.
#include "wing/xflr5_export.h"

#include <pugixml.hpp>

#include <sstream>

#include "wing/exchange.h"

namespace ribnest {
namespace {

// Builds, in memory, the XFLR5 wing file of a project followed by the airfoil files it names; the
// caller gets bytes and does the writing. The panel ends, the dihedrals and the section files are
// derived first, then one Section element is written for each end, with index k meaning the same
// end in each list. AnyNaca goes to SectionFilesOf as its test, and an end whose file name comes
// back empty is named by its NACA code instead.
bool AnyNaca(const WingAirfoil& airfoil) { return !NacaCodeOf(airfoil).empty(); }

void Add(pugi::xml_node parent, const char* name, const std::string& value) {
  parent.append_child(name).text().set(value.c_str());
}

// The foil's name as XFLR5 shows it, and as the import finds its file: NAME.dat beside the wing file.
std::string FoilName(const std::string& file) {
  // The import adds ".dat" itself, so "clark.dat" is written as "clark". The test is
  // case-sensitive: "clark.DAT" keeps its ending.
  return file.ends_with(".dat") ? file.substr(0, file.size() - 4) : file;
}

}  // namespace

std::vector<FileBytes> Xflr5Files(const WingProject& project, const std::string& path) {
  const std::vector<PanelEnd> ends = PanelEnds(project);
  const std::vector<double> levels = DihedralsAgainstLevel(project);
  SectionFiles sections = SectionFilesOf(ends, path, AnyNaca);

  pugi::xml_document document;
  pugi::xml_node declaration = document.append_child(pugi::node_declaration);
  declaration.append_attribute("version") = "1.0";
  declaration.append_attribute("encoding") = "UTF-8";
  document.append_child(pugi::node_doctype).set_value("explane");
  pugi::xml_node root = document.append_child("explane");
  root.append_attribute("version") = "1.0";
  pugi::xml_node units = root.append_child("Units");
  Add(units, "length_unit_to_meter", "1");
  Add(units, "mass_unit_to_kg", "1");
  pugi::xml_node wing = root.append_child("wing");
  Add(wing, "Name", project.name);
  Add(wing, "Type", "MAINWING");
  Add(wing, "Position", "0,0,0");
  Add(wing, "Tilt_angle", "0");
  Add(wing, "Symetric", project.mirror ? "true" : "false");
  Add(wing, "isFin", "false");
  pugi::xml_node list = wing.append_child("Sections");
  // Two panels have three ends but two dihedrals, so the last end finds no entry in levels and is
  // written with 0.
  for (std::size_t k = 0; k < ends.size(); ++k) {
    const PanelEnd& end = ends[k];
    pugi::xml_node section = list.append_child("Section");
    Add(section, "y_position", MetresOfCmm(end.yCmm));
    Add(section, "Chord", MetresOfCmm(end.chordCmm));
    Add(section, "xOffset", MetresOfCmm(end.xCmm));
    // A section's dihedral is that of the panel outboard of it, against the level.
    Add(section, "Dihedral", ExchangeNumber(k < levels.size() ? levels[k] : 0, 9));
    Add(section, "Twist", ExchangeNumber(end.twist, 9));
    Add(section, "x_number_of_panels", "13");
    Add(section, "x_panel_distribution", "COSINE");
    Add(section, "y_number_of_panels", "10");
    Add(section, "y_panel_distribution", "UNIFORM");
    // An end without a file needs an airfoil that NacaCodeOf knows, or the name would be a bare
    // "NACA ".
    const std::string foil =
        sections.name[k].empty() ? "NACA " + NacaCodeOf(*end.airfoil) : FoilName(sections.name[k]);
    Add(section, "Left_Side_FoilName", foil);
    Add(section, "Right_Side_FoilName", foil);
  }
  std::ostringstream out;
  document.save(out, "    ", pugi::format_default, pugi::encoding_utf8);
  std::vector<FileBytes> files{{path, out.str()}};
  // The moves empty the entries of sections.files; the wing file stays first in the result.
  for (FileBytes& file : sections.files) files.push_back(std::move(file));
  return files;
}

}  // namespace ribnest
