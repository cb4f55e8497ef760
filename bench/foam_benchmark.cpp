// The performance goal of a wing's foam cores: a mirrored wing of four panels, blended sections,
// sweep and washout, each core placed, offset by its kerf, resampled, carried to the towers and
// written as its program in memory.
#include <benchmark/benchmark.h>

#include "wing/foam_cores.h"
#include "wing/project.h"

namespace ribnest {
namespace {

constexpr const char* kWing = R"(name = "Bench cores"
airfoil = "naca 2412"
root_chord = 260
mirror = true
[[panel]]
span = 400
ribs = 10
tip_chord = 240
[[panel]]
span = 450
ribs = 10
tip_chord = 200
sweep = 20
washout = 1
airfoil = "naca 2410"
[[panel]]
span = 450
ribs = 10
tip_chord = 160
sweep = 30
washout = 1
[[panel]]
span = 400
ribs = 10
tip_chord = 110
sweep = 35
washout = 1.5
airfoil = "naca 0009"
[foam]
towers = 1000
root_at = 150
feed_mode = "inverse-time"
)";

void BM_FoamCoresOf4Panels(benchmark::State& state) {
  const ReadFileBytes none = [](const std::string&, std::string& reason) -> std::optional<std::string> {
    reason = "no files";
    return std::nullopt;
  };
  const WingProject project = ReadProjectToml(kWing, "bench.toml", none);
  for (auto _ : state) {
    std::string refusal;
    const std::vector<FileBytes> files =
        FoamFiles(project, "/tmp/wing", true, std::nullopt, 10, Language::English, refusal);
    if (files.size() != 4 || !refusal.empty()) state.SkipWithError(("not the 4 cores: " + refusal).c_str());
    benchmark::DoNotOptimize(files.data());
  }
}
BENCHMARK(BM_FoamCoresOf4Panels)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace ribnest
