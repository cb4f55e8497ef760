// AVL's geometry file written from the panel ends and read back by hand: a small format of lines,
// keywords and numbers, read as AVL reads it.
#include "wing/avl.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <optional>

#include "base/lines.h"
#include "base/number_format.h"
#include "base/text_helpers.h"
#include "wing/exchange.h"

namespace ribnest {
namespace {

// AVL's NACA keyword makes four-digit sections only; any other is written as a file.
bool FourDigitNaca(const WingAirfoil& airfoil) { return NacaCodeOf(airfoil).size() == 4; }

// The name becomes a data line of its own, so characters that would end the line or start a
// comment turn into spaces. A name left empty becomes "wing": an empty line is skipped on reading,
// and the line after it would be taken as the name.
std::string OneLine(std::string text) {
  for (char& c : text)
    if (c == '\n' || c == '\r' || c == '#' || c == '!') c = ' ';
  const std::string_view trimmed = TrimSpacesAndTabs(text);
  return trimmed.empty() ? std::string("wing") : std::string(trimmed);
}

}  // namespace

// Writes the geometry file from root to tip, one SECTION for each panel end. ReadAvl reads the
// same layout back: header, surface, then sections with their airfoil and control. Project lengths
// in mm or hundredths are turned into metres on the way out.
std::vector<FileBytes> AvlFiles(const WingProject& project, const std::string& path) {
  const std::vector<PanelEnd> ends = PanelEnds(project);
  const WingReference ref = ReferenceOf(project, ends);
  SectionFiles sections = SectionFilesOf(ends, path, FourDigitNaca);
  const std::string name = OneLine(project.name);

  std::string out;
  out += "# " + name + ": an AVL geometry file written by Ribnest. Lengths in metres, angles in degrees.\n";
  out += name + "\n";
  out += "#Mach\n0\n";
  out += "#iYsym iZsym Zsym\n0 0 0\n";
  // An area in mm² is divided by 1e6 and a length in mm by 1e3, so 250000 mm² is written as 0.25
  // and a 200 mm chord as 0.2.
  out += "#Sref Cref Bref\n" + ExchangeNumber(ref.areaMm2 / 1e6, 9) + " " +
         ExchangeNumber(ref.macMm / 1e3, 9) + " " + ExchangeNumber(ref.spanMm / 1e3, 9) + "\n";
  out += "#Xref Yref Zref (the quarter point of the mean aerodynamic chord)\n" +
         ExchangeNumber(ref.xMm / 1e3, 9) + " " + ExchangeNumber(ref.yMm / 1e3, 9) + " " +
         ExchangeNumber(ref.zMm / 1e3, 9) + "\n";
  out += "#\nSURFACE\n" + name + "\n#Nchord Cspace Nspan Sspace\n12 1.0 20 1.0\n";
  if (project.mirror) out += "YDUPLICATE\n0.0\n";
  for (std::size_t k = 0; k < ends.size(); ++k) {
    const PanelEnd& end = ends[k];
    out += "#\nSECTION\n#Xle Yle Zle Chord Ainc\n" + MetresOfCmm(end.xCmm) + " " + MetresOfCmm(end.yCmm) +
           " " + ExchangeNumber(end.zMm / 1e3, 9) + " " + MetresOfCmm(end.chordCmm) + " " +
           ExchangeNumber(end.twist, 9) + "\n";
    // sections.name runs parallel to ends. An empty name means that this end has no section file
    // and is written by its NACA code.
    if (sections.name[k].empty())
      out += "NACA\n" + NacaCodeOf(*end.airfoil) + "\n";
    else
      out += "AFILE\n" + sections.name[k] + "\n";
    // The hinge is a fraction of the chord from the leading edge, while the cut is measured from
    // the trailing edge: a cut of 5000 on a chord of 20000 gives 0.75. The last number of the
    // control line, -1, deflects the mirrored half the other way, as ailerons need.
    if (end.aileronCutCmm > 0) {
      // A cut from the panel outboard may reach past a shorter chord: its hinge stays on the chord.
      const double hinge =
          std::max(0.0, 1 - static_cast<double>(end.aileronCutCmm) / static_cast<double>(end.chordCmm));
      out += "CONTROL\n#name gain Xhinge XYZhvec SgnDup\naileron 1.0 " + ExchangeNumber(hinge, 9) +
             " 0 0 0 -1\n";
    }
  }
  // The geometry file comes first, then the section files that its AFILE lines name.
  std::vector<FileBytes> files{{path, out}};
  for (FileBytes& file : sections.files) files.push_back(std::move(file));
  return files;
}

namespace {

// A view into the text given to the reader, valid only while that text lives. Numbers count from
// 1, as messages show them.
struct Line {
  int number = 0;
  std::string_view text;  // without its comment, trimmed
};

// One SECTION as written, in the file's own units: the surface's scale and translation are applied
// later, in ReadAvl. An airfoil is held as "naca " and its code or as a file name; without a value
// the section named none.
struct Section {
  int line = 0;  // of its data
  double x = 0, y = 0, z = 0, chord = 0, ainc = 0;
  std::optional<std::string> airfoil;
  int airfoilLine = 0;
  std::optional<double> hinge;
};

// A cursor over the file's lines. Next and Data move it forward, and Peek leaves it where it was.
// The lines are views, so the text passed in must outlive the reader and every Line and token
// taken from it.
class AvlReader {
 public:
  AvlReader(std::string_view text, std::string path) : path_(std::move(path)) {
    for (std::string_view line : SplitFileLines(WithoutByteOrderMark(text))) lines_.push_back(line);
  }

  // Throws and never returns, so callers use an optional right after testing it, with no other
  // branch.
  [[noreturn]] void Fail(int line, std::string_view key, const std::string& problem) const {
    throw ProjectError{path_ + ":" + std::to_string(line) + ": " + std::string(key) + ": " + problem};
  }
  // The same prefix that Fail writes, for warnings and for the airfoil loader's messages.
  std::string Where(int line, std::string_view key) const {
    return path_ + ":" + std::to_string(line) + ": " + std::string(key);
  }

  // The next line that holds more than a comment, as AVL skips them; nothing at the end.
  std::optional<Line> Next() {
    while (next_ < lines_.size()) {
      // The index moves on before it is used as the line's number, which turns the zero-based
      // position into a number from 1.
      std::string_view text = lines_[next_++];
      const std::size_t comment = text.find_first_of("#!");
      if (comment != std::string_view::npos) text = text.substr(0, comment);
      text = TrimSpacesAndTabs(text);
      if (!text.empty()) return Line{static_cast<int>(next_), text};
    }
    return std::nullopt;
  }
  // Reads ahead and then puts the cursor back, for data that may or may not be there, such as the
  // header's optional last number. Comments skipped on the way are skipped again by the next read.
  std::optional<Line> Peek() {
    const std::size_t at = next_;
    std::optional<Line> line = Next();
    next_ = at;
    return line;
  }
  int LastLine() const { return static_cast<int>(lines_.size()); }

  // The data line that a keyword (or the header) needs.
  Line Data(int keyLine, std::string_view key, std::string_view what) {
    // At the end of the file there is no data line to point at, so the failure is told at the line
    // that asked for one.
    const std::optional<Line> line = Next();
    if (!line) Fail(keyLine, key, "the file ends before " + std::string(what));
    return *line;
  }

  // At least `count` numbers at the start of a data line, as Fortran reads them (blanks or commas
  // between, "1.", ".5", "1e-3", "1d-3").
  std::vector<double> Numbers(const Line& line, std::string_view key, std::size_t count,
                              std::string_view what) {
    // Reading stops after count numbers, so whatever follows is not looked at: asked for 2, "12
    // 1.0 20 1.0" gives 12 and 1. The result holds exactly count numbers, and callers index it
    // without a further test.
    std::vector<double> numbers;
    for (const std::string_view token : Tokens(line.text)) {
      if (numbers.size() == count) break;
      const std::optional<double> number = Number(token);
      if (!number)
        Fail(line.number, key, "'" + std::string(token) + "' is not a number; give " + std::string(what));
      numbers.push_back(*number);
    }
    if (numbers.size() < count) Fail(line.number, key, "give " + std::string(what));
    return numbers;
  }

  static std::vector<std::string_view> Tokens(std::string_view text) {
    std::vector<std::string_view> tokens;
    std::size_t i = 0;
    while (i < text.size()) {
      while (i < text.size() && (IsSpaceOrTab(text[i]) || text[i] == ',')) ++i;
      const std::size_t start = i;
      while (i < text.size() && !IsSpaceOrTab(text[i]) && text[i] != ',') ++i;
      if (i > start) tokens.push_back(text.substr(start, i - start));
    }
    return tokens;
  }

  // Gives a value only when the whole token is a number, which also lets callers tell a data line
  // from a keyword. The plus sign is dropped because from_chars does not take one.
  static std::optional<double> Number(std::string_view token) {
    if (!token.empty() && token.front() == '+') token.remove_prefix(1);
    if (token.empty() || token.size() > 64) return std::nullopt;
    std::string text(token);
    for (char& c : text)
      if (c == 'd' || c == 'D') c = 'e';
    // from_chars takes neither "1." nor ".5" as Fortran writes them; a zero beside the point does.
    const std::size_t point = text.find('.');
    if (point != std::string::npos) {
      // The zero after the point goes in first, so that point still marks the right place for the
      // zero before it. "1.d-3" has become "1.e-3" and now turns into "1.0e-3"; "-.5" turns into
      // "-0.5".
      if (point + 1 == text.size() || !IsAsciiDigit(text[point + 1])) text.insert(point + 1, "0");
      if (point == 0 || !IsAsciiDigit(text[point - 1])) text.insert(point, "0");
    }
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Trailing characters and values out of range, such as "1e999", are refused. from_chars does
    // read "inf" and "nan", so the test for a finite value is needed as well.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
      return std::nullopt;
    return value;
  }

  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  std::vector<std::string_view> lines_;
  std::size_t next_ = 0;
};

// ASCII rules, whatever the locale says.
char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// A keyword as AVL tells them apart: its first four letters, in capitals.
std::string KeyOf(std::string_view text) {
  std::string key;
  for (std::size_t i = 0; i < text.size() && i < 4 && !IsSpaceOrTab(text[i]); ++i) key += AsciiUpper(text[i]);
  return key;
}

std::string FirstWord(std::string_view text) {
  std::size_t end = 0;
  while (end < text.size() && !IsSpaceOrTab(text[end])) ++end;
  return std::string(text.substr(0, end));
}

// A file name as AVL reads it: the rest of the line, in quotes or not.
std::string FileName(std::string_view text) {
  // The length test comes first because a lone quote mark is both front and back, and there would
  // be no pair to strip.
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
  return std::string(TrimSpacesAndTabs(text));
}

// Degrees rounded to millionths, so that a difference of two written values reads as they were
// meant ("1.3", not "1.2999999999999998").
double RoundedDegrees(double degrees) { return std::round(degrees * 1e6) / 1e6; }

struct Surface {
  int line = 0;
  std::string name;
  bool mirror = false;
  double scale[3] = {1, 1, 1}, translate[3] = {0, 0, 0};
  std::vector<Section> sections;
};

// Reads the keywords after the header; the first surface's, the others' passed over.
Surface ReadSurfaces(AvlReader& r, std::vector<std::string>& warnings) {
  Surface wing;
  // Tells whose keywords are being read. Once a second surface or a body has begun, it does not go
  // back to Wing. Keywords of the others still have their data lines read, or the loop would meet
  // that data where it expects a keyword.
  enum class In { Nothing, Wing, Other } in = In::Nothing;
  while (const std::optional<Line> line = r.Next()) {
    const std::string word = FirstWord(line->text);
    const std::string key = KeyOf(word);
    // Reached when a keyword is followed by more lines of numbers than it takes.
    if (AvlReader::Number(word))
      r.Fail(line->number, word, "a keyword (SURFACE, SECTION, ...) was expected here, not numbers");
    const bool taking = in == In::Wing;
    const auto needs = [&] {
      if (in == In::Nothing) r.Fail(line->number, word, "stands before any SURFACE or BODY");
    };
    if (key == "SURF") {
      const Line name = r.Data(line->number, word, "the surface's name");
      // Only the chordwise pair is required. The spacing is read to get past it and is not kept.
      r.Numbers(r.Data(line->number, word, "Nchord Cspace"), word, 2, "Nchord Cspace [Nspan Sspace]");
      if (wing.line == 0) {
        wing.line = line->number;
        wing.name = std::string(name.text);
        in = In::Wing;
      } else {
        warnings.push_back(r.Where(line->number, word) + ": '" + std::string(name.text) +
                           "': only the first surface, '" + wing.name + "', is taken as the wing");
        in = In::Other;
      }
    } else if (key == "BODY") {
      const Line name = r.Data(line->number, word, "the body's name");
      r.Numbers(r.Data(line->number, word, "Nbody Bspace"), word, 2, "Nbody Bspace");
      warnings.push_back(r.Where(line->number, word) + ": '" + std::string(name.text) +
                         "': a body is no part of the wing; it is passed over");
      in = In::Other;
    } else if (key == "COMP" || key == "INDE" || key == "CLAF" || key == "ANGL" || key == "AINC") {
      needs();
      // ANGLE turns every section alike: the washout, from one section to the next, stays.
      r.Numbers(r.Data(line->number, word, "its value"), word, 1, "a number");
    } else if (key == "YDUP") {
      needs();
      const double y =
          r.Numbers(r.Data(line->number, word, "Ydupl"), word, 1, "Ydupl, the y of the mirror")[0];
      if (taking) {
        if (y != 0)  // exact: only a mirror about the middle is a mirrored wing
          r.Fail(line->number + 1, word,
                 "a mirror about y = " + ExchangeNumber(y, 9) +
                     " is not one the project holds; only YDUPLICATE 0.0 is");
        wing.mirror = true;
      }
    } else if (key == "SCAL" || key == "TRAN") {
      needs();
      // Exactly three numbers come back, so the copies below fill the three-element arrays and no
      // more. They only set the surface's values; a SCALE or TRANSLATE therefore acts on all its
      // sections, and a repeated one replaces the one before.
      const Line data = r.Data(line->number, word, "three numbers");
      const std::vector<double> v = r.Numbers(data, word, 3, "three numbers, x y z");
      if (taking && key == "SCAL") {
        for (double s : v)
          if (!(s > 0)) r.Fail(data.number, word, "scale factors must be more than 0");
        std::copy(v.begin(), v.end(), wing.scale);
      } else if (taking) {
        std::copy(v.begin(), v.end(), wing.translate);
      }
    } else if (key == "NOWA" || key == "NOAL" || key == "NOLO") {
      // These keywords have no data line; reading one here would swallow the next keyword.
      needs();
    } else if (key == "CDCL") {
      needs();
      r.Numbers(r.Data(line->number, word, "CL1 CD1 CL2 CD2 CL3 CD3"), word, 6, "CL1 CD1 CL2 CD2 CL3 CD3");
    } else if (key == "SECT") {
      needs();
      const Line data = r.Data(line->number, word, "Xle Yle Zle Chord Ainc");
      const std::vector<double> v = r.Numbers(data, word, 5, "Xle Yle Zle Chord Ainc");
      if (taking)
        wing.sections.push_back(Section{data.number, v[0], v[1], v[2], v[3], v[4], std::nullopt, 0, {}});
    } else if (key == "NACA" || key == "AFIL") {
      needs();
      const Line data =
          r.Data(line->number, word, key == "NACA" ? "the NACA code" : "the airfoil file's name");
      // The data line is already read by now, so passing over another surface's airfoil leaves the
      // cursor at the next keyword.
      if (!taking) continue;
      if (wing.sections.empty()) r.Fail(line->number, word, "stands before the surface's first SECTION");
      Section& s = wing.sections.back();
      // The "naca " prefix keeps a code apart from a file name, and ReadAvl picks the keyword for
      // its messages by it. A second airfoil in the same section replaces the first.
      s.airfoil = key == "NACA" ? "naca " + FirstWord(data.text) : FileName(data.text);
      if (!ProjectFileCanHold(*s.airfoil))
        r.Fail(data.number, word, "is not UTF-8 text, which a project file holds");
      s.airfoilLine = data.number;
    } else if (key == "AIRF") {
      needs();
      if (taking)
        r.Fail(line->number, word,
               "points within the file are not taken; put them in a file and name it by AFILE");
      // Looks before it reads, so the first line that does not start with a number stays for the
      // main loop.
      while (const std::optional<Line> point = r.Peek()) {
        if (!AvlReader::Number(FirstWord(point->text))) break;
        r.Next();
      }
    } else if (key == "BFIL" || key == "DESI") {
      needs();
      r.Data(line->number, word, "its data");
    } else if (key == "CONT") {
      needs();
      const Line data = r.Data(line->number, word, "name gain Xhinge XYZhvec SgnDup");
      const std::vector<std::string_view> tokens = AvlReader::Tokens(data.text);
      if (tokens.size() < 3) r.Fail(data.number, word, "give name gain Xhinge XYZhvec SgnDup");
      // The gain must be a number but is not kept; the hinge alone goes into the project.
      const std::optional<double> gain = AvlReader::Number(tokens[1]);
      const std::optional<double> hinge = AvlReader::Number(tokens[2]);
      if (!gain || !hinge)
        r.Fail(data.number, word, "give name gain Xhinge XYZhvec SgnDup, gain and Xhinge numbers");
      if (!taking) continue;
      if (wing.sections.empty()) r.Fail(line->number, word, "stands before the surface's first SECTION");
      if (*hinge < 0 || *hinge > 1) r.Fail(data.number, word, "Xhinge must lie from 0 to 1 of the chord");
      // The first control of a section counts, whatever its name; later ones are checked and
      // dropped.
      if (!wing.sections.back().hinge) wing.sections.back().hinge = *hinge;
    } else {
      // An unknown keyword cannot be passed over, as the number of data lines belonging to it is
      // not known.
      r.Fail(line->number, word, "is no keyword of an AVL geometry file");
    }
  }
  return wing;
}

}  // namespace

// Reads in the file's order: the header, then all surfaces, then the project built from the first
// surface's sections. The first section gives the root and each later one the tip of a panel. The
// finished project must pass CheckWing; breaches are thrown as ProjectError, while things left out
// or filled in become warnings.
AvlWing ReadAvl(std::string_view text, const std::string& path, const ReadFileBytes& read,
                std::int64_t ribSpacingCmm) {
  AvlReader r(text, path);
  AvlWing result;
  const std::optional<Line> title = r.Next();
  if (!title) r.Fail(1, "title", "the file holds no title; an AVL file begins with one");
  // Mach and the reference values must be numbers but are not stored; of the header only the title
  // and iYsym reach the project.
  r.Numbers(r.Data(title->number, "title", "Mach"), "Mach", 1, "Mach");
  const Line symmetry = r.Data(title->number, "title", "iYsym iZsym Zsym");
  const std::vector<double> sym = r.Numbers(symmetry, "iYsym", 3, "iYsym iZsym Zsym");
  r.Numbers(r.Data(symmetry.number, "iYsym", "Sref Cref Bref"), "Sref", 3, "Sref Cref Bref");
  r.Numbers(r.Data(symmetry.number, "iYsym", "Xref Yref Zref"), "Xref", 3, "Xref Yref Zref");
  // The profile drag line is optional. Without it the line seen here is the first keyword, which
  // must stay for ReadSurfaces.
  if (const std::optional<Line> cdp = r.Peek(); cdp && AvlReader::Number(FirstWord(cdp->text))) r.Next();

  Surface wing = ReadSurfaces(r, result.warnings);
  if (wing.line == 0) r.Fail(r.LastLine(), "SURFACE", "the file holds no surface to take as the wing");
  // Two sections bound one panel. The code below relies on this: cut(1) reads the second section.
  if (wing.sections.size() < 2) r.Fail(wing.line, "SURFACE", "needs two sections at least");
  if (sym[0] != 0) wing.mirror = true;  // exact: iYsym 1 (or -1) mirrors every surface about y = 0

  WingProject& project = result.project;
  project.name = std::string(title->text);
  if (!ProjectFileCanHold(project.name))
    r.Fail(title->number, "title", "is not UTF-8 text, which a project file holds");
  project.mirror = wing.mirror;
  const auto cmm = [&](double metres, int line, std::string_view what) {
    const double hundredths = metres * 100000;
    // Tested before rounding because llround has no defined result for a value beyond its range.
    // Written as a negated "less than", it also catches infinity and NaN, which finite numbers can
    // still give once scaled and moved.
    if (!(std::fabs(hundredths) < 1e12)) r.Fail(line, "SECTION", std::string(what) + " lies beyond any wing");
    return static_cast<std::int64_t>(std::llround(hundredths));
  };
  // A section after scaling and moving: x, y and chord in hundredths of a millimetre, z in
  // millimetres, ainc in degrees.
  struct End {
    std::int64_t x, y, chord;
    double z, ainc;
  };
  std::vector<End> ends;
  for (const Section& s : wing.sections) {
    // Scaled first, then moved: with a scale of 2 and a shift of 0.1, 0.5 becomes 1.1 m. The chord
    // is a length, so it takes the x scale but no shift.
    const double x = s.x * wing.scale[0] + wing.translate[0];
    const double y = s.y * wing.scale[1] + wing.translate[1];
    const double z = s.z * wing.scale[2] + wing.translate[2];
    End end{cmm(x, s.line, "Xle"), cmm(y, s.line, "Yle"), cmm(s.chord * wing.scale[0], s.line, "Chord"),
            z * 1000, s.ainc};
    // Compared after rounding, so sections less than a hundredth apart may fail too. Every panel's
    // span is thereby at least 1, never zero or negative.
    if (!ends.empty() && end.y <= ends.back().y)
      r.Fail(s.line, "SECTION",
             "Yle must lie further out than the section before's; sections run from root to tip");
    ends.push_back(end);
  }

  // Called for the root and wherever the airfoil changes, so a run of sections that name none
  // warns once, not at each of them.
  const auto airfoil = [&](const Section& s) {
    if (!s.airfoil) {
      result.warnings.push_back(r.Where(s.line, "SECTION") +
                                ": no NACA or AFILE; the built-in airfoil is used");
      return LoadWingAirfoil("built-in", path, read, r.Where(s.line, "SECTION"));
    }
    return LoadWingAirfoil(*s.airfoil, path, read,
                           r.Where(s.airfoilLine, s.airfoil->starts_with("naca ") ? "NACA" : "AFILE"));
  };
  project.rootChordCmm = ends.front().chord;
  project.airfoil = airfoil(wing.sections.front());
  // AVL gives a strip its control where the sections at both its ends name one; the hinge is the
  // tip rib's, the rib of its own panel.
  const auto cut = [&](std::size_t k) -> std::int64_t {
    // Needs k of 1 or more, as it looks at the section inside too. A hinge at 0.75 of a chord of
    // 20000 gives a cut of 5000, the reverse of what AvlFiles writes.
    const std::optional<double>& hinge = wing.sections[k].hinge;
    if (!hinge || !wing.sections[k - 1].hinge) return 0;
    return std::llround((1 - *hinge) * static_cast<double>(ends[k].chord));
  };
  project.rib.aileronCutCmm = cut(1);
  // AVL places each section's height; a panel's dihedral is its rise against the panel inside it.
  double innerLevel = 0;
  for (std::size_t k = 1; k < ends.size(); ++k) {
    WingPanel panel;
    panel.spanCmm = ends[k].y - ends[k - 1].y;
    // The span divided by the rib spacing, to the nearest whole number: 52600 at a spacing of 5000
    // gives 55100 / 5000 = 11. The divisor is kept at 1 or more against division by zero, and the
    // result between 1 and 1000.
    panel.ribs = static_cast<int>(std::clamp<std::int64_t>(
        (panel.spanCmm + ribSpacingCmm / 2) / std::max<std::int64_t>(1, ribSpacingCmm), 1, 1000));
    panel.tipChordCmm = ends[k].chord;
    panel.sweepCmm = ends[k].x - ends[k - 1].x;
    panel.washout = RoundedDegrees(ends[k - 1].ainc - ends[k].ainc);
    // The span is divided by 100 to bring it to millimetres like z. A rise of 50 mm over 500 mm
    // gives about 5.71 degrees.
    const double level = std::atan2(ends[k].z - ends[k - 1].z, static_cast<double>(panel.spanCmm) / 100) *
                         180 / std::numbers::pi;
    panel.dihedral = RoundedDegrees(level - innerLevel);
    // Kept unrounded, so that rounding does not add up from panel to panel. Panels standing at 5
    // and then 12 degrees get dihedrals of 5 and 7.
    innerLevel = level;
    // Compared as written in the file, before loading; a section that repeats the one inside it
    // leaves the panel's airfoil unset.
    if (wing.sections[k].airfoil != wing.sections[k - 1].airfoil) panel.airfoil = airfoil(wing.sections[k]);
    // The whole rib is copied first, then its cut replaced; the other way round the copy would
    // overwrite the panel's own cut with the first panel's.
    panel.rib = project.rib;
    panel.rib.aileronCutCmm = cut(k);
    project.panels.push_back(std::move(panel));
  }

  // The project's limits, told at the section whose values break them.
  if (const std::optional<WingFault> fault = CheckWing(project)) {
    int line = wing.line;
    if (fault->key.starts_with("panel[")) {
      // "panel[" is six characters long, so the number starts there and atoi stops at the bracket:
      // "panel[2].ribs" gives 2, whose tip is sections[2]. A number out of range leaves the
      // surface's line in place.
      const std::size_t n = static_cast<std::size_t>(std::atoi(fault->key.c_str() + 6));
      if (n >= 1 && n < wing.sections.size()) line = wing.sections[n].line;
    } else if (fault->key.starts_with("root_chord")) {
      line = wing.sections.front().line;
    }
    std::string problem = fault->problem;
    // The rib count does not stand in the file but comes from the spacing, so the message names
    // the option that changes it.
    if (fault->key.ends_with(".ribs"))
      problem += "; the ribs stand every " + MillimetreText(ribSpacingCmm) + " mm (--rib-spacing)";
    r.Fail(line, "SECTION", fault->key + ": " + problem);
  }
  return result;
}

}  // namespace ribnest
