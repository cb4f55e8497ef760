// A folder of the running test's own in the tests' temporary folder.
#pragma once

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace ribnest {

// Named after the test and the process: ctest runs each test in a process of its own, side by
// side, and two runs of the suite at once (two checkouts) keep out of each other's files too.
// Made empty.
inline std::filesystem::path TestFolder(const std::string& prefix) {
  const std::filesystem::path folder =
      std::filesystem::path(::testing::TempDir()) /
      (prefix + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
       std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

}  // namespace ribnest
