// The aileron cut line and the planking lines: each planking line follows the drawn skin at the
// planking's thickness, one point every 20 pixel columns, found by scanning the picture; the sheets
// between the columns their settings place them at.
#include <cmath>
#include <optional>

#include "base/number_format.h"
#include "rib/pixel_construction.h"

namespace ribnest {
namespace {

constexpr int kPlankingStep = 20;

// Below this magnitude a single holds s + 20 exactly for every sampled s on the way to the picture
// (its spacing there is at most 4), so columns left of the picture can be passed over in one step
// without changing the ones sampled.
constexpr float kExactStepLimit = 67108864.0f;  // 2^26

float NextSample(float s) { return Single(static_cast<Real>(s) + kPlankingStep); }

// Walks s, s + 20, s + 40, ... in single precision, as the sampling loop does, from far left of the
// picture to the first s above -2^26; nothing can be sampled on the way. There a single's spacing
// is 8 or more, so a step moves s by 16, 24 or 32 rather than 20; but within one power of two the
// step repeats once it has repeated twice, so the walk jumps all such steps but the last ones.
// Nothing when a step no longer moves s: the line ends there.
std::optional<float> WalkFromFarLeft(float s) {
  while (s <= -kExactStepLimit) {
    float next = NextSample(s);
    if (next == s) return std::nullopt;  // deliberate exact comparison
    const Real step = static_cast<Real>(next) - s;
    if (static_cast<Real>(NextSample(next)) - next == step) {
      // -2^e bounds next's power of two from above; stop two steps before it.
      const Real edge = -std::ldexp(1.0L, std::ilogb(next));
      const Real steps = std::floor((edge - next) / step) - 1;
      if (steps > 0) next = Single(next + steps * step);
    }
    s = next;
  }
  return s;
}

}  // namespace

std::int16_t PixelConstruction::AileronColumn() const {
  return RoundToInt16(static_cast<Real>(rib_.chordPx) - static_cast<Real>(rib_.aileronCutMm) * PxPerMm);
}

void PixelConstruction::DrawAileronCutLine() {
  CurrentKind = Layer::Cut;
  DrawCutLine(AileronColumn());
}

void PixelConstruction::DrawAileronPlanking() {
  const std::string& item = in_.aileronPlanking;
  if (item.empty()) return;
  const float offset = Single(static_cast<Real>(TextToNumber(item)) * PxPerMm);
  CurrentKind = Layer::Planking;

  // The sampled column is a real value that starts at the aileron cut unrounded; previous x = 0
  // stands for no point yet.
  float previousX = 0, previousY = 0;
  float s = Single(static_cast<Real>(rib_.chordPx) - static_cast<Real>(rib_.aileronCutMm) * PxPerMm);
  do {
    if (RoundArg(s) < 0) {
      // Nothing left of the picture can be set: go straight to the first step whose column is 0 or
      // more, that is the first s above -0.5.
      const std::optional<float> near = WalkFromFarLeft(s);
      if (!near) break;
      const Real steps = std::floor((-0.5L - *near) / kPlankingStep) + 1;
      s = Single(*near + steps * kPlankingStep);
      continue;
    }
    const int r = FirstSetRowDownward(RoundArg(s));
    if (r != 0) {
      const float y = Single(static_cast<Real>(r) + offset);
      if (previousX != 0) {
        LineX1 = previousX, LineY1 = previousY, LineX2 = s, LineY2 = y;
        DrawSegment();
      }
      previousX = s;
      previousY = y;
    }
    const float next = Single(static_cast<Real>(s) + kPlankingStep);
    if (next == s) break;  // deliberate exact comparison: a step too small to move s ends the line
    s = next;
  } while (s <= rib_.chordPx);
}

void PixelConstruction::DrawPlankingLine(int from, int to, bool fromBelow, float offset, bool rearClosing) {
  // LineX1 = 0 stands for no point yet, so a point found in column 0 does not start the line.
  CurrentKind = Layer::Planking;
  LineX1 = 0;
  int s = from;
  do {
    const int r = fromBelow ? FirstSetRowUpward(s) : FirstSetRowDownward(s);
    if (r != 0) {
      if (LineX1 == 0) {
        LineX1 = static_cast<float>(s);
        LineY1 = Single(static_cast<Real>(r) + offset);
      } else {
        LineX2 = static_cast<float>(s);
        LineY2 = Single(static_cast<Real>(r) + offset);
        DrawSegment();
        LineX1 = LineX2;
        LineY1 = LineY2;
      }
    }
    s += kPlankingStep;
  } while (s <= to);

  // A line that found no point draws no closing piece.
  if (LineX1 == 0) return;
  LineY2 = LineY1;
  if (rearClosing) {
    // One column before the aileron column, the sheet's thickness under the skin found there.
    LineX2 = static_cast<float>(to - 1);
    const int top = TopmostSetRow(to);
    if (top >= 0) LineY2 = Single(static_cast<Real>(top) + SheetPx);
  } else {
    LineX2 = static_cast<float>(to);
  }
  DrawSegment();
}

std::int16_t PixelConstruction::FrontSheetStart() const {
  return RoundToInt16(static_cast<Real>(rib_.leCutMm) * PxPerMm);
}

// Each column is rounded once from its exact value: at a third of the chord, chordPx / 3 and
// chordPx / 3 + 3 mm, as the sheets have always been placed.
std::int16_t PixelConstruction::FrontSheetEnd() const {
  return RoundToInt16(in_.sheeting.end.On(rib_.chordPx, PxPerMm));
}

std::int16_t PixelConstruction::RearSheetStart() const {
  return RoundToInt16(in_.sheeting.end.On(rib_.chordPx, PxPerMm) +
                      static_cast<Real>(kRearSheetGapCmm) * PxPerMm / 100);
}

void PixelConstruction::DrawFrontUpperPlanking() {
  DrawPlankingLine(FrontSheetStart(), FrontSheetEnd(), false, SheetPx, false);
}

void PixelConstruction::DrawRearPlanking() {
  DrawPlankingLine(RearSheetStart(), AileronColumn(), false, SheetPx, true);
}

void PixelConstruction::DrawFrontLowerPlanking() {
  DrawPlankingLine(FrontSheetStart(), FrontSheetEnd(), true, -SheetPx, false);
}

}  // namespace ribnest
