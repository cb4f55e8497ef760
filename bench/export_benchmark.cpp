// How long the export of a 15-rib panel takes, files on tmpfs, beside writing the same bytes to the
// same names by the same replacement of each file.
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "full_rib.h"

namespace ribnest::bench {
namespace {

// A folder of the benchmark's own in memory (tmpfs), so that the figures measure the program rather
// than a disk; the system's temporary folder where there is no /dev/shm.
struct BenchFolder {
  BenchFolder() {
    const std::filesystem::path shm = "/dev/shm";
    const std::filesystem::path base =
        std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
    path = base / ("ribnest-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
  }
  ~BenchFolder() { std::filesystem::remove_all(path); }
  std::filesystem::path path;
};

// The full rib at root 200 with a tip of 101 and 15 ribs, the save dialog answering "wing" in the
// folder; each export writes wing.svg and wing-1.svg to wing-15.svg.
struct Panel : FullRib {
  explicit Panel(const BenchFolder& folder) : base((folder.path / "wing").string()) {
    form.Select(Ctl::COMBO7, "101");
    form.Type(Ctl::EDIT6, "15");
  }
  void Export() {
    form.saveAnswers.push_back(base);
    form.messages.clear();
    form.printed.clear();
    program.ExportSvg();
  }
  std::string base;
};

void BM_ExportPanelOf15Ribs(benchmark::State& state) {
  BenchFolder folder;
  Panel panel(folder);
  for (auto _ : state) panel.Export();
}
BENCHMARK(BM_ExportPanelOf15Ribs)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The same 16 files by the same replacement, their bytes made once beforehand by one export.
void BM_WritePanelFiles(benchmark::State& state) {
  BenchFolder folder;
  Panel panel(folder);
  panel.form.recording = true;
  panel.Export();
  const std::vector<std::pair<std::string, std::string>> files = panel.form.files;
  for (auto _ : state)
    for (const auto& [path, bytes] : files)
      benchmark::DoNotOptimize(panel.form.Platform::ReplaceFile(path, bytes));
}
BENCHMARK(BM_WritePanelFiles)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
}  // namespace ribnest::bench
