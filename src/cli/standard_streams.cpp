// Holding the standard descriptors and checking the standard streams at the end of a run.
#include "cli/standard_streams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "cli/errors.h"

namespace ribnest::cli {
namespace {

// The stream and the C stream beneath it (iostreams write through stdio) hold everything written.
bool Flushed(std::ostream& stream, std::FILE* file) {
  stream.flush();
  const bool flushed = std::fflush(file) == 0;
  return flushed && !stream.fail() && std::ferror(file) == 0;
}

}  // namespace

void HoldClosedStandardDescriptors() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // Opened the wrong way round: a read from 0, or a write to 1 or 2, fails with EBADF. open takes
    // the lowest free number, which is fd, since the lower ones are open by now.
    const int held = ::open("/dev/null", (fd == STDIN_FILENO ? O_WRONLY : O_RDONLY) | O_CLOEXEC);
    if (held >= 0 && held != fd) ::close(held);
  }
}

int CheckedExitStatus(int status) {
  errno = 0;
  if (!Flushed(std::cout, stdout)) {
    const int error = errno;
    std::cerr << "ribnest-cli: cannot write standard output";
    if (error != 0) std::cerr << ": " << std::strerror(error);
    std::cerr << '\n';
    status = kExitFileError;
  }
  if (!Flushed(std::cerr, stderr) && status == kExitDone) status = kExitFileError;
  return status;
}

}  // namespace ribnest::cli
