// The [foam] table's reader and writer, each value held to its range in foam/foam_settings.h.
#include "wing/foam_table.h"

#include <cmath>

#include "base/number_format.h"
#include "base/quantity.h"
#include "foam/gcode.h"
#include "wing/project.h"
#include "wing/settings_table.h"

namespace ribnest {
namespace {

constexpr char kAxisLetters[] = "XYZABCUVWE";  // the axis words of G-code, E of printer boards

// Every refusal leaves as a ProjectError, so the caller gets either whole settings or none. The
// setters write only after a value has passed, so an absent optional key leaves the default
// standing.
class FoamReader {
 public:
  FoamReader(const toml::table& table, const std::string& path) : table_(table), path_(path) {}

  // The line reported is that of the value itself. Being noreturn, it lets callers use a checked
  // value straight after the test.
  [[noreturn]] void Fail(const toml::node& node, std::string_view name, const std::string& problem) const {
    throw ProjectError{path_ + ":" + std::to_string(node.source().begin.line) + ": foam." +
                       std::string(name) + ": " + problem};
  }

  // A missing key has no node and so no line of its own, so its error points to where the table
  // begins. An absent optional key comes back as null.
  const toml::node* Node(std::string_view name, bool required, const std::string& what) const {
    const toml::node* node = table_.get(name);
    if (node == nullptr && required)
      throw ProjectError{path_ + ":" + std::to_string(table_.source().begin.line) + ": foam." +
                         std::string(name) + ": missing; give " + what};
    return node;
  }

  // Millimetres with at most two decimals, from low to high, refused in the words of every length.
  void Length(std::string_view name, std::int64_t low, std::int64_t high, std::int64_t& cmm,
              bool required = false) {
    const LengthRule rule{low, high};
    const toml::node* node =
        Node(name, required, "millimetres from " + MillimetreText(low) + " to " + MillimetreText(high));
    if (node == nullptr) return;
    // The conversion to double lets a whole number such as 900 be given as well as 900.0. TOML
    // also allows inf and nan, which isfinite keeps out before the range is looked at.
    const std::optional<double> mm = node->value<double>();
    if (!node->is_number() || !mm || !std::isfinite(*mm))
      Fail(*node, name,
           "must be a number, millimetres from " + MillimetreText(low) + " to " + MillimetreText(high));
    const Reading<Cmm> length = LengthOfMillimetres(*mm, rule);
    if (!length) Fail(*node, name, length.Refused().Text(Language::English));
    cmm = length->hundredths;
  }

  std::optional<std::string> Text(std::string_view name) const {
    const toml::node* node = table_.get(name);
    if (node == nullptr) return std::nullopt;
    if (!node->is_string()) Fail(*node, name, "must be text in quotes");
    return *node->value<std::string>();
  }

  // Both are references, so the reader must not outlive the table and path it was made from.
  const toml::table& table_;
  const std::string& path_;
};

// A command the machine takes on a line of its own: printable ASCII, no comment of its own.
bool IsCommandLine(const std::string& text) {
  // Empty text is refused too: wire_on = "" is an error, not a way to ask for no command.
  if (text.empty() || text.size() > 60) return false;
  // The range from space to tilde shuts out line breaks and bytes beyond ASCII, whether char is
  // signed or not. Quotes and backslashes must stay out because FoamTableLines writes the command
  // between quotes without escaping it.
  for (const char c : text)
    if (c < ' ' || c > '~' || c == '(' || c == ')' || c == ';' || c == '"' || c == '\\') return false;
  return true;
}

}  // namespace

const std::vector<std::string_view>& FoamKeys() {
  // Built once, at the first call. The names are views cut after the five characters of "foam.",
  // so "foam.kerf" gives "kerf" and the text of the settings' keys must live on.
  static const std::vector<std::string_view> keys = [] {
    std::vector<std::string_view> names;
    for (const Setting& setting : Settings())
      if (setting.key.starts_with("foam.")) names.push_back(setting.key.substr(5));
    return names;
  }();
  return keys;
}

// Keys are checked in this fixed order, not the file's, which decides the error shown when several
// values are wrong. A new key needs its reading here, its line in FoamTableLines and its entry in
// Settings().
FoamSettings ReadFoamTable(const toml::table& table, const std::string& path) {
  FoamSettings foam;
  FoamReader r(table, path);
  r.Length("towers", kMinTowersCmm, kMaxTowersCmm, foam.towersCmm, true);
  r.Length("root_at", 0, kMaxRootAtCmm, foam.rootAtCmm, true);
  if (const std::optional<std::string> axes = r.Text("axes")) {
    std::string upper;
    for (const char c : *axes) upper += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    // The length is tested first, so the loop below never indexes past the end. A letter whose
    // first occurrence is not its own place is a repeat: in "XYXZ" the third letter is found at 0,
    // not 2.
    bool valid = upper.size() == 4;
    for (std::size_t i = 0; valid && i < 4; ++i)
      valid = std::string_view(kAxisLetters).find(upper[i]) != std::string_view::npos &&
              upper.find(upper[i]) == i;
    if (!valid)
      r.Fail(
          *table.get("axes"), "axes",
          "'" + *axes +
              "' is not four different axis letters (left horizontal, left vertical, right horizontal, right "
              "vertical); give \"XYUV\", \"XYZA\" or another four of X, Y, Z, A, B, C, U, V, W and E");
    foam.axes = upper;
  }
  // Feed is kept as a double and not in hundredths, so it is checked here rather than by Length;
  // both limits are allowed.
  if (const toml::node* node = table.get("feed")) {
    const std::optional<double> feed = node->value<double>();
    const std::string range =
        "from " + DecimalText(kMinFeed, 0) + " to " + DecimalText(kMaxFeed, 0) + " mm/min";
    if (!node->is_number() || !feed || !std::isfinite(*feed))
      r.Fail(*node, "feed", "must be a number, " + range);
    if (*feed < kMinFeed || *feed > kMaxFeed)
      r.Fail(*node, "feed", DecimalText(*feed, 3) + " mm/min is out of range; give " + range);
    foam.feed = *feed;
  }
  // Unlike the axes, the mode must match in lower case exactly.
  if (const std::optional<std::string> mode = r.Text("feed_mode")) {
    if (*mode != "units" && *mode != "inverse-time")
      r.Fail(*table.get("feed_mode"), "feed_mode",
             "'" + *mode + "' is no feed mode; give \"units\" or \"inverse-time\"");
    foam.inverseTime = *mode == "inverse-time";
  }
  r.Length("kerf", 0, kMaxFoamKerfCmm, foam.kerfCmm);
  if (const toml::node* node = table.get("points")) {
    const std::optional<std::int64_t> whole = node->value<std::int64_t>();
    // The node's type decides, so 60.0 or "60" in quotes is not taken as a count, and whole is
    // dereferenced only for an integer.
    const Reading<int> points = node->is_integer() ? CountOfNumber(*whole, kMinFoamPoints, kMaxFoamPoints)
                                                   : ReadCount("", kMinFoamPoints, kMaxFoamPoints);
    if (!points) r.Fail(*node, "points", points.Refused().Text(Language::English));
    foam.points = *points;
  }
  r.Length("lead_in", kMinLeadInCmm, kMaxLeadInCmm, foam.leadInCmm);
  if (const std::optional<std::string> travel = r.Text("travel")) {
    // One rule bounds both measures; the first is the travel in X, the second in Y, the order
    // FoamTableLines writes.
    const Reading<Size> size = ReadSize(*travel, LengthRule{kMinTravelCmm, kMaxTravelCmm});
    if (!size) r.Fail(*table.get("travel"), "travel", size.Refused().Text(Language::English));
    foam.travelXCmm = size->first.hundredths;
    foam.travelYCmm = size->second.hundredths;
  }
  // The pointers lead into foam, so both commands pass the same check and are stored by the same
  // line.
  for (const auto& [name, command] :
       {std::pair<std::string_view, std::string*>{"wire_on", &foam.wireOn}, {"wire_off", &foam.wireOff}})
    if (const std::optional<std::string> text = r.Text(name)) {
      if (!IsCommandLine(*text))
        r.Fail(*table.get(name), name,
               "'" + *text +
                   "' is no command line; give one line of at most 60 printable characters without "
                   "comments, \"M3\", \"M8\" or \"M3 S1000\"");
      *command = *text;
    }
  return foam;
}

// The lines come without the [foam] heading, and defaults are written out like given values.
std::string FoamTableLines(const FoamSettings& f) {
  std::string out;
  out += "towers = " + MillimetreText(f.towersCmm) + "\n";
  out += "root_at = " + MillimetreText(f.rootAtCmm) + "\n";
  out += "axes = \"" + f.axes + "\"\n";
  out += "feed = " + DecimalText(f.feed, 6) + "\n";
  out += std::string("feed_mode = ") + (f.inverseTime ? "\"inverse-time\"" : "\"units\"") + "\n";
  out += "kerf = " + MillimetreText(f.kerfCmm) + "\n";
  out += "points = " + IntegerText(f.points) + "\n";
  out += "lead_in = " + MillimetreText(f.leadInCmm) + "\n";
  out += "travel = \"" + MillimetreText(f.travelXCmm) + "x" + MillimetreText(f.travelYCmm) + "\"\n";
  out += "wire_on = \"" + f.wireOn + "\"\n";
  out += "wire_off = \"" + f.wireOff + "\"\n";
  return out;
}

}  // namespace ribnest
