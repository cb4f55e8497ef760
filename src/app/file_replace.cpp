// Replacing a file whole: the bytes go to a temporary file beside the target, which is then renamed
// over it, so a write that fails leaves any earlier file of that name as it was. The program's only
// system calls live here.
#include "app/file_replace.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "app/platform.h"

namespace ribnest {
namespace {

std::string Reason(int error) { return std::strerror(error); }

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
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
  status.regular = S_ISREG(info.st_mode);
  status.directory = S_ISDIR(info.st_mode);
  status.permissions = info.st_mode & 07777;
  return 0;
}

int FileCalls::CreateNew(const std::string& path, unsigned permissions, int& fd) {
  fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(permissions));
  return fd < 0 ? errno : 0;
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

int FileCalls::Sync(int fd) { return ::fsync(fd) != 0 ? errno : 0; }

int FileCalls::Close(int fd) { return ::close(fd) != 0 ? errno : 0; }

int FileCalls::Rename(const std::string& from, const std::string& to) {
  return ::rename(from.c_str(), to.c_str()) != 0 ? errno : 0;
}

int FileCalls::Remove(const std::string& path) { return ::unlink(path.c_str()) != 0 ? errno : 0; }

int FileCalls::OpenFolder(const std::string& path, int& fd) {
  fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  return fd < 0 ? errno : 0;
}

std::string ReplaceFileWith(FileCalls& calls, const std::string& path, const std::string& bytes) {
  // Only a regular file is replaced: renaming over a folder fails by itself, and a device or a pipe
  // of that name (/dev/null, say) must never be swapped for a file. A replaced file keeps its
  // permissions; a new one gets those of any new file, which the system derives from the umask.
  FileCalls::Status target;
  unsigned permissions = 0666;
  const bool replacing = calls.GetStatus(path, target) == 0;
  if (replacing) {
    if (!target.regular) return target.directory ? Reason(EISDIR) : std::string("Not a regular file");
    permissions = target.permissions & 0777;
  }
  const std::string folder = FolderOf(path);
  std::string temp;
  int fd = -1;
  if (const int error = CreateTemporary(calls, folder, permissions, temp, fd); error != 0)
    return Reason(error);

  // The umask cuts the bits of the new file; a replaced file must come back with all of its own.
  int error = replacing ? calls.SetPermissions(fd, permissions) : 0;
  if (error == 0) error = WriteAll(calls, fd, bytes);
  if (error == 0) error = calls.Sync(fd);
  const int closed = calls.Close(fd);
  if (error == 0) error = closed;
  if (error == 0) error = calls.Rename(temp, path);
  if (error != 0) {
    // The first failure is the one to report; the file it leaves behind goes whether or not the
    // removal can still succeed.
    calls.Remove(temp);
    return Reason(error);
  }
  if (const int synced = SyncFolder(calls, folder); synced != 0) return Reason(synced);
  return "";
}

std::string Platform::ReplaceFile(const std::string& path, const std::string& bytes) {
  FileCalls calls;
  return ReplaceFileWith(calls, path, bytes);
}

std::string Platform::RemoveFile(const std::string& path) {
  FileCalls calls;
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
