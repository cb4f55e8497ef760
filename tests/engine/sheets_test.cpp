// Laying ribs out on sheets: the sheet and gap texts, the exact hull and distance tests, the row
// layout, the nesting of a real panel (complete, within the rules, deterministic, cancellable, on
// a budget) and the check that every layout must pass.
#include <gtest/gtest.h>

#include <filesystem>

#include "program_fixture.h"
#include "sheets/convex.h"
#include "sheets/sheet_layout.h"
#include "sheets/twin_nesting.h"
#include "test_folder.h"

namespace ribnest {
namespace {

namespace fs = std::filesystem;

TEST(SheetSizeText, ReadsTwoSidesEitherWayRound) {
  struct Case {
    const char* text;
    std::optional<SheetSize> sheet;
  };
  const Case cases[] = {
      {"80x600", SheetSize{60000, 8000}},
      {"600x80", SheetSize{60000, 8000}},
      {"100 x 915", SheetSize{91500, 10000}},
      {" 80\tx 600 ", SheetSize{60000, 8000}},
      {"80.5X600", SheetSize{60000, 8050}},
      {"80×600", SheetSize{60000, 8000}},
      {"300x600.00", SheetSize{60000, 30000}},
      {"10x5000", SheetSize{500000, 1000}},
      {"", std::nullopt},
      {"80", std::nullopt},
      {"80x", std::nullopt},
      {"x600", std::nullopt},
      {"80x600x3", std::nullopt},
      {"80xX600", std::nullopt},
      {"9.99x600", std::nullopt},
      {"80x5000.01", std::nullopt},
      {"80.125x600", std::nullopt},
      {"-80x600", std::nullopt},
      {"80,5x600", std::nullopt},
      {"1e2x600", std::nullopt},
      {"80x600mm", std::nullopt},
  };
  for (const Case& c : cases) {
    const Reading<Size> size = ReadSize(c.text, kSheetSideRule);
    EXPECT_EQ(size ? std::optional(SheetOf(*size)) : std::nullopt, c.sheet) << c.text;
  }
  EXPECT_EQ(SheetSizeText({60000, 8050}), "80.5 x 600");
}

TEST(GapText, ReadsMillimetresFromATenthToFifty) {
  const std::pair<const char*, std::optional<std::int64_t>> cases[] = {
      {"2", 200},
      {"0.1", 10},
      {"1.5", 150},
      {"1.500", 150},
      {" 3 ", 300},
      {"50", 5000},
      {"0.09", std::nullopt},
      {"50.01", std::nullopt},
      {"1.505", std::nullopt},
      {"0", std::nullopt},
      {"", std::nullopt},
      {"-2", std::nullopt},
      {"2mm", std::nullopt},
  };
  for (const auto& [text, gap] : cases) EXPECT_EQ(HundredthsOf(ReadLength(text, kGapRule)), gap) << text;
}

std::vector<PointCmm> Square(std::int64_t x, std::int64_t y, std::int64_t side) {
  return {{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}};
}

TEST(ConvexHull, KeepsOnlyTheTurningCorners) {
  // A square with points on its edges, inside it and repeated.
  const std::vector<PointCmm> points = {{0, 0}, {5, 0}, {10, 0}, {10, 10}, {3, 4}, {0, 10}, {0, 5}, {10, 10}};
  const std::vector<PointCmm> hull = ConvexHull(points);
  EXPECT_EQ(hull, (std::vector<PointCmm>{{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
  EXPECT_EQ(TwiceArea(hull), 200);
  EXPECT_EQ(ConvexHull({{1, 1}, {1, 1}}), (std::vector<PointCmm>{{1, 1}}));
  EXPECT_EQ(ConvexHull({{0, 0}, {2, 2}, {1, 1}}), (std::vector<PointCmm>{{0, 0}, {2, 2}}));
}

TEST(AtLeastApart, DecidesTheDistanceExactly) {
  struct Case {
    const char* name;
    std::vector<PointCmm> a, b;
    std::int64_t distance;
    bool apart;
  };
  const std::vector<PointCmm> unit = Square(0, 0, 100);
  const Case cases[] = {
      {"side by side, exactly the gap", unit, Square(300, 0, 100), 200, true},
      {"side by side, a hundredth short", unit, Square(299, 0, 100), 200, false},
      // Corner to corner 300 and 400 apart: 500 exactly.
      {"corner to corner, exactly", unit, Square(400, 500, 100), 500, true},
      {"corner to corner, short", unit, Square(400, 500, 100), 501, false},
      {"overlapping", unit, Square(50, 50, 100), 1, false},
      {"touching", unit, Square(100, 0, 100), 1, false},
      {"one inside the other", Square(0, 0, 1000), Square(400, 400, 10), 1, false},
      // A long bar across another: no corner of either is near the other's edges, yet they cross.
      {"crossing bars",
       {{0, 400}, {1000, 400}, {1000, 600}, {0, 600}},
       {{400, 0}, {600, 0}, {600, 1000}, {400, 1000}},
       1,
       false},
      // A corner facing the middle of an edge along (4, 3): 500 away along the normal (-3, 4) / 5.
      {"corner against a slanted edge", {{0, 0}, {400, 0}, {400, 300}}, Square(-200, 550, 100), 500, true},
      {"corner against a slanted edge, short",
       {{0, 0}, {400, 0}, {400, 300}},
       Square(-200, 550, 100),
       501,
       false},
      {"point near a segment's middle", {{0, 0}, {1000, 0}}, {{500, 300}}, 300, true},
      {"point a hair nearer", {{0, 0}, {1000, 0}}, {{500, 299}}, 300, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AtLeastApart(ConvexHull(c.a), ConvexHull(c.b), c.distance), c.apart) << c.name;
    EXPECT_EQ(AtLeastApart(ConvexHull(c.b), ConvexHull(c.a), c.distance), c.apart) << c.name << " (swapped)";
  }
}

TEST(Placement, TurnsAboutTheOriginThenMoves) {
  EXPECT_EQ(Placed({0, false, {100, 200}}, {3, 4}), (PointCmm{103, 204}));
  EXPECT_EQ(Placed({0, true, {100, 200}}, {3, 4}), (PointCmm{97, 196}));
}

TEST(RowLayout, FillsRowsThenSheets) {
  // Boxes of 30 x 10 mm on a 100 x 30 mm sheet with a gap of 5 mm: two to a row (5 + 30 + 5 + 30 +
  // 5 leaves 25), one row to a sheet (5 + 10 + 5 leaves 10), so seven take four sheets.
  const std::vector<SheetPart> parts(7, SheetPart{{{0, 0}, {3000, 0}, {3000, 1000}, {0, 1000}}});
  const SheetSize sheet{10000, 3000};
  const SheetLayout layout = RowLayout(parts, sheet, 500);
  EXPECT_EQ(layout.sheetCount, 4);
  EXPECT_EQ(layout.placements[0], (Placement{0, false, {500, 500}}));
  EXPECT_EQ(layout.placements[1], (Placement{0, false, {4000, 500}}));
  EXPECT_EQ(layout.placements[2], (Placement{1, false, {500, 500}}));
  EXPECT_EQ(CheckLayout(parts, sheet, 500, layout), "");
}

TEST(CheckLayout, FindsEveryBrokenRule) {
  const std::vector<SheetPart> parts = {{Square(0, 0, 1000)}, {Square(0, 0, 1000)}};
  const SheetSize sheet{10000, 2000};
  const SheetLayout good{{{0, false, {200, 200}}, {0, true, {2400, 1200}}}, 1};
  EXPECT_EQ(CheckLayout(parts, sheet, 200, good), "");
  SheetLayout closer = good;
  closer.placements[1].offset.x -= 1;  // the turned square now reaches to 1201 - 1000 ... 199 away
  EXPECT_EQ(CheckLayout(parts, sheet, 200, closer), "parts 0 and 1 lie closer than the gap");
  SheetLayout atEdge = good;
  atEdge.placements[0].offset.y = 199;
  EXPECT_EQ(CheckLayout(parts, sheet, 200, atEdge), "part 0 lies closer to the sheet's edge than the gap");
  SheetLayout emptySheet = good;
  emptySheet.sheetCount = 2;
  EXPECT_EQ(CheckLayout(parts, sheet, 200, emptySheet), "sheet 1 is empty");
  SheetLayout missing = good;
  missing.placements.pop_back();
  EXPECT_EQ(CheckLayout(parts, sheet, 200, missing), "not every part has one place");
}

// The ribs of a whole panel, as an export keeps them for its sheets: the built-in airfoil, root
// 200, tip 101, 15 ribs after the root and every spar and planking option.
class PanelRibs : public ::testing::Test {
 protected:
  static std::vector<SheetPart> Parts(int panels = 1) {
    static const std::vector<SheetPart> parts = [] {
      MemoryForm form;
      Program program{form, form};
      form.Attach(program);
      program.Start();
      for (const auto& [combo, item] : {std::pair{Ctl::COMBO2, "5×5"},
                                        {Ctl::COMBO3, "3×3"},
                                        {Ctl::COMBO4, "4×4"},
                                        {Ctl::COMBO5, "2×5"},
                                        {Ctl::COMBO6, "2"},
                                        {Ctl::COMBO7, "101"},
                                        {Ctl::COMBO1, "200"}})
        EXPECT_TRUE(form.Select(combo, item));
      for (Ctl check : {Ctl::CHECK1, Ctl::CHECK2, Ctl::CHECK3}) form.SetChecked(check, true);
      form.Type(Ctl::EDIT6, "15");
      while (program.QueuedNotifications() > 0 && program.WaitEvent()) program.RunPass();
      const fs::path folder = TestFolder("panel-ribs");
      form.exportSettings.panel.printPaper = Paper::A4;  // keeps the ribs without nesting them
      form.saveAnswers.push_back((folder / "wing").string());
      form.Click(Ctl::BUTTON2);
      while (program.QueuedNotifications() > 0 && program.WaitEvent()) program.RunPass();
      fs::remove_all(folder);
      std::vector<SheetPart> result;
      for (const Drawing& rib : program.PanelRibs) result.push_back(PartOf(rib));
      return result;
    }();
    std::vector<SheetPart> all;
    for (int i = 0; i < panels; ++i) all.insert(all.end(), parts.begin(), parts.end());
    return all;
  }
};

TEST_F(PanelRibs, NestOnNoMoreSheetsThanRowsAndKeepTheRules) {
  const std::vector<SheetPart> ribs = Parts();
  ASSERT_EQ(ribs.size(), 16u);
  struct Case {
    SheetSize sheet;
    int panels;
    int nestedSheets;  // what the nesting finds today; more would be a step back
    int rowSheets;
  };
  const Case cases[] = {
      {{60000, 8000}, 1, 2, 2},  // the nesting's first sheet takes 13 ribs, the rows' 9
      {{60000, 10000}, 1, 1, 2},
      {{60000, 30000}, 3, 1, 2},  // three panels: 48 ribs on one sheet, where rows take 45
  };
  for (const Case& c : cases) {
    const std::vector<SheetPart> parts = Parts(c.panels);
    const NestOutcome nested = NestOnSheets(parts, c.sheet, kDefaultGapCmm);
    ASSERT_FALSE(nested.cancelled || nested.oversizedPart);
    EXPECT_EQ(CheckLayout(parts, c.sheet, kDefaultGapCmm, nested.layout), "") << SheetSizeText(c.sheet);
    EXPECT_EQ(nested.layout.sheetCount, c.nestedSheets) << SheetSizeText(c.sheet);
    EXPECT_EQ(RowLayout(parts, c.sheet, kDefaultGapCmm).sheetCount, c.rowSheets) << SheetSizeText(c.sheet);
    // Some ribs go in turned, so that tapered ribs interlock.
    EXPECT_TRUE(std::any_of(nested.layout.placements.begin(), nested.layout.placements.end(),
                            [](const Placement& p) { return p.turned; }));
  }
}

TEST_F(PanelRibs, NestingGivesTheSameLayoutEveryTime) {
  const std::vector<SheetPart> parts = Parts();
  const SheetSize sheet{60000, 8000};
  const NestOutcome first = NestOnSheets(parts, sheet, 150);
  for (int run = 0; run < 2; ++run) EXPECT_EQ(NestOnSheets(parts, sheet, 150).layout, first.layout);
}

TEST_F(PanelRibs, ASmallBudgetStillGivesACompleteLayout) {
  const std::vector<SheetPart> parts = Parts();
  const SheetSize sheet{60000, 8000};
  for (const std::int64_t trials : {1, 20000, 200000}) {
    const NestOutcome outcome = NestOnSheets(parts, sheet, kDefaultGapCmm, nullptr, {trials});
    EXPECT_EQ(CheckLayout(parts, sheet, kDefaultGapCmm, outcome.layout), "") << trials;
    EXPECT_LE(outcome.layout.sheetCount, RowLayout(parts, sheet, kDefaultGapCmm).sheetCount) << trials;
  }
}

// The nesting uses every core, and the layout must not depend on how many threads share the work.
// Up to two sheets of rows, the strategies nest all the ribs together, side by side: with a budget
// that runs out while they run (the reference outputs pin the ample default), and one that is
// nearly nothing. Past two sheets, the ribs are dealt out to sheets nested apart: on 40 x 220 mm
// sheets, which take one to three of these ribs, the 16 ribs go through rounds of dealing and a
// last sheet or two filled in turn. Every layout keeps every gap.
TEST_F(PanelRibs, NestingIsTheSameOnAnyNumberOfThreads) {
  const std::vector<SheetPart> parts = Parts();
  const std::pair<SheetSize, std::int64_t> cases[] = {
      {{60000, 8000}, 500000},
      {{60000, 8000}, 1},
      {{22000, 4000}, NestBudget{}.trialPositions},
      {{22000, 4000}, 1},
  };
  for (const auto& [sheet, trials] : cases) {
    const std::string name = SheetSizeText(sheet) + ", " + std::to_string(trials) + " trials";
    const NestOutcome one = NestOnSheets(parts, sheet, kDefaultGapCmm, nullptr, {trials, 1});
    ASSERT_FALSE(one.cancelled || one.oversizedPart);
    EXPECT_EQ(CheckLayout(parts, sheet, kDefaultGapCmm, one.layout), "") << name;
    EXPECT_LE(one.layout.sheetCount, RowLayout(parts, sheet, kDefaultGapCmm).sheetCount) << name;
    for (const int threads : {3, 0})
      EXPECT_EQ(NestOnSheets(parts, sheet, kDefaultGapCmm, nullptr, {trials, threads}).layout, one.layout)
          << name << ", " << threads << " threads";
  }
  // Dealt out, the 16 ribs take 7 sheets where rows take 12.
  EXPECT_EQ(RowLayout(parts, {22000, 4000}, kDefaultGapCmm).sheetCount, 12);
  EXPECT_EQ(NestOnSheets(parts, {22000, 4000}, kDefaultGapCmm).layout.sheetCount, 7);
}

// A left and a right rib of each station are the same part: the pairs are dealt out to pairs of
// sheets that are nested once for both, and to an odd last sheet whole. Were the copy of a
// sheet's layout given to parts of other shapes, they would lie closer than the gap and the
// nesting would fall back to rows. The sheets are what the nesting finds today, rows take more.
TEST_F(PanelRibs, PairsOfAlikeRibsAreNestedOnceForTwoSheets) {
  const std::vector<SheetPart> pairs = Parts(2);
  struct Case {
    SheetSize sheet;
    int nestedSheets, rowSheets;
  };
  const Case cases[] = {
      {{22000, 4000}, 15, 24},  // a sheet takes one to three ribs
      {{91500, 4000}, 3, 6},
  };
  for (const Case& c : cases) {
    const std::string name = SheetSizeText(c.sheet);
    const NestOutcome one =
        NestOnSheets(pairs, c.sheet, kDefaultGapCmm, nullptr, {NestBudget{}.trialPositions, 1});
    ASSERT_FALSE(one.cancelled || one.oversizedPart) << name;
    EXPECT_EQ(CheckLayout(pairs, c.sheet, kDefaultGapCmm, one.layout), "") << name;
    EXPECT_EQ(one.layout.sheetCount, c.nestedSheets) << name;
    EXPECT_EQ(RowLayout(pairs, c.sheet, kDefaultGapCmm).sheetCount, c.rowSheets) << name;
    EXPECT_EQ(NestOnSheets(pairs, c.sheet, kDefaultGapCmm, nullptr, {NestBudget{}.trialPositions, 0}).layout,
              one.layout)
        << name;
  }
}

TEST_F(PanelRibs, ReportsProgressAndStopsWhenCancelled) {
  const std::vector<SheetPart> parts = Parts();
  // Nested together, and dealt out to sheets nested apart.
  for (const SheetSize sheet : {SheetSize{60000, 8000}, SheetSize{22000, 4000}}) {
    JobProgress progress;
    const NestOutcome done = NestOnSheets(parts, sheet, kDefaultGapCmm, &progress);
    EXPECT_FALSE(done.cancelled);
    EXPECT_GT(progress.total.load(), 0);
    EXPECT_GT(progress.done.load(), 0);
    EXPECT_LE(progress.done.load(), progress.total.load());

    JobProgress cancelled;
    cancelled.cancelRequested = true;
    EXPECT_TRUE(NestOnSheets(parts, sheet, kDefaultGapCmm, &cancelled).cancelled);
  }
}

TEST_F(PanelRibs, ARibLargerThanTheSheetIsNamed) {
  const std::vector<SheetPart> parts = Parts();
  // The root rib is 200 mm long: with 2 mm all round it needs 204 mm.
  EXPECT_EQ(NestOnSheets(parts, {20399, 5000}, kDefaultGapCmm).oversizedPart, 0u);
  EXPECT_FALSE(OversizedPart(parts, {20400, 5000}, kDefaultGapCmm));
  EXPECT_EQ(OversizedPart(parts, {60000, 2000}, kDefaultGapCmm), 0u);  // too thick for 20 mm
}

// A mirrored wing's halves: the panel's ribs twice, the second time moved as a right rib's part
// may lie elsewhere in its own drawing. Each twin lies where its rib lies, on a sheet laid out
// alike, whenever the rib's sheet is more than half covered by twins; a lighter last sheet is
// nested again with its twins. Where the pairs are not of one shape, each part is nested on its
// own, as NestOnSheets would.
TEST_F(PanelRibs, TwinsLieWhereTheirRibsLie) {
  const std::vector<SheetPart> ribs = Parts();
  const std::size_t n = ribs.size();
  std::vector<SheetPart> parts = ribs;
  for (const SheetPart& rib : ribs) {
    parts.push_back(rib);
    for (PointCmm& p : parts.back().points) p = {p.x + 1234, p.y - 567};
  }
  std::vector<TwinParts> twins;
  for (std::size_t i = 0; i < n; ++i) twins.push_back({i, n + i});
  struct Case {
    SheetSize sheet;
    int sheets;        // the twins' layout
    int copiedSheets;  // of them, the left half's sheets laid out twice
  };
  // On 100 x 600 all 16 ribs take one sheet, which is laid out twice. On 80 x 600 the first sheet
  // takes 13 ribs and is laid out twice; the last three and their twins share the third sheet.
  const Case cases[] = {{{60000, 10000}, 2, 1}, {{60000, 8000}, 3, 1}};
  for (const Case& c : cases) {
    const std::string name = SheetSizeText(c.sheet);
    const NestOutcome one =
        NestTwinsOnSheets(parts, twins, c.sheet, kDefaultGapCmm, nullptr, {NestBudget{}.trialPositions, 1});
    ASSERT_FALSE(one.cancelled || one.oversizedPart) << name;
    const SheetLayout& layout = one.layout;
    EXPECT_EQ(CheckLayout(parts, c.sheet, kDefaultGapCmm, layout), "") << name;
    EXPECT_EQ(layout.sheetCount, c.sheets) << name;
    int copied = 0;
    for (std::size_t i = 0; i < n; ++i) {
      const Placement& rib = layout.placements[i];
      const Placement& twin = layout.placements[n + i];
      if (rib.sheet >= c.copiedSheets) continue;
      ++copied;
      EXPECT_EQ(twin.sheet, rib.sheet + c.copiedSheets) << name << ", rib " << i;
      // The twin's hull, placed, is the rib's, point for point.
      std::vector<PointCmm> placedRib, placedTwin;
      for (const PointCmm& p : ConvexHull(parts[i].points)) placedRib.push_back(Placed(rib, p));
      for (const PointCmm& p : ConvexHull(parts[n + i].points)) placedTwin.push_back(Placed(twin, p));
      EXPECT_EQ(placedTwin, placedRib) << name << ", rib " << i;
    }
    EXPECT_GT(copied, 0) << name;
    for (const int threads : {3, 0})
      EXPECT_EQ(NestTwinsOnSheets(parts, twins, c.sheet, kDefaultGapCmm, nullptr,
                                  {NestBudget{}.trialPositions, threads})
                    .layout,
                layout)
          << name << ", " << threads << " threads";
  }

  // Pairs of different ribs are no twins: all 32 parts are nested, and keep the rules.
  std::vector<TwinParts> strangers;
  for (std::size_t i = 0; i + 1 < n; ++i) strangers.push_back({i, n + i + 1});
  const SheetSize sheet{60000, 10000};
  const NestOutcome apart = NestTwinsOnSheets(parts, strangers, sheet, kDefaultGapCmm);
  EXPECT_EQ(CheckLayout(parts, sheet, kDefaultGapCmm, apart.layout), "");
  EXPECT_EQ(apart.layout, NestOnSheets(parts, sheet, kDefaultGapCmm).layout);

  JobProgress cancelled;
  cancelled.cancelRequested = true;
  EXPECT_TRUE(NestTwinsOnSheets(parts, twins, sheet, kDefaultGapCmm, &cancelled).cancelled);
}

}  // namespace
}  // namespace ribnest
