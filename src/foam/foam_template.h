// The templates to cut a foam core by hand: each face's path, kerf included, drawn at true size
// with numbered marks at the same fractions of each surface on both faces, so that the two people
// at the ends of the bow can call them out.
#pragma once

#include <vector>

#include "drawing/drawing.h"
#include "foam/foam_core.h"

namespace ribnest {

inline constexpr std::int64_t kTemplateMarginCmm = 1000;  // 10 mm round the template
inline constexpr std::int64_t kMarkCmm = 400;             // a mark's tick, into the template
inline constexpr std::int64_t kMarkNumberCmm = 250;       // its number's height

// Where the marks stand: on the upper surface at each tenth of its length from the trailing edge
// (numbers 0 to 10, 10 at the nose), on the lower at each tenth from the nose (11 to 19 before the
// trailing edge's 0 again), with the direction into the template (the path's inside).
struct TemplateMark {
  int number = 0;
  FoamPoint at, inward;
};
std::vector<TemplateMark> TemplateMarks(const FaceCut& cut);

// A face's template, the leading edge on the left and the upper surface up: the path to cut the
// plate along (OUTLINE, closed), the section itself and its chord line (PLANKING, guides), each
// mark's tick and number (LABEL). Its box runs from (0, 0) with the margin round it.
Drawing FaceTemplateDrawing(const FaceCut& cut);

// Drawings one under the other, gapCmm apart, in one box from (0, 0), for a page of them.
Drawing StackedDrawings(const std::vector<Drawing>& drawings, std::int64_t gapCmm);

}  // namespace ribnest
