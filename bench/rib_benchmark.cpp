// How long one rib (at chord 200 and 2000) and the ribs of a 15-rib panel take to construct, with
// every option on, beside what clearing the picture alone takes.
#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "drawing/parts.h"
#include "full_rib.h"

namespace ribnest::bench {
namespace {

// What every drawing starts with, and the least a rib can cost.
void BM_PictureClear(benchmark::State& state) {
  FullRib rib;
  for (auto _ : state) {
    rib.program.Picture.Clear();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PictureClear);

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

// The rib's parts with every option: holes, inset planking and a kerf.
void BM_MakeParts(benchmark::State& state) {
  FullRib rib;
  const RibLines lines = RibLinesOf(*rib.program.SegmentsCmm(), true, true);
  PartSettings settings;
  settings.insetPlanking = true;
  settings.holes = true;
  settings.kerfCmm = 15;
  for (auto _ : state) {
    const RibParts parts = MakeParts(lines, settings);
    benchmark::DoNotOptimize(parts.parts.data());
  }
}
BENCHMARK(BM_MakeParts)->Unit(benchmark::kMicrosecond);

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
