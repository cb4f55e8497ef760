// The files of the public airfoil collection, for the tests that read every one of them.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "program_fixture.h"

namespace ribnest {

struct CollectionFile {
  std::string name;   // "naca23021.dat"
  std::string bytes;  // as the file holds them
};

// Every file of the archive, sorted by name; nothing where the archive is not at hand. It is
// unpacked into a folder of this process's own, since other runs of the suite may sweep at the
// same time, and the folder is gone again on return.
inline std::optional<std::vector<CollectionFile>> ReadAirfoilCollection() {
  const std::filesystem::path archive = RIBNEST_AIRFOIL_ARCHIVE;
  if (archive.empty() || !std::filesystem::exists(archive)) return std::nullopt;
  const std::filesystem::path folder =
      std::filesystem::path(::testing::TempDir()) / ("airfoil-collection-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::string unpack = "tar -xJf '" + archive.string() + "' -C '" + folder.string() + "'";
  if (std::system(unpack.c_str()) != 0) {
    std::filesystem::remove_all(folder);
    ADD_FAILURE() << unpack;
    return std::nullopt;
  }
  std::vector<CollectionFile> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) files.push_back({entry.path().filename().string(), ReadFile(entry.path())});
  std::filesystem::remove_all(folder);
  std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  return files;
}

}  // namespace ribnest
