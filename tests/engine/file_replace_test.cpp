// Replacing a file through the real file system: whole or not at all, only a regular file, with
// the file and its folder synced, and with the permissions a file should get.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <set>
#include <sstream>
#include <vector>

#include "base/file_replace.h"
#include "program_fixture.h"
#include "test_folder.h"

namespace ribnest {

void PrintTo(const ReplaceResult& result, std::ostream* out) {
  static constexpr const char* kOutcomes[] = {"Replaced", "NotFlushed", "Kept"};
  *out << kOutcomes[static_cast<int>(result.outcome)] << " '" << result.reason << "'";
}

namespace {

namespace fs = std::filesystem;

using Outcome = ReplaceResult::Outcome;
const ReplaceResult kReplaced{};
ReplaceResult Kept(int error) { return {Outcome::Kept, std::strerror(error)}; }

class FileReplaceTest : public ::testing::Test {
 protected:
  FileReplaceTest() : folder(TestFolder("replace")) {}
  ~FileReplaceTest() override { fs::remove_all(folder); }

  ReplaceResult Replace(const fs::path& path, const std::string& bytes) {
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

// The real calls, each recorded by what it does; the one named `failing`, or the one at
// `failingAt` in the order made, fails with `error` instead (a close still closes).
class WatchedCalls : public FileCalls {
 public:
  std::vector<std::string> calls;
  std::string failing;
  int failingAt = -1;
  int error = EIO;

  int CreateNew(const std::string& path, unsigned permissions, int& fd) override {
    if (Fails("create")) return error;
    const int result = FileCalls::CreateNew(path, permissions, fd);
    if (result == 0) files_.insert(fd);
    return result;
  }
  int SetOwner(int fd, unsigned owner, unsigned group) override {
    return Fails("chown") ? error : FileCalls::SetOwner(fd, owner, group);
  }
  int SetPermissions(int fd, unsigned permissions) override {
    return Fails("chmod") ? error : FileCalls::SetPermissions(fd, permissions);
  }
  int Write(int fd, const char* data, std::size_t size, std::size_t& written) override {
    return Fails("write") ? error : FileCalls::Write(fd, data, size, written);
  }
  int StartWriteBack(int fd) override { return Fails("write-back") ? error : FileCalls::StartWriteBack(fd); }
  int Sync(int fd) override { return Fails("sync " + Of(fd)) ? error : FileCalls::Sync(fd); }
  int Close(int fd) override {
    const bool fails = Fails("close " + Of(fd));
    const int result = FileCalls::Close(fd);
    files_.erase(fd);  // the number may come back for another file or a folder
    folders_.erase(fd);
    return fails ? error : result;
  }
  int Rename(const std::string& from, const std::string& to) override {
    return Fails("rename " + fs::path(to).filename().string()) ? error : FileCalls::Rename(from, to);
  }
  int Remove(const std::string& path) override { return Fails("remove") ? error : FileCalls::Remove(path); }
  int OpenFolder(const std::string& path, int& fd) override {
    if (Fails("open folder " + fs::path(path).filename().string())) return error;
    const int result = FileCalls::OpenFolder(path, fd);
    if (result == 0) folders_.insert(fd);
    return result;
  }

 private:
  bool Fails(const std::string& call) {
    calls.push_back(call);
    return call == failing || static_cast<int>(calls.size()) - 1 == failingAt;
  }
  std::string Of(int fd) const {
    return files_.contains(fd) ? "file" : folders_.contains(fd) ? "folder" : "other";
  }
  std::set<int> files_, folders_;
};

TEST_F(FileReplaceTest, SyncsTheFileBeforeTheRenameAndTheFolderAfterIt) {
  std::ofstream(folder / "a.svg") << "old";
  WatchedCalls calls;
  EXPECT_EQ(ReplaceFileWith(calls, (folder / "a.svg").string(), "new"), kReplaced);
  EXPECT_EQ(calls.calls,
            (std::vector<std::string>{
                "create", "chown", "chmod", "write", "write-back", "sync file", "close file", "rename a.svg",
                "open folder " + folder.filename().string(), "sync folder", "close folder"}));
  EXPECT_EQ(ReadFile(folder / "a.svg"), "new");
}

TEST_F(FileReplaceTest, EveryFailingCallIsReportedAndNoTemporaryFileStays) {
  struct Case {
    const char* call;
    int error;
    ReplaceResult result;
    std::string content;  // what the file holds after the replacement
  };
  const ReplaceResult notFlushed{Outcome::NotFlushed, std::strerror(EIO)};
  const Case cases[] = {
      {"create", EACCES, Kept(EACCES), "old"},
      {"chown", EIO, Kept(EIO), "old"},
      {"chmod", EPERM, Kept(EPERM), "old"},
      {"write", ENOSPC, Kept(ENOSPC), "old"},
      {"sync file", EIO, Kept(EIO), "old"},
      {"close file", EIO, Kept(EIO), "old"},
      {"write-back", EIO, kReplaced, "new"},  // only a hint: the sync tells
      {"rename a.svg", EXDEV, Kept(EXDEV), "old"},
      // Once renamed the new file is whole and in place; only whether its name survives a power
      // cut is unknown, and that is what is said.
      {"open folder", EACCES, {Outcome::NotFlushed, std::strerror(EACCES)}, "new"},
      {"sync folder", EIO, notFlushed, "new"},
      {"close folder", EIO, notFlushed, "new"},
      {"sync folder", EINVAL, kReplaced, "new"},  // a file system that cannot sync a folder
      {"remove", EIO, kReplaced, "new"},          // nothing needs removing
      {"chown", EPERM, kReplaced, "new"},         // the process may not give the file away
  };
  for (const Case& c : cases) {
    const std::string label = std::string(c.call) + " failing with " + std::strerror(c.error);
    std::ofstream(folder / "a.svg") << "old";
    WatchedCalls calls;
    calls.failing =
        c.call == std::string("open folder") ? "open folder " + folder.filename().string() : c.call;
    calls.error = c.error;
    EXPECT_EQ(ReplaceFileWith(calls, (folder / "a.svg").string(), "new"), c.result) << label;
    EXPECT_EQ(ReadFile(folder / "a.svg"), c.content) << label;
    EXPECT_EQ(Names(), std::vector<std::string>{"a.svg"}) << label;
  }
}

TEST_F(FileReplaceTest, ANewFileFollowsTheUmaskAndAReplacedOneKeepsItsPermissions) {
  const auto permissions = [](const fs::path& path) {
    return fs::status(path).permissions() & fs::perms::all;
  };
  const mode_t umask = ::umask(027);  // the test runs alone; the program itself never sets the umask
  const ReplaceResult created = Replace(folder / "new.svg", "x");
  ::umask(umask);
  ASSERT_EQ(created, kReplaced);
  EXPECT_EQ(permissions(folder / "new.svg"), fs::perms(0640));

  // Under a umask of 022 too: a group-writable file stays group-writable.
  for (const fs::perms kept : {fs::perms(0600), fs::perms(0644), fs::perms(0444), fs::perms(0666)}) {
    std::ofstream(folder / "old.svg") << "old";
    fs::permissions(folder / "old.svg", kept);
    const mode_t usual = ::umask(022);
    const ReplaceResult replaced = Replace(folder / "old.svg", "new");
    ::umask(usual);
    ASSERT_EQ(replaced, kReplaced);
    EXPECT_EQ(permissions(folder / "old.svg"), kept);
    EXPECT_EQ(ReadFile(folder / "old.svg"), "new");
    fs::remove(folder / "old.svg");
  }
}

TEST_F(FileReplaceTest, WritesNewFilesAndReplacesOldOnesWhole) {
  EXPECT_EQ(Replace(folder / "a.svg", "new"), kReplaced);
  EXPECT_EQ(ReadFile(folder / "a.svg"), "new");
  std::ofstream(folder / "b.svg") << std::string(5000, 'x');
  EXPECT_EQ(Replace(folder / "b.svg", "short"), kReplaced);
  EXPECT_EQ(ReadFile(folder / "b.svg"), "short");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2);
}

TEST_F(FileReplaceTest, RefusesWhatIsNotARegularFileAndLeavesItAlone) {
  fs::create_directory(folder / "dir.svg");
  EXPECT_EQ(Replace(folder / "dir.svg", "x"), Kept(EISDIR));
  EXPECT_TRUE(fs::is_directory(folder / "dir.svg"));

  ASSERT_EQ(::mkfifo((folder / "pipe.svg").c_str(), 0600), 0);
  EXPECT_EQ(Replace(folder / "pipe.svg", "x"), (ReplaceResult{Outcome::Kept, "Not a regular file"}));
  EXPECT_TRUE(fs::is_fifo(folder / "pipe.svg"));

  EXPECT_EQ(Replace(folder / "missing" / "c.svg", "x"), Kept(ENOENT));
  EXPECT_EQ(Names(), (std::vector<std::string>{"dir.svg", "pipe.svg"})) << "no temporary file is left behind";
}

TEST_F(FileReplaceTest, ALinkStaysALinkAndTheFileItLeadsToIsReplaced) {
  fs::create_directories(folder / "real");
  std::ofstream(folder / "real" / "rib.svg") << "old";
  fs::create_symlink("real/rib.svg", folder / "link.svg");  // relative to the link's folder
  fs::create_symlink("link.svg", folder / "chain.svg");     // a link to a link
  fs::create_symlink(folder / "real" / "rib.svg", folder / "absolute.svg");
  fs::create_symlink("real/new.svg", folder / "dangling.svg");  // leads to a file not yet there
  fs::create_symlink("loop-b.svg", folder / "loop-a.svg");
  fs::create_symlink("loop-a.svg", folder / "loop-b.svg");
  struct Case {
    const char* link;
    const char* file;  // under folder, the file that gets the bytes
  };
  for (const Case& c : {Case{"link.svg", "real/rib.svg"}, Case{"chain.svg", "real/rib.svg"},
                        Case{"absolute.svg", "real/rib.svg"}, Case{"dangling.svg", "real/new.svg"}}) {
    const std::string bytes = std::string("through ") + c.link;
    EXPECT_EQ(Replace(folder / c.link, bytes), kReplaced) << c.link;
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(folder / c.link))) << c.link;
    EXPECT_EQ(ReadFile(folder / c.file), bytes) << c.link;
  }
  EXPECT_EQ(fs::read_symlink(folder / "link.svg"), "real/rib.svg");
  EXPECT_EQ(Replace(folder / "loop-a.svg", "x"), Kept(ELOOP));
  EXPECT_EQ(Names(), (std::vector<std::string>{"absolute.svg", "chain.svg", "dangling.svg", "link.svg",
                                               "loop-a.svg", "loop-b.svg", "real"}));
}

TEST_F(FileReplaceTest, AReplacedFileKeepsItsOwnerGroupAndEveryModeBit) {
  struct stat info {};
  const auto mode = [&](const fs::path& path) {
    ::stat(path.c_str(), &info);
    return info.st_mode & 07777;
  };
  // The administrator may give the file back to anyone; the test shows it where it runs as one.
  const bool administrator = ::geteuid() == 0;
  const uid_t owner = administrator ? 65534 : ::geteuid();  // nobody
  const gid_t group = administrator ? 65534 : ::getegid();  // nogroup
  for (const mode_t kept : {02444, 04755, 06750, 01777, 07777}) {
    const fs::path path = folder / "special.svg";
    std::ofstream(path) << "old";
    ASSERT_EQ(::chown(path.c_str(), owner, group), 0);
    ASSERT_EQ(::chmod(path.c_str(), kept), 0);
    EXPECT_EQ(Replace(path, "new"), kReplaced);
    EXPECT_EQ(mode(path), kept) << std::oct << kept;
    EXPECT_EQ(info.st_uid, owner);
    EXPECT_EQ(info.st_gid, group);
    EXPECT_EQ(ReadFile(path), "new");
    fs::remove(path);
  }
}

TEST_F(FileReplaceTest, AnOwnerThatCannotBeKeptTakesItsSpecialBitsAlong) {
  // Neither the owner nor the group can be given: the new file is the process's own, and a
  // set-user-ID or set-group-ID bit must not pass to it.
  const fs::path path = folder / "a.svg";
  std::ofstream(path) << "old";
  fs::permissions(path, fs::perms(06755));
  WatchedCalls calls;
  calls.failing = "chown";
  calls.error = EPERM;
  EXPECT_EQ(ReplaceFileWith(calls, path.string(), "new"), kReplaced);
  EXPECT_EQ(fs::status(path).permissions(), fs::perms(0755));
  EXPECT_EQ(ReadFile(path), "new");
}

// Three files in two folders, put in place together; the second replaces an older file.
class StagedFiles : public FileReplaceTest {
 protected:
  StagedFiles() {
    fs::create_directories(folder / "ribs");
    fs::create_directories(folder / "sheets");
    std::ofstream(folder / "ribs" / "b.dxf") << "old";
  }
  const std::vector<fs::path> paths{folder / "ribs" / "a.svg", folder / "ribs" / "b.dxf",
                                    folder / "sheets" / "c.svg"};
  std::vector<CommittedFile> StageAndCommit(WatchedCalls& calls) {
    StagedReplacement batch(calls);
    for (const fs::path& path : paths)
      if (!batch.Add(path.string(), "new " + path.filename().string())) break;
    return batch.Commit();
  }
  // Every name in the two folders: no temporary file may be among them.
  std::vector<std::string> AllNames() const {
    std::vector<std::string> names;
    for (const char* sub : {"ribs", "sheets"})
      for (const auto& entry : fs::directory_iterator(folder / sub))
        names.push_back(std::string(sub) + "/" + entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(StagedFiles, AllAreSyncedBeforeAnyIsRenamedAndEachFolderIsSyncedOnce) {
  WatchedCalls calls;
  const std::vector<CommittedFile> results = StageAndCommit(calls);
  ASSERT_EQ(results.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(results[i].path, paths[i].string());
    EXPECT_EQ(results[i].result, kReplaced);
    EXPECT_EQ(ReadFile(paths[i]), "new " + paths[i].filename().string());
  }
  EXPECT_EQ(calls.calls, (std::vector<std::string>{"create",
                                                   "write",
                                                   "write-back",  // a.svg
                                                   "create",
                                                   "chown",
                                                   "chmod",
                                                   "write",
                                                   "write-back",  // b.dxf, replaced
                                                   "create",
                                                   "write",
                                                   "write-back",  // c.svg
                                                   "sync file",
                                                   "close file",
                                                   "sync file",
                                                   "close file",
                                                   "sync file",
                                                   "close file",
                                                   "rename a.svg",
                                                   "rename b.dxf",
                                                   "rename c.svg",  //
                                                   "open folder ribs",
                                                   "sync folder",
                                                   "close folder",  //
                                                   "open folder sheets",
                                                   "sync folder",
                                                   "close folder"}));
}

TEST_F(StagedFiles, AFailureAtAnyCallPutsInPlaceOnlyTheFilesBeforeItAndTellsTheTruth) {
  WatchedCalls clean;
  StageAndCommit(clean);
  const std::vector<std::string> order = clean.calls;
  for (std::size_t at = 0; at < order.size(); ++at) {
    const std::string label = "call " + std::to_string(at) + ", " + order[at] + ", failing";
    for (const fs::path& path : paths) fs::remove(path);
    std::ofstream(folder / "ribs" / "b.dxf") << "old";
    WatchedCalls calls;
    calls.failingAt = static_cast<int>(at);
    const std::vector<CommittedFile> results = StageAndCommit(calls);

    // The files told are the first ones, in order, and at most the last of them was kept.
    ASSERT_LE(results.size(), paths.size()) << label;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < results.size(); ++i) {
      EXPECT_EQ(results[i].path, paths[i].string()) << label;
      if (!results[i].result.Written()) {
        ++kept;
        EXPECT_EQ(i, results.size() - 1) << label << ": nothing after a kept file is told";
        EXPECT_EQ(results[i].result.reason, std::strerror(EIO)) << label;
      }
    }
    EXPECT_LE(kept, 1u) << label;
    // A file told written holds its new bytes; every other keeps what it had.
    std::vector<std::string> expected;
    for (std::size_t i = 0; i < paths.size(); ++i) {
      const bool written = i < results.size() && results[i].result.Written();
      const bool existed = paths[i].filename() == "b.dxf";
      if (written)
        EXPECT_EQ(ReadFile(paths[i]), "new " + paths[i].filename().string()) << label;
      else if (existed)
        EXPECT_EQ(ReadFile(paths[i]), "old") << label;
      else
        EXPECT_FALSE(fs::exists(paths[i])) << label;
      if (written || existed)
        expected.push_back(paths[i].parent_path().filename().string() + "/" + paths[i].filename().string());
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(AllNames(), expected) << label << ": no temporary file is left";

    // What failed decides what is told: a folder's failure leaves its files in place, unflushed;
    // the write-back is a hint; anything else keeps that file and puts none after it in place.
    const std::string& call = order[at];
    if (call == "write-back") {
      EXPECT_EQ(results.size(), 3u) << label;
      EXPECT_EQ(kept, 0u) << label;
    } else if (call.ends_with("folder") || call.starts_with("open folder")) {
      EXPECT_EQ(results.size(), 3u) << label;
      const bool sheets = at >= order.size() - 3;
      for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(results[i].result.outcome, (i == 2) == sheets ? Outcome::NotFlushed : Outcome::Replaced)
            << label << ", file " << i;
    } else {
      EXPECT_EQ(kept, 1u) << label;
    }
  }
}

TEST_F(StagedFiles, WhatIsNotCommittedGoesAndLeavesEveryTargetAsItWas) {
  WatchedCalls calls;
  {
    StagedReplacement batch(calls);
    for (const fs::path& path : paths) ASSERT_TRUE(batch.Add(path.string(), "new"));
    EXPECT_EQ(batch.Size(), 3u);
  }  // dropped unused, as an export that ends by an exception drops its files
  EXPECT_EQ(AllNames(), (std::vector<std::string>{"ribs/b.dxf"}));
  EXPECT_EQ(ReadFile(folder / "ribs" / "b.dxf"), "old");
  EXPECT_EQ(std::count(calls.calls.begin(), calls.calls.end(), "rename a.svg"), 0);
}

// A wing's files, more than one batch holds: each batch synced and its folder once, and a file
// that cannot be written ends the run there, in whichever batch it is.
TEST_F(FileReplaceTest, ManyFilesGoInPlaceAsOneSetOrNotAtAll) {
  constexpr std::size_t kFiles = StagedReplacement::kMostFiles + 6;
  std::vector<FileBytes> files;
  for (std::size_t i = 0; i < kFiles; ++i)
    files.push_back({(folder / ("rib-" + std::to_string(i) + ".svg")).string(), "rib " + std::to_string(i)});
  const auto names = [&](std::size_t count) {
    std::vector<std::string> expected;
    for (std::size_t i = 0; i < count; ++i) expected.push_back(fs::path(files[i].path).filename().string());
    std::sort(expected.begin(), expected.end());
    return expected;
  };

  WatchedCalls clean;
  const std::vector<CommittedFile> all = ReplaceFilesWith(clean, files);
  ASSERT_EQ(all.size(), kFiles);
  for (std::size_t i = 0; i < kFiles; ++i) {
    EXPECT_EQ(all[i].path, files[i].path);
    EXPECT_EQ(all[i].result, kReplaced);
    EXPECT_EQ(ReadFile(files[i].path), files[i].bytes);
  }
  EXPECT_EQ(std::count(clean.calls.begin(), clean.calls.end(), "sync folder"), 1);

  // Every file is synced before the first rename, though no more than a batch is held open.
  const auto firstRename = std::find_if(clean.calls.begin(), clean.calls.end(),
                                        [](const std::string& call) { return call.starts_with("rename "); });
  EXPECT_EQ(std::count(clean.calls.begin(), firstRename, "sync file"), std::ptrdiff_t(kFiles));

  // The file whose creation fails (the third, of the first batch; the first of the second; the
  // last), or whose sync fails: none is put in place, and no temporary file stays.
  for (const char* call : {"create", "sync file"})
    for (const std::size_t failing : {std::size_t{2}, StagedReplacement::kMostFiles, kFiles - 1}) {
      for (const FileBytes& file : files) fs::remove(file.path);
      WatchedCalls calls;
      std::size_t seen = 0;
      for (std::size_t at = 0; at < clean.calls.size(); ++at)
        if (clean.calls[at] == call && seen++ == failing) calls.failingAt = static_cast<int>(at);
      const std::vector<CommittedFile> results = ReplaceFilesWith(calls, files);
      ASSERT_EQ(results.size(), 1u) << call << " of file " << failing;
      EXPECT_EQ(results.back().path, files[failing].path);
      EXPECT_EQ(results.back().result, Kept(EIO)) << call << " of file " << failing;
      EXPECT_EQ(Names(), names(0)) << call << " of file " << failing;
    }

  // A rename failing part-way: the files before it are in place, it and those after it are not.
  for (const std::size_t failing : {std::size_t{0}, std::size_t{30}, kFiles - 1}) {
    for (const FileBytes& file : files) fs::remove(file.path);
    WatchedCalls calls;
    std::size_t seen = 0;
    for (std::size_t at = 0; at < clean.calls.size(); ++at)
      if (clean.calls[at].starts_with("rename ") && seen++ == failing) calls.failingAt = static_cast<int>(at);
    const std::vector<CommittedFile> results = ReplaceFilesWith(calls, files);
    ASSERT_EQ(results.size(), failing + 1) << "rename of file " << failing;
    EXPECT_EQ(results.back().result, Kept(EIO));
    EXPECT_EQ(Names(), names(failing)) << "rename of file " << failing;
  }
}

}  // namespace
}  // namespace ribnest
