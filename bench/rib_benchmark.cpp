// How long one rib (at chord 200 and 2000) and the ribs of a 15-rib panel take to construct, with
// every option on, beside what drawing the rib's pixel lines alone into a plain bit array takes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>
#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include "app/form_rib.h"
#include "construction/cut_rib.h"
#include "drawing/parts.h"
#include "full_rib.h"

namespace ribnest::bench {
namespace {

// The least the raster work of a rib can cost: a plain bit array of fixed size, column by column as
// the picture keeps it, and a plain digital line with the picture's pixel rule (each end rounded to
// the nearest pixel, halves to even; both ends included; one pixel per step of the major axis, the
// minor coordinate rounded with ties to the larger one), a vertical line a run of bits in each word
// of its column. No clipping, no reads, no list.
class PlainRaster {
 public:
  PlainRaster(int width, int height)
      : columnWords_((height + 63) / 64), words_(std::size_t(width) * columnWords_) {}

  void Clear() { std::fill(words_.begin(), words_.end(), 0); }

  void DrawLine(float x1, float y1, float x2, float y2) {
    int ax = Pixel(x1), ay = Pixel(y1), bx = Pixel(x2), by = Pixel(y2);
    if (ax == bx) {
      int top = std::min(ay, by), bottom = std::max(ay, by);
      std::uint64_t* c = &words_[std::size_t(ax) * columnWords_];
      for (int w = top >> 6; w <= bottom >> 6; ++w) {
        std::uint64_t bits = ~std::uint64_t{0};
        if (w == top >> 6) bits &= ~std::uint64_t{0} << (top & 63);
        if (w == bottom >> 6) bits &= ~std::uint64_t{0} >> (63 - (bottom & 63));
        c[w] |= bits;
      }
      return;
    }
    if (std::abs(bx - ax) >= std::abs(by - ay)) {
      if (ax > bx) std::swap(ax, bx), std::swap(ay, by);
      Walk<true>(ax, bx, ay, by - ay);
    } else {
      if (ay > by) std::swap(ax, bx), std::swap(ay, by);
      Walk<false>(ay, by, ax, bx - ax);
    }
  }

  bool IsSet(int x, int y) const {
    return (words_[std::size_t(x) * columnWords_ + (y >> 6)] >> (y & 63)) & 1;
  }

  static int Pixel(float v) {
#if defined(__SSE__)
    return _mm_cvtss_si32(_mm_set_ss(v));  // the current rounding mode: nearest, halves to even
#else
    return static_cast<int>(std::rint(v));
#endif
  }

 private:
  // Bresenham's stepping: minor(m) = minor0 + floor((2 (m - first) dMinor + dMajor) / (2 dMajor)),
  // as quotient and remainder.
  template <bool XMajor>
  void Walk(int first, int last, int minor, int dMinor) {
    const int denominator = 2 * (last - first), step = 2 * dMinor;
    int remainder = last - first;
    const int up = dMinor >= 0 ? 1 : -1;
    for (int m = first; m <= last; ++m) {
      const int x = XMajor ? m : minor, y = XMajor ? minor : m;
      words_[std::size_t(x) * columnWords_ + (y >> 6)] |= std::uint64_t{1} << (y & 63);
      remainder += step;
      if (up > 0 ? remainder >= denominator : remainder < 0) {
        remainder -= up * denominator;
        minor += up;
      }
    }
  }

  int columnWords_;
  std::vector<std::uint64_t> words_;
};

// The pixel lines of BM_DrawRib drawn alone, from the end points the drawing noted (the segment
// registers' values, in pixels): DrawRib's goal is to cost at most twice as much.
void BM_DrawRibLinesAlone(benchmark::State& state) {
  FullRib rib;
  rib.program.DrawRib();
  const std::vector<Program::SegmentPx> lines = rib.program.SegmentsPx;
  int width = 1, height = 1;
  for (const Program::SegmentPx& line : lines)
    for (const float x : {line.x1, line.x2})
      for (const float y : {line.y1, line.y2}) {
        if (PlainRaster::Pixel(x) < 0 || PlainRaster::Pixel(y) < 0) {
          state.SkipWithError("a line reaches past the top or the left edge");
          return;
        }
        width = std::max(width, PlainRaster::Pixel(x) + 1);
        height = std::max(height, PlainRaster::Pixel(y) + 1);
      }
  PlainRaster raster(width, height);
  for (auto _ : state) {
    raster.Clear();
    for (const Program::SegmentPx& line : lines) raster.DrawLine(line.x1, line.y1, line.x2, line.y2);
    benchmark::ClobberMemory();
  }
  // The same pixels as the picture's.
  long long pixels = 0;
  const PictureImage::Extent extent = rib.program.Picture.SetExtent();
  if (extent.width > width || extent.height > height) {
    state.SkipWithError("the picture has pixels beyond the plain raster");
    return;
  }
  for (int x = 0; x < width; ++x)
    for (int y = 0; y < height; ++y) {
      const bool set = raster.IsSet(x, y);
      pixels += set;
      if (set != rib.program.Picture.IsPixelSet(x, y)) {
        state.SkipWithError("the plain raster differs from the picture");
        return;
      }
    }
  state.counters["lines"] = static_cast<double>(lines.size());
  state.counters["pixels"] = static_cast<double>(pixels);
}
BENCHMARK(BM_DrawRibLinesAlone);

void BM_DrawRib(benchmark::State& state) {
  FullRib rib;
  for (auto _ : state) {
    rib.program.DrawRib();
    benchmark::DoNotOptimize(rib.program.SegCount);
  }
}
BENCHMARK(BM_DrawRib);

// The same rib ten times longer: far outside the window's part of the picture, its lines ten times
// as long and the area it spans a hundred times as large.
void BM_DrawRib2000(benchmark::State& state) {
  FullRib rib;
  rib.program.ChordText = "2000";
  rib.program.ScaleCoordinates();
  for (auto _ : state) {
    rib.program.DrawRib();
    benchmark::DoNotOptimize(rib.program.SegCount);
  }
}
BENCHMARK(BM_DrawRib2000);

// The rib's parts with every option: holes, inset planking and a kerf, from its exact construction.
PartSettings EveryPartOption() {
  PartSettings settings;
  settings.insetPlanking = true;
  settings.holes = true;
  settings.kerfCmm = 15;
  return settings;
}

void BM_MakeParts(benchmark::State& state) {
  FullRib rib;
  const RibLines lines =
      BuildExactRib(FormOutline(rib.program), FormRibSettings(rib.program, rib.form)).lines;
  const PartSettings settings = EveryPartOption();
  for (auto _ : state) {
    const RibParts parts = MakeParts(lines, settings);
    benchmark::DoNotOptimize(parts.parts.data());
  }
}
BENCHMARK(BM_MakeParts)->Unit(benchmark::kMicrosecond);

// The whole of a rib's cut files but their writing: the exact construction with every option, then
// its parts with every option.
void BM_ExactRibWithParts(benchmark::State& state) {
  FullRib rib;
  const std::vector<PointMm> outline = FormOutline(rib.program);
  const ExactRibSettings settings = FormRibSettings(rib.program, rib.form);
  const PartSettings parts = EveryPartOption();
  for (auto _ : state) {
    const CutRib cut = MakeCutRib(outline, settings, parts, "");
    benchmark::DoNotOptimize(cut.parts->parts.data());
  }
}
BENCHMARK(BM_ExactRibWithParts)->Unit(benchmark::kMicrosecond);

// Scaling and drawing each rib of a 15-rib panel from 200 down to 101, as the export does, without
// the file writes.
void BM_PanelOf15Ribs(benchmark::State& state) {
  FullRib rib;
  for (auto _ : state) {
    for (int k = 0; k <= 15; ++k) {
      rib.program.ChordText = PanelChordText(k);
      rib.program.ScaleCoordinates();
      rib.program.DrawRib();
    }
    benchmark::DoNotOptimize(rib.program.SegCount);
  }
}
BENCHMARK(BM_PanelOf15Ribs)->Unit(benchmark::kMicrosecond);

// The drawing alone of the same 16 ribs: each rib's scaled points are made once beforehand and
// swapped in before it is drawn.
void BM_DrawPanelOf15Ribs(benchmark::State& state) {
  FullRib rib;
  Program& program = rib.program;
  struct Scaled {
    std::string chordText;
    std::vector<float> ribX, ribY;
  };
  std::array<Scaled, 16> ribs;
  for (int k = 0; k <= 15; ++k) {
    program.ChordText = PanelChordText(k);
    program.ScaleCoordinates();
    ribs[k] = {program.ChordText, program.RibX, program.RibY};
  }
  for (auto _ : state) {
    for (Scaled& scaled : ribs) {
      program.ChordText.swap(scaled.chordText);
      program.RibX.swap(scaled.ribX);
      program.RibY.swap(scaled.ribY);
      program.DrawRib();
      program.ChordText.swap(scaled.chordText);
      program.RibX.swap(scaled.ribX);
      program.RibY.swap(scaled.ribY);
    }
    benchmark::DoNotOptimize(program.SegCount);
  }
}
BENCHMARK(BM_DrawPanelOf15Ribs)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ribnest::bench
