// The performance goal of a whole wing: two panels, both halves, 60 ribs with every spar and
// planking, each drawn, made into its parts, named and written as its files in memory, all of them nested on
// sheets, the printed template and the plan.
#include <benchmark/benchmark.h>

#include <optional>

#include "wing/project.h"
#include "wing/wing_files.h"

namespace ribnest {
namespace {

constexpr const char* kWing = R"(name = "Bench 60"
airfoil = "built-in"
root_chord = 200
mirror = true
[rib]
spar1 = "5x5"
spar2 = "5x5"
spar3 = "5x5"
spar4 = "5x5"
aileron_planking = 2
front_upper = true
rear = true
front_lower = true
[[panel]]
span = 420
ribs = 14
tip_chord = 180
[[panel]]
span = 450
ribs = 15
tip_chord = 110
sweep = 30
washout = 2
airfoil = "naca 2409"
)";

void BM_WingOf60Ribs(benchmark::State& state) {
  const ReadFileBytes none = [](const std::string&, std::string& reason) -> std::optional<std::string> {
    reason = "no files";
    return std::nullopt;
  };
  const WingProject project = ReadProjectToml(kWing, "bench.toml", none);
  WingFileOptions options;
  options.formats.dxf = options.formats.svgMm = options.formats.labels = true;
  options.formats.parts = true;
  options.panel.sheet = SheetSize{100000, 10000};
  options.panel.printPaper = Paper::A4;
  options.plan = Paper::A4;
  std::optional<SheetSummary> sheets;
  for (auto _ : state) {
    const WingFiles files = MakeWingFiles(project, "/tmp/wing", options);
    // The 60 ribs, each in two pieces at least: the rib itself and its aileron part.
    if (!files.sheets || files.sheets->ribs != 60 || files.sheets->parts < 120)
      state.SkipWithError("not the 60 ribs' parts on sheets");
    sheets = files.sheets;
    benchmark::DoNotOptimize(files.files.data());
  }
  if (sheets) {
    state.counters["sheets"] = sheets->sheets;
    state.counters["covered_pct"] = 100.0 * static_cast<double>(sheets->ribAreaCmm2) /
                                    (static_cast<double>(sheets->sheet.lengthCmm) *
                                     static_cast<double>(sheets->sheet.widthCmm) * sheets->sheets);
  }
}
BENCHMARK(BM_WingOf60Ribs)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// The same wing's ribs as parts ready to cut with every option and jig tabs, in their DXF files alone:
// the exact construction and the parts of its 60 ribs.
void BM_WingPartsOf60Ribs(benchmark::State& state) {
  const ReadFileBytes none = [](const std::string&, std::string& reason) -> std::optional<std::string> {
    reason = "no files";
    return std::nullopt;
  };
  WingProject project = ReadProjectToml(kWing, "bench.toml", none);
  WingRibSettings rib = project.rib;
  rib.tabs = true;
  SetProjectRibSettings(project, rib);
  WingFileOptions options;
  options.formats.dxf = true;
  options.formats.parts = true;
  options.formats.partSettings.insetPlanking = options.formats.partSettings.holes = true;
  options.formats.partSettings.kerfCmm = 15;
  for (auto _ : state) {
    const WingFiles files = MakeWingFiles(project, "/tmp/wing", options);
    if (files.partsNotes.size() < 60) state.SkipWithError("not the 60 ribs' parts");
    benchmark::DoNotOptimize(files.files.data());
  }
}
BENCHMARK(BM_WingPartsOf60Ribs)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
}  // namespace ribnest
