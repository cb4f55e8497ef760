// A wing's foam cores: every panel one core, its root face the panel's root section and its tip
// face the panel's tip section, cut by the project's [foam] cutter.
#pragma once

#include <string>
#include <vector>

#include "base/file_replace.h"
#include "base/language.h"
#include "drawing/drawing.h"
#include "foam/foam_core.h"
#include "wing/project.h"

namespace ribnest {

// The two faces of a panel's core as its ribs have them (WingRibs: the sections on their chord
// lines, the chords), the tip set back by the panel's sweep and turned by its washout against the
// root face, whose chord line is the core's.
struct PanelFaces {
  FoamFace root, tip;
  double spanMm = 0;
};
std::vector<PanelFaces> PanelFacesOf(const WingProject& project);

struct FoamCores {
  std::vector<FoamCore> cores;  // one a panel, root to tip
  std::string refusal;          // "panel 2: the right tower would ...", or "" when every core can be cut
};

// Every panel's core on the cutter (MakeFoamCore); the first that cannot be cut is refused.
FoamCores MakeFoamCores(const WingProject& project, const FoamSettings& settings);

// The program of each core, BASE-core-1.gcode, BASE-core-2.gcode, ...
std::vector<FileBytes> FoamGcodeFiles(const WingProject& project, const FoamSettings& settings,
                                      const FoamCores& cores, const std::string& base);

// The foam files an export asks for: each core's program (gcode) and, with a paper for templates,
// each core's two templates to cut it by hand (BASE-core-N-root.svg and -tip.svg at true size, their
// lines strokeCmm wide, and all of them in BASE-cores.pdf tiled at 1:1, its instructions in the
// language); or none with the refusal told. A project without a [foam] table is refused the
// programs; its templates take the table's defaults, and no cutter limits them.
std::vector<FileBytes> FoamFiles(const WingProject& project, const std::string& base, bool gcode,
                                 const std::optional<Paper>& templates, int strokeCmm, Language language,
                                 std::string& refusal);

// A panel's core as the designer shows it, in hundredths with y down, x towards the leading edge:
// paths[0] and [1] the wire's path at the root and at the tip face, [2] and [3] at the left and
// the right tower (only with the project's [foam] cutter; without one the faces take the table's
// defaults and stand alone). refusal: why the cutter cannot cut the core, which is then drawn by
// its faces alone too.
struct CorePicture {
  Drawing drawing;
  bool towers = false;
  std::string refusal;
};
CorePicture CorePictureOf(const WingProject& project, std::size_t panel);

}  // namespace ribnest
