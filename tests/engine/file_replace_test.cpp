// Replacing a file through the real file system: whole or not at all, and only a regular file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "program_fixture.h"

namespace ribnest {
namespace {

namespace fs = std::filesystem;

class FileReplaceTest : public ::testing::Test {
 protected:
  FileReplaceTest()
      : folder(fs::path(::testing::TempDir()) /
               ("replace-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()))) {
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  ~FileReplaceTest() override { fs::remove_all(folder); }

  std::string Replace(const fs::path& path, const std::string& bytes) {
    return form.ReplaceFile(path, bytes);
  }

  MemoryForm form;  // the in-memory platform keeps the real file system's replacement
  fs::path folder;
};

TEST_F(FileReplaceTest, WritesNewFilesAndReplacesOldOnesWhole) {
  EXPECT_EQ(Replace(folder / "a.svg", "new"), "");
  EXPECT_EQ(ReadFile(folder / "a.svg"), "new");
  std::ofstream(folder / "b.svg") << std::string(5000, 'x');
  EXPECT_EQ(Replace(folder / "b.svg", "short"), "");
  EXPECT_EQ(ReadFile(folder / "b.svg"), "short");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2);
}

TEST_F(FileReplaceTest, RefusesWhatIsNotARegularFileAndLeavesItAlone) {
  fs::create_directory(folder / "dir.svg");
  EXPECT_EQ(Replace(folder / "dir.svg", "x"), std::strerror(EISDIR));
  EXPECT_TRUE(fs::is_directory(folder / "dir.svg"));

  ASSERT_EQ(::mkfifo((folder / "pipe.svg").c_str(), 0600), 0);
  EXPECT_EQ(Replace(folder / "pipe.svg", "x"), "Not a regular file");
  EXPECT_TRUE(fs::is_fifo(folder / "pipe.svg"));

  EXPECT_EQ(Replace(folder / "missing" / "c.svg", "x"), std::strerror(ENOENT));
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2)
      << "no temporary file is left behind";
}

}  // namespace
}  // namespace ribnest
