// Reading and writing the project file: TOML by toml++, every key known and every value checked,
// each problem told with the file, the line and the key.
#include "wing/project.h"

#include <toml++/toml.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <map>

#include "airfoil/airfoil_file.h"
#include "airfoil/coordinates.h"
#include "airfoil/naca.h"
#include "base/number_format.h"
#include "base/text_helpers.h"
#include "export/wood_left.h"
#include "rib/free_spar.h"
#include "wing/blend.h"
#include "wing/dihedral.h"
#include "wing/foam_table.h"
#include "wing/rib_additions_text.h"
#include "wing/settings_table.h"

namespace ribnest {
namespace {

// The rule of a length key by its last part ("tip_chord"), from the settings' table.
const LengthRule& RuleOf(std::string_view name) {
  // Only the part after the last dot is compared, so "panel.tip_chord" answers to "tip_chord", and
  // a key without a dot, like "root_chord", is compared whole. The first match wins: length keys
  // of two tables that end in the same part share the rule of the one listed first.
  for (const Setting& setting : Settings()) {
    if (setting.kind != SettingKind::Length || setting.key.empty()) continue;
    const std::size_t dot = setting.key.find_last_of('.');
    if ((dot == std::string_view::npos ? setting.key : setting.key.substr(dot + 1)) == name)
      return setting.length;
  }
  // A name without a length row gets this very wide rule instead of an error. It is static because
  // the function hands out a reference, which must still hold after the return.
  static constexpr LengthRule kAny{-100000000000000, 100000000000000};
  return kAny;
}

// The range of a count key by its last part ("ribs").
const Setting& CountOf(std::string_view name) {
  // The test is on the ending alone, so the order of the settings decides where one name ends
  // another, as "ribs" ends "nose_ribs": the first count key that fits is taken.
  for (const Setting& setting : Settings())
    if (setting.kind == SettingKind::Count && setting.key.ends_with(name)) return setting;
  // A name that fits no count key falls back to the range of panel.ribs. The result is
  // dereferenced at once, so that key has to stay in the settings' table.
  return *SettingOfKey("panel.ribs");
}

// The keys of one table of the file ("rib." for [rib] and every [panel.rib]), from the settings'
// table, which holds each key once.
std::vector<std::string_view> KeysOf(std::string_view table) {
  // The table's prefix is cut off and names that still hold a dot are skipped, since they belong
  // to a table further down. With an empty prefix just the keys without a dot remain, which are
  // those at the top of the file. The names are views into the settings' own text and copy
  // nothing.
  std::vector<std::string_view> keys;
  for (const Setting& setting : Settings()) {
    if (setting.key.empty() || !setting.key.starts_with(table)) continue;
    const std::string_view name = setting.key.substr(table.size());
    if (name.find('.') == std::string_view::npos) keys.push_back(name);
  }
  return keys;
}

// The slash stays on the result so that a file name can be put straight after it: "wings/a.toml"
// gives "wings/". A path without a slash gives an empty text, and a name put after that stays
// relative to the working directory.
std::string Folder(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Leading blanks are skipped and case is ignored: setting bit 0x20 turns "N" (0x4E) into "n"
// (0x6E), so "NACA 2412" and "naca2412" both pass. Only the first four letters are looked at;
// whether a real code follows is for ParseNacaCode to say.
bool StartsWithNaca(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  if (text.size() < 4) return false;
  for (std::size_t i = 0; i < 4; ++i)
    if ((text[i] | 0x20) != "naca"[i]) return false;
  return true;
}

// Joins names as a sentence does: three come out as "a, b and c", two as "a and b". The test for
// the first name comes before the one for the last, so a single name gets no "and" before it.
std::string ListText(const std::vector<std::string_view>& names) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i)
    text += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + std::string(names[i]);
  return text;
}

// KeysOf gives the plain keys; the tables' own names are no such keys and are added by hand. A new
// table has to be named here too, or ReadProjectToml refuses it as an unknown key.
const std::vector<std::string_view> kRootKeys = [] {
  std::vector<std::string_view> keys = KeysOf("");
  keys.insert(keys.end(), {"rib", "panel", "output", "foam", "override"});
  return keys;
}();
// This list must stay above kOverrideKeys, which copies it: constants of one source file are
// initialised in the order they are defined, and a later place would leave the copy empty.
const std::vector<std::string_view> kRibKeys = KeysOf("rib.");
// "rib" is added because [panel.rib] stands inside its panel's table, where the parser shows it as
// one more key of the panel.
const std::vector<std::string_view> kPanelKeys = [] {
  std::vector<std::string_view> keys = KeysOf("panel.");
  keys.push_back("rib");
  return keys;
}();
const std::vector<std::string_view> kOutputKeys = KeysOf("output.");
// An override names its ribs and sets any key of [rib].
const std::vector<std::string_view> kOverrideKeys = [] {
  std::vector<std::string_view> keys = KeysOf("override.");
  keys.insert(keys.end(), kRibKeys.begin(), kRibKeys.end());
  return keys;
}();

// A name of an override's ribs, read: the ribs numbered from `from` to `to` of the half named by
// side ('L' or 'R'), or of both halves (0).
struct RibSpan {
  char side = 0;
  // Both ends belong to the span, so a single rib has the same number twice: "R3" runs from 3 to
  // 3.
  int from = 0, to = 0;
};

// "R3" or "3" as the files name a rib: a half's letter, then its number without a leading zero.
std::optional<std::pair<char, int>> RibOfName(std::string_view text) {
  // Blanks are dropped at the ends only: " R3 " is a name, while "R 3" is none, because the blank
  // after the letter is no digit. Without a letter the side stays 0, which stands for both halves.
  text = TrimSpacesAndTabs(text);
  char side = 0;
  if (!text.empty() && (text.front() == 'L' || text.front() == 'R')) {
    side = text.front();
    text.remove_prefix(1);
  }
  // Six digits at most keep the sum below within an int, the largest being 999999. Refusing a
  // leading 0 rules out "0" as well as "03", so ribs count from 1 and a number has one spelling.
  if (text.empty() || text.size() > 6 || text.front() == '0') return std::nullopt;
  int number = 0;
  for (const char c : text) {
    if (!IsAsciiDigit(c)) return std::nullopt;
    number = number * 10 + (c - '0');
  }
  return std::pair{side, number};
}

// The ribs a name gives ("R3", "2..5"), whether or not the wing has them; none with why for a range
// whose ends do not make one, none without why for what is no name at all.
std::optional<RibSpan> SpanOfName(std::string_view name, std::string& why) {
  // Without ".." the whole text is read as the first end and used again as the last. "2..5" gives
  // 2 to 5, while "L2..5" is refused further down, because an end without a letter (0) does not
  // match one with "L".
  const std::size_t dots = name.find("..");
  const auto first = RibOfName(name.substr(0, dots));
  const auto last = dots == std::string_view::npos ? first : RibOfName(name.substr(dots + 2));
  // Here why is left as it came, and that is how RibNameRefusal tells a text that is no name from
  // a range with wrong ends. Callers therefore have to pass why empty.
  if (!first || !last) return std::nullopt;
  if (first->first != last->first) {
    why = "runs from one half to the other; give both ends in one half, as 'L2..L5'";
    return std::nullopt;
  }
  // Equal ends are let through, so "4..4" is the single rib 4.
  if (last->second < first->second) {
    why = "runs backwards; give the lower rib first, as '2..5'";
    return std::nullopt;
  }
  return RibSpan{first->first, first->second, last->second};
}

// The ribs of a half: its first root rib and every panel's ribs after their root rib.
int RibCountOf(const WingProject& project) {
  // A panel counts the ribs after its root rib, and its root rib is the last one of the panel
  // inside it. Panels with 4 and 3 ribs therefore make 1 + 4 + 3 = 8.
  int count = 1;
  for (const WingPanel& panel : project.panels) count += panel.ribs;
  return count;
}

// A file no project names: the reader of settings alone reads none.
std::optional<std::string> NoFile(const std::string&, std::string& reason) {
  // LoadWingAirfoil puts this reason into its message when settings read this way name an airfoil
  // file.
  reason = "no file is read";
  return std::nullopt;
}
// A named constant rather than a function passed on the spot, because Reader keeps a reference to
// its file reader and would outlive a temporary.
const ReadFileBytes kNoFiles = NoFile;

// A reader's refusal without the line it names (":12: panel[2].tip_chord: ..."), when the file is
// one no one sees: the project as the window holds it, or a value typed into a field.
std::string WithoutItsLine(const ProjectError& error) {
  // Cuts at the first ": " only. Such a reader has an empty path, so its message starts ":12: "
  // and the cut leaves "panel[2].tip_chord: ..."; a later ": " in the problem's own text is kept.
  const std::size_t at = error.message.find(": ");
  return at == std::string::npos ? error.message : error.message.substr(at + 2);
}

const std::string kRibsExample = "a list of rib names in quotes, ribs = [\"R3\", \"4\", \"2..5\"]";

// Where a value stands, for messages: "wing.toml:12: panel[2].tip_chord". The line of every key
// read is kept, so that a fault CheckWing finds in the whole wing is told where it was written.
class Reader {
 public:
  // The path is kept as a copy but read by reference, so what the caller passes as read must live
  // as long as the Reader.
  Reader(std::string path, const ReadFileBytes& read) : path_(std::move(path)), read_(read) {}

  std::string Where(const toml::source_region& source, const std::string& key) const {
    return path_ + ":" + std::to_string(source.begin.line) + ": " + key;
  }
  // Marked noreturn because the readers below rely on it: they test a value, call Fail, and use
  // the value on the next line without an else.
  [[noreturn]] void Fail(const toml::node& node, const std::string& key, const std::string& problem) const {
    throw ProjectError{Where(node.source(), key) + ": " + problem};
  }
  // The line a key was read from, else that of the table it would stand in, else the first.
  std::string WhereKey(const std::string& key) const {
    // Cuts the key back one part at a time until a noted one is found. For "panel[2].rib.le_cut"
    // it tries that key, then "panel[2].rib", then "panel[2]", which is noted for each panel read.
    // A setting a panel took over from [rib] is thus told at the panel's line, while the message
    // still names the full key.
    for (std::string at = key;;) {
      if (const auto found = lines_.find(at); found != lines_.end())
        return path_ + ":" + std::to_string(found->second) + ": " + key;
      const std::size_t dot = at.find_last_of('.');
      if (dot == std::string::npos) return path_ + ":1: " + key;
      at.resize(dot);
    }
  }
  // Keys are noted by their full name with the table's number, "panel[2].span", in the same
  // spelling CheckWing gives its faults. If the two spellings part, WhereKey falls back to a line
  // further up.
  void Note(const std::string& key, const toml::node& node) { lines_[key] = node.source().begin.line; }

  // The keys of the table that are none of the known ones, a line each, by where they stand.
  void UnknownKeys(const toml::table& table, const std::string& prefix,
                   const std::vector<std::string_view>& known, const std::string& what,
                   std::vector<std::pair<std::uint32_t, std::string>>& lines) const {
    // Adds lines and throws nothing, so that ReadProjectToml can collect the unknown keys of
    // several tables and sort them together by the line number kept beside each text. The line is
    // the key's, not its value's.
    for (const auto& [key, value] : table) {
      if (std::find(known.begin(), known.end(), key.str()) != known.end()) continue;
      lines.emplace_back(key.source().begin.line, Where(key.source(), prefix + std::string(key.str())) +
                                                      ": unknown key; " + what + " takes " + ListText(known));
    }
  }

  // The readers below fetch their values through here, and the line is noted before the type is
  // looked at. A null result means the key is not given, which they pass on as an empty optional
  // so that the setting keeps what it had.
  const toml::node* Get(const toml::table& table, std::string_view name, const std::string& key) {
    const toml::node* node = table.get(name);
    if (node != nullptr) Note(key, *node);
    return node;
  }

  // An absent key and an empty text are told apart: the first gives nothing, the second gives "",
  // which some rib keys take as an order to clear what the base has.
  std::optional<std::string> String(const toml::table& table, std::string_view name, const std::string& key) {
    const toml::node* node = Get(table, name, key);
    if (node == nullptr) return std::nullopt;
    if (!node->is_string()) Fail(*node, key, "must be text in quotes");
    return node->value<std::string>();
  }

  std::optional<bool> Bool(const toml::table& table, std::string_view name, const std::string& key) {
    const toml::node* node = Get(table, name, key);
    if (node == nullptr) return std::nullopt;
    if (!node->is_boolean()) Fail(*node, key, "must be true or false");
    return node->value<bool>();
  }

  // Takes whole and fractional numbers alike, so 600 and 600.0 read the same. The node is handed
  // out through at, so that Length can refuse the value at its line without looking it up again.
  std::optional<double> Number(const toml::table& table, std::string_view name, const std::string& key,
                               const toml::node** at = nullptr) {
    const toml::node* node = Get(table, name, key);
    if (node == nullptr) return std::nullopt;
    if (at != nullptr) *at = node;
    if (!node->is_number()) Fail(*node, key, "must be a number");
    const double value = *node->value<double>();
    // TOML has inf and nan as numbers, so they pass the test for a number and have to be turned
    // away here, before arithmetic or a range check meets them.
    if (!std::isfinite(value)) Fail(*node, key, "must be a finite number");
    return value;
  }

  // Millimetres with at most two decimals; their range is CheckWing's to hold them to.
  std::optional<std::int64_t> Length(const toml::table& table, std::string_view name,
                                     const std::string& key) {
    // The file gives millimetres and the program keeps whole hundredths: 12.5 becomes 1250.
    // Lengths can then be compared exactly, as StationsRefusal does with the last station and the
    // span.
    const toml::node* node = nullptr;
    const std::optional<double> mm = Number(table, name, key, &node);
    if (!mm) return std::nullopt;
    const Reading<Cmm> cmm = LengthOfMillimetres(*mm, RuleOf(name));
    if (!cmm) Fail(*node, key, cmm.Refused().Text(Language::English));
    return cmm->hundredths;
  }

  std::optional<int> Whole(const toml::table& table, std::string_view name, const std::string& key) {
    const toml::node* node = Get(table, name, key);
    if (node == nullptr) return std::nullopt;
    const Setting& limit = CountOf(name);
    // The type has to be a whole number in the file: 5 is read, 5.0 is refused although its value
    // is the same. The range is tested only after that.
    if (!node->is_integer())
      Fail(
          *node, key,
          "must be a whole number from " + std::to_string(limit.least) + " to " + std::to_string(limit.most));
    const Reading<int> value = CountOfNumber(*node->value<std::int64_t>(), limit.least, limit.most);
    if (!value) Fail(*node, key, value.Refused().Text(Language::English));
    return *value;
  }

  // A list of lengths, each as Length reads one: stations = [0, 45, 95, 150].
  std::optional<std::vector<std::int64_t>> Lengths(const toml::table& table, std::string_view name,
                                                   const std::string& key) {
    const toml::node* node = Get(table, name, key);
    if (node == nullptr) return std::nullopt;
    const toml::array* list = node->as_array();
    const std::string must = "must be a list of millimetres from the panel's root, [0, 45, 95, 150]";
    if (list == nullptr) Fail(*node, key, must);
    std::vector<std::int64_t> lengths;
    for (const toml::node& item : *list) {
      // The value may be empty when the item is text, so the test for a number comes first and
      // keeps the line below from dereferencing nothing. An item is refused at its own line, which
      // helps where a list runs over several.
      const std::optional<double> mm = item.value<double>();
      if (!item.is_number() || !std::isfinite(*mm)) Fail(item, key, must);
      const Reading<Cmm> cmm = LengthOfMillimetres(*mm, SettingIn("panel.", name).length);
      if (!cmm) Fail(item, key, cmm.Refused().Text(Language::English));
      lengths.push_back(cmm->hundredths);
    }
    return lengths;
  }

  // A panel's ribs: as many evenly spaced, or at the stations given; one of the two.
  void PanelRibs(const toml::table& table, const std::string& prefix, WingPanel& panel) {
    // The panel's span must be set before this call, because the stations are held to it;
    // ReadProjectToml reads the span first for that reason.
    const std::optional<int> ribs = Whole(table, "ribs", prefix + "ribs");
    const std::optional<std::vector<std::int64_t>> stations = Lengths(table, "stations", prefix + "stations");
    if (ribs && stations)
      Fail(*table.get("stations"), prefix + "stations",
           "places the ribs that ribs spaces evenly; give one of the two");
    if (stations) {
      // Faults in the stations are told here, while the list's own node is at hand, and a list
      // that does not fit never reaches the panel.
      const std::string refusal = StationsRefusal(*stations, panel.spanCmm);
      if (!refusal.empty()) Fail(*table.get("stations"), prefix + "stations", refusal);
      panel.stationsCmm = *stations;
      // Stations count the panel's root rib too and ribs does not, so [0, 45, 95, 150] has four
      // places and sets ribs to 3. UsesStations later depends on this relation between the two.
      panel.ribs = static_cast<int>(stations->size() - 1);
      return;
    }
    if (!ribs)
      throw ProjectError{Where(table.source(), prefix + "ribs") +
                         ": missing; give the ribs after the panel's root rib, 1 to " +
                         std::to_string(kMaxRibSpaces) + ", or where they stand, stations = [0, …, span]"};
    panel.ribs = *ribs;
  }

  // A key that is not given and the text "none" end the same way, as no paper. Outputs assigns the
  // result as it is, so there leaving the key out means no paper, not the value that stood before.
  std::optional<Paper> PaperOf(const toml::table& table, std::string_view name, const std::string& key) {
    const std::optional<std::string> text = String(table, name, key);
    if (!text || *text == "none") return std::nullopt;
    const Reading<Paper> paper = ReadPaper(*text);
    if (!paper) Fail(*table.get(name), key, paper.Refused().Text(Language::English) + ", or none");
    return *paper;
  }

  // The caller must have seen that the key is there, for the text is dereferenced without a test.
  // The place is worked out beforehand because LoadWingAirfoil knows nothing of nodes and needs
  // the line for its own refusals.
  WingAirfoil Airfoil(const toml::table& table, const std::string& key) {
    const toml::node* node = table.get("airfoil");
    const std::string source = *String(table, "airfoil", key);
    return LoadWingAirfoil(source, path_, read_, Where(node->source(), key));
  }

  // A list of texts in quotes, each read by `one`.
  template <typename Item>
  std::optional<std::vector<Item>> List(
      const toml::table& table, std::string_view name, const std::string& key, const std::string& must,
      const std::function<Item(const toml::node&, const std::string&)>& one) {
    // No key gives no list, and the caller keeps what it had; an empty list in the file gives an
    // empty one, and that replaces the base's. So "cutouts = []" in a panel takes away the
    // cut-outs that [rib] gave it. The function one may refuse its item by throwing, which ends
    // the whole read.
    const toml::node* node = Get(table, name, key);
    if (node == nullptr) return std::nullopt;
    const toml::array* list = node->as_array();
    if (list == nullptr) Fail(*node, key, must);
    std::vector<Item> items;
    for (const toml::node& item : *list) {
      if (!item.is_string()) Fail(item, key, must);
      items.push_back(one(item, *item.value<std::string>()));
    }
    return items;
  }

  // round_holes, cutouts, le_stock and te_stock ("" for none, over a base that has one).
  void ReadAdditions(const toml::table& table, const std::string& prefix, RibAdditions& additions) {
    // The kind of item is taken from the reader passed in: &ReadRoundHole makes this a list of
    // RoundHole. Another list needs only its key, an example for the message and its reader.
    const auto list = [&]<typename Item>(std::string_view name, const char* example,
                                         Reading<Item> (*read)(std::string_view)) {
      const std::string key = prefix + std::string(name);
      return List<Item>(table, name, key, std::string("must be a list in quotes, [\"") + example + "\"]",
                        [&](const toml::node& item, const std::string& text) {
                          const Reading<Item> value = read(text);
                          if (!value) Fail(item, key, value.Refused().Text(Language::English));
                          return *value;
                        });
    };
    if (auto holes = list("round_holes", "30%:8", &ReadRoundHole)) additions.roundHoles = *holes;
    if (auto cuts = list("cutouts", "45%:20x12", &ReadCutOut)) additions.cutouts = *cuts;
    using Stock = std::pair<std::string_view, std::optional<EdgeStock>*>;
    // Both stocks go through one loop by pointers to their fields. A key that is not given moves
    // on to the next one and leaves the stock that came with the base.
    for (const auto& [name, stock] :
         {Stock{"le_stock", &additions.leStock}, Stock{"te_stock", &additions.teStock}}) {
      const std::string key = prefix + std::string(name);
      const std::optional<std::string> text = String(table, name, key);
      if (!text) continue;
      if (text->empty()) {
        stock->reset();
        continue;
      }
      const Reading<EdgeStock> value = ReadEdgeStock(*text);
      if (!value) Fail(*table.get(name), key, value.Refused().Text(Language::English));
      *stock = *value;
    }
  }

  // Sets only the fields whose keys the table gives, over whatever rib already holds, and that is
  // how a panel takes over [rib] and an override changes single values. A field added here also
  // has to go into SettingsLines and SetProjectRibSettings, and its key into the settings' table;
  // otherwise it is not saved, does not follow the project's change, or is refused as unknown.
  void RibSettings(const toml::table& table, const std::string& prefix, WingRibSettings& rib) {
    if (auto v = Length(table, "le_cut", prefix + "le_cut")) rib.leCutCmm = *v;
    if (auto v = Length(table, "aileron_cut", prefix + "aileron_cut")) rib.aileronCutCmm = *v;
    for (int i = 0; i < 4; ++i) {
      const std::string name = "spar" + std::to_string(i + 1);
      const std::optional<std::string> size = String(table, name, prefix + name);
      if (!size) continue;
      std::string item;
      // The program holds the sizes with the sign ×, which takes two bytes in UTF-8, so the text
      // is built up anew rather than changed in place: "3x3" and "3X3" both become "3×3".
      // SettingsLines turns the sign back when it writes.
      for (const char c : *size) item += c == 'x' || c == 'X' ? std::string("×") : std::string(1, c);
      // "2×5" is offered for spar4 alone (i is 3). An empty text is no offered size but passes the
      // next test, so it can clear a size taken over from the base.
      const bool offered = item == "3×3" || item == "4×4" || item == "5×5" || (i == 3 && item == "2×5");
      if (!offered && !item.empty())
        Fail(*table.get(name), prefix + name,
             "'" + *size + "' is not offered; give " + (i == 3 ? "3x3, 4x4, 5x5 or 2x5" : "3x3, 4x4 or 5x5"));
      rib.sparSizes[static_cast<std::size_t>(i)] = item;
    }
    if (auto spars = List<FreeSpar>(table, "spars", prefix + "spars",
                                    "must be a list of spars in quotes, [\"25%:6x3\"]",
                                    [&](const toml::node& item, const std::string& text) {
                                      const Reading<FreeSpar> spar = ReadFreeSpar(text);
                                      if (!spar)
                                        Fail(item, prefix + "spars", spar.Refused().Text(Language::English));
                                      return *spar;
                                    }))
      rib.spars = *spars;
    if (auto v = Whole(table, "aileron_planking", prefix + "aileron_planking")) rib.aileronPlanking = *v;
    if (auto v = Bool(table, "front_upper", prefix + "front_upper")) rib.frontUpper = *v;
    if (auto v = Bool(table, "rear", prefix + "rear")) rib.rear = *v;
    if (auto v = Bool(table, "front_lower", prefix + "front_lower")) rib.frontLower = *v;
    if (auto v = Length(table, "sheeting", prefix + "sheeting")) rib.sheeting.thicknessCmm = *v;
    if (const std::optional<std::string> end = String(table, "sheeting_to", prefix + "sheeting_to")) {
      const Reading<SheetEnd> parsed = ReadSheetEnd(*end);
      if (!parsed)
        Fail(*table.get("sheeting_to"), prefix + "sheeting_to", parsed.Refused().Text(Language::English));
      rib.sheeting.end = *parsed;
    }
    if (auto v = Length(table, "min_web", prefix + "min_web")) rib.minWebCmm = *v;
    if (auto v = Bool(table, "tabs", prefix + "tabs")) rib.tabs = *v;
    ReadAdditions(table, prefix, rib.additions);
    const std::string must = "must be a list of places in quotes, [\"20%\", \"80%\"] or [\"40mm\"]";
    if (auto places = List<TabPlace>(
            table, "tab_at", prefix + "tab_at", must, [&](const toml::node& item, const std::string& text) {
              const Reading<Place> place = ReadPlace(text, kMaxChordCmm);
              if (!place) Fail(item, prefix + "tab_at", place.Refused().Text(Language::English));
              // A place is held as a share or a length, both in hundredths: "20%" is share with
              // 2000, "40mm" is no share with 4000. TabPlaceText spells it back from the same
              // pair.
              return TabPlace{place->share, place->at};
            }))
      rib.tabAt = *places;
    if (auto v = Length(table, "tab_width", prefix + "tab_width")) rib.tabWidthCmm = *v;
    if (auto v = Length(table, "board_clearance", prefix + "board_clearance")) rib.boardClearanceCmm = *v;
    if (auto v = Length(table, "rib_thickness", prefix + "rib_thickness")) rib.ribThicknessCmm = *v;
    if (auto v = Whole(table, "nose_ribs", prefix + "nose_ribs")) rib.noseRibs = *v;
    if (auto text = String(table, "nose_rib_to", prefix + "nose_rib_to")) {
      // "" ends them at the first spar notch again, over a base that gives a place.
      rib.noseRibTo.reset();
      if (!text->empty()) {
        const Reading<Place> place = ReadPlace(*text, kMaxChordCmm);
        if (!place)
          Fail(*table.get("nose_rib_to"), prefix + "nose_rib_to", place.Refused().Text(Language::English));
        rib.noseRibTo = *place;
      }
    }
  }

  void Outputs(const toml::table& table, WingOutputs& out) {
    const std::string must = "must be a list of formats in quotes, [\"dxf\", \"svg-mm\"]";
    if (auto formats = List<std::string>(
            table, "formats", "output.formats", must, [&](const toml::node& item, const std::string& text) {
              if (text != "dxf" && text != "svg-mm")
                Fail(item, "output.formats", "'" + text + "' is no format; give \"dxf\" or \"svg-mm\"");
              return text;
            })) {
      // The list decides both formats at once: naming only "dxf" turns svg-mm off, and an empty
      // list turns off both. Without the key, both stay as they were.
      out.dxf = std::find(formats->begin(), formats->end(), "dxf") != formats->end();
      out.svgMm = std::find(formats->begin(), formats->end(), "svg-mm") != formats->end();
    }
    if (auto v = Bool(table, "parts", "output.parts")) out.parts = *v;
    if (auto v = Bool(table, "inset_planking", "output.inset_planking")) out.insetPlanking = *v;
    if (auto v = Bool(table, "holes", "output.holes")) out.holes = *v;
    if (auto v = Length(table, "hole_web", "output.hole_web")) out.holeWebCmm = *v;
    if (auto v = Length(table, "kerf", "output.kerf")) out.kerfCmm = *v;
    if (auto v = Bool(table, "labels", "output.labels")) out.labels = *v;
    if (auto text = String(table, "sheet", "output.sheet"); text && *text != "none") {
      const Reading<Size> sheet = ReadSize(*text, kSheetSideRule);
      if (!sheet)
        Fail(*table.get("sheet"), "output.sheet", sheet.Refused().Text(Language::English) + ", or none");
      out.sheet = SheetOf(*sheet);
    }
    if (auto v = Length(table, "sheet_gap", "output.sheet_gap")) out.sheetGapCmm = *v;
    // Papers are set outright, whether or not their keys are given, unlike the settings around
    // them.
    out.templatePaper = PaperOf(table, "template", "output.template");
    out.plan = PaperOf(table, "plan", "output.plan");
    if (auto v = Bool(table, "dat", "output.dat")) out.dat = *v;
    // Without this key planHalves is left alone; while it holds nothing, PlanHalvesOf goes by the
    // mirror setting.
    if (auto text = String(table, "plan_halves", "output.plan_halves")) {
      std::string refusal;
      out.planHalves = PlanHalvesNamed(*text, refusal);
      if (!out.planHalves) Fail(*table.get("plan_halves"), "output.plan_halves", refusal);
    }
  }

  // Each [[override]]: the ribs it names, as written (CheckWing holds them to the wing's), and the
  // [rib] keys it gives, read as [rib] reads them.
  void Overrides(const toml::table& root, std::vector<RibOverride>& overrides) {
    // CheckWing does the test of the names against the wing, so the overrides can be read without
    // knowing how many ribs there are.
    const toml::node* node = Get(root, "override", "override");
    if (node == nullptr) return;
    if (!node->is_array_of_tables())
      Fail(*node, "override", "must be tables, each [[override]] with the ribs it sets and their keys");
    std::size_t number = 0;
    for (const toml::node& item : *node->as_array()) {
      const toml::table& table = *item.as_table();
      const std::string prefix = "override[" + std::to_string(++number) + "].";
      // The table is noted without the dot, as "override[1]", so that WhereKey finds a line for a
      // fault in a key the override does not write.
      Note(prefix.substr(0, prefix.size() - 1), item);
      RibOverride ribOverride;
      const auto ribs = List<std::string>(table, "ribs", prefix + "ribs", "must be " + kRibsExample,
                                          [](const toml::node&, const std::string& text) { return text; });
      if (!ribs)
        throw ProjectError{Where(table.source(), prefix + "ribs") + ": missing; give the ribs it sets, " +
                           kRibsExample};
      ribOverride.ribs = *ribs;
      // The settings start from the defaults and not from [rib], so by themselves they do not tell
      // what the override means to change. That is what keys is for, filled below in the order of
      // kRibKeys whatever order the file has.
      RibSettings(table, prefix, ribOverride.rib);
      for (const std::string_view key : kRibKeys)
        if (table.contains(key)) ribOverride.keys.emplace_back(key);
      overrides.push_back(std::move(ribOverride));
    }
  }

  // A null result means there is no such table and its settings stay as they are. A plain value
  // under the table's name, such as "rib = 3", is refused here.
  const toml::table* Table(const toml::table& parent, std::string_view name, const std::string& key) {
    const toml::node* node = Get(parent, name, key);
    if (node == nullptr) return nullptr;
    if (!node->is_table()) Fail(*node, key, "must be a table, [" + key + "]");
    return node->as_table();
  }

  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  const ReadFileBytes& read_;
  // The line of each key by its full name, filled by Note while reading and asked by WhereKey once
  // the wing is checked as a whole.
  std::map<std::string, std::uint32_t> lines_;
};

std::string Quote(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
      static constexpr char kHex[] = "0123456789ABCDEF";
      const auto byte = static_cast<unsigned char>(c);
      out += "\\u00";
      // The high half of the byte picks the first digit and the low half the second: 0x1F gives 1
      // and F after the two zeros.
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string Flag(bool value) { return value ? "true" : "false"; }

// Each item is spelled by text and then quoted, so the spelling functions need not care about
// escapes. No items give "[]", which List reads back as an empty list.
template <typename Item>
std::string QuotedList(const std::vector<Item>& items, const std::function<std::string(const Item&)>& text) {
  std::string out = "[";
  for (std::size_t i = 0; i < items.size(); ++i) out += (i ? ", " : "") + Quote(text(items[i]));
  return out + "]";
}

// The lines of the rib settings, each key once; with a base, only those that differ from it; with
// only, just those keys (an override's).
std::string SettingsLines(const WingRibSettings& rib, const WingRibSettings* base,
                          const std::vector<std::string>* only = nullptr) {
  std::string out;
  // A list of keys in only outweighs the base: its keys are written whether or not they differ.
  // With neither, all lines are written. The keys have to be spelled as RibSettings reads them,
  // because RibSettingsOfHalf and ProjectProblem send this text back through that reader.
  const auto line = [&](bool differs, const std::string& key, const std::string& value) {
    const bool wanted = only != nullptr ? std::find(only->begin(), only->end(), key) != only->end()
                                        : base == nullptr || differs;
    if (wanted) out += key + " = " + value + "\n";
  };
  // Without a base the settings are compared with themselves, so nothing differs, and line writes
  // the keys because base is null. This spares a null test in each comparison below.
  const WingRibSettings& b = base ? *base : rib;
  line(rib.leCutCmm != b.leCutCmm, "le_cut", MillimetreText(rib.leCutCmm));
  line(rib.aileronCutCmm != b.aileronCutCmm, "aileron_cut", MillimetreText(rib.aileronCutCmm));
  for (std::size_t i = 0; i < 4; ++i) {
    // A copy is changed for the file while the comparison keeps the stored form. Each turn
    // replaces one × with x, so the search runs out and the loop ends.
    std::string size = rib.sparSizes[i];
    for (std::size_t at; (at = size.find("×")) != std::string::npos;)
      size.replace(at, std::string("×").size(), "x");
    line(rib.sparSizes[i] != b.sparSizes[i], "spar" + std::to_string(i + 1), Quote(size));
  }
  line(rib.spars != b.spars, "spars",
       QuotedList<FreeSpar>(rib.spars, [](const FreeSpar& spar) { return FreeSparText(spar); }));
  line(rib.aileronPlanking != b.aileronPlanking, "aileron_planking", std::to_string(rib.aileronPlanking));
  line(rib.frontUpper != b.frontUpper, "front_upper", Flag(rib.frontUpper));
  line(rib.rear != b.rear, "rear", Flag(rib.rear));
  line(rib.frontLower != b.frontLower, "front_lower", Flag(rib.frontLower));
  line(rib.sheeting.thicknessCmm != b.sheeting.thicknessCmm, "sheeting",
       MillimetreText(rib.sheeting.thicknessCmm));
  line(rib.sheeting.end != b.sheeting.end, "sheeting_to", Quote(SheetEndText(rib.sheeting.end)));
  line(rib.minWebCmm != b.minWebCmm, "min_web", MillimetreText(rib.minWebCmm));
  line(rib.tabs != b.tabs, "tabs", Flag(rib.tabs));
  line(rib.tabAt != b.tabAt, "tab_at",
       QuotedList<TabPlace>(rib.tabAt, [](const TabPlace& place) { return TabPlaceText(place); }));
  line(rib.tabWidthCmm != b.tabWidthCmm, "tab_width", MillimetreText(rib.tabWidthCmm));
  line(rib.boardClearanceCmm != b.boardClearanceCmm, "board_clearance",
       MillimetreText(rib.boardClearanceCmm));
  line(rib.ribThicknessCmm != b.ribThicknessCmm, "rib_thickness", MillimetreText(rib.ribThicknessCmm));
  const RibAdditions& ours = rib.additions;
  const RibAdditions& theirs = b.additions;
  line(ours.roundHoles != theirs.roundHoles, "round_holes",
       QuotedList<RoundHole>(ours.roundHoles, RoundHoleText));
  line(ours.cutouts != theirs.cutouts, "cutouts", QuotedList<CutOut>(ours.cutouts, CutOutText));
  // Inside this loop base is the other settings' stock, not the parameter. A stock that is gone is
  // written as "" rather than left out: over a [rib] that has one, only the empty text makes
  // ReadAdditions clear it.
  for (const auto& [key, stock, base] : {std::tuple{"le_stock", ours.leStock, theirs.leStock},
                                         std::tuple{"te_stock", ours.teStock, theirs.teStock}})
    line(stock != base, key, Quote(stock ? EdgeStockText(*stock) : ""));
  line(rib.noseRibs != b.noseRibs, "nose_ribs", std::to_string(rib.noseRibs));
  // As with the stocks, no place is written as "", which RibSettings reads as none.
  line(rib.noseRibTo != b.noseRibTo, "nose_rib_to",
       Quote(rib.noseRibTo ? TabPlaceText({rib.noseRibTo->share, rib.noseRibTo->at}) : ""));
  return out;
}

std::string PaperText(const std::optional<Paper>& paper) {
  return Quote(paper ? std::string(PaperName(*paper)) : std::string("none"));
}

// The halves come in apart from the outputs because the project may leave them open. ProjectToml
// passes PlanHalvesOf, so a choice that followed mirror until now is fixed in the file once it is
// saved.
std::string OutputLines(const WingOutputs& o, PlanHalves halves) {
  std::vector<std::string> formats;
  if (o.dxf) formats.push_back("dxf");
  if (o.svgMm) formats.push_back("svg-mm");
  std::string out;
  out += "formats = " + QuotedList<std::string>(formats, [](const std::string& f) { return f; }) + "\n";
  out += "parts = " + Flag(o.parts) + "\n";
  out += "inset_planking = " + Flag(o.insetPlanking) + "\n";
  out += "holes = " + Flag(o.holes) + "\n";
  out += "hole_web = " + MillimetreText(o.holeWebCmm) + "\n";
  out += "kerf = " + MillimetreText(o.kerfCmm) + "\n";
  out += "labels = " + Flag(o.labels) + "\n";
  out +=
      "sheet = " +
      Quote(o.sheet ? MillimetreText(o.sheet->widthCmm) + "x" + MillimetreText(o.sheet->lengthCmm) : "none") +
      "\n";
  out += "sheet_gap = " + MillimetreText(o.sheetGapCmm) + "\n";
  out += "template = " + PaperText(o.templatePaper) + "\n";
  out += "plan = " + PaperText(o.plan) + "\n";
  out += "plan_halves = " + Quote(PlanHalvesName(halves)) + "\n";
  out += "dat = " + Flag(o.dat) + "\n";
  return out;
}

// Both limits are allowed values. The fault carries the full key, prefix and name together, and
// leaves the line to ReadProjectToml, since a wing can also be checked without a file behind it.
std::optional<WingFault> CheckLength(std::int64_t cmm, const std::string& prefix, std::string_view name) {
  const LengthRule& rule = RuleOf(name);
  if (cmm >= rule.leastCmm && cmm <= rule.mostCmm) return std::nullopt;
  return WingFault{prefix + std::string(name), LengthRefusal(Cmm{cmm}, rule).Text(Language::English)};
}

std::optional<WingFault> CheckWhole(int value, const std::string& prefix, std::string_view name) {
  const Setting& limit = CountOf(name);
  const Reading<int> count = CountOfNumber(value, limit.least, limit.most);
  if (count) return std::nullopt;
  return WingFault{prefix + std::string(name), count.Refused().Text(Language::English)};
}

// The limit counts both ways from zero, as the messages of CheckWing give it, so one number
// describes the range for washout and for dihedral.
std::optional<WingFault> CheckDegrees(double value, double most, const std::string& key) {
  const Reading<Degrees> degrees = DegreesOfNumber(value, most);
  if (degrees) return std::nullopt;
  return WingFault{key, degrees.Refused().Text(Language::English)};
}

std::optional<WingFault> CheckRib(const WingRibSettings& rib, const std::string& prefix) {
  // The first fault ends the check, so the order of this list decides which one is told when
  // several lengths are out of range.
  for (const auto& [cmm, name] :
       {std::pair{rib.leCutCmm, "le_cut"}, std::pair{rib.aileronCutCmm, "aileron_cut"},
        std::pair{rib.minWebCmm, "min_web"}, std::pair{rib.sheeting.thicknessCmm, "sheeting"},
        std::pair{rib.tabWidthCmm, "tab_width"}, std::pair{rib.boardClearanceCmm, "board_clearance"},
        std::pair{rib.ribThicknessCmm, "rib_thickness"}})
    if (auto fault = CheckLength(cmm, prefix, name)) return fault;
  // Sizes are compared in their stored form with ×. The reader has tested them already, but
  // settings that did not come from a file pass only through here.
  for (std::size_t i = 0; i < 4; ++i) {
    const std::string& size = rib.sparSizes[i];
    if (size.empty() || size == "3×3" || size == "4×4" || size == "5×5" || (i == 3 && size == "2×5"))
      continue;
    return WingFault{
        prefix + "spar" + std::to_string(i + 1),
        "'" + size + "' is not offered; give " + (i == 3 ? "3x3, 4x4, 5x5 or 2x5" : "3x3, 4x4 or 5x5")};
  }
  if (rib.spars.size() > static_cast<std::size_t>(kMaxFreeSpars))
    return WingFault{prefix + "spars", "takes at most " + std::to_string(kMaxFreeSpars) + " spars"};
  if (auto fault = CheckWhole(rib.aileronPlanking, prefix, "aileron_planking")) return fault;
  if (auto fault = CheckWhole(rib.noseRibs, prefix, "nose_ribs")) return fault;
  // Shares must lie strictly between 0 and 100 % (10000 hundredths), while a length may be the
  // greatest chord itself, hence the + 1. The wording comes from sending the value through
  // ReadPlace and asking for its refusal, so ReadPlace has to refuse what this test refuses.
  if (const std::optional<Place>& to = rib.noseRibTo;
      to && (to->at <= 0 || to->at >= (to->share ? 10000 : kMaxChordCmm + 1)))
    return WingFault{
        prefix + "nose_rib_to",
        ReadPlace(TabPlaceText({to->share, to->at}), kMaxChordCmm).Refused().Text(Language::English)};
  // Asked for even when tabs are switched off, because the list is checked without looking at
  // rib.tabs.
  if (rib.tabAt.empty())
    return WingFault{prefix + "tab_at", "must name a place at least, [\"20%\", \"80%\"] or [\"40mm\"]"};
  // The same bounds as for nose_rib_to above, with the same dependence on ReadPlace for the words.
  for (const TabPlace& place : rib.tabAt)
    if (place.at <= 0 || place.at >= (place.share ? 10000 : kMaxChordCmm + 1))
      return WingFault{prefix + "tab_at",
                       ReadPlace(TabPlaceText(place), kMaxChordCmm).Refused().Text(Language::English)};
  return std::nullopt;
}

}  // namespace

std::string LengthRangeText(std::string_view name) {
  const LengthRule& rule = RuleOf(name);
  return "from " + MillimetreText(rule.leastCmm) + " to " + MillimetreText(rule.mostCmm) + " mm";
}

// A panel's dihedral is given against the panel inside it, so the angle against the level is the
// running sum: 3, 5 and -2 degrees give 3, 8 and 6. The result has one entry for each panel, in
// their order.
std::vector<double> DihedralsAgainstLevel(const WingProject& project) {
  std::vector<double> levels;
  double level = 0;
  for (const WingPanel& panel : project.panels) levels.push_back(level += panel.dihedral);
  return levels;
}

const std::vector<std::string_view>& RibKeys() { return kRibKeys; }

// An empty text means the name is good. A range whose ends do not fit gets the reason SpanOfName
// gave; what is no name, or lies outside the wing, gets the list of ribs there are.
std::string RibNameRefusal(const WingProject& project, std::string_view name) {
  std::string why;
  const std::optional<RibSpan> span = SpanOfName(name, why);
  const std::string quoted = "'" + std::string(name) + "' ";
  if (!why.empty()) return quoted + why;
  const int count = RibCountOf(project);
  // A letter is taken only when the wing is mirrored; without mirror there is one half and its
  // ribs go by number alone. With 8 ribs "2..8" passes and "2..9" does not, because the whole
  // range has to exist.
  if (span && span->from >= 1 && span->to <= count && (project.mirror || span->side == 0)) return "";
  const std::string last = std::to_string(count);
  return quoted + "names no rib; the ribs are " +
         (project.mirror ? "R1…R" + last + " and L1…L" + last + " (1…" + last + ": both halves)"
                         : "1…" + last) +
         ", or a range of them, as \"2..5\"";
}

// The number counts from 1 at the first root rib. A name without a letter fits either half, so "3"
// covers L3 and R3, while "R3" leaves the left rib alone. Names that cannot be read match nothing
// here; it is RibNameRefusal that reports them.
bool OverrideNames(const RibOverride& ribOverride, int number, char side) {
  for (const std::string& name : ribOverride.ribs) {
    std::string why;
    const std::optional<RibSpan> span = SpanOfName(name, why);
    if (span && (span->side == 0 || span->side == side) && number >= span->from && number <= span->to)
      return true;
  }
  return false;
}

// One entry for each rib, the first root rib at index 0. Only the first panel adds its root rib,
// so with panels of 4 and 3 ribs the indices 0 to 4 take the first panel's settings and 5 to 7 the
// second's. The rib at a joint therefore has the settings of the panel inside it.
std::vector<WingRibSettings> RibSettingsOfHalf(const WingProject& project, char side) {
  std::vector<WingRibSettings> settings;
  for (std::size_t p = 0; p < project.panels.size(); ++p)
    settings.insert(settings.end(), static_cast<std::size_t>(project.panels[p].ribs) + (p == 0 ? 1 : 0),
                    project.panels[p].rib);
  // Each override is written as the file writes it and read over its ribs' settings by the [rib]
  // reader: it sets its keys as a [panel.rib] would, and every key [rib] gains is one it takes.
  Reader reader("", kNoFiles);
  // Overrides are applied in their order in the project, so where two set the same key for the
  // same rib, the later one holds. Keys that only one of them sets are kept from both.
  for (const RibOverride& ribOverride : project.overrides) {
    // Passing the keys matters: without them the override's untouched defaults would be written
    // too and overwrite the panel's settings. A value the reader refuses leaves this function as a
    // ProjectError.
    const toml::table table = toml::parse(SettingsLines(ribOverride.rib, nullptr, &ribOverride.keys));
    for (std::size_t i = 0; i < settings.size(); ++i)
      if (OverrideNames(ribOverride, static_cast<int>(i) + 1, side))
        reader.RibSettings(table, "", settings[i]);
  }
  return settings;
}

// Stops at the first value that cannot be read and returns what it has so far, so the caller must
// look at refusal before using the result. The refusal is not cleared here and has to come in
// empty.
RibOverride RibOverrideOfValues(const std::vector<std::string>& ribs,
                                const std::vector<std::pair<std::string, std::string>>& values,
                                std::string& refusal) {
  RibOverride ribOverride;
  ribOverride.ribs = ribs;
  Reader reader("", kNoFiles);
  for (const auto& [key, typed] : values) {
    const std::string text(TrimSpacesAndTabs(typed));
    // A blank field means that the override does not set this key, so it neither gets a value nor
    // goes into keys.
    if (text.empty()) continue;
    if (std::find(kRibKeys.begin(), kRibKeys.end(), key) == kRibKeys.end()) {
      refusal = key + ": unknown key; [rib] takes " + ListText(kRibKeys);
      return ribOverride;
    }
    toml::table table;
    try {
      // The text is first taken as the file would hold it, so 12.5, true and ["20%", "80%"] work
      // as typed. A bare 3x3 is no TOML value and gets its second chance as "3x3" in quotes.
      table = toml::parse(key + " = " + text);
    } catch (const toml::parse_error&) {
      // A text may be typed without its quotes; anything else is then refused by the key's reader.
      try {
        table = toml::parse(key + " = " + Quote(text));
      } catch (const toml::parse_error& e) {
        refusal = key + ": " + std::string(e.description());
        return ribOverride;
      }
    }
    // One line of text gives one key, but a text with a line break can bring in another: "12", a
    // new line and "tabs = true" would set two. The size of the table shows this.
    if (table.size() != 1) {
      refusal = key + ": give one value, as the project file writes it after \"" + key + " = \"";
      return ribOverride;
    }
    try {
      // The values gather in the same settings, one key at a time, and a key is recorded only
      // after its value was accepted.
      reader.RibSettings(table, "", ribOverride.rib);
    } catch (const ProjectError& e) {
      refusal = WithoutItsLine(e);
      return ribOverride;
    }
    ribOverride.keys.push_back(key);
  }
  // The keys are put in the order of kRibKeys and each appears once, as Reader::Overrides leaves
  // them, so an override typed in has the same keys in the same order as one read from a file.
  std::vector<std::string> keys;
  for (const std::string_view key : kRibKeys)
    if (std::find(ribOverride.keys.begin(), ribOverride.keys.end(), key) != ribOverride.keys.end())
      keys.emplace_back(key);
  ribOverride.keys = std::move(keys);
  return ribOverride;
}

// Has SettingsLines write the single key and strips the "key = " before it and the line break
// after it: "le_cut = 12.5" gives "12.5". A key that function does not write gives an empty text.
// The result is in the form RibOverrideOfValues reads.
std::string RibKeyValueText(const WingRibSettings& rib, std::string_view key) {
  const std::vector<std::string> only{std::string(key)};
  std::string line = SettingsLines(rib, nullptr, &only);
  const std::string head = std::string(key) + " = ";
  if (!line.starts_with(head)) return "";
  line.erase(0, head.size());
  if (line.ends_with('\n')) line.pop_back();
  return line;
}

// Removes the overrides whose rib lists equal the replaced one or the new one, then puts the new
// one where the first of them stood. Lists are compared as written, so "2..3" and "2", "3" are
// different. An override without keys only removes. replaced must not refer into
// project.overrides, because the erasing moves its elements.
void PutOverride(WingProject& project, const std::vector<std::string>& replaced, RibOverride ribOverride) {
  std::vector<RibOverride>& overrides = project.overrides;
  std::size_t place = overrides.size();
  // Goes from the end to the start, so that an erasure does not shift the entries still to be
  // looked at, and place ends as the lowest index removed. With A, B, C, replacing C by one for
  // A's ribs removes index 2, then 0, and inserts at 0, before B. With no match place stays at the
  // end.
  for (std::size_t k = overrides.size(); k-- > 0;)
    if (overrides[k].ribs == replaced || overrides[k].ribs == ribOverride.ribs) {
      overrides.erase(overrides.begin() + static_cast<std::ptrdiff_t>(k));
      place = k;
    }
  if (!ribOverride.keys.empty())
    overrides.insert(overrides.begin() + static_cast<std::ptrdiff_t>(place), std::move(ribOverride));
}

// Returns the first fault it finds, with the key spelled as Reader notes it, so that
// ReadProjectToml can turn it into a line. Later checks lean on earlier ones: the sums over the
// panels, for one, are only taken of values that are in range by themselves.
std::optional<WingFault> CheckWing(const WingProject& project) {
  if (auto fault = CheckLength(project.rootChordCmm, "", "root_chord")) return fault;
  // The project's settings are checked before the panels', which hold copies of them. A bad value
  // in [rib] is thus told there and not at the first panel that took it over.
  if (auto fault = CheckRib(project.rib, "rib.")) return fault;
  if (project.panels.empty() || project.panels.size() > static_cast<std::size_t>(kMaxPanels))
    return WingFault{"panel", std::to_string(project.panels.size()) + " panels; a wing takes 1 to " +
                                  std::to_string(kMaxPanels)};
  // These sums run from the root outwards and are tested after each panel, so the fault names the
  // panel at which the limit is passed, not the wing as a whole.
  double washout = 0, dihedral = 0;
  std::int64_t ribs = 0;
  for (std::size_t p = 0; p < project.panels.size(); ++p) {
    const WingPanel& panel = project.panels[p];
    const std::string prefix = "panel[" + std::to_string(p + 1) + "].";
    if (auto fault = CheckLength(panel.spanCmm, prefix, "span")) return fault;
    if (auto fault = CheckWhole(panel.ribs, prefix, "ribs")) return fault;
    // Ribs closer than a millimetre would stand in one another.
    if (panel.spanCmm < 100 * static_cast<std::int64_t>(panel.ribs))
      return WingFault{prefix + "ribs", std::to_string(panel.ribs) + " rib spaces over " +
                                            MillimetreText(panel.spanCmm) +
                                            " mm are less than 1 mm each; give fewer"};
    ribs += panel.ribs;
    if (ribs > kMaxHalfRibSpaces)
      return WingFault{prefix + "ribs", "the panels' ribs add up to " + std::to_string(ribs) +
                                            " here; a half wing takes at most " +
                                            std::to_string(kMaxHalfRibSpaces)};
    if (auto fault = CheckLength(panel.tipChordCmm, prefix, "tip_chord")) return fault;
    if (auto fault = CheckLength(panel.sweepCmm, prefix, "sweep")) return fault;
    if (auto fault = CheckDegrees(panel.washout, kMaxWashout, prefix + "washout")) return fault;
    // Two panels may each be in range and still twist too far together: 30 and 20 degrees come to
    // 50 at the second. Opposite signs take from each other, and the limit holds both ways because
    // the absolute value is compared.
    washout += panel.washout;
    if (std::fabs(washout) > kMaxWashout)
      return WingFault{prefix + "washout", "the washout summed from the root comes to " +
                                               ShortestNumberText(washout) +
                                               "° here; give panels that add up to -45 to 45 degrees"};
    if (auto fault = CheckDegrees(panel.dihedral, kMaxDihedral, prefix + "dihedral")) return fault;
    // Summed in the same way as DihedralsAgainstLevel, so it is the panel's angle against the
    // level that is limited here and not only its step from the one inside it.
    dihedral += panel.dihedral;
    if (std::fabs(dihedral) > kMaxDihedral)
      return WingFault{prefix + "dihedral",
                       "the dihedral summed from the root comes to " + ShortestNumberText(dihedral) +
                           "° here; give panels that rise -90 to 90 degrees against the level"};
    // A joint rib stands at half its joint's angle and grows as deep as its section over the cosine.
    if (const double joint = JointAngles(project)[p]; std::fabs(joint) > kMaxJointAngle)
      return WingFault{prefix + "dihedral",
                       "meets " + std::string(p == 0 ? "the other half" : "the panel inside it") + " at " +
                           ShortestNumberText(std::fabs(joint)) + "°; panels meet at most at " +
                           ShortestNumberText(kMaxJointAngle) + " degrees to each other"};
    // A panel holds a full set of settings, those it took from [rib] among them, so a fault may
    // name a key its table does not write. WhereKey then gives the nearest line above it.
    if (auto fault = CheckRib(panel.rib, prefix + "rib.")) return fault;
  }
  const WingOutputs& o = project.output;
  for (const auto& [cmm, name] : {std::pair{o.holeWebCmm, "hole_web"}, std::pair{o.kerfCmm, "kerf"},
                                  std::pair{o.sheetGapCmm, "sheet_gap"}})
    if (auto fault = CheckLength(cmm, "output.", name)) return fault;
  if (o.sheet)
    for (const std::int64_t side : {o.sheet->lengthCmm, o.sheet->widthCmm})
      if (side < kMinSheetSideCmm || side > kMaxSheetSideCmm)
        return WingFault{"output.sheet", MillimetreText(side) + " mm is out of range; give sides from " +
                                             MillimetreText(kMinSheetSideCmm) + " to " +
                                             MillimetreText(kMaxSheetSideCmm) + " mm"};
  for (std::size_t k = 0; k < project.overrides.size(); ++k) {
    const RibOverride& ribOverride = project.overrides[k];
    const std::string prefix = "override[" + std::to_string(k + 1) + "].";
    // An empty list can be read from a file, but such an override would match no rib and do
    // nothing without a word.
    if (ribOverride.ribs.empty()) return WingFault{prefix + "ribs", "names no rib; give " + kRibsExample};
    for (const std::string& name : ribOverride.ribs)
      if (std::string refusal = RibNameRefusal(project, name); !refusal.empty())
        return WingFault{prefix + "ribs", refusal};
    // The whole set is checked, also the fields the override's keys do not name; those hold the
    // defaults, so the defaults must pass CheckRib too. The prefix has no "rib." because an
    // override holds these keys directly.
    if (auto fault = CheckRib(ribOverride.rib, prefix)) return fault;
  }
  return std::nullopt;
}

// Gives the text to write as the airfoil key. Only sections loaded from a file have a path;
// "built-in" and NACA codes are returned as they were written.
std::string AirfoilSource(const WingAirfoil& airfoil, const std::string& savePath) {
  if (airfoil.path.empty()) return airfoil.source;
  namespace fs = std::filesystem;
  // Both paths are made absolute and tidied of "." and ".." by their text alone, so the two can be
  // compared even where the project file does not exist yet.
  const fs::path folder = fs::absolute(fs::path(savePath)).parent_path().lexically_normal();
  const fs::path file = fs::absolute(fs::path(airfoil.path)).lexically_normal();
  // For a project saved in /wings/a, the file /wings/a/foils/x.dat becomes "foils/x.dat". One in
  // /wings/foils would start with ".." and is written by its full path instead. The result is
  // empty when there is no way from one to the other, which also leads to the full path.
  const fs::path relative = file.lexically_relative(folder);
  // A file beside or below the project is named from it; one elsewhere by its full path.
  const bool beside = !relative.empty() && *relative.begin() != "..";
  return beside ? relative.generic_string() : file.generic_string();
}

// An empty text means the stations can be used. Places are hundredths of a millimetre from the
// panel's root. The list must start at 0, rise by at least 1 mm a step and end exactly at the
// span, so the panel's end ribs are always among them.
std::string StationsRefusal(const std::vector<std::int64_t>& stationsCmm, std::int64_t spanCmm) {
  if (stationsCmm.empty() || stationsCmm.front() != 0) return "must start at 0, the panel's root rib";
  for (std::size_t i = 1; i < stationsCmm.size(); ++i) {
    // The order of the two tests chooses the words: 45 and 45 are told as not ascending, while 45
    // and 45.5 do ascend but are 0.5 mm, that is 50 hundredths, apart.
    const std::string pair = MillimetreText(stationsCmm[i - 1]) + " and " + MillimetreText(stationsCmm[i]);
    if (stationsCmm[i] <= stationsCmm[i - 1])
      return pair + " mm are not ascending; give each place after the one before";
    // Ribs closer than a millimetre would stand in one another, as with ribs.
    if (stationsCmm[i] - stationsCmm[i - 1] < 100) return pair + " mm are less than 1 mm apart";
  }
  if (stationsCmm.back() != spanCmm)
    return "ends at " + MillimetreText(stationsCmm.back()) +
           " mm; the last place is the panel's tip rib, at its span of " + MillimetreText(spanCmm) + " mm";
  if (stationsCmm.size() - 1 > static_cast<std::size_t>(kMaxRibSpaces))
    return "gives " + std::to_string(stationsCmm.size() - 1) + " rib spaces; a panel takes 1 to " +
           std::to_string(kMaxRibSpaces);
  return "";
}

bool UsesStations(const WingPanel& panel) {
  // The stations hold only while they still fit the panel. When ribs or the span is changed
  // without them, the list no longer matches and the panel goes by its number of ribs again, and
  // ProjectToml then writes ribs in place of the stations.
  return !panel.stationsCmm.empty() && panel.stationsCmm.size() == static_cast<std::size_t>(panel.ribs) + 1 &&
         StationsRefusal(panel.stationsCmm, panel.spanCmm).empty();
}

std::string StationsText(const std::vector<std::int64_t>& stationsCmm) {
  std::string text = "[";
  for (std::size_t i = 0; i < stationsCmm.size(); ++i)
    text += (i ? ", " : "") + MillimetreText(stationsCmm[i]);
  return text + "]";
}

PlanHalves PlanHalvesOf(const WingProject& project) {
  // A choice made in the project stands; with none, a mirrored wing gets both halves and any other
  // the right one.
  return project.output.planHalves.value_or(project.mirror ? PlanHalves::Both : PlanHalves::Right);
}

std::string_view PlanHalvesName(PlanHalves halves) {
  // Right leaves the switch instead of returning inside it, so that there is a return after the
  // switch for whatever value comes in.
  switch (halves) {
    case PlanHalves::Left:
      return "left";
    case PlanHalves::Both:
      return "both";
    case PlanHalves::Right:
      break;
  }
  return "right";
}

std::optional<PlanHalves> PlanHalvesNamed(std::string_view name, std::string& refusal) {
  // Compares with the names PlanHalvesName gives, so each word is spelled in one place only and
  // what is written can be read again. A new half has to be added to this list as well. The
  // refusal is touched only when no name fits.
  for (const PlanHalves halves : {PlanHalves::Right, PlanHalves::Left, PlanHalves::Both})
    if (name == PlanHalvesName(halves)) return halves;
  refusal = "'" + std::string(name) + "' names no half; give \"right\", \"left\" or \"both\"";
  return std::nullopt;
}

std::string TabPlaceText(const TabPlace& place) {
  // Shares and lengths are both kept in hundredths, so one number writer serves for the two: 2000
  // as a share gives "20%", 4000 as a length "40mm".
  return MillimetreText(place.at) + (place.share ? "%" : "mm");
}

std::string ProjectProblem(const WingProject& project) {
  // The file's own reader decides, over the file the project would be written as; its sections
  // stand in as the built-in one, which reads without a file.
  WingProject check = project;
  check.airfoil = {"built-in", "", ""};
  for (WingPanel& panel : check.panels)
    if (panel.airfoil) panel.airfoil = check.airfoil;
  try {
    // The empty path keeps a file name out of the messages, and WithoutItsLine then drops the line
    // number. Since the reader ends with CheckWing, this one call covers the single values as well
    // as the wing as a whole. It works on a copy, so the given project is left as it was.
    ReadProjectToml(ProjectToml(check, ""), "", kNoFiles);
  } catch (const ProjectError& e) {
    return WithoutItsLine(e);
  }
  return "";
}

// Carries a change of the project's settings on to the panels that had not set their own. The new
// values must come in as rib with project.rib still holding the old ones; if project.rib was
// changed beforehand, old and new are equal and no panel follows.
void SetProjectRibSettings(WingProject& project, const WingRibSettings& rib) {
  const WingRibSettings before = project.rib;
  // A value equal to the project's old one counts as taken over and moves along; a different one
  // is the panel's own and stays. If the rib thickness goes from 2 to 2.5 mm, a panel at 2 follows
  // and a panel at 3 keeps its 3. The file works by the same rule, since it writes only what
  // differs from [rib].
  const auto follow = [](auto& own, const auto& old, const auto& now) {
    if (own == old) own = now;
  };
  // Compared field by field, so a panel with its own sheeting still follows a new tab width. A
  // field left out of this list would keep its old value in the panels, and the next save would
  // write it as a setting of their own.
  for (WingPanel& panel : project.panels) {
    WingRibSettings& own = panel.rib;
    follow(own.leCutCmm, before.leCutCmm, rib.leCutCmm);
    follow(own.aileronCutCmm, before.aileronCutCmm, rib.aileronCutCmm);
    // Each spar is compared for itself, so a panel that changed only spar2 still follows the
    // project in the others.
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
    follow(own.additions.roundHoles, before.additions.roundHoles, rib.additions.roundHoles);
    follow(own.additions.cutouts, before.additions.cutouts, rib.additions.cutouts);
    follow(own.additions.leStock, before.additions.leStock, rib.additions.leStock);
    follow(own.additions.teStock, before.additions.teStock, rib.additions.teStock);
    follow(own.noseRibs, before.noseRibs, rib.noseRibs);
    follow(own.noseRibTo, before.noseRibTo, rib.noseRibTo);
  }
  // Set last, once the panels have been compared with the old settings.
  project.rib = rib;
}

bool ProjectFileCanHold(std::string_view text) {
  // The file's own reader decides, over the text as the writer would quote it.
  try {
    // Quote lets bytes from 0x80 up through, so text that is not valid UTF-8 fails in the parser,
    // and the answer is false.
    return toml::parse("t = " + Quote(text)).contains("t");
  } catch (const toml::parse_error&) {
    return false;
  }
}

WingAirfoil LoadWingAirfoil(const std::string& source, const std::string& projectPath,
                            const ReadFileBytes& read, const std::string& where) {
  // The source is kept as it was written. The path is filled only for a file, and AirfoilSource
  // tells the kinds apart by that.
  WingAirfoil airfoil{source, "", ""};
  if (source == "built-in") {
    syoki(airfoil.text);
    return airfoil;
  }
  // A dot or a slash makes it a file even if the name starts with "naca": "naca2412.dat" is read
  // from disk, "naca 2412" is worked out from its digits.
  if (StartsWithNaca(source) && source.find_first_of("./") == std::string::npos) {
    const NacaCode code = ParseNacaCode(source);
    if (!code.section) throw ProjectError{where + ": '" + source + "' " + code.refusal};
    airfoil.text = NacaCoordinateText(*code.section, kNacaDefaultPoints, true);
    return airfoil;
  }
  if (source.empty())
    throw ProjectError{where + ": names no airfoil; give a .dat file, \"naca 2412\" or \"built-in\""};
  // A relative name counts from the project file's folder and not from the working directory:
  // "foils/a.dat" in /wings/wing.toml is /wings/foils/a.dat. The empty source is refused just
  // above because front() may not be asked of an empty text.
  airfoil.path = source.front() == '/' ? source : Folder(projectPath) + source;
  std::string reason;
  // Reading goes through the caller's function, which gives the reason when it returns nothing;
  // only the place in the project file is put before it.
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

// Works in four steps that build on one another: parse the text, refuse unknown keys, read the
// tables with the panels after [rib], then check the finished wing. A fault at any step is thrown
// as a ProjectError, so the caller gets a whole project or none.
WingProject ReadProjectToml(std::string_view text, const std::string& path, const ReadFileBytes& read) {
  toml::table root;
  try {
    root = toml::parse(text, path);
  } catch (const toml::parse_error& e) {
    throw ProjectError{path + ":" + std::to_string(e.source().begin.line) + ": " +
                       std::string(e.description())};
  }
  Reader r(path, read);
  // Every key the file does not know, told at once: a reader fixes them all in one go.
  std::vector<std::pair<std::uint32_t, std::string>> unknown;
  r.UnknownKeys(root, "", kRootKeys, "a project", unknown);
  // Looks without complaint: a key that should be a table but is not gives null and is skipped
  // here. Reader::Table refuses it later with a message about its type, and the panels and
  // overrides are handled in the same way below.
  const auto tableIn = [](const toml::table& parent, std::string_view name) {
    const toml::node* node = parent.get(name);
    return node ? node->as_table() : nullptr;
  };
  if (const toml::table* rib = tableIn(root, "rib")) r.UnknownKeys(*rib, "rib.", kRibKeys, "[rib]", unknown);
  if (const toml::table* out = tableIn(root, "output"))
    r.UnknownKeys(*out, "output.", kOutputKeys, "[output]", unknown);
  if (const toml::table* foam = tableIn(root, "foam"))
    r.UnknownKeys(*foam, "foam.", FoamKeys(), "[foam]", unknown);
  if (const toml::node* panels = root.get("panel"); panels && panels->is_array_of_tables()) {
    std::size_t number = 0;
    for (const toml::node& node : *panels->as_array()) {
      const std::string prefix = "panel[" + std::to_string(++number) + "].";
      r.UnknownKeys(*node.as_table(), prefix, kPanelKeys, "[[panel]]", unknown);
      if (const toml::table* rib = tableIn(*node.as_table(), "rib"))
        r.UnknownKeys(*rib, prefix + "rib.", kRibKeys, "[panel.rib]", unknown);
    }
  }
  if (const toml::node* overrides = root.get("override"); overrides && overrides->is_array_of_tables()) {
    std::size_t number = 0;
    for (const toml::node& node : *overrides->as_array())
      r.UnknownKeys(*node.as_table(), "override[" + std::to_string(++number) + "].", kOverrideKeys,
                    "[[override]]", unknown);
  }
  if (!unknown.empty()) {
    // The tables were searched one after another, so the lines are sorted to follow the file. Keys
    // on the same line, as in an inline table, keep the order they were found in.
    std::stable_sort(unknown.begin(), unknown.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string message;
    for (const auto& [line, text] : unknown) message += (message.empty() ? "" : "\n") + text;
    throw ProjectError{message};
  }

  WingProject project;
  if (auto name = r.String(root, "name", "name")) project.name = *name;
  const auto missing = [&](const std::string& key, const std::string& what) {
    throw ProjectError{path + ":1: " + key + ": missing; give " + what};
  };
  if (root.get("airfoil") == nullptr)
    missing("airfoil", "the root's section: a .dat file, \"naca 2412\" or \"built-in\"");
  project.airfoil = r.Airfoil(root, "airfoil");
  const std::optional<std::int64_t> rootChord = r.Length(root, "root_chord", "root_chord");
  if (!rootChord) missing("root_chord", "the root's chord in mm, " + LengthRangeText("root_chord"));
  project.rootChordCmm = *rootChord;
  if (auto mirror = r.Bool(root, "mirror", "mirror")) project.mirror = *mirror;
  // Must come before the panels, each of which starts from a copy of project.rib. The order here
  // counts and not the order in the file, so [rib] may stand below the panels there.
  if (const toml::table* rib = r.Table(root, "rib", "rib")) r.RibSettings(*rib, "rib.", project.rib);
  if (const toml::table* out = r.Table(root, "output", "output")) r.Outputs(*out, project.output);
  // This table has its own reader, which gets the path for its messages and does not note its
  // keys' lines in r.
  if (const toml::table* foam = r.Table(root, "foam", "foam")) project.foam = ReadFoamTable(*foam, path);

  const toml::node* panels = r.Get(root, "panel", "panel");
  if (panels == nullptr) missing("panel", "at least one [[panel]] with span, ribs and tip_chord");
  if (!panels->is_array_of_tables()) r.Fail(*panels, "panel", "must be panels, each [[panel]]");
  // Beyond the most panels a wing takes, the rest is not even read.
  if (panels->as_array()->size() > static_cast<std::size_t>(kMaxPanels))
    r.Fail(*panels, "panel",
           std::to_string(panels->as_array()->size()) + " panels; a wing takes 1 to " +
               std::to_string(kMaxPanels));
  std::size_t number = 0;
  for (const toml::node& node : *panels->as_array()) {
    const toml::table& table = *node.as_table();
    const std::string prefix = "panel[" + std::to_string(++number) + "].";
    // Noted so that a fault in a key this panel does not write can still be told at the panel's
    // own line.
    r.Note(prefix.substr(0, prefix.size() - 1), node);
    WingPanel panel;
    const auto required = [&](const std::string& key, const std::string& what) {
      throw ProjectError{r.Where(table.source(), prefix + key) + ": missing; give " + what};
    };
    // The span is read before the ribs, because PanelRibs holds the stations to it.
    const std::optional<std::int64_t> span = r.Length(table, "span", prefix + "span");
    if (!span) required("span", "the panel's span in mm, " + LengthRangeText("span"));
    panel.spanCmm = *span;
    r.PanelRibs(table, prefix, panel);
    const std::optional<std::int64_t> tip = r.Length(table, "tip_chord", prefix + "tip_chord");
    if (!tip) required("tip_chord", "the tip's chord in mm, " + LengthRangeText("tip_chord"));
    panel.tipChordCmm = *tip;
    if (auto sweep = r.Length(table, "sweep", prefix + "sweep")) panel.sweepCmm = *sweep;
    if (auto washout = r.Number(table, "washout", prefix + "washout")) panel.washout = *washout;
    if (auto dihedral = r.Number(table, "dihedral", prefix + "dihedral")) panel.dihedral = *dihedral;
    if (table.get("airfoil") != nullptr) panel.airfoil = r.Airfoil(table, prefix + "airfoil");
    // The panel starts with all of the project's settings and [panel.rib] changes only the keys it
    // gives. ProjectToml does the reverse and writes only those that differ.
    panel.rib = project.rib;
    if (const toml::table* rib = r.Table(table, "rib", prefix + "rib"))
      r.RibSettings(*rib, prefix + "rib.", panel.rib);
    project.panels.push_back(std::move(panel));
  }
  r.Overrides(root, project.overrides);
  // Only now are the panels complete, so sums over them, the angles at the joints and the
  // overrides' rib names can be checked. The fault brings its key, and WhereKey finds the line
  // noted for it.
  if (const std::optional<WingFault> fault = CheckWing(project))
    throw ProjectError{r.WhereKey(fault->key) + ": " + fault->problem};
  return project;
}

// The plain keys have to be written before the first table header, because in TOML a key belongs
// to the header above it: mirror after [rib] would be read as a key of [rib]. The path is where
// the file will be saved and serves only to name the airfoil files from there.
std::string ProjectToml(const WingProject& project, const std::string& path) {
  std::string out = "# Written by Ribnest: comments are not kept; the next save writes every key anew.\n";
  if (!project.name.empty()) out += "name = " + Quote(project.name) + "\n";
  out += "airfoil = " + Quote(AirfoilSource(project.airfoil, path)) + "\n";
  out += "root_chord = " + MillimetreText(project.rootChordCmm) + "\n";
  out += "mirror = " + Flag(project.mirror) + "\n";
  // No base is given, so all rib keys are written and the file does not depend on the program's
  // defaults.
  out += "\n[rib]\n" + SettingsLines(project.rib, nullptr);
  out += "\n[output]\n" + OutputLines(project.output, PlanHalvesOf(project));
  if (project.foam) out += "\n[foam]\n" + FoamTableLines(*project.foam);
  for (const WingPanel& panel : project.panels) {
    out += "\n[[panel]]\n";
    out += "span = " + MillimetreText(panel.spanCmm) + "\n";
    // Exactly one of the two is written, since PanelRibs refuses a panel with both and one with
    // neither.
    if (UsesStations(panel))
      out += "stations = " + StationsText(panel.stationsCmm) + "\n";
    else
      out += "ribs = " + std::to_string(panel.ribs) + "\n";
    out += "tip_chord = " + MillimetreText(panel.tipChordCmm) + "\n";
    out += "sweep = " + MillimetreText(panel.sweepCmm) + "\n";
    out += "washout = " + ShortestNumberText(panel.washout) + "\n";
    out += "dihedral = " + ShortestNumberText(panel.dihedral) + "\n";
    if (panel.airfoil) out += "airfoil = " + Quote(AirfoilSource(*panel.airfoil, path)) + "\n";
    // Compared with the project's settings, so a panel that changes nothing gets no [panel.rib].
    // The table comes after the panel's own keys: its header ends them, and it belongs to the
    // [[panel]] written last.
    const std::string own = SettingsLines(panel.rib, &project.rib);
    if (!own.empty()) out += "[panel.rib]\n" + own;
  }
  for (const RibOverride& ribOverride : project.overrides) {
    out += "\n[[override]]\nribs = " +
           QuotedList<std::string>(ribOverride.ribs, [](const std::string& name) { return name; }) + "\n";
    // Limited to the override's keys; its other fields are defaults that mean nothing and would be
    // read back as if they had been set.
    out += SettingsLines(ribOverride.rib, nullptr, &ribOverride.keys);
  }
  return out;
}

}  // namespace ribnest
