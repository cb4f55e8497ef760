// Fuzz target: a wing project file of arbitrary text, read, made into its ribs and plan, written
// and read back.
//   input: the text of a project file; every airfoil file it names holds a small section
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_input.h"
#include "wing/blend.h"
#include "wing/plan.h"
#include "wing/project.h"
#include "wing/stations.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ribnest;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const ReadFileBytes files = [](const std::string& path, std::string& reason) -> std::optional<std::string> {
    if (path.ends_with("missing.dat")) {
      reason = "cannot read '" + path + "': No such file or directory";
      return std::nullopt;
    }
    return std::string("section\n1 0\n0.5 0.06\n0 0\n0.5 -0.03\n1 0\n");
  };
  WingProject project;
  try {
    project = ReadProjectToml(text, "f/p.toml", files);
  } catch (const ProjectError& e) {
    FUZZ_CHECK(e.message.starts_with("f/p.toml:"));
    return 0;
  }
  FUZZ_CHECK(!project.panels.empty());
  std::size_t ribCount = 1;
  for (const WingPanel& panel : project.panels) ribCount += static_cast<std::size_t>(panel.ribs);
  if (ribCount > 300) return 0;  // a long wing is only slow, not different
  const std::vector<WingRib> ribs = WingRibs(project);
  FUZZ_CHECK(ribs.size() == ribCount);
  for (std::size_t i = 1; i < ribs.size(); ++i) FUZZ_CHECK(ribs[i].stationCmm > ribs[i - 1].stationCmm);
  for (const WingRib& rib : ribs) FUZZ_CHECK(SectionPoints(rib.section).has_value());
  // Either half's plan, with its front view and gauges where the wing has dihedral, within its box.
  for (const bool left : {false, true}) {
    const Drawing plan = PlanDrawing(project, ribs, left ? 'L' : 'R', left);
    for (const Path& path : plan.paths)
      for (const PointCmm& p : path.points)
        FUZZ_CHECK(p.x >= 0 && p.y >= 0 && p.x <= plan.widthCmm && p.y <= plan.heightCmm);
  }

  // What is written reads back to the same ribs.
  const WingProject again = ReadProjectToml(ProjectToml(project, "f/q.toml"), "f/q.toml", files);
  const std::vector<WingRib> copy = WingRibs(again);
  FUZZ_CHECK(copy.size() == ribs.size());
  for (std::size_t i = 0; i < ribs.size(); ++i)
    FUZZ_CHECK(copy[i].chordCmm == ribs[i].chordCmm && copy[i].stationCmm == ribs[i].stationCmm &&
               copy[i].section == ribs[i].section && copy[i].settings == ribs[i].settings &&
               copy[i].leftSettings == ribs[i].leftSettings);
  return 0;
}
