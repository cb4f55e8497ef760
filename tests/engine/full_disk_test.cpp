// An export onto a full file system: the rib that does not fit is reported with the system's reason,
// the files written before stay complete, an earlier file of the failing name stays as it was, and
// no temporary file is left. Runs inside a small tmpfs that CTest mounts in a private namespace
// (RIBNEST_FULL_DISK names it); skipped elsewhere.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "program_fixture.h"

namespace ribnest {
namespace {

namespace fs = std::filesystem;

using FullDisk = ProgramTest;

TEST_F(FullDisk, StopsAtTheRibThatDoesNotFitAndKeepsEverythingElse) {
  const char* mounted = std::getenv("RIBNEST_FULL_DISK");
  if (mounted == nullptr) GTEST_SKIP() << "needs a small file system (see tests/engine/CMakeLists.txt)";
  const fs::path folder(mounted);
  for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());

  // The file system holds 64 KiB; each rib at every option takes about 14 KiB.
  std::ofstream(folder / "wing-4.svg") << "old rib";
  for (Ctl spar : {Ctl::COMBO2, Ctl::COMBO3, Ctl::COMBO4, Ctl::COMBO5}) form.Select(spar, "5×5");
  for (Ctl check : {Ctl::CHECK1, Ctl::CHECK2, Ctl::CHECK3}) form.SetChecked(check, true);
  SelectRoot("200");
  form.Select(Ctl::COMBO7, "101");
  form.Type(Ctl::EDIT6, "15");
  ExportTo(folder / "wing.svg");

  ASSERT_FALSE(form.messages.empty());
  const MemoryForm::Message& warning = form.messages.back();
  EXPECT_EQ(warning.caption, "警告");
  EXPECT_NE(warning.text.find(std::string("を出力できませんでした。\n") + std::strerror(ENOSPC)),
            std::string::npos)
      << warning.text;
  EXPECT_EQ(ReadFile(folder / "wing-4.svg"), "old rib") << "the file that could not be replaced is untouched";

  int complete = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    EXPECT_EQ(name.rfind(".ribnest-", 0), std::string::npos) << "temporary file left: " << name;
    if (name == "wing-4.svg") continue;
    const std::string svg = ReadFile(entry.path());
    EXPECT_EQ(svg.substr(svg.size() - 8), "</svg>\r\n") << name << " is complete";
    ++complete;
  }
  EXPECT_GE(complete, 2);
  EXPECT_LT(complete, 16);
  EXPECT_EQ(warning.text.find((folder / "wing-").string()), 0u);
}

}  // namespace
}  // namespace ribnest
