// The panel ends and reference values of a wing, summed from its panels in millimetres, and the
// section files the aerodynamic tools read.
#include "wing/exchange.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

#include "airfoil/naca.h"
#include "wing/section.h"

namespace ribnest {
namespace {

// The integral over [0, b] of the product of two quantities that run linearly from f0, g0 to f1, g1.
double ProductIntegral(double b, double f0, double f1, double g0, double g1) {
  // The product of two linear runs is quadratic, so this is exact, not an estimate: f = g running
  // from 0 to 1 over b = 3 gives 3 / 6 * 2 = 1.
  return b / 6 * (2 * f0 * g0 + f0 * g1 + f1 * g0 + 2 * f1 * g1);
}

// A name that a file can carry: letters, digits, "-", "_" and "." of the section's own name.
std::string FileNamePart(const WingAirfoil& airfoil) {
  std::string name = airfoil.source;
  // Only a section with a path has a folder and an extension to drop: "foils/clark y.dat" becomes
  // "clark y", then "clark_y" below. A dot in first place is kept, so that the name does not
  // become empty.
  if (!airfoil.path.empty()) {
    const std::size_t slash = name.find_last_of('/');
    if (slash != std::string::npos) name = name.substr(slash + 1);
    const std::size_t dot = name.find_last_of('.');
    if (dot != std::string::npos && dot > 0) name.resize(dot);
  }
  std::string out;
  for (const char c : name) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '_' || c == '.';
    // A run of blanks gives one underscore and leading blanks none; every other character is
    // dropped, so two different sources can end up with the same part. SectionFilesOf numbers
    // those apart.
    if (plain)
      out += c;
    else if (c == ' ' && !out.empty() && out.back() != '_')
      out += '_';
  }
  return out.empty() ? std::string("section") : out;
}

}  // namespace

std::string NacaCodeOf(const WingAirfoil& airfoil) {
  if (!airfoil.path.empty()) return "";
  std::string_view source = airfoil.source;
  while (!source.empty() && (source.front() == ' ' || source.front() == '\t')) source.remove_prefix(1);
  if (source.size() < 4) return "";
  // Setting bit 0x20 lowers an ASCII capital, so "NACA" and "Naca" match as well.
  for (std::size_t i = 0; i < 4; ++i)
    if ((source[i] | 0x20) != "naca"[i]) return "";
  source.remove_prefix(4);
  while (!source.empty() && (source.front() == ' ' || source.front() == '\t')) source.remove_prefix(1);
  if (!ParseNacaCode(source).section) return "";
  return std::string(source);
}

// The airfoil pointers in the result point into project, which must outlive the ends and keep its
// panels in place.
std::vector<PanelEnd> PanelEnds(const WingProject& project) {
  std::vector<PanelEnd> ends;
  PanelEnd end;
  end.chordCmm = project.rootChordCmm;
  end.airfoil = &project.airfoil;
  ends.push_back(end);
  // Dihedral and washout are each given against the panel inside, so both are summed: dihedrals of
  // 3 and 5 degrees make the second panel climb at 8, and washouts of 1 and 2 give twists of -1
  // and -3.
  double washout = 0, level = 0;
  for (const WingPanel& panel : project.panels) {
    level += panel.dihedral;
    end.yCmm += panel.spanCmm;
    end.xCmm += panel.sweepCmm;
    end.zMm += static_cast<double>(panel.spanCmm) / 100 * std::tan(level * std::numbers::pi / 180);
    end.chordCmm = panel.tipChordCmm;
    washout += panel.washout;
    end.twist = -washout;
    // The same end is carried from panel to panel, so a panel without an airfoil of its own keeps
    // the last one named inboard.
    if (panel.airfoil) end.airfoil = &*panel.airfoil;
    ends.push_back(end);
  }
  for (std::size_t k = 0; k < ends.size(); ++k) {
    // With cuts of 0 and 3000 on two panels, the root gets 0, the joint takes 3000 from the panel
    // outboard, and the tip has 3000 of its own.
    const std::size_t own = k == 0 ? 0 : k - 1;
    std::int64_t cut = own < project.panels.size() ? project.panels[own].rib.aileronCutCmm : 0;
    if (cut == 0 && k < project.panels.size()) cut = project.panels[k].rib.aileronCutCmm;
    ends[k].aileronCutCmm = cut;
  }
  return ends;
}

// Needs at least one end, since the span is read from the first and the last.
WingReference ReferenceOf(const WingProject& project, const std::vector<PanelEnd>& ends) {
  double area = 0, chordSquared = 0, quarterX = 0, y = 0, z = 0;
  for (std::size_t k = 1; k < ends.size(); ++k) {
    const PanelEnd& a = ends[k - 1];
    const PanelEnd& b = ends[k];
    const double span = static_cast<double>(b.yCmm - a.yCmm) / 100;
    const double c0 = static_cast<double>(a.chordCmm) / 100, c1 = static_cast<double>(b.chordCmm) / 100;
    area += span * (c0 + c1) / 2;
    // Each sum is weighted by chord and divided by the area at the end. A panel of 1000 mm with
    // chords 200 and 100 has area 150000 and a chord-squared integral of about 23333333, so a mean
    // aerodynamic chord of 155.6 mm.
    chordSquared += ProductIntegral(span, c0, c1, c0, c1);
    const double q0 = static_cast<double>(a.xCmm) / 100 + c0 / 4,
                 q1 = static_cast<double>(b.xCmm) / 100 + c1 / 4;
    quarterX += ProductIntegral(span, c0, c1, q0, q1);
    y += ProductIntegral(span, c0, c1, static_cast<double>(a.yCmm) / 100, static_cast<double>(b.yCmm) / 100);
    z += ProductIntegral(span, c0, c1, a.zMm, b.zMm);
  }
  WingReference r;
  const double halves = project.mirror ? 2 : 1;
  r.areaMm2 = area * halves;
  r.spanMm = static_cast<double>(ends.back().yCmm - ends.front().yCmm) / 100 * halves;
  // These are averages, so they divide by the area of one half, not the doubled one. A wing
  // without area leaves them at 0 instead of dividing by zero.
  if (area > 0) {
    r.macMm = chordSquared / area;
    r.xMm = quarterX / area;
    r.yMm = project.mirror ? 0 : y / area;
    r.zMm = z / area;
  }
  return r;
}

SectionFiles SectionFilesOf(const std::vector<PanelEnd>& ends, const std::string& exportPath,
                            bool (*keepNaca)(const WingAirfoil&)) {
  std::string base = exportPath;
  const std::size_t slash = base.find_last_of('/');
  const std::size_t dot = base.find_last_of('.');
  // A dot inside a folder's name is no extension: "out/v1.2/wing" stays whole.
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash + 1)) base.resize(dot);
  const std::string folder = slash == std::string::npos ? "" : exportPath.substr(0, slash + 1);

  SectionFiles out;
  std::vector<const WingAirfoil*> written;  // by file
  for (const PanelEnd& end : ends) {
    // The empty name keeps out.name in step with ends.
    if (keepNaca != nullptr && keepNaca(*end.airfoil)) {
      out.name.emplace_back();
      continue;
    }
    std::size_t file = 0;
    // written runs parallel to out.files, so the index found here serves both. The source is
    // compared too, because the file's name and its first line come from it.
    while (file < written.size() &&
           !(written[file]->source == end.airfoil->source && *written[file] == *end.airfoil))
      ++file;
    if (file == written.size()) {
      // Two sections of one name (files of two folders) are told apart by a number.
      const std::string part = FileNamePart(*end.airfoil);
      std::string path = base + "-" + part + ".dat";
      for (int n = 2; std::any_of(out.files.begin(), out.files.end(),
                                  [&](const FileBytes& f) { return f.path == path; });
           ++n)
        path = base + "-" + part + "-" + std::to_string(n) + ".dat";
      std::string bytes = part + "\n";
      for (const char c : SectionOnChordLine(end.airfoil->text))
        if (c != '\r') bytes += c;
      out.files.push_back({path, bytes + "\n"});
      written.push_back(end.airfoil);
    }
    // Every path starts with the export's folder, so cutting its length leaves "wing-clarky.dat"
    // of "out/wing-clarky.dat".
    out.name.push_back(out.files[file].path.substr(folder.size()));
  }
  return out;
}

std::string ExchangeNumber(double value, int decimals) {
  char buffer[64];
  const auto [end, error] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  // A number too long for the buffer is written as "0".
  if (error != std::errc()) return "0";
  std::string text(buffer, end);
  // Without a point the zeros belong to the number: "100" must not become "1".
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  // A small negative value rounds to "-0.00", which the stripping leaves as "-0".
  if (text == "-0") text = "0";
  return text;
}

std::string MetresOfCmm(std::int64_t cmm) {
  // 100000 hundredths of a millimetre to the metre: five decimals hold every length exactly.
  const bool negative = cmm < 0;
  // Negating as unsigned also holds for the lowest int64 value, whose positive does not fit in the
  // signed type.
  const std::uint64_t magnitude =
      negative ? 0 - static_cast<std::uint64_t>(cmm) : static_cast<std::uint64_t>(cmm);
  std::string fraction = std::to_string(magnitude % 100000);
  // The remainder needs its leading zeros back: 1500 gives "1500", then "01500", and at last
  // "0.015".
  fraction.insert(0, 5 - fraction.size(), '0');
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  std::string text = (negative ? "-" : "") + std::to_string(magnitude / 100000);
  return fraction.empty() ? text : text + "." + fraction;
}

}  // namespace ribnest
