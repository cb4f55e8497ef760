// Replacing a file whole: the bytes go to a temporary file beside the target, which is then renamed
// over it, so a write that fails leaves any earlier file of that name as it was. The program's only
// system calls live here.
#include "base/file_replace.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

namespace ribnest {
namespace {

std::string Reason(int error) { return std::strerror(error); }

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

FileCalls::Status StatusOf(const struct stat& info) {
  FileCalls::Status status;
  status.regular = S_ISREG(info.st_mode);
  status.directory = S_ISDIR(info.st_mode);
  status.link = S_ISLNK(info.st_mode);
  status.permissions = info.st_mode & 07777;
  status.owner = info.st_uid;
  status.group = info.st_gid;
  return status;
}

// The path with the symbolic links of its final part followed, so that the file a link leads to
// gets the bytes and the link stays a link. The folders on the way need no resolving: the rename
// goes through them as any other call does. A link that leads nowhere names the file to create.
int FollowLinks(FileCalls& calls, std::string& path) {
  constexpr int kMaxLinks = 40;  // as many as the system itself follows in one path
  for (int followed = 0;; ++followed) {
    FileCalls::Status entry;
    if (calls.GetLinkStatus(path, entry) != 0 || !entry.link) return 0;
    if (followed == kMaxLinks) return ELOOP;
    std::string target;
    if (const int error = calls.ReadLink(path, target); error != 0) return error;
    if (target.empty()) return ENOENT;
    const std::string folder = FolderOf(path);
    path = target.front() == '/' ? target : (folder == "/" ? "" : folder) + "/" + target;
  }
}

// The system's word that the process may not give a file that owner or group.
bool MayNot(int error) { return error == EPERM || error == EINVAL; }

// Gives the new file the owner and group of the file it replaces where the process may: only an
// administrator can give a file away, an ordinary user can keep its group when a member of it.
// What cannot be kept takes its set-user-ID or set-group-ID bit along, which must never pass to
// another owner than the one who set it.
int KeepOwner(FileCalls& calls, int fd, const FileCalls::Status& target, unsigned& permissions) {
  constexpr unsigned kUnchanged = static_cast<unsigned>(-1);
  int error = calls.SetOwner(fd, target.owner, target.group);
  if (!MayNot(error)) return error;
  permissions &= ~04000u;
  error = calls.SetOwner(fd, kUnchanged, target.group);
  if (!MayNot(error)) return error;
  permissions &= ~02000u;
  return 0;
}

// Eight random letters and digits for a temporary name; a clash is met by trying another.
std::string RandomSuffix() {
  static constexpr char kChars[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  unsigned char bytes[8] = {};
  if (::getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) {
    // No randomness to be had: the process and a count are unique enough, O_EXCL does the rest.
    static unsigned count = 0;
    const unsigned long mix = static_cast<unsigned long>(::getpid()) * 2654435761u + ++count;
    for (std::size_t i = 0; i < sizeof bytes; ++i) bytes[i] = static_cast<unsigned char>(mix >> (4 * i));
  }
  std::string suffix;
  for (const unsigned char b : bytes) suffix += kChars[b % (sizeof kChars - 1)];
  return suffix;
}

int WriteAll(FileCalls& calls, int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    std::size_t written = 0;
    const int error = calls.Write(fd, bytes.data() + done, bytes.size() - done, written);
    if (error == EINTR) continue;
    if (error != 0) return error;
    if (written == 0) return EIO;
    done += written;
  }
  return 0;
}

// Creates the temporary file beside the target; sets temp to its name.
int CreateTemporary(FileCalls& calls, const std::string& folder, unsigned permissions, std::string& temp,
                    int& fd) {
  constexpr int kAttempts = 100;
  int error = EEXIST;
  for (int attempt = 0; attempt < kAttempts && error == EEXIST; ++attempt) {
    temp = folder + "/.ribnest-" + RandomSuffix();
    error = calls.CreateNew(temp, permissions, fd);
  }
  return error;
}

// The folder's entry for the new name reaches the disk only when the folder itself is synced.
int SyncFolder(FileCalls& calls, const std::string& folder) {
  int fd = -1;
  if (const int error = calls.OpenFolder(folder, fd); error != 0) return error;
  int error = calls.Sync(fd);
  if (error == EINVAL) error = 0;  // a file system that cannot sync a folder: nothing more can be done
  const int closed = calls.Close(fd);
  return error != 0 ? error : closed;
}

}  // namespace

int FileCalls::GetStatus(const std::string& path, Status& status) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return errno;
  status = StatusOf(info);
  return 0;
}

int FileCalls::GetLinkStatus(const std::string& path, Status& status) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return errno;
  status = StatusOf(info);
  return 0;
}

int FileCalls::ReadLink(const std::string& path, std::string& target) {
  // A link's size is what it holds; a link rewritten meanwhile may be longer, and is read again.
  for (std::size_t size = 256;; size *= 2) {
    target.resize(size);
    const ssize_t n = ::readlink(path.c_str(), target.data(), size);
    if (n < 0) return errno;
    if (static_cast<std::size_t>(n) < size) {
      target.resize(static_cast<std::size_t>(n));
      return 0;
    }
  }
}

int FileCalls::CreateNew(const std::string& path, unsigned permissions, int& fd) {
  fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(permissions));
  return fd < 0 ? errno : 0;
}

int FileCalls::SetOwner(int fd, unsigned owner, unsigned group) {
  return ::fchown(fd, static_cast<uid_t>(owner), static_cast<gid_t>(group)) != 0 ? errno : 0;
}

int FileCalls::SetPermissions(int fd, unsigned permissions) {
  return ::fchmod(fd, static_cast<mode_t>(permissions)) != 0 ? errno : 0;
}

int FileCalls::Write(int fd, const char* data, std::size_t size, std::size_t& written) {
  const ssize_t n = ::write(fd, data, size);
  if (n < 0) return errno;
  written = static_cast<std::size_t>(n);
  return 0;
}

int FileCalls::StartWriteBack(int fd) {
  return ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE) != 0 ? errno : 0;
}

int FileCalls::Sync(int fd) { return ::fsync(fd) != 0 ? errno : 0; }

int FileCalls::Close(int fd) { return ::close(fd) != 0 ? errno : 0; }

int FileCalls::Rename(const std::string& from, const std::string& to) {
  return ::rename(from.c_str(), to.c_str()) != 0 ? errno : 0;
}

int FileCalls::Remove(const std::string& path) { return ::unlink(path.c_str()) != 0 ? errno : 0; }

int FileCalls::ReadSmall(const std::string& path, std::size_t most, std::string& bytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  bytes.clear();
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 || bytes.size() + static_cast<std::size_t>(n) > most) {
      const int error = n < 0 ? errno : EFBIG;
      ::close(fd);
      return error;
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  return ::close(fd) != 0 ? errno : 0;
}

int FileCalls::OpenFolder(const std::string& path, int& fd) {
  fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  return fd < 0 ? errno : 0;
}

bool StagedReplacement::Add(const std::string& link, const std::string& bytes) {
  Staged& file = files_.emplace_back();
  file.path = link;
  const auto fail = [&](ReplaceResult failure) {
    file.failure = std::move(failure);
    return false;
  };
  const auto kept = [](int error) { return ReplaceResult{ReplaceResult::Outcome::Kept, Reason(error)}; };
  std::string path = link;
  if (const int error = FollowLinks(calls_, path); error != 0) return fail(kept(error));
  // Only a regular file is replaced: renaming over a folder fails by itself, and a device or a pipe
  // of that name (/dev/null, say) must never be swapped for a file. A replaced file keeps its
  // mode; a new one gets that of any new file, which the system derives from the umask.
  FileCalls::Status target;
  unsigned permissions = 0666;
  const bool replacing = calls_.GetStatus(path, target) == 0;
  if (replacing) {
    if (!target.regular)
      return fail(target.directory ? kept(EISDIR)
                                   : ReplaceResult{ReplaceResult::Outcome::Kept, "Not a regular file"});
    permissions = target.permissions;
  }
  std::string temp;
  int fd = -1;
  // Created with the permission bits only: the special bits come once the owner is settled.
  if (const int error = CreateTemporary(calls_, FolderOf(path), permissions & 0777, temp, fd); error != 0)
    return fail(kept(error));

  // A change of owner clears the special bits, and the umask cut the others: the mode comes last.
  int error = replacing ? KeepOwner(calls_, fd, target, permissions) : 0;
  if (error == 0 && replacing) error = calls_.SetPermissions(fd, permissions);
  if (error == 0) error = WriteAll(calls_, fd, bytes);
  if (error != 0) {
    // The first failure is the one to report; the file it leaves behind goes whether or not the
    // removal can still succeed.
    calls_.Close(fd);
    calls_.Remove(temp);
    return fail(kept(error));
  }
  // Only a hint: the sync at the commit is what tells whether the bytes are on the disk.
  calls_.StartWriteBack(fd);
  file.target = std::move(path);
  file.temp = std::move(temp);
  file.fd = fd;
  return true;
}

std::vector<CommittedFile> StagedReplacement::Commit() {
  std::vector<Staged> files = std::move(files_);
  files_.clear();
  std::vector<CommittedFile> results;
  // Every file's bytes reach the disk before any file is renamed; the write-back of all of them
  // has been under way since each was added, so the syncs after the first find little to wait for.
  std::size_t synced = 0;
  for (; synced < files.size() && (files[synced].fd >= 0 || files[synced].synced); ++synced)
    if (!SyncOne(files[synced])) break;

  std::size_t renamed = 0;
  for (; renamed < synced; ++renamed) {
    Staged& file = files[renamed];
    if (const int error = calls_.Rename(file.temp, file.target); error != 0) {
      file.failure = {ReplaceResult::Outcome::Kept, Reason(error)};
      break;
    }
    file.temp.clear();
    results.push_back({file.path, {}});
  }
  // The renamed files are whole and in place; only whether their names survive a power cut is
  // open until each folder, once, is synced.
  std::vector<std::string> folders;
  for (std::size_t i = 0; i < renamed; ++i) {
    const std::string folder = FolderOf(files[i].target);
    if (std::find(folders.begin(), folders.end(), folder) != folders.end()) continue;
    folders.push_back(folder);
    if (const int error = SyncFolder(calls_, folder); error != 0)
      for (std::size_t j = i; j < renamed; ++j)
        if (FolderOf(files[j].target) == folder)
          results[j].result = {ReplaceResult::Outcome::NotFlushed, Reason(error)};
  }
  // The first file that could not be put in place is reported; it and every file after it go.
  if (renamed < files.size()) results.push_back({files[renamed].path, files[renamed].failure});
  files_ = std::move(files);
  files_.erase(files_.begin(), files_.begin() + static_cast<std::ptrdiff_t>(renamed));
  Discard();
  return results;
}

bool StagedReplacement::SyncOne(Staged& file) {
  if (file.synced) return true;
  int error = calls_.Sync(file.fd);
  const int closed = calls_.Close(file.fd);
  file.fd = -1;
  if (error == 0) error = closed;
  if (error != 0) {
    file.failure = {ReplaceResult::Outcome::Kept, Reason(error)};
    return false;
  }
  file.synced = true;
  return true;
}

CommittedFile StagedReplacement::FirstFailure() const {
  for (const Staged& file : files_)
    if (file.failure.outcome == ReplaceResult::Outcome::Kept) return {file.path, file.failure};
  return {files_.empty() ? std::string() : files_.back().path, {ReplaceResult::Outcome::Kept, "not written"}};
}

bool StagedReplacement::SyncOpen() {
  for (Staged& file : files_) {
    if (file.fd < 0 && !file.synced) return false;
    if (!SyncOne(file)) return false;
  }
  return true;
}

void StagedReplacement::Discard() {
  for (const Staged& file : files_) {
    if (file.fd >= 0) calls_.Close(file.fd);
    if (!file.temp.empty()) calls_.Remove(file.temp);
  }
  files_.clear();
}

ReplaceResult ReplaceFileWith(FileCalls& calls, const std::string& path, const std::string& bytes) {
  StagedReplacement one(calls);
  one.Add(path, bytes);
  return one.Commit().front().result;
}

std::vector<CommittedFile> ReplaceFilesWith(FileCalls& calls, const std::vector<FileBytes>& files) {
  StagedReplacement set(calls);
  // Every file of the set is on the disk before the first is put in place: a full disk or a
  // refused folder leaves every target as it was. The files are synced and closed a batch at a
  // time, so that a set of any size holds few files open.
  bool staged = true;
  for (const FileBytes& file : files) {
    staged = (set.Open() < StagedReplacement::kMostFiles || set.SyncOpen()) && set.Add(file.path, file.bytes);
    if (!staged) break;
  }
  if (staged && set.SyncOpen()) return set.Commit();
  // A file that could not be written or synced leaves every target as it was: it alone is told.
  std::vector<CommittedFile> failed{set.FirstFailure()};
  set.Discard();
  return failed;
}

std::string RemoveFileWith(FileCalls& calls, const std::string& path) {
  const int error = calls.Remove(path);
  return error == 0 ? std::string() : Reason(error);
}

std::vector<std::string> FileNamesIn(const std::string& folder) {
  std::vector<std::string> names;
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return names;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    struct stat status {};
    // Without d_type from the file system, the entry itself says what it is; a link is not followed.
    const bool folderEntry =
        entry->d_type == DT_DIR ||
        (entry->d_type == DT_UNKNOWN && ::lstat((folder + "/" + name).c_str(), &status) == 0 &&
         S_ISDIR(status.st_mode));
    if (!folderEntry) names.push_back(name);
  }
  ::closedir(dir);
  return names;
}

}  // namespace ribnest
