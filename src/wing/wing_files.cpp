// The wing's files, rib by rib through the same construction as the window's rib, then all of the
// ribs together.
#include "wing/wing_files.h"

#include <algorithm>
#include <future>
#include <iterator>

#include "base/check.h"
#include "base/side_by_side.h"
#include "construction/cut_rib.h"
#include "drawing/parts.h"
#include "export/drawing_files.h"
#include "export/one_rib.h"
#include "sheets/convex.h"
#include "sheets/sheet_layout.h"
#include "sheets/twin_nesting.h"
#include "wing/dihedral.h"
#include "wing/foam_cores.h"
#include "wing/nose_ribs.h"
#include "wing/plan.h"
#include "wing/tabs.h"

namespace ribnest {
namespace {

// The rib as the board sees it: its exact outline (exact's lines), its chord line and its washout.
RibOnBoard OnBoard(const WingRib& rib, const OneRib& drawn, const ExactRib& exact) {
  return RibOnBoard{&exact.lines.segments, double(rib.chordCmm), drawn.chordLineYMm * 100, rib.washout};
}

// How the rib's parts are made when they are asked for or its settings ask for tabs: with its tabs
// down to the board at boardHeight; nothing for a rib of lines.
std::optional<PartSettings> RibPartSettings(const WingRib& wingRib, const OneRib& rib, const ExactRib& exact,
                                            std::int64_t boardHeight, bool parts, const PartSettings& asked) {
  const WingRibSettings& settings = wingRib.settings;
  // The builder's holes and edge stock are cut, so they make parts as tabs do.
  if (!parts && !settings.tabs && !settings.additions.Any()) return std::nullopt;
  PartSettings partSettings = parts ? asked : PartSettings{};
  partSettings.additions = settings.additions;
  // The least wood a part is warned about is its rib's, as for the rib's lines.
  partSettings.minWebCmm = settings.minWebCmm;
  if (settings.tabs) {
    JigTabs tabs;
    tabs.board = BoardUnder(OnBoard(wingRib, rib, exact), boardHeight);
    for (const TabPlace& place : settings.tabAt) tabs.centresCmm.push_back(place.CentreCmm(wingRib.chordCmm));
    tabs.widthCmm = settings.tabWidthCmm;
    partSettings.tabs = tabs;
  }
  return partSettings;
}

// The least height for all of the ribs with tabs: the greatest of the least heights for each, each
// rib keeping its own panel's clearance. exact holds every rib's construction.
std::int64_t BoardHeightOf(const std::vector<WingRib>& ribs, const std::vector<OneRib>& drawn,
                           const std::vector<ExactRib>& exact) {
  std::int64_t height = 0;
  for (std::size_t i = 0; i < ribs.size(); ++i)
    if (ribs[i].settings.tabs && drawn[i].segments)
      height = std::max(
          height, BoardHeightCmm({OnBoard(ribs[i], drawn[i], exact[i])}, ribs[i].settings.boardClearanceCmm));
  return height;
}

std::string FileTitle(const std::string& base) {
  const std::size_t slash = base.find_last_of('/');
  return base.substr(slash == std::string::npos ? 0 : slash + 1);
}

}  // namespace

std::int64_t HalfWingBoardHeightCmm(const std::vector<WingRib>& ribs, const std::vector<OneRib>& drawn) {
  std::vector<ExactRib> exact(ribs.size());
  for (std::size_t i = 0; i < ribs.size(); ++i)
    if (ribs[i].settings.tabs && drawn[i].segments)
      exact[i] = BuildExactRib(drawn[i].outline, ExactRibSettingsOf(ribs[i]));
  return BoardHeightOf(ribs, drawn, exact);
}

ExactRibSettings ExactRibSettingsOf(const WingRib& rib) {
  const WingRibSettings& s = rib.settings;
  ExactRibSettings settings;
  settings.chordMm = static_cast<double>(rib.chordCmm) / 100;
  settings.leCutMm = static_cast<double>(s.leCutCmm) / 100;
  settings.aileronCutMm = static_cast<double>(s.aileronCutCmm) / 100;
  settings.sparItems = s.sparSizes;
  settings.freeSpars = s.spars;
  settings.frontUpper = s.frontUpper;
  settings.rear = s.rear;
  settings.frontLower = s.frontLower;
  settings.sheeting = s.sheeting;
  settings.aileronPlankingMm = s.aileronPlanking;
  return settings;
}

WingFileOptions WingFileOptionsOf(const WingOutputs& o) {
  WingFileOptions options;
  options.formats.dxf = o.dxf;
  options.formats.svgMm = o.svgMm;
  options.formats.labels = o.labels;
  options.formats.parts = o.parts;
  options.formats.partSettings.insetPlanking = o.insetPlanking;
  options.formats.partSettings.holes = o.holes;
  options.formats.partSettings.holeWebCmm = o.holeWebCmm;
  options.formats.partSettings.kerfCmm = o.kerfCmm;
  options.panel.sheet = o.sheet;
  options.panel.gapCmm = o.sheetGapCmm;
  options.panel.printPaper = o.templatePaper;
  options.plan = o.plan;
  options.datFiles = o.dat;
  return options;
}

OneRibSettings OneRibSettingsOf(const WingRib& rib) {
  const WingRibSettings& s = rib.settings;
  OneRibSettings settings;
  settings.coordinates = rib.section;
  settings.chord = ChordText(rib.chordCmm);
  settings.leCut = MillimetreText(s.leCutCmm);
  settings.aileronCut = MillimetreText(s.aileronCutCmm);
  settings.spars = s.sparSizes;
  settings.aileronPlanking = s.aileronPlanking == 0 ? "" : std::to_string(s.aileronPlanking);
  settings.frontUpper = s.frontUpper;
  settings.rear = s.rear;
  settings.frontLower = s.frontLower;
  settings.freeSpars = s.spars;
  settings.sheeting = s.sheeting;
  settings.minWebCmm = s.minWebCmm;
  return settings;
}

std::int64_t HalfWingBoardHeightCmm(const std::vector<WingRib>& ribs) {
  std::vector<OneRib> drawn(ribs.size());
  for (std::size_t i = 0; i < ribs.size(); ++i)
    if (ribs[i].settings.tabs) drawn[i] = DrawOneRib(OneRibSettingsOf(ribs[i]));
  return HalfWingBoardHeightCmm(ribs, drawn);
}

Drawing WingRibPicture(const WingRib& wingRib, char side, const OneRib& rib, std::int64_t boardHeightCmm,
                       std::vector<PartWarning>* warnings) {
  if (warnings != nullptr) warnings->clear();
  if (!rib.segments) return {};
  ExactRib exact = BuildExactRib(rib.outline, ExactRibSettingsOf(wingRib));
  // Tabs, holes and edge stock show as the parts they make.
  if (!wingRib.settings.tabs && !wingRib.settings.additions.Any()) return RibDrawing(exact.lines.segments);
  const std::optional<PartSettings> parts = RibPartSettings(wingRib, rib, exact, boardHeightCmm, false, {});
  CutRib cut = MakeCutRib(std::move(exact), parts, "");
  if (warnings != nullptr && cut.parts) *warnings = cut.parts->warnings;
  // The name on the tab, as the files have it.
  const std::vector<Path> tabName = NameOnTab(cut.parts->tabs, RibName(wingRib, side));
  cut.drawing.paths.insert(cut.drawing.paths.end(), tabName.begin(), tabName.end());
  return cut.drawing;
}

void AppendLeftRibsOfTheirOwn(std::vector<WingRib>& ribs) {
  const std::size_t half = ribs.size();
  for (std::size_t i = 0; i < half; ++i)
    if (ribs[i].leftSettings) {
      WingRib left = ribs[i];
      left.settings = *left.leftSettings;
      left.leftSettings.reset();
      ribs.push_back(std::move(left));
    }
}

std::vector<SideRib> SideRibs(const WingProject& project, const std::vector<WingRib>& ribs) {
  // The half's ribs are numbered upward; its left ribs of their own start from a lower number again.
  std::size_t half = ribs.empty() ? 0 : 1;
  while (half < ribs.size() && ribs[half].number > ribs[half - 1].number) ++half;
  std::vector<SideRib> sides;
  if (!project.mirror) {
    for (std::size_t i = 0; i < half; ++i) sides.push_back({&ribs[i], '\0'});
    return sides;
  }
  std::size_t own = half;
  for (std::size_t i = 0; i < half; ++i) {
    if (!ribs[i].leftSettings) {
      sides.push_back({&ribs[i], 'L'});
      continue;
    }
    RIBNEST_CHECK(own < ribs.size() && ribs[own].number == ribs[i].number);
    sides.push_back({&ribs[own++], 'L'});
  }
  for (std::size_t i = 0; i < half; ++i) sides.push_back({&ribs[i], 'R'});
  return sides;
}

std::string RibDatFile(const std::string& projectName, const std::string& ribName,
                       const std::string& section) {
  std::string file = (projectName.empty() ? "" : projectName + " ") + "rib " + ribName + "\n";
  for (const char c : section)
    if (c != '\r') file += c;
  return file + "\n";
}

WingFiles MakeWingFiles(const WingProject& project, const std::string& base, const WingFileOptions& options,
                        JobProgress* progress) {
  WingFiles out;
  // The cores first: a cutter that cannot cut them refuses the export before any rib is drawn.
  const std::vector<WingFile> foamFiles = FoamFiles(project, base, options.foamGcode, options.foamTemplates,
                                                    options.formats.strokeCmm, options.language, out.refusal);
  if (!out.refusal.empty()) {
    out.refusedSettings = true;
    return out;
  }
  std::vector<WingRib> ribs = WingRibs(project);
  const std::size_t halfCount = ribs.size();
  AppendLeftRibsOfTheirOwn(ribs);
  // The plan is of the half's ribs; they are copied only when left ribs of their own follow them.
  std::vector<WingRib> halfCopy;
  if (ribs.size() > halfCount)
    halfCopy.assign(ribs.begin(), ribs.begin() + static_cast<std::ptrdiff_t>(halfCount));
  const std::vector<WingRib>& half = ribs.size() > halfCount ? halfCopy : ribs;
  const int count = static_cast<int>(ribs.size());
  // Each half-rib is drawn once, side by side on the machine's cores, each into its own slot; a
  // mirrored wing's two ribs of a station differ only by their names.
  std::vector<OneRib> drawn(ribs.size());
  RunSideBySide(count, options.threads, [&](int i) { drawn[i] = DrawOneRib(OneRibSettingsOf(ribs[i])); });
  for (std::size_t i = 0; i < ribs.size(); ++i)
    if (!drawn[i].segments) {
      out.refusal = "rib " + std::to_string(ribs[i].number) + ": the coordinates are too large for a drawing";
      return out;
    }

  // The plan needs only the ribs' stations: it is drawn and written while the ribs' parts are made
  // and nested.
  std::future<std::vector<WingFile>> planFiles;
  if (options.plan)
    planFiles = std::async(std::launch::async, [&] {
      return PlanFiles(project, half, base, *options.plan, options.formats.strokeCmm,
                       FileTitle(base) + " plan", options.language);
    });

  // Each half-rib is built once; its cut files are made for each side, whose names differ.
  std::vector<ExactRib> exact(ribs.size());
  RunSideBySide(count, options.threads,
                [&](int i) { exact[i] = BuildExactRib(drawn[i].outline, ExactRibSettingsOf(ribs[i])); });
  // The nose ribs between them, built side by side; they stand on the same board.
  const std::vector<NoseRib> noses = NoseRibs(project, half);
  std::vector<BuiltNoseRib> builtNoses(noses.size());
  RunSideBySide(static_cast<int>(noses.size()), options.threads,
                [&](int i) { builtNoses[i] = BuildNoseRibOf(noses[i]); });
  // One board for the half wing (and for the other half, its mirror image).
  const std::int64_t boardHeight =
      std::max(BoardHeightOf(ribs, drawn, exact), NoseRibsBoardHeightCmm(noses, builtNoses));

  // Tabs stand on parts, which only the DXF, true-scale SVG, sheet and template files draw.
  if (!options.formats.AnyFile() && !options.panel.Any())
    for (const WingRib& rib : ribs)
      if (rib.settings.tabs) {
        out.warnings.push_back(
            "jig tabs are drawn into the DXF and true-scale SVG files, the sheets and the template; none of "
            "them is asked for, so the SVG files written hold each rib's lines without tabs");
        break;
      }

  // What each rib of a side comes to, made side by side and then taken in the order of the ribs.
  struct SideFiles {
    std::vector<WingFile> files;
    std::vector<std::string> warnings;
    std::optional<PartsNote> note;
    bool unlabelled = false;
    std::vector<SheetPiece> pieces;
  };
  const bool numberedFiles = options.formats.AnyFile() && options.formats.labels;
  const std::vector<SideRib> sides = SideRibs(project, ribs);
  // A mirrored wing's right rib is its left rib under another name (unless an override gave the
  // left rib settings of its own): its parts are made for the left half, and only named again for
  // the right.
  const std::size_t halfSides = project.mirror ? sides.size() / 2 : sides.size();
  std::vector<CutRib> leftCuts(halfSides);
  std::vector<SideFiles> made(sides.size());
  const auto makeSide = [&](std::size_t k) {
    const SideRib& side = sides[k];
    SideFiles& own = made[k];
    const std::size_t index = static_cast<std::size_t>(side.rib - ribs.data());
    const OneRib& rib = drawn[index];
    const std::string name = side.Name();
    const std::string ribBase = base + "-" + name;
    own.files.push_back({ribBase + ".svg", rib.svg});
    for (const ThinWood& thin : rib.thinWood) own.warnings.push_back(ribBase + ".svg: " + ThinWoodText(thin));
    const std::string_view label = numberedFiles || options.panel.Any() ? std::string_view(name) : "";
    const auto cutOf = [&] {
      return MakeCutRib(exact[index],
                        RibPartSettings(*side.rib, rib, exact[index], boardHeight, options.formats.parts,
                                        options.formats.partSettings),
                        label);
    };
    CutRib right;
    if (k < halfSides)
      leftCuts[k] = cutOf();
    else
      right = sides[k - halfSides].rib == side.rib ? RenamedCutRib(leftCuts[k - halfSides], label) : cutOf();
    const CutRib& cut = k < halfSides ? leftCuts[k] : right;
    if (cut.parts) {
      PartsNote note{ribBase + ".svg", cut.parts->warnings, std::nullopt};
      if (options.formats.partSettings.holes) note.weightSaved = WeightSavedText(*cut.parts);
      own.note = std::move(note);
    }
    own.unlabelled = numberedFiles && !cut.hasName;
    const Drawing& ribFiles = numberedFiles ? cut.named : cut.drawing;
    if (options.formats.dxf) own.files.push_back({ribBase + ".dxf", DxfDocument(ribFiles)});
    if (options.formats.svgMm)
      own.files.push_back({ribBase + ".mm.svg", TrueScaleSvgDocument(ribFiles, options.formats.strokeCmm)});
    if (options.datFiles)
      own.files.push_back({ribBase + ".dat", RibDatFile(project.name, name, side.rib->section)});
    // On the sheets each part lies on its own, the aileron part like a rib.
    if (options.panel.Any()) own.pieces = SheetPieces(cut, name);
  };
  RunSideBySide(static_cast<int>(halfSides), options.threads, [&](int k) { makeSide(k); });
  RunSideBySide(static_cast<int>(sides.size() - halfSides), options.threads,
                [&](int k) { makeSide(halfSides + k); });
  leftCuts.clear();

  std::vector<Drawing> parts;
  std::vector<std::string> partNames;
  int ribsOnSheets = 0;  // a rib and its aileron part are one rib, however many parts it lies in
  // A mirrored wing's right half is its left half again: each part of a right rib is the shape of
  // that part of its left twin, only named otherwise, and is nested as its twin (the nesting
  // nests a pair whose shapes an override made differ as two parts).
  std::vector<TwinParts> twins;
  std::vector<std::size_t> firstPiece(sides.size());
  for (std::size_t k = 0; k < sides.size(); ++k) {
    SideFiles& own = made[k];
    firstPiece[k] = parts.size();
    if (k >= halfSides && made[k - halfSides].pieces.size() == own.pieces.size())
      for (std::size_t p = 0; p < own.pieces.size(); ++p)
        twins.push_back({firstPiece[k - halfSides] + p, parts.size() + p});
    const std::string name = sides[k].Name();
    const std::string ribBase = base + "-" + name;
    std::move(own.files.begin(), own.files.end(), std::back_inserter(out.files));
    std::move(own.warnings.begin(), own.warnings.end(), std::back_inserter(out.warnings));
    if (own.note) out.partsNotes.push_back(std::move(*own.note));
    if (own.unlabelled) out.unlabelled.push_back(ribBase);
    bool anyLines = false;
    for (SheetPiece& piece : own.pieces) {
      anyLines = anyLines || !piece.drawing.paths.empty();
      parts.push_back(std::move(piece.drawing));
      partNames.push_back(ribBase + ".svg" + (piece.aileron ? " (" + name + "A)" : ""));
    }
    if (anyLines) ++ribsOnSheets;
  }
  AddNoseRibFiles(project, noses, builtNoses, base, options, boardHeight, out,
                  {parts, partNames, ribsOnSheets});

  // Each joint's dihedral gauge is cut with the ribs: its own files, and a part on the sheets.
  const std::vector<DihedralJoint> joints = DihedralJoints(project);
  for (std::size_t g = 0; g < joints.size(); ++g) {
    const std::string name = joints[g].Name(g);
    Drawing gauge = DihedralGauge(joints[g].degrees, name);
    if (options.formats.dxf) out.files.push_back({base + "-" + name + ".dxf", DxfDocument(gauge)});
    if (options.formats.svgMm)
      out.files.push_back(
          {base + "-" + name + ".mm.svg", TrueScaleSvgDocument(gauge, options.formats.strokeCmm)});
    if (!options.panel.Any()) continue;
    parts.push_back(std::move(gauge));
    partNames.push_back("the dihedral gauge " + name);
  }

  std::optional<SheetLayout> layout;
  out.outputs.sheetsAsked = options.panel.sheet.has_value();
  out.outputs.templateAsked = options.panel.printPaper.has_value();
  if (options.panel.sheet) {
    std::vector<SheetPart> sheetParts;
    for (const Drawing& part : parts) sheetParts.push_back(PartOf(part));
    const SheetSize sheet = *options.panel.sheet;
    const std::int64_t gap = options.panel.gapCmm;
    JobProgress own;
    NestBudget budget;
    budget.threads = options.threads;
    const NestOutcome outcome =
        NestTwinsOnSheets(sheetParts, twins, sheet, gap, progress ? progress : &own, budget);
    if (outcome.cancelled) {
      out.cancelled = true;
    } else if (outcome.oversizedPart) {
      const BoxCmm box = BoundingBox(sheetParts[*outcome.oversizedPart].points);
      out.refusal = partNames[*outcome.oversizedPart] + ": the rib (" + MillimetreText(box.maxX - box.minX) +
                    " x " + MillimetreText(box.maxY - box.minY) + " mm) does not fit a sheet of " +
                    SheetSizeText(sheet) + " mm with a gap of " + MillimetreText(gap) + " mm";
      return out;
    } else {
      layout = outcome.layout;
      for (int s = 0; s < layout->sheetCount; ++s) {
        const Drawing drawing = SheetDrawing(parts, *layout, s, sheet);
        const std::string sheetBase = base + "-sheet-" + std::to_string(s + 1);
        out.files.push_back({sheetBase + ".dxf", DxfDocument(drawing)});
        out.files.push_back({sheetBase + ".svg", TrueScaleSvgDocument(drawing, options.formats.strokeCmm)});
      }
      out.sheets = SummaryOf(parts, *layout, sheet);
      out.sheets->ribs = ribsOnSheets;
      out.outputs.sheets = layout->sheetCount;
    }
  }
  out.outputs.templateWritten = options.panel.printPaper && !out.cancelled;
  if (out.outputs.templateWritten)
    out.files.push_back({base + "-print.pdf",
                         PrintTemplateOf(parts, layout ? &*layout : nullptr,
                                         options.panel.sheet.value_or(SheetSize{}), *options.panel.printPaper,
                                         options.panel.gapCmm, FileTitle(base), options.language)});
  if (planFiles.valid())
    for (WingFile& file : planFiles.get()) out.files.push_back(std::move(file));
  out.files.insert(out.files.end(), foamFiles.begin(), foamFiles.end());
  return out;
}

}  // namespace ribnest
