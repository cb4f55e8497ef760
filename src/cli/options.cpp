// Reading the command line: one table of options, each value the next argument as typed.
#include "cli/options.h"

#include <filesystem>
#include <string_view>
#include <vector>

#include "airfoil/naca.h"
#include "app/form.h"
#include "base/check.h"
#include "cli/addition_options.h"
#include "cli/errors.h"
#include "cli/text.h"
#include "drawing/parts.h"
#include "export/output_formats.h"
#include "export/print_template.h"
#include "export/wood_left.h"
#include "rib/free_spar.h"
#include "rib/sheeting.h"
#include "sheets/sheet_layout.h"
#include "wing/project.h"
#include "wing/settings_table.h"
#include "wing/xflr5.h"

namespace ribnest::cli {
namespace {

// What a value has to satisfy. CheckValue picks the reader by it, and ParseArguments singles out
// Flag, which takes no value, and FreeSpar, which may repeat. CheckValue's switch has no default,
// so a new kind without a case there would pass unchecked.
enum class Kind {
  Flag,    // takes no value
  File,    // a file name; "" names no file
  Choice,  // an item of a drop-down list; "" would be its empty item, which is left by leaving the option out
  BoxText,     // text for a single-line edit box
  Checked,     // a value with a rule of its own, checked once the command line has been read
  Stroke,      // a stroke width in mm
  Sheet,       // a sheet size in mm, "80x600"
  Gap,         // a gap in mm
  Paper,       // a paper size by name
  Chord,       // a chord in mm, "137.5"
  FreeSpar,    // a free spar, "30%:6x3:lower"; repeatable
  MinWeb,      // the least wood in mm
  Spacing,     // a distance in mm, more than 0
  HoleWeb,     // the wood round a lightening hole, in mm
  Kerf,        // the width a laser burns away, in mm
  Sheeting,    // the sheet planking's thickness in mm
  SheetEnd,    // where the front sheets end: "1/3", "28%", "62mm"
  PlanHalves,  // the halves of a wing's plan: right, left or both
};

using Slot = std::optional<std::string>& (*)(Options&);
using FlagSlot = bool& (*)(Options&);

// One row of kOptions. A flag's row sets only flag, a row with a value sets only slot, and the
// --spar row leaves both null because its values go into a list. ParseArguments calls these
// pointers without a null test, so kind and pointers must agree. The lambdas capture nothing and
// so convert to plain function pointers, which lets the table be constexpr.
struct OptionDef {
  std::string_view name;
  Kind kind;
  Slot slot;
  FlagSlot flag;
  std::string_view accepts;  // for messages: what the value may be
};

// clang-format off
constexpr OptionDef kOptions[] = {
    {"--airfoil",          Kind::File,    [](Options& o) -> auto& { return o.airfoil; }, nullptr, "a file of coordinate text, or - for standard input"},
    {"--dat",              Kind::File,    [](Options& o) -> auto& { return o.dat; }, nullptr, "an airfoil file (Selig, Lednicer or a list of points), or - for standard input"},
    {"--naca",             Kind::Checked, [](Options& o) -> auto& { return o.naca; }, nullptr, "a NACA code such as 2412 or 23012"},
    {"--naca-points",      Kind::Checked, [](Options& o) -> auto& { return o.nacaPoints; }, nullptr, "the points per surface of the NACA section"},
    {"--naca-open-te",     Kind::Flag,    nullptr, [](Options& o) -> auto& { return o.nacaOpenTe; }, ""},
    {"--root",             Kind::Chord,   [](Options& o) -> auto& { return o.root; }, nullptr, "the root chord in mm from 10 to 2000, at most two decimals"},
    {"--tip",              Kind::Chord,   [](Options& o) -> auto& { return o.tip; }, nullptr, "the tip chord in mm from 10 to 2000, at most two decimals"},
    {"--count",            Kind::BoxText, [](Options& o) -> auto& { return o.count; }, nullptr, "the number of ribs as typed into the count box"},
    {"--le-cut",           Kind::BoxText, [](Options& o) -> auto& { return o.leCut; }, nullptr, "the leading-edge cut in mm"},
    {"--aileron-cut",      Kind::BoxText, [](Options& o) -> auto& { return o.aileronCut; }, nullptr, "the aileron cut line in mm"},
    {"--spar1",            Kind::Choice,  [](Options& o) -> auto& { return o.spars[0]; }, nullptr, "a spar size: 3x3, 4x4 or 5x5"},
    {"--spar2",            Kind::Choice,  [](Options& o) -> auto& { return o.spars[1]; }, nullptr, "a spar size: 3x3, 4x4 or 5x5"},
    {"--spar3",            Kind::Choice,  [](Options& o) -> auto& { return o.spars[2]; }, nullptr, "a spar size: 3x3, 4x4 or 5x5"},
    {"--spar4",            Kind::Choice,  [](Options& o) -> auto& { return o.spars[3]; }, nullptr, "a spar size: 3x3, 4x4, 5x5 or 2x5"},
    {"--spar",             Kind::FreeSpar, nullptr, nullptr, "a spar AT:WxD or AT:WxD:lower, e.g. 30%:6x3 or 42.5mm:3x3:lower"},
    {"--min-web",          Kind::MinWeb,  [](Options& o) -> auto& { return o.minWeb; }, nullptr, "the least wood a notch may leave in mm, 0 to 50, at most two decimals"},
    {"--aileron-planking", Kind::Choice,  [](Options& o) -> auto& { return o.aileronPlanking; }, nullptr, "the aileron planking: 1, 2, 3 or 4"},
    {"--front-upper",      Kind::Flag,    nullptr, [](Options& o) -> auto& { return o.frontUpper; }, ""},
    {"--rear",             Kind::Flag,    nullptr, [](Options& o) -> auto& { return o.rear; }, ""},
    {"--front-lower",      Kind::Flag,    nullptr, [](Options& o) -> auto& { return o.frontLower; }, ""},
    {"--sheeting",         Kind::Sheeting, [](Options& o) -> auto& { return o.sheeting; }, nullptr, "a sheet thickness in mm from 0.5 to 5, at most two decimals"},
    {"--sheeting-to",      Kind::SheetEnd, [](Options& o) -> auto& { return o.sheetingTo; }, nullptr, "where the front sheets end: 1/3, a share of the chord (28%, more than 0 and less than 100) or a distance from the nose (62mm, more than 0 and at most 2000)"},
    {"--out",              Kind::File,    [](Options& o) -> auto& { return o.out; }, nullptr, "the name of the SVG file to write"},
    {"--x-list",           Kind::File,    [](Options& o) -> auto& { return o.xList; }, nullptr, "the name of the file for the x list, or - for standard output"},
    {"--y-list",           Kind::File,    [](Options& o) -> auto& { return o.yList; }, nullptr, "the name of the file for the y list, or - for standard output"},
    {"--picture",          Kind::File,    [](Options& o) -> auto& { return o.picture; }, nullptr, "the name of the PBM file for the picture, or - for standard output"},
    {"--coordinates",      Kind::File,    [](Options& o) -> auto& { return o.coordinates; }, nullptr, "the name of the file for the coordinate text, or - for standard output"},
    {"--dxf",              Kind::Flag,    nullptr, [](Options& o) -> auto& { return o.dxf; }, ""},
    {"--svg-mm",           Kind::Flag,    nullptr, [](Options& o) -> auto& { return o.svgMm; }, ""},
    {"--labels",           Kind::Flag,    nullptr, [](Options& o) -> auto& { return o.labels; }, ""},
    {"--stroke",           Kind::Stroke,  [](Options& o) -> auto& { return o.stroke; }, nullptr, "a stroke width in mm from 0.01 to 1, at most two decimals"},
    {"--sheet",            Kind::Sheet,   [](Options& o) -> auto& { return o.sheet; }, nullptr, "a sheet size in mm, e.g. 80x600: two sides from 10 to 5000, at most two decimals"},
    {"--gap",              Kind::Gap,     [](Options& o) -> auto& { return o.gap; }, nullptr, "a gap in mm from 0.1 to 50, at most two decimals"},
    {"--pdf",              Kind::Paper,   [](Options& o) -> auto& { return o.pdf; }, nullptr, "a paper size: a4, letter or a3"},
    {"--project",          Kind::File,    [](Options& o) -> auto& { return o.project; }, nullptr, "a wing project file (.toml) or an XFLR5 plane or wing file (.xml)"},
    {"--save-project",     Kind::File,    [](Options& o) -> auto& { return o.saveProject; }, nullptr, "the name of the project file to write"},
    {"--import-avl",       Kind::File,    [](Options& o) -> auto& { return o.importAvl; }, nullptr, "an AVL geometry file (.avl) to read the wing from"},
    {"--avl",              Kind::File,    [](Options& o) -> auto& { return o.avl; }, nullptr, "the name of the AVL geometry file to write"},
    {"--xflr5",            Kind::File,    [](Options& o) -> auto& { return o.xflr5; }, nullptr, "the name of the XFLR5 wing file (.xml) to write"},
    {"--foils",            Kind::File,    [](Options& o) -> auto& { return o.foils; }, nullptr, "a folder of the XFLR5 file's foils, NAME.dat"},
    {"--rib-spacing",      Kind::Spacing, [](Options& o) -> auto& { return o.ribSpacing; }, nullptr, "the distance between ribs in mm, more than 0 and up to 1000, at most two decimals"},
    {"--plan",             Kind::Paper,   [](Options& o) -> auto& { return o.plan; }, nullptr, "a paper size: a4, letter or a3"},
    {"--plan-halves",      Kind::PlanHalves, [](Options& o) -> auto& { return o.planHalves; }, nullptr, "right, left or both"},
    {"--dat-out",          Kind::Flag,    nullptr, [](Options& o) -> auto& { return o.datOut; }, ""},
    {"--gcode",            Kind::Flag,    nullptr, [](Options& o) -> auto& { return o.gcode; }, ""},
    {"--foam-templates",   Kind::Flag,    nullptr, [](Options& o) -> auto& { return o.foamTemplates; }, ""},
    {"--parts",            Kind::Flag,    nullptr, [](Options& o) -> auto& { return o.parts; }, ""},
    {"--inset-planking",   Kind::Flag,    nullptr, [](Options& o) -> auto& { return o.insetPlanking; }, ""},
    {"--holes",            Kind::Flag,    nullptr, [](Options& o) -> auto& { return o.holes; }, ""},
    {"--hole-web",         Kind::HoleWeb, [](Options& o) -> auto& { return o.holeWeb; }, nullptr, "a web in mm from 1 to 20, at most two decimals"},
    {"--kerf",             Kind::Kerf,    [](Options& o) -> auto& { return o.kerf; }, nullptr, "a kerf in mm from 0 to 1, at most two decimals"},
    {"--quiet",            Kind::Flag,    nullptr, [](Options& o) -> auto& { return o.quiet; }, ""},
};
// clang-format on

const OptionDef* Find(std::string_view name) {
  // Names are compared whole and by case, so a shortened --spa finds nothing. The result points
  // into the table itself, which lets ParseArguments tell options apart by address.
  for (const OptionDef& def : kOptions)
    if (def.name == name) return &def;
  // Null stands for an unknown name, but --help and the four options of ReadAdditionOption have no
  // row either; ParseArguments deals with those before it looks here.
  return nullptr;
}

// "--root needs a value": the problem reads on from the option's name.
[[noreturn]] void Usage(std::string_view option, const std::string& problem) {
  // The option's name is copied into the message, so a view of a temporary string will do, as for
  // the part before '=' in ParseArguments. aboutOptions keeps its default of true, and main then
  // adds the hint about --help.
  throw UsageError{std::string(option) + " " + problem};
}

// "--spar1: '2x5' ...": the problem is the value.
[[noreturn]] void BadValue(std::string_view option, const std::string& value, const std::string& problem) {
  // Differs from Usage in its grammar: the problem has to read on from the value, as "holds a line
  // break" and "names no file" do.
  throw UsageError{std::string(option) + ": " + Quoted(value) + " " + problem};
}

// "--stroke: '0.005': a length must lie ...": the value and what the quantity takes.
[[noreturn]] void Refuse(std::string_view option, const Refusal& refusal) {
  // The refusal supplies both the value to show and the rule it broke, so callers need not pass
  // the text again. The English wording is asked for by name, as ReadAdditionOption does, whatever
  // the user's locale.
  throw UsageError{std::string(option) + ": " + Quoted(refusal.value) + ": " +
                   refusal.Rule(Language::English)};
}

// Takes what any of the readers yields, because only success or refusal matters here. The value
// read is dropped: Options keeps the text as typed.
template <typename T>
void RefuseUnread(const OptionDef& def, const Reading<T>& reading) {
  if (!reading) Refuse(def.name, reading.Refused());
}

// The lengths an option takes, as the settings' table gives them.
const LengthRule& RuleOf(const OptionDef& def) {
  // The limits are looked up by the option's name, not by its kind, so two options of one kind,
  // such as --root and --tip, can each have limits of their own.
  const Setting* setting = SettingOfOption(def.name);
  // Null here would be a mismatch between two tables, not a user's mistake: an option whose kind
  // is read by a LengthRule needs a setting under the same name. A row added to kOptions alone
  // meets this check the first time the option is given a value.
  RIBNEST_CHECK(setting != nullptr);
  return setting->length;
}

// Judges one value by itself, before it is stored, and reports a bad one as a UsageError that
// names the option. It changes nothing and knows nothing of the other options; what depends on
// several of them is tested once the whole line has been read.
void CheckValue(const OptionDef& def, const std::string& value) {
  switch (def.kind) {
    // Nothing to test here: a flag has no value, ParseArguments reads a free spar before it would
    // come this far, and a Checked value such as --naca-points may depend on an option that stands
    // later on the line.
    case Kind::Flag:
    case Kind::Checked:
    case Kind::FreeSpar:
      break;
    // This kind and Stroke, Gap, Spacing, HoleWeb, Kerf and Sheeting take the same path through
    // ReadLength. What sets them apart is the rule RuleOf finds for the option.
    case Kind::MinWeb:
      RefuseUnread(def, ReadLength(value, RuleOf(def)));
      break;
    // Only the empty name is refused. Whether the file exists or can be written is not looked at
    // here; --out alone gets a further test, in CheckOutName.
    case Kind::File:
      if (value.empty()) Usage(def.name, "needs " + std::string(def.accepts) + ", not the empty text");
      break;
    // Whether the text names an item of the list is not tested at this point: a size such as 7x7
    // gets past this switch.
    case Kind::Choice:
      // The lists' empty item means "none"; that is said by leaving the option out.
      if (value.empty())
        Usage(def.name, "needs " + std::string(def.accepts) + "; to choose none, leave the option out");
      break;
    // These texts are not read as numbers here, so "12abc" passes: the boxes take the number a
    // text begins with. FirstInvalidUtf8 counts from 0 and the message from 1, so a fault in the
    // very first byte is reported as byte 1.
    case Kind::BoxText:
      // The same text the window's box could hold: well-formed, one line, within the box's limit.
      if (const auto bad = FirstInvalidUtf8(value))
        BadValue(def.name, value, "is not valid UTF-8 (broken at byte " + std::to_string(*bad + 1) + ")");
      if (value.find_first_of("\r\n") != std::string::npos)
        BadValue(def.name, value, "holds a line break; the box takes a single line");
      // Comes after the UTF-8 test, so that the count is taken of well-formed text. The limit is
      // one of characters, not bytes: 32767 characters of three bytes each fit, though they fill
      // 98301 bytes.
      if (CountChars(value) > static_cast<std::size_t>(kEditMaxChars))
        Usage(def.name, "takes at most " + std::to_string(kEditMaxChars) + " characters");
      break;
    case Kind::Stroke:
      RefuseUnread(def, ReadLength(value, RuleOf(def)));
      break;
    // A single LengthRule goes to ReadSize for the two sides, so there is no separate limit for
    // the longer or the shorter one.
    case Kind::Sheet:
      RefuseUnread(def, ReadSize(value, RuleOf(def)));
      break;
    case Kind::Gap:
      RefuseUnread(def, ReadLength(value, RuleOf(def)));
      break;
    // Serves --pdf and --plan alike, so a paper size that ReadPaper learns is accepted by both at
    // once. The accepts texts and the help list the sizes by hand and would have to follow.
    case Kind::Paper:
      RefuseUnread(def, ReadPaper(value));
      break;
    case Kind::Chord:
      // Only --tip gets the advice to leave the option out, because a rib without a tip chord is a
      // valid choice. An empty --root goes on to ReadLength like any other text.
      if (value.empty() && def.name == "--tip")
        Usage(def.name, "needs " + std::string(def.accepts) + "; to choose none, leave the option out");
      RefuseUnread(def, ReadLength(value, RuleOf(def)));
      break;
    case Kind::Spacing:
      RefuseUnread(def, ReadLength(value, RuleOf(def)));
      break;
    case Kind::HoleWeb:
      RefuseUnread(def, ReadLength(value, RuleOf(def)));
      break;
    case Kind::Kerf:
      RefuseUnread(def, ReadLength(value, RuleOf(def)));
      break;
    case Kind::Sheeting:
      RefuseUnread(def, ReadLength(value, RuleOf(def)));
      break;
    // RuleOf is not used: the end may be a fraction, a share of the chord or a length, and
    // ReadSheetEnd takes the text alone, so the limits of each form are its own.
    case Kind::SheetEnd:
      RefuseUnread(def, ReadSheetEnd(value));
      break;
    case Kind::PlanHalves:
      // PlanHalvesNamed gives its reason through refusal instead of a Reading. Declared in the if,
      // the string lives through both the test and the throw. No quoted value is put in front, so
      // the reason has to be complete by itself.
      if (std::string refusal; !PlanHalvesNamed(value, refusal))
        throw UsageError{std::string(def.name) + ": " + refusal};
      break;
  }
}

}  // namespace

// Goes by the name alone and does not open the file. "WING.XML" gives the tail ".xml" and is true;
// "wing.xml.toml" gives "toml" and is false. CheckProjectOptions uses the answer to decide which
// options may go with --project.
bool IsXmlFile(const std::string& path) {
  // size() is unsigned: for a name of three characters, size() - 4 would wrap round to a huge
  // start and substr would throw.
  if (path.size() < 4) return false;
  std::string tail = path.substr(path.size() - 4);
  // Lowers 'A' to 'Z' only. tolower would follow the locale that main sets from the user's
  // environment, and the answer could then differ from one machine to another.
  for (char& c : tail) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return tail == ".xml";
}

namespace {

// One airfoil at most, and the NACA options only with a NACA section that the generator can make.
void CheckAirfoilChoice(const Options& o) {
  // Filled in a fixed order, so the message reads the same whichever option came first on the
  // line. The views are of string literals and stay valid.
  std::vector<std::string_view> given;
  if (o.airfoil) given.push_back("--airfoil");
  if (o.dat) given.push_back("--dat");
  if (o.naca) given.push_back("--naca");
  if (given.size() > 1) {
    std::string names(given[0]);
    // Joins the names as a sentence does. With all three given, i = 1 puts ", " before --dat and i
    // = 2, the last, puts " and " before --naca: "--airfoil, --dat and --naca". With two given, i
    // = 1 is already the last, so only " and " appears.
    for (std::size_t i = 1; i < given.size(); ++i)
      names += std::string(i + 1 == given.size() ? " and " : ", ") + std::string(given[i]);
    throw UsageError{names + ": give only one airfoil"};
  }
  // Having none of the three is allowed and ends the checks here, since the built-in airfoil is
  // used then. The two NACA options are the only ones left that could be out of place.
  if (!o.naca) {
    if (o.nacaPoints) Usage("--naca-points", "goes with --naca only");
    if (o.nacaOpenTe) Usage("--naca-open-te", "goes with --naca only");
    return;
  }
  // The section is made only to learn whether it can be; the code stays in Options as text. An
  // empty section means a refusal, whose reason reads on from the quoted value.
  const NacaCode code = ParseNacaCode(*o.naca);
  if (!code.section) BadValue("--naca", *o.naca, code.refusal);
  if (o.nacaPoints) {
    // Used without a null test, so --naca-points has to keep its entry in the settings' table. The
    // points come after the code itself: when both are bad, the code is the one reported.
    const Setting& rule = *SettingOfOption("--naca-points");
    const Reading<int> points = ReadCount(*o.nacaPoints, rule.least, rule.most);
    if (!points) Refuse("--naca-points", points.Refused());
  }
}

// A project gives every rib its settings; of the rest, only the files to write go with it.
void CheckProjectOptions(const Options& o) {
  // False for --import-avl too. Of --aileron-cut, --foils and --rib-spacing, which an XFLR5 file
  // may take, an AVL file can therefore have only --rib-spacing, whose test below asks for
  // importAvl as well.
  const bool xml = o.project && IsXmlFile(*o.project);
  // Each row pairs an option with whether it is out of place. --aileron-cut alone has a condition,
  // as an XFLR5 file may take it. An option without a row passes, as --min-web does, so a new
  // setting that belongs to a single rib needs a row here.
  const std::pair<const char*, bool> ribOptions[] = {
      {"--airfoil", o.airfoil.has_value()},
      {"--dat", o.dat.has_value()},
      {"--naca", o.naca.has_value()},
      {"--naca-points", o.nacaPoints.has_value()},
      {"--naca-open-te", o.nacaOpenTe},
      {"--root", o.root.has_value()},
      {"--tip", o.tip.has_value()},
      {"--count", o.count.has_value()},
      {"--le-cut", o.leCut.has_value()},
      {"--aileron-cut", o.aileronCut.has_value() && !xml},
      {"--spar1", o.spars[0].has_value()},
      {"--spar2", o.spars[1].has_value()},
      {"--spar3", o.spars[2].has_value()},
      {"--spar4", o.spars[3].has_value()},
      {"--aileron-planking", o.aileronPlanking.has_value()},
      {"--front-upper", o.frontUpper},
      {"--rear", o.rear},
      {"--front-lower", o.frontLower},
      {"--sheeting", o.sheeting.has_value()},
      {"--sheeting-to", o.sheetingTo.has_value()},
      {"--x-list", o.xList.has_value()},
      {"--y-list", o.yList.has_value()},
      {"--picture", o.picture.has_value()},
      {"--coordinates", o.coordinates.has_value()},
  };
  // Usage throws, so one option is named per run: the first in the table's order, not the first on
  // the command line.
  for (const auto& [option, given] : ribOptions)
    if (given)
      Usage(option, "is a setting of a single rib; with --project the project file gives every rib's");
  // ParseArguments calls this only with --project or --import-avl given, so neither an .xml name
  // nor an AVL file leaves just the program's own project file, which already places its ribs.
  if (o.ribSpacing && !xml && !o.importAvl)
    Usage("--rib-spacing", "spaces the ribs of an XFLR5 (.xml) or AVL file; a project file gives its ribs");
  if (o.foils && !xml)
    Usage("--foils", "is where an XFLR5 file's foils are found; a project file names its airfoil files");
  // An imported wing has no aileron cut unless it is asked for, as a plain length.
  if (o.aileronCut) {
    // CheckValue took this option as BoxText, which nearly any single line passes. For an imported
    // wing it has to read as a length under kImportAileronCutRule. Only an .xml project comes this
    // far with the option set, because the table above has refused it for the others.
    const Reading<Cmm> cut = ReadLength(*o.aileronCut, kImportAileronCutRule);
    if (!cut) Refuse("--aileron-cut", cut.Refused());
  }
  // These five depend on --out for the names of their files. --avl, --xflr5 and --save-project are
  // not in the list because each is given a file name of its own.
  for (const auto& [given, name] :
       {std::pair{o.plan.has_value(), "--plan"}, std::pair{o.planHalves.has_value(), "--plan-halves"},
        std::pair{o.datOut, "--dat-out"}, std::pair{o.gcode, "--gcode"},
        std::pair{o.foamTemplates, "--foam-templates"}})
    if (given && !o.out) Usage(name, "writes files beside those of --out; give --out too");
}

// The export names every file after --out: a name that is a folder, or ends in one, would give
// files named ".svg" and "-1.svg" in it, or names beside it that the user never meant.
void CheckOutName(const std::string& out) {
  // Mirrors how the export finds BASE: "ribs/wing.svg" becomes "ribs/wing". Only a final ".svg" in
  // lower case is taken off. ".svg" alone leaves an empty base and "ribs/.svg" leaves "ribs/", and
  // neither holds a name.
  const std::string base = out.ends_with(".svg") ? out.substr(0, out.size() - 4) : out;
  const std::size_t slash = base.find_last_of('/');
  // Without a slash, the base lacks a name only when it is empty. With one, it lacks a name when
  // the slash is its last character: in "ribs/" the slash is at 4, and 4 + 1 equals the size, 5.
  const bool noName = slash == std::string::npos ? base.empty() : slash + 1 == base.size();
  std::error_code error;
  // The form with an error code does not throw and gives false when the path cannot be examined,
  // so a file that does not exist yet, the usual case for an output, passes. The question is about
  // the path as typed, not about base.
  const bool folder = std::filesystem::is_directory(out, error);
  if (!noName && !folder) return;
  // The folder part of the example in the message, so that it fits what was typed. An existing
  // folder "ribs" gives "ribs/wing.svg"; "ribs/.svg" gives the same by keeping base up to and
  // including its slash; ".svg" alone gives "wing.svg".
  const std::string in = folder ? (out.ends_with('/') ? out : out + "/")
                                : base.substr(0, slash == std::string::npos ? 0 : slash + 1);
  // A path such as "ribs/" can be a folder and lack a name as well. The folder comes first in the
  // choice, so "names no file" is said only when no such folder exists.
  BadValue("--out", out,
           std::string(folder ? "is a folder" : "names no file") + "; a file name is needed, such as " +
               Quoted(in + "wing.svg"));
}

}  // namespace

// Works in two stages. The loop takes the arguments in turn and judges each value by itself; the
// tests after it judge how the options go together, when all are known, so the order on the
// command line does not matter to them. The first fault throws a UsageError. A result with help
// set has skipped the second stage, and main must look at help before it uses the options.
Arguments ParseArguments(const std::vector<std::string>& args) {
  Arguments result;
  // Holds pointers into kOptions, so equal addresses mean the same option. --spar and the options
  // of ReadAdditionOption do not enter it: they may repeat or look after repeats themselves.
  std::vector<const OptionDef*> seen;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Ends the reading at once: what follows --help is not looked at, but a fault in an argument
    // before it has already been thrown. Where an option expects its value, "--help" is taken as
    // that value and does not come here.
    if (arg == "--help") {
      result.help = true;
      return result;
    }
    // The builder's holes and edge stock, read by the project file's own texts.
    if (ReadAdditionOption(args, i, result.options.additions)) continue;
    const OptionDef* def = Find(arg);
    if (def == nullptr) {
      // Looks for the likeliest slip before calling the option unknown. "--root=250" has its '='
      // at 6, and the first 6 characters, "--root", are found in the table, so the message
      // explains the form. "--foo=1" finds nothing and goes on to the next test.
      const std::size_t equals = arg.find('=');
      if (equals != std::string::npos && Find(std::string_view(arg).substr(0, equals)) != nullptr)
        Usage(arg.substr(0, equals), "takes its value as the next argument, not after '='");
      // rfind from position 0 can match only at the start, so this asks whether the argument
      // begins with "-". A lone "-" is refused here too, as it stands for standard input or output
      // only as an option's value.
      if (arg.rfind("-", 0) == 0) throw UsageError{Quoted(arg) + ": no such option"};
      throw UsageError{Quoted(arg) + ": unexpected argument; every value follows its option"};
    }
    // Has to come before the test for repeats and before slot is used, as the --spar row has none.
    // Its values are kept as read, in the order given, where the options with a slot keep their
    // text.
    if (def->kind == Kind::FreeSpar) {
      // The one option given once per spar.
      if (i + 1 >= args.size()) Usage(def->name, "needs a value: " + std::string(def->accepts));
      const std::string& value = args[++i];
      const Reading<FreeSpar> spar = ReadFreeSpar(value);
      if (!spar) Refuse(def->name, spar.Refused());
      // Tested before adding: with the limit of 8 that the help gives, the eighth spar finds 7 in
      // the list and goes in, and the ninth finds 8 and is refused. The value is read first, so a
      // ninth spar that is also badly written is reported for its text.
      if (result.options.freeSpars.size() == static_cast<std::size_t>(kMaxFreeSpars))
        Usage(def->name, "is given more than " + std::to_string(kMaxFreeSpars) + " times");
      result.options.freeSpars.push_back(*spar);
      continue;
    }
    // A second value would silently override the first; saying so is kinder than guessing.
    for (const OptionDef* earlier : seen)
      if (earlier == def) Usage(def->name, "is given more than once");
    // Flags are entered as well, so a second --rear is refused although it would change nothing.
    seen.push_back(def);

    // A flag's row has a null slot, so this branch must leave the loop's body before the slot is
    // called. i stays on the flag, and the next argument is read as an option.
    if (def->kind == Kind::Flag) {
      def->flag(result.options) = true;
      continue;
    }
    // The value is the next argument as typed, even when it begins with "-" (a cut of -5).
    if (i + 1 >= args.size()) Usage(def->name, "needs a value: " + std::string(def->accepts));
    // A forgotten value is noticed here only at the end of the line. In "--tip --count 3" the text
    // "--count" becomes the value of --tip and is checked as a chord.
    const std::string& value = args[++i];
    CheckValue(*def, value);
    // From now on the option counts as given. The later tests ask whether the optional holds a
    // value, not what it says, so an empty text for --count is given too.
    def->slot(result.options) = value;
  }

  const Options& o = result.options;
  // Comes first because the tests below treat the two alike, as one wing read from a file, and
  // could not say which of them to follow.
  if (o.project && o.importAvl)
    Usage("--import-avl", "reads the wing that --project would; give one of them");
  // The two branches refuse opposite groups: with a wing file, the settings of a single rib;
  // without one, the options that need a whole wing.
  if (o.project || o.importAvl) {
    CheckProjectOptions(o);
  } else {
    // The counterpart of ribOptions, and to be kept up in the same way: an option for whole wings
    // without a row here would be accepted for a single rib. It is tested before --root, so
    // --foils alone is told that it needs --project, not that the root chord is missing.
    const std::pair<const char*, bool> projectOptions[] = {{"--save-project", o.saveProject.has_value()},
                                                           {"--foils", o.foils.has_value()},
                                                           {"--rib-spacing", o.ribSpacing.has_value()},
                                                           {"--avl", o.avl.has_value()},
                                                           {"--xflr5", o.xflr5.has_value()},
                                                           {"--plan", o.plan.has_value()},
                                                           {"--plan-halves", o.planHalves.has_value()},
                                                           {"--dat-out", o.datOut},
                                                           {"--gcode", o.gcode},
                                                           {"--foam-templates", o.foamTemplates}};
    for (const auto& [option, given] : projectOptions)
      if (given) Usage(option, "goes with --project (or --import-avl) only");
    CheckAirfoilChoice(o);
    // Relies on --root keeping its row, as the result of Find is used without a test. Taking the
    // accepts text from there gives the same range here as in the other messages. --root is
    // required only in this branch, since a wing file brings its own chords.
    if (!o.root) Usage("--root", "is required: " + std::string(Find("--root")->accepts));
  }
  // Applies to a single rib and a wing alike. It asks the file system, so it waits until the
  // options above are known to fit together.
  if (o.out) CheckOutName(*o.out);
  // A project's [output] table gives its files; options on the command line only change them for
  // the run, so whether they go together is the merged choice's to say (ProjectOutputs).
  if (o.project || o.importAvl) {
    // All that is asked of these for a wing is --out, without which they would have no file to
    // shape. Flags and options with a value both come down to a bool, so one loop can test them.
    const std::pair<const char*, bool> fileOptions[] = {{"--dxf", o.dxf},
                                                        {"--svg-mm", o.svgMm},
                                                        {"--labels", o.labels},
                                                        {"--stroke", o.stroke.has_value()},
                                                        {"--sheet", o.sheet.has_value()},
                                                        {"--pdf", o.pdf.has_value()},
                                                        {"--gap", o.gap.has_value()},
                                                        {"--parts", o.parts},
                                                        {"--inset-planking", o.insetPlanking},
                                                        {"--holes", o.holes},
                                                        {"--hole-web", o.holeWeb.has_value()},
                                                        {"--kerf", o.kerf.has_value()}};
    for (const auto& [option, given] : fileOptions)
      if (given && !o.out) Usage(option, "shapes the files of --out; give --out too");
    // Leaves before the stricter tests for a single rib. --gap without --sheet, for example, is
    // refused below but passes here, because the project's own table may ask for the sheets.
    return result;
  }
  // Options that shape files only an export writes make no sense without one.
  if ((o.dxf || o.svgMm) && !o.out)
    Usage(o.dxf ? "--dxf" : "--svg-mm", "writes files beside those of --out; give --out too");
  // --out need not be asked for again: --dxf or --svg-mm without it has just been refused.
  if (o.labels && !(o.dxf || o.svgMm)) throw UsageError{"--labels needs --dxf or --svg-mm"};
  // --sheet is enough by itself because each sheet is also written as an SVG file at true size.
  // --dxf or --pdf alone does not do.
  if (o.stroke && !o.svgMm && !o.sheet && !o.plan)
    Usage("--stroke", "sets the width of the --svg-mm and --sheet files; give one of them too");
  // Without --out, and with both given, the message names --sheet. It comes before the test of
  // --gap, so "--sheet 80x600 --gap 3" is told about the missing --out.
  if ((o.sheet || o.pdf) && !o.out)
    Usage(o.sheet ? "--sheet" : "--pdf", "lays out the ribs that --out writes; give --out too");
  if (o.gap && !o.sheet && !o.pdf)
    Usage("--gap", "spaces the ribs of --sheet or --pdf; give one of them too");
  // The plain SVG files of --out are not among the four because they hold the rib's lines whatever
  // the other options say; with --out alone, --parts would change nothing.
  if (o.parts && !(o.dxf || o.svgMm || o.sheet || o.pdf))
    Usage("--parts", "shapes the --dxf, --svg-mm, --sheet and --pdf files; give one of them too");
  // ReadAdditionOption leaves only the holes and the stock it read, not which option was typed, so
  // the message names all four. It runs after the test of --parts, so additions that pass have a
  // file to appear in.
  if (o.additions.Any() && !o.parts)
    Usage("--round-hole, --cutout, --le-stock and --te-stock", "shape the parts; give --parts too");
  // A value counts as soon as it is given: --kerf 0 without --parts is refused too, although 0 is
  // the default.
  for (const auto& [given, name] : {std::pair{o.insetPlanking, "--inset-planking"},
                                    std::pair{o.holes, "--holes"}, std::pair{o.kerf.has_value(), "--kerf"}})
    if (given && !o.parts) Usage(name, "shapes the parts; give --parts too");
  // --holes without --parts has been refused by the loop above, so a --hole-web that passes has
  // both.
  if (o.holeWeb && !o.holes) Usage("--hole-web", "sets the wood round the holes; give --holes too");
  return result;
}

// Returns a literal that lasts as long as the program, so the caller frees nothing. The text
// repeats limits and defaults that the code holds elsewhere, such as kMaxFreeSpars in "up to 8
// times", and the compiler does not tie the two: a change to one has to be made in the other.
const char* HelpText() {
  // A raw string: line breaks and quotation marks print as they stand, and backslashes would too.
  // The text must not hold a closing parenthesis directly followed by a quotation mark, which
  // would end it. It begins right after the opening parenthesis, so that no empty line comes
  // first.
  return R"(Usage: ribnest-cli --root CHORD [options]
       ribnest-cli --project FILE [--out PATH] [options]

Draws a wing rib from airfoil coordinates and, with --out, writes it, and the
further ribs of a tapered wing panel, as SVG files of straight lines in mm.

Airfoil (at most one of these; without any the built-in airfoil is used):
  --airfoil FILE        coordinate text, one point per line: x and y as
                        fractions of the chord, separated by a space, read as
                        the window's coordinate box reads it. UTF-8, at most
                        32767 characters; one final line break is ignored.
                        "-" reads standard input.
  --dat FILE            an airfoil file as the airfoil collections publish
                        them: Selig or Lednicer .dat, or any list of points
                        ("-" reads standard input). A point line holds two
                        numbers, x and y, separated by blanks or a comma. The
                        lines before the first point line (the name, notes) are
                        skipped, blank lines between the points too; the points
                        end at the first other line, and a note on standard
                        error says how many lines after them were ignored. A
                        warning says when the last point lies more than 0.1
                        of the chord from the first: the section may be
                        incomplete.
                        Lednicer files (a first point line of two counts) are
                        put into Selig order. The numbers are kept as written.
                        At most 1000 points.
  --naca CODE           a NACA section: 4 digits MPTT (2412) or 5 digits LPQTT
                        (23012, 23112 reflexed), optionally after "NACA"
  --naca-points N       points per surface of the NACA section, 10 to 400
                        (default 60), cosine-spaced
  --naca-open-te        the NACA section with the original thickness formula's
                        open trailing edge (default: closed)

Rib:
  --root CHORD          root chord in mm from 10 to 2000, plain decimal digits
                        with at most two decimals: 250, 137.5 (required)
  --le-cut MM           leading-edge cut in mm (default 5)
  --aileron-cut MM      aileron cut line in mm before the trailing edge
                        (default 20)
  --spar1 SIZE, --spar2 SIZE, --spar3 SIZE
                        a spar of 3x3, 4x4 or 5x5 mm ("3×3" is read as "3x3")
  --spar4 SIZE          a spar of 3x3, 4x4, 5x5 or 2x5 mm
  --spar AT:WxD[:lower] a further spar, up to 8 times: its notch's front side at
                        AT, a share of the chord (30%, more than 0 and less
                        than 100) or a distance from the nose (42.5mm); W mm
                        wide along the chord and D mm deep, each 0.5 to 50
                        (6x3); let into the upper skin, or with :lower into the
                        lower one. Drawn after everything else, whatever the
                        aileron cut; the sheet whose range holds its front
                        side deepens it by the sheet's thickness.
  --min-web MM          warn where a notch leaves less wood than MM to the
                        other skin or to another notch (default 1.5; 0: never)
  --aileron-planking N  planking of the aileron part: 1, 2, 3 or 4
  --front-upper         sheet planking on the upper skin at the front
  --rear                sheet planking at the rear
  --front-lower         sheet planking on the lower skin at the front
  --sheeting MM         the sheets' thickness in mm, 0.5 to 5 (default 1): the
                        planking lines run that far inside the skin and a notch
                        under a sheet is that much deeper
  --sheeting-to AT      where the front sheets end: 1/3 (the default), a share
                        of the chord (28%) or a distance from the nose (62mm);
                        the rear sheet starts 3 mm behind it. Once it is moved,
                        every notch is deepened by the sheet over its front side
  The texts of --le-cut, --aileron-cut and --count are read as the window
  reads what is typed into its boxes: the number they begin with, 0 when there
  is none.

Export:
  --out PATH            write the rib at the root chord to BASE.svg, BASE being
                        PATH less a final ".svg", which must end in a file
                        name, not a folder; for a panel also BASE-1.svg
                        to BASE-n.svg, the ribs stepping down to the tip chord.
                        Existing files are replaced. Each file written is
                        printed on standard output, one path per line.
  --tip CHORD           tip chord in mm from 10 to 2000 as for --root, not
                        above the root chord (default: none)
  --count N             the number of ribs of the panel after the root rib; two
                        or more write a series. With --tip it must be given and
                        be at most 15; without --tip the series tapers to 0.

Files for a laser cutter or a CAD program, written beside each rib's SVG file
(with --out) and named on standard output after it:
  --dxf                 BASE.dxf, BASE-k.dxf: DXF R12 in mm, one layer per kind
                        of line (OUTLINE, CUT, SPAR, PLANKING, LABEL), each run
                        of touching lines one POLYLINE
  --svg-mm              BASE.mm.svg, BASE-k.mm.svg: SVG at true size (width and
                        height in mm), a group per layer, cut lines red, guide
                        lines blue, numbers black
  --labels              draw each rib's number (the k of its file name, 0 for
                        the root rib) into those files in single strokes; a rib
                        too thin for it gets none, which standard error says
  --stroke MM           stroke width of the --svg-mm files, 0.01 to 1
                        (default 0.1)
  The SVG files themselves stay exactly as they are without these options.

All the ribs of the export together (with --out), named on standard output
after the ribs' own files:
  --sheet AxB           lay the ribs out on stock sheets of A x B mm (80x600 and
                        600x80 are the same sheet: the grain runs along the
                        longer side, drawn along x), nested into each other,
                        each turned by 0 or 180 degrees only, on as few sheets
                        as the nesting finds: BASE-sheet-1.dxf and
                        BASE-sheet-1.svg (true size, the sheet's edge on the
                        layer SHEET), BASE-sheet-2.dxf, ... Every rib carries
                        its number. Standard error tells the sheets used and
                        the share of their area the ribs cover.
  --gap MM              the least distance between two ribs and from a rib to
                        the sheet's edge, 0.1 to 50 (default 2)
  --pdf PAPER           BASE-print.pdf: the ribs at exactly 1:1 for cutting by
                        hand, on a4, letter or a3 pages (the sheets of --sheet,
                        or else the ribs in rows), tiled with 10 mm overlap and
                        crosses to join the pages by, and on each page a 100 mm
                        bar and a 50 mm square to check the print with a ruler.
                        Print it at 100 % (actual size).
  An export removes what an earlier one to the same BASE left of the files of
  the options it is given and did not write again (sheets beyond its last, the
  sheets and template of a refused nesting, BASE-k.dxf and BASE-k.mm.svg beyond
  its series), naming each on standard error; BASE-k.svg is only replaced.

The ribs ready to cut, in the files above (with --parts):
  --parts               the --dxf, --svg-mm, --sheet and --pdf files hold each
                        rib's parts instead of its lines: every part one closed
                        polygon with its holes on the layer PART (red), the
                        outline closed, the nose cut off at the leading-edge
                        cut, the aileron part (numbered like its rib with an A,
                        "7A") cut off at the aileron cut, each notch open to
                        the skin; the planking lines stay guides on PLANKING
  --inset-planking      the edge under each planking line follows the line
                        instead of the skin: the rib cut smaller by the sheet
  --holes               a lightening hole in each bay between the notches and
                        the cuts, keeping the web from every edge, its corners
                        rounded; standard error tells the weight saved
  --hole-web MM         the wood round a hole, 1 to 20 (default 3)
  --kerf MM             the width the laser burns away, 0 to 1 (default 0):
                        every contour is moved by half of it into the scrap,
                        corners mitred so that notches stay square
  --round-hole AT:D[@H] a round hole of D mm, its centre at AT (30% of the
                        chord or 42.5mm from the nose) and at H of the depth up
                        from the lower skin (default 50%), e.g. 60%:4@30%;
                        repeatable; cut on the layer HOLE
  --cutout AT:WxH[@H][:rR]
                        a cut-out W mm along the chord by H, centred at AT and
                        H, its corners rounded by R (default 1), e.g.
                        45%:20x12@40%:r2; repeatable; on HOLE. A hole or cut-out
                        that leaves less than --min-web of wood to any edge is
                        left out of that rib with a warning
  --le-stock WxH        a notch for a leading-edge strip at the leading-edge
                        cut: W deep along the chord, H high, centred on the
                        chord line (W alone: square)
  --te-stock WxH        the rib ends W before the trailing edge, with a slot H
                        high and H deep on the chord line for the strip; no
                        aileron part then
  Standard error warns of a part that the notches, the planking or the holes
  cut in two, or that keeps less wood than --min-web (1.5 mm) somewhere.

What the window would show at the end of the run (after a series: its last rib;
also written when the export is refused); "-" for FILE writes to standard output:
  --x-list FILE         the list of x coordinates, as shown (CR LF line ends)
  --y-list FILE         the list of y coordinates, as shown
  --picture FILE        the rib picture as a binary PBM image, 948 x 140 pixels,
                        black where drawn: the picture box's own pixels (of a
                        larger rib, the part that lies there)
  --coordinates FILE    the coordinate text of the airfoil as the coordinate
                        box holds it (CR LF between lines, none after the last):
                        what --dat or --naca made of the airfoil

A whole wing (instead of the options of a single rib above):
  --project FILE        a wing project file (TOML: the root's section and chord,
                        panels with span, ribs, tip chord, sweep, washout and tip
                        section, the rib settings; see the README), or an XFLR5
                        plane or wing file (.xml), whose main wing's sections
                        become the panels. Every rib is drawn as the window
                        draws it; with --out, each rib's files are BASE-NAME.svg
                        (and .dxf, .mm.svg), NAME its number from the root rib
                        (1, 2, ...; L1, R1, ... for both halves), and --sheet
                        and --pdf lay out all the wing's ribs together. The
                        project's [output] table gives the files to write; the
                        options of the files above add to it for the run. The
                        files are put in place as one set, with BASE.files
                        listing them: the next run to BASE removes the listed
                        files it does not write again, naming each.
  --rib-spacing MM      the distance between the ribs of an XFLR5 or AVL file's
                        panels, rounded to whole rib spaces (default 50)
  --foils DIR           where an XFLR5 file's foils are looked for as NAME.dat
                        after the file's own folder; a foil found in neither
                        and no NACA name ("NACA 2412") is refused (exit 2)
  --aileron-cut MM      with an XFLR5 file: the aileron cut of its ribs
                        (default none)
  --import-avl FILE     instead of --project: the wing of an AVL geometry file
                        (.avl), the sections of its first surface as the ends
                        of the panels, lengths in the file's unit as metres
  --avl FILE            write the wing as an AVL geometry file in metres, its
                        section files beside it (FILE less .avl, -NAME.dat)
  --xflr5 FILE          write the wing as an XFLR5 wing file (.xml) in metres,
                        its section files beside it (FILE less .xml, -NAME.dat)
  --save-project FILE   write the wing as a project file to edit (of an XFLR5
                        file: what was read)
  --dat-out             BASE-NAME.dat: each rib's section, a name line and then
                        its points, so that a blended rib can be checked or reused
  --plan PAPER          BASE-plan.pdf on a4, letter or a3 pages tiled at 1:1 as
                        the template, and BASE-plan.svg and BASE-plan.dxf at true
                        size: one half seen from above, its leading and trailing
                        edges, each rib as the rectangle of its thickness with
                        its name, the spars and the aileron cut line
  --plan-halves HALVES  the halves the plan shows: right, left or both (default
                        both of a mirrored wing, else right); the left half is
                        the right one mirrored, on layers of its own (OUTLINE_LEFT
                        ...), its pages after the right half's
  --gcode               BASE-core-N.gcode: each panel's foam core as a program
                        of a four-axis hot-wire cutter, the cutter as the
                        project's [foam] table gives it; the other half of a
                        mirrored wing by the same moves, the block turned end
                        for end and the towers' letters exchanged
  --foam-templates      BASE-core-N-root.svg and BASE-core-N-tip.svg at true
                        size and BASE-cores.pdf tiled at 1:1 (on the paper of
                        [output] template, else a4): each core's two templates
                        to cut it by hand, kerf included, numbered marks at
                        every tenth of each surface

  --quiet               say no notes on standard error (the sheets used, the
                        weight saved, hints) and show no progress; warnings
                        and errors are said all the same
  --help                print this text and exit

A long run (the nesting on sheets, a whole wing) shows its progress on standard
error, one line rewritten in place, when standard error is a terminal; written
to a file or a pipe it holds no progress.

An option's value is always the next argument, even when it begins with "-"
(--aileron-cut -5). Options are written in full, each at most once. The
millimetres of --stroke, --sheet and --gap are digits with at most two decimals;
spaces or tabs around a number are ignored.

Exit status: 0 done; 1 a file, standard output included, could not be read or
written, or the run failed otherwise; 2 the command line is not usable, an
airfoil file gives no usable section or a NACA code names no section; 3 the
export was refused or stopped (the reason goes to standard error; only the
files listed on standard output were written).
)";
}

}  // namespace ribnest::cli
