// The nesting of a whole panel, and of a tapered wing of 64 to 256 ribs, on stock sheets, against
// the plain bounding-box rows of the same ribs in the same run: time, sheets used, the share of the
// sheets' area the ribs cover, and the ribs the first sheet takes; for the wing also the fewest
// sheets the ribs' area allows at 70 % cover, and the share of the stock used that the ribs cover.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>

#include "app/memory_form.h"
#include "app/program.h"
#include "full_rib.h"

namespace ribnest {
namespace {

// The ribs of the panel of the performance goal: the built-in airfoil, root 200, tip 101, 15 ribs
// after the root, every spar, planking and aileron planking option; each with its number.
struct Panel {
  Panel() {
    MemoryForm form;
    Program program{form, form};
    form.Attach(program);
    program.Start();
    bench::ChooseEveryOption(form);
    form.Select(Ctl::COMBO7, "101");
    form.Type(Ctl::EDIT6, "15");
    form.Select(Ctl::COMBO1, "200");
    while (program.QueuedNotifications() > 0 && program.WaitEvent()) program.RunPass();
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "ribnest-sheets-bench";
    std::filesystem::create_directories(folder);
    form.exportSettings.panel.printPaper = Paper::A4;  // keeps the ribs' drawings
    form.saveAnswers.push_back((folder / "wing").string());
    program.ExportSvg();
    std::filesystem::remove_all(folder);
    for (const Drawing& rib : program.PanelRibs) {
      parts.push_back(PartOf(rib));
      areaCmm2 += OutlineAreaCmm2(rib);
    }
  }
  std::vector<SheetPart> parts;
  std::int64_t areaCmm2 = 0;
};

const Panel& ThePanel() {
  static const Panel panel;
  return panel;
}

// The ribs of `panels` panels, for sheets that take more than one.
std::vector<SheetPart> Ribs(int panels, std::int64_t& areaCmm2) {
  std::vector<SheetPart> parts;
  for (int i = 0; i < panels; ++i)
    parts.insert(parts.end(), ThePanel().parts.begin(), ThePanel().parts.end());
  areaCmm2 = ThePanel().areaCmm2 * panels;
  return parts;
}

// A mirrored tapered wing of `ribs` ribs, each drawn twice (left and right): the built-in airfoil
// with every option, chords stepping evenly from 250 mm at the root to 100 mm at the tip. Drawn
// one at a time by the program, as the export keeps each rib's drawing for the sheets.
class Wing {
 public:
  static const Wing& Of(int ribs) {
    static std::map<int, Wing> wings;
    auto it = wings.find(ribs);
    if (it == wings.end()) it = wings.emplace(ribs, Wing(ribs)).first;
    return it->second;
  }
  std::vector<SheetPart> parts;
  std::int64_t areaCmm2 = 0;

 private:
  explicit Wing(int ribs) {
    MemoryForm form;
    Program program{form, form};
    form.Attach(program);
    program.Start();
    bench::ChooseEveryOption(form);
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "ribnest-wing-bench";
    std::filesystem::create_directories(folder);
    form.exportSettings.panel.printPaper = Paper::A4;  // keeps the ribs' drawings
    const int half = ribs / 2;
    for (int k = 0; k < half; ++k) {
      char chord[16];
      std::snprintf(chord, sizeof chord, "%.1f", 250.0 - 150.0 * k / (half - 1));
      form.AddItem(Ctl::COMBO1, chord);
      form.Select(Ctl::COMBO1, chord);
      while (program.QueuedNotifications() > 0 && program.WaitEvent()) program.RunPass();
      form.saveAnswers.push_back((folder / "rib").string());
      program.ExportSvg();
      for (int side = 0; side < 2; ++side)
        for (const Drawing& rib : program.PanelRibs) {
          parts.push_back(PartOf(rib));
          areaCmm2 += OutlineAreaCmm2(rib);
        }
    }
    std::filesystem::remove_all(folder);
  }
};

// parts and layout also give the share of the stock used: the whole sheets before the last, and of
// the last the length up to its farthest part and the gap, as the rest of it is an offcut to keep.
void Count(benchmark::State& state, const SheetLayout& layout, SheetSize sheet, std::int64_t areaCmm2,
           const std::vector<SheetPart>& parts) {
  int first = 0;
  for (const Placement& p : layout.placements) first += p.sheet == 0;
  std::int64_t lastLength = 0;
  for (std::size_t i = 0; i < parts.size(); ++i)
    if (layout.placements[i].sheet == layout.sheetCount - 1)
      for (const PointCmm& p : parts[i].points)
        lastLength = std::max(lastLength, Placed(layout.placements[i], p).x + kDefaultGapCmm);
  state.counters["used_pct"] =
      100.0 * static_cast<double>(areaCmm2) /
      (static_cast<double>(sheet.widthCmm) * static_cast<double>(sheet.lengthCmm * (layout.sheetCount - 1) +
                                                                 std::min(lastLength, sheet.lengthCmm)));
  state.counters["sheets"] = layout.sheetCount;
  state.counters["covered_pct"] =
      100.0 * static_cast<double>(areaCmm2) /
      (static_cast<double>(sheet.lengthCmm) * static_cast<double>(sheet.widthCmm) * layout.sheetCount);
  state.counters["first_sheet_ribs"] = first;
}

// Arguments: the sheet's width and length in mm, and the number of panels.
void BM_Nest(benchmark::State& state) {
  const SheetSize sheet{state.range(1) * 100, state.range(0) * 100};
  std::int64_t area = 0;
  const std::vector<SheetPart> parts = Ribs(static_cast<int>(state.range(2)), area);
  SheetLayout layout;
  for (auto _ : state) {
    layout = NestOnSheets(parts, sheet, kDefaultGapCmm).layout;
    benchmark::DoNotOptimize(layout.sheetCount);
  }
  Count(state, layout, sheet, area, parts);
}

void BM_Rows(benchmark::State& state) {
  const SheetSize sheet{state.range(1) * 100, state.range(0) * 100};
  std::int64_t area = 0;
  const std::vector<SheetPart> parts = Ribs(static_cast<int>(state.range(2)), area);
  SheetLayout layout;
  for (auto _ : state) {
    layout = RowLayout(parts, sheet, kDefaultGapCmm);
    benchmark::DoNotOptimize(layout.sheetCount);
  }
  Count(state, layout, sheet, area, parts);
}

// The goal: one panel on 80 x 600 in under 3 s on 2 cores. Then the other common sheets, and a wing
// of three panels on 300 x 600.
#define RIBNEST_SHEETS(bench)                   \
  BENCHMARK(bench)                              \
      ->Args({80, 600, 1})                      \
      ->Args({100, 600, 1})                     \
      ->Args({100, 915, 1})                     \
      ->Args({300, 600, 3})                     \
      ->ArgNames({"width", "length", "panels"}) \
      ->Unit(benchmark::kMillisecond)
RIBNEST_SHEETS(BM_Nest)->Iterations(1);
RIBNEST_SHEETS(BM_Rows);

// The wing on 75 x 915 mm sheets, the common balsa of 3 x 36 inches. Beside the sheets used: the
// fewest that the ribs' area allows when they cover 70 % of each sheet.
const SheetSize kWingSheet{91500, 7500};

void CountWing(benchmark::State& state, const SheetLayout& layout, const Wing& wing) {
  Count(state, layout, kWingSheet, wing.areaCmm2, wing.parts);
  const std::int64_t seventyPercent = kWingSheet.lengthCmm * kWingSheet.widthCmm * 7;  // tenfold
  state.counters["area_bound_sheets"] =
      static_cast<double>((wing.areaCmm2 * 10 + seventyPercent - 1) / seventyPercent);
  state.counters["parts"] = static_cast<double>(wing.parts.size());
}

// Argument: the number of parts.
void BM_NestWing(benchmark::State& state) {
  const Wing& wing = Wing::Of(static_cast<int>(state.range(0)));
  SheetLayout layout;
  for (auto _ : state) {
    layout = NestOnSheets(wing.parts, kWingSheet, kDefaultGapCmm).layout;
    benchmark::DoNotOptimize(layout.sheetCount);
  }
  CountWing(state, layout, wing);
}

void BM_RowsWing(benchmark::State& state) {
  const Wing& wing = Wing::Of(static_cast<int>(state.range(0)));
  SheetLayout layout;
  for (auto _ : state) {
    layout = RowLayout(wing.parts, kWingSheet, kDefaultGapCmm);
    benchmark::DoNotOptimize(layout.sheetCount);
  }
  CountWing(state, layout, wing);
}

BENCHMARK(BM_NestWing)
    ->Arg(64)
    ->Arg(128)
    ->Arg(256)
    ->ArgName("parts")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_RowsWing)->Arg(64)->Arg(128)->Arg(256)->ArgName("parts")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ribnest

BENCHMARK_MAIN();
