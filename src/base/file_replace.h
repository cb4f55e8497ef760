// Replacing a file whole, through the few system calls it takes, which sit behind one small class
// so that a test can watch them or make any one of them fail.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace ribnest {

// The system calls of a replacement, as the system makes them. Each returns 0 on success and
// otherwise the errno value of its failure.
class FileCalls {
 public:
  virtual ~FileCalls() = default;

  struct Status {
    bool regular = false, directory = false, link = false;
    unsigned permissions = 0;  // all mode bits but the type: 07777
    unsigned owner = 0, group = 0;
  };
  // The file a path names, following symbolic links.
  virtual int GetStatus(const std::string& path, Status& status);
  // The entry itself: a symbolic link is reported as one.
  virtual int GetLinkStatus(const std::string& path, Status& status);
  // What a symbolic link holds, as written.
  virtual int ReadLink(const std::string& path, std::string& target);
  // Creates a file that does not exist yet, for writing, with the permission bits less the
  // process's umask, as any newly created file gets them. EEXIST when the name is taken.
  virtual int CreateNew(const std::string& path, unsigned permissions, int& fd);
  // Gives an open file an owner and a group.
  virtual int SetOwner(int fd, unsigned owner, unsigned group);
  // Sets the mode bits of an open file exactly, whatever the umask.
  virtual int SetPermissions(int fd, unsigned permissions);
  virtual int Write(int fd, const char* data, std::size_t size, std::size_t& written);
  // Starts writing the file's bytes to the disk without waiting for them: a hint, so that the
  // syncs of many files wait for the disk once rather than once each.
  virtual int StartWriteBack(int fd);
  virtual int Sync(int fd);
  virtual int Close(int fd);
  virtual int Rename(const std::string& from, const std::string& to);
  virtual int Remove(const std::string& path);
  virtual int OpenFolder(const std::string& path, int& fd);
  // Reads a whole file of at most `most` bytes (EFBIG for a longer one).
  virtual int ReadSmall(const std::string& path, std::size_t most, std::string& bytes);
};

// What became of a replacement.
struct ReplaceResult {
  enum class Outcome {
    Replaced,    // the file holds the new bytes, and its name is on the disk
    NotFlushed,  // the file holds the new bytes, but its folder could not be synced: after a power
                 // cut the name may still lead to the earlier file, or to none
    Kept,        // nothing was replaced: an earlier file of that name is as it was
  };
  Outcome outcome = Outcome::Replaced;
  std::string reason;  // the system's reason, for NotFlushed and Kept

  bool Written() const { return outcome != Outcome::Kept; }
  friend bool operator==(const ReplaceResult&, const ReplaceResult&) = default;
};

// A file of a batch, as its commit left it: the path as it was given.
struct CommittedFile {
  std::string path;
  ReplaceResult result;
};

// Files replaced together, as an export writes many: each is written beside its target when it
// is added and its write-back started; Commit then syncs them all, renames each over its target
// and syncs each folder once, so that the disk is waited for once for the lot rather than twice
// for each file. No file is renamed before its bytes are on the disk, and until Commit every
// target is as it was. Each file is replaced as ReplaceFileWith replaces one.
class StagedReplacement {
 public:
  // A file added is held open until it is synced: a caller syncs them (SyncOpen) before it holds this many,
  // well within what a process may hold open.
  static constexpr std::size_t kMostFiles = 64;

  explicit StagedReplacement(FileCalls& calls) : calls_(calls) {}
  ~StagedReplacement() { Discard(); }
  StagedReplacement(const StagedReplacement&) = delete;
  StagedReplacement& operator=(const StagedReplacement&) = delete;

  // Writes the bytes beside the file at path, to take its place at the commit. False when that
  // failed: the commit then reports this file as kept, and adding more is of no use, for nothing
  // after a failed file is put in place.
  bool Add(const std::string& path, const std::string& bytes);
  std::size_t Size() const { return files_.size(); }
  // The files added whose bytes are not yet synced, each held open.
  std::size_t Open() const {
    return static_cast<std::size_t>(
        std::count_if(files_.begin(), files_.end(), [](const Staged& file) { return file.fd >= 0; }));
  }
  // Syncs and closes every file added so far, keeping each beside its target for the commit; false
  // when one could not be (or could not be written), after which adding more is of no use.
  bool SyncOpen();
  // The first file that could not be written or synced, with why.
  CommittedFile FirstFailure() const;
  // Puts the files in place in the order added, as far as the first that cannot be, which is
  // reported kept; those after it are dropped, their targets as they were. A result for each file
  // up to that one. Leaves the batch empty.
  std::vector<CommittedFile> Commit();
  // Drops every file added: the temporary files go, the targets stay as they were.
  void Discard();

 private:
  struct Staged {
    std::string path;    // as given
    std::string target;  // the file it replaces, its links followed
    std::string temp;    // "" when nothing could be staged
    int fd = -1;
    bool synced = false;    // its bytes are on the disk and fd is closed
    ReplaceResult failure;  // why it could not be staged
  };
  bool SyncOne(Staged& file);
  FileCalls& calls_;
  std::vector<Staged> files_;
};

// Puts bytes into the file at path, replacing a regular file of that name whole or not at all, and
// makes the new name durable: the bytes go to a new file beside the target, are synced, the file is
// renamed over the target and the folder is synced. A symbolic link is followed to the file it
// leads to, which is replaced, and the link stays. A new file gets the permissions of any new file;
// a replaced one keeps its mode bits, and its owner and group where the process may give them. A
// hard link cannot be kept: the replaced file is a new one, and other names of the old one keep
// the old bytes.
ReplaceResult ReplaceFileWith(FileCalls& calls, const std::string& path, const std::string& bytes);

// A file to be written: its path and every byte it is to hold.
struct FileBytes {
  std::string path, bytes;
};

// Replaces the files in their order as one set, each as ReplaceFileWith replaces one: every file's
// bytes are written and synced before the first is put in place, so that a full disk changes
// nothing (the one result is then the file that could not be written); the syncs wait for the disk
// once a batch rather than twice a file. Otherwise a result for each file as far as the first that
// could not be put in place, which is the last told; none after it is touched.
std::vector<CommittedFile> ReplaceFilesWith(FileCalls& calls, const std::vector<FileBytes>& files);

// Removes the file at path through calls: "" when it is gone, otherwise the system's reason.
std::string RemoveFileWith(FileCalls& calls, const std::string& path);

// The names of the entries in a folder that are not folders themselves ("." for the working
// folder), in no particular order; none when it cannot be read.
std::vector<std::string> FileNamesIn(const std::string& folder);

}  // namespace ribnest
