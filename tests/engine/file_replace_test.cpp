// Replacing a file through the real file system: whole or not at all, only a regular file, with
// the file and its folder synced, and with the permissions a file should get.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "app/file_replace.h"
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

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  MemoryForm form;  // the in-memory platform keeps the real file system's replacement
  fs::path folder;
};

// The real calls, each recorded by what it does; the one named `failing` fails with `error`
// instead (a close still closes).
class WatchedCalls : public FileCalls {
 public:
  std::vector<std::string> calls;
  std::string failing;
  int error = EIO;

  int CreateNew(const std::string& path, unsigned permissions, int& fd) override {
    if (Fails("create")) return error;
    const int result = FileCalls::CreateNew(path, permissions, fd);
    file_ = fd;
    return result;
  }
  int SetPermissions(int fd, unsigned permissions) override {
    return Fails("chmod") ? error : FileCalls::SetPermissions(fd, permissions);
  }
  int Write(int fd, const char* data, std::size_t size, std::size_t& written) override {
    return Fails("write") ? error : FileCalls::Write(fd, data, size, written);
  }
  int Sync(int fd) override { return Fails("sync " + Of(fd)) ? error : FileCalls::Sync(fd); }
  int Close(int fd) override {
    const bool fails = Fails("close " + Of(fd));
    const int result = FileCalls::Close(fd);
    if (fd == file_) file_ = -1;  // the number may come back for the folder
    return fails ? error : result;
  }
  int Rename(const std::string& from, const std::string& to) override {
    return Fails("rename") ? error : FileCalls::Rename(from, to);
  }
  int Remove(const std::string& path) override { return Fails("remove") ? error : FileCalls::Remove(path); }
  int OpenFolder(const std::string& path, int& fd) override {
    if (Fails("open folder")) return error;
    const int result = FileCalls::OpenFolder(path, fd);
    folder_ = fd;
    return result;
  }

 private:
  bool Fails(const std::string& call) {
    calls.push_back(call);
    return call == failing;
  }
  std::string Of(int fd) const { return fd == file_ ? "file" : fd == folder_ ? "folder" : "other"; }
  int file_ = -1, folder_ = -1;
};

TEST_F(FileReplaceTest, SyncsTheFileBeforeTheRenameAndTheFolderAfterIt) {
  std::ofstream(folder / "a.svg") << "old";
  WatchedCalls calls;
  EXPECT_EQ(ReplaceFileWith(calls, (folder / "a.svg").string(), "new"), "");
  EXPECT_EQ(calls.calls, (std::vector<std::string>{"create", "chmod", "write", "sync file", "close file",
                                                   "rename", "open folder", "sync folder", "close folder"}));
  EXPECT_EQ(ReadFile(folder / "a.svg"), "new");
}

TEST_F(FileReplaceTest, EveryFailingCallIsReportedAndNoTemporaryFileStays) {
  struct Case {
    const char* call;
    int error;
    std::string reason, content;  // what the replacement returns, what the file holds after it
  };
  const Case cases[] = {
      {"create", EACCES, std::strerror(EACCES), "old"},
      {"chmod", EPERM, std::strerror(EPERM), "old"},
      {"write", ENOSPC, std::strerror(ENOSPC), "old"},
      {"sync file", EIO, std::strerror(EIO), "old"},
      {"close file", EIO, std::strerror(EIO), "old"},
      {"rename", EXDEV, std::strerror(EXDEV), "old"},
      // Once renamed the new file is whole, but whether its name survives a power cut is unknown.
      {"open folder", EACCES, std::strerror(EACCES), "new"},
      {"sync folder", EIO, std::strerror(EIO), "new"},
      {"close folder", EIO, std::strerror(EIO), "new"},
      {"sync folder", EINVAL, "", "new"},  // a file system that cannot sync a folder
      {"remove", EIO, "", "new"},          // nothing needs removing
  };
  for (const Case& c : cases) {
    const std::string label = std::string(c.call) + " failing with " + std::strerror(c.error);
    std::ofstream(folder / "a.svg") << "old";
    WatchedCalls calls;
    calls.failing = c.call;
    calls.error = c.error;
    EXPECT_EQ(ReplaceFileWith(calls, (folder / "a.svg").string(), "new"), c.reason) << label;
    EXPECT_EQ(ReadFile(folder / "a.svg"), c.content) << label;
    EXPECT_EQ(Names(), std::vector<std::string>{"a.svg"}) << label;
  }
}

TEST_F(FileReplaceTest, ANewFileFollowsTheUmaskAndAReplacedOneKeepsItsPermissions) {
  const auto permissions = [](const fs::path& path) {
    return fs::status(path).permissions() & fs::perms::all;
  };
  const mode_t umask = ::umask(027);  // the test runs alone; the program itself never sets the umask
  const std::string created = Replace(folder / "new.svg", "x");
  ::umask(umask);
  ASSERT_EQ(created, "");
  EXPECT_EQ(permissions(folder / "new.svg"), fs::perms(0640));

  // Under a umask of 022 too: a group-writable file stays group-writable.
  for (const fs::perms kept : {fs::perms(0600), fs::perms(0644), fs::perms(0444), fs::perms(0666)}) {
    std::ofstream(folder / "old.svg") << "old";
    fs::permissions(folder / "old.svg", kept);
    const mode_t usual = ::umask(022);
    const std::string replaced = Replace(folder / "old.svg", "new");
    ::umask(usual);
    ASSERT_EQ(replaced, "");
    EXPECT_EQ(permissions(folder / "old.svg"), kept);
    EXPECT_EQ(ReadFile(folder / "old.svg"), "new");
    fs::remove(folder / "old.svg");
  }
}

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
  EXPECT_EQ(Names(), (std::vector<std::string>{"dir.svg", "pipe.svg"})) << "no temporary file is left behind";
}

}  // namespace
}  // namespace ribnest
