// Reading and writing the project file: TOML by toml++, every key known and every value checked,
// each problem told with the file, the line and the key.
#include "wing/project.h"

#include <toml++/toml.h>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <sstream>

#include "airfoil/airfoil_file.h"
#include "airfoil/coordinates.h"
#include "airfoil/naca.h"
#include "base/number_format.h"
#include "export/wood_left.h"
#include "wing/blend.h"

namespace ribnest {
namespace {

constexpr std::int64_t kMaxSpanCmm = 1000000;    // 10 m
constexpr std::int64_t kMaxSweepCmm = 500000;    // 5 m either way
constexpr std::int64_t kMaxCutCmm = 200000;      // a cut within the longest chord
constexpr std::int64_t kMinThicknessCmm = 10;    // 0.1 mm
constexpr std::int64_t kMaxThicknessCmm = 2000;  // 20 mm
constexpr int kMaxRibSpaces = 1000;
constexpr double kMaxWashout = 45;

std::string Folder(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool StartsWithNaca(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  if (text.size() < 4) return false;
  for (std::size_t i = 0; i < 4; ++i)
    if ((text[i] | 0x20) != "naca"[i]) return false;
  return true;
}

// Where a value stands, for messages: "wing.toml:12: panel[2].tip_chord".
class Reader {
 public:
  Reader(std::string path, const ReadFileBytes& read) : path_(std::move(path)), read_(read) {}

  std::string Where(const toml::source_region& source, const std::string& key) const {
    return path_ + ":" + std::to_string(source.begin.line) + ": " + key;
  }
  [[noreturn]] void Fail(const toml::node& node, const std::string& key, const std::string& problem) const {
    throw ProjectError{Where(node.source(), key) + ": " + problem};
  }

  // Every key of the table must be one of the known ones.
  void CheckKeys(const toml::table& table, const std::string& prefix,
                 std::initializer_list<std::string_view> known) const {
    for (const auto& [key, value] : table) {
      bool found = false;
      for (const std::string_view name : known) found = found || key.str() == name;
      if (!found)
        throw ProjectError{Where(key.source(), prefix + std::string(key.str())) +
                           ": unknown key; a project takes " + KnownList(known)};
    }
  }

  std::optional<std::string> String(const toml::table& table, std::string_view name,
                                    const std::string& key) const {
    const toml::node* node = table.get(name);
    if (node == nullptr) return std::nullopt;
    if (!node->is_string()) Fail(*node, key, "must be text in quotes");
    return node->value<std::string>();
  }

  std::optional<bool> Bool(const toml::table& table, std::string_view name, const std::string& key) const {
    const toml::node* node = table.get(name);
    if (node == nullptr) return std::nullopt;
    if (!node->is_boolean()) Fail(*node, key, "must be true or false");
    return node->value<bool>();
  }

  std::optional<double> Number(const toml::table& table, std::string_view name, const std::string& key,
                               const toml::node** at = nullptr) const {
    const toml::node* node = table.get(name);
    if (node == nullptr) return std::nullopt;
    if (at != nullptr) *at = node;
    if (!node->is_number()) Fail(*node, key, "must be a number");
    const double value = *node->value<double>();
    if (!std::isfinite(value)) Fail(*node, key, "must be a finite number");
    return value;
  }

  // Millimetres with at most two decimals, from lowCmm to highCmm.
  std::optional<std::int64_t> Length(const toml::table& table, std::string_view name, const std::string& key,
                                     std::int64_t lowCmm, std::int64_t highCmm,
                                     bool lowIncluded = true) const {
    const toml::node* node = nullptr;
    const std::optional<double> mm = Number(table, name, key, &node);
    if (!mm) return std::nullopt;
    const std::optional<std::int64_t> cmm = MillimetresToCmm(*mm);
    const std::string range = "from " + MillimetreText(lowCmm) + " to " + MillimetreText(highCmm) + " mm";
    if (!cmm) Fail(*node, key, "must be millimetres with at most two decimals, " + range);
    if (*cmm > highCmm || *cmm < lowCmm || (!lowIncluded && *cmm == lowCmm))
      Fail(*node, key,
           MillimetreTextOf(*mm) + " mm is out of range; give " +
               (lowIncluded ? range
                            : "more than " + MillimetreText(lowCmm) + " and up to " +
                                  MillimetreText(highCmm) + " mm"));
    return cmm;
  }

  std::optional<int> Whole(const toml::table& table, std::string_view name, const std::string& key, int low,
                           int high) const {
    const toml::node* node = table.get(name);
    if (node == nullptr) return std::nullopt;
    if (!node->is_integer())
      Fail(*node, key, "must be a whole number from " + std::to_string(low) + " to " + std::to_string(high));
    const std::int64_t value = *node->value<std::int64_t>();
    if (value < low || value > high)
      Fail(*node, key,
           std::to_string(value) + " is out of range; give " + std::to_string(low) + " to " +
               std::to_string(high));
    return static_cast<int>(value);
  }

  WingAirfoil Airfoil(const toml::table& table, const std::string& key) const {
    const toml::node* node = table.get("airfoil");
    return LoadWingAirfoil(*String(table, "airfoil", key), path_, read_, Where(node->source(), key));
  }

  void RibSettings(const toml::table& table, const std::string& prefix, WingRibSettings& rib) const {
    CheckKeys(table, prefix,
              {"le_cut", "aileron_cut", "spar1", "spar2", "spar3", "spar4", "spars", "aileron_planking",
               "front_upper", "rear", "front_lower", "sheeting", "sheeting_to", "min_web", "rib_thickness",
               "tabs", "tab_at", "tab_width", "board_clearance"});
    if (auto v = Length(table, "le_cut", prefix + "le_cut", 0, kMaxCutCmm)) rib.leCutCmm = *v;
    if (auto v = Length(table, "aileron_cut", prefix + "aileron_cut", 0, kMaxCutCmm)) rib.aileronCutCmm = *v;
    for (int i = 0; i < 4; ++i) {
      const std::string name = "spar" + std::to_string(i + 1);
      const std::optional<std::string> size = String(table, name, prefix + name);
      if (!size) continue;
      std::string item;
      for (const char c : *size) item += c == 'x' || c == 'X' ? std::string("×") : std::string(1, c);
      const bool offered = item == "3×3" || item == "4×4" || item == "5×5" || (i == 3 && item == "2×5");
      if (!offered && !item.empty())
        Fail(*table.get(name), prefix + name,
             "'" + *size + "' is not offered; give " + (i == 3 ? "3x3, 4x4, 5x5 or 2x5" : "3x3, 4x4 or 5x5"));
      rib.sparSizes[static_cast<std::size_t>(i)] = item;
    }
    if (const toml::node* node = table.get("spars")) {
      const toml::array* list = node->as_array();
      if (list == nullptr) Fail(*node, prefix + "spars", "must be a list of spars in quotes, [\"25%:6x3\"]");
      rib.spars.clear();
      for (const toml::node& item : *list) {
        if (!item.is_string())
          Fail(item, prefix + "spars", "must be a list of spars in quotes, [\"25%:6x3\"]");
        const std::string text = *item.value<std::string>();
        const ParsedFreeSpar spar = ParseFreeSpar(text);
        if (!spar.spar) Fail(item, prefix + "spars", "'" + text + "' " + spar.refusal);
        rib.spars.push_back(*spar.spar);
      }
      if (rib.spars.size() > static_cast<std::size_t>(kMaxFreeSpars))
        Fail(*node, prefix + "spars", "takes at most " + std::to_string(kMaxFreeSpars) + " spars");
    }
    if (auto v = Whole(table, "aileron_planking", prefix + "aileron_planking", 0, 4))
      rib.aileronPlanking = *v;
    if (auto v = Bool(table, "front_upper", prefix + "front_upper")) rib.frontUpper = *v;
    if (auto v = Bool(table, "rear", prefix + "rear")) rib.rear = *v;
    if (auto v = Bool(table, "front_lower", prefix + "front_lower")) rib.frontLower = *v;
    if (auto v = Length(table, "sheeting", prefix + "sheeting", kMinSheetingCmm, kMaxSheetingCmm))
      rib.sheeting.thicknessCmm = *v;
    if (const std::optional<std::string> end = String(table, "sheeting_to", prefix + "sheeting_to")) {
      const std::optional<SheetEnd> parsed = ParseSheetEnd(*end);
      if (!parsed)
        Fail(*table.get("sheeting_to"), prefix + "sheeting_to",
             "'" + *end +
                 "' is not 1/3, a share of the chord (\"28%\") or a distance from the nose (\"62mm\")");
      rib.sheeting.end = *parsed;
    }
    if (auto v = Length(table, "min_web", prefix + "min_web", 0, kMaxMinWebCmm)) rib.minWebCmm = *v;
    if (auto v = Bool(table, "tabs", prefix + "tabs")) rib.tabs = *v;
    if (const toml::node* node = table.get("tab_at")) {
      const std::string must = "must be a list of places in quotes, [\"20%\", \"80%\"] or [\"40mm\"]";
      const toml::array* list = node->as_array();
      if (list == nullptr || list->empty()) Fail(*node, prefix + "tab_at", must);
      rib.tabAt.clear();
      for (const toml::node& item : *list) {
        if (!item.is_string()) Fail(item, prefix + "tab_at", must);
        const std::string text = *item.value<std::string>();
        const std::optional<TabPlace> place = ParseTabPlace(text);
        if (!place) Fail(item, prefix + "tab_at", "'" + text + "': " + must);
        rib.tabAt.push_back(*place);
      }
    }
    if (auto v = Length(table, "tab_width", prefix + "tab_width", 100, 5000)) rib.tabWidthCmm = *v;
    if (auto v = Length(table, "board_clearance", prefix + "board_clearance", 0, 5000))
      rib.boardClearanceCmm = *v;
    if (auto v = Length(table, "rib_thickness", prefix + "rib_thickness", kMinThicknessCmm, kMaxThicknessCmm))
      rib.ribThicknessCmm = *v;
  }

  const toml::table* Table(const toml::table& parent, std::string_view name, const std::string& key) const {
    const toml::node* node = parent.get(name);
    if (node == nullptr) return nullptr;
    if (!node->is_table()) Fail(*node, key, "must be a table, [" + key + "]");
    return node->as_table();
  }

  static std::string KnownList(std::initializer_list<std::string_view> known) {
    std::string text;
    std::size_t i = 0;
    for (const std::string_view name : known) {
      text += (i == 0 ? "" : i + 1 == known.size() ? " and " : ", ") + std::string(name);
      ++i;
    }
    return text;
  }

  static std::string MillimetreTextOf(double mm) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, mm).ptr;
    return std::string(buffer, end);
  }

  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  const ReadFileBytes& read_;
};

std::string ShortestText(double value) {
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return std::string(buffer, end);
}

std::string Quote(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\u%04X", static_cast<unsigned>(static_cast<unsigned char>(c)));
      out += hex;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// The lines of rib settings that differ from `base`.
std::string SettingsLines(const WingRibSettings& rib, const WingRibSettings& base) {
  std::ostringstream out;
  if (rib.leCutCmm != base.leCutCmm) out << "le_cut = " << MillimetreText(rib.leCutCmm) << "\n";
  if (rib.aileronCutCmm != base.aileronCutCmm)
    out << "aileron_cut = " << MillimetreText(rib.aileronCutCmm) << "\n";
  for (std::size_t i = 0; i < 4; ++i) {
    if (rib.sparSizes[i] == base.sparSizes[i]) continue;
    std::string size = rib.sparSizes[i];
    for (std::size_t at; (at = size.find("×")) != std::string::npos;)
      size.replace(at, std::string("×").size(), "x");
    out << "spar" << i + 1 << " = " << Quote(size) << "\n";
  }
  if (rib.spars != base.spars) {
    out << "spars = [";
    for (std::size_t i = 0; i < rib.spars.size(); ++i)
      out << (i ? ", " : "") << Quote(FreeSparText(rib.spars[i]));
    out << "]\n";
  }
  if (rib.aileronPlanking != base.aileronPlanking)
    out << "aileron_planking = " << rib.aileronPlanking << "\n";
  if (rib.frontUpper != base.frontUpper)
    out << "front_upper = " << (rib.frontUpper ? "true" : "false") << "\n";
  if (rib.rear != base.rear) out << "rear = " << (rib.rear ? "true" : "false") << "\n";
  if (rib.frontLower != base.frontLower)
    out << "front_lower = " << (rib.frontLower ? "true" : "false") << "\n";
  if (rib.sheeting.thicknessCmm != base.sheeting.thicknessCmm)
    out << "sheeting = " << MillimetreText(rib.sheeting.thicknessCmm) << "\n";
  if (rib.sheeting.end != base.sheeting.end)
    out << "sheeting_to = " << Quote(SheetEndText(rib.sheeting.end)) << "\n";
  if (rib.minWebCmm != base.minWebCmm) out << "min_web = " << MillimetreText(rib.minWebCmm) << "\n";
  if (rib.tabs != base.tabs) out << "tabs = " << (rib.tabs ? "true" : "false") << "\n";
  if (rib.tabAt != base.tabAt) {
    out << "tab_at = [";
    for (std::size_t i = 0; i < rib.tabAt.size(); ++i)
      out << (i ? ", " : "") << Quote(TabPlaceText(rib.tabAt[i]));
    out << "]\n";
  }
  if (rib.tabWidthCmm != base.tabWidthCmm) out << "tab_width = " << MillimetreText(rib.tabWidthCmm) << "\n";
  if (rib.boardClearanceCmm != base.boardClearanceCmm)
    out << "board_clearance = " << MillimetreText(rib.boardClearanceCmm) << "\n";
  if (rib.ribThicknessCmm != base.ribThicknessCmm)
    out << "rib_thickness = " << MillimetreText(rib.ribThicknessCmm) << "\n";
  return out.str();
}

}  // namespace

std::string AirfoilSource(const WingAirfoil& airfoil, const std::string& savePath) {
  if (airfoil.path.empty()) return airfoil.source;
  namespace fs = std::filesystem;
  const fs::path folder = fs::absolute(fs::path(savePath)).parent_path().lexically_normal();
  const fs::path file = fs::absolute(fs::path(airfoil.path)).lexically_normal();
  const fs::path relative = file.lexically_relative(folder);
  // A file beside or below the project is named from it; one elsewhere by its full path.
  const bool beside = !relative.empty() && *relative.begin() != "..";
  return beside ? relative.generic_string() : file.generic_string();
}

std::string TabPlaceText(const TabPlace& place) {
  return MillimetreText(place.at) + (place.share ? "%" : "mm");
}

std::optional<TabPlace> ParseTabPlace(std::string_view text) {
  const bool share = text.ends_with("%");
  const bool distance = text.ends_with("mm");
  const std::optional<std::int64_t> at =
      share      ? PlainDecimalHundredths(text.substr(0, text.size() - 1), 9999)
      : distance ? PlainDecimalHundredths(text.substr(0, text.size() - 2), kMaxChordCmm)
                 : std::nullopt;
  if (!at || *at == 0) return std::nullopt;
  return TabPlace{share, *at};
}

std::string ProjectProblem(const WingProject& project) {
  // The file's own reader decides, over the file the project would be written as; its sections
  // stand in as the built-in one, which reads without a file.
  WingProject check = project;
  check.airfoil = {"built-in", "", ""};
  for (WingPanel& panel : check.panels)
    if (panel.airfoil) panel.airfoil = check.airfoil;
  const ReadFileBytes none = [](const std::string&, std::string& reason) -> std::optional<std::string> {
    reason = "no file is read";
    return std::nullopt;
  };
  try {
    ReadProjectToml(ProjectToml(check, ""), "", none);
  } catch (const ProjectError& e) {
    // ":12: panel[2].tip_chord: ..." names a line of a file no one sees.
    const std::size_t key = e.message.find(": ");
    return key == std::string::npos ? e.message : e.message.substr(key + 2);
  }
  return "";
}

void SetProjectRibSettings(WingProject& project, const WingRibSettings& rib) {
  const WingRibSettings before = project.rib;
  const auto follow = [](auto& own, const auto& old, const auto& now) {
    if (own == old) own = now;
  };
  for (WingPanel& panel : project.panels) {
    WingRibSettings& own = panel.rib;
    follow(own.leCutCmm, before.leCutCmm, rib.leCutCmm);
    follow(own.aileronCutCmm, before.aileronCutCmm, rib.aileronCutCmm);
    for (std::size_t i = 0; i < own.sparSizes.size(); ++i)
      follow(own.sparSizes[i], before.sparSizes[i], rib.sparSizes[i]);
    follow(own.spars, before.spars, rib.spars);
    follow(own.aileronPlanking, before.aileronPlanking, rib.aileronPlanking);
    follow(own.frontUpper, before.frontUpper, rib.frontUpper);
    follow(own.rear, before.rear, rib.rear);
    follow(own.frontLower, before.frontLower, rib.frontLower);
    follow(own.sheeting.thicknessCmm, before.sheeting.thicknessCmm, rib.sheeting.thicknessCmm);
    follow(own.sheeting.end, before.sheeting.end, rib.sheeting.end);
    follow(own.ribThicknessCmm, before.ribThicknessCmm, rib.ribThicknessCmm);
    follow(own.minWebCmm, before.minWebCmm, rib.minWebCmm);
    follow(own.tabs, before.tabs, rib.tabs);
    follow(own.tabAt, before.tabAt, rib.tabAt);
    follow(own.tabWidthCmm, before.tabWidthCmm, rib.tabWidthCmm);
    follow(own.boardClearanceCmm, before.boardClearanceCmm, rib.boardClearanceCmm);
  }
  project.rib = rib;
}

std::optional<std::int64_t> MillimetresToCmm(double mm) {
  if (!std::isfinite(mm) || std::fabs(mm) > 1e12) return std::nullopt;
  const double hundredths = mm * 100;
  const double whole = std::nearbyint(hundredths);
  // A decimal such as 137.35 is no exact double; a hair's breadth from whole hundredths is whole.
  if (std::fabs(hundredths - whole) > 1e-6 * std::max(1.0, std::fabs(whole))) return std::nullopt;
  return static_cast<std::int64_t>(whole);
}

WingAirfoil LoadWingAirfoil(const std::string& source, const std::string& projectPath,
                            const ReadFileBytes& read, const std::string& where) {
  WingAirfoil airfoil{source, "", ""};
  if (source == "built-in") {
    syoki(airfoil.text);
    return airfoil;
  }
  if (StartsWithNaca(source) && source.find_first_of("./") == std::string::npos) {
    const NacaCode code = ParseNacaCode(source);
    if (!code.section) throw ProjectError{where + ": '" + source + "' " + code.refusal};
    airfoil.text = NacaCoordinateText(*code.section, kNacaDefaultPoints, true);
    return airfoil;
  }
  if (source.empty())
    throw ProjectError{where + ": names no airfoil; give a .dat file, \"naca 2412\" or \"built-in\""};
  airfoil.path = source.front() == '/' ? source : Folder(projectPath) + source;
  std::string reason;
  const std::optional<std::string> bytes = read(airfoil.path, reason);
  if (!bytes) throw ProjectError{where + ": " + reason};
  const AirfoilFile file = ReadAirfoilFile(*bytes);
  if (!file.accepted) throw ProjectError{where + ": '" + airfoil.path + "' " + file.refusal};
  airfoil.text = file.text;
  // Blending reads the points back as numbers; the reader's point lines always are.
  if (!SectionPoints(airfoil.text))
    throw ProjectError{where + ": '" + airfoil.path + "' holds points that cannot be read as numbers"};
  return airfoil;
}

WingProject ReadProjectToml(std::string_view text, const std::string& path, const ReadFileBytes& read) {
  toml::table root;
  try {
    root = toml::parse(text, path);
  } catch (const toml::parse_error& e) {
    throw ProjectError{path + ":" + std::to_string(e.source().begin.line) + ": " +
                       std::string(e.description())};
  }
  const Reader r(path, read);
  r.CheckKeys(root, "", {"name", "airfoil", "root_chord", "mirror", "rib", "panel"});
  WingProject project;
  if (auto name = r.String(root, "name", "name")) project.name = *name;
  const auto missing = [&](const std::string& key, const std::string& what) {
    throw ProjectError{path + ":1: " + key + ": missing; give " + what};
  };
  if (root.get("airfoil") == nullptr)
    missing("airfoil", "the root's section: a .dat file, \"naca 2412\" or \"built-in\"");
  project.airfoil = r.Airfoil(root, "airfoil");
  const std::optional<std::int64_t> rootChord =
      r.Length(root, "root_chord", "root_chord", kMinChordCmm, kMaxChordCmm);
  if (!rootChord) missing("root_chord", "the root's chord in mm, 10 to 2000");
  project.rootChordCmm = *rootChord;
  if (auto mirror = r.Bool(root, "mirror", "mirror")) project.mirror = *mirror;
  if (const toml::table* rib = r.Table(root, "rib", "rib")) r.RibSettings(*rib, "rib.", project.rib);

  const toml::node* panels = root.get("panel");
  if (panels == nullptr) missing("panel", "at least one [[panel]] with span, ribs and tip_chord");
  if (!panels->is_array_of_tables()) r.Fail(*panels, "panel", "must be panels, each [[panel]]");
  std::size_t number = 0;
  for (const toml::node& node : *panels->as_array()) {
    const toml::table& table = *node.as_table();
    const std::string prefix = "panel[" + std::to_string(++number) + "].";
    r.CheckKeys(table, prefix, {"span", "ribs", "tip_chord", "sweep", "washout", "airfoil", "rib"});
    WingPanel panel;
    const auto required = [&](const std::string& key, const std::string& what) {
      throw ProjectError{r.Where(table.source(), prefix + key) + ": missing; give " + what};
    };
    const std::optional<std::int64_t> span = r.Length(table, "span", prefix + "span", 0, kMaxSpanCmm, false);
    if (!span) required("span", "the panel's span in mm");
    panel.spanCmm = *span;
    const std::optional<int> ribs = r.Whole(table, "ribs", prefix + "ribs", 1, kMaxRibSpaces);
    if (!ribs) required("ribs", "the ribs after the panel's root rib, 1 to 1000");
    panel.ribs = *ribs;
    // Ribs closer than a millimetre would stand in one another.
    if (panel.spanCmm < 100 * static_cast<std::int64_t>(panel.ribs))
      r.Fail(*table.get("ribs"), prefix + "ribs",
             std::to_string(panel.ribs) + " rib spaces over " + MillimetreText(panel.spanCmm) +
                 " mm are less than 1 mm each; give fewer");
    const std::optional<std::int64_t> tip =
        r.Length(table, "tip_chord", prefix + "tip_chord", kMinChordCmm, kMaxChordCmm);
    if (!tip) required("tip_chord", "the tip's chord in mm, 10 to 2000");
    panel.tipChordCmm = *tip;
    if (auto sweep = r.Length(table, "sweep", prefix + "sweep", -kMaxSweepCmm, kMaxSweepCmm))
      panel.sweepCmm = *sweep;
    const toml::node* washoutNode = nullptr;
    if (auto washout = r.Number(table, "washout", prefix + "washout", &washoutNode)) {
      if (std::fabs(*washout) > kMaxWashout)
        r.Fail(*washoutNode, prefix + "washout", "give degrees from -45 to 45");
      panel.washout = *washout;
    }
    if (table.get("airfoil") != nullptr) panel.airfoil = r.Airfoil(table, prefix + "airfoil");
    panel.rib = project.rib;
    if (const toml::table* rib = r.Table(table, "rib", prefix + "rib"))
      r.RibSettings(*rib, prefix + "rib.", panel.rib);
    project.panels.push_back(std::move(panel));
  }
  return project;
}

std::string ProjectToml(const WingProject& project, const std::string& path) {
  std::ostringstream out;
  if (!project.name.empty()) out << "name = " << Quote(project.name) << "\n";
  out << "airfoil = " << Quote(AirfoilSource(project.airfoil, path)) << "\n";
  out << "root_chord = " << MillimetreText(project.rootChordCmm) << "\n";
  out << "mirror = " << (project.mirror ? "true" : "false") << "\n";
  const std::string rib = SettingsLines(project.rib, WingRibSettings{});
  if (!rib.empty()) out << "\n[rib]\n" << rib;
  for (const WingPanel& panel : project.panels) {
    out << "\n[[panel]]\n";
    out << "span = " << MillimetreText(panel.spanCmm) << "\n";
    out << "ribs = " << panel.ribs << "\n";
    out << "tip_chord = " << MillimetreText(panel.tipChordCmm) << "\n";
    if (panel.sweepCmm != 0) out << "sweep = " << MillimetreText(panel.sweepCmm) << "\n";
    if (panel.washout != 0) out << "washout = " << ShortestText(panel.washout) << "\n";
    if (panel.airfoil) out << "airfoil = " << Quote(AirfoilSource(*panel.airfoil, path)) << "\n";
    const std::string own = SettingsLines(panel.rib, project.rib);
    if (!own.empty()) out << "[panel.rib]\n" << own;
  }
  return out.str();
}

}  // namespace ribnest
