// Holding the standard descriptors and checking the standard streams at the end of a run.
#include "cli/standard_streams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <streambuf>

#include "cli/errors.h"

namespace ribnest::cli {
namespace {

// The stream and the C stream beneath it hold everything written.
bool Flushed(std::ostream& stream, std::FILE* file) {
  stream.flush();
  const bool flushed = std::fflush(file) == 0;
  return flushed && !stream.fail() && std::ferror(file) == 0;
}

// Standard output through a buffer of its own that keeps the reason of the first failed write:
// stdio forgets it once a full buffer has gone out in the middle of a run, and a run may print
// more than any one buffer holds. After a failure nothing more is written.
class CheckedOutput : public std::streambuf {
 public:
  CheckedOutput() { setp(buffer_, buffer_ + sizeof buffer_); }
  int Error() const { return error_; }

 protected:
  int_type overflow(int_type c) override {
    if (!Drain()) return traits_type::eof();
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
    return c;
  }
  int sync() override { return Drain() ? 0 : -1; }

 private:
  // Standard output itself is unbuffered (UseCheckedStandardOutput), so a failing write sets
  // errno right here.
  bool Drain() {
    const std::size_t size = static_cast<std::size_t>(pptr() - pbase());
    if (error_ == 0 && size > 0) {
      errno = 0;
      if (std::fwrite(pbase(), 1, size, stdout) != size) error_ = errno != 0 ? errno : EIO;
    }
    setp(buffer_, buffer_ + sizeof buffer_);
    return error_ == 0;
  }

  char buffer_[1 << 16];
  int error_ = 0;
};

// Lives to the end of the process: the streams are flushed once more when it exits.
CheckedOutput* checkedOutput = nullptr;

}  // namespace

void UseCheckedStandardOutput() {
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  if (checkedOutput == nullptr) checkedOutput = new CheckedOutput;
  std::cout.rdbuf(checkedOutput);
}

void HoldClosedStandardDescriptors() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // Opened the wrong way round: a read from 0, or a write to 1 or 2, fails with EBADF. open takes
    // the lowest free number, which is fd, since the lower ones are open by now.
    const int held = ::open("/dev/null", (fd == STDIN_FILENO ? O_WRONLY : O_RDONLY) | O_CLOEXEC);
    if (held >= 0 && held != fd) ::close(held);
  }
}

bool StandardErrorIsTerminal() { return ::isatty(STDERR_FILENO) == 1; }

int CheckedExitStatus(int status) {
  errno = 0;
  if (!Flushed(std::cout, stdout)) {
    const int error =
        checkedOutput != nullptr && checkedOutput->Error() != 0 ? checkedOutput->Error() : errno;
    std::cerr << "ribnest-cli: cannot write standard output";
    if (error != 0) std::cerr << ": " << std::strerror(error);
    std::cerr << '\n';
    status = kExitFileError;
  }
  if (!Flushed(std::cerr, stderr) && status == kExitDone) status = kExitFileError;
  return status;
}

}  // namespace ribnest::cli
