// The panels' faces taken from the ribs at their ends, and each core's program named after it.
#include "wing/foam_cores.h"

#include <algorithm>
#include <cmath>

#include "export/drawing_files.h"
#include "export/panel_outputs.h"
#include "foam/foam_template.h"
#include "foam/gcode.h"
#include "wing/section.h"
#include "wing/stations.h"

namespace ribnest {
namespace {

FoamFace FaceOf(const WingRib& rib, double leadingEdgeMm, double washout) {
  FoamFace face;
  const std::optional<std::vector<SectionPoint>> points = SectionPoints(rib.section);
  // A section that gives no points leaves the face's section empty; its chord, place and washout
  // are still filled in.
  if (points) {
    for (const SectionPoint& p : *points) face.section.push_back({p.x, p.y});
    face.nose = NoseIndex(*points);
  }
  face.chordMm = double(rib.chordCmm) / 100;
  face.leadingEdgeMm = leadingEdgeMm;
  face.washout = washout;
  return face;
}

std::string DegreesText(double degrees) { return DecimalText(degrees, 3); }

}  // namespace

// Works on a copy of the project, since the rib layout is overwritten to get at the end sections
// alone.
std::vector<PanelFaces> PanelFacesOf(const WingProject& project) {
  // One rib space a panel: the ribs are then exactly the panels' ends, with no blending between.
  WingProject ends = project;
  for (WingPanel& panel : ends.panels) {
    panel.ribs = 1;
    panel.stationsCmm.clear();
  }
  const std::vector<WingRib> ribs = WingRibs(ends);
  std::vector<PanelFaces> faces;
  for (std::size_t p = 0; p < project.panels.size(); ++p) {
    const WingPanel& panel = project.panels[p];
    // Neighbouring panels share a rib: of two panels' three ribs, the second panel takes ribs 1
    // and 2. Each core has its own frame, with its root at 0 and untwisted, so sweep and washout
    // are the panel's own and not summed from the wing's root as in PanelEnds.
    faces.push_back({FaceOf(ribs[p], 0, 0), FaceOf(ribs[p + 1], double(panel.sweepCmm) / 100, panel.washout),
                     double(panel.spanCmm) / 100});
  }
  return faces;
}

// Stops at the first panel that is refused. That core stays last in the list, so a caller must
// look at refusal before using the cores.
FoamCores MakeFoamCores(const WingProject& project, const FoamSettings& settings) {
  FoamCores out;
  const std::vector<PanelFaces> faces = PanelFacesOf(project);
  for (std::size_t p = 0; p < faces.size(); ++p) {
    out.cores.push_back(MakeFoamCore(faces[p].root, faces[p].tip, faces[p].spanMm, settings));
    if (!out.cores.back().refusal.empty()) {
      out.refusal = "panel " + std::to_string(p + 1) + ": " + out.cores.back().refusal;
      return out;
    }
  }
  return out;
}

// The cores must come from MakeFoamCores with this same project and these settings: they are
// matched to panels by index, and the header's numbers are taken from the project and settings
// again.
std::vector<FileBytes> FoamGcodeFiles(const WingProject& project, const FoamSettings& settings,
                                      const FoamCores& cores, const std::string& base) {
  std::vector<FileBytes> files;
  const std::vector<PanelFaces> faces = PanelFacesOf(project);
  const std::string panels = std::to_string(project.panels.size());
  for (std::size_t p = 0; p < cores.cores.size(); ++p) {
    const FoamCore& core = cores.cores[p];
    const WingPanel& panel = project.panels[p];
    const double rootAt = double(settings.rootAtCmm) / 100;
    // The header places the tip face at root_at plus the span. For a mirrored wing the two pairs
    // of axis letters are swapped, so "XYUV" is given as axes = "UVXY" for the other half.
    std::vector<std::string> header{
        "Ribnest foam core " + std::to_string(p + 1) + " of " + panels +
            (project.name.empty() ? std::string() : ": " + project.name),
        "root face: chord " + MillimetreText(std::llround(faces[p].root.chordMm * 100)) + " mm, " +
            DecimalText(rootAt, 2) + " mm from the left tower, kerf " + DecimalText(core.root.kerfMm, 3) +
            " mm",
        "tip face: chord " + MillimetreText(panel.tipChordCmm) + " mm, sweep " +
            MillimetreText(panel.sweepCmm) + " mm, washout " + DegreesText(panel.washout) + " degrees, " +
            DecimalText(rootAt + faces[p].spanMm, 2) + " mm from the left tower, kerf " +
            DecimalText(core.tip.kerfMm, 3) + " mm"};
    // The other half is this core's mirror image: the same moves with the towers exchanged.
    if (project.mirror)
      header.push_back("both halves: for the other, turn the block end for end, its root face " +
                       DecimalText(rootAt, 2) +
                       " mm from the right tower, and run these moves with the towers exchanged, " +
                       settings.axes.substr(2, 2) + " for " + settings.axes.substr(0, 2) + " and " +
                       settings.axes.substr(0, 2) + " for " + settings.axes.substr(2, 2) + ": axes = \"" +
                       settings.axes.substr(2, 2) + settings.axes.substr(0, 2) + "\"");
    files.push_back({base + "-core-" + std::to_string(p + 1) + ".gcode", FoamGcode(core, settings, header)});
  }
  return files;
}

// All or nothing: when something is refused, no files are returned, not even programs already
// made. The refusal is only written on failure and never cleared, so the caller should pass it in
// empty.
std::vector<FileBytes> FoamFiles(const WingProject& project, const std::string& base, bool gcode,
                                 const std::optional<Paper>& templates, int strokeCmm, Language language,
                                 std::string& refusal) {
  if (!gcode && !templates) return {};
  if (gcode && !project.foam) {
    refusal =
        "the project has no [foam] table for the cores' programs; give one with the cutter's towers "
        "and the root face's place, root_at, at least";
    return {};
  }
  // The defaults are reached only when templates alone are asked for, as programs without a [foam]
  // table were turned away above.
  const FoamSettings settings = project.foam.value_or(FoamSettings{});
  std::vector<FileBytes> files;
  if (gcode) {
    const FoamCores cores = MakeFoamCores(project, settings);
    if (!cores.refusal.empty()) {
      refusal = cores.refusal;
      return {};
    }
    files = FoamGcodeFiles(project, settings, cores, base);
  }
  if (!templates) return files;
  // By hand the bow's ends are the faces themselves: towers as far apart as the span, with room
  // enough, leave only the faces' kerfs and paths to make.
  std::vector<Drawing> drawings;
  const std::vector<PanelFaces> faces = PanelFacesOf(project);
  for (std::size_t p = 0; p < faces.size(); ++p) {
    FoamSettings byHand = settings;
    // The root face then lies at the left tower and the tip face at the right one, whatever place
    // and tower distance the project's own cutter has.
    byHand.rootAtCmm = 0;
    byHand.towersCmm = project.panels[p].spanCmm;
    // About 11000 km, so that the travel of the machine does not limit a template cut by hand.
    byHand.travelXCmm = byHand.travelYCmm = std::int64_t{1} << 40;
    const FoamCore core = MakeFoamCore(faces[p].root, faces[p].tip, faces[p].spanMm, byHand);
    // The test is on the contours, not on the refusal: a core that is refused but has both
    // contours still gives its templates.
    if (core.root.upper.empty() || core.tip.upper.empty()) {
      refusal = "panel " + std::to_string(p + 1) + ": " + core.refusal;
      return {};
    }
    const std::string name = base + "-core-" + std::to_string(p + 1);
    // The drawings are gathered root before tip, panel by panel, and the PDF below gets them in
    // that order. The pointers reach into core, which lives for this pass of the loop only.
    for (const auto& [face, cut] : {std::pair{"root", &core.root}, std::pair{"tip", &core.tip}}) {
      drawings.push_back(FaceTemplateDrawing(*cut));
      files.push_back({name + "-" + face + ".svg", TrueScaleSvgDocument(drawings.back(), strokeCmm)});
    }
  }
  // The title takes the file name without its folder: "out/wing" gives "wing foam templates".
  const std::size_t slash = base.find_last_of('/');
  const std::string title = base.substr(slash == std::string::npos ? 0 : slash + 1) + " foam templates";
  files.push_back(
      {base + "-cores.pdf", TiledPdf(StackedDrawings(drawings, 1000), *templates, title, language)});
  return files;
}

// A panel beyond the last gives an empty picture with no refusal.
CorePicture CorePictureOf(const WingProject& project, std::size_t panel) {
  CorePicture picture;
  const std::vector<PanelFaces> faces = PanelFacesOf(project);
  if (panel >= faces.size()) return picture;
  FoamSettings settings = project.foam.value_or(FoamSettings{});
  FoamCore core = MakeFoamCore(faces[panel].root, faces[panel].tip, faces[panel].spanMm, settings);
  // The refusal of this first try is kept even when the faces alone are drawn below, so a picture
  // can carry both a drawing and a refusal. Without a [foam] table the try runs on the default
  // settings, and towers stays false whatever comes of it.
  picture.refusal = core.refusal;
  picture.towers = project.foam && core.refusal.empty();
  if (!picture.towers) {
    // The faces alone, as the templates have them: the towers at the faces, with room enough.
    settings.rootAtCmm = 0;
    settings.towersCmm = project.panels[panel].spanCmm;
    settings.travelXCmm = settings.travelYCmm = std::int64_t{1} << 40;
    core = MakeFoamCore(faces[panel].root, faces[panel].tip, faces[panel].spanMm, settings);
    // With no path for the root face either, the drawing stays empty and the first refusal stands.
    if (core.rootPath.empty()) return picture;
  }
  // Taken only now because core may have been replaced above. The paths share one layer, so only
  // their order tells them apart: root, tip, then left and right where the towers are shown.
  std::vector<const std::vector<FoamPoint>*> lines{&core.rootPath, &core.tipPath};
  if (picture.towers) lines.insert(lines.end(), {&core.left, &core.right});
  for (const std::vector<FoamPoint>* line : lines) {
    // The lines are left open. Negating y turns the foam's upward axis into the drawing's downward
    // one: a point 12.34 mm up lands at -1234.
    Path path{Layer::Outline, {}, false};
    for (const FoamPoint& p : *line)
      path.points.push_back({std::llround(p.x * 100), std::llround(-p.y * 100)});
    picture.drawing.paths.push_back(std::move(path));
  }
  // Starting from zero keeps the point (0, 0) inside the box, even when every line lies to one
  // side of it.
  std::int64_t minX = 0, minY = 0, maxX = 0, maxY = 0;
  for (const Path& path : picture.drawing.paths)
    for (const PointCmm& p : path.points)
      minX = std::min(minX, p.x), minY = std::min(minY, p.y), maxX = std::max(maxX, p.x),
      maxY = std::max(maxY, p.y);
  // The points are not moved to start at (0, 0) as DihedralGauge does; the box's corner is
  // recorded instead. For the same reason the flip line is maxY, the box's lower edge, and not its
  // height.
  picture.drawing.originXCmm = minX;
  picture.drawing.originYCmm = minY;
  picture.drawing.widthCmm = maxX - minX;
  picture.drawing.heightCmm = maxY - minY;
  picture.drawing.flipYCmm = maxY;
  return picture;
}

}  // namespace ribnest
