// Fuzz target: an XFLR5 plane or wing file of arbitrary text, read into a wing, made into its ribs
// and plan, written as a project and read back.
//   input: the text of the XML file; a foil named "missing" has no file, every other one a small section
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_input.h"
#include "wing/blend.h"
#include "wing/plan.h"
#include "wing/project.h"
#include "wing/stations.h"
#include "wing/xflr5.h"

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
  Xflr5Wing wing;
  try {
    wing = ReadXflr5(text, "f/p.xml", files, {kDefaultRibSpacingCmm, "foils", 0});
  } catch (const ProjectError& e) {
    FUZZ_CHECK(e.message.starts_with("f/p.xml"));
    return 0;
  }
  // What the import gives is a wing the project's own limits take.
  const WingProject& project = wing.project;
  FUZZ_CHECK(!CheckWing(project).has_value());
  std::size_t ribCount = 1;
  for (const WingPanel& panel : project.panels) ribCount += static_cast<std::size_t>(panel.ribs);
  if (ribCount > 300) return 0;  // a long wing is only slow, not different
  const std::vector<WingRib> ribs = WingRibs(project);
  FUZZ_CHECK(ribs.size() == ribCount);
  for (std::size_t i = 1; i < ribs.size(); ++i) FUZZ_CHECK(ribs[i].stationCmm > ribs[i - 1].stationCmm);
  for (const WingRib& rib : ribs) FUZZ_CHECK(SectionPoints(rib.section).has_value());
  const Drawing plan = PlanDrawing(project, ribs, 'R');
  for (const Path& path : plan.paths)
    for (const PointCmm& p : path.points) FUZZ_CHECK(p.x >= 0 && p.y >= 0);

  // The project saved from it is one the program's own reader takes, with the same ribs.
  const WingProject again = ReadProjectToml(ProjectToml(project, "f/q.toml"), "f/q.toml", files);
  const std::vector<WingRib> copy = WingRibs(again);
  FUZZ_CHECK(copy.size() == ribs.size());
  for (std::size_t i = 0; i < ribs.size(); ++i)
    FUZZ_CHECK(copy[i].chordCmm == ribs[i].chordCmm && copy[i].stationCmm == ribs[i].stationCmm &&
               copy[i].settings == ribs[i].settings);
  return 0;
}
