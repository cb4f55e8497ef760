// How long one rib and one whole 15-rib panel take to construct, with every option on.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/memory_form.h"
#include "app/program.h"

namespace ribnest {
namespace {

// A program with the built-in airfoil at chord 200, every spar, every planking line and the
// aileron planking on.
struct FullRib {
  FullRib() {
    form.Attach(program);
    program.Start();
    for (Ctl spar : {Ctl::COMBO2, Ctl::COMBO3, Ctl::COMBO4, Ctl::COMBO5}) form.Select(spar, "5×5");
    form.Select(Ctl::COMBO6, "2");
    for (Ctl check : {Ctl::CHECK1, Ctl::CHECK2, Ctl::CHECK3}) form.SetChecked(check, true);
    form.Select(Ctl::COMBO1, "200");
    while (program.QueuedNotifications() > 0 && program.WaitEvent()) program.RunPass();
  }
  MemoryForm form;
  Program program{form, form};
};

void BM_DrawRib(benchmark::State& state) {
  FullRib rib;
  for (auto _ : state) {
    rib.program.DrawRib();
    benchmark::DoNotOptimize(rib.program.SegCount);
  }
}
BENCHMARK(BM_DrawRib);

// Scaling and drawing each rib of a 15-rib panel from 200 down to 101, as the export does, without
// the file writes.
void BM_PanelOf15Ribs(benchmark::State& state) {
  FullRib rib;
  for (auto _ : state) {
    for (int k = 0; k <= 15; ++k) {
      rib.program.ChordText = std::to_string(200 - k * 99 / 15);
      rib.program.ScaleCoordinates();
      rib.program.DrawRib();
    }
    benchmark::DoNotOptimize(rib.program.SegCount);
  }
}
BENCHMARK(BM_PanelOf15Ribs)->Unit(benchmark::kMicrosecond);

// The whole export of a 15-rib panel into a temporary folder, files included.
void BM_ExportPanelOf15Ribs(benchmark::State& state) {
  FullRib rib;
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "ribnest-bench";
  std::filesystem::create_directories(folder);
  rib.form.Select(Ctl::COMBO7, "101");
  rib.form.Type(Ctl::EDIT6, "15");
  for (auto _ : state) {
    rib.form.saveAnswers.push_back((folder / "wing").string());
    rib.program.ExportSvg();
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ExportPanelOf15Ribs)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ribnest

BENCHMARK_MAIN();
