// How long the program's number formatting takes, beside the C library's "%.2f" of the same values.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string_view>
#include <vector>

#include "base/number_format.h"
#include "full_rib.h"

namespace ribnest::bench {
namespace {

struct Formatted {
  std::string_view pattern;
  float value;
};

// What a 15-rib panel formats: the chord lists' items, each rib's two coordinate lists (point
// number, then value) and the four coordinates of each of its segments.
const std::vector<Formatted>& PanelNumbers() {
  static const std::vector<Formatted> numbers = [] {
    std::vector<Formatted> out;
    for (int chord = 101; chord <= 200; ++chord) out.push_back({"###", static_cast<float>(chord)});
    FullRib rib;
    Program& program = rib.program;
    for (int k = 0; k <= 15; ++k) {
      program.ChordText = PanelChordText(k);
      program.ScaleCoordinates();
      program.DrawRib();
      for (int i = 1; i <= program.PointCount; ++i) {
        out.push_back({"### ", static_cast<float>(i)});
        out.push_back({"####.##", program.RibX[i]});
        out.push_back({"### ", static_cast<float>(i)});
        out.push_back({"####.##", program.RibY[i]});
      }
      for (int i = 1; i <= program.SegCount; ++i)
        for (float value : {program.SegX1[i], program.SegX2[i], program.SegY1[i], program.SegY2[i]})
          out.push_back({"####.##", value});
    }
    return out;
  }();
  return numbers;
}

void BM_FormatNumber(benchmark::State& state) {
  const std::vector<Formatted>& numbers = PanelNumbers();
  for (auto _ : state) {
    for (const Formatted& number : numbers) {
      const std::string text = FormatNumber(number.pattern, number.value);
      benchmark::DoNotOptimize(text.data());
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(numbers.size()));
}
BENCHMARK(BM_FormatNumber)->Unit(benchmark::kMicrosecond);

// The yardstick: the same values, each by the C library with two decimals.
void BM_SnprintfTwoDecimals(benchmark::State& state) {
  const std::vector<Formatted>& numbers = PanelNumbers();
  char buffer[64];
  for (auto _ : state) {
    for (const Formatted& number : numbers) {
      const int length = std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(number.value));
      benchmark::DoNotOptimize(length);
      benchmark::DoNotOptimize(buffer);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(numbers.size()));
}
BENCHMARK(BM_SnprintfTwoDecimals)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ribnest::bench
