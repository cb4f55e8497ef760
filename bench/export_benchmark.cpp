// How long the export of a 15-rib panel takes, files on tmpfs, beside writing the same bytes to the
// same names by the same replacement of each file; and the same export with its DXF and true-scale
// files on a real disk, beside one small file made durable there.
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "full_rib.h"

namespace ribnest::bench {
namespace {

// A folder of the benchmark's own in memory (tmpfs), so that the figures measure the program rather
// than a disk; the system's temporary folder where there is no /dev/shm.
std::filesystem::path InMemory() {
  const std::filesystem::path shm = "/dev/shm";
  return std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
}

// A folder on a real disk: RIBNEST_BENCH_DISK names it, otherwise the build folder, which is where
// the program's users keep their files too.
std::filesystem::path OnDisk() {
  const char* chosen = std::getenv("RIBNEST_BENCH_DISK");
  return chosen != nullptr && *chosen != '\0' ? std::filesystem::path(chosen)
                                              : std::filesystem::path(RIBNEST_BENCH_BUILD_FOLDER);
}

struct BenchFolder {
  explicit BenchFolder(const std::filesystem::path& base)
      : path(base / ("ribnest-bench-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(path);
  }
  ~BenchFolder() { std::filesystem::remove_all(path); }
  std::filesystem::path path;
};

// The full rib at root 200 with a tip of 101 and 15 ribs, the save dialog answering "wing" in the
// folder; each export writes wing.svg and wing-1.svg to wing-15.svg, and with the formats their
// .dxf and .mm.svg beside each.
struct Panel : FullRib {
  explicit Panel(const BenchFolder& folder, bool formats = false) : base((folder.path / "wing").string()) {
    form.Select(Ctl::COMBO7, "101");
    form.Type(Ctl::EDIT6, "15");
    form.exportSettings.formats.dxf = formats;
    form.exportSettings.formats.svgMm = formats;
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
  BenchFolder folder(InMemory());
  Panel panel(folder);
  for (auto _ : state) panel.Export();
}
BENCHMARK(BM_ExportPanelOf15Ribs)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The files an export writes, as it gave them to be written.
std::vector<std::pair<std::string, std::string>> RecordedFiles(Panel& panel) {
  panel.form.recording = true;
  panel.Export();
  panel.form.recording = false;
  return panel.form.files;
}

// An export's files put in place together as the export puts them, their bytes made once
// beforehand by one export.
void WriteFiles(benchmark::State& state, const std::filesystem::path& base, bool formats) {
  BenchFolder folder(base);
  Panel panel(folder, formats);
  const std::vector<std::pair<std::string, std::string>> files = RecordedFiles(panel);
  for (auto _ : state) {
    for (const auto& [path, bytes] : files) panel.form.Platform::StageFile(path, bytes);
    benchmark::DoNotOptimize(panel.form.Platform::CommitFiles());
  }
}

// The 16 files of the panel.
void BM_WritePanelFiles(benchmark::State& state) { WriteFiles(state, InMemory(), false); }
BENCHMARK(BM_WritePanelFiles)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The 48 files of the panel with its DXF and true-scale files, in memory and on the disk: the
// difference is what making them durable on the disk costs.
void BM_ExportFormatsInMemory(benchmark::State& state) {
  BenchFolder folder(InMemory());
  Panel panel(folder, true);
  for (auto _ : state) panel.Export();
}
BENCHMARK(BM_ExportFormatsInMemory)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_ExportFormatsOnDisk(benchmark::State& state) {
  BenchFolder folder(OnDisk());
  Panel panel(folder, true);
  for (auto _ : state) panel.Export();
}
BENCHMARK(BM_ExportFormatsOnDisk)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The 48 files of the panel with its DXF and true-scale files written alone, in memory and on the
// disk: what the file calls alone cost, beside which the export's cost of durability is set.
void BM_WriteFormatsFilesInMemory(benchmark::State& state) { WriteFiles(state, InMemory(), true); }
BENCHMARK(BM_WriteFormatsFilesInMemory)->Unit(benchmark::kMicrosecond)->UseRealTime();
void BM_WriteFormatsFilesOnDisk(benchmark::State& state) { WriteFiles(state, OnDisk(), true); }
BENCHMARK(BM_WriteFormatsFilesOnDisk)->Unit(benchmark::kMicrosecond)->UseRealTime();

// What freeing the 48 earlier files costs on that disk, which every replacement of a file does
// when its rename lets the earlier file go: the files made durable beforehand, then removed. A disk
// mounted to discard freed blocks at once pays a device command for each file here.
void BM_FreeFormatsFilesOnDisk(benchmark::State& state) {
  BenchFolder folder(OnDisk());
  Panel panel(folder, true);
  const std::vector<std::pair<std::string, std::string>> files = RecordedFiles(panel);
  for (auto _ : state) {
    state.PauseTiming();
    for (const auto& [path, bytes] : files) panel.form.Platform::StageFile(path + ".free", bytes);
    panel.form.Platform::CommitFiles();
    state.ResumeTiming();
    for (const auto& [path, bytes] : files) std::filesystem::remove(path + ".free");
  }
}
BENCHMARK(BM_FreeFormatsFilesOnDisk)->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(20);

// The least a durable file costs on that disk: one small file written, synced, renamed over the
// last one and its folder synced.
void BM_DurableSmallFileOnDisk(benchmark::State& state) {
  BenchFolder folder(OnDisk());
  const std::string path = (folder.path / "small.svg").string();
  const std::string bytes(100, 'x');
  BenchForm form;
  for (auto _ : state) benchmark::DoNotOptimize(form.Platform::ReplaceFile(path, bytes));
}
BENCHMARK(BM_DurableSmallFileOnDisk)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
}  // namespace ribnest::bench
