// Nose ribs placed from their panel's ends as the ribs are, each rounded once, and cut through the
// exact construction of a rib of their own section and chord.
#include "wing/nose_ribs.h"

#include <algorithm>

#include "airfoil/coordinates.h"
#include "base/side_by_side.h"
#include "construction/cut_rib.h"
#include "construction/nose_rib.h"
#include "drawing/parts.h"
#include "export/drawing_files.h"
#include "wing/tabs.h"

namespace ribnest {
namespace {

struct Outline {
  std::vector<PointMm> points;
  double chordLineYMm = 0;
};

// The section's points scaled to the chord, as a rib of the wing scales them (DrawOneRib).
Outline OutlineOf(const WingRib& rib) {
  const ParsedCoordinates parsed = ParseCoordinateText(rib.section);
  const ScaledCoordinates scaled =
      ScaleCoordinateList(parsed.airfoilX, parsed.airfoilY, parsed.pointCount, ChordText(rib.chordCmm));
  Outline outline;
  for (int i = 1; i <= parsed.pointCount; ++i) outline.points.push_back({scaled.ribX[i], scaled.ribY[i]});
  outline.chordLineYMm = static_cast<double>(scaled.ribYMax) - scaled.chordMm;
  return outline;
}

double PlaceMm(const Place& place, double chordMm) {
  return place.share ? chordMm * double(place.at) / 10000 : double(place.at) / 100;
}

// What of the rib's additions a nose rib takes: the leading-edge stock, and the round holes and
// cut-outs that lie wholly ahead of its end; the trailing edge is not the nose rib's.
RibAdditions NoseRibAdditions(const RibAdditions& rib, double chordMm, double endMm) {
  RibAdditions kept;
  kept.leStock = rib.leStock;
  for (const RoundHole& hole : rib.roundHoles)
    if (PlaceMm(hole.x, chordMm) + double(hole.diameterCmm) / 200 < endMm) kept.roundHoles.push_back(hole);
  for (const CutOut& cut : rib.cutouts)
    if (PlaceMm(cut.x, chordMm) + double(cut.widthCmm) / 200 < endMm) kept.cutouts.push_back(cut);
  return kept;
}

RibOnBoard OnBoard(const NoseRib& nose, const BuiltNoseRib& built) {
  return RibOnBoard{&built.exact.lines.segments, double(nose.rib.chordCmm), built.chordLineYMm * 100,
                    nose.rib.washout};
}

// A nose rib is always made as parts: its end is a cut. With parts asked for, as asked; its jig
// tabs those of its rib's places that lie on it, down to the half wing's board.
PartSettings NoseRibPartSettings(const NoseRib& nose, const BuiltNoseRib& built, std::int64_t boardHeight,
                                 bool parts, const PartSettings& asked) {
  const WingRibSettings& settings = nose.rib.settings;
  PartSettings partSettings = parts ? asked : PartSettings{};
  partSettings.additions =
      NoseRibAdditions(settings.additions, double(nose.rib.chordCmm) / 100, *built.endMm);
  partSettings.minWebCmm = settings.minWebCmm;
  if (settings.tabs) {
    JigTabs tabs;
    tabs.board = BoardUnder(OnBoard(nose, built), boardHeight);
    const std::int64_t front = built.exact.lines.leCutX.value_or(0);
    for (const TabPlace& place : settings.tabAt)
      if (const std::int64_t centre = place.CentreCmm(nose.rib.chordCmm);
          centre > front && centre < *built.exact.lines.endX)
        tabs.centresCmm.push_back(centre);
    tabs.widthCmm = settings.tabWidthCmm;
    partSettings.tabs = tabs;
  }
  return partSettings;
}

}  // namespace

std::vector<NoseRib> NoseRibs(const WingProject& project, const std::vector<WingRib>& ribs) {
  std::vector<NoseRib> noses;
  // Most wings have none: their sections are not even read then.
  if (std::none_of(ribs.begin(), ribs.end(), [](const WingRib& rib) {
        return rib.settings.noseRibs > 0 || (rib.leftSettings && rib.leftSettings->noseRibs > 0);
      }))
    return noses;
  const std::vector<PanelEnds> ends = PanelEndsOf(project);
  std::size_t first = 0;  // the panel's root rib, an index of ribs
  for (std::size_t p = 0; p < project.panels.size() && first < ribs.size(); ++p) {
    const WingPanel& panel = project.panels[p];
    const bool placed = UsesStations(panel);
    for (int j = 1; j <= panel.ribs; ++j) {
      const std::size_t inner = first + static_cast<std::size_t>(j) - 1;
      if (inner + 1 >= ribs.size()) break;
      // A left rib with settings of its own has the nose ribs they ask for, in the left half only.
      const WingRibSettings* leftOwn = ribs[inner].leftSettings ? &*ribs[inner].leftSettings : nullptr;
      for (const WingRibSettings* own : {&ribs[inner].settings, leftOwn}) {
        if (!own) continue;
        const int count = own->noseRibs;
        for (int k = 1; k <= count; ++k) {
          // The place as a fraction at / of of the panel, exact: k / (count + 1) of the bay.
          const std::int64_t n = count + 1;
          const std::int64_t at = placed ? panel.stationsCmm[static_cast<std::size_t>(j) - 1] * n +
                                               (panel.stationsCmm[static_cast<std::size_t>(j)] -
                                                panel.stationsCmm[static_cast<std::size_t>(j) - 1]) *
                                                   k
                                         : (j - 1) * n + k;
          const std::int64_t of = (placed ? panel.spanCmm : panel.ribs) * n;
          NoseRib nose;
          nose.inner = inner;
          nose.letter = static_cast<char>('a' + k - 1);
          nose.rib = RibAt(ends[p], panel, at, of);
          nose.rib.number = ribs[inner].number;
          nose.rib.panel = p;
          nose.rib.settings = *own;
          nose.left = !leftOwn || own == leftOwn;
          nose.right = own != leftOwn;
          noses.push_back(std::move(nose));
        }
      }
    }
    first += static_cast<std::size_t>(panel.ribs);
  }
  return noses;
}

std::string NoseRibName(const NoseRib& nose, char side) { return RibName(nose.rib, side) + nose.letter; }

BuiltNoseRib BuildNoseRibOf(const NoseRib& nose) {
  BuiltNoseRib built;
  Outline outline = OutlineOf(nose.rib);
  built.outline = std::move(outline.points);
  built.chordLineYMm = outline.chordLineYMm;
  const ExactRibSettings settings = ExactRibSettingsOf(nose.rib);
  built.endMm = NoseRibEndMm(built.outline, settings, nose.rib.settings.noseRibTo);
  if (built.endMm) built.exact = BuildNoseRib(built.outline, settings, *built.endMm);
  return built;
}

std::optional<double> NoseRibEndOf(const NoseRib& nose) {
  return NoseRibEndMm(OutlineOf(nose.rib).points, ExactRibSettingsOf(nose.rib), nose.rib.settings.noseRibTo);
}

Drawing NoseRibPicture(const NoseRib& nose, const BuiltNoseRib& built, char side, std::int64_t boardHeightCmm,
                       std::vector<PartWarning>* warnings) {
  if (warnings != nullptr) warnings->clear();
  if (!built.endMm) return {};
  CutRib cut = MakeCutRib(built.exact, NoseRibPartSettings(nose, built, boardHeightCmm, false, {}), "");
  if (!cut.parts) return cut.drawing;
  if (warnings != nullptr) *warnings = cut.parts->warnings;
  const std::vector<Path> tabName = NameOnTab(cut.parts->tabs, NoseRibName(nose, side));
  cut.drawing.paths.insert(cut.drawing.paths.end(), tabName.begin(), tabName.end());
  return cut.drawing;
}

std::int64_t NoseRibsBoardHeightCmm(const std::vector<NoseRib>& noses,
                                    const std::vector<BuiltNoseRib>& built) {
  std::int64_t height = 0;
  for (std::size_t i = 0; i < noses.size(); ++i)
    if (noses[i].rib.settings.tabs && built[i].endMm)
      height = std::max(
          height, BoardHeightCmm({OnBoard(noses[i], built[i])}, noses[i].rib.settings.boardClearanceCmm));
  return height;
}

void AddNoseRibFiles(const WingProject& project, const std::vector<NoseRib>& noses,
                     const std::vector<BuiltNoseRib>& built, const std::string& base,
                     const WingFileOptions& options, std::int64_t boardHeightCmm, WingFiles& out,
                     NoseRibSheetParts sheets) {
  struct Side {
    std::size_t nose;
    char side;
  };
  std::vector<Side> sides;
  for (const char side : project.mirror ? std::string("LR") : std::string(1, '\0'))
    for (std::size_t i = 0; i < noses.size(); ++i)
      if (noses[i].StandsIn(side)) sides.push_back({i, side});
  struct Made {
    std::vector<WingFile> files;
    std::optional<std::string> warning;
    std::optional<PartsNote> note;
    bool unlabelled = false;
    std::vector<SheetPiece> pieces;
  };
  std::vector<Made> made(sides.size());
  const bool numberedFiles = options.formats.AnyFile() && options.formats.labels;
  RunSideBySide(static_cast<int>(sides.size()), options.threads, [&](int k) {
    const NoseRib& nose = noses[sides[k].nose];
    const BuiltNoseRib& rib = built[sides[k].nose];
    Made& own = made[k];
    const std::string name = NoseRibName(nose, sides[k].side);
    const std::string ribBase = base + "-" + name;
    if (!rib.endMm) {
      own.warning = ribBase +
                    ".svg: the nose rib's end lies off the rib or ahead of its leading-edge cut; "
                    "the nose rib is left out";
      return;
    }
    const PartSettings partSettings =
        NoseRibPartSettings(nose, rib, boardHeightCmm, options.formats.parts, options.formats.partSettings);
    const CutRib cut = MakeCutRib(rib.exact, partSettings, numberedFiles || options.panel.Any() ? name : "");
    PartsNote note{ribBase + ".svg", cut.parts->warnings, std::nullopt};
    if (options.formats.partSettings.holes) note.weightSaved = WeightSavedText(*cut.parts);
    own.note = std::move(note);
    own.unlabelled = numberedFiles && !cut.hasName;
    const Drawing& drawing = numberedFiles ? cut.named : cut.drawing;
    // A nose rib has no pixel drawing: its .svg is the true-scale one, which .mm.svg repeats.
    const std::string svg = TrueScaleSvgDocument(drawing, options.formats.strokeCmm);
    own.files.push_back({ribBase + ".svg", svg});
    if (options.formats.dxf) own.files.push_back({ribBase + ".dxf", DxfDocument(drawing)});
    if (options.formats.svgMm) own.files.push_back({ribBase + ".mm.svg", svg});
    if (options.panel.Any()) own.pieces = SheetPieces(cut, name);
  });
  for (std::size_t k = 0; k < sides.size(); ++k) {
    Made& own = made[k];
    const std::string ribBase = base + "-" + NoseRibName(noses[sides[k].nose], sides[k].side);
    std::move(own.files.begin(), own.files.end(), std::back_inserter(out.files));
    if (own.warning) out.warnings.push_back(std::move(*own.warning));
    if (own.note) out.partsNotes.push_back(std::move(*own.note));
    if (own.unlabelled) out.unlabelled.push_back(ribBase);
    bool anyLines = false;
    for (SheetPiece& piece : own.pieces) {
      anyLines = anyLines || !piece.drawing.paths.empty();
      sheets.parts.push_back(std::move(piece.drawing));
      sheets.names.push_back(ribBase + ".svg");
    }
    if (anyLines) ++sheets.ribs;
  }
}

}  // namespace ribnest
