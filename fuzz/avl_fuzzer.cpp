// Fuzz target: an AVL geometry file of arbitrary text, read as a wing, written as AVL again and read
// back to the same panels.
//   input: the text of an AVL file; every AFILE it names holds a small section
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "fuzz_input.h"
#include "wing/avl.h"
#include "wing/project.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace ribnest;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::map<std::string, std::string> written;
  const ReadFileBytes files = [&](const std::string& path,
                                  std::string& reason) -> std::optional<std::string> {
    if (const auto found = written.find(path); found != written.end()) return found->second;
    if (path.ends_with("missing.dat")) {
      reason = "cannot read '" + path + "': No such file or directory";
      return std::nullopt;
    }
    return std::string("section\n1 0\n0.5 0.06\n0 0\n0.5 -0.03\n1 0\n");
  };
  AvlWing wing;
  try {
    wing = ReadAvl(text, "f/w.avl", files);
  } catch (const ProjectError& e) {
    FUZZ_CHECK(e.message.starts_with("f/w.avl:"));
    return 0;
  }
  const WingProject& project = wing.project;
  FUZZ_CHECK(!project.panels.empty());
  FUZZ_CHECK(!CheckWing(project));

  // What is written reads back to the same panels.
  for (const FileBytes& file : AvlFiles(project, "g/w.avl")) written[file.path] = file.bytes;
  const WingProject again = ReadAvl(written["g/w.avl"], "g/w.avl", files).project;
  FUZZ_CHECK(again.panels.size() == project.panels.size());
  FUZZ_CHECK(again.mirror == project.mirror && again.rootChordCmm == project.rootChordCmm);
  for (std::size_t k = 0; k < project.panels.size(); ++k) {
    const WingPanel &a = project.panels[k], &b = again.panels[k];
    FUZZ_CHECK(a.spanCmm == b.spanCmm && a.tipChordCmm == b.tipChordCmm && a.sweepCmm == b.sweepCmm);
    FUZZ_CHECK(a.ribs == b.ribs && std::llabs(a.rib.aileronCutCmm - b.rib.aileronCutCmm) <= 1);
    FUZZ_CHECK(std::fabs(a.washout - b.washout) < 0.01 && std::fabs(a.dihedral - b.dihedral) < 0.01);
  }
  return 0;
}
