// Replacing a file whole: the bytes go to a temporary file beside the target, which is then renamed
// over it, so a write that fails leaves any earlier file of that name as it was.
#include <fcntl.h>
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

bool WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

std::string Platform::ReplaceFile(const std::string& path, const std::string& bytes) {
  errno = 0;
  // Only a regular file is replaced: renaming over a folder fails by itself, and a device or a pipe
  // of that name (/dev/null, say) must never be swapped for a file.
  struct stat target {};
  if (::stat(path.c_str(), &target) == 0 && !S_ISREG(target.st_mode))
    return S_ISDIR(target.st_mode) ? Reason(EISDIR) : std::string("Not a regular file");
  std::string temp = FolderOf(path) + "/.ribnest-XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return Reason(errno);
  // mkstemp creates the file readable by its owner only; an SVG file is an ordinary document.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);

  int error = 0;
  if (!WriteAll(fd, bytes) || ::fsync(fd) != 0) error = errno != 0 ? errno : EIO;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(temp.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temp.c_str());
    return Reason(error);
  }
  return "";
}

}  // namespace ribnest
