// Every file of a whole wing: each rib's own files, named by the rib, all the ribs nested on sheets
// together, the printed template of them and the plan, made in memory for a front end to write.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/file_replace.h"
#include "base/long_job.h"
#include "export/one_rib.h"
#include "export/output_formats.h"
#include "export/panel_outputs.h"
#include "export/stale_outputs.h"
#include "wing/project.h"
#include "wing/stations.h"

namespace ribnest {

struct WingFileOptions {
  OutputFormats formats;                   // BASE-NAME.dxf and BASE-NAME.mm.svg beside each BASE-NAME.svg
  PanelOutputs panel;                      // BASE-sheet-k.dxf and .svg, BASE-print.pdf
  bool datFiles = false;                   // BASE-NAME.dat: each rib's section as built
  std::optional<Paper> plan;               // BASE-plan.pdf, BASE-plan.svg, BASE-plan.dxf
  bool foamGcode = false;                  // BASE-core-N.gcode: each panel's foam core (FoamFiles)
  std::optional<Paper> foamTemplates;      // BASE-core-N-root.svg and -tip.svg, BASE-cores.pdf
  Language language = Language::Japanese;  // of the printed pages' texts
  // The threads the ribs and their nesting may use, 0 for one per core. The files are the same on
  // any number.
  int threads = 0;
};

// The files a project's [output] table asks for.
WingFileOptions WingFileOptionsOf(const WingOutputs& outputs);

// Written as any batch of files is: ReplaceFilesWith.
using WingFile = FileBytes;

struct WingFiles {
  std::vector<WingFile> files;          // in the order they are to be written
  std::vector<std::string> unlabelled;  // ribs (by file base) too thin for their name, when asked for
  std::vector<std::string> warnings;
  std::vector<PartsNote> partsNotes;  // with formats.parts: each rib's, by its SVG file's name
  std::optional<SheetSummary> sheets;
  bool cancelled = false;        // the nesting was stopped: no sheets and no template
  std::string refusal;           // when not empty, nothing is to be written: why
  bool refusedSettings = false;  // the refusal is of the project's settings (the [foam] cutter's)
  // The sheets and template asked for and made, by which an earlier run's files of this base that
  // this one does not write are found once its files are in place (StaleOutputPaths).
  WrittenOutputs outputs;
};

// One rib of a side: "" for a wing without mirror, 'L' or 'R'.
struct SideRib {
  const WingRib* rib;
  char side;
  std::string Name() const { return RibName(*rib, side); }
};

// Puts after a half's ribs (WingRibs) a mirrored wing's left ribs that the overrides naming them
// make differ from their right twins (leftSettings), each as a rib of its own with those settings,
// root to tip, so that every rib the files show is drawn once.
void AppendLeftRibsOfTheirOwn(std::vector<WingRib>& ribs);

// The ribs of the whole wing in the order of their files: the left half's root to tip, then the
// right half's; or the one half. ribs are a half's, and after them its left ribs of their own
// (AppendLeftRibsOfTheirOwn), which stand for the left half's where there are.
std::vector<SideRib> SideRibs(const WingProject& project, const std::vector<WingRib>& ribs);

// The settings a rib is drawn with (DrawOneRib): its section, its chord and its panel's settings.
OneRibSettings OneRibSettingsOf(const WingRib& rib);
// The same as the exact construction of its cut files takes them (BuildExactRib).
ExactRibSettings ExactRibSettingsOf(const WingRib& rib);

// The height of the half wing's one board under the 25 % points of its ribs with tabs, of every
// panel, the joint ribs too (BoardHeightCmm over all of them, each rib kept its own panel's
// board_clearance above it); 0 without tabs. Both halves of a mirrored wing stand on that height.
// drawn holds every rib of ribs with tabs, drawn; without it they are drawn here.
std::int64_t HalfWingBoardHeightCmm(const std::vector<WingRib>& ribs, const std::vector<OneRib>& drawn);
std::int64_t HalfWingBoardHeightCmm(const std::vector<WingRib>& ribs);

// A rib as the wing's files show it, drawn (DrawOneRib of it): its lines, or with jig tabs its
// parts with the tabs down to the half wing's board at boardHeightCmm (HalfWingBoardHeightCmm) and
// its name on a tab. warnings, when given, gets its parts' warnings (a hole left out, thin wood).
Drawing WingRibPicture(const WingRib& rib, char side, const OneRib& drawn, std::int64_t boardHeightCmm,
                       std::vector<PartWarning>* warnings = nullptr);

// The .dat file of a rib's section as it is built (WingRib::section, on its chord line from 0 to 1): a
// name line, then its points, one a line.
std::string RibDatFile(const std::string& projectName, const std::string& ribName,
                       const std::string& section);

WingFiles MakeWingFiles(const WingProject& project, const std::string& base, const WingFileOptions& options,
                        JobProgress* progress = nullptr);

}  // namespace ribnest
